// The browse window over the demo register of 100 000 rows (the loader's
// demo firm):
//  - opening the window to its first painted page (the shell's statement
//    opened, the grid laid out and painted offscreen), against the raw
//    client library fetching the same rows;
//  - marking 1 000 checked rows deleted through the window (batched
//    statements in one transaction), against one UPDATE ... WHERE idn IN
//    (...) of the same keys through the raw client library.
// Needs the private server (TARNIK_DB_SOCKET); runs offscreen.

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "bases/F_DBChild.h"
#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/SqlConnection.h"
#include "grids/F_GridList.h"
#include "services/ScreenApplication.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QApplication>
#include <QProcess>
#include <mysql.h>
#include <unistd.h>

namespace {

constexpr int Marked = 1000;
// The raw read names the usuniety = 0 filter itself. The shell's BaseSQL below has no such filter
// and is given the column through DeletedFieldName, so a change of table or order here has to be
// made there too.
const char *Statement = "SELECT d.* FROM demo_rejestr d WHERE d.usuniety = 0 ORDER BY d.idn";


TSQLConnection *connection() { return TBenchDatabase::Connection(); }

MYSQL *rawConnect() { return TBenchDatabase::RawConnectOrFail(); }

// The demo register in a browse window.
struct Browse {
    // The steps build on each other: the dataset gets its connection before the shell is set up
    // over it, and the shell has its SQL and field names before the window is created on it.
    Browse()
    {
        cds.SetName(QStringLiteral("cdsDemo"));
        cds.SetSQLConnection(connection());
        shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("d"),
                    QStringLiteral("idn"));
        shell.BaseSQL = QStringLiteral("SELECT d.* FROM demo_rejestr d ORDER BY d.idn");
        shell.ChangeTimeFieldName = QStringLiteral("zmiana");
        shell.DeletedFieldName = QStringLiteral("usuniety");
        // BM_MarkCheckedRows names its rows by their idn values, not by positions in the grid.
        shell.CheckMode = TPersistentDataSetShell::ckmKeyValue;
        window.reset(CreateBrowseWindow(0, nullptr, {}, TFDBChild::bmClose, true, &shell));
        window->DeletedBinEnabled = true;
        window->resize(1000, 700);
    }
    // Declaration order matters: members are destroyed from the last to the first, so the window
    // goes before the shell it was given, and the shell before the dataset it was set up with.
    TJSQLClientDataSet cds;
    TClientDataSetBrowseShell shell;
    std::unique_ptr<TFDBChild> window;
};

// Each call of the lambda builds a Browse of its own and destroys it on return, so no call finds
// the rows already loaded, and both building and tearing down belong to the work handed to
// TimedRun.
void BM_OpenToFirstPage(benchmark::State &state)
{
    TimedRun(state, "browse window, 1st page", [] {
        Browse b;
        b.shell.RefreshCycle(false);
        b.window->show();
        QApplication::processEvents();
        // repaint() paints at once, where update() would only queue a paint event and the lambda
        // could end before the page was drawn.
        b.window->FGL->GL->viewport()->repaint();
        benchmark::DoNotOptimize(b.cds.RecordCount());
    });
}

void BM_RawFetch(benchmark::State &state)
{
    // Connecting and closing stay outside the lambda, so only the read is handed to TimedRun.
    MYSQL *m = rawConnect();
    TimedRun(state, "raw fetch 100000", [&] {
        benchmark::DoNotOptimize(TBenchDatabase::RawRead(m, Statement));
    });
    mysql_close(m);
}

// Both marking benchmarks call this with the timing paused before each pass. Without it, from the
// second pass on the rows would already hold usuniety = 1 and the server would have no change to
// write.
void restoreAll() { connection()->ExecuteDirect(QStringLiteral("UPDATE demo_rejestr SET usuniety = 0 WHERE usuniety <> 0")); }

// Every 97th row from the 50th on: 1 000 keys spread over the register.
QList<int> markedKeys()
{
    QList<int> keys;
    // The keys run 50, 147, 244 and so on up to 50 + 999 * 97 = 96953, which stays within the
    // register's 100 000 rows. A larger step or count has to keep the last key inside it.
    for (int i = 0; i < Marked; ++i)
        keys << 50 + i * 97;
    return keys;
}

void BM_MarkCheckedRows(benchmark::State &state)
{
    // One window serves all the passes: opening it and reading its rows happen before the loop and
    // are not timed.
    Browse b;
    b.shell.RefreshCycle(false);
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        restoreAll();
        QList<Variant> keys;
        for (int key : markedKeys())
            keys << Variant(key);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        b.shell.MarkDeletedKeyValues(keys, 1, false);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    // The mean of a pass in milliseconds, from the clock read around the marking call alone. The
    // key is the same text main hands to PrintRatio, so the two must be changed together.
    BenchMillis()["mark 1000 (window)"] = total / double(state.iterations());
}

void BM_OneUpdate(benchmark::State &state)
{
    MYSQL *m = rawConnect();
    QStringList keys;
    for (int key : markedKeys())
        keys << QString::number(key);
    // The statement is the same in each pass, so it is made and encoded once, before any clock
    // starts.
    const QByteArray sql = QStringLiteral("UPDATE demo_rejestr SET usuniety = 1 WHERE idn IN (%1)").arg(keys.join(u',')).toUtf8();
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        restoreAll();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        // An UPDATE returns no result set, so nothing has to be fetched before the connection
        // takes the next statement.
        if (mysql_real_query(m, sql.constData(), sql.size()) != 0)
            qFatal("%s", mysql_error(m));
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    BenchMillis()["one UPDATE ... IN"] = total / double(state.iterations());
    mysql_close(m);
}

// Benchmarks run in the order registered: both reads come first, before any pass has changed the
// usuniety marks.
BENCHMARK(BM_RawFetch)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenToFirstPage)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OneUpdate)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MarkCheckedRows)->Unit(benchmark::kMillisecond)->Iterations(10);

}   // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen while QApplication is constructed, so the variable must be set
    // before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TBenchDatabase::CreateWithLoader("bench_browse_window", {QStringLiteral("--demo"), QStringLiteral("--fresh")});
    auto work = std::make_shared<TSqlWork>();
    work->SetConnectionIfSQL(connection());
    // The service is installed once the database exists and before the first window is built. It
    // is withdrawn again below before the database is dropped.
    Services::Install<IConnectSupport>(work);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n");
    PrintRatio("browse window, 1st page", "raw fetch 100000");
    PrintRatio("mark 1000 (window)", "one UPDATE ... IN");
    Services::Install<IConnectSupport>(nullptr);
    TBenchDatabase::DropWithLoader();
    benchmark::Shutdown();
    return 0;
}
