// The browse shell's refresh cycle on a register with a change-time column
// (indexed, as a table refreshed by its changed rows should be) whose
// deletions are logged (the triggers the loader's _sys_log_deletions makes).
//  - rows changed on the server merged into the cached rows (the changed-row
//    refresh), against reading the cached rows again (reopen), per round
//    with the contenders alternating: at the bound (10 000 of 50 000, a
//    fifth and ten of 30 000, 3 000 and 300) and below it, to find where
//    merging stops paying;
//  - a small refresh (10 changed rows and 2 deleted) of 500 000 cached rows
//    against reopening them, and against the same refresh of 50 000 cached
//    rows: its cost follows the changed rows, not the cached ones;
//  - one refresh cycle of a 100 000-row register: the first (the statement
//    opened through the shell) and a later one with nothing changed (the
//    changed-row refresh's statements only), against the raw client library
//    fetching the same rows.
// Needs the private server (TARNIK_DB_SOCKET).

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <chrono>

namespace {

constexpr int Rows = 500000;
constexpr int Registered = 100000;   // the first and later cycles
const char *RawSelect = "SELECT k.* FROM rejestr k WHERE k.idn <= 100000 AND k.usuniety=0 ORDER BY k.idn";

TSQLConnection *connection() { return TBenchDatabase::Connection(); }

// A register shell over the table; the statement limited to the first rows.
struct Register {
    explicit Register(int rows)
    {
        cds.SetName(QStringLiteral("cdsRejestr"));
        cds.SetSQLConnection(connection());
        shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("k"),
                    QStringLiteral("idn"));
        shell.BaseSQL = QStringLiteral("SELECT k.* FROM rejestr k WHERE k.idn <= %1 ORDER BY k.idn").arg(rows);
        shell.ChangeTimeFieldName = QStringLiteral("zmiana");
        shell.DeletedFieldName = QStringLiteral("usuniety");
        shell.RefreshCycle(false);
        // A merge that read everything again would close.
        cds.AfterClose = [this](TDataSet *) { ++closes; };
    }
    TJSQLClientDataSet cds;
    TClientDataSetBrowseShell shell;
    int closes = 0;
};

int g_round = 0;
// The first `changed` rows get a new name (and change time).
void changeRows(int changed)
{
    ++g_round;
    connection()->ExecuteDirect(QStringLiteral("UPDATE rejestr SET nazwa = CONCAT('Zmiana %1 ', idn) WHERE idn <= %2")
                                    .arg(g_round)
                                    .arg(changed));
}

double since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The refresh of `changed` rows of `cached` against reading the cached rows
// again; the change itself is not timed. Rows merged must neither be lost
// nor read by a reopen.
TRatioRounds mergeAgainstReopen(benchmark::State &state, int cached, int changed, int rounds)
{
    // The keys of the changed rows are read from the whole table, and rows
    // changed in the last second are read again: the rows another point
    // changed must be older than that when this point's registers open.
    QThread::sleep(2);
    Register merged(cached), reopened(cached);
    auto merge = [&] {
        changeRows(changed);
        const auto start = std::chrono::steady_clock::now();
        merged.shell.RefreshCycle(false);
        const double s = since(start);
        if (merged.cds.RecordCount() != cached || merged.closes > 0)
            state.SkipWithError("rows lost or read again");
        return s;
    };
    auto reopen = [&] {
        changeRows(changed);
        const auto start = std::chrono::steady_clock::now();
        reopened.shell.Close();
        reopened.shell.RefreshCycle(false);
        return since(start);
    };
    return RatioRounds(rounds, merge, reopen);
}

// Merging at the bound and below it (the bound is a fifth of the cached
// rows and ten more, no more than a third of them nor 10 000).
struct TMergePoint {
    int Cached, Changed;
    TRatioRounds Rounds;
};
std::vector<TMergePoint> g_points = {{50000, 2000, {}}, {50000, 5000, {}}, {50000, 10000, {}},
                                     {30000, 6010, {}},  {3000, 610, {}},    {300, 70, {}}};

void BM_MergeAgainstReopen(benchmark::State &state)
{
    for (auto _ : state)
        for (TMergePoint &p : g_points)
            p.Rounds = mergeAgainstReopen(state, p.Cached, p.Changed, 9);
}

// A small refresh: 10 rows changed and 2 deleted by another user.
TRatioRounds g_smallLarge, g_smallScaling;

double smallRefresh(Register &r, benchmark::State &state)
{
    static int deleted = Rows;
    changeRows(10);
    connection()->ExecuteDirect(QStringLiteral("DELETE FROM rejestr WHERE idn IN (%1, %2)").arg(deleted).arg(deleted - 1));
    deleted -= 2;
    const int before = r.cds.RecordCount();
    const auto start = std::chrono::steady_clock::now();
    r.shell.RefreshCycle(false);
    const double s = since(start);
    // The rows of its statement on the server, another register's rounds'
    // deletions among them.
    const auto count = connection()->ExecuteQuery(
        QStringLiteral("SELECT COUNT(*) FROM rejestr WHERE usuniety = 0 AND idn <= %1").arg(before > 50000 ? Rows : 50000));
    if (r.closes > 0 || !count || r.cds.RecordCount() != count->Value(0, 0).ToInt64()) {
        static std::string error;
        error = QStringLiteral("small refresh read everything or lost rows: %1 closes, %2 rows before, %3 after")
                    .arg(r.closes)
                    .arg(before)
                    .arg(r.cds.RecordCount())
                    .toStdString();
        state.SkipWithError(error.c_str());
    }
    return s;
}

void BM_SmallRefresh(benchmark::State &state)
{
    QThread::sleep(2);
    Register large(Rows), small(50000), reopened(Rows);
    for (auto _ : state) {
        g_smallLarge = RatioRounds(
            7, [&] { return smallRefresh(large, state); },
            [&] {
                changeRows(10);
                const auto start = std::chrono::steady_clock::now();
                reopened.shell.Close();
                reopened.shell.RefreshCycle(false);
                return since(start);
            });
        g_smallScaling = RatioRounds(
            15, [&] { return smallRefresh(large, state); }, [&] { return smallRefresh(small, state); });
    }
}

void BM_FirstRefreshCycle(benchmark::State &state)
{
    Register r(Registered);
    TimedRun(state, "first cycle 100000", [&] {
        r.shell.Close();
        r.shell.RefreshCycle(false);
        benchmark::DoNotOptimize(r.cds.RecordCount());
    });
}

void BM_UnchangedRefreshCycle(benchmark::State &state)
{
    Register r(Registered);
    TimedRun(state, "later cycle 100000", [&] {
        r.shell.RefreshCycle(false);
        benchmark::DoNotOptimize(r.cds.RecordCount());
    });
}

void BM_RawFetch(benchmark::State &state)
{
    QByteArray error;
    MYSQL *m = TBenchDatabase::RawConnect(error);
    if (!m) {
        state.SkipWithError(error.constData());
        return;
    }
    TimedRun(state, "raw fetch 100000", [&] {
        size_t bytes = 0;
        MYSQL_RES *res = TBenchDatabase::RawStoredRead(m, RawSelect, bytes);
        benchmark::DoNotOptimize(bytes);
        mysql_free_result(res);
    });
    mysql_close(m);
}

BENCHMARK(BM_MergeAgainstReopen)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SmallRefresh)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RawFetch)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstRefreshCycle)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UnchangedRefreshCycle)->Unit(benchmark::kMillisecond)->Iterations(5);

std::shared_ptr<TSqlWork> g_work;

void makeDatabase()
{
    TBenchDatabase::Create("bench_browse");
    TSQLConnection *c = connection();
    c->ExecuteDirect(QStringLiteral(
        "CREATE TABLE rejestr (idn INT PRIMARY KEY, nazwa VARCHAR(60), kontrahent VARCHAR(40), kwota DECIMAL(12,2),"
        " data DATE, usuniety TINYINT NOT NULL DEFAULT 0,"
        " zmiana TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,"
        " KEY rejestr_zmiana (zmiana))"));
    c->ExecuteDirect(QStringLiteral("INSERT INTO rejestr (idn, nazwa, kontrahent, kwota, data, zmiana)"
                                    " SELECT seq, CONCAT('Dokument ', seq), CONCAT('Kontrahent ', seq % 977),"
                                    " seq / 100, '2026-01-01' + INTERVAL seq % 365 DAY, '2020-01-01 10:00:00'"
                                    " FROM seq_1_to_%1")
                         .arg(Rows));
    TBenchDatabase::RunLoaderFile("db/schema/0004_deleted_rows.sql", true);
    TBenchDatabase::RunLoaderFile("db/procedures/system/_sys_log_deletions.sql", false);
    c->ExecuteDirect(QStringLiteral("CALL _sys_log_deletions('rejestr', 'idn')"));
    g_work = std::make_shared<TSqlWork>();
    g_work->SetConnectionIfSQL(c);
    SetConnectSupport(g_work);
}

void dropDatabase()
{
    SetConnectSupport(nullptr);
    TBenchDatabase::Drop();
}

// Where merging would cost what a reopen costs, as a share of the cached
// rows: the merge's time taken as linear in the changed rows (through the
// points of 50 000 cached rows), the reopen's as measured there.
void printBreakEven()
{
    std::vector<double> x, y, reopen;
    for (const TMergePoint &p : g_points)
        if (p.Cached == 50000) {
            x.push_back(p.Changed);
            y.push_back(Median(p.Rounds.Contender));
            reopen.push_back(Median(p.Rounds.Baseline));
        }
    if (x.size() < 2)
        return;
    const double n = double(x.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double fixed = (sy - slope * sx) / n;
    const double changed = slope > 0 ? (Median(reopen) - fixed) / slope : 0;
    std::printf("merge %.3f ms + %.2f us per changed row; reopen of 50000 %.1f ms: break-even at %.0f changed rows,"
                " %.0f%% of the cached rows (the bound: a fifth and ten, at most 10000)\n",
                fixed * 1e3, slope * 1e6, Median(reopen) * 1e3, changed, changed / 500.0);
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int result =
        RunBenchmarks(argc, argv, makeDatabase, "Browse shell refresh",
                      {{"first cycle 100000", "raw fetch 100000"}, {"later cycle 100000", "raw fetch 100000"}});
    for (const TMergePoint &p : g_points) {
        const QByteArray what = QStringLiteral("merge %1 into %2 / reopen").arg(p.Changed).arg(p.Cached).toLatin1();
        PrintRatioRounds(what.constData(), p.Rounds, 1.0);
    }
    printBreakEven();
    PrintRatioRounds("small refresh of 500000 / reopen", g_smallLarge, 1.0);
    PrintRatioRounds("small refresh 500000 / of 50000", g_smallScaling, 1.5);
    dropDatabase();
    return result;
}
