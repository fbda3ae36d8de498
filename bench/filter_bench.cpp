// A filter container's local match over a million cached rows against the
// server's WHERE of the same container over the same rows (a COUNT(*) of
// the table, which the server keeps in its buffer pool): LIKE, IN, date
// BETWEEN and NOT LIKE. The client walks the dataset's rows with the match
// compiled once. Rounds alternate the two in one process; the ratios print
// with their median and minimum next to the goal (<= 1.5).
//
// Needs the private server: TARNIK_DB_SOCKET.

#include "filters/FilterConteners.h"
#include "filters/FilterMatch.h"

#include "db/SqlDataSet.h"
#include "db/SqlResult.h"

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Each benchmark fills a filter container with one condition and hands it to measure(), which
// times both sides and compares how many rows they kept. The table and the open dataset come from
// data(), built on first use and shared by the benchmarks. The ratios reach main() through
// file-level variables, are printed after the run, and only then is the database dropped. Rows
// feeds just the printed texts: the table's size is set by seq_1_to_1000000 in data(), so the two
// must change together.
constexpr int Rows = 1000000;
constexpr double Goal = 1.5;

struct Data {
    std::unique_ptr<TSQLDataSet> ds;
};

// A function-local static, so the table is generated once however often this is called; the first
// call pays for it.
Data &data()
{
    static Data d = [] {
        Data x;
        TBenchDatabase::Create("tarnik_filter_bench");
        TSQLConnection *c = TBenchDatabase::Connection();
        // The collation ignores case, and the local match has to agree with it or the counts in
        // measure() differ.
        c->ExecuteDirect(QStringLiteral(
            "CREATE TABLE kontrah (idn INT NOT NULL PRIMARY KEY, nazwa VARCHAR(40), miasto VARCHAR(30), "
            "data_wpisu DATE, kwota DECIMAL(12,2)) DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci"));
        // Every column is computed from seq, so each run gets the same rows: seq 1 gives
        // 'Zieliński 1', 'Wrocław', 2020-01-02 and 0.01.
        c->ExecuteDirect(QStringLiteral(
            "INSERT INTO kontrah SELECT seq, CONCAT(ELT(1 + seq * 7 % 12, 'Kowalski', 'Nowak', 'Wiśniewski', "
            "'Wójcik', 'Kowalczyk', 'Kamińska', 'Lewandowski', 'Zieliński', 'Szymański', 'Woźniak', 'Dąbrowski', "
            "'Łukaszewicz'), ' ', seq % 9973), ELT(1 + seq * 3 % 10, 'Warszawa', 'Kraków', 'Łódź', 'Wrocław', "
            "'Poznań', 'Gdańsk', 'Szczecin', 'Bydgoszcz', 'Lublin', 'Białystok'), "
            "DATE '2020-01-01' + INTERVAL seq % 2000 DAY, (seq % 100000) / 100 FROM seq_1_to_1000000"));
        x.ds = std::make_unique<TSQLDataSet>();
        x.ds->SetSQLConnection(c);
        x.ds->SetCommandText(QStringLiteral("SELECT * FROM kontrah"));
        x.ds->Open();
        return x;
    }();
    return d;
}

TFilterItem *addItem(TFilterConteners &filters, const char *field, TFieldType type, TFilterFlag flag)
{
    TFilterItem *item = filters.Filters()->Add();
    item->SetAvaibleFlags(FilterFlags({ffEqu, ffLess, ffGreater, ffBetween, ffIN, ffLike}));
    // Has to be the alias measure() gives the table in its COUNT(*).
    item->SetAliasName(QStringLiteral("K"));
    item->SetFieldName(QString::fromLatin1(field));
    item->SetKindFilter(kfBoth);
    item->SetFieldType(type);
    item->SetFlag(flag);
    item->SetActive(true);
    return item;
}

double seconds(const std::function<void()> &f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

TRatioRounds measure(benchmark::State &state, TFilterConteners &filters)
{
    TSQLDataSet &ds = *data().ds;
    // Built once, outside the timing; the local match is compiled inside it, once per round.
    const QString where = filters.GetSQLWhere();
    // Every round overwrites both, so the check after the rounds compares the counts of the last
    // one.
    int server = -1, client = -1;
    // The local match goes first and the server second, the order in which the printed ratio
    // divides them. The 9 is repeated as text in main()'s heading.
    TRatioRounds r = RatioRounds(
        9,
        [&] {
            return seconds([&] {
                const TFilterMatch match(*filters.Filters(), ds);
                int n = 0;
                ds.DisableControls();
                for (ds.First(); !ds.Eof(); ds.Next())
                    n += match.Matches();
                ds.EnableControls();
                client = n;
            });
        },
        [&] {
            return seconds([&] {
                const auto result = TBenchDatabase::Connection()->ExecuteQuery(
                    QStringLiteral("SELECT COUNT(*) FROM kontrah K WHERE ") + where);
                server = result->Value(0, 0).ToInt();
            });
        });
    // Equal counts are the check that both sides did the same work. A mismatch marks the benchmark
    // as failed, but the ratios are still returned and printed.
    if (client != server)
        state.SkipWithError("the client and the server keep different rows");
    std::printf("  %-12s rows kept %d of %d   %s\n", "", client, Rows, qPrintable(where));
    return r;
}

// Filled by the benchmarks and read by main(); one left out with --benchmark_filter keeps its
// default value.
TRatioRounds g_like, g_in, g_between, g_notLike;

void BM_Like(benchmark::State &state)
{
    TFilterConteners filters;
    // A fragment without wildcards, found anywhere in the name: it keeps 'Kowalski 12' and also
    // 'Lewandowski 120'.
    addItem(filters, "nazwa", ftString, ffLike)->SetValueDown(QStringLiteral("ski 12"));
    for (auto _ : state)
        g_like = measure(state, filters);
}

void BM_In(benchmark::State &state)
{
    TFilterConteners filters;
    TFilterItem *item = addItem(filters, "miasto", ftString, ffIN);
    // Mixed case exercises the case-insensitive comparison, and Opole is in no row. The other four
    // are four of the ten evenly spread cities, so 400,000 rows stay.
    for (const char *city : {"Łódź", "kraków", "GDAŃSK", "Lublin", "Opole"})
        item->ValueArrayIN()->AddValue(QString::fromUtf8(city));
    for (auto _ : state)
        g_in = measure(state, filters);
}

void BM_DateBetween(benchmark::State &state)
{
    TFilterConteners filters;
    TFilterItem *item = addItem(filters, "data_wpisu", ftDate, ffBetween);
    // The dates repeat every 2000 days from 2020-01-01. These bounds are days 425 and 911 of that
    // cycle, 487 days with both ends included, so 487 * 500 cycles = 243,500 rows stay.
    item->SetValueDown(QStringLiteral("2021-03-01"));
    item->SetValueUp(QStringLiteral("2022-06-30"));
    for (auto _ : state)
        g_between = measure(state, filters);
}

void BM_NotLike(benchmark::State &state)
{
    TFilterConteners filters;
    TFilterItem *item = addItem(filters, "nazwa", ftString, ffLike);
    item->SetValueDown(QStringLiteral("ń"));
    // Turns the LIKE into NOT LIKE: Kamińska, Zieliński and Szymański drop out, 3 names of 12, so
    // about three quarters of the rows stay.
    item->SetNeg(true);
    for (auto _ : state)
        g_notLike = measure(state, filters);
}

// One iteration is enough, as measure() runs its own rounds; a further one would only overwrite
// the stored ratios.
BENCHMARK(BM_Like)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_In)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DateBetween)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotLike)->Iterations(1)->Unit(benchmark::kMillisecond);

}   // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    data();   // made before any timing
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nLocal match / the server's WHERE over the same %d rows (9 alternating rounds):\n", Rows);
    PrintRatioRounds("LIKE '%ski 12%'", g_like, Goal);
    PrintRatioRounds("IN (5 cities)", g_in, Goal);
    PrintRatioRounds("date BETWEEN", g_between, Goal);
    PrintRatioRounds("NOT LIKE '%ń%'", g_notLike, Goal);
    TBenchDatabase::Drop();
    benchmark::Shutdown();
    return 0;
}
