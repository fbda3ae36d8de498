// The client dataset against a plain std::vector of the same values, in the
// same run: appending a million rows of twenty columns, a thousand Locates
// and a walk over every row reading every field, texts as views of the
// store (ratios per round, the contenders alternating, median and minimum
// next to the goal). Prints the ratios and the memory per row against the
// raw values at the end.

#include "db/ClientDataSet.h"
#include "db/RecordWalk.h"
#include "core/DateTime.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// Also the range of the keys in I0, which run from 1 to this number.
constexpr int Rows = 1000000;
constexpr int Locates = 1000;

// Six integers, two large integers, four floats, two amounts, two dates and
// four texts: a typical wide register row.
struct Row {
    // The order of these members is the column order used throughout: integers from column 0,
    // large integers from 6, floats from 8, amounts from 12, dates from 14 and texts from 16,
    // twenty in all.
    int i[6];
    int64_t l[2];
    double d[4];
    Currency c[2];
    TDateTime dt[2];
    QString s[4];
};

const char *const Words[] = {"Kowalski", "Nowak",       "Wiśniewski", "Wójcik",    "Kowalczyk",
                             "Kamińska", "Lewandowski", "Zieliński",  "Szymański", "Woźniak"};

// The number fixes the last digit of the row and with it the word, so a column holds only 1000
// different texts, repeating every 1000 rows. Row 1234 in column 3 gives "Wójcik234", the same as
// row 234.
QString text(int row, int col) { return QString::fromUtf8(Words[(row + col * 3) % 10]) + QString::number(row % 1000); }

Row makeRow(int r)
{
    Row row;
    // Only the first integer is unique and serves as the key for the locates. The others repeat,
    // and their largest product, 999999 * 12, still fits an int.
    for (int k = 0; k < 6; ++k)
        row.i[k] = k == 0 ? r + 1 : (r * (k + 7)) % 100000;
    // Widened before multiplying, because the product reaches about 10^12 and would overflow an
    // int.
    for (int k = 0; k < 2; ++k)
        row.l[k] = int64_t(r) * 1000003 + k;
    for (int k = 0; k < 4; ++k)
        row.d[k] = r * 0.25 + k;
    for (int k = 0; k < 2; ++k)
        row.c[k] = Currency::FromRaw(int64_t(r) * 125 + k);
    // Whole numbers, so the values put into the date columns carry no time of day.
    for (int k = 0; k < 2; ++k)
        row.dt[k] = 45000 + (r % 3650) + k;
    for (int k = 0; k < 4; ++k)
        row.s[k] = text(r, k);
    return row;
}

// The values, made once, so that both sides store the same ones.
const std::vector<Row> &source()
{
    // The function-local static is filled on the first call. Later calls return the same rows, so
    // references and iterators into them stay valid for the whole run.
    static std::vector<Row> rows = [] {
        std::vector<Row> v;
        v.reserve(Rows);
        for (int r = 0; r < Rows; ++r)
            v.push_back(makeRow(r));
        return v;
    }();
    return rows;
}

size_t rawBytesPerRow()
{
    // Fixed-size values plus the characters of the texts (UTF-16).
    size_t chars = 0;
    const auto &src = source();
    for (const Row &r : src)
        for (const QString &s : r.s)
            chars += size_t(s.size());
    // The fixed part is 104 bytes. The texts average 44.36 characters a row, so 88720000 bytes
    // over a million rows add 88 after the integer division, 192 in total. The QString objects
    // themselves are not counted.
    return 6 * 4 + 2 * 8 + 4 * 8 + 2 * 8 + 2 * 8 + chars * 2 / src.size();
}

// Results keyed as "measure.side", written by the benchmarks and read by ratio() and main(). A
// repeated iteration overwrites the earlier value. The entry "memory.dataset" holds bytes per row
// instead of seconds.
std::map<std::string, double> g_seconds;

// Uses the steady clock, so a change of the system time during a run can't distort the result.
// Whatever the callable destroys on returning is timed as well.
template <typename F> double timed(F &&f)
{
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The order of these calls fixes the field indexes. The editing path, the loader and both dataset
// walks address columns by number, so a field added or moved here must be moved in all of them and
// in Row.
void defineFields(TClientDataSet &ds)
{
    for (int k = 0; k < 6; ++k)
        ds.FieldDefs().Add(QStringLiteral("I%1").arg(k), ftInteger);
    for (int k = 0; k < 2; ++k)
        ds.FieldDefs().Add(QStringLiteral("L%1").arg(k), ftLargeint);
    for (int k = 0; k < 4; ++k)
        ds.FieldDefs().Add(QStringLiteral("D%1").arg(k), ftFloat);
    for (int k = 0; k < 2; ++k)
        ds.FieldDefs().Add(QStringLiteral("C%1").arg(k), ftBCD, 4);
    for (int k = 0; k < 2; ++k)
        ds.FieldDefs().Add(QStringLiteral("T%1").arg(k), ftDate);
    for (int k = 0; k < 4; ++k)
        ds.FieldDefs().Add(QStringLiteral("S%1").arg(k), ftString, 30);
}

// Fills the dataset through its public editing API (Append, set, Post).
void appendAll(TClientDataSet &ds)
{
    // The fields are looked up once, so that the loop over the rows times the setters and not a
    // search for the field.
    std::vector<TField *> f;
    for (int k = 0; k < 20; ++k)
        f.push_back(ds.Fields()[k]);
    // Logging is off for all the appends and on again after the last one; both switches fall
    // within the measured time.
    ds.SetLogChanges(false);
    for (const Row &r : source()) {
        // Each row is one full edit: Append opens it, twenty setters fill it and Post closes it
        // before the next Append.
        ds.Append();
        for (int k = 0; k < 6; ++k)
            f[size_t(k)]->SetAsInteger(r.i[k]);
        for (int k = 0; k < 2; ++k)
            f[size_t(6 + k)]->SetAsLargeInt(r.l[k]);
        for (int k = 0; k < 4; ++k)
            f[size_t(8 + k)]->SetAsFloat(r.d[k]);
        for (int k = 0; k < 2; ++k)
            f[size_t(12 + k)]->SetAsCurrency(r.c[k]);
        for (int k = 0; k < 2; ++k)
            f[size_t(14 + k)]->SetAsDateTime(r.dt[k]);
        for (int k = 0; k < 4; ++k)
            f[size_t(16 + k)]->SetAsString(r.s[k]);
        ds.Post();
    }
    ds.SetLogChanges(true);
}

// The loading path that the SQL datasets and data packets use.
class LoadingDataSet : public TClientDataSet {
public:
    // The fields are defined at construction, so a caller has only to call Open, and timing Open
    // leaves the definitions out.
    LoadingDataSet() { defineFields(*this); }

protected:
    void LoadRecords() override
    {
        // The row count is announced before the first row. The store is fetched after this call,
        // and every row is added and filled before EndLoad.
        BeginLoad(Rows);
        TRecordStore &st = LoadStore();
        for (const Row &r : source()) {
            int row = AppendLoadedRow();
            for (int k = 0; k < 6; ++k)
                st.SetInt32(row, k, r.i[k]);
            for (int k = 0; k < 2; ++k)
                st.SetInt64(row, 6 + k, r.l[k]);
            for (int k = 0; k < 4; ++k)
                st.SetDouble(row, 8 + k, r.d[k]);
            // Amounts go into the store as their raw 64-bit integers and, below, dates as doubles,
            // while the editing path passes the same values through typed setters.
            for (int k = 0; k < 2; ++k)
                st.SetInt64(row, 12 + k, r.c[k].Raw());
            for (int k = 0; k < 2; ++k)
                st.SetDouble(row, 14 + k, r.dt[k]);
            for (int k = 0; k < 4; ++k)
                st.SetString(row, 16 + k, r.s[k]);
        }
        EndLoad();
    }
};

TClientDataSet &sharedDataSet()
{
    // Loaded on first use and kept for the locate and walk benchmarks. They call this before
    // starting their clocks, so the load is not in their times. They also share its cursor, so
    // none may assume where it stands.
    static std::unique_ptr<LoadingDataSet> ds = [] {
        auto d = std::make_unique<LoadingDataSet>();
        d->Open();
        return d;
    }();
    return *ds;
}

// Spreads the keys over the table and stays within 1 to Rows, so each key exists. n = 0 gives
// 500001 and n = 1 gives 507920; n = 64 wraps past the end to 6817.
int locateKey(int n) { return int((int64_t(n) * 7919 + 500000) % Rows) + 1; }

void BM_Append_Baseline(benchmark::State &state)
{
    for (auto _ : state) {
        double s = timed([] {
            // No capacity is reserved, so the regrowth of the vector is part of the time. Copying
            // a Row copies its QStrings by sharing their characters, not by duplicating them.
            std::vector<Row> v;
            for (const Row &r : source())
                v.push_back(r);
            benchmark::DoNotOptimize(v.data());
        });
        g_seconds["append.baseline"] = s;
    }
}

void BM_Append_DataSet(benchmark::State &state)
{
    for (auto _ : state) {
        // A new dataset for each iteration, with its fields defined and created before the clock
        // starts, so only the appends are timed.
        TClientDataSet ds;
        defineFields(ds);
        ds.CreateDataSet();
        double s = timed([&] { appendAll(ds); });
        g_seconds["append.dataset"] = s;
        // An append that lost or doubled rows would make the time meaningless, so a wrong count is
        // reported as an error.
        if (ds.RecordCount() != Rows)
            state.SkipWithError("wrong record count");
        state.counters["bytes_per_row"] = double(ds.MemoryUsage()) / Rows;
    }
}

void BM_Load_DataSet(benchmark::State &state)
{
    for (auto _ : state) {
        LoadingDataSet ds;
        double s = timed([&] { ds.Open(); });
        g_seconds["load.dataset"] = s;
        state.counters["bytes_per_row"] = double(ds.MemoryUsage()) / Rows;
        // Kept for the memory line that main() prints. The figure comes from the loaded dataset,
        // not from the one filled by Append and Post.
        g_seconds["memory.dataset"] = double(ds.MemoryUsage()) / Rows;
    }
}

void BM_Locate_Baseline(benchmark::State &state)
{
    const auto &v = source();
    for (auto _ : state) {
        int64_t sum = 0;
        double s = timed([&] {
            for (int n = 0; n < Locates; ++n) {
                int key = locateKey(n);
                // A scan from the first row for each key: key 500001 is found at index 500000
                // after as many misses. The positions are summed so that the searches can't be
                // optimised away.
                auto it = std::find_if(v.begin(), v.end(), [key](const Row &r) { return r.i[0] == key; });
                sum += it - v.begin();
            }
        });
        benchmark::DoNotOptimize(sum);
        g_seconds["locate.baseline"] = s;
    }
}

void BM_Locate_DataSet(benchmark::State &state)
{
    TClientDataSet &ds = sharedDataSet();
    for (auto _ : state) {
        int found = 0;
        double s = timed([&] {
            for (int n = 0; n < Locates; ++n)
                found += ds.Locate(QStringLiteral("I0"), locateKey(n)) ? 1 : 0;
        });
        // Every key from locateKey() is present in I0, so a single miss means that Locate or the
        // load went wrong.
        if (found != Locates)
            state.SkipWithError("a key was not found");
        g_seconds["locate.dataset"] = s;
    }
}

void BM_LocateText_Baseline(benchmark::State &state)
{
    const auto &v = source();
    for (auto _ : state) {
        int64_t sum = 0;
        double s = timed([&] {
            for (int n = 0; n < 20; ++n) {
                // The key less one is the row number. Upper case makes sure that an exact
                // comparison would not match. For n = 1, row 507919 gives "SZYMAŃSKI919", first
                // found at row 919, so these scans end within the first thousand rows.
                QString key = text(locateKey(n) - 1, 3).toUpper();
                auto it = std::find_if(v.begin(), v.end(),
                                       [&key](const Row &r) { return r.s[3].compare(key, Qt::CaseInsensitive) == 0; });
                sum += it - v.begin();
            }
        });
        benchmark::DoNotOptimize(sum);
        g_seconds["locate_text.baseline"] = s;
    }
}

void BM_LocateText_DataSet(benchmark::State &state)
{
    TClientDataSet &ds = sharedDataSet();
    for (auto _ : state) {
        double s = timed([&] {
            // Builds the same twenty upper-case keys inside the timed part, as the baseline does.
            // The option is needed because the stored texts are in mixed case.
            for (int n = 0; n < 20; ++n)
                ds.Locate(QStringLiteral("S3"), text(locateKey(n) - 1, 3).toUpper(), loCaseInsensitive);
        });
        g_seconds["locate_text.dataset"] = s;
    }
}

// Reading every field of every row: the plain walk reads the same values
// where they lie (a text's size without copying it), the dataset walks its
// cursor and reads each field through its typed getter, texts as views of
// the store (or, for comparison, as shared QStrings through AsString).
double walkBaseline()
{
    const auto &v = source();
    int64_t sum = 0;
    double dsum = 0;
    // The sums are kept in locals of the timed loop on both sides, so that
    // neither is timed writing them to memory around calls.
    const double s = timed([&] {
        int64_t isum = 0;
        double fsum = 0;
        for (const Row &r : v) {
            for (int k = 0; k < 6; ++k)
                isum += r.i[k];
            for (int k = 0; k < 2; ++k)
                isum += r.l[k];
            for (int k = 0; k < 4; ++k)
                fsum += r.d[k];
            for (int k = 0; k < 2; ++k)
                isum += r.c[k].Raw();
            for (int k = 0; k < 2; ++k)
                fsum += r.dt[k];
            for (int k = 0; k < 4; ++k)
                isum += r.s[k].size();
        }
        // Copied out once after the loop, so that the sums can be marked as used once the clock
        // has stopped.
        sum = isum;
        dsum = fsum;
    });
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(dsum);
    return s;
}

template <bool Views> double walkDataSet(benchmark::State &state)
{
    TClientDataSet &ds = sharedDataSet();
    // The fields are found once, before the loop, into a plain array. (In a
    // std::vector, which must be freed should a call in the loop throw, GCC
    // keeps the loop's float sum in memory across every call, here Next;
    // any loop that calls a function pays the same.)
    std::array<TField *, 20> f{};
    // The indexes follow defineFields(), and the loops below depend on them when they choose a
    // typed getter for each range of columns.
    for (int k = 0; k < 20; ++k)
        f[size_t(k)] = ds.Fields()[k];
    int64_t sum = 0;
    double dsum = 0;
    int rows = 0;
    const double s = timed([&] {
        int64_t isum = 0;
        double fsum = 0;
        int walked = 0;
        // First puts the shared cursor back at the start, since an earlier walk leaves it at the
        // end and a locate leaves it on some row.
        for (ds.First(); !ds.Eof(); ds.Next()) {
            for (int k = 0; k < 6; ++k)
                isum += f[size_t(k)]->AsInteger();
            for (int k = 6; k < 8; ++k)
                isum += f[size_t(k)]->AsLargeInt();
            for (int k = 8; k < 12; ++k)
                fsum += f[size_t(k)]->AsFloat();
            for (int k = 12; k < 14; ++k)
                isum += f[size_t(k)]->AsCurrency().Raw();
            for (int k = 14; k < 16; ++k)
                fsum += f[size_t(k)]->AsDateTime();
            for (int k = 16; k < 20; ++k) {
                // Decided at compile time, so neither variant pays for a test on each text.
                if constexpr (Views)
                    isum += f[size_t(k)]->AsStringView().size();
                else
                    isum += f[size_t(k)]->AsString().size();
            }
            // The sums alone would not show a skipped row, so the rows are counted and checked
            // against Rows after the timing.
            ++walked;
        }
        sum = isum;
        dsum = fsum;
        rows = walked;
    });
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(dsum);
    if (rows != Rows)
        state.SkipWithError("wrong number of rows walked");
    return s;
}

// The same walk through a record walk and column readers taken once
// before it (the walk and the readers made inside the timed part).
double walkReaders(benchmark::State &state)
{
    TClientDataSet &ds = sharedDataSet();
    const TFields &f = ds.Fields();
    int64_t sum = 0;
    double dsum = 0;
    int rows = 0;
    const double s = timed([&] {
        // Declared before the readers, which are built from it, and so destroyed after them.
        TRecordWalk walk(ds);
        const std::array<TIntegerReader, 6> i{{{walk, f[0]}, {walk, f[1]}, {walk, f[2]}, {walk, f[3]}, {walk, f[4]},
                                                {walk, f[5]}}};
        const std::array<TLargeIntReader, 2> l{{{walk, f[6]}, {walk, f[7]}}};
        const std::array<TFloatReader, 4> d{{{walk, f[8]}, {walk, f[9]}, {walk, f[10]}, {walk, f[11]}}};
        const std::array<TCurrencyReader, 2> c{{{walk, f[12]}, {walk, f[13]}}};
        const std::array<TDateTimeReader, 2> t{{{walk, f[14]}, {walk, f[15]}}};
        const std::array<TTextReader, 4> x{{{walk, f[16]}, {walk, f[17]}, {walk, f[18]}, {walk, f[19]}}};
        int64_t isum = 0;
        double fsum = 0;
        int walked = 0;
        // Next is called before the first record is taken, so the walk starts ahead of the first
        // row. Its false result ends the loop.
        while (walk.Next()) {
            const TWalkRecord r = walk.Record();
            for (const auto &k : i)
                isum += k(r);
            for (const auto &k : l)
                isum += k(r);
            for (const auto &k : d)
                fsum += k(r);
            for (const auto &k : c)
                isum += k(r).Raw();
            for (const auto &k : t)
                fsum += k(r);
            for (const auto &k : x)
                isum += k(r).size();
            ++walked;
        }
        sum = isum;
        dsum = fsum;
        rows = walked;
    });
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(dsum);
    if (rows != Rows)
        state.SkipWithError("wrong number of rows walked");
    return s;
}

// Filled by the three walk benchmarks and printed by main() after they have run.
TRatioRounds g_walk, g_walkStrings, g_walkReaders;

void BM_WalkReaders(benchmark::State &state)
{
    // Called for its effect: it loads the dataset now, so the load does not fall into the first
    // round.
    sharedDataSet();
    for (auto _ : state)
        g_walkReaders = RatioRounds(
            9, [&] { return walkReaders(state); }, walkBaseline);
}

void BM_Walk(benchmark::State &state)
{
    sharedDataSet();
    for (auto _ : state)
        g_walk = RatioRounds(
            9, [&] { return walkDataSet<true>(state); }, walkBaseline);
}

void BM_WalkStrings(benchmark::State &state)
{
    sharedDataSet();
    for (auto _ : state)
        g_walkStrings = RatioRounds(
            5, [&] { return walkDataSet<false>(state); }, walkBaseline);
}

// One iteration is enough because the bodies take their own times. The time the library reports
// also includes untimed steps such as defining fields, so the ratios come from g_seconds and the
// walk rounds.
BENCHMARK(BM_Append_Baseline)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Append_DataSet)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load_DataSet)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Locate_Baseline)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Locate_DataSet)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocateText_Baseline)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocateText_DataSet)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkStrings)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkReaders)->Iterations(1)->Unit(benchmark::kMillisecond);

void ratio(const char *what, const std::string &a, const std::string &b)
{
    // A benchmark left out by a command-line filter has no entry, and then no line is printed.
    // count() is asked first because operator[] would insert a zero. With 0.3 s against 0.1 s the
    // line ends in 3.00x.
    if (g_seconds.count(a) && g_seconds.count(b) && g_seconds[b] > 0)
        std::printf("%-28s %9.1f ms vs %9.1f ms baseline: %.2fx\n", what, g_seconds[a] * 1000, g_seconds[b] * 1000,
                    g_seconds[a] / g_seconds[b]);
}

}   // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    source();   // made before any timing
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nRatios (dataset / plain vector of the same values, %d rows x 20 columns):\n", Rows);
    ratio("append (Append/Post)", "append.dataset", "append.baseline");
    // The loader has no baseline of its own and is set against the same vector copy as the
    // appends.
    ratio("load (loader path)", "load.dataset", "append.baseline");
    ratio("locate x1000 (integer)", "locate.dataset", "locate.baseline");
    ratio("locate x20 (text, no case)", "locate_text.dataset", "locate_text.baseline");
    std::printf("walk baseline: a plain std::vector of the same rows, every value read where it lies\n");
    PrintRatioRounds("walk (column readers)", g_walkReaders, 1.5);
    PrintRatioRounds("walk (cursor, text views)", g_walk, 0);
    PrintRatioRounds("walk (texts through AsString)", g_walkStrings, 0);
    // Present only if the load benchmark ran; otherwise the pass over all the texts for the raw
    // size is skipped too.
    if (g_seconds.count("memory.dataset")) {
        double raw = double(rawBytesPerRow());
        std::printf("%-28s %9.1f bytes vs %9.1f raw bytes: %.2fx\n", "memory per row", g_seconds["memory.dataset"], raw,
                    g_seconds["memory.dataset"] / raw);
    }
    benchmark::Shutdown();
    return 0;
}
