// Aggregates against plain work over the same dataset, in the same run:
// five "Sum(column)" items recalculated over 100 000 rows against a loop that
// walks the rows and sums the same five columns; and checking then
// unchecking 1 000 rows through the shell with an aggregates container
// listening, against the same marking with nothing listening. Prints the
// ratios at the end.

#include "calc/AggConteners.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "shells/PersistentDataSetShell.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int Rows = 100000;
constexpr int Checks = 1000;
const char *const Columns[] = {"wartnet", "wartbrt", "wartvat", "ilosc", "cena"};

std::map<std::string, double> g_seconds;

template <typename F> double timed(F &&f)
{
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::unique_ptr<TClientDataSet> makeDataSet()
{
    auto ds = std::make_unique<TClientDataSet>();
    for (const char *c : Columns)
        ds->FieldDefs().Add(QString::fromUtf8(c), QByteArray(c) == "ilosc" ? ftInteger : ftFloat);
    ds->FieldDefs().Add(QStringLiteral("checked"), ftInteger);
    ds->CreateDataSet();
    ds->SetLogChanges(false);
    for (int r = 0; r < Rows; ++r) {
        const double net = (r % 1000) * 1.25;
        ds->AppendRecord(
            {Variant(net), Variant(net * 1.23), Variant(net * 0.23), Variant(r % 17), Variant(net / 3), Variant(0)});
    }
    ds->First();
    return ds;
}

TClientDataSet &shared()
{
    static std::unique_ptr<TClientDataSet> ds = makeDataSet();
    return *ds;
}

void BM_Sum_PlainLoop(benchmark::State &state)
{
    TClientDataSet &ds = shared();
    std::vector<TField *> fields;
    for (const char *c : Columns)
        fields.push_back(ds.FieldByName(QString::fromUtf8(c)));
    for (auto _ : state) {
        double sums[5] = {};
        g_seconds["sum.baseline"] = timed([&] {
            for (ds.First(); !ds.Eof(); ds.Next())
                for (size_t k = 0; k < 5; ++k)
                    sums[k] += fields[k]->AsFloat();
        });
        benchmark::DoNotOptimize(sums);
    }
}
BENCHMARK(BM_Sum_PlainLoop)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_Sum_Aggregates(benchmark::State &state)
{
    TClientDataSet &ds = shared();
    std::unique_ptr<TAggCollection> aggs(TAggCollection::CreateStandalone());
    aggs->SetDataSet(&ds);
    for (const char *c : Columns)
        aggs->Add()->SetRowExpr(QStringLiteral("Sum(%1)").arg(QString::fromUtf8(c)));
    for (auto _ : state) {
        g_seconds["sum.aggregates"] = timed([&] { aggs->Recalculate(); });
        benchmark::DoNotOptimize(aggs->GetItem(0)->VarResult());
    }
}
BENCHMARK(BM_Sum_Aggregates)->Iterations(3)->Unit(benchmark::kMillisecond);

// Checks and unchecks the first Checks rows through the shell's tag tool.
double checkAndUncheck(TPersistentDataSetShell &shell, TClientDataSet &ds)
{
    return timed([&] {
        for (bool on : {true, false}) {
            ds.First();
            for (int i = 0; i < Checks; ++i) {
                if (on)
                    shell.CheckRow(0, QString(), true);
                else
                    shell.UncheckRow(0, QString(), true);
            }
        }
    });
}

void BM_Check_Plain(benchmark::State &state)
{
    TClientDataSet &ds = shared();
    TPersistentDataSetShell shell;
    shell.SetDataSet(&ds);
    shell.CheckFieldName = QStringLiteral("checked");
    for (auto _ : state)
        g_seconds["check.baseline"] = checkAndUncheck(shell, ds);
}
BENCHMARK(BM_Check_Plain)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_Check_Aggregates(benchmark::State &state)
{
    TClientDataSet &ds = shared();
    TPersistentDataSetShell shell;
    shell.SetDataSet(&ds);
    shell.CheckFieldName = QStringLiteral("checked");
    TDataSource source;
    source.SetDataSet(&ds);
    TAggConteners aggs;
    for (const char *c : Columns)
        aggs.AggCollection()->Add()->SetRowExpr(QStringLiteral("Sum(%1)").arg(QString::fromUtf8(c)));
    aggs.AggCollection()->Shell = &shell;
    aggs.SetOnlyChecked(true);
    aggs.SetAutoRecalc(true);
    aggs.SetDataSource(&source);
    aggs.SetActive(true);
    int rows = 0;
    aggs.AggCollection()->OnCalcEvent = [&rows](TDataSet *) { ++rows; };
    for (auto _ : state) {
        rows = 0;
        g_seconds["check.aggregates"] = checkAndUncheck(shell, ds);
        // Two rows counted per change; a full recalculation would count all.
        state.counters["rows_per_change"] = double(rows) / (2 * Checks);
        if (aggs.AggCollection()->GetItem(0)->CheckedRowCount() != 0)
            state.SkipWithError("checked rows left over");
    }
    g_seconds["recalc.once"] = timed([&] { aggs.Recalc(); });
}
BENCHMARK(BM_Check_Aggregates)->Iterations(3)->Unit(benchmark::kMillisecond);

void ratio(const char *what, const std::string &a, const std::string &b)
{
    if (g_seconds.count(a) && g_seconds.count(b) && g_seconds[b] > 0)
        std::printf("%-40s %9.2f ms vs %9.2f ms baseline: %.2fx\n", what, g_seconds[a] * 1000, g_seconds[b] * 1000,
                    g_seconds[a] / g_seconds[b]);
}

}   // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    shared();   // made before any timing
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nRatios (%d rows, 5 columns):\n", Rows);
    ratio("recalculate 5 items / plain sum loop", "sum.aggregates", "sum.baseline");
    ratio("check+uncheck 1000 rows / no listener", "check.aggregates", "check.baseline");
    ratio("check+uncheck 1000 rows / one recalc", "check.aggregates", "recalc.once");
    benchmark::Shutdown();
    return 0;
}
