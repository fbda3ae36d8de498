// The browse shell's refresh cycle on a register with a change-time column
// (indexed, as a table refreshed by its changed rows should be).
//  - 10 000 rows changed on the server merged into 50 000 cached rows (the
//    changed-row refresh), against reading the 50 000 rows again (reopen),
//    per round with the contenders alternating;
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
#include <chrono>

namespace {

constexpr int Rows = 100000;
constexpr int Cached = 50000;
constexpr int Changed = 10000;
const char *RawSelect = "SELECT k.* FROM rejestr k WHERE k.usuniety=0 ORDER BY k.idn";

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
    }
    TJSQLClientDataSet cds;
    TClientDataSetBrowseShell shell;
};

int g_round = 0;
void changeRows()
{
    ++g_round;
    connection()->ExecuteDirect(QStringLiteral("UPDATE rejestr SET nazwa = CONCAT('Zmiana %1 ', idn) WHERE idn <= %2")
                                    .arg(g_round)
                                    .arg(Changed));
}

double since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Per round: the same 10 000 rows change on the server, then one register
// merges them into its 50 000 cached rows and the other reads its rows
// again; the change itself is not timed.
TRatioRounds g_merge;

void BM_MergeAgainstReopen(benchmark::State &state)
{
    Register merged(Cached), reopened(Cached);
    merged.shell.RefreshCycle(false);
    reopened.shell.RefreshCycle(false);
    int closes = 0;   // a merge that read everything again would close
    merged.cds.AfterClose = [&](TDataSet *) { ++closes; };
    auto merge = [&] {
        changeRows();
        const auto start = std::chrono::steady_clock::now();
        merged.shell.RefreshCycle(false);
        const double s = since(start);
        if (merged.cds.RecordCount() != Cached || closes > 0)
            state.SkipWithError("rows lost or read again");
        return s;
    };
    auto reopen = [&] {
        changeRows();
        const auto start = std::chrono::steady_clock::now();
        reopened.shell.Close();
        reopened.shell.RefreshCycle(false);
        return since(start);
    };
    for (auto _ : state)
        g_merge = RatioRounds(9, merge, reopen);
}

void BM_FirstRefreshCycle(benchmark::State &state)
{
    Register r(Rows);
    TimedRun(state, "first cycle 100000", [&] {
        r.shell.Close();
        r.shell.RefreshCycle(false);
        benchmark::DoNotOptimize(r.cds.RecordCount());
    });
}

void BM_UnchangedRefreshCycle(benchmark::State &state)
{
    Register r(Rows);
    r.shell.RefreshCycle(false);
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
    g_work = std::make_shared<TSqlWork>();
    g_work->SetConnectionIfSQL(c);
    SetConnectSupport(g_work);
}

void dropDatabase()
{
    SetConnectSupport(nullptr);
    TBenchDatabase::Drop();
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int result =
        RunBenchmarks(argc, argv, makeDatabase, "Browse shell refresh",
                      {{"first cycle 100000", "raw fetch 100000"}, {"later cycle 100000", "raw fetch 100000"}});
    PrintRatioRounds("merge 10000 into 50000 / reopen", g_merge, 1.0);
    dropDatabase();
    return result;
}
