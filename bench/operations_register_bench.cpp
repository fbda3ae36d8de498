// The operations register over OPERATIONS_BENCH_DOCUMENTS documents
// (default 1 000 000) issued day by day over three years in the order of
// their numbers (a firm's newest documents sit together), two in three of
// the person's user group, each with two positions (of goods three in four
// of which have a volume), naming 2 000 counterparties' cards (one in ten with another
// card as its payer), the one warehouse and two payment forms: the
// register's default view (the last 31 days) opened through its shell into
// its client dataset, for a person who is no administrator, against the
// same rows and columns read raw through the server's view and against a
// plain indexed read of the same rows from opng (what the server must do at
// least: a ratio far above it shows a join or a function that costs per
// row); the footer's sums by one aggregate statement; the positions of one
// document by one indexed read. The register's statement, of the default view and with its period
// opened to every document (run it at 150 000 and 750 000 documents for
// 100 000 and 500 000 rows), is read whole against the same rows and
// columns kept in a table keyed by the document (the shared read baseline),
// in alternating rounds (OPERATIONS_BENCH_ROUNDS, default 3); goal: within
// 2x. The window's open of the default view (every row into its dataset,
// the shell's own statements around it) against that statement read raw,
// in the same rounds; goal: within 1.5x. Beside it the shell's read of the
// documents' newest change time by its index and through every header.

#include "PartiesBench.h"

#include "trade/documents/D_Operacje.h"
#include "trade/documents/OperacjeRejestr.h"
#include "trade/documents/ShellOperacje.h"

#include "core/DateTime.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "services/ShellServices.h"
#include "user/IUser60.h"

#include <QCoreApplication>

#include <chrono>
#include <map>
#include <string>

namespace {

int documents()
{
    const int n = qEnvironmentVariableIntValue("OPERATIONS_BENCH_DOCUMENTS");
    return n > 0 ? n : 1000000;
}

void exec(const QString &sql) { TBenchDatabase::Connection()->ExecuteDirect(sql); }

QString auth() { return QStringLiteral("`%1_auth`").arg(TBenchDatabase::Name()); }

// The statement that logs the connection's session in for the person (the
// views show nothing without one).
QString logonStatement()
{
    return QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, "
                          "login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), "
                          "'LOGGED', 'BENCH', 'bench', NOW())")
        .arg(auth());
}

void generate()
{
    const int n = documents();
    // The counterparties' cards the documents name, one in ten naming
    // another card as its payer; a document's payer is the card's payer or
    // the card itself, as the sales window sets it.
    exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, nip, regon, ulica, zipcode, NazwaMiasta, PlatnikGUID) "
                        "SELECT CONCAT('{K', seq, '}'), CONCAT('K', seq), CONCAT('Kontrahent ', seq), "
                        "CONCAT('52', LPAD(seq, 8, '0')), CONCAT('1', LPAD(seq, 8, '0')), CONCAT('Ulica ', seq), "
                        "'00-001', 'Warszawa', IF(seq % 10 = 7, CONCAT('{K', seq - 7, '}'), '') FROM seq_0_to_1999"));
    // Every document issued from the one warehouse and paid in cash or by
    // transfer (the seeded payment forms), as a firm's sales are; the other
    // dictionaries' keys left unset. A later document is issued on the same
    // day or later, as a firm numbers them, so the default view's last 31
    // days are the last rows of the table, not rows spread over all of it.
    exec(QStringLiteral("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) VALUES (1, 'Magazyn główny')"));
    exec(QStringLiteral("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, kontrGUID, platnikGUID, "
                        "KontrNazwa, datawystaw, netto, vat, brutto, zmagazynu, sposobplatn) SELECT seq, "
                        "CONCAT('{D', seq, '}'), IF(seq % 5 = 0, 10, 1), IF(seq % 5 = 0, 2, 0), "
                        "IF(seq % 3 = 0, '{G2}', '{G1}'), CONCAT('FV ', seq), CONCAT('{K', seq % 2000, '}'), "
                        "CONCAT('{K', seq % 2000 - IF(seq % 10 = 7, 7, 0), '}'), CONCAT('Kontrahent ', seq % 2000), "
                        "CURDATE() - INTERVAL ((%1 - seq) * 1095 DIV %1) DAY, seq % 1000, (seq % 1000) * 0.23, "
                        "(seq % 1000) * 1.23, 1, 1 + seq % 2 FROM seq_1_to_%1")
             .arg(n));
    // The goods the positions name, three in four with a volume.
    exec(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, objetosc) SELECT CONCAT('{T', seq, '}'), "
                        "CONCAT('T', seq), CONCAT('Towar ', seq), IF(seq % 4 = 0, 0, (seq % 50) * 0.001) "
                        "FROM seq_0_to_4999"));
    exec(QStringLiteral("INSERT INTO oppo (GUID, GUIDNg, idnoper, IdnTowr, lp, ilosc, cenanet, wartnet) "
                        "SELECT CONCAT('{P', seq, '}'), CONCAT('{D', 1 + seq % %1, '}'), 1 + seq % %1, "
                        "CONCAT('{T', seq % 5000, '}'), 1 + seq DIV %1, 1, 10, 10 FROM seq_1_to_%2")
             .arg(n)
             .arg(2 * n));
    exec(QStringLiteral("INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('BENCH', 'BENCH'), "
                        "('BENCH', '{G1}')")
             .arg(auth()));
    exec(QStringLiteral("ANALYZE TABLE opng, oppo, TowrNg, kontrah"));
    exec(logonStatement());
}

QString &registerStatement()
{
    static QString sql;
    return sql;
}

// The plain read of the same rows and columns from opng alone.
QString plainStatement()
{
    QString sql = registerStatement();
    sql.replace(QStringLiteral("SELECT O.* FROM v_opng_rejestr O"),
                QStringLiteral("SELECT O.* FROM opng O JOIN %1.grupy_osob g ON g.grupaGUID = O.ugrpGUID AND "
                               "g.osobaGUID = 'BENCH'")
                    .arg(auth()));
    return sql;
}

void rawRead(benchmark::State &state, const char *name, const QString &sql)
{
    if (sql.isEmpty()) {
        state.SkipWithError("the register's statement is read by BM_Register");
        return;
    }
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    const QByteArray logon = QStringEncoder("windows-1250").encode(logonStatement());
    if (mysql_query(m, logon.constData()) != 0)
        qFatal("logon: %s", mysql_error(m));
    const QByteArray text = QStringEncoder("windows-1250").encode(sql);
    TimedRun(state, name, [&] {
        size_t bytes = 0;
        MYSQL_RES *res = TBenchDatabase::RawStoredRead(m, text, bytes);
        mysql_free_result(res);
    });
    mysql_close(m);
}

TDOperacje &module()
{
    static TDOperacje m;
    return m;
}

void BM_Register(benchmark::State &state)
{
    TDOperacje &m = module();
    m.cdsOpNgAll->SetSQLConnection(TBenchDatabase::Connection());
    TimedRun(state, "register first rows (shell)", [&] {
        m.ShellOperacje->Close();
        m.OpenRegister();
    });
    state.counters["first rows"] = m.cdsOpNgAll->RecordCount();
    m.ShellOperacje->GetCommandText(registerStatement());
    // Without an event loop the rest would stay unread: the stream is closed.
    m.ShellOperacje->Close();
}

void BM_RegisterAll(benchmark::State &state)
{
    TDOperacje &m = module();
    m.ShellOperacje->BackgroundFetch = false;
    // OPERATIONS_BENCH_TRACE=1 prints each statement of the opens with the
    // time since the one before it.
    static const bool trace = qEnvironmentVariableIntValue("OPERATIONS_BENCH_TRACE") > 0;
    auto last = std::chrono::steady_clock::now();
    if (trace)
        TBenchDatabase::Connection()->TraceCallback = [&](const QString &sql) {
            const auto now = std::chrono::steady_clock::now();
            std::printf("  +%.2f ms %s\n", std::chrono::duration<double, std::milli>(now - last).count(),
                        qPrintable(sql.left(160).simplified()));
            last = now;
        };
    TimedRun(state, "register (shell)", [&] {
        m.ShellOperacje->Close();
        m.OpenRegister();
        if (trace)
            std::printf("  +%.2f ms (opened)\n",
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - last).count());
    });
    TBenchDatabase::Connection()->TraceCallback = nullptr;
    state.counters["rows"] = m.cdsOpNgAll->RecordCount();
    m.ShellOperacje->BackgroundFetch = true;
}

void BM_RegisterRaw(benchmark::State &state) { rawRead(state, "register (view, raw)", registerStatement()); }

int rounds()
{
    const int n = qEnvironmentVariableIntValue("OPERATIONS_BENCH_ROUNDS");
    return n > 0 ? n : 3;
}

TRatioRounds g_open;

// The window's open (every row of its default view into its dataset, the
// shell's statements around it included) against its own statement read raw
// (the shared read baseline) on a connection of the person's session, in
// interleaved rounds.
void BM_OpenAgainstRaw(benchmark::State &state)
{
    TDOperacje &m = module();
    m.cdsOpNgAll->SetSQLConnection(TBenchDatabase::Connection());
    m.ShellOperacje->BackgroundFetch = false;
    m.ShellOperacje->Close();
    m.OpenRegister();
    QString sql;
    m.ShellOperacje->GetCommandText(sql);
    MYSQL *raw = TBenchDatabase::RawConnectOrFail();
    const QByteArray logon = QStringEncoder("windows-1250").encode(logonStatement());
    if (mysql_query(raw, logon.constData()) != 0)
        qFatal("logon: %s", mysql_error(raw));
    const QByteArray text = QStringEncoder("windows-1250").encode(sql);
    using Clock = std::chrono::steady_clock;
    for (auto _ : state)
        g_open = RatioRounds(
            rounds(),
            [&] {
                const auto t0 = Clock::now();
                m.ShellOperacje->Close();
                m.OpenRegister();
                return std::chrono::duration<double>(Clock::now() - t0).count();
            },
            [&] {
                const auto t0 = Clock::now();
                TBenchDatabase::RawRead(raw, text);
                return std::chrono::duration<double>(Clock::now() - t0).count();
            });
    state.counters["rows"] = m.cdsOpNgAll->RecordCount();
    m.ShellOperacje->BackgroundFetch = true;
    // The shell's read of the newest change time, by its index and, as
    // before the index, through every header.
    const auto timed = [&](const char *name, const QByteArray &statement) {
        const auto t0 = Clock::now();
        TBenchDatabase::RawRead(raw, statement);
        BenchMillis()[name] = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    timed("newest change (index)", "SELECT MAX(`localtime`) FROM opng O");
    timed("newest change (no index)", "SELECT MAX(`localtime`) FROM opng O IGNORE INDEX (ix_opng_localtime)");
    mysql_close(raw);
}
void BM_PlainRaw(benchmark::State &state) { rawRead(state, "plain read (opng, raw)", plainStatement()); }

void BM_Footer(benchmark::State &state)
{
    // The shared connection's session again (its row may have been swept
    // while the register was read in the background).
    exec(logonStatement());
    state.counters["rows"] = module().cdsOpNgAll->RecordCount();
    TimedRun(state, "footer sums", [&] { benchmark::DoNotOptimize(module().ReadFooterSums()); });
}

void BM_Positions(benchmark::State &state)
{
    const QString guid = QStringLiteral("{D%1}").arg(documents() / 2 + 1);
    TimedRun(state, "positions of a document", [&] { benchmark::DoNotOptimize(OperacjeRejestr::OpenPositions(guid)); });
}

std::map<std::string, TRatioRounds> g_kept;

// The register's statement as its shell sends it, with the period filter
// from the given number of days back (0: the default view's).
QString shellStatement(int days)
{
    TDOperacje &m = module();
    m.cdsOpNgAll->SetSQLConnection(TBenchDatabase::Connection());
    TFilterItem *item = m.ShellOperacje->GetFilters()->Filters()->FindByFieldName(QStringLiteral("datawystaw"));
    if (!item)
        qFatal("the register has no period filter");
    const Variant down = item->ValueDown();
    if (days > 0)
        item->SetValueDown(Variant::FromDateTime(DateOf(Now()) - days));
    m.ShellOperacje->Close();
    m.OpenRegister();
    QString sql;
    m.ShellOperacje->GetCommandText(sql);
    m.ShellOperacje->Close();
    item->SetValueDown(down);
    return sql;
}

// The statement read whole against its kept copy, on a connection of the
// person's session.
void againstKept(benchmark::State &state, const char *name, int days)
{
    const QString sql = shellStatement(days);
    exec(logonStatement());
    // The view's many text columns pass the strict check of a row's largest
    // size, which its actual rows are far below.
    exec(QStringLiteral("SET SESSION innodb_strict_mode = 0"));
    const QString kept = KeptCopy(QStringLiteral("operacje_kopia"), sql, QStringLiteral("GUID"));
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    const QByteArray logon = QStringEncoder("windows-1250").encode(logonStatement());
    if (mysql_query(m, logon.constData()) != 0)
        qFatal("logon: %s", mysql_error(m));
    for (auto _ : state)
        g_kept[name] = StatementAgainstKept(m, sql, kept, rounds());
    state.counters["rows"] = double(RawRowCount(m, kept));
    mysql_close(m);
}

void BM_DefaultViewKept(benchmark::State &state) { againstKept(state, "register (31 days) / kept", 0); }
void BM_EveryDocumentKept(benchmark::State &state) { againstKept(state, "register (every document) / kept", 1100); }

BENCHMARK(BM_Register)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RegisterAll)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RegisterRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenAgainstRaw)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlainRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Footer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Positions)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DefaultViewKept)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EveryDocumentKept)->Unit(benchmark::kMillisecond)->Iterations(1);

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    auto clerk = std::make_shared<TIUser60>();
    clerk->SetLogin(QStringLiteral("bench"));
    Services::Install<IUser>(clerk);
    return RunOnLoadedDatabase(argc, argv, "bench_operacje", generate, [] {
        std::printf("%d documents, %d positions\n", documents(), 2 * documents());
        PrintBaseline(ReadBaseline);
        PrintBufferPool({QStringLiteral("opng"), QStringLiteral("oppo"), QStringLiteral("kontrah")});
        PrintRatioRounds("window's open / its statement raw", g_open, 1.5);
        for (const auto &[name, r] : g_kept)
            PrintRatioRounds(name.c_str(), r, 2.0);
        PrintRatio("newest change (no index)", "newest change (index)");
        PrintRatio("register first rows (shell)", "plain read (opng, raw)");
        PrintRatio("register (shell)", "register (view, raw)");
        PrintRatio("register (view, raw)", "plain read (opng, raw)");
        PrintRatio("footer sums", "plain read (opng, raw)");
        PrintRatio("positions of a document", "plain read (opng, raw)");
        exec(logonStatement());
        // Without the register's own run (a filter) there is no statement.
        if (!registerStatement().isEmpty())
            PrintPlan("the register's statement", registerStatement());
    });
}
