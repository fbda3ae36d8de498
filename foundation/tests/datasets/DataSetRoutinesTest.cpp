/*
 * Checks the status texts shown for a dataset, the search for an unused field value, the copying
 * of one record with exclusions and the filling of empty date fields. Two helpers build a
 * one-column table of names with a chosen field size and append rows to it. Output parameters are
 * preset to a marker text before many of the calls, so the tests can tell a value that was written
 * from one that was left alone. The date test replaces the global clock and has to put it back.
 */
#include "datasets/DataSetRoutines.h"

#include "db/ClientDataSet.h"

#include <gtest/gtest.h>

namespace {

void makeNames(TClientDataSet &ds, int size)
{
    ds.FieldDefs().Add(QStringLiteral("NAZWA"), ftString, size);
    ds.CreateDataSet();
}

// Posts at once, so the dataset is back in browse mode and the row counts for the next search.
void appendName(TClientDataSet &ds, const QString &name)
{
    ds.Append();
    ds.FieldByName(QStringLiteral("NAZWA"))->SetAsString(name);
    ds.Post();
}

}   // namespace

TEST(DataSetRoutines, PositionTextsOfAFilteredDatasetWithCheckedRows)
{
    QString position = QStringLiteral("x"), filter = QStringLiteral("x"), state = QStringLiteral("keep");
    // Without a dataset the state text keeps its old value, while the position and filter texts
    // are written.
    DataSetStatusTexts(nullptr, false, 0, position, filter, state);
    EXPECT_EQ(state, QStringLiteral("keep"));
    DataSetPositionText(nullptr, false, 0, position, filter);
    EXPECT_EQ(position, QStringLiteral(" (Brak pozycji)"));
    EXPECT_EQ(filter, QString());

    TClientDataSet ds;
    makeNames(ds, 20);
    for (int i = 1; i <= 10; ++i)
        appendName(ds, QStringLiteral("N%1").arg(i));
    // Accepts every row: the count stays 10, so the filter text must come from the filter being
    // switched on and not from rows being hidden.
    ds.OnFilterRecord = [](TDataSet *, bool &accept) { accept = true; };
    ds.SetFiltered(true);
    ds.SetRecNo(3);
    DataSetPositionText(&ds, false, 2, position, filter);
    EXPECT_EQ(position, QStringLiteral(" Pozycja 3 z 10, ... zaznacz.: 2"));
    EXPECT_EQ(filter, QStringLiteral(" Kartoteka filtrowana"));
    // With true only the number of records is given, and the checked rows are left out even though
    // 2 is passed.
    DataSetStatusTexts(&ds, true, 2, position, filter, state);
    EXPECT_EQ(position, QStringLiteral(" Pozycji 10"));
    EXPECT_EQ(state, QStringLiteral(" Aktywna w oczekiwaniu"));
    ds.Edit();
    // Zero checked rows leave the ending off.
    DataSetStatusTexts(&ds, false, 0, position, filter, state);
    EXPECT_EQ(state, QStringLiteral(" Modyfikacja aktualnej pozycji..."));
    EXPECT_EQ(position, QStringLiteral(" Pozycja 3 z 10"));
    ds.Cancel();
    // Gives 3 for an open dataset with rows in browse mode, 1 for a closed one and 0 for none.
    EXPECT_EQ(DataSetDataState(&ds), 3);
    ds.Close();
    EXPECT_EQ(DataSetDataState(&ds), 1);
    EXPECT_EQ(DataSetDataState(nullptr), 0);
}

TEST(DataSetRoutines, MakeUniqueFieldValueStopsAtTheFieldSize)
{
    TClientDataSet ds;
    // Eight characters are just enough for "abcde(4)", that is five letters, two brackets and one
    // digit.
    makeNames(ds, 8);
    appendName(ds, QStringLiteral("abcde"));
    // Takes the numbers 1 to 9 except 4, so the first free one is a gap and not the number after
    // the last.
    for (int i = 1; i <= 9; ++i)
        if (i != 4)
            appendName(ds, QStringLiteral("abcde(%1)").arg(i));
    QString value = QStringLiteral("unchanged");
    ASSERT_TRUE(MakeUniqueFieldValue(&ds, ds.FieldByName(QStringLiteral("NAZWA")), QStringLiteral("abcde"), value));
    EXPECT_EQ(value, QStringLiteral("abcde(4)"));
    appendName(ds, QStringLiteral("abcde(4)"));
    value = QStringLiteral("unchanged");
    // With 4 taken as well, the next candidate is "abcde(10)", nine characters in a field of
    // eight. The search gives up and leaves value as it was.
    EXPECT_FALSE(MakeUniqueFieldValue(&ds, ds.FieldByName(QStringLiteral("NAZWA")), QStringLiteral("abcde"), value));
    EXPECT_EQ(value, QStringLiteral("unchanged"));
    EXPECT_FALSE(MakeUniqueFieldValue(nullptr, nullptr, QStringLiteral("a"), value));
}

TEST(DataSetRoutines, CopyRecordValuesSkipsExcludedNamesAtTheirListEnd)
{
    // ID counts as excluded because a name matches at the end of an entry: "GUID;" contains "ID;".
    // GU does not match, since a separator must follow it. Case is ignored, and the last entry may
    // lack its semicolon.
    EXPECT_TRUE(NameInExcludedList(QStringLiteral("ID"), QStringLiteral("GUID;")));
    EXPECT_TRUE(NameInExcludedList(QStringLiteral("guid"), QStringLiteral("GUID")));
    EXPECT_FALSE(NameInExcludedList(QStringLiteral("GU"), QStringLiteral("GUID;")));
    EXPECT_FALSE(NameInExcludedList(QStringLiteral("NAZWA"), QStringLiteral("GUID;")));

    TClientDataSet source, target;
    for (TClientDataSet *ds : {&source, &target}) {
        ds->FieldDefs().Add(QStringLiteral("GUID"), ftString, 38);
        ds->FieldDefs().Add(QStringLiteral("ID"), ftInteger);
        ds->FieldDefs().Add(QStringLiteral("NAZWA"), ftString, 20);
        ds->CreateDataSet();
    }
    source.AppendRecord({Variant(QStringLiteral("{G}")), Variant(5), Variant(QStringLiteral("Kowalski"))});
    // The target is in browse mode, so the call itself starts the new record. Excluding GUID
    // leaves ID empty as well, by the end-of-entry match above; a caller who wants ID copied must
    // not list a name that ends in it.
    CopyRecordValues(&source, &target, QStringLiteral("GUID;"), true);
    EXPECT_EQ(target.State(), dsInsert);
    EXPECT_TRUE(target.FieldByName(QStringLiteral("GUID"))->IsNull());
    EXPECT_TRUE(target.FieldByName(QStringLiteral("ID"))->IsNull());
    EXPECT_EQ(target.FieldByName(QStringLiteral("NAZWA"))->AsString(), QStringLiteral("Kowalski"));
    // Posts the pending insert, which makes the record count.
    DataSetPostEdit(&target);
    EXPECT_EQ(target.RecordCount(), 1);
    EXPECT_EQ(FirstSemicolonItem(QStringLiteral("A;B")), QStringLiteral("A"));
    EXPECT_EQ(FirstSemicolonItem(QStringLiteral("AB")), QStringLiteral("AB"));
}

TEST(DataSetRoutines, DateFieldsTakeADateOnlyWhenNullOrZero)
{
    // Fixes the clock at noon, the half being half a day, so the expected values are the same on
    // each run.
    SetNowProvider([] { return EncodeDate(2026, 3, 14) + 0.5; });
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("DATA"), ftDateTime);
    ds.CreateDataSet();
    TField *f = ds.FieldByName(QStringLiteral("DATA"));
    const TDateTime given = EncodeDate(2025, 1, 2);
    struct Case {
        Variant start;
        bool now;
        TDateTime expect;
    };
    // A zero date is treated like a null and gets replaced; a real date stays, whichever of the
    // two routines is called.
    const Case cases[] = {
        {Variant::Null(), true, EncodeDate(2026, 3, 14) + 0.5},
        {Variant::FromDateTime(0), true, EncodeDate(2026, 3, 14) + 0.5},
        {Variant::FromDateTime(EncodeDate(2020, 5, 5)), true, EncodeDate(2020, 5, 5)},
        {Variant::Null(), false, given},
        {Variant::FromDateTime(0), false, given},
        {Variant::FromDateTime(EncodeDate(2020, 5, 5)), false, EncodeDate(2020, 5, 5)},
    };
    for (const Case &c : cases) {
        // A new record for each case, cancelled at its end, so no date carries over.
        ds.Append();
        f->SetValue(c.start);
        if (c.now)
            SetDateFieldNow(f);
        else
            SetDateFieldIfEmpty(f, given);
        EXPECT_EQ(f->AsDateTime(), c.expect) << VarToStr(c.start).toStdString() << c.now;
        ds.Cancel();
    }
    // The provider is global, and later tests in the same process would go on seeing the fixed
    // time.
    SetNowProvider(nullptr);
    SetDateFieldNow(nullptr);
}
