/*
 * Tests TGridList directly, without the frame around it: the indicator list, the tie between
 * current record and current index, painting, sorting, typed search, export, clipboard copy and
 * hints. Most tests take a GoodsGrid, which chains a data set through a data source to a grid,
 * then act on one end of the chain and look at the other. Record numbers count from 1 and model
 * rows from 0, so expected values often differ by one. Tests that depend on focus or painting show
 * the widget first, and those about typed keys send them as key events.
 */
#include "grids/JDBGrid.h"

#include "grids/DBExportService.h"
#include "grids/GridFindBar.h"
#include "grids/GridSearch.h"
#include "search/SrchEdit.h"

#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "ui/DataSetTableModel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWindow>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include "support/Picture.h"

#include <gtest/gtest.h>

namespace {

// Goods: IDN, NAZWA, CENA, checked, a calculated label; current record the first.
struct GoodsGrid {
    // The order of these three matters: members are destroyed in reverse, so the grid goes before
    // the source and the source before the data set it reads.
    TClientDataSet ds;
    TDataSource source;
    TGridList grid;
    TField *label = nullptr;
    // Counts the runs of OnCalcFields, which lets a test prove that rows other than the current
    // one were calculated.
    int calcs = 0;

    // With withChecked a fourth stored column is added ahead of the calculated OPIS, which moves
    // OPIS from column 3 to column 4. Tests therefore look columns up by name where the place
    // could change.
    explicit GoodsGrid(int rows = 5, bool withChecked = false)
    {
        ds.FieldDefs().Add(QStringLiteral("IDN"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("NAZWA"), ftString, 20);
        ds.FieldDefs().Add(QStringLiteral("CENA"), ftFloat);
        if (withChecked)
            ds.FieldDefs().Add(QStringLiteral("checked"), ftInteger);
        for (int i = 0; i < ds.FieldDefs().Count(); ++i)
            ds.FieldDefs()[i].CreateField(&ds);
        // A calculated field has no stored column behind it, so it is created by hand and attached
        // while the data set is still closed.
        label = new TStringField;
        label->SetFieldName(QStringLiteral("OPIS"));
        label->SetFieldKind(fkCalculated);
        label->SetDataSet(&ds);
        // The handler captures this, so a GoodsGrid must stay where it was built; a copied or
        // moved one would still count into the old object.
        ds.OnCalcFields = [this](TDataSet *d) {
            ++calcs;
            label->SetAsString(QStringLiteral("nr %1").arg(d->FieldByName(QStringLiteral("IDN"))->AsInteger()));
        };
        ds.CreateDataSet();
        const QStringList names = {QStringLiteral("Śruba"), QStringLiteral("Gwóźdź"), QStringLiteral("Nit"),
                                   QStringLiteral("Kołek"), QStringLiteral("Ćwiek")};
        ds.DisableControls();
        for (int i = 0; i < rows; ++i) {
            // The five names repeat, and from the sixth row on the index is appended to keep them
            // distinct: i = 5 gives Śruba5, i = 6 gives Gwóźdź6. Prices run 1.5, 3, 4.5, 6, 7.5
            // for the first five rows.
            std::vector<Variant> values = {i + 1, names[i % names.size()] + (i >= 5 ? QString::number(i) : QString()),
                                           (i + 1) * 1.5};
            if (withChecked)
                values.push_back(0);
            ds.AppendRecord(values);
        }
        ds.EnableControls();
        ds.First();
        // Source and grid are joined to the data set once it is filled and back on its first
        // record, so the grid starts from finished data.
        source.SetDataSet(&ds);
        grid.SetDataSource(&source);
        grid.resize(520, 260);
    }
};

TEST(GridListIndicators, ListStaysSortedWithSingleKinds)
{
    // Each case starts with a new grid, which already holds the row number indicator; that is why
    // ikRowNumber is expected even where it was not inserted.
    struct Case {
        const char *name;
        std::vector<std::pair<int, int>> inserts;   // index, kind
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"row number twice", {{0, ikRowNumber}, {1, ikRowNumber}}, {ikRowNumber}},
        {"check before the indicator", {{0, ikIndicator}, {0, ikCheck}}, {ikRowNumber, ikIndicator, ikCheck}},
        {"index outside", {{5, ikPushPin}, {-1, ikPushPin}}, {ikRowNumber}},
        {"checks may repeat", {{0, ikCheck}, {0, ikCheck}}, {ikRowNumber, ikCheck, ikCheck}},
        {"padding goes", {{3, ikPushPin}}, {ikRowNumber, ikPushPin}},
    };
    // The list is ordered by kind, not by the index asked for: a check inserted at 0 still ends up
    // behind the indicator. An index of 5 or -1 is ignored, while index 3 is accepted and the gap
    // before it closed up.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TGridList grid;
        for (auto [index, kind] : c.inserts)
            grid.SetIndicatorAt(index, kind);
        EXPECT_EQ(grid.IndicatorList(), c.expected);
        // One place past the end must read as ikNone, not as a leftover entry.
        EXPECT_EQ(grid.GetIndicatorKind(int(c.expected.size())), ikNone);
    }
    TGridList grid;
    grid.SetIndicators(IndicatorBit(ikIndicator) | IndicatorBit(ikCheck));
    EXPECT_EQ(grid.IndicatorList(), (std::vector<int>{ikIndicator, ikCheck}));
    grid.SetIndicators(0);   // dgIndicator with no flags: the plain indicator
    EXPECT_EQ(grid.IndicatorList(), (std::vector<int>{ikIndicator}));
    // With dgIndicator off, a zero mask means no indicators at all, unlike just above. Row numbers
    // are set in between so that the zero mask has something to take away.
    grid.SetOption(dgIndicator, false);
    grid.SetIndicators(IndicatorBit(ikRowNumber));
    grid.SetIndicators(0);
    EXPECT_TRUE(grid.IndicatorList().empty());
    // isVisibleTo is asked because the grid is not shown here, and isVisible would be false for
    // its header in either case.
    EXPECT_FALSE(grid.verticalHeader()->isVisibleTo(&grid));
}

TEST(GridList, CurrentRecordAndCurrentIndexFollowEachOther)
{
    GoodsGrid g(50);
    g.grid.SetOptions(g.grid.Options() | dgRowSelect);
    g.grid.show();
    // Record 20 is row 19. The test goes from data set to grid, then from grid to data set with
    // row 33 and record 34, and last by keyboard.
    g.ds.SetRecNo(20);
    EXPECT_EQ(g.grid.currentIndex().row(), 19);
    g.grid.setCurrentIndex(g.grid.model()->index(33, 1));
    EXPECT_EQ(g.ds.RecNo(), 34);
    EXPECT_EQ(g.grid.currentIndex().row(), 33);
    QTest::keyClick(&g.grid, Qt::Key_Down);
    EXPECT_EQ(g.ds.RecNo(), 35);
    g.ds.First();
    EXPECT_EQ(g.grid.currentIndex().row(), 0);
}

TEST(GridList, PaintingLeavesTheRecordEventsAndDetailsAlone)
{
    // Painting has to read records other than the current one, and this test checks that nobody
    // listening to the data set notices. The detail holds one row for each of the 200 goods, so a
    // stray move of the master would change the row it shows.
    GoodsGrid g(200);
    // A detail that follows the current record.
    TClientDataSet detail;
    detail.FieldDefs().Add(QStringLiteral("IDN"), ftInteger);
    detail.FieldDefs().Add(QStringLiteral("GOODS"), ftInteger);
    detail.CreateDataSet();
    for (int i = 1; i <= 200; ++i)
        detail.AppendRecord({i, i});
    detail.SetIndexFieldNames(QStringLiteral("GOODS"));
    detail.SetMasterSource(&g.source);
    detail.SetMasterFields(QStringLiteral("IDN"));
    // Moves from record 1 to record 8, the position expected to be untouched after painting.
    g.ds.MoveBy(7);
    ASSERT_EQ(detail.RecordCount(), 1);
    const int detailRecord = detail.FieldByName(QStringLiteral("GOODS"))->AsInteger();
    int scrolls = 0, changes = 0;
    // The handlers are attached after the move, so both counters begin at zero and can be raised
    // only by what follows.
    g.ds.AfterScroll = [&](TDataSet *) { ++scrolls; };
    g.source.OnDataChange = [&](TDataSource *, TField *) { ++changes; };
    const QString currentLabel = g.label->AsString();
    const int calcsBefore = g.calcs;

    g.grid.SetIndicators(IndicatorBit(ikRowNumber) | IndicatorBit(ikIndicator) | IndicatorBit(ikPushPin));
    g.grid.show();
    // Top, middle and end of the list are each scrolled into view and grabbed; grab() renders at
    // once, without waiting for a paint event.
    for (int row : {0, 100, 199}) {
        g.grid.scrollTo(g.grid.model()->index(row, 0), QAbstractItemView::PositionAtTop);
        EXPECT_FALSE(g.grid.grab().isNull());
    }
    EXPECT_EQ(g.ds.RecNo(), 8);
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(detail.RecordCount(), 1);
    EXPECT_EQ(detail.FieldByName(QStringLiteral("GOODS"))->AsInteger(), detailRecord);
    EXPECT_EQ(g.label->AsString(), currentLabel);
    // Guards the test itself: had no other row been calculated, the unchanged values above would
    // prove nothing.
    EXPECT_GT(g.calcs, calcsBefore);   // the painted rows' labels were computed
    EXPECT_EQ(g.ds.State(), dsBrowse);
}

TEST(GridList, TitleClickSortsThroughTheAgentExceptCalculatedColumns)
{
    GoodsGrid g;
    g.grid.SetSortWhenTitleClick(true);
    std::vector<std::pair<int, bool>> clicks;
    g.grid.OnTitleClick = [&](TGridList *, int column, bool ascending) { clicks.emplace_back(column, ascending); };
    // The lookup ignores case, so nazwa finds the column NAZWA.
    const int nameColumn = g.grid.ColumnIndexByFieldName(QStringLiteral("nazwa"));
    ASSERT_EQ(nameColumn, 1);
    g.grid.TitleClick(nameColumn);
    EXPECT_EQ(g.grid.SortField(), QStringLiteral("NAZWA"));
    EXPECT_TRUE(g.grid.SortAscending());
    EXPECT_EQ(g.grid.SortColumn(), nameColumn);
    // The server's Polish order: Ć after C, Ś after S, Ł after L.
    EXPECT_EQ(g.grid.Model()->index(0, 1).data().toString(), QStringLiteral("Ćwiek"));
    // Sorted by code point, Ć and Ś would both come after Z and Gwóźdź would stand first. In the
    // Polish order the five run Ćwiek, Gwóźdź, Kołek, Nit, Śruba.
    EXPECT_EQ(g.grid.Model()->index(4, 1).data().toString(), QStringLiteral("Śruba"));
    EXPECT_EQ(g.grid.horizontalHeader()->sortIndicatorSection(), nameColumn);
    // A second click on the sorted column turns the order round, so Śruba moves from the last row
    // to the first.
    g.grid.TitleClick(nameColumn);
    EXPECT_FALSE(g.grid.SortAscending());
    EXPECT_EQ(g.grid.Model()->index(0, 1).data().toString(), QStringLiteral("Śruba"));
    EXPECT_EQ(g.grid.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

    QAction az;
    az.setCheckable(true);
    // ExecuteDBGUI reports state into the action, here unchecked because the order is descending;
    // ExecuteDBGUIType below carries the command out.
    g.grid.ExecuteDBGUI(&az, gtSortAZ, false);
    EXPECT_FALSE(az.isChecked());
    g.grid.ExecuteDBGUIType(gtSortAZ);
    EXPECT_TRUE(g.grid.SortAscending());
    EXPECT_EQ(g.grid.Model()->index(0, 1).data().toString(), QStringLiteral("Ćwiek"));

    const int labelColumn = g.grid.ColumnIndexByFieldName(QStringLiteral("OPIS"));
    // A calculated column cannot be sorted by, but its click is still reported. Two clicks on the
    // name and this one make three.
    g.grid.TitleClick(labelColumn);
    EXPECT_EQ(g.grid.SortField(), QStringLiteral("NAZWA"));   // unchanged
    ASSERT_EQ(clicks.size(), 3u);   // the sort commands are no title clicks
    EXPECT_EQ(clicks.back().first, labelColumn);
}

TEST(GridList, TypingStartsASearchOnlyOverRows)
{
    // Shared by both halves of the test: it must still be empty after the grid without rows, so
    // that the single k later stands alone.
    QStringList searches;
    {
        TClientDataSet empty;
        empty.FieldDefs().Add(QStringLiteral("NAZWA"), ftString, 20);
        empty.CreateDataSet();
        TDataSource source;
        source.SetDataSet(&empty);
        TGridList grid;
        grid.SetDataSource(&source);
        grid.OnSearch = [&](TGridList *, const QString &text) { searches << text; };
        grid.show();
        QTest::keyClicks(&grid, QStringLiteral("a"));
        EXPECT_TRUE(searches.isEmpty());
        EXPECT_EQ(grid.StateText(), QStringLiteral("Aktywna, ale brak pozycji w tym zestawieniu"));
        // The state text is taken through its cases in turn: open without rows, closed, and no
        // data source.
        empty.Close();
        EXPECT_EQ(grid.StateText(), QStringLiteral("(Nieaktywna)"));
        grid.SetDataSource(nullptr);
        EXPECT_EQ(grid.StateText(), QStringLiteral("(Brak źródła danych)"));
    }
    GoodsGrid g;
    g.grid.OnSearch = [&](TGridList *, const QString &text) { searches << text; };
    g.grid.show();
    // A leading space and a key with Ctrl start no search, so of these three keys k alone is
    // reported.
    QTest::keyClick(&g.grid, Qt::Key_Space);
    QTest::keyClick(&g.grid, Qt::Key_K);
    QTest::keyClick(&g.grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(searches, QStringList{QStringLiteral("k")});
    g.grid.SetSearchOnTyping(false);
    QTest::keyClick(&g.grid, Qt::Key_N);
    EXPECT_EQ(searches.size(), 1);
}

// Typed quickly, every key reaches the search: the keys come through the
// window as the window system hands them (queued for the focused window, the
// first handled before the next), and the search line takes the focus in the
// grid's own window, so nothing is dropped while it opens.
TEST(GridList, KeysTypedQuicklyAllReachTheSearchLine)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("NAZWA"), ftString, 40);
    ds.CreateDataSet();
    // Added out of order on purpose. By name they run Alfa, Rabat, Reda, Regionalna Izba
    // Obrachunkowa, Rejon, Zeta, which puts the name sought in row 3. R, e and g are all needed:
    // Re would stop at Reda.
    for (const char *name : {"Zeta", "Rejon", "Regionalna Izba Obrachunkowa", "Reda", "Rabat", "Alfa"})
        ds.AppendRecord({QString::fromUtf8(name)});
    ds.SetIndexFieldNames(QStringLiteral("NAZWA"));
    ds.First();
    TDataSource source;
    source.SetDataSet(&ds);
    QWidget window;
    auto *grid = new TGridList(&window);
    grid->SetDataSource(&source);
    grid->setGeometry(0, 0, 520, 240);
    window.resize(520, 240);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    grid->setFocus();
    // The native window handle exists only once the window has been created, so it is fetched
    // after showing it.
    QWindow *handle = window.windowHandle();
    ASSERT_NE(handle, nullptr);
    for (auto [key, text] : {std::pair{Qt::Key_R, "R"}, std::pair{Qt::Key_E, "e"}, std::pair{Qt::Key_G, "g"}}) {
        // postEvent takes ownership of the event, so it must be allocated with new and not deleted
        // here.
        QCoreApplication::postEvent(handle, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text)));
        QCoreApplication::postEvent(handle, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString::fromLatin1(text)));
    }
    QCoreApplication::processEvents();
    TGridFindBar *bar = grid->FindBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->FieldName(), QStringLiteral("NAZWA"));
    // Only the first three characters are compared, because the search may already have completed
    // the rest of the name.
    EXPECT_EQ(bar->Edit()->text().left(3), QStringLiteral("Reg"));
    const QString found = QStringLiteral("Regionalna Izba Obrachunkowa");
    // The search may run some time after the last key, so the test waits for the record itself;
    // the long limit matters only when the search fails.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ds.FieldByName(QStringLiteral("NAZWA"))->AsString() == found; }, 30000));
    // The typed part stays, the rest of the value found is selected.
    EXPECT_EQ(bar->Edit()->text(), found);
    // Positions count from 0: Reg fills 0 to 2 and the selected rest begins at 3, so the next key
    // typed would replace the completion.
    EXPECT_EQ(bar->Edit()->selectionStart(), 3);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    EXPECT_TRUE(SavePicture(&window, QStringLiteral("grid-find-bar.png")));
    // Enter ends the search on the record found; the grid has the keys again.
    QTest::keyClick(bar->Edit(), Qt::Key_Return);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAZWA"))->AsString(), found);
    // Asks for the focus within this window, which does not depend on the window being the active
    // one.
    EXPECT_EQ(window.focusWidget(), grid);
    // Inside a dialog Esc ends the search, not the dialog; a key with no
    // match beeps and leaves the record. A dataset without a sort is sorted
    // by the current column first, and that column is searched.
    ds.SetIndexFieldNames(QString());
    // Without an index the rows are back in the order they were added, so Zeta is first and
    // finding Alfa needs a real search.
    ds.First();
    ASSERT_EQ(ds.FieldByName(QStringLiteral("NAZWA"))->AsString(), QStringLiteral("Zeta"));
    QDialog dialog;
    auto *inDialog = new TGridList(&dialog);
    inDialog->SetDataSource(&source);
    inDialog->setGeometry(0, 0, 520, 240);
    dialog.resize(520, 240);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(inDialog, QStringLiteral("a"));
    TGridFindBar *second = inDialog->FindBar();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->FieldName(), QStringLiteral("NAZWA"));
    EXPECT_EQ(inDialog->SortField(), QStringLiteral("NAZWA"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAZWA"))->AsString(), QStringLiteral("Alfa"));
    QTest::keyClicks(second->Edit(), QStringLiteral("x"));
    // The search is run directly instead of waiting for it to start by itself. With x typed after
    // a, no name matches, and the record stays on Alfa.
    second->SearchEdit()->Search();
    EXPECT_FALSE(second->SearchEdit()->Found());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAZWA"))->AsString(), QStringLiteral("Alfa"));
    EXPECT_TRUE(SaveLargePicture(&dialog, QStringLiteral("grid-find-bar-large.png")));
    QTest::keyClick(second->Edit(), Qt::Key_Escape);
    EXPECT_FALSE(second->isVisible());
    // This is the telling check: the result below is 0 both for a dialog not yet closed and for a
    // rejected one.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
}

TEST(GridList, RowNumbersShowEachRowsOwnRecordNumber)
{
    GoodsGrid g(30);
    g.grid.SetIndicators(IndicatorBit(ikRowNumber) | IndicatorBit(ikIndicator));
    g.grid.show();
    g.ds.SetRecNo(2);
    // The header asks the model for a row's number: the third row shows 3,
    // not the current record's 2.
    EXPECT_EQ(g.grid.model()->headerData(2, Qt::Vertical).toInt(), 3);
    // CurrentRow counts from 0, so record 2 is row 1.
    EXPECT_EQ(g.grid.CurrentRow(), 1);
    EXPECT_TRUE(SavePicture(&g.grid, QStringLiteral("grid_list.png")));
}

TEST(GridList, ExportOfCheckedRowsFallsBackToAllRowsAndRestoresTheFilter)
{
    QTemporaryDir dir;
    // The test keeps its own pointer to the exporter so that it can ask for the written file after
    // each export.
    auto exporter = std::make_shared<TLocalDBExport>();
    const Services::TInstalled<IDBExportService> installed(exporter);
    GoodsGrid g(5, true);
    // The filter drops the first row, priced 1.5, and leaves four. Export may narrow the filter
    // for its own use, so filter text, filtered state and current record are compared afterwards.
    g.ds.SetFilter(QStringLiteral("CENA > 2"));
    g.ds.SetFiltered(true);
    g.ds.SetRecNo(3);
    const int recordBefore = g.ds.FieldByName(QStringLiteral("IDN"))->AsInteger();
    exporter->SetExportKind(0);
    exporter->SetFileName(dir.filePath(QStringLiteral("towary.csv")));

    // Reads the file anew on each call and splits it at CRLF. The first line holds the titles, so
    // the number of exported rows is one less than the number of lines.
    auto exportedLines = [&] {
        QFile file(exporter->WrittenFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    };
    g.grid.Export();   // no row checked: every row the old filter shows
    EXPECT_EQ(exportedLines().size(), 1 + 4);
    EXPECT_EQ(g.ds.Filter(), QStringLiteral("CENA > 2"));
    EXPECT_TRUE(g.ds.Filtered());
    EXPECT_EQ(g.ds.FieldByName(QStringLiteral("IDN"))->AsInteger(), recordBefore);

    // Marks the current record through the data set. With one row checked, the second export
    // writes that row alone: a title line and one data line.
    g.ds.Edit();
    g.ds.FieldByName(QStringLiteral("checked"))->SetAsInteger(1);
    g.ds.Post();
    // The first file goes, so no overwrite question stands in the way.
    QFile::remove(exporter->WrittenFile());
    g.grid.Export();
    const QStringList lines = exportedLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith(QString::number(recordBefore) + QLatin1Char(';')));
    EXPECT_EQ(g.ds.Filter(), QStringLiteral("CENA > 2"));
    // Four rows visible again shows that the old filter is really in force, not just its text put
    // back.
    EXPECT_EQ(g.ds.RecordCount(), 4);
}

TEST(GridList, CommandsAndTheirActionStates)
{
    GoodsGrid g;
    QAction filter, exportAction, copy;
    filter.setCheckable(true);
    // No export service is installed in this test, and the grid shows this by disabling the
    // action.
    g.grid.ExecuteDBGUI(&exportAction, gtExport, false);
    EXPECT_FALSE(exportAction.isEnabled());   // no export service
    // Setting the text does not switch the filter on; the command does. IDN > 3 then leaves
    // records 4 and 5.
    g.ds.SetFilter(QStringLiteral("IDN > 3"));
    g.grid.ExecuteDBGUIType(gtFilter);
    EXPECT_TRUE(g.ds.Filtered());
    EXPECT_EQ(g.ds.RecordCount(), 2);
    g.grid.ExecuteDBGUI(&filter, gtFilter, false);
    EXPECT_TRUE(filter.isChecked());
    g.grid.ExecuteDBGUIType(gtFilter);   // off, and the text goes
    EXPECT_FALSE(g.ds.Filtered());
    EXPECT_TRUE(g.ds.Filter().isEmpty());
    // Copying depends on the grid having the focus, while sorting is handled without it. Check
    // marks are refused by the grid alone.
    EXPECT_FALSE(g.grid.HandlesDBGUI(gtEditCopy));   // not focused
    EXPECT_TRUE(g.grid.HandlesDBGUI(gtSortZA));
    EXPECT_FALSE(g.grid.HandlesDBGUI(gtCheck));

    // Copy without the service: the current row with the titles.
    g.ds.SetRecNo(2);
    g.grid.CopyToClipboard();
    // Cells are separated by tabs and lines by CRLF, so one copied row with its titles gives two
    // lines.
    const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("IDN\tNAZWA")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2\tGwóźdź")));
}

TEST(GridList, HintShowsOnlyTextThatDoesNotFit)
{
    GoodsGrid g;
    g.grid.show();
    const QModelIndex idn = g.grid.model()->index(0, 0);
    // The number 1 fits its cell, so there is no hint.
    EXPECT_TRUE(g.grid.HintTextAt(idn).isEmpty());
    // Twelve pixels are too few for the name, which makes the hint appear.
    g.grid.horizontalHeader()->resizeSection(1, 12);
    int width = 0;
    EXPECT_EQ(g.grid.HintTextAt(g.grid.model()->index(0, 1), &width), QStringLiteral("Śruba"));
    // The width reported is that of the text plus 6 pixels, measured with the grid's own font.
    EXPECT_EQ(width, g.grid.fontMetrics().horizontalAdvance(QStringLiteral("Śruba")) + 6);
}

} // namespace

// Sets the exact lookup beside the one that ignores case. GoodsGrid comes from the unnamed
// namespace above and can still be used here, as this is the same translation unit.
TEST(GridList, FindColumnTakesTheExactFieldName)
{
    GoodsGrid g;
    const QString name = g.grid.ColumnField(1)->FieldName();
    EXPECT_EQ(GridListFindColumn(&g.grid, name), 1);
    // Flips the case whichever way the name is written, so the second name differs from the first
    // for any name with letters in it.
    const QString otherCase = name == name.toUpper() ? name.toLower() : name.toUpper();
    EXPECT_EQ(GridListFindColumn(&g.grid, otherCase), -1) << "unlike ColumnIndexByFieldName";
    EXPECT_EQ(g.grid.ColumnIndexByFieldName(otherCase), 1);
    EXPECT_EQ(GridListFindColumn(&g.grid, QStringLiteral("brak")), -1);
    // A null grid is a permitted argument and gives the same -1 as a name that is not found.
    EXPECT_EQ(GridListFindColumn(nullptr, name), -1);
}
