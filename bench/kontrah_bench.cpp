// The counterparty register over a generated register of 100 000
// counterparties (KONTRAH_BENCH_ROWS sets another number; two to four
// branches, an account, two contacts and an attachment each on average):
//  - opening the register (its whole statement into the client dataset,
//    as the window opens it) against the raw SELECT of the same statement
//    through the client library;
//  - the refresh of the changed rows after one save against the raw SELECT
//    of that row by its key;
//  - a save's duplicate checks (NIP, symbol, name, address and the user
//    group, all on, each finding the counterparty the record repeats)
//    against one raw indexed SELECT of a counterparty;
//  - the role switch (suppliers, then agents) against the raw SELECT of the
//    agents.
//  - the register's raw statement against a plain indexed read of the
//    counterparties' own columns of the same rows (alternating rounds);
//  - two register objects on one connection, one after the other and side by
//    side, each reading every row;
//  - the register opened as the start-up opens it: its first rows at once
//    (against the raw SELECT's whole time) and the rest in the background
//    (against the register read whole at open).
// Prints the ratios and the time of one save's checks at the end.

#include "PartiesBench.h"

#include "parties/kontrah/ShlEKontrah.h"
#include "parties/kontrah/ShlKontrah.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "services/ShellServices.h"
#include "sql/SQLText.h"

#include <QCoreApplication>
#include <QProcess>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace {

// KONTRAH_BENCH_ROWS counterparties (default 100 000; run it again with 500 000).
int counterparties()
{
    const int n = qEnvironmentVariableIntValue("KONTRAH_BENCH_ROWS");
    return n > 0 ? n : 100000;
}
const int Counterparties = counterparties();

// The user who saves: an administrator, every right at level 5.
class BenchUser : public IUser {
public:
    QString GetLogin() const override { return QStringLiteral("admin"); }
    int GetLevel(const QString &) const override { return 5; }
    bool IsAdministrator() const override { return true; }
};

TSQLConnection *connection() { return TBenchDatabase::Connection(); }

void exec(const QString &sql) { connection()->ExecuteDirect(sql); }

MYSQL *rawConnect() { return TBenchDatabase::RawConnectOrFail(); }

void generate()
{
    exec(QStringLiteral("INSERT INTO klasycen (idn, nazwa) VALUES (1, 'Detal'), (2, 'Hurt')"));
    // The rows go in through the bulk load, which makes the register's kept
    // lists and the search rows once for every counterparty.
    exec(QStringLiteral("CALL kontrah_bulk_prepare()"));
    exec(QStringLiteral(
        "INSERT INTO kontrah_bulk (GUID, symbol, nazwa, nip, ulica, zipcode, NazwaMiasta, wojewodztwo, odbiorca, dostawca, "
        "akwizytor, grupakontrahentow, status, sposplat, klasacenowa, PlatnikGUID, ugrpGUID, katcol0) "
        "SELECT CONCAT('{K', seq, '}'), CONCAT('K', seq), CONCAT('Firma handlowa ', seq, ' Sp. z o.o.'), "
        "LPAD(seq * 7919 % 10000000000, 10, '0'), CONCAT('ul. Polna ', seq), CONCAT('8', seq % 10, '-', "
        "LPAD(seq % 1000, 3, '0')), ELT(1 + seq % 5, 'Gdańsk', 'Gdynia', 'Sopot', 'Kraków', 'Łódź'), 22, "
        "seq % 3 <> 0, seq % 4 = 0, seq % 50 = 0, seq % 500 = 0, seq % 20 = 0, 1 + seq % 2, 1 + seq % 2, "
        "CONCAT('{K', seq, '}'), IF(seq % 10 = 0, '{G-BOARD}', 'ALL'), seq % 5 FROM seq_1_to_%1")
             .arg(Counterparties));
    exec(QStringLiteral("INSERT INTO kontrah_branze_bulk (kontrGUID, treenode) SELECT CONCAT('{K', k.seq, '}'), "
                        "CONCAT('*|Branża ', b.seq) FROM seq_1_to_%1 k, seq_1_to_4 b WHERE b.seq <= 2 + k.seq % 3")
             .arg(Counterparties));
    exec(QStringLiteral("INSERT INTO rachbankowe_bulk (kontrGUID, NrRachunku) SELECT CONCAT('{K', seq, '}'), "
                        "LPAD(seq, 26, '1') FROM seq_1_to_%1")
             .arg(Counterparties));
    exec(QStringLiteral("INSERT INTO kontakty_bulk (kontrGUID, typ_medium, adres, opis) SELECT CONCAT('{K', k.seq, '}'), "
                        "IF(c.seq = 1, 3, 0), IF(c.seq = 1, CONCAT('biuro', k.seq, '@firma.pl'), '58 123 45 67'), "
                        "IF(c.seq = 1, 'e-faktury', '') FROM seq_1_to_%1 k, seq_1_to_2 c")
             .arg(Counterparties));
    exec(QStringLiteral("INSERT INTO dokumenty_bulk (Tabela, PoleKlucz, Klucz) SELECT 'kontrah', 'GUID', CONCAT('{K', seq, "
                        "'}') FROM seq_1_to_%1")
             .arg(Counterparties));
    exec(QStringLiteral("INSERT INTO katcols (typ, colnr, klucz, valuex) SELECT 0, c.seq, k.seq, CONCAT('Wartość ', "
                        "k.seq) FROM seq_1_to_5 c, seq_0_to_4 k"));
    exec(QStringLiteral("CALL kontrah_bulk_load()"));
    exec(QStringLiteral("ANALYZE TABLE kontrah, kontrah_branze, rachbankowe, kontakty, dokumenty"));
}

struct Register {
    Register()
    {
        cds.SetSQLConnection(connection());
        shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("K"),
                    QStringLiteral("GUID"));
    }
    TJSQLClientDataSet cds;
    TShlKontrah shell;
};

QString registerSQL()
{
    TShlKontrah shell;
    QString sql;
    shell.GetDefaultSQL(sql);
    return sql;
}

// The counterparties' own columns of the register (those of K up to its
// change time), read in the key's order.
QString ownColumnsSQL()
{
    const QString sql = registerSQL();
    const int from = sql.indexOf(QLatin1String("K.idn"));
    const int to = sql.indexOf(QLatin1String("K.localtime")) + int(strlen("K.localtime"));
    return QStringLiteral("SELECT ") + sql.mid(from, to - from) + QStringLiteral(" FROM kontrah K ORDER BY K.GUID");
}

// The register's rows and columns kept in a table keyed by the counterparty
// (the price class's name renamed: a table holds no two columns whose names
// differ in case only); reading it whole is the plain indexed read of the
// same rows and columns the register's statement is held against.
QString keptCopySQL()
{
    static const bool made = [] {
        QString sql = registerSQL();
        sql.replace(QStringLiteral(" as KlasaCenowa"), QStringLiteral(" as KlasaCenowa_nazwa"));
        exec(QStringLiteral("CREATE TABLE kontrah_rejestr_kopia ENGINE=InnoDB AS ") + sql);
        exec(QStringLiteral("ALTER TABLE kontrah_rejestr_kopia ADD PRIMARY KEY (GUID)"));
        return true;
    }();
    (void)made;
    return QStringLiteral("SELECT * FROM kontrah_rejestr_kopia");
}

TRatioRounds g_statement, g_ownColumns;

double timedRaw(MYSQL *m, const QString &sql)
{
    const auto t0 = std::chrono::steady_clock::now();
    if (RawRowCount(m, sql) != uint64_t(Counterparties))
        qFatal("raw: not every row");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_StatementAgainstPlainRead(benchmark::State &state)
{
    MYSQL *m = rawConnect();
    const QString sql = registerSQL(), copy = keptCopySQL(), own = ownColumnsSQL();
    for (auto _ : state) {
        g_statement = RatioRounds(5, [&] { return timedRaw(m, sql); }, [&] { return timedRaw(m, copy); });
        g_ownColumns = RatioRounds(5, [&] { return timedRaw(m, sql); }, [&] { return timedRaw(m, own); });
    }
    mysql_close(m);
}

// Two register objects on the suite's one connection: the second must read
// every row too, whether the first is gone or still open.
void BM_TwoRegisters(benchmark::State &state)
{
    for (auto _ : state) {
        {
            Register first;
            first.shell.RefreshCycle(false);
            if (first.cds.RecordCount() != Counterparties)
                state.SkipWithError("first register: not every row");
        }
        Register first, second;
        first.shell.RefreshCycle(false);
        second.shell.RefreshCycle(false);
        if (first.cds.RecordCount() != Counterparties || second.cds.RecordCount() != Counterparties) {
            std::printf("side by side: %d and %d rows\n", first.cds.RecordCount(), second.cds.RecordCount());
            state.SkipWithError("a second register read fewer rows");
        }
    }
}

void BM_OpenRaw(benchmark::State &state)
{
    MYSQL *m = rawConnect();
    const QString sql = registerSQL();
    TimedRun(state, "open raw SELECT", [&] { benchmark::DoNotOptimize(RawRowCount(m, sql)); });
    mysql_close(m);
}

void BM_OpenRegister(benchmark::State &state)
{
    TimedRun(state, "open register", [&] {
        Register reg;
        reg.shell.RefreshCycle(false);
        if (reg.cds.RecordCount() != Counterparties)
            qFatal("register: %d rows, %s", reg.cds.RecordCount(), qPrintable(reg.shell.LastErrorMessage));
    });
}

// The open returns with the first rows; the rest comes in the event loop.
void BM_OpenRegisterInBackground(benchmark::State &state)
{
    double first = 0, all = 0;
    for (auto _ : state) {
        Register reg;
        reg.shell.BackgroundFetch = true;
        const auto t0 = std::chrono::steady_clock::now();
        reg.shell.RefreshCycle(false);
        first += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        while (reg.cds.Fetching())
            QCoreApplication::processEvents();
        all += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (reg.cds.RecordCount() != Counterparties)
            qFatal("register in the background: %d rows, %s", reg.cds.RecordCount(), qPrintable(reg.cds.FetchError()));
    }
    BenchMillis()["register's first rows"] = first / double(state.iterations());
    BenchMillis()["register in the background"] = all / double(state.iterations());
}

void BM_RefreshRaw(benchmark::State &state)
{
    MYSQL *m = rawConnect();
    const QString sql = AddSQLWhere(registerSQL(), QStringLiteral("K.GUID = '{K77}'"), oaAND);
    TimedRun(state, "refresh raw SELECT", [&] { benchmark::DoNotOptimize(RawRowCount(m, sql)); });
    mysql_close(m);
}

void BM_RefreshAfterSave(benchmark::State &state)
{
    Register reg;
    reg.shell.RefreshCycle(false);
    TJSQLClientDataSet ecds;
    ecds.SetSQLConnection(connection());
    TShlEKontrah edit;
    edit.Setup(&ecds, ecds.GetSQLDataSet(), TPersistentDataSetShell::kkGenerated, QStringLiteral("K"),
               QStringLiteral("GUID"));
    int n = 0;
    double refresh = 0;
    for (auto _ : state) {
        state.PauseTiming();
        edit.EditRecord(Variant(QStringLiteral("{K77}")), TPersistentDataSetBrowseShell::saEdit);
        edit.Edit();
        edit.FieldByName(QStringLiteral("uwagi"))->SetAsString(QStringLiteral("zmiana %1").arg(++n));
        edit.ApplyChanges(-1);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        reg.shell.RefreshCycle(false);
        refresh += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    BenchMillis()["refresh after save"] = refresh / double(state.iterations());
}

void BM_DuplicatesRaw(benchmark::State &state)
{
    MYSQL *m = rawConnect();
    TimedRun(state, "one indexed SELECT", [&] {
        benchmark::DoNotOptimize(
            RawRowCount(m, QStringLiteral("SELECT symbol FROM kontrah WHERE nip = '0000553453' LIMIT 1")));
    });
    mysql_close(m);
}

void BM_DuplicateChecks(benchmark::State &state)
{
    // The record repeats counterparty 77's NIP, name and address.
    const TKontrahDuplicateRecord record{QStringLiteral("{NEW}"),   QStringLiteral("0000609763"),
                                         QStringLiteral("K77"),     QStringLiteral("Firma handlowa 77 Sp. z o.o."),
                                         QStringLiteral("ul. Polna 77"), QStringLiteral("87-077"),
                                         QStringLiteral("Sopot")};
    const TKontrahDuplicateSettings all;
    TimedRun(state, "duplicate checks", [&] {
        const auto found = FindKontrahDuplicates(record, all);
        if (found.Question.count(QStringLiteral("Istnieje")) != 4)
            qFatal("checks: %s", qPrintable(found.Question));
    });
}

void BM_RoleRaw(benchmark::State &state)
{
    MYSQL *m = rawConnect();
    const QString sql = AddSQLWhere(registerSQL(), KontrahRoleCondition(krAkwizytorzy), oaAND);
    TimedRun(state, "role raw SELECT", [&] { benchmark::DoNotOptimize(RawRowCount(m, sql)); });
    mysql_close(m);
}

void BM_RoleSwitch(benchmark::State &state)
{
    Register reg;
    reg.shell.SetRoleFilter(krDostawcy);
    reg.shell.RefreshCycle(false);
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reg.shell.SetRoleFilter(krDostawcy);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        reg.shell.SetRoleFilter(krAkwizytorzy);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    BenchMillis()["role switch"] = total / double(state.iterations());
}

BENCHMARK(BM_StatementAgainstPlainRead)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TwoRegisters)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenRegister)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenRegisterInBackground)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RefreshRaw)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RefreshAfterSave)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DuplicatesRaw)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_DuplicateChecks)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_RoleRaw)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RoleSwitch)->Unit(benchmark::kMillisecond)->Iterations(5);

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Services::Install<IUser>(std::make_shared<BenchUser>());
    const int answer = RunOnLoadedDatabase(argc, argv, "bench_kontrah", generate, [] {
        PrintBaseline(ReadBaseline);
        PrintBufferPool({QStringLiteral("kontrah"), QStringLiteral("kontrah_rejestr_kopia")});
        PrintRatioRounds("register statement / same kept", g_statement, 2.0);
        PrintRatioRounds("register statement / own columns", g_ownColumns, 0);
        PrintRatio("open register", "open raw SELECT");
        PrintRatio("register's first rows", "open raw SELECT");
        PrintRatio("register in the background", "open register");
        PrintRatio("refresh after save", "refresh raw SELECT");
        PrintRatio("duplicate checks", "one indexed SELECT");
        PrintRatio("role switch", "role raw SELECT");
    });
    Services::Install<IUser>(nullptr);
    return answer;
}
