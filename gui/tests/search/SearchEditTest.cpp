/*
 * Exercises the search edit and the find window over small in-memory data sets. A search shows its
 * result by moving the data set's current record, so the tests first put the cursor somewhere else
 * and then read the record it stands on. The sort order and the searched field go together: People
 * sets both at once, while the find window takes its field from the data set's sort. The window
 * tests also grab or save pictures of what is drawn.
 */
#include "search/EDBFind.h"

#include <QListWidget>
#include "search/SrchEdit.h"

#include "grids/JDBGrid.h"

#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "ui/DataSetTableModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include "support/Picture.h"

#include <gtest/gtest.h>

namespace {

// The search edit is declared last, so it is destroyed before the data source and the line edit it
// was given.
struct People {
    TClientDataSet ds;
    TDataSource source;
    QLineEdit edit;
    TSrchEdit search;
    People()
    {
        ds.FieldDefs().Add(QStringLiteral("NIP"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("NAZWISKO"), ftString, 30);
        ds.CreateDataSet();
        const std::pair<int, const char *> rows[] = {
            {5213, "Nowak"}, {1234, "Kowalski"}, {1299, "Adamczyk"}, {9876, "Łukasik"}, {3456, "Zieliński"}};
        for (const auto &[nip, name] : rows)
            ds.AppendRecord({nip, QString::fromUtf8(name)});
        source.SetDataSet(&ds);
        search.SetDataSource(&source);
        search.SetEditControl(&edit);
    }
    // Sorts by the field and searches the same one, then goes to the first record so that each
    // test starts from a known place.
    void sortBy(const QString &field)
    {
        ds.SetIndexFieldNames(field);
        search.SrchFieldName = field;
        ds.First();
    }
    QString current() const { return ds.FieldByName(QStringLiteral("NAZWISKO"))->AsString(); }
};

TEST(SearchEdit, NumericFieldsSearchOnlyDigits)
{
    People p;
    p.sortBy(QStringLiteral("NIP"));
    // By NIP the last record is 9876, Łukasik. "12a" must leave the cursor there, while "12" moves
    // it to 1234, the first of the two numbers beginning with 12 (1234 and 1299).
    p.ds.Last();
    p.edit.setText(QStringLiteral("12a"));
    p.search.Search();
    EXPECT_EQ(p.current(), QStringLiteral("Łukasik"));   // not moved
    p.edit.setText(QStringLiteral("12"));
    p.search.Search();
    EXPECT_EQ(p.current(), QStringLiteral("Kowalski"));
    EXPECT_TRUE(p.search.Found());
}

TEST(SearchEdit, CompletesTheTextOrRestoresTheRecord)
{
    People p;
    p.sortBy(QStringLiteral("NAZWISKO"));
    // Record 3 lies beyond Kowalski in name order, so both a successful search and a return to the
    // old record can be told apart.
    p.ds.SetRecNo(3);
    const QString before = p.current();
    p.edit.setText(QStringLiteral("kow"));
    p.search.Search();
    EXPECT_EQ(p.current(), QStringLiteral("Kowalski"));
    EXPECT_EQ(p.edit.text(), QStringLiteral("Kowalski"));
    EXPECT_EQ(p.edit.selectedText(), QStringLiteral("alski"));
    // The completion does not count as an edit by the user.
    EXPECT_FALSE(p.edit.isModified());

    p.ds.SetRecNo(3);
    p.edit.setText(QStringLiteral("kox"));
    // No name begins with "kox": the old record comes back, the edit changes colour and the caret
    // stands after the three typed characters. The single beep also shows that the successful
    // search before it made none.
    p.search.Search();
    EXPECT_EQ(p.current(), before);
    EXPECT_EQ(p.search.EditColor(), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(p.search.Beeps(), 1);
    EXPECT_EQ(p.edit.cursorPosition(), 3);
}

TEST(SearchEdit, TypingSearchesAfterAPauseAndDeletingDoesNot)
{
    People p;
    p.sortBy(QStringLiteral("NAZWISKO"));
    p.search.SetInterval(10);
    p.edit.show();
    p.edit.setFocus();
    // Search is not called here: the keys alone must start it, once the 10 ms interval is over.
    QTest::keyClicks(&p.edit, QStringLiteral("zie"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.current() == QStringLiteral("Zieliński"); }, 30000));
    p.ds.First();
    // The completed text is "Zieliński" with "liński" selected. The first Backspace removes the
    // selection and the second the "e", leaving "Zi", so the "e" typed later makes "Zie" again.
    QTest::keyClick(&p.edit, Qt::Key_Backspace);
    QTest::keyClick(&p.edit, Qt::Key_Backspace);
    // Four times the interval, long enough for a wrongly started search to move the cursor.
    QTest::qWait(40);
    EXPECT_EQ(p.current(), QStringLiteral("Adamczyk"));   // no search
    QTest::keyClicks(&p.edit, QStringLiteral("e"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.current() == QStringLiteral("Zieliński"); }, 30000));
}

TEST(FindWindow, FindsOverTheSortFieldAndShowsPolishTexts)
{
    People p;
    TEDBFind find;
    EXPECT_FALSE(find.Execute(nullptr, QString(), QString(), false, 0, 0));
    p.ds.SetIndexFieldNames(QStringLiteral("NAZWISKO"));
    find.Prepare(&p.ds, QStringLiteral("NIP"), QStringLiteral("łu"), false, 0, 0);
    // The data set's sort wins over the field passed to Prepare, here NAZWISKO over NIP.
    EXPECT_EQ(find.SearchFieldName(), QStringLiteral("NAZWISKO"));
    EXPECT_EQ(find.Grid()->Model()->columnCount(), 2);
    find.show();
    // The start text "łu" has been searched and completed by the time the window is shown, with no
    // key pressed.
    EXPECT_EQ(p.current(), QStringLiteral("Łukasik"));
    EXPECT_EQ(find.Edit()->text(), QStringLiteral("Łukasik"));
    EXPECT_TRUE(SavePicture(&find, QStringLiteral("find_window.png")));
    // Another column chosen on the settings page: the sort and the search follow it.
    find.ChooseSearchColumn(QStringLiteral("NIP"));
    EXPECT_EQ(find.SearchFieldName(), QStringLiteral("NIP"));
    EXPECT_EQ(find.ColumnList()->count(), 2);
    p.ds.First();
    // The first record tells the sort: by NIP it is Kowalski (1234), by name it would be Adamczyk.
    EXPECT_EQ(p.current(), QStringLiteral("Kowalski"));
    EXPECT_TRUE(SaveLargePicture(&find, QStringLiteral("find_window_large.png")));
    find.hide();

    p.ds.SetIndexFieldNames(QStringLiteral("NAZWISKO"));
    TEDBFind compact;
    compact.Prepare(&p.ds, QString(), QStringLiteral("n"), true, 0, 0);
    EXPECT_TRUE(compact.Compact());
    compact.show();
    EXPECT_EQ(p.current(), QStringLiteral("Nowak"));
    EXPECT_FALSE(compact.Grid()->isVisible());
}

// Over the parties' dataset a party with sales blocked shows in red in the
// find window's list; over any other dataset, or unblocked, in the usual colour.
TEST(FindWindow, PartiesWithSalesBlockedAreRed)
{
    // The three rows cover the flag at 0, at 1 and null; null has to count as not blocked.
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("NAZWA"), ftString, 30);
    ds.FieldDefs().Add(QStringLiteral("Blokujsprzedaz"), ftInteger);
    ds.CreateDataSet();
    ds.AppendRecord({QStringLiteral("Alfa sp. z o.o."), 0});
    ds.AppendRecord({QStringLiteral("Beta S.A."), 1});
    ds.AppendRecord({QStringLiteral("Gamma s.c."), Variant()});
    ds.SetIndexFieldNames(QStringLiteral("NAZWA"));
    // The colour of the text pixels of a row's first cell (black or red).
    auto rowInk = [](TEDBFind &find, int row) {
        TGridList *grid = find.Grid();
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        const QImage image = grid->viewport()->grab(cell).toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // One strongly red pixel is enough. The low green and blue limits leave out a
                // white background, whose red is high too, and black text.
                if (c.red() > 150 && c.green() < 80 && c.blue() < 80) {
                    return QStringLiteral("red");
                }
            }
        }
        return QStringLiteral("plain");
    };
    // The rows are the same in both passes and only the data set's name differs, so the name alone
    // decides whether the flag colours a row.
    for (const auto &[name, inks] : {std::pair{QStringLiteral("cdsKontrah"), QStringList{"plain", "red", "plain"}},
                                     std::pair{QStringLiteral("cdsTowary"), QStringList{"plain", "plain", "plain"}}}) {
        SCOPED_TRACE(name.toStdString());
        ds.SetName(name);
        ds.First();
        TEDBFind find;
        find.RememberedComponentName = ds.Name();
        find.Prepare(&ds, QStringLiteral("NAZWA"), QString(), false, 0, 0);
        find.Grid()->clearFocus();
        find.show();
        // Handles the pending events of the newly shown window before cell positions are read and
        // grabbed.
        QCoreApplication::processEvents();
        ds.First();
        QStringList seen;
        for (int row = 0; row < 3; ++row)
            seen << rowInk(find, row);
        // The current row is drawn selected: its own colour is read off another row.
        ds.Last();
        QCoreApplication::processEvents();
        seen[0] = rowInk(find, 0);
        EXPECT_EQ(seen, inks);
        if (name == QStringLiteral("cdsKontrah")) {
            EXPECT_TRUE(SavePicture(&find, QStringLiteral("find_window_blocked.png")));
        }
    }
}

} // namespace
