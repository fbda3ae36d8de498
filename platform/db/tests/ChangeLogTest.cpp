/*
 * Tests how a client dataset logs inserts, edits and deletes, and how it gives them back. The
 * fixture fills a dataset and merges the log, so counting starts from zero; the tests then change
 * rows through small helpers. They read the outcome from the current rows, from the delta as a
 * dataset or as records, and from saved content, or they undo, revert, cancel, merge or drop the
 * changes. The helpers act on the current record and move the cursor, so the order of calls within
 * a test matters.
 */
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "core/Exceptions.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Starts with keys 1 to 5, names R1 to R5 and amounts 10 to 50. GoogleTest builds a new object for
// each test, so no change carries over.
class ChangeLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.FieldDefs().Add(QStringLiteral("IDN"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("NAZWA"), ftString, 20);
        ds.FieldDefs().Add(QStringLiteral("KWOTA"), ftBCD, 2);
        ds.CreateDataSet();
        for (int i = 1; i <= 5; ++i)
            ds.AppendRecord({i, QStringLiteral("R%1").arg(i), Currency(i * 10)});
        // The five appends are themselves logged as inserts. Without the merge the first test
        // would count 8 changes rather than 3, and CancelUpdates would take the starting rows
        // away.
        ds.MergeChangeLog();
        ds.First();
    }
    TField *f(const char *name) { return ds.FieldByName(QString::fromLatin1(name)); }
    int key() { return f("IDN")->AsInteger(); }
    void go(int idn) { ASSERT_TRUE(ds.Locate(QStringLiteral("IDN"), idn)); }
    void modify(int idn, const QString &name)
    {
        go(idn);
        ds.Edit();
        f("NAZWA")->SetAsString(name);
        ds.Post();
    }
    // Runs the cursor to the end of the set, so a check of the current record has to come before
    // this call or after a new go.
    std::vector<int> keys()
    {
        std::vector<int> r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r.push_back(key());
        return r;
    }

    TClientDataSet ds;
};

}   // namespace

// A modification takes two delta rows: the old values with status usUnmodified, then the changed
// values with usModified. The insert and the delete take one each, so three changes give four
// rows.
TEST_F(ChangeLog, DeltaWalkedBackwardsGivesInsertedDeletedAndModifiedKeys)
{
    ds.AppendRecord({6, QStringLiteral("nowy"), Currency(1)});
    modify(2, QStringLiteral("zmieniony"));
    go(4);
    ds.Delete();
    EXPECT_EQ(ds.ChangeCount(), 3);

    TClientDataSet delta;
    delta.SetContent(ds.Delta());
    ASSERT_EQ(delta.RecordCount(), 4);   // insert, original + change, delete
    std::set<int> inserted, deleted, modified;
    std::vector<TUpdateStatus> seen;
    for (delta.Last(); !delta.Bof(); delta.Prior()) {
        seen.push_back(delta.UpdateStatus());
        Variant k = delta.FieldByName(QStringLiteral("IDN"))->Value();
        // The change row of record 2 has no IDN, since the key was not edited. It is skipped, and
        // key 2 comes from the old-value row, which reaches the default branch below.
        if (!k.HasValue())
            continue;
        switch (delta.UpdateStatus()) {
        case usInserted: inserted.insert(k.ToInt()); break;
        case usDeleted: deleted.insert(k.ToInt()); break;
        default: modified.insert(k.ToInt()); break;
        }
    }
    EXPECT_EQ(inserted, std::set<int>{6});
    EXPECT_EQ(deleted, std::set<int>{4});
    EXPECT_EQ(modified, std::set<int>{2});
    EXPECT_EQ(std::count(seen.begin(), seen.end(), usModified), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), usUnmodified), 1);

    // The modification: its old-value row holds every old value, its change
    // row only what changed (the rest unassigned) and knows its old values.
    ASSERT_TRUE(delta.Locate(QStringLiteral("NAZWA"), QStringLiteral("R2")));
    EXPECT_EQ(delta.UpdateStatus(), usUnmodified);
    delta.Next();
    EXPECT_EQ(delta.UpdateStatus(), usModified);
    EXPECT_TRUE(delta.FieldByName(QStringLiteral("IDN"))->Value().IsEmpty());
    EXPECT_EQ(delta.FieldByName(QStringLiteral("NAZWA"))->AsString(), QStringLiteral("zmieniony"));
    EXPECT_EQ(delta.FieldByName(QStringLiteral("NAZWA"))->OldValue().ToString(), QStringLiteral("R2"));
}

// AppendRecord leaves the cursor on record 7, so Delete removes that one. The insert and the
// delete then cancel out in the delta.
TEST_F(ChangeLog, InsertedThenDeletedRecordLeavesNoDeltaRow)
{
    ds.AppendRecord({7, QStringLiteral("chwilowy"), Currency(1)});
    ds.Delete();
    EXPECT_TRUE(ds.Delta().Rows.empty());
    EXPECT_EQ(keys(), (std::vector<int>{1, 2, 3, 4, 5}));
}

// The log holds A and B on record 2, then C on record 4. The undos start at the newest end: 4
// returns to R4, then 2 goes from B to A, then to R2. A fourth finds nothing and returns false.
TEST_F(ChangeLog, UndoLastChangeFollowsTheChangedRecord)
{
    modify(2, QStringLiteral("A"));
    modify(2, QStringLiteral("B"));
    modify(4, QStringLiteral("C"));
    go(1);
    EXPECT_TRUE(ds.UndoLastChange(true));
    EXPECT_EQ(key(), 4);
    EXPECT_EQ(f("NAZWA")->AsString(), QStringLiteral("R4"));
    EXPECT_EQ(ds.UpdateStatus(), usUnmodified);
    EXPECT_TRUE(ds.UndoLastChange(true));
    EXPECT_EQ(key(), 2);
    EXPECT_EQ(f("NAZWA")->AsString(), QStringLiteral("A"));   // one step back only
    EXPECT_EQ(ds.UpdateStatus(), usModified);
    EXPECT_EQ(f("NAZWA")->OldValue().ToString(), QStringLiteral("R2"));
    EXPECT_TRUE(ds.UndoLastChange(false));
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_FALSE(ds.UndoLastChange(true));
}

TEST_F(ChangeLog, UndoPutsADeletedRecordBackInPlace)
{
    go(3);
    ds.Delete();
    EXPECT_EQ(keys(), (std::vector<int>{1, 2, 4, 5}));
    ds.UndoLastChange(true);
    EXPECT_EQ(key(), 3);
    EXPECT_EQ(keys(), (std::vector<int>{1, 2, 3, 4, 5}));
}

// X, Y and Z are logged on records 2, 3 and 2. Reverting record 2 removes both of its entries, not
// just Z, and leaves Y between them, so ChangeCount is 1.
TEST_F(ChangeLog, RevertRecordRestoresOnlyTheCurrentRecord)
{
    modify(2, QStringLiteral("X"));
    modify(3, QStringLiteral("Y"));
    modify(2, QStringLiteral("Z"));
    go(2);
    ds.RevertRecord();
    EXPECT_EQ(f("NAZWA")->AsString(), QStringLiteral("R2"));
    EXPECT_EQ(ds.UpdateStatus(), usUnmodified);
    EXPECT_EQ(ds.ChangeCount(), 1);
    go(3);
    EXPECT_EQ(f("NAZWA")->AsString(), QStringLiteral("Y"));
    // An inserted record reverted is gone.
    ds.AppendRecord({8, QStringLiteral("n"), Currency(0)});
    ds.RevertRecord();
    EXPECT_FALSE(ds.Locate(QStringLiteral("IDN"), 8));
}

// The log mixes an insert, two changes of one record and two deletes. The deleted rows must return
// to their old places, not to the end.
TEST_F(ChangeLog, CancelUpdatesRestoresEverything)
{
    ds.AppendRecord({6, QStringLiteral("nowy"), Currency(1)});
    modify(2, QStringLiteral("zmieniony"));
    modify(2, QStringLiteral("znowu"));
    go(5);
    ds.Delete();
    go(1);
    ds.Delete();
    ds.CancelUpdates();
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_EQ(keys(), (std::vector<int>{1, 2, 3, 4, 5}));
    go(2);
    EXPECT_EQ(f("NAZWA")->AsString(), QStringLiteral("R2"));
    EXPECT_EQ(ds.UpdateStatus(), usUnmodified);
}

// After a merge the present values are the originals: the old value of record 2 reads nowa,
// deleted record 3 cannot come back, and undo has nothing to work on.
TEST_F(ChangeLog, MergeChangeLogMakesChangesTheOriginals)
{
    modify(2, QStringLiteral("nowa"));
    go(3);
    ds.Delete();
    ds.MergeChangeLog();
    EXPECT_EQ(ds.ChangeCount(), 0);
    go(2);
    EXPECT_EQ(ds.UpdateStatus(), usUnmodified);
    EXPECT_EQ(f("NAZWA")->OldValue().ToString(), QStringLiteral("nowa"));
    EXPECT_EQ(keys(), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_FALSE(ds.UndoLastChange(true));
}

TEST_F(ChangeLog, WithoutLogChangesNothingIsLogged)
{
    ds.SetLogChanges(false);
    modify(2, QStringLiteral("bez logu"));
    go(3);
    ds.Delete();
    ds.AppendRecord({9, QStringLiteral("x"), Currency(0)});
    EXPECT_EQ(ds.ChangeCount(), 0);
    // Logging is on again before the cancel, yet the earlier changes are not picked up: 3 stays
    // deleted and 9 stays in.
    ds.SetLogChanges(true);
    ds.CancelUpdates();
    EXPECT_EQ(keys(), (std::vector<int>{1, 2, 4, 5, 9}));
}

TEST_F(ChangeLog, OldValuesAndStatusOfInsertedModifiedAndDeletedRecords)
{
    ds.Append();
    EXPECT_TRUE(f("KWOTA")->OldValue().IsEmpty());   // unassigned while inserting
    f("IDN")->SetAsInteger(10);
    ds.Post();
    EXPECT_EQ(ds.UpdateStatus(), usInserted);
    EXPECT_TRUE(f("KWOTA")->OldValue().IsEmpty());
    EXPECT_EQ(f("KWOTA")->AsInteger(), 0);

    go(1);
    ds.Edit();
    // The text uses a decimal comma. 12.34 equals raw 123400, as Currency counts in
    // ten-thousandths.
    f("KWOTA")->SetAsString(QStringLiteral("12,34"));
    EXPECT_EQ(f("KWOTA")->OldValue().ToCurrency(), Currency(10));
    EXPECT_EQ(f("KWOTA")->AsCurrency(), Currency::FromRaw(123400));
    ds.Post();
    EXPECT_EQ(ds.UpdateStatus(), usModified);
    EXPECT_EQ(f("KWOTA")->OldValue().ToCurrency(), Currency(10));

    go(5);
    ds.Delete();
    // Shows just the deleted records, which the normal view hides. Zero brings that view back with
    // 5 records: the starting five, plus record 10, less record 5.
    ds.SetStatusFilter(UpdateStatusBit(usDeleted));
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.UpdateStatus(), usDeleted);
    EXPECT_EQ(key(), 5);
    EXPECT_EQ(f("IDN")->OldValue().ToInt(), 5);
    ds.SetStatusFilter(0);
    EXPECT_EQ(ds.RecordCount(), 5);
}

TEST_F(ChangeLog, ContentRoundTripKeepsTheChangeLog)
{
    ds.AppendRecord({6, QStringLiteral("nowy"), Currency(1)});
    modify(2, QStringLiteral("zmieniony"));
    go(4);
    ds.Delete();

    TClientDataSet copy;
    // True takes the log along, so the copy can cancel the changes itself. It has 5 records before
    // and after that: record 6 leaves as record 4 returns.
    copy.SetContent(ds.GetContent(true));
    EXPECT_EQ(copy.ChangeCount(), 3);
    EXPECT_EQ(copy.RecordCount(), 5);
    ASSERT_TRUE(copy.Locate(QStringLiteral("IDN"), 2));
    EXPECT_EQ(copy.UpdateStatus(), usModified);
    EXPECT_EQ(copy.FieldByName(QStringLiteral("NAZWA"))->OldValue().ToString(), QStringLiteral("R2"));
    EXPECT_EQ(copy.FieldByName(QStringLiteral("KWOTA"))->AsCurrency(), Currency(20));
    ASSERT_TRUE(copy.Locate(QStringLiteral("IDN"), 6));
    EXPECT_EQ(copy.UpdateStatus(), usInserted);
    copy.CancelUpdates();
    EXPECT_EQ(copy.RecordCount(), 5);
    EXPECT_FALSE(copy.Locate(QStringLiteral("IDN"), 6));

    TClientDataSet plain;
    plain.SetContent(ds.GetContent(false));
    EXPECT_EQ(plain.ChangeCount(), 0);
    EXPECT_EQ(plain.RecordCount(), 5);
}

// Abort() throws EAbort out of the BeforePost handler and so out of Post. The dataset stays in
// dsEdit with nothing logged, and Cancel is needed to drop the typed text.
TEST_F(ChangeLog, RefusedPostIsAbandonedSilently)
{
    ds.BeforePost = [](TDataSet *) { Abort(); };
    go(2);
    ds.Edit();
    f("NAZWA")->SetAsString(QStringLiteral("odrzucony"));
    EXPECT_THROW(ds.Post(), EAbort);
    EXPECT_EQ(ds.State(), dsEdit);
    EXPECT_EQ(ds.ChangeCount(), 0);
    ds.Cancel();
    EXPECT_EQ(f("NAZWA")->AsString(), QStringLiteral("R2"));
}

TEST_F(ChangeLog, NewRecordEventSeesTemporaryKeys)
{
    int last = 0;
    std::vector<int> seen;
    ds.OnNewRecord = [&](TDataSet *d) {
        d->FieldByName(QStringLiteral("IDN"))->SetAsInteger(--last);
        seen.push_back(d->FieldByName(QStringLiteral("IDN"))->AsInteger());
    };
    for (int i = 0; i < 3; ++i) {
        ds.Append();
        EXPECT_FALSE(ds.Modified());   // the event's values do not count as the user's change
        f("NAZWA")->SetAsString(QStringLiteral("n%1").arg(i));
        ds.Post();
    }
    EXPECT_EQ(seen, (std::vector<int>{-1, -2, -3}));
    EXPECT_TRUE(ds.Locate(QStringLiteral("IDN"), -3));
    EXPECT_EQ(ds.UpdateStatus(), usInserted);
}

TEST_F(ChangeLog, RevertingManyRecordsKeepsTheOtherChangesInOrder)
{
    // Enough reverted records that the log squeezes out their entries.
    constexpr int Extra = 3000;
    // Logging is off while the rows are added, so they count as originals. Logged as inserts, they
    // would vanish on RevertRecord instead of going back to their old names.
    ds.SetLogChanges(false);
    for (int i = 6; i < 6 + Extra; ++i)
        ds.AppendRecord({i, QStringLiteral("R%1").arg(i), Currency(i)});
    ds.SetLogChanges(true);
    for (int pass = 1; pass <= 2; ++pass)
        for (ds.First(); !ds.Eof(); ds.Next()) {
            ds.Edit();
            f("NAZWA")->SetAsString(QStringLiteral("p%1 %2").arg(pass).arg(key()));
            ds.Post();
        }
    // The keys run from 1 to 3005 and each pass logs one entry per record, 6010 in all.
    ASSERT_EQ(ds.ChangeCount(), 2 * (5 + Extra));
    // Every record but each hundredth goes back as it was.
    for (ds.First(); !ds.Eof(); ds.Next())
        if (key() % 100 != 0)
            ds.RevertRecord();
    // 3005 / 100 rounds down to 30: keys 100, 200 up to 3000 keep both entries, which makes 60.
    const int kept = (5 + Extra) / 100;
    EXPECT_EQ(ds.ChangeCount(), 2 * kept);
    go(6);
    EXPECT_EQ(f("NAZWA")->AsString(), QStringLiteral("R6"));
    // The changes left undo newest first: the second pass, then the first.
    for (int pass = 2; pass >= 1; --pass)
        for (int k = kept; k >= 1; --k) {
            // Pass 2 is undone from key 3000 down to 100, giving the p1 names; pass 1 follows in
            // the same order and gives the R names.
            ASSERT_TRUE(ds.UndoLastChange(true));
            EXPECT_EQ(key(), k * 100);
            EXPECT_EQ(f("NAZWA")->AsString(),
                      pass == 2 ? QStringLiteral("p1 %1").arg(k * 100) : QStringLiteral("R%1").arg(k * 100));
        }
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_FALSE(ds.UndoLastChange(true));
}

TEST_F(ChangeLog, DropRecordsRemovesThemWithTheirChangesAndNoEvents)
{
    modify(2, QStringLiteral("zmiana"));
    modify(4, QStringLiteral("zostaje"));
    ds.AppendRecord({6, QStringLiteral("nowy"), Currency(60)});
    go(5);
    const TBookmark hidden = ds.GetBookmark();
    ds.Delete();
    // Seven bookmarks name four records to drop: 2, 6, 3 and 1. The repeat of 2, deleted record 5
    // and the empty bookmark add nothing to the returned count.
    std::vector<TBookmark> marks;
    for (int idn : {2, 6, 3, 1}) {
        go(idn);
        marks.push_back(ds.GetBookmark());
    }
    marks.push_back(marks.front());   // twice
    marks.push_back(hidden);          // a deleted record is passed over
    marks.push_back(TBookmark());

    int events = 0;
    ds.BeforeDelete = ds.AfterDelete = ds.BeforeScroll = ds.AfterScroll = [&](TDataSet *) { ++events; };
    int changes = 0;
    TDataSource source;
    source.SetDataSet(&ds);
    source.OnDataChange = [&](TDataSource *, TField *) { ++changes; };
    go(3);
    // go(3) may raise events of its own, so the counters start again here.
    events = changes = 0;
    EXPECT_EQ(ds.DropRecords(marks), 4);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(changes, 1);
    // The cursor left 3 for the record that followed it.
    EXPECT_EQ(key(), 4);
    EXPECT_EQ(ds.RecNo(), 1);
    // The changes of 4 and 5 are left: a modification and a delete.
    EXPECT_EQ(ds.ChangeCount(), 2);
    ds.BeforeDelete = ds.AfterDelete = ds.BeforeScroll = ds.AfterScroll = nullptr;
    EXPECT_EQ(keys(), (std::vector<int>{4}));
    // The drop itself is not in the log. The cancel brings back deleted record 5 and the old name
    // of 4, but none of the four dropped records.
    ds.CancelUpdates();
    EXPECT_EQ(keys(), (std::vector<int>{4, 5}));
    go(4);
    EXPECT_EQ(f("NAZWA")->AsString(), QStringLiteral("R4"));

    // The cursor stays on a record that remains; dropping the last one
    // leaves an empty set at no record.
    const TBookmark four = ds.GetBookmark();
    go(5);
    EXPECT_EQ(ds.DropRecords({four}), 1);
    EXPECT_EQ(key(), 5);
    EXPECT_EQ(ds.DropRecords({ds.GetBookmark()}), 1);
    EXPECT_TRUE(ds.IsEmpty());
    EXPECT_TRUE(ds.Eof() && ds.Bof());
    EXPECT_EQ(ds.RecNo(), -1);
}

TEST_F(ChangeLog, DeltaRecordsKeepTheValuesOfEachKindAndTakeLaterChanges)
{
    ds.Append();
    f("IDN")->SetAsInteger(6);
    f("NAZWA")->SetAsString(QStringLiteral("R6"));
    ds.Post();
    modify(2, QStringLiteral("zmiana"));
    go(3);
    ds.Edit();
    // Clear stores Null, which counts as a change. An Empty new value means the field was left
    // alone.
    f("KWOTA")->Clear();
    ds.Post();
    go(4);
    ds.Delete();
    std::vector<TDeltaRecord> delta = ds.DeltaRecords();
    ASSERT_EQ(delta.size(), 4u);
    // Value(0) yields the key whether it is held as a new value, as in an insert, or an old one,
    // as in a delete. The result refers into delta, so that vector must not grow meanwhile.
    auto find = [&](TUpdateKind kind, int idn) -> TDeltaRecord & {
        for (TDeltaRecord &d : delta)
            if (d.Kind() == kind && d.Value(0).ToInt() == idn)
                return d;
        ADD_FAILURE() << "no record " << idn;
        return delta.front();
    };
    TDeltaRecord &inserted = find(ukInsert, 6);
    TDeltaRecord &renamed = find(ukModify, 2);
    TDeltaRecord &cleared = find(ukModify, 3);
    TDeltaRecord &deleted = find(ukDelete, 4);
    struct Case {
        const char *name;
        const TDeltaRecord &d;
        std::vector<Variant> old, now;   // per field; Empty: not changed
    };
    const Variant e;
    const std::vector<Case> cases = {
        {"insert", inserted, {e, e, e}, {6, QStringLiteral("R6"), Variant::Null()}},
        {"rename", renamed, {2, QStringLiteral("R2"), Currency(20)}, {e, QStringLiteral("zmiana"), e}},
        {"clear", cleared, {3, QStringLiteral("R3"), Currency(30)}, {e, e, Variant::Null()}},
        {"delete", deleted, {4, QStringLiteral("R4"), Currency(40)}, {e, e, e}},
    };
    auto check = [](const Case &c) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            // Types are compared apart from values so that Null and Empty cannot pass for each
            // other, whatever the equality operator makes of them.
            EXPECT_EQ(c.d.OldValue(i).Type(), c.old[size_t(i)].Type());
            EXPECT_EQ(c.d.OldValue(i), c.old[size_t(i)]);
            EXPECT_EQ(c.d.NewValue(i).Type(), c.now[size_t(i)].Type());
            EXPECT_EQ(c.d.NewValue(i), c.now[size_t(i)]);
            EXPECT_EQ(c.d.Changed(i), !c.now[size_t(i)].IsEmpty());
        }
    };
    for (const Case &c : cases)
        check(c);
    // A hook may set a value the record did not keep; the record's other
    // values and those of the records beside it stay as they were.
    renamed.SetNewValue(2, Currency(99));
    inserted.SetOldValue(0, 6);
    deleted.SetNewValue(1, QStringLiteral("nowa"));
    check({"rename, hook",
           renamed,
           {2, QStringLiteral("R2"), Currency(20)},
           {e, QStringLiteral("zmiana"), Currency(99)}});
    check({"insert, hook", inserted, {6, e, e}, {6, QStringLiteral("R6"), Variant::Null()}});
    check({"delete, hook", deleted, {4, QStringLiteral("R4"), Currency(40)}, {e, QStringLiteral("nowa"), e}});
    check(cases[2]);
    // Records keep their values when the list moves them.
    const size_t at = size_t(&cleared - delta.data());
    std::vector<TDeltaRecord> moved;
    for (TDeltaRecord &d : delta)
        moved.push_back(std::move(d));
    check({"clear, moved", moved[at], {3, QStringLiteral("R3"), Currency(30)}, {e, e, Variant::Null()}});
}
