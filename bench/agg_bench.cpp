// Aggregates against plain work, in the same run:
//  - five "Sum(column)" items, and five "Sum(column * 2)" items, recalculated
//    over 100 000 rows, against a plain loop over a vector of structs holding
//    the same values that computes the same five sums (ratios per round, the
//    contenders alternating, median and minimum next to the goal);
//  - checking then unchecking 1 000 rows through the shell with an
//    aggregates container listening, against the same marking with nothing
//    listening.

#include "BenchSupport.h"
#include "calc/AggConteners.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "shells/PersistentDataSetShell.h"

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int Rows = 100000;
constexpr int Checks = 1000;
constexpr int Rounds = 101;
const char *const Columns[] = {"wartnet", "wartbrt", "wartvat", "ilosc", "cena"};

// The values of one row as a program would keep them without a dataset.
struct PlainRow {
    double wartnet, wartbrt, wartvat;
    int ilosc;
    double cena;
};

PlainRow plainRow(int r)
{
    const double net = (r % 1000) * 1.25;
    return {net, net * 1.23, net * 0.23, r % 17, net / 3};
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
        const PlainRow p = plainRow(r);
        ds->AppendRecord({Variant(p.wartnet), Variant(p.wartbrt), Variant(p.wartvat), Variant(p.ilosc), Variant(p.cena),
                          Variant(0)});
    }
    ds->First();
    return ds;
}

TClientDataSet &shared()
{
    static std::unique_ptr<TClientDataSet> ds = makeDataSet();
    return *ds;
}

const std::vector<PlainRow> &plainRows()
{
    static const std::vector<PlainRow> rows = [] {
        std::vector<PlainRow> v;
        v.reserve(Rows);
        for (int r = 0; r < Rows; ++r)
            v.push_back(plainRow(r));
        return v;
    }();
    return rows;
}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The five sums of the plain rows, each value times Factor: floats summed
// as floats, the whole numbers as whole numbers.
template <int Factor> double plainSums()
{
    const std::vector<PlainRow> &rows = plainRows();
    const auto t0 = std::chrono::steady_clock::now();
    double net = 0, gross = 0, vat = 0, price = 0;
    int64_t quantity = 0;
    for (const PlainRow &r : rows) {
        net += r.wartnet * Factor;
        gross += r.wartbrt * Factor;
        vat += r.wartvat * Factor;
        quantity += int64_t(r.ilosc) * Factor;
        price += r.cena * Factor;
    }
    benchmark::DoNotOptimize(net);
    benchmark::DoNotOptimize(gross);
    benchmark::DoNotOptimize(vat);
    benchmark::DoNotOptimize(quantity);
    benchmark::DoNotOptimize(price);
    return seconds(t0);
}

// Five items, one per column, whose row expression is the pattern filled
// with the column's name; one recalculation timed.
std::unique_ptr<TAggCollection> sumItems(const char *pattern)
{
    std::unique_ptr<TAggCollection> aggs(TAggCollection::CreateStandalone());
    aggs->SetDataSet(&shared());
    for (const char *c : Columns)
        aggs->Add()->SetRowExpr(QString::fromUtf8(pattern).arg(QString::fromUtf8(c)));
    return aggs;
}

double recalculate(TAggCollection &aggs)
{
    const auto t0 = std::chrono::steady_clock::now();
    aggs.Recalculate();
    benchmark::DoNotOptimize(aggs.GetItem(0)->VarResult());
    return seconds(t0);
}

TRatioRounds g_sums, g_expressions;

void sumRounds(benchmark::State &state)
{
    auto aggs = sumItems("Sum(%1)");
    for (auto _ : state)
        g_sums = RatioRounds(Rounds, [&] { return recalculate(*aggs); }, [] { return plainSums<1>(); });
}
BENCHMARK(sumRounds)->Iterations(1)->Unit(benchmark::kMillisecond);

// Row expressions that compute (not a lone field).
void expressionRounds(benchmark::State &state)
{
    auto aggs = sumItems("Sum(%1 * 2)");
    for (auto _ : state)
        g_expressions = RatioRounds(Rounds, [&] { return recalculate(*aggs); }, [] { return plainSums<2>(); });
}
BENCHMARK(expressionRounds)->Iterations(1)->Unit(benchmark::kMillisecond);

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
    RunBenchmarks(argc, argv, [] { shared(), plainRows(); },
                  "Aggregates (100 000 rows, 5 columns; 1 000 rows checked and unchecked)",
                  {{"check.aggregates", "check.no_listener"}});
    std::printf("\nRatios per round (contender / baseline in the same round):\n");
    PrintRatioRounds("5 x Sum(col) / plain loop", g_sums, 5.0);
    PrintRatioRounds("5 x Sum(col * 2) / plain loop", g_expressions, 5.0);
    return 0;
}
