// The filter and the index of the client dataset over a million rows, each
// against a hand-written loop over the same values in the same run:
//  - the phrase filter of a search edit over three text fields,
//    "(f like '%fraza%') or (f = 'fraza')" for each, case-insensitive,
//    against QString::contains/compare over three vectors of texts;
//  - an index on a text column (the server's Polish order), against
//    std::sort of the same texts by code point and by ICU's Polish keys.
// Prints the ratios at the end.

#include "db/ClientDataSet.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// The vectors and the dataset are both filled with this many rows, so the baseline loop may index
// any vector up to it.
constexpr int Rows = 1000000;

// The sizes 12, 10 and 10 of these tables are repeated as plain numbers in field(), so a longer or
// shorter table needs its modulus changed too.
const char *const Names[] = {"Kowalski",    "Nowak",     "Wiśniewski", "Wójcik",  "Kowalczyk", "Kamińska",
                             "Lewandowski", "Zieliński", "Szymański",  "Woźniak", "Dąbrowski", "Łukaszewicz"};
const char *const Cities[] = {"Warszawa", "Kraków",   "Łódź",      "Wrocław", "Poznań",
                              "Gdańsk",   "Szczecin", "Bydgoszcz", "Lublin",  "Białystok"};
const char *const Streets[] = {"Długa",    "Krótka", "Polna",   "Leśna",     "Słoneczna",
                               "Ogrodowa", "Lipowa", "Szkolna", "Kościelna", "Źródlana"};

// Depends only on row and column. Row 1 gives "Zieliński 1" (7 % 12 = 7), "Wrocław" (3 % 10 = 3)
// and "Krótka 1".
QString field(int row, int col)
{
    switch (col) {
    // Since 12 and 9973 share no factor, a name with its number comes back only after 119676 rows,
    // which leaves about eight equal texts each for the sorts and the index to order.
    case 0: return QString::fromUtf8(Names[(row * 7) % 12]) + QStringLiteral(" %1").arg(row % 9973);
    case 1: return QString::fromUtf8(Cities[(row * 3) % 10]);
    default: return QString::fromUtf8(Streets[row % 10]) + QStringLiteral(" %1").arg(row % 211);
    }
}

struct Data {
    std::vector<QString> cols[3];
    std::unique_ptr<TClientDataSet> ds;
};

// Built on the first call and shared by every benchmark here. The dataset sits behind a pointer,
// so its address stays the same when the struct is moved.
Data &data()
{
    static Data d = [] {
        Data x;
        for (auto &c : x.cols)
            c.reserve(Rows);
        x.ds = std::make_unique<TClientDataSet>();
        TClientDataSet &ds = *x.ds;
        ds.FieldDefs().Add("IDN", ftInteger);
        ds.FieldDefs().Add("NAZWA", ftString, 40);
        ds.FieldDefs().Add("MIASTO", ftString, 30);
        ds.FieldDefs().Add("ULICA", ftString, 40);
        ds.CreateDataSet();
        ds.SetLogChanges(false);
        ds.DisableControls();
        for (int r = 0; r < Rows; ++r) {
            QString v[3];
            for (int c = 0; c < 3; ++c) {
                // One text goes to both sides, so cols[0], cols[1] and cols[2] hold what NAZWA,
                // MIASTO and ULICA hold.
                v[c] = field(r, c);
                x.cols[c].push_back(v[c]);
            }
            ds.AppendRecord({r + 1, v[0], v[1], v[2]});
        }
        ds.EnableControls();
        return x;
    }();
    return d;
}

// Matches only "Łódź", and only when case is ignored. That city falls on rows with row % 10 = 4 (4
// * 3 % 10 = 2), so 100000 rows match.
const QString Phrase = QStringLiteral("łód");

void BM_PhraseLoopBaseline(benchmark::State &state)
{
    Data &d = data();
    int found = 0;
    TimedRun(state, "phrase loop", [&] {
        // Reset in each pass, so the counter shows the matches of one pass and not a running
        // total.
        found = 0;
        for (int r = 0; r < Rows; ++r) {
            bool hit = false;
            for (int c = 0; c < 3 && !hit; ++c) {
                const QString &v = d.cols[c][size_t(r)];
                // A text equal to the phrase also contains it, so the comparison adds no match. It
                // stands for the second condition of the filter and runs on each miss.
                hit = v.contains(Phrase, Qt::CaseInsensitive) || v.compare(Phrase, Qt::CaseInsensitive) == 0;
            }
            found += hit;
        }
        benchmark::DoNotOptimize(found);
    });
    state.counters["rows"] = found;
}

void BM_PhraseFilter(benchmark::State &state)
{
    TClientDataSet &ds = *data().ds;
    QString text;
    for (const char *f : {"NAZWA", "MIASTO", "ULICA"}) {
        if (!text.isEmpty())
            text += QStringLiteral(" or");
        // The percent signs around %2 stay in the text as wildcards: the first field gives (NAZWA
        // like '%łód%') or (NAZWA = 'łód').
        text += QStringLiteral("(%1 like '%%2%') or (%1 = '%2')").arg(QString::fromLatin1(f), Phrase);
    }
    ds.SetFilterOptions(foCaseInsensitive);
    ds.SetFilter(text);
    int found = 0;
    TimedRun(state, "phrase filter", [&] {
        // The filter is switched off again within the run, so each run starts unfiltered and the
        // index benchmark later finds every row.
        ds.SetFiltered(true);
        found = ds.RecordCount();
        ds.SetFiltered(false);
    });
    state.counters["rows"] = found;
}

void BM_SortTextsBaseline(benchmark::State &state)
{
    const std::vector<QString> &src = data().cols[0];
    TimedRun(state, "sort by code point", [&] {
        std::vector<int32_t> order = RowNumbers(src.size());
        // Sorts row numbers and leaves the shared texts in place. Equal texts keep their row
        // order. By code point "Łukaszewicz" lands after "Zieliński", which is not the Polish
        // order.
        std::stable_sort(order.begin(), order.end(),
                         [&](int32_t a, int32_t b) { return src[size_t(a)] < src[size_t(b)]; });
        benchmark::DoNotOptimize(order.data());
    });
}

void BM_SortPolishKeysBaseline(benchmark::State &state)
{
    const std::vector<QString> &src = data().cols[0];
    TimedRun(state, "sort by Polish keys", [&] { benchmark::DoNotOptimize(SortByIcuKeys(src).data()); });
}

void BM_IndexOnText(benchmark::State &state) { TimedIndexOn(state, "index on text", *data().ds, "NAZWA"); }

BENCHMARK(BM_PhraseLoopBaseline)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PhraseFilter)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SortTextsBaseline)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SortPolishKeysBaseline)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_IndexOnText)->Unit(benchmark::kMillisecond)->Iterations(2);

}   // namespace

int main(int argc, char **argv)
{
    // Each pair names a measured run and its baseline by the labels given to the timed runs above,
    // so a label must be changed in both places.
    return RunBenchmarks(argc, argv, [] { data(); }, "Over 1 000 000 rows",
                         {{"phrase filter", "phrase loop"},
                          {"index on text", "sort by code point"},
                          {"index on text", "sort by Polish keys"}});
}
