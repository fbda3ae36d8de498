// The display text of a million float cells read through the framework's
// float field with a display format (walking the dataset as a grid does),
// against FormatFloat called directly on the same values with the same
// format, in the same run. Also the duration and unit texts of the same
// field, for scale. Prints the ratios at the end.

#include "BenchSupport.h"
#include "core/FormatFloat.h"
#include "datasets/JFields.h"

#include <memory>

namespace {

constexpr int Rows = 1000000;
const QString Format = QStringLiteral("###,###,##0.00##;-###,###,##0.00##;\"\"");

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
    TimedRun(state, "FormatFloat", [] {
        qsizetype chars = 0;
        for (double x : values())
            chars += FormatFloat(Format, x).size();
        benchmark::DoNotOptimize(chars);
    });
}

// Walks the dataset, reading each cell's display text.
void walk(benchmark::State &state, const char *name)
{
    FloatDataSet &ds = dataSet();
    TimedRun(state, name, [&] {
        qsizetype chars = 0;
        int rows = 0;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            chars += ds.field->DisplayText().size();
            ++rows;
        }
        benchmark::DoNotOptimize(chars);
        if (rows != Rows)
            state.SkipWithError("wrong number of rows walked");
    });
}

void BM_DisplayText_Field(benchmark::State &state)
{
    dataSet().field->SetTimeMode(false);
    walk(state, "field text");
}

void BM_DisplayText_Duration(benchmark::State &state)
{
    dataSet().field->GetTimeOptions()->SetTimeFormat(QStringLiteral("TH#d#pd\"(brak)\""));
    dataSet().field->SetTimeMode(true);
    walk(state, "duration text");
    dataSet().field->SetTimeMode(false);
}

void BM_DisplayText_Units(benchmark::State &state)
{
    TNumericFieldCalculator units;
    units.SetMultiplyFormat(mfMetr);
    units.SetDefaultCalcOutUnit(QStringLiteral("cm"));
    dataSet().field->SetNumericCalculator(&units);
    walk(state, "unit text");
    units.SetMultiplyFormat(mfNone);
    dataSet().field->SetNumericCalculator(&units);
}

BENCHMARK(BM_FormatFloat_Baseline)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisplayText_Field)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisplayText_Duration)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisplayText_Units)->Iterations(1)->Unit(benchmark::kMillisecond);

}   // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(
        argc, argv, [] { dataSet(); }, "1 000 000 float cells, FormatFloat called directly as the baseline",
        {{"field text", "FormatFloat"}, {"duration text", "FormatFloat"}, {"unit text", "FormatFloat"}});
}
