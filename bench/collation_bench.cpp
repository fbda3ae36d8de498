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

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>

// Every heap allocation of the process is counted: malloc and its kin are
// interposed (glibc), which catches operator new and Qt's own containers.
namespace {
std::atomic<long long> g_allocations{0};
}
extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *malloc(size_t n)
{
    ++g_allocations;
    return __libc_malloc(n);
}
void *calloc(size_t n, size_t size)
{
    ++g_allocations;
    return __libc_calloc(n, size);
}
void *realloc(void *p, size_t n)
{
    ++g_allocations;
    return __libc_realloc(p, n);
}
}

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

void BM_SortIcuKeys(benchmark::State &state)
{
    const auto &src = data().texts;
    TimedRun(state, "sort by ICU keys", [&] { benchmark::DoNotOptimize(SortByIcuKeys(src).data()); });
}

void BM_SortCollationKeys(benchmark::State &state)
{
    const auto &src = data().texts;
    TimedRun(state, "sort by collation keys", [&] {
        TPolishSortKeys keys(false);
        keys.Reserve(src.size());
        for (const QString &s : src)
            keys.Add(s);
        std::vector<int32_t> order = RowNumbers(src.size());
        std::stable_sort(order.begin(), order.end(),
                         [&](int32_t a, int32_t b) { return keys.Compare(size_t(a), size_t(b)) < 0; });
        benchmark::DoNotOptimize(order.data());
    });
}

void BM_IndexOnText(benchmark::State &state) { TimedIndexOn(state, "client index on text", *data().ds, "NAZWA"); }

// Each text against its neighbour, as a filter or Locate compares.
template <class Compare> void comparePairs(benchmark::State &state, const char *name, Compare compare)
{
    const auto &src = data().texts;
    long long allocations = 0;
    TimedRun(state, name, [&] {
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
    return RunBenchmarks(argc, argv, [] { data(); }, "Over 100 000 rows",
                         {{"sort by collation keys", "sort by ICU keys"},
                          {"client index on text", "sort by ICU keys"},
                          {"compare with collation", "compare with ICU"}});
}
