// The persons browse: opening it (every row read into the browse, with the
// counterparty filter's list) over 20 000 and 200 000 persons with their
// e-mail contacts, group memberships and features, against the raw SELECT
// of the same statement read whole through the client library; and the
// growth of both from 20 000 to 200 000 rows, which must stay linear (the
// per-row subqueries look up indexes). Then the counterparty filter's list
// of the person lists (erp_hr_tools) with its change check, at 100 000
// counterparties with persons.

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "parties/persons/ShellHR.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

namespace {

TSQLConnection *connection() { return TBenchDatabase::Connection(); }
// A second database beside the benchmark's own, for the logon tables. makeDatabase creates it,
// every loader file is given its name, and main drops it by itself at the end.
QString authName() { return TBenchDatabase::Name() + QStringLiteral("_auth"); }

// Builds both databases and fills only what the persons refer to: the departments and the first
// counterparties. It must run before addPersons, whose rows take their department numbers and
// counterparty GUIDs from the ranges seeded here.
void makeDatabase()
{
    TBenchDatabase::Create("bench_persons");
    TSQLConnection *c = connection();
    c->ExecuteDirect(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET cp1250 COLLATE cp1250_polish_ci").arg(authName()));
    for (const char *file : {"db/schema/0020_settings.sql", "db/schema/0005_persons.sql", "db/schema/0031_rights.sql", "db/schema/0030_logon.sql",
                             "db/schema/0051_kontrah.sql", "db/schema/0131_departments.sql",
                             "db/schema/0150_contacts.sql", "db/schema/0160_hr_persons.sql",
                             "db/schema/0161_hr_dictionaries.sql", "db/schema/0162_hr_employees.sql"})
        TBenchDatabase::RunLoaderFile(file, true, authName());
    // The program reads the memberships through the logon schema's view.
    c->ExecuteDirect(QStringLiteral("CREATE OR REPLACE ALGORITHM=TEMPTABLE SQL SECURITY DEFINER VIEW grupy_osob AS "
                                    "SELECT osobaGUID, grupaGUID FROM `%1`.grupy_osob")
                         .arg(authName()));
    TBenchDatabase::RunLoaderFile("db/procedures/system/_Report_Error.sql", false, authName());
    TBenchDatabase::RunLoaderFile("db/procedures/dictionaries/_VarStr.sql", false, authName());
    TBenchDatabase::RunLoaderFile("db/procedures/dictionaries/_VarInt.sql", false, authName());
    // The routine as the loader makes it: under strict mode.
    TBenchDatabase::RunLoaderFile("db/schema/0004_deleted_rows.sql", true, authName());
    // The server stores with a routine the sql_mode in force when it is created, so the mode has
    // to be set before the file of erp_hr_tools is run.
    c->ExecuteDirect(QStringLiteral("SET SESSION sql_mode = 'STRICT_ALL_TABLES,ERROR_FOR_DIVISION_BY_ZERO,"
                                    "NO_ZERO_DATE,NO_ZERO_IN_DATE,NO_ENGINE_SUBSTITUTION'"));
    // Its texts in the loader's connection character set, as the loader makes it.
    c->ExecuteDirect(QStringLiteral("SET NAMES utf8mb4"));
    TBenchDatabase::RunLoaderFile("db/procedures/hr/erp_hr_tools.sql", false, authName());
    // Back to cp1250 before any row is inserted, since the texts below and in addPersons hold
    // Polish letters.
    c->ExecuteDirect(QStringLiteral("SET NAMES cp1250"));
    // Twenty departments, to match the numbers 1 to 20 that addPersons gives as seq % 20 + 1.
    c->ExecuteDirect(QStringLiteral("INSERT INTO dzialy (opis) SELECT CONCAT('Dział ', seq) FROM seq_1_to_20"));
    // GUIDs {K-1} to {K-2000}, the same range as seq % 2000 + 1 in addPersons. main later adds the
    // counterparties from 2001 on, so the two ranges must not overlap.
    c->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) SELECT CONCAT('{K-', seq, '}'), "
                                    "CONCAT('KON', seq), CONCAT('Kontrahent ', seq) FROM seq_1_to_2000"));
}

// Persons from..to: one in a hundred a group, one in three a counterparty's
// contact person, each in its own group, in "ALL" and in one group, with
// one or two e-mail addresses and a feature.
void addPersons(int from, int to)
{
    TSQLConnection *c = connection();
    // Everything follows from seq. Person 7 has no login, is in department 8 and belongs to {K-8},
    // because 7 % 3 = 1; person 9 is an employee (9 % 3 = 0) without a counterparty; 100 is a
    // group. The space after each SQL % matters: QString::arg would take %2 or %20 written
    // together for a place marker.
    c->ExecuteDirect(
        QStringLiteral("INSERT INTO osoby (GUID, idnuser, rodzaj, Nazwisko, Imie1, imiona, pracownik, Dzial, kontrGUID, "
                       "AZAM_Miejscowosc, AZAM_Ulica, AZAM_KodPocztowy, AZAM_Adres) SELECT CONCAT('{OS-', seq, '}'), "
                       "IF(seq % 2 = 0, CONCAT('user', seq), ''), IF(seq % 100 = 0, 0, 1), CONCAT('NAZWISKO', seq), "
                       "'Jan', 'Jan', seq % 3 = 0, seq % 20 + 1, IF(seq % 3 = 1, CONCAT('{K-', seq % 2000 + 1, '}'), ''), "
                       "'Gdańsk', 'Długa', '80-001', 'Długa 5, 80-001 Gdańsk' FROM seq_%1_to_%2")
            .arg(from)
            .arg(to));
    // Written to the table itself, as a view with ALGORITHM=TEMPTABLE cannot be inserted into. The
    // third SELECT puts a person in the next group up: 250 DIV 100 + 1 = 3, so person 250 joins
    // {OS-300}. The range must therefore end on a multiple of 100, or its last persons would join
    // a group that has no row in osoby.
    c->ExecuteDirect(QStringLiteral("INSERT INTO `%1`.grupy_osob SELECT CONCAT('{OS-', seq, '}'), CONCAT('{OS-', seq, "
                                    "'}') FROM seq_%2_to_%3 UNION ALL SELECT CONCAT('{OS-', seq, '}'), 'ALL' FROM "
                                    "seq_%2_to_%3 WHERE seq % 100 <> 0 UNION ALL SELECT CONCAT('{OS-', seq, '}'), "
                                    "CONCAT('{OS-', (seq DIV 100 + 1) * 100, '}') FROM seq_%2_to_%3 WHERE seq % 100 <> 0")
                         .arg(authName())
                         .arg(from)
                         .arg(to));
    // Two rows per person: the first has type 3, the second type 3 for an even seq and 0 for an
    // odd one, so the count of type 3 contacts differs between persons.
    c->ExecuteDirect(QStringLiteral("INSERT INTO kontakty (osobaGUID, typ_medium, adres) SELECT CONCAT('{OS-', seq, '}'), "
                                    "3, CONCAT('osoba', seq, '@firma.pl') FROM seq_%1_to_%2 UNION ALL SELECT "
                                    "CONCAT('{OS-', seq, '}'), IF(seq % 2 = 0, 3, 0), CONCAT('druga', seq, '@firma.pl') "
                                    "FROM seq_%1_to_%2")
                         .arg(from)
                         .arg(to));
    // One row per person, with IdnDetalu from 413 to 416 and a number from 150 to 199 stored as
    // text: person 7 gets 416 and '157'.
    c->ExecuteDirect(QStringLiteral("INSERT INTO umiejetnosci (GUID_Pracownika, IdnDetalu, Opis) SELECT CONCAT('{OS-', "
                                    "seq, '}'), 413 + seq % 4, CONCAT(seq % 50 + 150) FROM seq_%1_to_%2")
                         .arg(from)
                         .arg(to));
    // Refreshes the index statistics after the bulk insert, so that the optimizer plans for the
    // new table size and not for the one before it.
    c->ExecuteDirect(QStringLiteral("ANALYZE TABLE osoby, kontakty, umiejetnosci, kontrah, dzialy"));
}

double seconds(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }

struct TMeasure {
    TRatioRounds rounds;
    int rows = 0;
};

// Times opening the browse against reading its statement raw, in five rounds. expectedRows is the
// count of all persons in the table, not of the batch added last; addPersons marks none of them
// deleted or inactive, so the browse has to show every one.
TMeasure measure(MYSQL *raw, int expectedRows)
{
    TMeasure m;
    // Only asked for its statement and never opened; each timed round makes a shell of its own.
    TShellHR probe;
    QString statement;
    probe.GetDefaultSQL(statement);
    // The condition has to select the rows the shell's own browse reads, otherwise the ratio would
    // compare different work.
    statement += QStringLiteral(" WHERE O.deleted = 0 AND O.nieaktywny=0");
    const QByteArray plain = statement.toUtf8();
    m.rounds = RatioRounds(
        5,
        [&] {
            QElapsedTimer t;
            // Started before the dataset and the shell exist, so each round pays for making them
            // and nothing is carried over from the round before.
            t.start();
            TJSQLClientDataSet cds;
            cds.SetSQLConnection(connection());
            // Declared after the dataset it is attached to, so it is destroyed first.
            TShellHR shell;
            shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("O"),
                        QStringLiteral("GUID"));
            shell.OpenIfClosed(false);
            m.rows = cds.RecordCount();
            // A failed or partial open would look like a very fast one, so a wrong count ends the
            // run with the shell's last error.
            if (m.rows != expectedRows)
                qFatal("browse of %d rows (%s)", m.rows, qPrintable(shell.LastErrorMessage));
            // The time is taken before the locals are destroyed, so freeing the rows is not
            // counted.
            return seconds(t);
        },
        [&] {
            QElapsedTimer t;
            t.start();
            // Keeps the compiler from discarding the result of the read.
            benchmark::DoNotOptimize(TBenchDatabase::RawRead(raw, plain));
            return seconds(t);
        });
    return m;
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Preparing persons...\n");
    makeDatabase();
    // Installed as a service before the first TShellHR is made, and used directly further down for
    // the counterparty list.
    auto work = std::make_shared<TSqlWork>();
    work->SetConnectionIfSQL(connection());
    Services::Install<IConnectSupport>(work);
    QByteArray error;
    // A connection apart from the program's own, for the baseline reads.
    MYSQL *raw = TBenchDatabase::RawConnect(error);
    if (!raw)
        qFatal("%s", error.constData());

    addPersons(1, 20000);
    const TMeasure small = measure(raw, 20000);
    PrintRatioRounds("browse open / raw SELECT (20 000)", small.rounds, 0);
    // Continues after the first batch, so GUIDs stay distinct and the table holds 200 000 persons
    // in all. The small measure must be finished by now.
    addPersons(20001, 200000);
    const TMeasure large = measure(raw, 200000);
    PrintRatioRounds("browse open / raw SELECT (200 000)", large.rounds, 0);
    // Medians are divided, so one slow round does not decide the figure. From 0.2 s to 2 s prints
    // 10.0x; work growing with the square of the rows would come near 100x.
    std::printf("growth 20 000 -> 200 000 rows (10x): browse %.1fx, raw SELECT %.1fx (linear: about 10x)\n",
                Median(large.rounds.Contender) / Median(small.rounds.Contender),
                Median(large.rounds.Baseline) / Median(small.rounds.Baseline));

    // The statements that look one person up by its GUID (the edit row, the
    // deletion check, detaching, the logged person's values) use its index.
    for (const char *sql : {"SELECT * FROM osoby WHERE GUID = '{OS-123456}'",
                            "SELECT (o.user_type=1) + (SELECT count(*) FROM Pracownicy p WHERE p.guid=o.guid) AS Ile "
                            "FROM osoby o WHERE o.guid='{OS-123456}'",
                            "SELECT O.*, K.Nazwa As KontrNazwa FROM osoby O LEFT JOIN kontrah K ON K.GUID = O.KontrGUID "
                            "WHERE O.GUID = '{OS-123456}'"}) {
        auto plan = connection()->ExecuteQuery(QStringLiteral("EXPLAIN ") + QString::fromLatin1(sql));
        // Columns are found by name, not by position. Only the plan's first row is printed, so for
        // the statements with a subquery or a join the other tables are not shown. A full scan
        // would show a row estimate near the size of the table.
        const int table = plan->IndexOf(QStringLiteral("table")), key = plan->IndexOf(QStringLiteral("key")),
                  rows = plan->IndexOf(QStringLiteral("rows"));
        std::printf("plan of %.60s...: table %s key %s rows %s\n", sql, qPrintable(VarToStr(plan->Value(0, table))),
                    qPrintable(VarToStr(plan->Value(0, key))), qPrintable(VarToStr(plan->Value(0, rows))));
    }

    // Every person a counterparty's: 100 000 counterparties with persons.
    connection()->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) SELECT CONCAT('{K-', seq, '}'), "
                                               "CONCAT('KON', seq), CONCAT('Kontrahent ', seq) FROM seq_2001_to_100000"));
    // Each counterparty gets exactly two persons: 1 and 100001 both go to {K-2}, 100000 and 200000
    // to {K-1}. This overwrites what addPersons set, so it comes after both browse measures.
    connection()->ExecuteDirect(QStringLiteral("UPDATE osoby O JOIN seq_1_to_200000 s ON O.GUID = CONCAT('{OS-', s.seq, '}') "
                                               "SET O.kontrGUID = CONCAT('{K-', s.seq % 100000 + 1, '}')"));
    connection()->ExecuteDirect(QStringLiteral("ANALYZE TABLE osoby, kontrah"));
    const QString listSql = QStringLiteral("CALL erp_hr_tools('SEARCH_HR_FILTER_KONTRAH_DATASET', '', '', '', '', '')");
    const QString checkSql =
        QStringLiteral("CALL erp_hr_tools('SEARCH_HR_FILTER_KONTRAH_DATASET', '', 'CHECKTIME', '', '', '')");
    std::vector<double> listTimes, checkTimes;
    int listRows = 0;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer t;
        t.start();
        const auto list = work->OpenQueryOwned(listSql);
        // Taken before RecordCount, which is therefore in neither time, as the timer restarts
        // after it.
        listTimes.push_back(seconds(t));
        listRows = list->RecordCount();
        t.restart();
        Variant needRefresh;
        work->GetFieldValue(checkSql, QStringLiteral("NeedRefresh"), needRefresh);
        checkTimes.push_back(seconds(t));
        // Nothing writes between the list and its check, so any answer but 0 means the check would
        // make callers read the list again for no reason.
        if (needRefresh.ToInt() != 0)
            qFatal("the list just read is reported changed");
    }
    // The 100 000 counterparties and two further rows; the count is that of the last round.
    if (listRows != 100002)
        qFatal("counterparty filter list of %d rows", listRows);
    std::printf("counterparty filter list (100 000 counterparties with persons, %d rows read): %.1f ms, "
                "change check %.1f ms (medians of 5)\n",
                listRows, Median(listTimes) * 1e3, Median(checkTimes) * 1e3);

    mysql_close(raw);
    Services::Install<IConnectSupport>(nullptr);
    // Sent through the benchmark's connection and named after its database, so it has to come
    // before Drop.
    connection()->ExecuteDirect(QStringLiteral("DROP DATABASE `%1`").arg(authName()));
    TBenchDatabase::Drop();
    return 0;
}
