/*
 * Drives TJClientDataSet through an in-memory dataset whose calculated field depends on a factor
 * the test can change, so a kept total and a recomputed one can be told apart. The helper struct
 * loads five records, merges the change log and stands on the first one; the tests then suspend,
 * filter, move and delete from that known start. The last test needs no records: it checks the
 * text built for a failed update and that the error window is asked for once fake services supply
 * a screen.
 */
#include "tests/datasets/FieldOfClass.h"
#include "datasets/DataSetRoutines.h"
#include "datasets/JClientDataSet.h"
#include "support/FakeServices.h"

#include "db/DataSource.h"

#include <gtest/gtest.h>

namespace {

// An in-memory dataset: ID and QTY, and the calculated TOTAL = QTY * factor.
struct CalcDataSet {
    TJClientDataSet ds;
    int factor = 2;
    int calls = 0;
    CalcDataSet()
    {
        CreateDataSetField(FieldOfClass<TIntegerField>, &ds, "ID");
        CreateDataSetField(FieldOfClass<TIntegerField>, &ds, "QTY");
        CreateDataSetField(FieldOfClass<TIntegerField>, &ds, "TOTAL", DefaultProviderFlags, fkCalculated);
        // The handler keeps this struct's address and reads factor at each call, so the struct has
        // to stay in place while ds can still calculate.
        ds.OnCalcFields = [this](TDataSet *d) {
            ++calls;
            d->FieldByName("TOTAL")->SetAsInteger(d->FieldByName("QTY")->AsInteger() * factor);
        };
        ds.CreateDataSet();
        // QTY runs from 10 to 50, so with factor 2 the totals are 20, 40, 60, 80 and 100. TOTAL
        // gets no value here because it is calculated.
        for (int i = 1; i <= 5; ++i)
            ds.AppendRecord({Variant(i), Variant(i * 10)});
        ds.MergeChangeLog();
        ds.First();
    }
    int total() const { return ds.FieldByName("TOTAL")->AsInteger(); }
};

}   // namespace

TEST(JClientDataSet, CalcSuspendKeepsOnCalcFieldsFromRunningAndNests)
{
    CalcDataSet c;
    EXPECT_EQ(c.total(), 20);
    c.ds.BeginCalcSuspend();
    c.ds.BeginCalcSuspend();
    // Taken after the suspends, so calculations made while loading or by the read above do not
    // matter.
    const int before = c.calls;
    c.ds.Next();
    EXPECT_TRUE(c.ds.FieldByName("TOTAL")->IsNull());
    // Two begins and one end leave one suspension in force, so the move to ID 3 still finds TOTAL
    // null.
    c.ds.EndCalcSuspend();
    EXPECT_TRUE(c.ds.IsCalcSuspended());
    c.ds.Next();
    EXPECT_TRUE(c.ds.FieldByName("TOTAL")->IsNull());
    EXPECT_EQ(c.calls, before);
    // The count never goes below zero: one more end does not make the next
    // suspend a no-op.
    c.ds.EndCalcSuspend();
    c.ds.EndCalcSuspend();
    EXPECT_FALSE(c.ds.IsCalcSuspended());
    // Calculates record 3, skipped while suspended: QTY 30 * 2 = 60.
    c.ds.CalcActiveRecord();
    EXPECT_EQ(c.total(), 60);
    c.ds.BeginCalcSuspend();
    EXPECT_TRUE(c.ds.IsCalcSuspended());
    c.ds.EndCalcSuspend();
}

TEST(JClientDataSet, CalcActiveRecordRecomputesAndTellsTheControls)
{
    CalcDataSet c;
    EXPECT_EQ(c.total(), 20);
    TDataSource src;
    src.SetDataSet(&c.ds);
    int changes = 0;
    // Set after SetDataSet, so a notice sent on attaching would not be counted.
    src.OnDataChange = [&](TDataSource *, TField *) { ++changes; };
    c.factor = 3;
    EXPECT_EQ(c.total(), 20);   // kept for the record until recomputed
    c.ds.CalcActiveRecord();
    EXPECT_EQ(c.total(), 30);
    EXPECT_EQ(changes, 1);
    c.ds.Close();
    c.ds.CalcActiveRecord();   // closed: nothing to do
}

TEST(JClientDataSet, ReapplyFilterFiltersAgainOnTheSameRecord)
{
    CalcDataSet c;
    int limit = 5;
    c.ds.OnFilterRecord = [&](TDataSet *d, bool &accept) { accept = d->FieldByName("ID")->AsInteger() <= limit; };
    c.ds.ReapplyFilter();   // not filtered: the handler is not asked
    EXPECT_EQ(c.ds.RecordCount(), 5);
    c.ds.SetFiltered(true);
    c.ds.Locate("ID", Variant(2));
    // The handler sees limit by reference, but the dataset filters again only when told to.
    // Records 1 to 3 then pass, and the current one, ID 2, is among them.
    limit = 3;
    c.ds.ReapplyFilter();
    EXPECT_EQ(c.ds.RecordCount(), 3);
    EXPECT_EQ(c.ds.FieldByName("ID")->AsInteger(), 2);
}

TEST(JClientDataSet, SaveAndRestoreBookmarkGoBackOrToTheFirstRecord)
{
    CalcDataSet c;
    c.ds.Locate("ID", Variant(4));
    c.ds.SaveBookmark();
    EXPECT_TRUE(c.ds.ControlsDisabled());
    c.ds.First();
    EXPECT_TRUE(c.ds.RestoreBookmark());
    EXPECT_FALSE(c.ds.ControlsDisabled());
    EXPECT_EQ(c.ds.FieldByName("ID")->AsInteger(), 4);

    c.ds.SaveBookmark();
    // With the marked record gone, RestoreBookmark returns false and goes to the first record, but
    // it still enables the controls that SaveBookmark disabled.
    c.ds.Delete();
    EXPECT_FALSE(c.ds.RestoreBookmark());
    EXPECT_FALSE(c.ds.ControlsDisabled());
    EXPECT_EQ(c.ds.FieldByName("ID")->AsInteger(), 1);
}

TEST(JClientDataSet, ChoiceForFieldIsAskedOnlyForAField)
{
    CalcDataSet c;
    std::vector<std::pair<TField *, TField *>> asked;
    c.ds.DoChoiceForField(c.ds.FieldByName("ID"), nullptr);   // no handler: nothing
    c.ds.ChoiceForField = [&](TField *f, TField *lookup) { asked.emplace_back(f, lookup); };
    c.ds.DoChoiceForField(nullptr, c.ds.FieldByName("QTY"));
    c.ds.DoChoiceForField(c.ds.FieldByName("ID"), c.ds.FieldByName("QTY"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, c.ds.FieldByName("ID"));
    EXPECT_EQ(asked[0].second, c.ds.FieldByName("QTY"));
}

TEST(JClientDataSet, UpdateErrorTextNamesTheKindTheDataSetAndTheCode)
{
    TJClientDataSet ds;
    ds.SetName(QStringLiteral("cdsTowar"));
    const EUpdateError error(QStringLiteral("Duplicate entry"), 1062);
    const struct {
        TUpdateKind kind;
        const char *word;
    } cases[] = {{ukModify, "Modyfikacja"}, {ukInsert, "Wstawianie"}, {ukDelete, "Usuwanie"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        // The error's own message is not part of this text; ShowUpdateError hands it to the window
        // separately, which is the part after the bar below.
        EXPECT_EQ(TJClientDataSet::UpdateErrorText(&ds, error, c.kind),
                  QStringLiteral("zapisu danych na serwerze (") + QString::fromUtf8(c.word) +
                      QStringLiteral(").\r\n\r\nNazwa Providera: \"cdsTowar\"\r\nBłąd zapisu nr: 1062"));
    }
    // Without a screen nothing is shown; with one, the error window.
    TJClientDataSet::ShowUpdateError(&ds, error, ukInsert);
    FakeServicesScope services;
    TJClientDataSet::ShowUpdateError(&ds, error, ukInsert);
    ASSERT_EQ(services.Screen->Calls.size(), 1);
    EXPECT_EQ(services.Screen->Calls[0],
              QStringLiteral("ShowError:") + TJClientDataSet::UpdateErrorText(&ds, error, ukInsert) +
                  QStringLiteral("|Duplicate entry"));
}
