/*
 * Exercises the routines that move values between datasets or change many records at once, on
 * in-memory tables built within each test. One helper creates a table from a list of columns, the
 * other joins one field's texts over the whole table, so that a column can be compared as a single
 * string. Besides the values, the tests check what a call leaves behind: the dataset's state, the
 * cursor and the disable count. Routines that write into the current record get a target already
 * in insert or edit mode, except where the routine is expected to start the edit itself.
 */
#include "datasets/DataSetRoutines.h"

#include "db/ClientDataSet.h"

#include <gtest/gtest.h>

namespace {

struct Column {
    QString name;
    TFieldType type;
    // Passed on to FieldDefs().Add as it stands; columns that leave it out, such as the integers,
    // get 0.
    int size = 0;
};

// Leaves the dataset open and empty. The order of the columns matters, because AppendRecord fills
// the fields by position.
void define(TClientDataSet &ds, std::initializer_list<Column> columns)
{
    for (const Column &c : columns)
        ds.FieldDefs().Add(c.name, c.type, c.size);
    ds.CreateDataSet();
}

// Visits the records in view order, so an active index or filter shapes the result. It reads the
// stored text, not the display text. A null gives an empty item: three null records read as ",,",
// while an empty dataset and a single null record both read as an empty string. The cursor is
// moved to the end, so a check of the position has to come before this call.
QString texts(TDataSet &ds, const QString &field)
{
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next())
        out << ds.FieldByName(field)->AsString();
    return out.join(u',');
}

}   // namespace

TEST(DataSetCopy, MatchingFieldsTakeZeroForNullNumbersOnlyWithTheFlag)
{
    TClientDataSet source, target, list;
    define(
        source,
        {{"I", ftInteger}, {"F", ftFloat}, {"C", ftCurrency}, {"B", ftBCD, 2}, {"S", ftString, 10}, {"N", ftInteger}});
    define(target,
           {{"I", ftInteger},
            {"F", ftFloat},
            {"C", ftCurrency},
            {"B", ftBCD, 2},
            {"S", ftString, 10},
            {"N", ftInteger},
            {"X", ftInteger}});
    // The list says which field names to copy. All its columns are integers, even for F, C, B and
    // S, so the copy must go by name and take the types from elsewhere. Y is in neither of the
    // other datasets and must be passed over.
    define(list,
           {{"I", ftInteger},
            {"F", ftInteger},
            {"C", ftInteger},
            {"B", ftInteger},
            {"S", ftInteger},
            {"N", ftInteger},
            {"X", ftInteger},
            {"Y", ftInteger}});
    // Only N has a value: it shows an ordinary copy, while the nulls in the other fields show what
    // the flag does.
    source.AppendRecord(
        {Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(), Variant(7)});

    struct Case {
        bool zero;
        const char *expectNumbers;   // I,F,C,B as texts
    };
    for (const Case &c : {Case{true, "0,0,0,0"}, Case{false, ",,,"}}) {
        target.Append();
        // Set before the copy, so that a routine clearing fields it cannot match would be noticed.
        target.FieldByName("X")->SetAsInteger(5);
        CopyMatchingFieldValues(&target, &source, &list, c.zero);
        QStringList numbers;
        for (const char *n : {"I", "F", "C", "B"})
            numbers << target.FieldByName(n)->AsString();
        EXPECT_EQ(numbers.join(u','), QString::fromLatin1(c.expectNumbers)) << c.zero;
        // A text has no zero to take, so its null is copied as null with the flag on or off.
        EXPECT_TRUE(target.FieldByName("S")->IsNull());
        EXPECT_EQ(target.FieldByName("N")->AsInteger(), 7);
        EXPECT_EQ(target.FieldByName("X")->AsInteger(), 5);   // not in the source
        // Drops the unposted record, so the next case starts from a new one.
        target.Cancel();
    }
    target.Append();
    // The call without a flag keeps nulls, as passing false does.
    CopyMatchingFieldValuesDefault(&target, &source, &list);
    EXPECT_TRUE(target.FieldByName("I")->IsNull());
    target.Cancel();
}

// Only neighbours are compared: the rows A,A,B,B,B,C,A give A,B,C,A, and the last A is added
// although the target already holds one. For values without repeats the source has to be sorted by
// the field.
TEST(DataSetCopy, AppendDistinctValuesTakesEachRunOnceWithItsDisplayText)
{
    TClientDataSet source, target;
    define(source, {{"KOD", ftString, 5}});
    define(target, {{"KOD", ftString, 5}, {"OPIS", ftString, 20}});
    for (const char *k : {"A", "A", "B", "B", "B", "C", "A"})
        source.AppendRecord({Variant(QString::fromLatin1(k))});
    // Makes the display text differ from the stored one, which tells the two target columns apart.
    // The handler reads the field it is given, not a captured one, so it also works when attached
    // to another dataset's field.
    source.FieldByName("KOD")->OnGetText = [](TField *f, QString &text, bool) { text = "kod " + f->AsString(); };
    // Starts at a depth of one, so the last check shows that the routine restores the count and
    // does not just reset it to zero.
    source.DisableControls();

    AppendDistinctValues(&source, &target, "KOD", "OPIS");
    EXPECT_EQ(texts(target, "KOD"), QStringLiteral("A,B,C,A"));
    EXPECT_EQ(texts(target, "OPIS"), QStringLiteral("kod A,kod B,kod C,kod A"));
    EXPECT_EQ(target.State(), dsBrowse);
    target.First();
    // The target's key field was given no handler here, so the text shows that the routine passed
    // the source's handler on to it.
    EXPECT_EQ(target.FieldByName("KOD")->DisplayText(), QStringLiteral("kod A"));
    EXPECT_EQ(source.DisableCount(), 1);
}

TEST(DataSetCopy, DeleteConsecutiveDuplicatesKeepsOneOfEachRun)
{
    // Each letter of the first string becomes one record. Runs stand at the start (AAB), at the
    // end (ABBB) and side by side (ABBCC), because a delete changes which record the cursor stands
    // on. In ABA the equal values are not neighbours, so both stay.
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},           {"A", "A"},     {"AA", "A"},      {"AAA", "A"},
        {"ABBCC", "A,B,C"}, {"AAB", "A,B"}, {"ABA", "A,B,A"}, {"ABBB", "A,B"},
    };
    for (const auto &[rows, expected] : cases) {
        TClientDataSet ds;
        define(ds, {{"KOD", ftString, 5}});
        for (const QChar c : QString::fromLatin1(rows))
            ds.AppendRecord({Variant(QString(c))});
        DeleteConsecutiveDuplicates(&ds, "KOD");
        EXPECT_EQ(texts(ds, "KOD"), QString::fromLatin1(expected)) << rows;
        EXPECT_EQ(ds.DisableCount(), 0);
    }
}

TEST(DataSetCopy, SetFieldValueOnAllRecordsReachesRowsThatMoveOrLeaveTheView)
{
    // An index on the field moves each changed record to the end; a filter
    // on it hides each changed record. Every record must still be changed.
    TClientDataSet indexed;
    define(indexed, {{"ID", ftInteger}, {"X", ftInteger}});
    for (int i = 1; i <= 4; ++i)
        indexed.AppendRecord({Variant(i), Variant(i)});
    // With X as the index a plain First/Next loop fails: in 1,2,3,4 the first record becomes 9 and
    // sorts last, the cursor goes with it, and Next meets the end with 2, 3 and 4 unchanged.
    indexed.SetIndexFieldNames("X");
    // Starting in the middle shows that records before the cursor are reached too.
    indexed.SetRecNo(2);
    SetFieldValueOnAllRecords(&indexed, "X", Variant(9));
    EXPECT_EQ(texts(indexed, "X"), QStringLiteral("9,9,9,9"));
    EXPECT_EQ(indexed.DisableCount(), 0);

    TClientDataSet filtered;
    define(filtered, {{"ID", ftInteger}, {"X", ftInteger}});
    for (int i = 1; i <= 4; ++i)
        filtered.AppendRecord({Variant(i), Variant(0)});
    // A record set to 1 leaves the view at once and the next one takes its place, so a loop
    // calling Next after each post would pass over every second record.
    filtered.SetFilter("X = 0");
    filtered.SetFiltered(true);
    SetFieldValueOnAllRecords(&filtered, "X", Variant(1));
    EXPECT_EQ(filtered.RecordCount(), 0);
    // The changed records can be read only with the filter off.
    filtered.SetFiltered(false);
    EXPECT_EQ(texts(filtered, "X"), QStringLiteral("1,1,1,1"));

    // The cursor goes back to its record.
    TClientDataSet plain;
    define(plain, {{"ID", ftInteger}, {"X", ftInteger}});
    for (int i = 1; i <= 3; ++i)
        plain.AppendRecord({Variant(i), Variant(i)});
    plain.SetRecNo(2);
    SetFieldValueOnAllRecords(&plain, "X", Variant::Null());
    // Checked before texts(), which moves the cursor.
    EXPECT_EQ(plain.FieldByName("ID")->AsInteger(), 2);
    EXPECT_EQ(texts(plain, "X"), QStringLiteral(",,"));

    // A failing post leaves the dataset in browse mode with its controls on.
    plain.BeforePost = [](TDataSet *) { throw EDatabaseError("odmowa"); };
    // The first post throws, and the exception has to reach the caller after the open edit is
    // cancelled and the controls are enabled again.
    EXPECT_THROW(SetFieldValueOnAllRecords(&plain, "X", Variant(1)), EDatabaseError);
    EXPECT_EQ(plain.State(), dsBrowse);
    EXPECT_EQ(plain.DisableCount(), 0);
}

TEST(DataSetCopy, ValuesByListsAndFromAnotherDataset)
{
    TClientDataSet source, target;
    define(source, {{"ID", ftInteger}, {"NAZWA", ftString, 20}});
    define(target, {{"IDK", ftInteger}, {"NAZWAK", ftString, 20}});
    source.AppendRecord({Variant(3), Variant(QStringLiteral("Kowalski"))});
    target.Append();
    // Lists of different lengths copy nothing.
    CopyFieldsByLists(&source, &target, "ID;NAZWA", "IDK");
    EXPECT_TRUE(target.FieldByName("IDK")->IsNull());
    // Names are paired by position, ID with IDK and NAZWA with NAZWAK, and the blank after the
    // semicolon is not part of a name.
    CopyFieldsByLists(&source, &target, "ID; NAZWA", "IDK;NAZWAK");
    EXPECT_EQ(target.FieldByName("IDK")->AsInteger(), 3);
    EXPECT_EQ(target.FieldByName("NAZWAK")->AsString(), QStringLiteral("Kowalski"));
    target.Post();

    // The target field's dataset goes into edit by itself.
    source.Edit();
    source.FieldByName("NAZWA")->SetAsString("Nowak");
    source.Post();
    AssignFieldFromDataSet(target.FieldByName("NAZWAK"), "NAZWA", &source);
    EXPECT_EQ(target.State(), dsEdit);
    EXPECT_EQ(target.FieldByName("NAZWAK")->AsString(), QStringLiteral("Nowak"));
    // A field of another type takes the value converted.
    CopyFieldValue(source.FieldByName("ID"), target.FieldByName("NAZWAK"));
    EXPECT_EQ(target.FieldByName("NAZWAK")->AsString(), QStringLiteral("3"));
    target.Post();

    source.AppendRecord({Variant(8), Variant(QStringLiteral("Zieliński"))});
    // Puts the cursor on the record with ID 3, so finding 8 requires a move.
    source.First();
    target.Edit();
    target.FieldByName("IDK")->SetAsInteger(8);
    // Looks for the target field's value, 8, in the source's ID. On success the source stays on
    // the record found, ready for its other fields to be read.
    EXPECT_TRUE(LocateByFieldValue(target.FieldByName("IDK"), "ID", &source));
    EXPECT_EQ(source.FieldByName("NAZWA")->AsString(), QStringLiteral("Zieliński"));
    source.Close();
    // A closed source counts as not found and raises no exception.
    EXPECT_FALSE(LocateByFieldValue(target.FieldByName("IDK"), "ID", &source));
    AssignFieldFromDataSet(target.FieldByName("NAZWAK"), "NAZWA", &source);   // closed source: nothing
}

TEST(DataSetCopy, LookupResultCopiesTheMappedFieldsThatBothSidesHave)
{
    TClientDataSet lookup, target;
    define(lookup, {{"ID", ftInteger}, {"NAZWA", ftString, 20}, {"MIASTO", ftString, 20}});
    define(target, {{"KOD", ftInteger}, {"NAZWA_K", ftString, 20}, {"MIASTO_K", ftString, 20}});
    lookup.AppendRecord({Variant(1), Variant(QStringLiteral("Kowalski")), Variant(QStringLiteral("Kraków"))});
    lookup.AppendRecord({Variant(2), Variant(QStringLiteral("Nowak")), Variant(QStringLiteral("Gdańsk"))});
    target.AppendRecord({Variant::Null(), Variant::Null(), Variant::Null()});
    // Each entry is lookup field=target field; entries end at a line break or a semicolon, and
    // blanks around names are dropped. BRAK is in neither dataset and the last entry has no equals
    // sign: these must be skipped without disturbing the value already copied to NAZWA_K.
    const QString mapping = QStringLiteral("NAZWA=NAZWA_K\r\nMIASTO = MIASTO_K;BRAK=NAZWA_K;NAZWA=BRAK;zle");

    lookup.First();
    // The cursor is on key 1 while key 2 is asked for, so the values must come from a search by
    // key. KOD takes the key itself.
    EXPECT_TRUE(CopyLookupResult(&lookup, &target, true, "KOD", "ID", mapping, Variant(2)));
    EXPECT_EQ(target.State(), dsEdit);
    EXPECT_EQ(target.FieldByName("NAZWA_K")->AsString(), QStringLiteral("Nowak"));
    EXPECT_EQ(target.FieldByName("MIASTO_K")->AsString(), QStringLiteral("Gdańsk"));
    EXPECT_EQ(target.FieldByName("KOD")->AsInteger(), 2);
    EXPECT_EQ(lookup.RecNo(), 1);   // Lookup does not move the cursor
    target.Cancel();

    // A key that no row holds changes nothing, though the lookup has data.
    EXPECT_TRUE(CopyLookupResult(&lookup, &target, true, "KOD", "ID", mapping, Variant(5)));
    EXPECT_EQ(target.State(), dsBrowse);

    // From the current record, with one mapped field.
    EXPECT_TRUE(CopyLookupResult(&lookup, &target, false, "KOD", "ID", "MIASTO=MIASTO_K", Variant()));
    EXPECT_EQ(target.FieldByName("MIASTO_K")->AsString(), QStringLiteral("Kraków"));
    EXPECT_EQ(target.FieldByName("KOD")->AsInteger(), 1);
    target.Cancel();

    lookup.EmptyDataSet();
    // An empty lookup and a null one both give false.
    EXPECT_FALSE(CopyLookupResult(&lookup, &target, false, "KOD", "ID", mapping, Variant()));
    EXPECT_FALSE(CopyLookupResult(nullptr, &target, false, "KOD", "ID", mapping, Variant()));
}
