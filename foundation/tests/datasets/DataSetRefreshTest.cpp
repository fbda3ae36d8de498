/*
 * Checks the routines that refresh or refilter a dataset, close and reopen its details, and
 * remember and restore its position. Nearly all the datasets are in-memory tables holding the
 * numbers 1, 2, 3 and so on in field N, so one integer identifies the current record. What matters
 * throughout is what the routine leaves behind: the rows, the cursor and the count of
 * DisableControls calls, which has to match its value before the call or, for the disable and
 * restore pair, return to it after the second call.
 */
#include "datasets/DataSetRoutines.h"

#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/SqlDataSet.h"

#include <gtest/gtest.h>

namespace {

// A dataset of the numbers 1..count in field N.
void makeNumbers(TClientDataSet &ds, int count)
{
    ds.FieldDefs().Add(QStringLiteral("N"), ftInteger);
    ds.CreateDataSet();
    for (int i = 1; i <= count; ++i)
        ds.AppendRecord({Variant(i)});
}

// Identifies the record by its value, because RecNo changes its meaning once a filter hides rows.
int current(const TDataSet &ds) { return ds.FieldByName(QStringLiteral("N"))->AsInteger(); }

}   // namespace

TEST(DataSetRefresh, RefreshKeepsTheDisableDepthAndTheRowsOfAMemoryDataset)
{
    TClientDataSet ds;
    makeNumbers(ds, 3);
    ds.DisableControls();
    // Two levels deep, so that a routine ending with the controls simply enabled would fail the
    // check for 2.
    ds.DisableControls();
    // Without a provider the dataset is no SQL dataset: refreshed, not
    // closed (which would lose its rows).
    EXPECT_FALSE(ds.PSIsSQLBased());
    RefreshDataSet(&ds);
    EXPECT_EQ(ds.DisableCount(), 2);
    EXPECT_EQ(ds.RecordCount(), 3);
    ds.EnableControls();
    ds.EnableControls();

    // A failing open of an SQL dataset leaves the count as it was too.
    TSQLQuery q;
    q.SetSQL(QStringLiteral("SELECT 1"));
    q.DisableControls();
    // The query has no connection, so opening it fails; the exception reaches the caller and the
    // one disable made above is still counted.
    EXPECT_THROW(RefreshDataSet(&q), EDatabaseError);
    EXPECT_EQ(q.DisableCount(), 1);

    TClientDataSet closed;
    closed.FieldDefs().Add(QStringLiteral("N"), ftInteger);
    closed.CreateDataSet();
    closed.Close();
    // A closed dataset is opened by the refresh.
    RefreshDataSet(&closed);
    EXPECT_TRUE(closed.Active());
    EXPECT_EQ(closed.DisableCount(), 0);
    RefreshDataSet(nullptr);
}

TEST(DataSetRefresh, DetailDatasetsAreClosedAndOnlyTheOpenOnesReopened)
{
    TClientDataSet master;
    makeNumbers(master, 2);
    TDataSource source;
    source.SetDataSet(&master);
    TClientDataSet open, closed;
    for (TClientDataSet *d : {&open, &closed}) {
        d->FieldDefs().Add(QStringLiteral("N"), ftInteger);
        d->CreateDataSet();
        d->SetIndexFieldNames(QStringLiteral("N"));
        d->SetMasterFields(QStringLiteral("N"));
        // Links the detail to the master through the data source, which is how the routines can
        // find a master's details without being given them.
        d->SetMasterSource(&source);
    }
    closed.Close();

    std::vector<TDataSet *> list;
    // The list gets one entry for each detail, in the order they were linked. One that was already
    // closed is entered as null, so the reopening leaves it closed.
    CloseDetailDataSets(&master, false, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], &open);
    EXPECT_EQ(list[1], nullptr);
    EXPECT_FALSE(open.Active());

    ReopenDetailDataSets(&master, list);
    EXPECT_TRUE(open.Active());
    EXPECT_FALSE(closed.Active());

    // A list from another dataset's details opens nothing.
    open.Close();
    // The right datasets in the wrong order stand for such a list: an entry counts only if it
    // matches the detail at the same position.
    ReopenDetailDataSets(&master, {&closed, &open});
    EXPECT_FALSE(open.Active());
    EXPECT_FALSE(closed.Active());

    // Works on all details, whatever their state was, and needs no list.
    SetDetailDataSetsActive(&master, true);
    EXPECT_TRUE(open.Active());
    EXPECT_TRUE(closed.Active());
}

TEST(DataSetRefresh, FilterRefreshStaysOnTheRecordWhileItIsVisible)
{
    TClientDataSet ds;
    makeNumbers(ds, 6);
    int minimum = 0;
    // The handler reads minimum by reference. The dataset does not notice when the variable
    // changes, so the filter has to be refreshed after each change.
    ds.OnFilterRecord = [&](TDataSet *d, bool &accept) { accept = current(*d) >= minimum; };
    ds.SetFiltered(true);
    ASSERT_TRUE(ds.Locate(QStringLiteral("N"), Variant(4)));

    minimum = 3;
    RefreshDataSetFilter(&ds);
    // From 3 upwards there are 3, 4, 5 and 6.
    EXPECT_EQ(ds.RecordCount(), 4);
    EXPECT_EQ(current(ds), 4);

    // The record is filtered out: the first record.
    minimum = 5;
    // Only 5 and 6 are left, and the cursor was on 4.
    RefreshDataSetFilter(&ds);
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(current(ds), 5);
    EXPECT_EQ(ds.DisableCount(), 0);

    // Moves to 6, which is visible with the filter and without it, so the cursor can stay there
    // through both switches.
    ds.Next();
    ToggleDataSetFiltered(&ds);
    EXPECT_FALSE(ds.Filtered());
    EXPECT_EQ(current(ds), 6);
    ToggleDataSetFiltered(&ds);
    EXPECT_TRUE(ds.Filtered());
    EXPECT_EQ(current(ds), 6);
    EXPECT_EQ(ds.DisableCount(), 0);

    // An unfiltered dataset is left alone by the refresh.
    ds.SetFiltered(false);
    // Shows that the refresh neither switches the filter on nor moves the cursor.
    ds.SetRecNo(2);
    RefreshDataSetFilter(&ds);
    EXPECT_FALSE(ds.Filtered());
    EXPECT_EQ(current(ds), 2);
}

TEST(DataSetRefresh, RestoreGoesBackOrToTheFirstRecordAndAlwaysEnables)
{
    TClientDataSet ds;
    makeNumbers(ds, 5);
    ds.SetRecNo(3);
    QString bookmark = QStringLiteral("x");
    // With the flag on, automatic calculation is turned off along with the controls.
    DataSetDisableAndBookmark(&ds, true, bookmark);
    EXPECT_FALSE(bookmark.isEmpty());
    EXPECT_FALSE(ds.AutoCalcFields());
    EXPECT_EQ(ds.DisableCount(), 1);
    EXPECT_TRUE(IsDataSetBookmarkValid(&ds, bookmark));
    ds.Last();
    EXPECT_TRUE(DataSetRestoreAndEnable(&ds, bookmark));
    EXPECT_EQ(current(ds), 3);
    EXPECT_EQ(ds.DisableCount(), 0);

    // The remembered record is deleted meanwhile.
    DataSetDisableAndBookmark(&ds, false, bookmark);
    ds.Delete();
    EXPECT_FALSE(IsDataSetBookmarkValid(&ds, bookmark));
    // False tells the caller that the position is lost. The cursor goes to the first record, and
    // the controls are enabled all the same.
    EXPECT_FALSE(DataSetRestoreAndEnable(&ds, bookmark));
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_EQ(ds.DisableCount(), 0);

    // Without a record there is no bookmark and the cursor is not moved.
    ds.SetRecNo(2);
    // Stands in for the disabling half of the pair, so that the restore has one level to undo.
    ds.DisableControls();
    EXPECT_FALSE(DataSetRestoreAndEnable(&ds, QString()));
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_EQ(ds.DisableCount(), 0);
    // Not a number, below the first record and beyond the four that are left: each must be
    // rejected without an exception.
    for (const QString &bad : {QStringLiteral("abc"), QStringLiteral("-3"), QStringLiteral("999")})
        EXPECT_FALSE(IsDataSetBookmarkValid(&ds, bad)) << bad.toStdString();

    // The text still holds the old bookmark, so this shows that a null dataset clears it.
    DataSetDisableAndBookmark(nullptr, true, bookmark);
    EXPECT_TRUE(bookmark.isEmpty());
    EXPECT_FALSE(DataSetRestoreAndEnable(nullptr, QStringLiteral("1")));
}
