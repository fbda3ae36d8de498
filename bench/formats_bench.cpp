// The display text of a million float cells read through the framework's
// float field with a display format (walking the dataset as a grid does),
// against FormatFloat called directly on the same values with the same
// format, in the same run. Also the duration and unit texts of the same
// field, for scale. Prints the ratios at the end.

#include "datasets/JFields.h"
#include "core/FormatFloat.h"
#include "db/ClientDataSet.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int Rows = 1000000;
const QString Format = QStringLiteral("###,###,##0.00##;-###,###,##0.00##;\"\"");

std::map<std::string, double> g_seconds;

template <typename F> double timed(F &&f)
{
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Amounts with up to four decimals, negatives and zeros among them.
const std::vector<double> &values()
{
    static const std::vector<double> v = [] {
        std::vector<double> out;
        out.reserve(Rows);
        for (int r = 0; r < Rows; ++r)
            out.push_back(r % 97 == 0 ? 0.0 : (r % 2 ? 1 : -1) * (r * 13.0625 + (r % 10000) / 10000.0));
        return out;
    }();
    return v;
}

class FloatDataSet : public TClientDataSet {
public:
    FloatDataSet()
    {
        field = new TJFloatField(this);
        field->SetFieldName(QStringLiteral("KWOTA"));
        field->SetDisplayFormat(Format);
        field->SetDataSet(this);
    }
    TJFloatField *field;

protected:
    void LoadRecords() override
    {
        BeginLoad(Rows);
        TRecordStore &st = LoadStore();
        for (double x : values())
            st.SetDouble(AppendLoadedRow(), 0, x);
        EndLoad();
    }
};

FloatDataSet &dataSet()
{
    static std::unique_ptr<FloatDataSet> ds = [] {
        auto d = std::make_unique<FloatDataSet>();
        d->Open();
        return d;
    }();
    return *ds;
}

void BM_FormatFloat_Baseline(benchmark::State &state)
{
    for (auto _ : state) {
        qsizetype chars = 0;
        g_seconds["format.baseline"] = timed([&] {
            for (double x : values())
                chars += FormatFloat(Format, x).size();
        });
        benchmark::DoNotOptimize(chars);
    }
}

// Walks the dataset, reading each cell's display text.
void walk(benchmark::State &state, const char *key)
{
    FloatDataSet &ds = dataSet();
    for (auto _ : state) {
        qsizetype chars = 0;
        int rows = 0;
        g_seconds[key] = timed([&] {
            for (ds.First(); !ds.Eof(); ds.Next()) {
                chars += ds.field->DisplayText().size();
                ++rows;
            }
        });
        benchmark::DoNotOptimize(chars);
        if (rows != Rows)
            state.SkipWithError("wrong number of rows walked");
    }
}

void BM_DisplayText_Field(benchmark::State &state)
{
    dataSet().field->SetTimeMode(false);
    walk(state, "format.field");
}

void BM_DisplayText_Duration(benchmark::State &state)
{
    dataSet().field->GetTimeOptions()->SetTimeFormat(QStringLiteral("TH#d#pd\"(brak)\""));
    dataSet().field->SetTimeMode(true);
    walk(state, "duration.field");
    dataSet().field->SetTimeMode(false);
}

void BM_DisplayText_Units(benchmark::State &state)
{
    TNumericFieldCalculator units;
    units.SetMultiplyFormat(mfMetr);
    units.SetDefaultCalcOutUnit(QStringLiteral("cm"));
    dataSet().field->SetNumericCalculator(&units);
    walk(state, "units.field");
    units.SetMultiplyFormat(mfNone);
    dataSet().field->SetNumericCalculator(&units);
}

BENCHMARK(BM_FormatFloat_Baseline)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisplayText_Field)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisplayText_Duration)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisplayText_Units)->Iterations(1)->Unit(benchmark::kMillisecond);

void ratio(const char *what, const std::string &a, const std::string &b)
{
    if (g_seconds.count(a) && g_seconds.count(b) && g_seconds[b] > 0)
        std::printf("%-34s %9.1f ms vs %9.1f ms baseline: %.2fx\n", what, g_seconds[a] * 1000, g_seconds[b] * 1000,
                    g_seconds[a] / g_seconds[b]);
}

}   // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    values();
    dataSet();   // loaded before any timing
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nRatios (%d float cells; FormatFloat called directly is the baseline):\n", Rows);
    ratio("display text through the field", "format.field", "format.baseline");
    ratio("duration text (time mode)", "duration.field", "format.baseline");
    ratio("unit text (mfMetr in cm)", "units.field", "format.baseline");
    benchmark::Shutdown();
    return 0;
}
