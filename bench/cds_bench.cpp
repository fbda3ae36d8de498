// The framework's client dataset against the raw client library and the
// server's own multi-row statements, on the benchmark table of 20 columns:
//  - opening 100 000 and 1 000 000 rows (provider, rows streamed from the
//    server into the record store) against the one raw baseline of reading
//    (RawBytesRead.h: the same rows streamed through mysql_use_result and
//    held as the bytes sent, nothing converted), by the wall clock (the goal) and
//    by this process's own CPU time beside it (the server's work left out);
//    heap peaks are counted by wrapping malloc, so the client library's own
//    buffers count too, and the record store's large arrays (mappings of
//    their own, CellArray.h) are added at their whole size;
//  - applying 10 000 and 100 000 modified rows in key-only mode against one
//    batched INSERT ... ON DUPLICATE KEY UPDATE of the same changes, and
//    10 000 inserted and deleted rows against a multi-row INSERT and a
//    DELETE ... IN of the same rows, each sent raw through the client
//    library with its text made and encoded before the clock starts; the
//    apply's own CPU time (this process's) is printed beside.
// Ratios are taken per round with the contenders alternating; the median and
// minimum are printed next to the goal; so is the apply's growth from
// 10 000 to 100 000 rows, the two sizes alternating in each round, beside the
// same growth of the server's own statement. Needs the private server
// (TARNIK_DB_SOCKET).

#include "datasets/TervoSQLClientDataSet.h"
#include "db/CellArray.h"

#include "BenchDatabase.h"
#include "BenchSupport.h"
#include "RawBytesRead.h"

#include <QCoreApplication>
#include <QStringEncoder>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <time.h>
#include <vector>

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

constexpr int TableRows = 1000000;

TSQLConnection *connection() { return TBenchDatabase::Connection(); }

double since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// CPU seconds this process has used (the server's work is not in them).
double processCpu()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

QByteArray selectRows(int rows)
{
    return QStringLiteral("SELECT * FROM bench WHERE IDN <= %1 ORDER BY IDN").arg(rows).toLatin1();
}

// ---------------------------------------------------------------- open

struct OpenResult {
    TRatioRounds time;
    TRatioRounds cpu;   // the process's own CPU time, same rounds
    double peakRatio = 0;   // the dataset's heap peak / the raw result's, worst round
    double datasetMB = 0, rawMB = 0;
    double heldMB = 0;       // what the open dataset holds once read
    double valueMB = 0;      // the bytes of the values the server sent
};
std::map<int, OpenResult> g_open;

void openRounds(benchmark::State &state)
{
    const int rows = int(state.range(0));
    QByteArray error;
    MYSQL *m = TBenchDatabase::RawConnect(error);
    if (!m) {
        state.SkipWithError(error.constData());
        return;
    }
    const QByteArray select = selectRows(rows);
    OpenResult &result = g_open[rows];
    int64_t rawPeak = 0, openPeak = 0;
    std::vector<double> rawCpu, openCpu;
    for (auto _ : state) {
        auto raw = [&] {
            const int64_t base = resetPeak();
            const double cpu = processCpu();
            const auto start = std::chrono::steady_clock::now();
            double s;
            {
                TRawBytesResult held;
                if (!RawBytesRead(m, select, held) || held.rows != size_t(rows))
                    state.SkipWithError("raw read: wrong number of rows");
                result.valueMB = double(held.ValueBytes()) / 1048576.0;
                s = since(start);
                rawCpu.push_back(processCpu() - cpu);
                rawPeak = std::max(rawPeak, g_peak.load() - base);
            }
            return s;
        };
        auto open = [&] {
            const int64_t base = resetPeak();
            const double cpu = processCpu();
            const auto start = std::chrono::steady_clock::now();
            double s;
            {
                const int64_t mappedBase = int64_t(CellMemory::MappedInUse());
                TJSQLClientDataSet cds;
                cds.SetSQLConnection(connection());
                cds.SetCommandText(QString::fromLatin1(select));
                cds.Open();
                s = since(start);
                openCpu.push_back(processCpu() - cpu);
                // The mappings only grow while the rows come in: at their end
                // they are what they were at the heap's peak or more.
                const int64_t mapped = int64_t(CellMemory::MappedInUse()) - mappedBase;
                openPeak = std::max(openPeak, g_peak.load() - base + mapped);
                result.heldMB = std::max(result.heldMB, double(g_current.load() - base + mapped) / 1048576.0);
                if (cds.RecordCount() != rows)
                    state.SkipWithError("wrong number of rows");
            }
            return s;
        };
        result.time = RatioRounds(rows >= 1000000 ? 3 : 7, open, raw);
    }
    // Each round ran both once: the CPU times pair up by round.
    for (size_t i = 0; i < openCpu.size() && i < rawCpu.size(); ++i) {
        result.cpu.Contender.push_back(openCpu[i]);
        result.cpu.Baseline.push_back(rawCpu[i]);
        result.cpu.Ratios.push_back(rawCpu[i] > 0 ? openCpu[i] / rawCpu[i] : 0);
    }
    result.peakRatio = double(openPeak) / double(rawPeak);
    result.datasetMB = openPeak / 1048576.0;
    result.rawMB = rawPeak / 1048576.0;
    mysql_close(m);
}

// ---------------------------------------------------------------- apply

std::map<std::string, TRatioRounds> g_apply;
// This process's CPU time of each apply (the client's own work: making the
// statements, encoding and sending them, settling the dataset), by pair.
std::map<std::string, std::vector<double>> g_applyCpu;
std::vector<double> *g_cpuSink = nullptr;
int g_round = 0;

// The client dataset over the first rows of the table, key-only updates.
std::unique_ptr<TJSQLClientDataSet> openClient(int rows)
{
    auto cds = std::make_unique<TJSQLClientDataSet>();
    cds->SetSQLConnection(connection());
    cds->SetCommandText(QString::fromLatin1(selectRows(rows)));
    cds->SetUpdateMode(upWhereKeyOnly);
    cds->Open();
    return cds;
}

// The round's number has a fixed width, so that every round writes texts of
// the same length (a row that grows costs the server more than one that
// keeps its length).
QString changedText(int round, int id)
{
    return QStringLiteral("zmiana ąę %1 %2").arg(round, 4, 10, QLatin1Char('0')).arg(id);
}

double timedApply(TJSQLClientDataSet &cds)
{
    const double cpu = processCpu();
    const auto start = std::chrono::steady_clock::now();
    const int errors = cds.ApplyUpdates(0);
    const double s = since(start);
    if (g_cpuSink)
        g_cpuSink->push_back(processCpu() - cpu);
    if (errors)
        std::fprintf(stderr, "the apply refused %d records\n", errors);
    return s;
}

// The baseline's statement sent raw through the client library on a
// connection of its own: its text is encoded to cp1250 before the clock
// starts, so only the statement's trip and the server's work are timed.
double timedStatement(const QString &sql)
{
    static MYSQL *raw = TBenchDatabase::RawConnectOrFail();
    const QByteArray text = QStringEncoder("windows-1250").encode(sql);
    const auto start = std::chrono::steady_clock::now();
    if (mysql_real_query(raw, text.constData(), (unsigned long)text.size()) != 0)
        qFatal("baseline statement: %s", mysql_error(raw));
    return since(start);
}

// The first rows modified through the client dataset and applied (only the
// apply is timed).
double modifyApply(int rows)
{
    auto cds = openClient(rows);
    const int round = ++g_round;
    TField *s = cds->FieldByName(QStringLiteral("s1"));
    TField *n = cds->FieldByName(QStringLiteral("n1"));
    for (cds->First(); !cds->Eof(); cds->Next()) {
        cds->Edit();
        s->SetAsString(changedText(round, cds->RecNo()));
        n->SetAsInteger(round);
        cds->Post();
    }
    return timedApply(*cds);
}

// The same changes as one INSERT ... ON DUPLICATE KEY UPDATE.
double modifyStatement(int rows)
{
    const int round = ++g_round;
    QString sql = QStringLiteral("INSERT INTO bench (IDN, s1, n1) VALUES ");
    for (int i = 1; i <= rows; ++i)
        sql += (i > 1 ? QStringLiteral(",(") : QStringLiteral("(")) + QString::number(i) + u',' +
            connection()->QuotedString(changedText(round, i)) + u',' + QString::number(round) + u')';
    sql += QStringLiteral(" ON DUPLICATE KEY UPDATE s1 = VALUES(s1), n1 = VALUES(n1)");
    return timedStatement(sql);
}

void applyModify(benchmark::State &state)
{
    const int rows = int(state.range(0));
    g_cpuSink = &g_applyCpu["modify " + std::to_string(rows)];
    for (auto _ : state)
        g_apply["modify " + std::to_string(rows)] = RatioRounds(
            rows >= 100000 ? 3 : 5, [rows] { return modifyApply(rows); }, [rows] { return modifyStatement(rows); });
}

// The growth from 10 000 to 100 000 modified rows, the two sizes alternating
// in each round: the apply's, and the server statement's own beside it. One
// statement first gives every row a changed text, so that no round pays for
// rows growing.
TRatioRounds g_applyGrowth, g_statementGrowth;

void applyGrowth(benchmark::State &state)
{
    g_cpuSink = nullptr;
    for (auto _ : state) {
        modifyStatement(100000);
        g_applyGrowth = RatioRounds(
            5, [] { return modifyApply(100000); }, [] { return modifyApply(10000); });
        g_statementGrowth = RatioRounds(
            5, [] { return modifyStatement(100000); }, [] { return modifyStatement(10000); });
    }
}

// New rows above the table's keys, and the statement that removes them again.
constexpr int NewBase = 2000000;
void dropNewRows() { connection()->ExecuteDirect(QStringLiteral("DELETE FROM bench WHERE IDN > %1").arg(NewBase)); }

void applyInsert(benchmark::State &state)
{
    const int rows = int(state.range(0));
    auto apply = [&] {
        auto cds = openClient(0);
        const int round = ++g_round;
        TField *id = cds->FieldByName(QStringLiteral("IDN"));
        TField *s = cds->FieldByName(QStringLiteral("s1"));
        TField *n = cds->FieldByName(QStringLiteral("n1"));
        for (int i = 1; i <= rows; ++i) {
            cds->Append();
            id->SetAsInteger(NewBase + i);
            s->SetAsString(changedText(round, i));
            n->SetAsInteger(round);
            cds->Post();
        }
        const double sec = timedApply(*cds);
        dropNewRows();
        return sec;
    };
    auto insert = [&] {
        const int round = ++g_round;
        QString sql = QStringLiteral("INSERT INTO bench (IDN, s1, n1) VALUES ");
        for (int i = 1; i <= rows; ++i)
            sql += (i > 1 ? QStringLiteral(",(") : QStringLiteral("(")) + QString::number(NewBase + i) + u',' +
                connection()->QuotedString(changedText(round, i)) + u',' + QString::number(round) + u')';
        const double sec = timedStatement(sql);
        dropNewRows();
        return sec;
    };
    g_cpuSink = &g_applyCpu["insert " + std::to_string(rows)];
    for (auto _ : state)
        g_apply["insert " + std::to_string(rows)] = RatioRounds(5, apply, insert);
}

void applyDelete(benchmark::State &state)
{
    const int rows = int(state.range(0));
    // The rows to delete are copies above the table's keys, made anew each round.
    auto makeRows = [&] {
        connection()->ExecuteDirect(
            QStringLiteral("INSERT INTO bench SELECT IDN + %1, s1, s2, s3, s4, s5, n1, n2, n3, n4, c1, c2, c3, c4,"
                           " f1, f2, f3, d1, d2, g1 FROM bench WHERE IDN <= %2")
                .arg(NewBase)
                .arg(rows));
    };
    auto apply = [&] {
        makeRows();
        auto cds = std::make_unique<TJSQLClientDataSet>();
        cds->SetSQLConnection(connection());
        cds->SetCommandText(QStringLiteral("SELECT * FROM bench WHERE IDN > %1 ORDER BY IDN").arg(NewBase));
        cds->SetUpdateMode(upWhereKeyOnly);
        cds->Open();
        while (!cds->IsEmpty())
            cds->Delete();
        return timedApply(*cds);
    };
    auto erase = [&] {
        makeRows();
        QString sql = QStringLiteral("DELETE FROM bench WHERE IDN IN (");
        for (int i = 1; i <= rows; ++i)
            sql += (i > 1 ? QStringLiteral(",") : QString()) + QString::number(NewBase + i);
        return timedStatement(sql + u')');
    };
    g_cpuSink = &g_applyCpu["delete " + std::to_string(rows)];
    for (auto _ : state)
        g_apply["delete " + std::to_string(rows)] = RatioRounds(5, apply, erase);
}

BENCHMARK(openRounds)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(applyModify)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(applyGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(applyInsert)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(applyDelete)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

void makeDatabase()
{
    TBenchDatabase::Create("bench_cds");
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
            .arg(TableRows));
}

void dropDatabase() { TBenchDatabase::Drop(); }
}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    makeDatabase();
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nRatios per round (contender / baseline in the same round), 20 columns:\n");
    PrintBaseline(ReadBaseline);
    std::printf("baseline of the applies: the same changes sent raw as one multi-row statement\n");
    for (const auto &[rows, r] : g_open) {
        const std::string what = "open " + std::to_string(rows) + " / raw bytes read";
        PrintRatioRounds(what.c_str(), r.time, 1.2);
        PrintRatioRounds(("  client CPU " + std::to_string(rows) + " / raw bytes read").c_str(), r.cpu, 0);
        std::printf("%-34s %9.1f MB  raw bytes %9.1f MB  ratio %5.2f   goal <= 1.00: %s\n",
                    ("peak heap " + std::to_string(rows)).c_str(), r.datasetMB, r.rawMB, r.peakRatio,
                    r.peakRatio <= 1.0 ? "met" : "NOT met");
        const double heldRatio = r.valueMB > 0 ? r.heldMB / r.valueMB : 0;
        std::printf("%-34s %9.1f MB  value bytes %7.1f MB  ratio %5.2f   goal <= 2.00: %s\n",
                    ("held dataset " + std::to_string(rows)).c_str(), r.heldMB, r.valueMB, heldRatio,
                    heldRatio <= 2.0 ? "met" : "NOT met");
    }
    for (const auto &[what, r] : g_apply) {
        PrintRatioRounds(("apply " + what + " / one raw statement").c_str(), r, 1.5);
        std::printf("%-34s %9.3f ms (median of %zu applies)\n", ("  client CPU of apply " + what).c_str(),
                    Median(g_applyCpu[what]) * 1e3, g_applyCpu[what].size());
    }
    if (!g_applyGrowth.Ratios.empty()) {
        PrintRatioRounds("apply 100000 / apply 10000", g_applyGrowth, 11.0);
        PrintRatioRounds("statement 100000 / statement 10000", g_statementGrowth, 0);
    }
    dropDatabase();
    benchmark::Shutdown();
    return 0;
}
