// The grid view adapter over the data grid: sort texts, navigation, view
// options and exports after the save dialog.

#include "gridviews/VqGridViews.h"
#include "grids/JDBGrid.h"

#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "services/ScriptedScreenApplication.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The rows are entered in no sorted order and two of them share the date 3, so a second sort key
// has something to decide. The grid is declared last and goes first, before the source and the
// dataset it reads.
struct Rates {
    TClientDataSet ds;
    TDataSource source;
    TGridList grid;
    Rates()
    {
        ds.FieldDefs().Add(QStringLiteral("data_vat"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("nrdokfin"), ftString, 20);
        ds.FieldDefs().Add(QStringLiteral("GUID"), ftString, 38);
        ds.CreateDataSet();
        const struct {
            int date;
            const char *number, *guid;
        } rows[] = {{3, "FV 2", "c"}, {1, "FV 9", "a"}, {3, "FV 1", "b"}, {2, "FV 5", "d"}};
        for (const auto &r : rows)
            ds.AppendRecord({r.date, QString::fromLatin1(r.number), QString::fromLatin1(r.guid)});
        source.SetDataSet(&ds);
        grid.SetDataSource(&source);
    }
    // Reads the GUIDs in the dataset's present order, which shows whether a sort reached the data
    // and not just the grid. It leaves the cursor at the end.
    QStringList order()
    {
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(QStringLiteral("GUID"))->AsString();
        return out;
    }
};

} // namespace

TEST(GridViewAdapter, SortTextSkipsPairsThatDoNotRead)
{
    Rates r;
    TGVAdapter adapter(&r.grid);
    EXPECT_EQ(adapter.GetSortOrder(), QString());
    // Each pair is a field and a direction, 0 for ascending and 1 for descending. The pair with
    // "x" has no number, so it is dropped and the other two keep their order.
    adapter.ApplySortOrder(QStringLiteral("data_vat=1;nrdokfin=x;GUID=0"));
    EXPECT_EQ(adapter.GetSortOrder(), QStringLiteral("data_vat=1;GUID=0"));
    // Dates go down as 3, 3, 2, 1. The tie on 3 is settled by the GUID going up, so b comes before
    // c, followed by d and a.
    EXPECT_EQ(r.order(), (QStringList{"b", "c", "d", "a"}));
    // A field without a column and a negative value are skipped too.
    adapter.ApplySortOrder(QStringLiteral("brak=0;nrdokfin=-1;nrdokfin=0"));
    // The last pair counts although the same field came earlier with -1: a dropped pair does not
    // use up its field.
    EXPECT_EQ(adapter.GetSortOrder(), QStringLiteral("nrdokfin=0"));
    // Unsorted by the view: the dataset's own index fields, one per line.
    adapter.ApplySortOrder(QString());
    // The order is now set on the dataset behind the view's back. GetSortOrder tells only the
    // view's own sort and stays empty, while GetSortOrderOrDataSet falls back to the index fields.
    r.ds.SetIndexFieldNames(QStringLiteral("GUID"));
    EXPECT_EQ(adapter.GetSortOrder(), QString());
    EXPECT_EQ(adapter.GetSortOrderOrDataSet(), QStringLiteral("GUID=0"));
}

TEST(GridViewAdapter, NavigationAndViewOptions)
{
    Rates r;
    TGVAdapter adapter(&r.grid);
    // Kind 5 goes to the last row and kind 0 to the first. Kinds 3 and 2 then ask whether a step
    // forward or back is possible, so each is refused at its own end.
    adapter.Navigate(5);
    bool enabled = true;
    adapter.CanNavigate(3, enabled);
    EXPECT_FALSE(enabled);
    adapter.CanNavigate(2, enabled);
    EXPECT_TRUE(enabled);
    // Set to false first, so that a kind which wrote true would be noticed.
    enabled = false;
    adapter.CanNavigate(0, enabled);   // other kinds leave it
    EXPECT_FALSE(enabled);
    adapter.Navigate(0);
    adapter.CanNavigate(2, enabled);
    EXPECT_FALSE(enabled);

    TGVItemsOptions *o = adapter.ItemsOptions();
    o->SetHorzLines(true);
    o->SetVertLines(true);
    // The two kinds of lines are switched separately: taking the horizontal ones away must leave
    // the vertical ones, and bringing them back must not disturb them either.
    o->SetHorzLines(false);
    EXPECT_FALSE(o->GetHorzLines());
    EXPECT_TRUE(o->GetVertLines());
    o->SetHorzLines(true);
    EXPECT_TRUE(o->GetHorzLines() && o->GetVertLines());
    EXPECT_FALSE(o->GetGroupByBox());
    int changes = 0;
    adapter.ItemsOptions()->OnChange = [&](TGVItemsOptions *) { ++changes; };
    // Setting a value that is already set is no change, so two calls report once.
    o->SetExpandGroups(true);
    o->SetExpandGroups(true);
    EXPECT_EQ(changes, 1);
}

TEST(GridViewAdapter, SecondExportOffersTheFirstNameWithTheNewKind)
{
    Rates r;
    TGVAdapter adapter(&r.grid);
    auto screen = std::make_shared<TScriptedScreenApplication>();
    Services::Install<TScreenApplication>(screen);
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("rejestr.csv"));
    // Only the first dialog has an answer; the second finds the list used up and is taken as
    // cancelled.
    screen->Values = {Variant(chosen)};
    adapter.ExportToText();
    EXPECT_EQ(adapter.FileName, chosen);
    EXPECT_TRUE(QFile::exists(chosen));
    // Cancelled: nothing written, the name stays.
    adapter.ExportToExcel();
    // With no earlier file name the dialog proposes "Nowy" with the extension of the export.
    EXPECT_EQ(screen->Calls.value(0), QStringLiteral("SaveFile:Nowy.csv|csv|"));
    // The second proposal keeps the folder and base name of the first export and changes the
    // extension, so rejestr.csv becomes rejestr.xlsx. It is only a proposal: FileName still holds
    // the csv path after the cancel.
    EXPECT_EQ(screen->Calls.value(1), QStringLiteral("SaveFile:%1|xlsx|").arg(dir.filePath(QStringLiteral("rejestr.xlsx"))));
    EXPECT_EQ(adapter.FileName, chosen);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("rejestr.xlsx"))));
    // The service is global to the program, so the scripted screen is taken out again for the
    // tests that follow.
    Services::Install<TScreenApplication>(nullptr);
}
