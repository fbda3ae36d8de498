// Aggregates against plain work, in the same run:
//  - every aggregate kind over 100 000 and over 1 000 000 rows, with no
//    filter and with the filter "ilosc > 3": five items of the aggregates
//    container (sum, sum of "column * 2", average, product, least and
//    greatest value), recalculated, and five aggregate fields of the grid
//    footers (SUM, AVG, COUNT, MIN, MAX), read, each against a plain loop
//    over a vector of structs holding the same values that folds the same
//    five results (ratios per round, the contenders alternating, median and
//    minimum next to the goal of 5);
//  - checking then unchecking 1 000 rows through the shell with an
//    aggregates container listening, against the same marking with nothing
//    listening.

#include "BenchSupport.h"
#include "calc/AggConteners.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Expression.h"
#include "shells/PersistentDataSetShell.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int Sizes[] = {100000, 1000000};
constexpr int Checks = 1000;
const char *const Columns[] = {"wartnet", "wartbrt", "wartvat", "ilosc", "cena"};

// The values of one row as a program would keep them without a dataset,
// with a byte of Null flags as a dataset keeps them (none set here).
struct PlainRow {
    double wartnet, wartbrt, wartvat;
    int ilosc;
    double cena;
    uint8_t nulls;
};

PlainRow plainRow(int r)
{
    const double net = (r % 1000) * 1.25;
    return {net, net * 1.23, net * 0.23, r % 17, net / 3, 0};
}

std::unique_ptr<TClientDataSet> makeDataSet(int rows)
{
    auto ds = std::make_unique<TClientDataSet>();
    for (const char *c : Columns)
        ds->FieldDefs().Add(QString::fromUtf8(c), QByteArray(c) == "ilosc" ? ftInteger : ftFloat);
    ds->FieldDefs().Add(QStringLiteral("checked"), ftInteger);
    ds->CreateDataSet();
    ds->SetLogChanges(false);
    for (int r = 0; r < rows; ++r) {
        const PlainRow p = plainRow(r);
        ds->AppendRecord({Variant(p.wartnet), Variant(p.wartbrt), Variant(p.wartvat), Variant(p.ilosc), Variant(p.cena),
                          Variant(0)});
    }
    ds->First();
    return ds;
}

struct TData {
    std::unique_ptr<TClientDataSet> ds;
    std::vector<PlainRow> plain;
};

TData &data(int rows)
{
    static std::map<int, TData> all;
    TData &d = all[rows];
    if (!d.ds) {
        d.ds = makeDataSet(rows);
        d.plain.reserve(size_t(rows));
        for (int r = 0; r < rows; ++r)
            d.plain.push_back(plainRow(r));
    }
    return d;
}

TClientDataSet &shared() { return *data(Sizes[0]).ds; }

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The five folds of the plain rows (each value times Factor; with
// Filtered only the rows with ilosc > 3, as the dataset's filter leaves
// them): floats fold as floats, the whole numbers as whole numbers; a
// product keeps its zero factors apart, an extreme counts its rows, a count
// counts the values that are not Null.
enum class Fold { Sum, Product, Min, Max, Count };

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

template <Fold F, int Factor = 1, bool Filtered = false> double plainFolds(const std::vector<PlainRow> &rows)
{
    const auto t0 = std::chrono::steady_clock::now();
    if constexpr (F == Fold::Count) {
        int64_t counts[5] = {};
        for (const PlainRow &r : rows) {
            if (Filtered && r.ilosc <= 3)
                continue;
            for (int k = 0; k < 5; ++k)
                counts[k] += (r.nulls >> k & 1) == 0;
        }
        benchmark::DoNotOptimize(counts);
        return seconds(t0);
    }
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
// with the column's name.
std::unique_ptr<TAggCollection> sumItems(TClientDataSet &ds, const char *pattern, TSumFunction function = sfSUM)
{
    std::unique_ptr<TAggCollection> aggs(TAggCollection::CreateStandalone());
    aggs->SetDataSet(&ds);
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

// Five aggregate expressions of the grid footers' fields, one per column,
// each read as an active aggregate field reads its value.
double readFields(TClientDataSet &ds, std::vector<TExpression> &expressions)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (TExpression &e : expressions)
        benchmark::DoNotOptimize(ds.AggregateValue(e));
    return seconds(t0);
}

using TPlain = double (*)(const std::vector<PlainRow> &);

struct TKind {
    const char *title;
    const char *pattern;   // the item's row expression, or the field's expression
    TSumFunction function;
    bool field;            // an aggregate field's expression, not an item
    TPlain plain, filteredPlain;
};

const TKind Kinds[] = {
    {"items Sum(col)", "Sum(%1)", sfSUM, false, plainFolds<Fold::Sum>, plainFolds<Fold::Sum, 1, true>},
    {"items Sum(col * 2)", "Sum(%1 * 2)", sfSUM, false, plainFolds<Fold::Sum, 2>, plainFolds<Fold::Sum, 2, true>},
    {"items Avg(col)", "Avg(%1)", sfAvg, false, plainFolds<Fold::Sum>, plainFolds<Fold::Sum, 1, true>},
    {"items product(col)", "%1", sfMul, false, plainFolds<Fold::Product>, plainFolds<Fold::Product, 1, true>},
    {"items Min(col)", "Min(%1)", sfMin, false, plainFolds<Fold::Min>, plainFolds<Fold::Min, 1, true>},
    {"items Max(col)", "Max(%1)", sfMax, false, plainFolds<Fold::Max>, plainFolds<Fold::Max, 1, true>},
    {"fields SUM(col)", "SUM(%1)", sfSUM, true, plainFolds<Fold::Sum>, plainFolds<Fold::Sum, 1, true>},
    {"fields AVG(col)", "AVG(%1)", sfSUM, true, plainFolds<Fold::Sum>, plainFolds<Fold::Sum, 1, true>},
    {"fields COUNT(col)", "COUNT(%1)", sfSUM, true, plainFolds<Fold::Count>, plainFolds<Fold::Count, 1, true>},
    {"fields MIN(col)", "MIN(%1)", sfSUM, true, plainFolds<Fold::Min>, plainFolds<Fold::Min, 1, true>},
    {"fields MAX(col)", "MAX(%1)", sfSUM, true, plainFolds<Fold::Max>, plainFolds<Fold::Max, 1, true>},
};

struct TKindRun {
    std::string title;
    TRatioRounds rounds;
};
std::vector<TKindRun> g_runs;

// Every kind at one size, without and with the filter.
void kindRounds(benchmark::State &state)
{
    const int rows = int(state.range(0));
    TData &d = data(rows);
    TClientDataSet &ds = *d.ds;
    // Fewer rounds for the larger size: each takes ten times as long.
    const int rounds = rows >= 1000000 ? 21 : 61;
    for (auto _ : state)
        for (bool filtered : {false, true}) {
            ds.SetFilter(QStringLiteral("ilosc > 3"));
            ds.SetFiltered(filtered);
            for (const TKind &kind : Kinds) {
                const TPlain plain = filtered ? kind.filteredPlain : kind.plain;
                auto baseline = [&] { return plain(d.plain); };
                char title[96];
                std::snprintf(title, sizeof title, "%s%s, %dk", filtered ? "filtered " : "", kind.title, rows / 1000);
                if (kind.field) {
                    std::vector<TExpression> expressions;
                    for (const char *c : Columns)
                        expressions.push_back(TExpression::Parse(
                            QString::fromUtf8(kind.pattern).arg(QString::fromUtf8(c)), TExprUse::Aggregate));
                    g_runs.push_back({title, RatioRounds(rounds, [&] { return readFields(ds, expressions); }, baseline)});
                } else {
                    auto aggs = sumItems(ds, kind.pattern, kind.function);
                    g_runs.push_back({title, RatioRounds(rounds, [&] { return recalculate(*aggs); }, baseline)});
                }
            }
            ds.SetFiltered(false);
        }
}
BENCHMARK(kindRounds)->Arg(Sizes[0])->Arg(Sizes[1])->Iterations(1)->Unit(benchmark::kMillisecond);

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
    RunBenchmarks(argc, argv, [] { shared(); },
                  "Aggregates (5 columns; 1 000 of 100 000 rows checked and unchecked)",
                  {{"check.aggregates", "check.no_listener"}});
    std::printf("\nRatios per round (5 aggregates of a kind / a plain loop folding the same 5, in the same round):\n");
    bool met = true;
    for (const TKindRun &run : g_runs) {
        PrintRatioRounds(run.title.c_str(), run.rounds, 5.0);
        met = met && Median(run.rounds.Ratios) <= 5.0;
    }
    std::printf("every aggregate kind within 5x a plain loop: %s\n", met ? "yes" : "NO");
    return 0;
}
