// Opening 100 000 rows x 20 columns through the framework's client dataset
// (provider, buffered result, conversion into the record store) against the
// raw client library fetching the same rows; applying 10 000 modified rows in
// key-only mode against one multi-row statement of the same changes. Heap
// peaks are counted by wrapping malloc, so the client library's own buffers
// count too. Needs the private server (TARNIK_DB_SOCKET).

#include "datasets/TervoSQLClientDataSet.h"

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <mysql.h>
#include <unistd.h>

extern "C" void *__libc_malloc(size_t);
extern "C" void __libc_free(void *);
extern "C" void *__libc_calloc(size_t, size_t);
extern "C" void *__libc_realloc(void *, size_t);

namespace {
std::atomic<int64_t> g_current{0}, g_peak{0};
void note(int64_t delta)
{
    const int64_t now = g_current.fetch_add(delta, std::memory_order_relaxed) + delta;
    int64_t peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {}
}
}   // namespace

extern "C" {
void *malloc(size_t n)
{
    void *p = __libc_malloc(n);
    if (p)
        note(int64_t(malloc_usable_size(p)));
    return p;
}
void free(void *p)
{
    if (p)
        note(-int64_t(malloc_usable_size(p)));
    __libc_free(p);
}
void *calloc(size_t a, size_t b)
{
    void *p = __libc_calloc(a, b);
    if (p)
        note(int64_t(malloc_usable_size(p)));
    return p;
}
void *realloc(void *old, size_t n)
{
    const int64_t before = old ? int64_t(malloc_usable_size(old)) : 0;
    void *p = __libc_realloc(old, n);
    if (p)
        note(int64_t(malloc_usable_size(p)) - before);
    else if (n == 0 && old)
        note(-before);
    return p;
}
}

namespace {

int64_t resetPeak()
{
    const int64_t now = g_current.load();
    g_peak.store(now);
    return now;
}

QString g_params;
QString g_db;
double g_rawSeconds = 1e9, g_openSeconds = 1e9, g_applySeconds = 1e9, g_multiSeconds = 1e9;
int64_t g_rawPeak = 0, g_openPeak = 0;
constexpr int Rows = 100000;
constexpr int ApplyRows = 10000;
const char *Select = "SELECT * FROM bench ORDER BY IDN";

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

double seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
    for (auto _ : state) {
        const int64_t base = resetPeak();
        const auto start = std::chrono::steady_clock::now();
        mysql_query(m, Select);
        MYSQL_RES *res = mysql_store_result(m);
        const unsigned n = mysql_num_fields(res);
        size_t bytes = 0;
        while (MYSQL_ROW row = mysql_fetch_row(res)) {
            const unsigned long *len = mysql_fetch_lengths(res);
            for (unsigned i = 0; i < n; ++i)
                bytes += row[i] ? len[i] : 0;
        }
        benchmark::DoNotOptimize(bytes);
        g_rawPeak = std::max(g_rawPeak, g_peak.load() - base);
        mysql_free_result(res);
        g_rawSeconds = std::min(g_rawSeconds, seconds(start));
    }
    mysql_close(m);
}

void BM_OpenClientDataSet(benchmark::State &state)
{
    for (auto _ : state) {
        const int64_t base = resetPeak();
        const auto start = std::chrono::steady_clock::now();
        TJSQLClientDataSet cds;
        cds.SetSQLConnection(connection());
        cds.SetCommandText(QString::fromLatin1(Select));
        cds.Open();
        benchmark::DoNotOptimize(cds.RecordCount());
        g_openSeconds = std::min(g_openSeconds, seconds(start));
        g_openPeak = std::max(g_openPeak, g_peak.load() - base);
        state.PauseTiming();
        cds.Close();
        state.ResumeTiming();
    }
}

void BM_ApplyKeyOnly(benchmark::State &state)
{
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TJSQLClientDataSet cds;
        cds.SetSQLConnection(connection());
        cds.SetCommandText(QStringLiteral("SELECT * FROM bench ORDER BY IDN LIMIT %1").arg(ApplyRows));
        cds.SetUpdateMode(upWhereKeyOnly);
        cds.Open();
        ++round;
        TField *s = cds.FieldByName(QStringLiteral("s1"));
        TField *n = cds.FieldByName(QStringLiteral("n1"));
        for (cds.First(); !cds.Eof(); cds.Next()) {
            cds.Edit();
            s->SetAsString(QStringLiteral("zmiana ąę %1 %2").arg(round).arg(cds.RecNo()));
            n->SetAsInteger(round);
            cds.Post();
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const int errors = cds.ApplyUpdates(0);
        g_applySeconds = std::min(g_applySeconds, seconds(start));
        if (errors)
            state.SkipWithError("apply refused records");
    }
}

void BM_MultiRowUpdateLimit(benchmark::State &state)
{
    int round = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        QString sql = QStringLiteral("INSERT INTO bench (IDN, s1, n1) VALUES ");
        for (int i = 1; i <= ApplyRows; ++i) {
            if (i > 1)
                sql += u',';
            sql += QStringLiteral("(%1,%2,%3)")
                       .arg(i)
                       .arg(connection()->QuotedString(QStringLiteral("zmiana ąę %1 %2").arg(round).arg(i)))
                       .arg(round);
        }
        sql += QStringLiteral(" ON DUPLICATE KEY UPDATE s1 = VALUES(s1), n1 = VALUES(n1)");
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        connection()->ExecuteDirect(sql);
        g_multiSeconds = std::min(g_multiSeconds, seconds(start));
    }
}

BENCHMARK(BM_RawFetch)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenClientDataSet)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ApplyKeyOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MultiRowUpdateLimit)->Unit(benchmark::kMillisecond)->Iterations(3);

void makeDatabase()
{
    const QString socket = QString::fromLocal8Bit(qgetenv("TARNIK_DB_SOCKET"));
    g_db = QStringLiteral("bench_cds_%1").arg(getpid());
    TSQLConnection root;
    root.SetParams({QStringLiteral("User_Name=root"), QStringLiteral("Socket=") + socket});
    root.Open();
    root.ExecuteDirect(QStringLiteral("CREATE DATABASE %1 CHARACTER SET cp1250 COLLATE cp1250_polish_ci").arg(g_db));
    g_params = QStringLiteral("User_Name=root\nDatabase=%1\nSocket=%2").arg(g_db, socket);
    TSQLConnection *c = connection();
    c->ExecuteDirect(QStringLiteral(
        "CREATE TABLE bench (IDN INT AUTO_INCREMENT PRIMARY KEY, s1 VARCHAR(60), s2 VARCHAR(40), s3 VARCHAR(40),"
        " s4 VARCHAR(20), s5 VARCHAR(20), n1 INT, n2 INT, n3 INT, n4 BIGINT, c1 DECIMAL(12,2), c2 DECIMAL(12,2),"
        " c3 DECIMAL(14,4), c4 DECIMAL(12,2), f1 DOUBLE, f2 DOUBLE, f3 DOUBLE, d1 DATE, d2 DATETIME, g1 CHAR(38))"));
    c->ExecuteDirect(
        QStringLiteral(
            "INSERT INTO bench (s1, s2, s3, s4, s5, n1, n2, n3, n4, c1, c2, c3, c4, f1, f2, f3, d1, d2, g1)"
            " SELECT CONCAT('Towar żółty ', seq), CONCAT('Kontrahent ', seq % 977), CONCAT('Magazyn ', seq % 7),"
            " 'szt.', 'PLN', seq, seq % 100, seq * 3, seq * 100000, seq / 100, 23.00, seq / 7, 0.5,"
            " seq / 3, seq * 1.5, 0.25, '2026-01-01' + INTERVAL seq % 365 DAY,"
            " '2026-01-01 08:00:00' + INTERVAL seq MINUTE, CONCAT('{', LPAD(HEX(seq), 36, '0'), '}')"
            " FROM seq_1_to_%1")
            .arg(Rows));
}

void dropDatabase() { connection()->ExecuteDirect(QStringLiteral("DROP DATABASE %1").arg(g_db)); }
}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    makeDatabase();
    benchmark::RunSpecifiedBenchmarks();
    std::printf("open 100000 x 20: %.1f ms, raw fetch %.1f ms, ratio %.2f (goal <= 2)\n", g_openSeconds * 1e3,
                g_rawSeconds * 1e3, g_openSeconds / g_rawSeconds);
    std::printf("peak heap: open %.1f MB, raw result %.1f MB, ratio %.2f (goal <= 2.5)\n", g_openPeak / 1048576.0,
                g_rawPeak / 1048576.0, double(g_openPeak) / double(g_rawPeak));
    std::printf("apply 10000 key-only: %.1f ms, one multi-row statement %.1f ms, ratio %.2f\n", g_applySeconds * 1e3,
                g_multiSeconds * 1e3, g_applySeconds / g_multiSeconds);
    dropDatabase();
    benchmark::Shutdown();
    return 0;
}
