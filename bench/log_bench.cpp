// The activity log: the browser's first page over 2 000 000 entries with the
// default date filter (the last seven days) against the raw indexed SELECT of
// the same rows (with the plans of both and the share of the server's joins),
// and one entry of a record's 50-field change against a plain INSERT of the
// same text (with the round trips each takes).

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "db/ClientDataPacket.h"
#include "db/ClientDataSet.h"
#include "sorvan/C_SorqLog.h"
#include "sorvan/SorvanLog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

namespace {
constexpr int Rows = 2000000;
constexpr int PageRows = 100;
constexpr int Fields = 50;

TSQLConnection *connection() { return TBenchDatabase::Connection(); }

void makeDatabase()
{
    TBenchDatabase::Create("bench_log");
    TSQLConnection *c = connection();
    c->ExecuteDirect(QStringLiteral("CREATE TABLE osoby (idn INT AUTO_INCREMENT PRIMARY KEY, GUID VARCHAR(38) NOT NULL,"
                                    " idnuser VARCHAR(38) NOT NULL, Imie1 VARCHAR(50), Nazwisko VARCHAR(100),"
                                    " KEY (GUID), KEY (idnuser))"));
    c->ExecuteDirect(QStringLiteral("INSERT INTO osoby (GUID, idnuser, Imie1, Nazwisko) SELECT CONCAT('{OS-', seq, '}'),"
                                    " CONCAT('user', seq), 'Jan', CONCAT('Kowalski ', seq) FROM seq_1_to_200"));
    TBenchDatabase::RunLoaderFile("db/schema/0036_activity_log.sql", true, TBenchDatabase::Name());
    TBenchDatabase::RunLoaderFile("db/seed/0036_activity_log.sql", true, TBenchDatabase::Name());
    // Two years of entries, newest last; two thirds name the person, the
    // rest only the login (entries of older programs).
    c->ExecuteDirect(QStringLiteral("ALTER TABLE log DISABLE KEYS"));
    for (int from = 1; from <= Rows; from += 500000)
        c->ExecuteDirect(
            QStringLiteral("INSERT INTO log (useridn, osobaguid, ip, czas, miejsce, czynnosc, info, GUIDlink,"
                           " sessionid, table_link) SELECT CONCAT('user', seq % 200 + 1),"
                           " IF(seq % 3 = 0, '', CONCAT('{OS-', seq % 200 + 1, '}')), 'STACJA 10.0.0.1 aa-bb',"
                           " NOW() - INTERVAL (%3 - seq) * 31 SECOND, ELT(seq % 4 + 1, 0, 303, 1000, 5055),"
                           " ELT(seq % 3 + 1, 2, 3, 5), REPEAT('opis zmiany ', 10), CONCAT('{REK-', seq % 50000, '}'),"
                           " seq % 1000, 'kontrah' FROM seq_%1_to_%2")
                .arg(from)
                .arg(std::min(from + 499999, Rows))
                .arg(Rows));
    c->ExecuteDirect(QStringLiteral("ALTER TABLE log ENABLE KEYS"));
    c->ExecuteDirect(QStringLiteral("ANALYZE TABLE log, osoby"));
    // The conversion as the program calls it; the entries' writer is the
    // connection (the program's trigger reads the logon's sessions too).
    // Entries are converted within the server run they were written in: the
    // logon schema's table of the run (as the loader makes it).
    c->ExecuteDirect(QStringLiteral("CREATE TABLE _server_run (id TINYINT NOT NULL PRIMARY KEY,"
                                    " run_key BIGINT NOT NULL) ENGINE=MEMORY"));
    TBenchDatabase::RunLoaderFile("db/procedures/logon/_sys_logon_boot.sql", false, TBenchDatabase::Name());
    TBenchDatabase::RunLoaderFile("db/procedures/log/_log_xml_text.sql", false, TBenchDatabase::Name());
    TBenchDatabase::RunLoaderFile("db/procedures/log/_log_xml_row.sql", false, TBenchDatabase::Name());
    TBenchDatabase::RunLoaderFile("db/procedures/log/log_XML_convert.sql", false, TBenchDatabase::Name());
    c->ExecuteDirect(QStringLiteral("CREATE TRIGGER log_bi BEFORE INSERT ON `log` FOR EACH ROW"
                                    " SET NEW.czas = CURRENT_TIMESTAMP, NEW.sessionid = CONNECTION_ID(),"
                                    " NEW.server_run = _sys_logon_boot(), NEW.converted = 0"));
    // The browser reads the entries through the program's view; this
    // database has no logon schema, so the session's person and right level
    // are those of a reader holding the log's right (one call each per
    // statement, as the view makes them).
    c->ExecuteDirect(QStringLiteral("CREATE FUNCTION _sys_session_person() RETURNS VARCHAR(38) NOT DETERMINISTIC"
                                    " RETURN '{OS-1}'"));
    c->ExecuteDirect(QStringLiteral("CREATE FUNCTION _sys_right_level(p_miejsce TEXT CHARACTER SET utf8mb4)"
                                    " RETURNS INT NOT DETERMINISTIC RETURN 9"));
    TBenchDatabase::RunLoaderFile("db/procedures/system/log_odczyt.sql", false, TBenchDatabase::Name());
}

QString pageClause()
{
    return QStringLiteral(" WHERE L.czas BETWEEN NOW() - INTERVAL 7 DAY AND NOW() ORDER BY L.czas DESC LIMIT %1")
        .arg(PageRows);
}

double seconds(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }
}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Preparing %d log entries...\n", Rows);
    makeDatabase();
    auto work = std::make_shared<TSqlWork>();
    work->SetConnectionIfSQL(connection());
    Services::Install<IConnectSupport>(work);

    QByteArray error;
    MYSQL *raw = TBenchDatabase::RawConnect(error);
    if (!raw)
        qFatal("%s", error.constData());
    const QString browser = TShellLog::WithKeyAndKind(TShellLog::LogSQL(), Variant(), 0) + pageClause();
    const QByteArray plain = (QStringLiteral("SELECT L.* FROM `log` L") + pageClause()).toUtf8();
    // Where the time goes: the plans of both statements.
    for (const QString &sql : {browser, QString::fromUtf8(plain)}) {
        auto plan = connection()->ExecuteQuery(QStringLiteral("EXPLAIN ") + sql);
        for (int r = 0; r < plan->RowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < plan->ColumnCount(); ++c)
                cells << VarToStr(plan->Value(r, c));
            std::printf("  plan: %s\n", qPrintable(cells.join(QStringLiteral(" | "))));
        }
    }
    const TRatioRounds page = RatioRounds(
        15,
        [&] {
            QElapsedTimer t;
            t.start();
            auto rows = connection()->ExecuteQuery(browser);
            if (rows->RowCount() != PageRows)
                qFatal("page of %d rows", rows->RowCount());
            return seconds(t);
        },
        [&] {
            QElapsedTimer t;
            t.start();
            benchmark::DoNotOptimize(TBenchDatabase::RawRead(raw, plain));
            return seconds(t);
        });
    PrintRatioRounds("browser's first page / raw indexed SELECT (2 000 000 entries)", page, 2.0);
    // The split: the browser's statement read raw (the server's joins of the
    // user, place and action names) against the same plain SELECT; the rest
    // of the ratio is the client's reading of the rows into values.
    const QByteArray browserBytes = browser.toUtf8();
    const TRatioRounds joins = RatioRounds(
        15,
        [&] {
            QElapsedTimer t;
            t.start();
            benchmark::DoNotOptimize(TBenchDatabase::RawRead(raw, browserBytes));
            return seconds(t);
        },
        [&] {
            QElapsedTimer t;
            t.start();
            benchmark::DoNotOptimize(TBenchDatabase::RawRead(raw, plain));
            return seconds(t);
        });
    PrintRatioRounds("  of it: browser's statement read raw / raw indexed SELECT", joins, 0);

    // One entry of a 50-field change.
    TClientDataSet ds;
    for (int i = 0; i < Fields; ++i)
        ds.FieldDefs().Add(QStringLiteral("pole%1").arg(i), ftString, 40);
    ds.CreateDataSet();
    std::vector<Variant> values;
    for (int i = 0; i < Fields; ++i)
        values.push_back(QStringLiteral("wartość %1").arg(i));
    ds.AppendRecord(values);
    ds.MergeChangeLog();
    TSorvanLog log;
    log.SetConnection(connection());
    log.StationText = [] { return QStringLiteral("STACJA"); };
    log.UserLogin = [] { return QStringLiteral("user1"); };
    int statements = 0;
    connection()->TraceCallback = [&statements](const QString &) { ++statements; };
    int round = 0;
    QString packet;
    const TRatioRounds entry = RatioRounds(
        21,
        [&] {
            ds.Edit();
            for (int i = 0; i < Fields; ++i)
                ds.Fields()[i]->SetAsString(QStringLiteral("nowa %1 %2").arg(i).arg(++round));
            ds.Post();
            statements = 0;
            QElapsedTimer t;
            t.start();
            log.LogDelta(1000, slaChanges, QStringLiteral("{REK-1}"), &ds, QStringLiteral("kontrah"));
            const double s = seconds(t);
            if (statements != 1)
                qFatal("%d statements for one entry", statements);
            packet = ContentToPacket(ds.Delta()).ToXmlText();
            ds.MergeChangeLog();
            return s;
        },
        [&] {
            if (packet.isEmpty())
                return 0.0;
            QElapsedTimer t;
            t.start();
            connection()->ExecuteDirect(QStringLiteral("INSERT INTO log (useridn, info) VALUES ('user1', %1)")
                                            .arg(connection()->QuotedString(packet)));
            return seconds(t);
        });
    std::printf("one entry of a %d-field change: 1 statement (append, apply, conversion call and reopen were 4)\n",
                Fields);
    PrintRatioRounds("entry with its 50 change rows / plain INSERT of the packet", entry, 0);
    connection()->TraceCallback = nullptr;

    mysql_close(raw);
    Services::Install<IConnectSupport>(nullptr);
    TBenchDatabase::Drop();
    return 0;
}
