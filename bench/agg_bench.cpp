// Aggregates against plain work, in the same run:
//  - five items of each summary function (sum, sum of "column * 2", average,
//    product, least and greatest value), recalculated over 100 000 rows, and
//    the sum and the extremes again over the rows a filter leaves, against a
//    plain loop over a vector of structs holding the same values that folds
//    the same five results (ratios per round, the contenders alternating,
//    median and minimum next to the goal);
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

// The five folds of the plain rows (each value times Factor; with
// Filtered only the rows with ilosc > 3, as the dataset's filter leaves
// them): floats fold as floats, the whole numbers as whole numbers; a
// product keeps its zero factors apart, an extreme counts its rows.
enum class Fold { Sum, Product, Min, Max };

template <Fold F, typename T> inline void fold(T &acc, int &count, T v)
{
    if constexpr (F == Fold::Sum) {
        acc += v;
    } else if constexpr (F == Fold::Product) {
        if (v == 0)
            ++count;
        else
            acc *= v;
    } else {
        if (F == Fold::Min ? v < acc : v > acc) {
            acc = v;
            count = 1;
        } else if (v == acc) {
            ++count;
        }
    }
}

template <Fold F, int Factor = 1, bool Filtered = false> double plainFolds()
{
    const std::vector<PlainRow> &rows = plainRows();
    const auto t0 = std::chrono::steady_clock::now();
    const double start = F == Fold::Product ? 1 : F == Fold::Sum ? 0 : rows[0].wartnet;
    double net = start, gross = F == Fold::Sum || F == Fold::Product ? start : rows[0].wartbrt;
    double vat = F == Fold::Sum || F == Fold::Product ? start : rows[0].wartvat;
    double price = F == Fold::Sum || F == Fold::Product ? start : rows[0].cena;
    int64_t quantity = F == Fold::Product ? 1 : F == Fold::Sum ? 0 : rows[0].ilosc;
    int counts[5] = {};
    for (const PlainRow &r : rows) {
        if (Filtered && r.ilosc <= 3)
            continue;
        fold<F>(net, counts[0], r.wartnet * Factor);
        fold<F>(gross, counts[1], r.wartbrt * Factor);
        fold<F>(vat, counts[2], r.wartvat * Factor);
        fold<F>(quantity, counts[3], int64_t(r.ilosc) * Factor);
        fold<F>(price, counts[4], r.cena * Factor);
    }
    benchmark::DoNotOptimize(net);
    benchmark::DoNotOptimize(gross);
    benchmark::DoNotOptimize(vat);
    benchmark::DoNotOptimize(quantity);
    benchmark::DoNotOptimize(price);
    benchmark::DoNotOptimize(counts);
    return seconds(t0);
}

// Five items, one per column, whose row expression is the pattern filled
// with the column's name; one recalculation timed.
std::unique_ptr<TAggCollection> sumItems(const char *pattern, TSumFunction function = sfSUM)
{
    std::unique_ptr<TAggCollection> aggs(TAggCollection::CreateStandalone());
    aggs->SetDataSet(&shared());
    for (const char *c : Columns) {
        TAggItem *item = aggs->Add();
        item->SetSumFunction(function);
        item->SetRowExpr(QString::fromUtf8(pattern).arg(QString::fromUtf8(c)));
    }
    return aggs;
}

double recalculate(TAggCollection &aggs)
{
    const auto t0 = std::chrono::steady_clock::now();
    aggs.Recalculate();
    benchmark::DoNotOptimize(aggs.GetItem(0)->VarResult());
    return seconds(t0);
}

struct TKind {
    const char *title;
    const char *pattern;
    TSumFunction function;
    bool filtered;
    double (*plain)();
    TRatioRounds rounds;
};

TKind g_kinds[] = {
    {"5 x Sum(col) / plain loop", "Sum(%1)", sfSUM, false, plainFolds<Fold::Sum>, {}},
    {"5 x Sum(col * 2) / plain loop", "Sum(%1 * 2)", sfSUM, false, plainFolds<Fold::Sum, 2>, {}},
    {"5 x Avg(col) / plain loop", "Avg(%1)", sfAvg, false, plainFolds<Fold::Sum>, {}},
    {"5 x product(col) / plain loop", "%1", sfMul, false, plainFolds<Fold::Product>, {}},
    {"5 x Min(col) / plain loop", "Min(%1)", sfMin, false, plainFolds<Fold::Min>, {}},
    {"5 x Max(col) / plain loop", "Max(%1)", sfMax, false, plainFolds<Fold::Max>, {}},
    {"filtered 5 x Sum(col) / plain loop", "Sum(%1)", sfSUM, true, plainFolds<Fold::Sum, 1, true>, {}},
    {"filtered 5 x Min(col) / plain loop", "Min(%1)", sfMin, true, plainFolds<Fold::Min, 1, true>, {}},
    {"filtered 5 x Max(col) / plain loop", "Max(%1)", sfMax, true, plainFolds<Fold::Max, 1, true>, {}},
};

void kindRounds(benchmark::State &state)
{
    TKind &kind = g_kinds[state.range(0)];
    TClientDataSet &ds = shared();
    if (kind.filtered) {
        ds.SetFilter(QStringLiteral("ilosc > 3"));
        ds.SetFiltered(true);
    }
    auto aggs = sumItems(kind.pattern, kind.function);
    for (auto _ : state)
        kind.rounds = RatioRounds(Rounds, [&] { return recalculate(*aggs); }, kind.plain);
    ds.SetFiltered(false);
}
BENCHMARK(kindRounds)->DenseRange(0, int(std::size(g_kinds)) - 1)->Iterations(1)->Unit(benchmark::kMillisecond);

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
    for (const TKind &kind : g_kinds)
        PrintRatioRounds(kind.title, kind.rounds, 5.0);
    return 0;
}
