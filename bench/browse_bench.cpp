// The browse shell's refresh cycle on a register with a change-time column.
//  - 10 000 rows changed on the server merged into 50 000 cached rows (the
//    changed-row refresh), against reading the 50 000 rows again (reopen);
//  - one refresh cycle of a 100 000-row register: the first (the statement
//    opened through the shell) and a later one with nothing changed (the
//    changed-row refresh's statements only), against the raw client library
//    fetching the same rows.
// Needs the private server (TARNIK_DB_SOCKET).

#include "BenchSupport.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QCoreApplication>
#include <mysql.h>
#include <unistd.h>

namespace {

constexpr int Rows = 100000;
constexpr int Cached = 50000;
constexpr int Changed = 10000;
QString g_db;
QString g_params;
const char *RawSelect = "SELECT k.* FROM rejestr k WHERE k.usuniety=0 ORDER BY k.idn";

TSQLConnection *connection()
{
    static TSQLConnection *c = [] {
        auto *conn = new TSQLConnection();
        conn->SetParams(g_params.split(u'\n', Qt::SkipEmptyParts));
        conn->Open();
        return conn;
    }();
    return c;
}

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

void BM_MergeChangedRows(benchmark::State &state)
{
    Register r(Cached);
    r.shell.RefreshCycle(false);
    TimedRun(state, "merge 10000 of 50000", [&] {
        state.PauseTiming();
        changeRows();
        state.ResumeTiming();
        r.shell.RefreshCycle(false);
        benchmark::DoNotOptimize(r.cds.RecordCount());
    });
    if (r.cds.RecordCount() != Cached)
        state.SkipWithError("rows lost");
}

void BM_ReopenCachedRows(benchmark::State &state)
{
    Register r(Cached);
    r.shell.RefreshCycle(false);
    TimedRun(state, "reopen 50000", [&] {
        state.PauseTiming();
        changeRows();
        state.ResumeTiming();
        r.shell.Close();
        r.shell.RefreshCycle(false);
        benchmark::DoNotOptimize(r.cds.RecordCount());
    });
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
    MYSQL *m = mysql_init(nullptr);
    const QByteArray socket = qgetenv("TARNIK_DB_SOCKET");
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "cp1250");
    if (!mysql_real_connect(m, nullptr, "root", "", g_db.toUtf8().constData(), 0, socket.constData(), 0)) {
        state.SkipWithError(mysql_error(m));
        return;
    }
    TimedRun(state, "raw fetch 100000", [&] {
        mysql_query(m, RawSelect);
        MYSQL_RES *res = mysql_store_result(m);
        const unsigned n = mysql_num_fields(res);
        size_t bytes = 0;
        while (MYSQL_ROW row = mysql_fetch_row(res)) {
            const unsigned long *len = mysql_fetch_lengths(res);
            for (unsigned i = 0; i < n; ++i)
                bytes += row[i] ? len[i] : 0;
        }
        benchmark::DoNotOptimize(bytes);
        mysql_free_result(res);
    });
    mysql_close(m);
}

BENCHMARK(BM_MergeChangedRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReopenCachedRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawFetch)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstRefreshCycle)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UnchangedRefreshCycle)->Unit(benchmark::kMillisecond)->Iterations(5);

std::shared_ptr<TSqlWork> g_work;

void makeDatabase()
{
    const QString socket = QString::fromLocal8Bit(qgetenv("TARNIK_DB_SOCKET"));
    g_db = QStringLiteral("bench_browse_%1").arg(getpid());
    TSQLConnection root;
    root.SetParams({QStringLiteral("User_Name=root"), QStringLiteral("Socket=") + socket});
    root.Open();
    root.ExecuteDirect(QStringLiteral("CREATE DATABASE %1 CHARACTER SET cp1250 COLLATE cp1250_polish_ci").arg(g_db));
    g_params = QStringLiteral("User_Name=root\nDatabase=%1\nSocket=%2").arg(g_db, socket);
    TSQLConnection *c = connection();
    c->ExecuteDirect(QStringLiteral(
        "CREATE TABLE rejestr (idn INT PRIMARY KEY, nazwa VARCHAR(60), kontrahent VARCHAR(40), kwota DECIMAL(12,2),"
        " data DATE, usuniety TINYINT NOT NULL DEFAULT 0,"
        " zmiana TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP)"));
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
    connection()->ExecuteDirect(QStringLiteral("DROP DATABASE %1").arg(g_db));
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int result = RunBenchmarks(argc, argv, makeDatabase, "Browse shell refresh",
                                     {{"merge 10000 of 50000", "reopen 50000"},
                                      {"first cycle 100000", "raw fetch 100000"},
                                      {"later cycle 100000", "raw fetch 100000"}});
    dropDatabase();
    return result;
}
