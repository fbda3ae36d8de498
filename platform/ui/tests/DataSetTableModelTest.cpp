/*
 * Drives TDataSetTableModel against in-memory data sets and checks what it tells its views. The
 * tests build a numbered data set, attach it through a TDataSource and compare the model's rows,
 * columns and signals with the cursor moves and edits made on the data set. Signal spies carry
 * most of the checks, so the number of moves made before each count matters. Model rows count from
 * 0 while RecNo counts from 1, which is why the expected numbers differ by one.
 */
#include "ui/DataSetTableModel.h"

#include "db/ClientDataSet.h"
#include "db/DataSource.h"

#include <QSignalSpy>
#include <memory>
#include <QTableView>
#include <QHeaderView>
#include <gtest/gtest.h>

namespace {

// A numbered dataset of `rows` records: IDN, NAZWA; current record the first.
void fill(TClientDataSet &ds, int rows)
{
    // The field definitions must be in place before CreateDataSet builds the table from them;
    // their order here also gives the default column order the tests expect.
    ds.FieldDefs().Add(QStringLiteral("IDN"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("NAZWA"), ftString, 20);
    ds.CreateDataSet();
    ds.DisableControls();
    for (int i = 1; i <= rows; ++i)
        ds.AppendRecord({i, QStringLiteral("Pozycja %1").arg(i)});
    // Controls are off during the appends, so a large fill does not notify for each record. First
    // then leaves the cursor on record 1, where the tests' row arithmetic starts.
    ds.EnableControls();
    ds.First();
}

// Members are destroyed in reverse order: the model goes first, then the source, then the data set
// they read. Keep the declarations in this order.
struct ModelFixture {
    TClientDataSet ds;
    TDataSource source;
    TDataSetTableModel model;
    explicit ModelFixture(int rows)
    {
        fill(ds, rows);
        source.SetDataSet(&ds);
        model.SetDataSource(&source);
    }
};

// A source switched from one open data set to another, the old one then
// freed (a search that reads its rows anew), shows the new one's columns.
TEST(DataSetTableModel, ASourceSwitchedBetweenOpenDataSetsShowsTheNewColumns)
{
    ModelFixture f(3);
    f.model.SetColumnFieldNames({QStringLiteral("NAZWA"), QStringLiteral("IDN")});
    auto next = std::make_unique<TClientDataSet>();
    fill(*next, 5);
    f.source.SetDataSet(next.get());
    f.ds.Close();
    EXPECT_EQ(f.model.rowCount(), 5);
    ASSERT_EQ(f.model.columnCount(), 2);
    EXPECT_EQ(f.model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("IDN"));
    EXPECT_EQ(f.model.index(4, 0).data().toString(), QStringLiteral("Pozycja 5"));
    // The second data set was declared after the fixture and is destroyed before it, so the source
    // has to let go of it here.
    f.source.SetDataSet(nullptr);
}

TEST(DataSetTableModel, ReadsRowsOnDemandAndFollowsTheCursorWithoutResets)
{
    ModelFixture f(1000);
    ASSERT_EQ(f.model.rowCount(), 1000);
    ASSERT_EQ(f.model.columnCount(), 2);
    EXPECT_EQ(f.model.index(499, 1).data().toString(), QStringLiteral("Pozycja 500"));
    EXPECT_EQ(f.model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("NAZWA"));
    // Reading row 499 above must not have moved the cursor to record 500.
    EXPECT_EQ(f.ds.RecNo(), 1);

    QSignalSpy resets(&f.model, &QAbstractItemModel::modelReset);
    QSignalSpy layouts(&f.model, &QAbstractItemModel::layoutChanged);
    QSignalSpy current(&f.model, &TDataSetTableModel::CurrentRowChanged);
    f.ds.MoveBy(10);
    f.ds.Last();
    f.ds.First();
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(layouts.count(), 0);
    // One signal per move: from row 0 to row 10, to the last row 999, and back to row 0.
    ASSERT_EQ(current.count(), 3);
    EXPECT_EQ(current.at(0).at(0).toInt(), 10);
    EXPECT_EQ(current.at(1).at(0).toInt(), 999);
    f.model.MoveToRow(41);
    EXPECT_EQ(f.ds.RecNo(), 42);

    // Edits repaint, inserts and deletes add and remove rows where they are.
    QSignalSpy inserted(&f.model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&f.model, &QAbstractItemModel::rowsRemoved);
    // The cursor is on record 42, so the new record takes row 41 and pushes "Pozycja 42" down to
    // row 42.
    f.ds.Insert();
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 41);
    EXPECT_EQ(f.model.rowCount(), 1001);
    EXPECT_EQ(f.model.CurrentRow(), 41);
    f.ds.FieldByName(QStringLiteral("NAZWA"))->SetAsString(QStringLiteral("Nowa"));
    EXPECT_EQ(f.model.index(41, 1).data().toString(), QStringLiteral("Nowa"));
    EXPECT_EQ(f.model.index(42, 1).data().toString(), QStringLiteral("Pozycja 42"));
    f.ds.Cancel();
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(f.model.rowCount(), 1000);
    f.ds.Delete();
    EXPECT_EQ(f.model.rowCount(), 999);
    EXPECT_EQ(resets.count(), 0);

    // Closing resets the model.
    f.ds.Close();
    EXPECT_EQ(f.model.rowCount(), 0);
    EXPECT_EQ(resets.count(), 1);
}

TEST(DataSetTableModel, RowHeaderChangesAreToldOnlyWhenAsked)
{
    for (const bool told : {true, false}) {
        SCOPED_TRACE(told ? "told" : "not told");
        ModelFixture f(30);
        f.model.SetRowHeaderChanges(told);
        QSignalSpy rowHeader(&f.model, &QAbstractItemModel::headerDataChanged);
        QSignalSpy cells(&f.model, &QAbstractItemModel::dataChanged);
        QSignalSpy current(&f.model, &TDataSetTableModel::CurrentRowChanged);
        f.ds.MoveBy(3);
        f.ds.DisableControls();
        f.ds.Delete();
        f.ds.EnableControls();
        EXPECT_EQ(rowHeader.count() > 0, told);
        for (const QList<QVariant> &signal : rowHeader)
            EXPECT_EQ(signal.at(0).value<Qt::Orientation>(), Qt::Vertical);
        // The cells and the current row are told either way.
        EXPECT_GE(cells.count(), 2);
        // One signal for MoveBy and one for the delete, which is told when EnableControls ends the
        // quiet stretch.
        EXPECT_EQ(current.count(), 2);
        EXPECT_EQ(f.model.rowCount(), 29);
    }
}

TEST(DataSetTableModel, AnUntoldRowIsLeftOutOfTheNextChangeOnly)
{
    ModelFixture f(10);
    QSignalSpy cells(&f.model, &QAbstractItemModel::dataChanged);
    // Expands every signal's range into single rows, so a change told in two pieces counts like
    // one told whole: rows 0 to 3 and 5 to 9 give nine entries.
    auto rowsTold = [&] {
        QList<int> rows;
        for (const QList<QVariant> &signal : cells)
            for (int r = signal.at(0).toModelIndex().row(); r <= signal.at(1).toModelIndex().row(); ++r)
                rows << r;
        cells.clear();
        return rows;
    };
    f.model.SetUntoldRow(4);
    f.ds.Last();   // a move tells the rows as a change of the records
    f.ds.First();
    QList<int> first = rowsTold();
    // The first change leaves row 4 out; the next one tells it again.
    EXPECT_EQ(first.count(4), 1);
    // Last tells nine rows, without row 4, and First tells all ten.
    EXPECT_EQ(first.size(), 19);
    // The first row, the last row and a row past the end: 12 does not exist among ten rows, so
    // nothing is left out and all ten are told.
    for (const int untold : {0, 9, 12}) {
        SCOPED_TRACE(untold);
        f.model.SetUntoldRow(untold);
        f.ds.Last();
        QList<int> rows = rowsTold();
        EXPECT_EQ(rows.count(untold), 0);
        EXPECT_EQ(rows.size(), untold < 10 ? 9 : 10);
        f.ds.First();
        cells.clear();
    }
}

TEST(DataSetTableModel, PaintingAMillionRowsLeavesTheDataSetAlone)
{
    ModelFixture f(1000000);
    int scrolls = 0, calcs = 0, sourceEvents = 0;
    f.ds.AfterScroll = [&](TDataSet *) { ++scrolls; };
    f.source.OnDataChange = [&](TDataSource *, TField *) { ++sourceEvents; };
    f.ds.MoveBy(1234);
    // The move to record 1235 raises these events itself, so the counters start again from zero
    // before anything is painted.
    scrolls = 0;
    sourceEvents = 0;
    f.ds.OnCalcFields = [&](TDataSet *) { ++calcs; };

    QTableView view;
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.setModel(&f.model);
    view.resize(600, 400);
    view.show();
    for (int row : {0, 500000, 999999}) {
        view.scrollTo(f.model.index(row, 0));
        // Grabbing renders the view, which makes it ask the model for the cells on show at the
        // top, the middle and the end.
        const QImage page = view.grab().toImage();
        EXPECT_FALSE(page.isNull());
    }
    EXPECT_EQ(view.rowAt(view.viewport()->height() - 1) <= 999999, true);
    EXPECT_EQ(f.ds.RecNo(), 1235);
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(sourceEvents, 0);
    EXPECT_EQ(calcs, 0);
    EXPECT_EQ(f.ds.State(), dsBrowse);
}

} // namespace
