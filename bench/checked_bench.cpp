// Filling the temporary tables of checked rows with 10 000 checked rows of a
// shell: the table of checked keys (FillCheckedTable) and the table of
// checked records (CreateCheckedTempTable), against one multi-row INSERT of
// the same keys, its text made beforehand, into the same kind of table.
// Needs the private server (TARNIK_DB_SOCKET).

#include "BenchSupport.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "db/SqlConnection.h"
#include "shells/PersistentDataSetShell.h"

#include <QCoreApplication>
#include <unistd.h>

namespace {

// Times two shell calls and one raw INSERT over the same keys, in a database that lives only for
// the run. RunBenchmarks gets makeDatabase as its setup, and g_conn must be open and g_work
// installed before a benchmark body runs: the raw INSERT uses g_conn directly, while the shell
// calls are handed no connection. The ratios pair the labels given to TimedRun.
constexpr int Rows = 10000;
QString g_db;
// Declared before g_work, so destroyed after it: g_work is given this connection as a bare
// pointer.
std::unique_ptr<TSQLConnection> g_conn;
std::shared_ptr<TSqlWork> g_work;

// 10 000 rows, every one checked, keys in the braced GUID form.
struct CheckedShell {
    CheckedShell()
    {
        ds.FieldDefs().Add(QStringLiteral("idn"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("GUID"), ftString, 38);
        ds.FieldDefs().Add(QStringLiteral("checked"), ftInteger);
        ds.CreateDataSet();
        for (int i = 1; i <= Rows; ++i)
            ds.AppendRecord({Variant(i), Variant(key(i)), Variant(1)});
        shell.SetDataSet(&ds);
        shell.KeyFieldName = QStringLiteral("GUID");
        shell.CheckFieldName = QStringLiteral("checked");
        shell.SetDefaultSQL(QStringLiteral("SELECT * FROM towary Z"));
    }
    // Pads the number to eight digits: key(42) is {00000042-0000-4000-8000-000000000000}, 38
    // characters with the braces, which just fills the GUID field.
    static QString key(int i) { return QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(i, 8, 10, QChar(u'0')); }
    // Must stay above shell, which is given its address: members are destroyed in reverse order,
    // so the rows outlast the shell.
    TClientDataSet ds;
    TPersistentDataSetShell shell;
};

void BM_FillCheckedTable(benchmark::State &state)
{
    CheckedShell s;
    TimedRun(state, "FillCheckedTable 10000", [&] {
        state.PauseTiming();
        // Recreated with the timer paused, so that each pass starts from a new table and only the
        // filling counts.
        s.shell.RecreateCheckedTable();
        state.ResumeTiming();
        s.shell.FillCheckedTable();
    });
}

void BM_CreateCheckedTempTable(benchmark::State &state)
{
    CheckedShell s;
    // The timer is not paused here, so any table setup inside the call counts too.
    TimedRun(state, "CreateCheckedTempTable 10000",
             [&] { benchmark::DoNotOptimize(CreateCheckedTempTable(&s.shell, QString(), false, true)); });
}

// The same keys in one statement, written beforehand.
void BM_OneMultiRowInsert(benchmark::State &state)
{
    QString sql = QStringLiteral("INSERT IGNORE INTO temp_checked_raw (GUID) VALUES ");
    // The quoting needs g_conn. A comma goes before each row but the first: ('k1'),('k2').
    for (int i = 1; i <= Rows; ++i)
        sql += (i > 1 ? QStringLiteral(",(") : QStringLiteral("(")) + g_conn->QuotedString(CheckedShell::key(i)) + u')';
    TimedRun(state, "one INSERT of 10000 keys", [&] {
        state.PauseTiming();
        // A temporary table lives as long as its connection, so the one from the pass before is
        // still there; without the drop, the create would fail on the second pass.
        g_conn->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_checked_raw"));
        g_conn->ExecuteDirect(QStringLiteral(
            "create temporary table temp_checked_raw (GUID varchar(38) NOT NULL  default '',UNIQUE KEY GUID (GUID))"));
        state.ResumeTiming();
        g_conn->ExecuteDirect(sql);
    });
}

BENCHMARK(BM_OneMultiRowInsert)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FillCheckedTable)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CreateCheckedTempTable)->Unit(benchmark::kMillisecond)->Iterations(10);

void makeDatabase()
{
    const QString socket = QString::fromLocal8Bit(qgetenv("TARNIK_DB_SOCKET"));
    g_db = QStringLiteral("bench_checked_%1").arg(getpid());
    // Connects with no database named, since the benchmark's own is only created through this
    // connection.
    TSQLConnection root;
    root.SetParams({QStringLiteral("User_Name=root"), QStringLiteral("Socket=") + socket});
    root.Open();
    root.ExecuteDirect(QStringLiteral("CREATE DATABASE %1 CHARACTER SET cp1250 COLLATE cp1250_polish_ci").arg(g_db));
    g_conn = std::make_unique<TSQLConnection>();
    g_conn->SetParams(
        {QStringLiteral("User_Name=root"), QStringLiteral("Database=") + g_db, QStringLiteral("Socket=") + socket});
    g_conn->Open();
    g_work = std::make_shared<TSqlWork>();
    g_work->SetConnectionIfSQL(g_conn.get());
    Services::Install<IConnectSupport>(g_work);
}

void dropDatabase()
{
    Services::Install<IConnectSupport>(nullptr);
    g_conn->ExecuteDirect(QStringLiteral("DROP DATABASE %1").arg(g_db));
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int result = RunBenchmarks(argc, argv, makeDatabase, "Checked-row tables",
                                     {{"FillCheckedTable 10000", "one INSERT of 10000 keys"},
                                      {"CreateCheckedTempTable 10000", "one INSERT of 10000 keys"}});
    dropDatabase();
    return result;
}
