// The server's text collation on the client, against ICU's Polish collator
// (the way texts were sorted and compared before) in the same run:
//  - sorting 100 000 rows by a text column: sort keys made once and a stable
//    sort of the row numbers, ICU's keys against the collation's keys, and
//    the client dataset's index on that column;
//  - comparing pairs of texts one by one (as filters and Locate do), with
//    the heap allocations counted: the collation makes none.
// Prints the ratios at the end.

#include "db/ClientDataSet.h"
#include "db/Collation.h"

#include <benchmark/benchmark.h>

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>

// Every heap allocation of the process is counted.
namespace {
std::atomic<long long> g_allocations{0};
}
void *operator new(size_t n)
{
    ++g_allocations;
    if (void *p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, size_t) noexcept { std::free(p); }

namespace {

constexpr int Rows = 100000;

const char *const Surnames[] = {"Kowalski",    "Nowak",     "Wiśniewski", "Wójcik",  "Kowalczyk", "Kamińska",
                                "Lewandowski", "Zieliński", "Szymański",  "Woźniak", "Dąbrowski", "Łukaszewicz",
                                "Müller",      "O'Brien",   "Żak",        "Ćwik",    "Śliwa",     "Nowicka"};
const char *const Names[] = {"Jan", "Anna", "Łukasz", "Zofia", "Piotr", "Ewa", "Michał", "Żaneta"};

QString text(int row)
{
    if (row % 4 == 0)
        return QStringLiteral("FV%1%2/2024").arg(row % 3 ? QStringLiteral("/") : QStringLiteral(" ")).arg(row % 7919);
    return QString::fromUtf8(Surnames[(row * 7) % 18]) + u' ' + QString::fromUtf8(Names[(row * 5) % 8]) +
        QStringLiteral(" %1").arg(row % 997);
}

struct Data {
    std::vector<QString> texts;
    std::unique_ptr<TClientDataSet> ds;
};

Data &data()
{
    static Data d = [] {
        Data x;
        x.texts.reserve(Rows);
        x.ds = std::make_unique<TClientDataSet>();
        TClientDataSet &ds = *x.ds;
        ds.FieldDefs().Add("IDN", ftInteger);
        ds.FieldDefs().Add("NAZWA", ftString, 60);
        ds.CreateDataSet();
        ds.SetLogChanges(false);
        for (int i = 0; i < Rows; ++i) {
            x.texts.push_back(text(i));
            ds.AppendRecord({i, x.texts.back()});
        }
        return x;
    }();
    return d;
}

QCollator icuCollator()
{
    QCollator c(QLocale(QLocale::Polish, QLocale::Poland));
    c.setCaseSensitivity(Qt::CaseSensitive);
    return c;
}

std::map<std::string, double> &millis()
{
    static std::map<std::string, double> m;
    return m;
}

template <class F> void timed(benchmark::State &state, const char *name, F f)
{
    double best = 1e300;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    millis()[name] = best;
}

std::vector<int32_t> rowNumbers()
{
    std::vector<int32_t> order(Rows);
    for (int i = 0; i < Rows; ++i)
        order[size_t(i)] = i;
    return order;
}

void BM_SortIcuKeys(benchmark::State &state)
{
    const auto &src = data().texts;
    const QCollator collator = icuCollator();
    timed(state, "sort by ICU keys", [&] {
        std::vector<QCollatorSortKey> keys;
        keys.reserve(src.size());
        for (const QString &s : src)
            keys.push_back(collator.sortKey(s));
        std::vector<int32_t> order = rowNumbers();
        std::stable_sort(order.begin(), order.end(),
                         [&](int32_t a, int32_t b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
        benchmark::DoNotOptimize(order.data());
    });
}

void BM_SortCollationKeys(benchmark::State &state)
{
    const auto &src = data().texts;
    timed(state, "sort by collation keys", [&] {
        TPolishSortKeys keys(false);
        keys.Reserve(src.size());
        for (const QString &s : src)
            keys.Add(s);
        std::vector<int32_t> order = rowNumbers();
        std::stable_sort(order.begin(), order.end(),
                         [&](int32_t a, int32_t b) { return keys.Compare(size_t(a), size_t(b)) < 0; });
        benchmark::DoNotOptimize(order.data());
    });
}

void BM_IndexOnText(benchmark::State &state)
{
    TClientDataSet &ds = *data().ds;
    timed(state, "client index on text", [&] {
        ds.SetIndexFieldNames("NAZWA");
        benchmark::DoNotOptimize(ds.RecordCount());
        ds.SetIndexFieldNames(QString());
    });
}

// Each text against its neighbour, as a filter or Locate compares.
template <class Compare> void comparePairs(benchmark::State &state, const char *name, Compare compare)
{
    const auto &src = data().texts;
    long long allocations = 0;
    timed(state, name, [&] {
        const long long before = g_allocations;
        int sum = 0;
        for (size_t i = 1; i < src.size(); ++i)
            sum += compare(src[i - 1], src[i]) < 0;
        allocations = g_allocations - before;
        benchmark::DoNotOptimize(sum);
    });
    state.counters["allocations"] = double(allocations);
}

void BM_CompareIcu(benchmark::State &state)
{
    const QCollator collator = icuCollator();
    comparePairs(state, "compare with ICU", [&](const QString &a, const QString &b) { return collator.compare(a, b); });
}

void BM_CompareCollation(benchmark::State &state)
{
    comparePairs(state, "compare with collation",
                 [](const QString &a, const QString &b) { return PolishCompare(a, b, false); });
}

BENCHMARK(BM_SortIcuKeys)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortCollationKeys)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IndexOnText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CompareIcu)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CompareCollation)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    data();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto &m = millis();
    auto ratio = [&](const char *a, const char *b) {
        if (m.count(a) && m.count(b) && m[b] > 0)
            std::printf("%-24s %8.1f ms   %-24s %8.1f ms   ratio %.2f\n", a, m[a], b, m[b], m[a] / m[b]);
    };
    std::printf("\nOver %d rows:\n", Rows);
    ratio("sort by collation keys", "sort by ICU keys");
    ratio("client index on text", "sort by ICU keys");
    ratio("compare with collation", "compare with ICU");
    return 0;
}
