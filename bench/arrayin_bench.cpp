// TArrayIN filled with many distinct keys (the checked, changed, inserted
// and deleted keys of a shell), against a plain QSet of the same texts.

#include "sql/ArrayIN.h"

#include <QSet>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

// Times building and probing a TArrayIN against building a QSet, all but the integer case from the
// key list made here. Keys are built before the timed loops, so formatting them is not measured.
// The multiplier is odd and the product wraps at 32 bits, so different i give different, scattered
// first groups: 1 gives "{9E3779B1-0000-4000-8000-000000000001}".
QStringList guidKeys(int n)
{
    QStringList keys;
    keys.reserve(n);
    for (int i = 0; i < n; ++i)
        keys.append(QStringLiteral("{%1-0000-4000-8000-%2}")
                        .arg(uint(i) * 2654435761u, 8, 16, QLatin1Char('0'))
                        .arg(i, 12, 10, QLatin1Char('0'))
                        .toUpper());
    return keys;
}

void BM_QSetBaseline(benchmark::State &state)
{
    const QStringList keys = guidKeys(int(state.range(0)));
    for (auto _ : state) {
        QSet<QString> set;
        // The baseline pays for a case-folded copy of each key as well as for hashing and
        // inserting it.
        for (const QString &k : keys)
            set.insert(k.toCaseFolded());
        benchmark::DoNotOptimize(set.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ArrayINAddGuids(benchmark::State &state)
{
    const QStringList keys = guidKeys(int(state.range(0)));
    for (auto _ : state) {
        // A new container each iteration, so growth from empty and destruction are both timed;
        // reusing one would measure adding duplicates after the first pass.
        TArrayIN a;
        for (const QString &k : keys)
            a.AddValue(k);
        benchmark::DoNotOptimize(a.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ArrayINAddIntegers(benchmark::State &state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        TArrayIN a;
        for (int i = 0; i < n; ++i)
            a.AddValue(i);
        benchmark::DoNotOptimize(a.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ArrayINContains(benchmark::State &state)
{
    const QStringList keys = guidKeys(int(state.range(0)));
    // Filled once outside the loop, so only lookups are timed.
    TArrayIN a;
    for (const QString &k : keys)
        a.AddValue(k);
    for (auto _ : state) {
        int found = 0;
        // The step of 97 samples the whole list: 50 000 keys give 516 lookups an iteration, each
        // for a key that was added.
        for (int i = 0; i < keys.size(); i += 97)
            found += a.Contains(keys[i]) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
}

}   // namespace

BENCHMARK(BM_QSetBaseline)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrayINAddGuids)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrayINAddIntegers)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrayINContains)->Arg(50000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
