// Growth of record edits on the client dataset: deleting every record one by
// one from the top (with the change log and without), and inserting every
// record at the top and before the middle record, on 200 000 rows against
// the same work on 100 000 rows. Each round times both sizes back to back,
// in alternating order; a linear edit doubles its time, so the ratio's goal
// is 2.2. Building the datasets stays out of the times.

#include "BenchSupport.h"

#include <chrono>
#include <malloc.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int Small = 100000;
constexpr int Large = 200000;
constexpr int Rounds = 5;

std::unique_ptr<TClientDataSet> emptyDataSet()
{
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs().Add(QStringLiteral("IDN"), ftInteger);
    ds->FieldDefs().Add(QStringLiteral("NAZWA"), ftString, 40);
    ds->FieldDefs().Add(QStringLiteral("KWOTA"), ftFloat);
    ds->CreateDataSet();
    return ds;
}

std::unique_ptr<TClientDataSet> filledDataSet(int rows, bool logChanges)
{
    auto ds = emptyDataSet();
    ds->SetLogChanges(false);
    for (int i = 1; i <= rows; ++i)
        ds->AppendRecord({i, QStringLiteral("Towar %1").arg(i), i * 0.5});
    ds->SetLogChanges(logChanges);
    ds->First();
    return ds;
}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double deleteAll(int rows, bool logChanges)
{
    auto ds = filledDataSet(rows, logChanges);
    const auto t0 = std::chrono::steady_clock::now();
    while (!ds->IsEmpty())
        ds->Delete();
    return seconds(t0);
}

// Every record inserted at the top, or before the middle record.
double insertAll(int rows, bool middle)
{
    auto ds = emptyDataSet();
    TField *idn = ds->FieldByName(QStringLiteral("IDN"));
    TField *name = ds->FieldByName(QStringLiteral("NAZWA"));
    TField *amount = ds->FieldByName(QStringLiteral("KWOTA"));
    const QString text = QStringLiteral("Towar");
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 1; i <= rows; ++i) {
        if (middle && ds->RecordCount() > 1)
            ds->SetRecNo(ds->RecordCount() / 2 + 1);
        else
            ds->First();
        ds->Insert();
        idn->SetAsInteger(i);
        name->SetAsString(text);
        amount->SetAsFloat(i * 0.5);
        ds->Post();
    }
    return seconds(t0);
}

struct TGrowth {
    const char *what;
    TRatioRounds rounds;
};
std::vector<TGrowth> g_growth;

template <typename F> void growth(benchmark::State &state, const char *what, F edit)
{
    for (auto _ : state)
        g_growth.push_back({what, RatioRounds(Rounds, [&] { return edit(Large); }, [&] { return edit(Small); })});
}

void deleteLogged(benchmark::State &state)
{
    growth(state, "delete all, change log", [](int rows) { return deleteAll(rows, true); });
}
void deleteUnlogged(benchmark::State &state)
{
    growth(state, "delete all, no change log", [](int rows) { return deleteAll(rows, false); });
}
void insertTop(benchmark::State &state)
{
    growth(state, "insert at the top", [](int rows) { return insertAll(rows, false); });
}
void insertMiddle(benchmark::State &state)
{
    growth(state, "insert in the middle", [](int rows) { return insertAll(rows, true); });
}

BENCHMARK(deleteLogged)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(deleteUnlogged)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(insertTop)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(insertMiddle)->Iterations(1)->Unit(benchmark::kMillisecond);

}   // namespace

int main(int argc, char **argv)
{
    // Freed memory stays with the process for both sizes alike: otherwise
    // the larger size's arrays come fresh from the system every round and
    // its first-touch page faults, not the edits, make the difference.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nGrowth per round (200 000 rows / 100 000 rows, the sizes alternating):\n");
    for (const TGrowth &g : g_growth)
        PrintRatioRounds(g.what, g.rounds, 2.2);
    return 0;
}
