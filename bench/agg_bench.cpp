// Aggregates against plain work over the same dataset, in the same run:
// five "Sum(column)" items recalculated over 100 000 rows against a loop that
// walks the rows and sums the same five columns; and checking then
// unchecking 1 000 rows through the shell with an aggregates container
// listening, against the same marking with nothing listening. Prints the
// ratios at the end.

#include "BenchSupport.h"
#include "calc/AggConteners.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "shells/PersistentDataSetShell.h"

#include <memory>

namespace {

constexpr int Rows = 100000;
constexpr int Checks = 1000;
const char *const Columns[] = {"wartnet", "wartbrt", "wartvat", "ilosc", "cena"};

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
    TimedRun(state, "sum.plain_loop", [&] {
        double sums[5] = {};
        for (ds.First(); !ds.Eof(); ds.Next())
            for (size_t k = 0; k < 5; ++k)
                sums[k] += fields[k]->AsFloat();
        benchmark::DoNotOptimize(sums);
    });
}
BENCHMARK(BM_Sum_PlainLoop)->Iterations(5)->Unit(benchmark::kMillisecond);

// Five items, one per column, whose row expression is the pattern filled
// with the column's name.
void sumItems(benchmark::State &state, const char *name, const char *pattern)
{
    TClientDataSet &ds = shared();
    std::unique_ptr<TAggCollection> aggs(TAggCollection::CreateStandalone());
    aggs->SetDataSet(&ds);
    for (const char *c : Columns)
        aggs->Add()->SetRowExpr(QString::fromUtf8(pattern).arg(QString::fromUtf8(c)));
    TimedRun(state, name, [&] {
        aggs->Recalculate();
        benchmark::DoNotOptimize(aggs->GetItem(0)->VarResult());
    });
}

void BM_Sum_Aggregates(benchmark::State &state) { sumItems(state, "sum.aggregates", "Sum(%1)"); }
BENCHMARK(BM_Sum_Aggregates)->Iterations(5)->Unit(benchmark::kMillisecond);

// Row expressions that the parser runs (not a lone field).
void BM_Sum_AggregateExpressions(benchmark::State &state) { sumItems(state, "sum.expressions", "Sum(%1 * 2)"); }
BENCHMARK(BM_Sum_AggregateExpressions)->Iterations(5)->Unit(benchmark::kMillisecond);

// Checks and unchecks the first Checks rows through the shell's tag tool.
void checkAndUncheck(TPersistentDataSetShell &shell, TClientDataSet &ds)
{
    for (bool on : {true, false}) {
        ds.First();
        for (int i = 0; i < Checks; ++i) {
            if (on)
                shell.CheckRow(TPersistentDataSetShell::ckmCheckField, QString(), true);
            else
                shell.UncheckRow(TPersistentDataSetShell::ckmCheckField, QString(), true);
        }
    }
}

void BM_Check_NoListener(benchmark::State &state)
{
    TClientDataSet &ds = shared();
    TPersistentDataSetShell shell;
    shell.SetDataSet(&ds);
    shell.CheckFieldName = QStringLiteral("checked");
    TimedRun(state, "check.no_listener", [&] { checkAndUncheck(shell, ds); });
}
BENCHMARK(BM_Check_NoListener)->Iterations(3)->Unit(benchmark::kMillisecond);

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
    TimedRun(state, "check.aggregates", [&] { checkAndUncheck(shell, ds); });
    // Two rows counted per change; a full recalculation would count them all.
    state.counters["rows_per_change"] = double(rows) / (2.0 * Checks * double(state.iterations()));
    if (aggs.AggCollection()->GetItem(0)->CheckedRowCount() != 0)
        state.SkipWithError("checked rows left over");
}
BENCHMARK(BM_Check_Aggregates)->Iterations(3)->Unit(benchmark::kMillisecond);

}   // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv, [] { shared(); },
                         "Aggregates (100 000 rows, 5 columns; 1 000 rows checked and unchecked)",
                         {{"sum.aggregates", "sum.plain_loop"},
                          {"sum.expressions", "sum.plain_loop"},
                          {"check.aggregates", "check.no_listener"},
                          {"check.aggregates", "sum.aggregates"}});
}
