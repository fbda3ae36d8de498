// The data grid over 100 000 rows × 30 columns against the same work done on
// the dataset directly: the first paint of a page, a page scroll, a title
// click sort, RecNo and RecordCount at the start and the end (constant
// time), the phrase filter re-run on each key, and the distinct list of a
// column; then a grid over a million rows scrolled to its end.
//
// Runs offscreen; needs no server.

#include "datasets/DBSortAgent.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "filters/AutoFieldFilter.h"
#include "filters/FilterEditManager.h"
#include "grids/JDBGrid.h"
#include "shells/PersistentDataSetShell.h"
#include "ui/DataSetTableModel.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Rows = 100000;
constexpr int Columns = 30;
constexpr int BigRows = 1000000;

// 30 columns: numbers, texts, dates and amounts in turn.
void fill(TClientDataSet &ds, int rows, int columns)
{
    // The type repeats every four columns: K00 integer, K01 text, K02 date, K03 float, K04 integer
    // again. K01 and K05 are therefore both texts, and the filter, sort and distinct-list
    // benchmarks below name them as such.
    for (int c = 0; c < columns; ++c) {
        const QString name = QStringLiteral("K%1").arg(c, 2, 10, QLatin1Char('0'));
        switch (c % 4) {
        case 0: ds.FieldDefs().Add(name, ftInteger); break;
        case 1: ds.FieldDefs().Add(name, ftString, 30); break;
        case 2: ds.FieldDefs().Add(name, ftDate); break;
        default: ds.FieldDefs().Add(name, ftFloat); break;
        }
    }
    ds.CreateDataSet();
    const QStringList names = {QStringLiteral("Kowalski"), QStringLiteral("Nowak"), QStringLiteral("Wiśniewski"),
                               QStringLiteral("Wójcik"), QStringLiteral("Łukaszewicz"), QStringLiteral("Zieliński")};
    ds.DisableControls();
    // One vector serves all records; the inner loop sets every element again, so nothing is
    // carried over from the row before.
    std::vector<Variant> values(static_cast<size_t>(columns));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            switch (c % 4) {
            case 0: values[size_t(c)] = (r * 7 + c) % 100003; break;
            // The name cycles with 6 and the number with 997; they share no factor, so a text
            // column repeats only after 6 × 997 = 5982 rows. K01 starts with "Nowak 0" and holds
            // 5982 distinct texts in 100 000 rows.
            case 1: values[size_t(c)] = names[(r + c) % names.size()] + QLatin1Char(' ') + QString::number(r % 997); break;
            case 2: values[size_t(c)] = Variant::FromDateTime(43831 + (r + c) % 2000); break;
            // Dividing by 100 leaves two decimals: r = 1 in K03 gives (13 + 3) / 100 = 0.16, and
            // no value exceeds 999.99.
            default: values[size_t(c)] = double((r * 13 + c) % 100000) / 100; break;
            }
        }
        ds.AppendRecord(values);
    }
    ds.EnableControls();
    ds.First();
}

// Shared by all benchmarks but the million-row one, so a cursor move or a filter left on the
// dataset is met by the benchmark that runs next.
struct Data {
    TClientDataSet ds;
    TDataSource source;
    TPersistentDataSetShell shell;
    // Empty until a scroll or sort benchmark first needs it, then kept for the others.
    std::unique_ptr<TGridList> grid;
    // Rows on one page, measured by the first-paint benchmark; 0 means not measured yet.
    int visibleRows = 0;
};

Data &data()
{
    // Built on the first call and never deleted: a static's destructor would run after main's
    // QApplication is gone, and a widget must not be destroyed that late.
    static Data *d = [] {
        auto *x = new Data;
        // The rows go in before the source and the shell are attached, so neither has to follow
        // 100 000 appends.
        fill(x->ds, Rows, Columns);
        x->source.SetDataSet(&x->ds);
        x->shell.SetDataSet(&x->ds);
        return x;
    }();
    return *d;
}

std::unique_ptr<TGridList> makeGrid(TDataSource *source)
{
    auto grid = std::make_unique<TGridList>();
    // The fixed size keeps the number of visible rows the same for each grid made here, so the
    // page timings stay comparable.
    grid->resize(1600, 900);
    grid->SetIndicators(IndicatorBit(ikRowNumber) | IndicatorBit(ikIndicator));
    grid->SetDataSource(source);
    grid->show();
    return grid;
}

// The texts of a page read on the dataset by moving its cursor.
void readPageDirect(TDataSet &ds, int first, int rows)
{
    // A grid may already be attached to this dataset; with the controls disabled it does not
    // follow the cursor, and the baseline measures the dataset alone.
    ds.DisableControls();
    // RecNo counts from 1 and first from 0, so first = 0 goes to record 1.
    ds.SetRecNo(first + 1);
    size_t length = 0;
    for (int r = 0; r < rows && !ds.Eof(); ++r, ds.Next())
        for (TField *f : ds.Fields())
            length += size_t(f->DisplayText().size());
    ds.EnableControls();
    benchmark::DoNotOptimize(length);
}

void BM_GridFirstPaint(benchmark::State &state)
{
    Data &d = data();
    TimedRun(state, "grid first paint", [&] {
        // The grid is made and destroyed inside the timed body, so the figure covers construction,
        // binding, layout and painting, not the painting alone.
        auto grid = makeGrid(&d.source);
        QImage page = grid->grab().toImage();
        // rowAt gives the index of the row at the bottom edge, so one more is the count: index 27
        // means 28 rows. With no row there it gives -1, which leaves 0 and so the fallback of 40
        // in the baselines.
        d.visibleRows = grid->rowAt(grid->viewport()->height() - 1) + 1;
        benchmark::DoNotOptimize(page);
    });
}

void BM_DirectFirstPage(benchmark::State &state)
{
    Data &d = data();
    // The fallback of 40 rows serves a run in which the first-paint benchmark was filtered out.
    const int rows = d.visibleRows > 0 ? d.visibleRows : 40;
    TimedRun(state, "dataset first page", [&] { readPageDirect(d.ds, 0, rows); });
}

void BM_GridPageScroll(benchmark::State &state)
{
    Data &d = data();
    if (!d.grid)
        d.grid = makeGrid(&d.source);
    QScrollBar *bar = d.grid->verticalScrollBar();
    TimedRun(state, "grid page scroll", [&] {
        // Each pass moves one page down and wraps near the end. With a maximum of 1000 and a page
        // of 30, a bar at 980 goes to 1010 % 1000 = 10. The maximum must be above 0, so the rows
        // have to overflow the viewport.
        bar->setValue((bar->value() + bar->pageStep()) % bar->maximum());
        QImage page = d.grid->grab().toImage();
        benchmark::DoNotOptimize(page);
    });
}

void BM_DirectPageScroll(benchmark::State &state)
{
    Data &d = data();
    const int rows = d.visibleRows > 0 ? d.visibleRows : 40;
    int first = 0;
    TimedRun(state, "dataset page read", [&] {
        // The modulus keeps a whole page ahead of the cursor: with 40 rows, first stays below 99
        // 960, so the read never runs past the last record.
        first = (first + rows) % (Rows - rows);
        readPageDirect(d.ds, first, rows);
    });
}

void BM_GridTitleSort(benchmark::State &state)
{
    Data &d = data();
    if (!d.grid)
        d.grid = makeGrid(&d.source);
    d.grid->SetSortWhenTitleClick(true);
    TimedRun(state, "grid title sort", [&] {
        d.grid->TitleClick(1);
        // Painting is part of the timing here, while the agent's baseline only sorts.
        QImage page = d.grid->grab().toImage();
        benchmark::DoNotOptimize(page);
    });
}

void BM_DirectSort(benchmark::State &state)
{
    Data &d = data();
    TDBSortAgent agent(&d.ds);
    TimedRun(state, "agent sort", [&] { agent.SortByField(QStringLiteral("K01"), TDBSortAgent::sdAscending, true); });
}

void BM_RecNoAtStart(benchmark::State &state)
{
    Data &d = data();
    d.ds.First();
    TimedRun(state, "RecNo at start x1e6", [&] {
        // The sum needs 64 bits: at the start each pass adds 1 + 100 000, about 10^11 after a
        // million passes.
        int64_t s = 0;
        for (int i = 0; i < 1000000; ++i)
            s += d.ds.RecNo() + d.ds.RecordCount();
        benchmark::DoNotOptimize(s);
    });
}

void BM_RecNoAtEnd(benchmark::State &state)
{
    Data &d = data();
    d.ds.Last();
    TimedRun(state, "RecNo at end x1e6", [&] {
        int64_t s = 0;
        for (int i = 0; i < 1000000; ++i)
            s += d.ds.RecNo() + d.ds.RecordCount();
        benchmark::DoNotOptimize(s);
    });
    // Puts the cursor back for the benchmarks that follow.
    d.ds.First();
}

const QStringList keys = {QStringLiteral("Ko"), QStringLiteral("Kow"), QStringLiteral("Kowa"), QStringLiteral("Kowal")};

void BM_PhraseFilterPerKey(benchmark::State &state)
{
    Data &d = data();
    TFilterEditManager manager;
    manager.SetShell(&d.shell);
    manager.SetSearchedFields(QStringLiteral("K01;K05"));
    manager.SetActiveManager(true);
    TimedRun(state, "phrase filter 4 keys", [&] {
        for (const QString &k : keys)
            manager.ApplyPhrase(k);
    });
    // An empty phrase, given outside the timing, replaces the last key, so the next benchmarks do
    // not start from the rows matching "Kowal".
    manager.ApplyPhrase(QString());
}

void BM_DirectFilterPerKey(benchmark::State &state)
{
    Data &d = data();
    d.ds.SetFilterOptions(foCaseInsensitive);
    TimedRun(state, "dataset filter 4 keys", [&] {
        for (const QString &k : keys) {
            d.ds.SetFilter(TFilterEditManager::PhraseFilterText({QStringLiteral("K01"), QStringLiteral("K05")}, k));
            d.ds.SetFiltered(true);
            // Reading the count after each key makes the filtered result part of the measured
            // work.
            benchmark::DoNotOptimize(d.ds.RecordCount());
        }
    });
    d.ds.SetFiltered(false);
    d.ds.SetFilter(QString());
}

void BM_DistinctList(benchmark::State &state)
{
    Data &d = data();
    TAutoFieldFilter filter;
    filter.SetDataSet(&d.ds);
    TimedRun(state, "distinct list", [&] {
        filter.SetFieldName(QStringLiteral("K01"));
        filter.Rebuild();
        benchmark::DoNotOptimize(filter.ValueList()->RecordCount());
    });
}

void BM_DirectDistinct(benchmark::State &state)
{
    Data &d = data();
    TimedRun(state, "clone sorted walk", [&] {
        // The walk goes over a clone with its own cursor, so the shared dataset is not moved.
        TClientDataSet clone;
        clone.CloneCursor(&d.ds, true, false);
        TDBSortAgent agent(&clone);
        agent.SortByField(QStringLiteral("K01"), TDBSortAgent::sdAscending, false);
        TField *f = clone.FieldByName(QStringLiteral("K01"));
        int distinct = 0;
        QString last;
        // Sorting puts equal texts side by side, so comparing with the previous one is enough: A,
        // A, B counts 2. An empty first text would equal the initial value of last and not be
        // counted; K01 has none.
        for (clone.First(); !clone.Eof(); clone.Next())
            if (f->AsString() != last) {
                last = f->AsString();
                ++distinct;
            }
        benchmark::DoNotOptimize(distinct);
    });
}

void BM_MillionRowsScroll(benchmark::State &state)
{
    static TClientDataSet big;
    static TDataSource source;
    // The statics keep the million rows if the library calls this function again; only the first
    // call fills them.
    if (!big.Active()) {
        fill(big, BigRows, 4);
        source.SetDataSet(&big);
    }
    auto grid = makeGrid(&source);
    QScrollBar *bar = grid->verticalScrollBar();
    TimedRun(state, "1e6 rows: end and back", [&] {
        bar->setValue(bar->maximum());
        QImage end = grid->grab().toImage();
        bar->setValue(bar->maximum() / 2);
        QImage middle = grid->grab().toImage();
        benchmark::DoNotOptimize(end);
        benchmark::DoNotOptimize(middle);
    });
    // The model's row count beside the number of child widgets shows whether widgets are created
    // per row.
    std::printf("1e6 rows: %d rows in the model, %d widgets in the grid\n", grid->model()->rowCount(),
                int(grid->findChildren<QWidget *>().size()));
}

} // namespace

// Benchmarks run in the order of registration, so the first paint has to stay ahead of the
// baselines that use its visibleRows.
BENCHMARK(BM_GridFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DirectFirstPage)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_GridPageScroll)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DirectPageScroll)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_GridTitleSort)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_DirectSort)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_RecNoAtStart)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RecNoAtEnd)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PhraseFilterPerKey)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DirectFilterPerKey)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DistinctList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DirectDistinct)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MillionRowsScroll)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // Must come before QApplication is constructed, because that is when Qt picks its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The names are the labels given to TimedRun, not the function names, and must match them
    // exactly.
    PrintRatio("grid first paint", "dataset first page");
    PrintRatio("grid page scroll", "dataset page read");
    PrintRatio("grid title sort", "agent sort");
    PrintRatio("RecNo at end x1e6", "RecNo at start x1e6");
    PrintRatio("phrase filter 4 keys", "dataset filter 4 keys");
    PrintRatio("distinct list", "clone sorted walk");
    return 0;
}
