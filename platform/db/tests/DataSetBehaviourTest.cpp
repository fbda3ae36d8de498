/*
 * Pins down how TClientDataSet behaves towards the code that uses it: searching, bookmarks,
 * notifications, editing, fields and filtering. Nearly all tests fill a dataset with the same four
 * towns through defineTowns(), act on it and then look at the cursor, the state or the field
 * values. Notifications are observed from two sides, through the dataset's event handlers and
 * through a RecordingLink attached by way of a TDataSource. Record keys run from 1 to 4 in
 * insertion order, so the key read by idn() also tells where the cursor stands.
 */
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Towns: IDN, MIASTO, KOD, LUDNOSC.
void defineTowns(TClientDataSet &ds)
{
    ds.FieldDefs().Add(QStringLiteral("IDN"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("MIASTO"), ftString, 30);
    ds.FieldDefs().Add(QStringLiteral("KOD"), ftString, 6);
    ds.FieldDefs().Add(QStringLiteral("LUDNOSC"), ftFloat);
    ds.CreateDataSet();
    ds.AppendRecord({1, QStringLiteral("Łódź"), QStringLiteral("90-001"), 670000.0});
    ds.AppendRecord({2, QStringLiteral("Kraków"), QStringLiteral("30-001"), 800000.0});
    ds.AppendRecord({3, QStringLiteral("Kołobrzeg"), QStringLiteral("78-100"), 46000.0});
    // The only record without a KOD; the search for a Null value relies on there being just one.
    ds.AppendRecord({4, QStringLiteral("Gdańsk"), Variant::Null(), 470000.0});
    // Makes the four records the unchanged base data, so that a test that counts or undoes changes
    // meets only its own.
    ds.MergeChangeLog();
    // Appending leaves the cursor on the last record; the tests expect to start on the first.
    ds.First();
}

// A data link that writes down what it hears.
class RecordingLink : public TDataLink {
public:
    std::vector<std::pair<TDataEvent, intptr_t>> events;
    int changed = 0, scrolled = 0, editing = 0, active = 0;

protected:
    void DataEvent(TDataEvent event, intptr_t info) override
    {
        events.emplace_back(event, info);
        // The base class must still get the event, since it is what turns events into calls of the
        // hooks below. Without this call the counters would stay at 0.
        TDataLink::DataEvent(event, info);
    }
    void DataSetChanged() override { ++changed; }
    void DataSetScrolled(int) override { ++scrolled; }
    void EditingChanged() override { ++editing; }
    void ActiveChanged() override { ++active; }
};

int idn(TDataSet &ds) { return ds.FieldByName(QStringLiteral("IDN"))->AsInteger(); }

}   // namespace

TEST(DataSetLocate, OptionsAndSeveralFields)
{
    TClientDataSet ds;
    defineTowns(ds);
    struct Case {
        const char *fields;
        Variant values;
        TLocateOptions options;
        // The key of the record to be found, or 0 when nothing may match; no town has the key 0.
        int expected;
    };
    // Options are flags joined with |, and 0 asks for an exact match. For several fields the names
    // are separated by semicolons and the values come as an array in the same order; all of them
    // must match, so 3 with "Kraków" finds nothing although each value occurs.
    const Case cases[] = {
        {"IDN", 3, 0, 3},
        {"IDN", QStringLiteral("2"), 0, 2},     // a number given as text
        {"IDN", 2.5, 0, 0},                     // a fraction matches no integer
        {"IDN", QStringLiteral("abc"), 0, 0},   // nor does a text that is no number
        {"MIASTO", QStringLiteral("Kraków"), 0, 2},
        {"MIASTO", QStringLiteral("KRAKÓW"), 0, 0},
        {"MIASTO", QStringLiteral("KRAKÓW"), loCaseInsensitive, 2},
        {"MIASTO", QStringLiteral("Ko"), loPartialKey, 3},
        {"MIASTO", QStringLiteral("ŁÓ"), loPartialKey | loCaseInsensitive, 1},
        {"MIASTO", QStringLiteral("Ko"), 0, 0},
        // Texts compare as the server compares them: trailing blanks do not
        // count, Polish letters are not their base letters, a prefix is LIKE's.
        {"MIASTO", QStringLiteral("Łódź  "), 0, 1},
        {"MIASTO", QStringLiteral("ŁÓDŹ "), loCaseInsensitive, 1},
        {"MIASTO", QStringLiteral("Lodz"), loCaseInsensitive, 0},
        {"MIASTO", QStringLiteral("kraków"), loPartialKey, 0},
        {"MIASTO", QStringLiteral("Kraków "), loPartialKey, 0},
        {"KOD", Variant::Null(), 0, 4},   // Null finds the empty value
        {"LUDNOSC", 46000, 0, 3},
        {"IDN;MIASTO", VarArrayOf({2, QStringLiteral("Kraków")}), 0, 2},
        {"IDN;MIASTO", VarArrayOf({3, QStringLiteral("Kraków")}), 0, 0},
    };
    for (const Case &c : cases) {
        // Gives each case the same starting point, which is also what lets the failed searches be
        // checked: the cursor must still be on key 1.
        ds.First();
        bool found = ds.Locate(QString::fromLatin1(c.fields), c.values, c.options);
        EXPECT_EQ(found, c.expected != 0) << c.fields << " " << c.values.ToString().toStdString();
        if (c.expected)
            EXPECT_EQ(idn(ds), c.expected) << c.fields;
        else
            EXPECT_EQ(idn(ds), 1) << "a failed Locate leaves the cursor where it was";
    }
    // An unknown field is an error in the call and throws; it is not reported as "not found".
    EXPECT_THROW(ds.Locate(QStringLiteral("BRAK"), 1), EDatabaseError);
}

TEST(DataSetLocate, LookupReadsWithoutMoving)
{
    TClientDataSet ds;
    defineTowns(ds);
    int scrolls = 0;
    ds.AfterScroll = [&](TDataSet *) { ++scrolls; };
    ds.Last();
    // Last() scrolls too, so the counter starts anew and from here on counts only what Lookup
    // causes.
    scrolls = 0;
    EXPECT_EQ(ds.Lookup(QStringLiteral("IDN"), 2, QStringLiteral("MIASTO")).ToString(), QStringLiteral("Kraków"));
    // Several result fields come back as an array in the order they were named; a single one comes
    // back as a plain value.
    Variant both = ds.Lookup(QStringLiteral("MIASTO"), QStringLiteral("Łódź"), QStringLiteral("IDN;KOD"));
    ASSERT_TRUE(both.IsArray());
    EXPECT_EQ(both[0].ToInt(), 1);
    EXPECT_EQ(both[1].ToString(), QStringLiteral("90-001"));
    // No match is reported as Null, without an exception.
    EXPECT_TRUE(ds.Lookup(QStringLiteral("IDN"), 99, QStringLiteral("MIASTO")).IsNull());
    // Lookup compares texts by the same rules as Locate: a trailing blank is ignored, and letter
    // case matters.
    EXPECT_EQ(ds.Lookup(QStringLiteral("MIASTO"), QStringLiteral("Gdańsk "), QStringLiteral("IDN")).ToInt(), 4);
    EXPECT_TRUE(ds.Lookup(QStringLiteral("MIASTO"), QStringLiteral("GDAŃSK"), QStringLiteral("IDN")).IsNull());
    // The cursor is still on the last record, where Last() put it, although records 1 and 2 were
    // read in between.
    EXPECT_EQ(idn(ds), 4);
    EXPECT_EQ(scrolls, 0);
}

TEST(DataSetBookmarks, CompareStoreAsTextAndFallBackWhenDeleted)
{
    TClientDataSet ds;
    defineTowns(ds);
    ds.SetRecNo(2);
    TBookmark b2 = ds.GetBookmark();
    ds.SetRecNo(4);
    TBookmark b4 = ds.GetBookmark();
    // The result follows the position of the records: -1 when the first bookmark comes earlier, 1
    // when it comes later, 0 for the same record.
    EXPECT_EQ(ds.CompareBookmarks(b2, b4), -1);
    EXPECT_EQ(ds.CompareBookmarks(b4, b2), 1);
    EXPECT_EQ(ds.CompareBookmarks(b2, b2), 0);

    // Kept as text in a list, read back and used.
    QStringList kept{b2.ToString(), b4.ToString()};
    ds.GotoBookmark(TBookmark::FromString(kept[0]));
    EXPECT_EQ(idn(ds), 2);
    // Text that is no bookmark gives an invalid one and does not throw, so a stored position has
    // to be checked before use.
    EXPECT_FALSE(TBookmark::FromString(QStringLiteral("xyz")).IsValid());

    // The way the shells save and restore the position: controls disabled
    // around it, the first record when the saved one is gone, and the
    // disable depth as it was before.
    ds.DisableControls();
    ds.DisableControls();
    TBookmark saved = ds.GetBookmark();
    ds.Delete();
    EXPECT_FALSE(ds.BookmarkValid(saved));
    // Going to a deleted record throws and does not pick a neighbour. That is why the restoring
    // code below asks BookmarkValid() first.
    EXPECT_THROW(ds.GotoBookmark(saved), EDatabaseError);
    if (ds.BookmarkValid(saved))
        ds.GotoBookmark(saved);
    else
        ds.First();
    ds.EnableControls();
    // The saved record, key 2, is gone, so the cursor was sent to the first one.
    EXPECT_EQ(idn(ds), 1);
    EXPECT_EQ(ds.DisableCount(), 1);
    ds.EnableControls();
    EXPECT_FALSE(ds.ControlsDisabled());
    ds.UndoLastChange(false);
    EXPECT_TRUE(ds.BookmarkValid(saved));   // the record is back, and so is its bookmark
}

TEST(DataSetControls, LinksHearEventsUnlessDisabled)
{
    TClientDataSet ds;
    TDataSource src;
    RecordingLink link;
    // The chain from link to source to dataset is complete before the dataset is opened, so the
    // link has to become active through the notification of the opening.
    link.SetDataSource(&src);
    src.SetDataSet(&ds);
    defineTowns(ds);
    EXPECT_TRUE(link.Active());

    link.events.clear();
    ds.Next();
    // The counter was not reset after the dataset was filled, so 1 also means that filling it and
    // calling First() did not reach DataSetScrolled.
    EXPECT_EQ(link.scrolled, 1);

    ds.Edit();
    EXPECT_TRUE(link.Editing());
    ds.Cancel();
    EXPECT_FALSE(link.Editing());

    // While disabled nothing arrives; enabling sends one data-set change.
    ds.DisableControls();
    ds.DisableControls();
    link.events.clear();
    link.changed = 0;
    ds.Next();
    ds.Next();
    // An event sent by hand is held back as well, and it is dropped, not delivered later.
    ds.DataEvent(deCheckMark, cmBeforeCheck);
    ds.EnableControls();
    EXPECT_TRUE(link.events.empty());
    ds.EnableControls();
    ASSERT_EQ(link.events.size(), 1u);
    EXPECT_EQ(link.events[0].first, deDataSetChange);
    EXPECT_EQ(link.changed, 1);

    // Closed and made again while disabled, the dataset has new fields: the
    // links hear a layout change, so none keeps a freed field.
    ds.DisableControls();
    ds.Close();
    ds.CreateDataSet();
    // Cleared just before enabling, so the list holds only what EnableControls() itself sends.
    link.events.clear();
    ds.EnableControls();
    ASSERT_EQ(link.events.size(), 1u);
    EXPECT_EQ(link.events[0].first, deLayoutChange);
    // The layout change was reported once. A further pair of calls is back to the ordinary
    // data-set change, giving two events in all.
    ds.DisableControls();
    ds.EnableControls();
    ASSERT_EQ(link.events.size(), 2u);
    EXPECT_EQ(link.events[1].first, deDataSetChange) << "only once";

    // The check-mark event carries its code to every link.
    link.events.clear();
    for (int code : {cmBeforeCheck, cmAfterCheck, cmBeforeUncheckAll, cmAfterUncheckAll})
        ds.DataEvent(deCheckMark, code);
    ASSERT_EQ(link.events.size(), 4u);
    // The numbers are written out so that reordering the enumeration or changing the codes fails
    // here: deCheckMark is 7, cmAfterCheck is 2002 and cmAfterUncheckAll is 2128.
    EXPECT_EQ(link.events[0].first, TDataEvent(7));
    EXPECT_EQ(link.events[1].second, 2002);
    EXPECT_EQ(link.events[3].second, 2128);

    // A disabled data source stays silent.
    src.SetEnabled(false);
    // The dataset is still open; a link counts as active only while its source is enabled too.
    EXPECT_FALSE(link.Active());
    link.events.clear();
    ds.Next();
    // A change of state may still be announced by a disabled source, but no event about data or
    // position.
    for (const auto &e : link.events)
        EXPECT_EQ(e.first, deUpdateState);
    // Enabled again so that the inactive link at the end is the result of Close() and not of the
    // source.
    src.SetEnabled(true);

    ds.Close();
    EXPECT_FALSE(link.Active());
}

TEST(DataSetControls, DataSourceOutlivesItsDataSet)
{
    TDataSource src;
    RecordingLink link;
    link.SetDataSource(&src);
    {
        // The dataset is destroyed at the end of this block while the source and the link live on.
        // The source must forget its pointer by then, or it would be left pointing at a freed
        // object.
        TClientDataSet ds;
        src.SetDataSet(&ds);
        defineTowns(ds);
    }
    EXPECT_EQ(src.DataSet(), nullptr);
    EXPECT_FALSE(link.Active());
}

TEST(DataSetEvents, OrderOfEditingEvents)
{
    TClientDataSet ds;
    defineTowns(ds);
    std::vector<std::string> log;
    // Makes a handler that writes down its own name. The log is held by reference and the name as
    // a pointer, which stays valid because only string literals are passed.
    auto note = [&](const char *what) { return [&log, what](TDataSet *) { log.push_back(what); }; };
    // The handlers are set after the towns were added, so the log starts with the Append() below.
    ds.BeforeInsert = note("BeforeInsert");
    ds.AfterInsert = note("AfterInsert");
    ds.OnNewRecord = note("OnNewRecord");
    ds.BeforePost = note("BeforePost");
    ds.AfterPost = note("AfterPost");
    ds.BeforeEdit = note("BeforeEdit");
    ds.AfterEdit = note("AfterEdit");
    ds.BeforeCancel = note("BeforeCancel");
    ds.AfterCancel = note("AfterCancel");
    ds.BeforeDelete = note("BeforeDelete");
    ds.AfterDelete = note("AfterDelete");
    ds.BeforeScroll = note("BeforeScroll");
    ds.AfterScroll = note("AfterScroll");

    ds.Append();
    ds.FieldByName(QStringLiteral("IDN"))->SetAsInteger(5);
    ds.Post();
    ds.Edit();
    ds.Cancel();
    ds.Delete();
    // Append gives the first five, with OnNewRecord inside the insert, so its values are set
    // before AfterInsert runs. Post, Edit and Cancel give a pair each without scrolling. Delete
    // moves to another record, so its scroll events are nested: BeforeScroll comes ahead of
    // AfterDelete, and AfterScroll closes the sequence.
    const std::vector<std::string> expected = {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert",
                                               "AfterScroll",  "BeforePost",   "AfterPost",   "BeforeEdit",
                                               "AfterEdit",    "BeforeCancel", "AfterCancel", "BeforeDelete",
                                               "BeforeScroll", "AfterDelete",  "AfterScroll"};
    EXPECT_EQ(log, expected);
}

TEST(DataSetEditing, InsertGoesBeforeTheCurrentRecordAppendAtTheEnd)
{
    TClientDataSet ds;
    defineTowns(ds);
    ds.SetRecNo(2);
    ds.InsertRecord({10, QStringLiteral("Radom")});
    // Record numbers start at 1. The new record takes number 2 from Kraków, which moves to 3; the
    // cursor stays on the new one.
    EXPECT_EQ(ds.RecNo(), 2);
    ds.AppendRecord({11, QStringLiteral("Opole")});
    // Four towns and one insert make five, so the appended record is number 6, wherever the cursor
    // stood before.
    EXPECT_EQ(ds.RecNo(), 6);
    std::vector<int> order;
    for (ds.First(); !ds.Eof(); ds.Next())
        order.push_back(idn(ds));
    EXPECT_EQ(order, (std::vector<int>{1, 10, 2, 3, 4, 11}));
    // Cancelling an insert leaves no record.
    ds.Insert();
    ds.Cancel();
    EXPECT_EQ(ds.RecordCount(), 6);
}

TEST(DataSetEditing, RequiredFieldAndCheckBrowseMode)
{
    TClientDataSet ds;
    defineTowns(ds);
    ds.FieldByName(QStringLiteral("MIASTO"))->SetRequired(true);
    ds.Append();
    ds.FieldByName(QStringLiteral("IDN"))->SetAsInteger(7);
    // Written out as try and catch because the text of the message is checked too. FAIL() ends the
    // test when Post() lets the empty field pass.
    try {
        ds.Post();
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Pole 'MIASTO' musi mieć wartość"));
    }
    // A refused Post() leaves the record open for editing, so the missing value can be filled in
    // and posted again.
    EXPECT_EQ(ds.State(), dsInsert);
    ds.FieldByName(QStringLiteral("MIASTO"))->SetAsString(QStringLiteral("Płock"));
    ds.Next();   // a move posts the changed record
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_TRUE(ds.Locate(QStringLiteral("MIASTO"), QStringLiteral("Płock")));
    // An unchanged edit is cancelled by a move and logs nothing.
    int changes = ds.ChangeCount();
    ds.Edit();
    ds.First();
    EXPECT_EQ(ds.ChangeCount(), changes);
}

TEST(DataSetFields, CalculatedAndLookupFields)
{
    TClientDataSet towns;
    defineTowns(towns);

    TClientDataSet people;
    // Fields created by hand have to be attached before CreateDataSet(), which then builds the
    // dataset from them.
    auto *id = new TIntegerField;
    id->SetFieldName(QStringLiteral("ID"));
    id->SetDataSet(&people);
    auto *town = new TIntegerField;
    town->SetFieldName(QStringLiteral("MIASTO_IDN"));
    town->SetDataSet(&people);
    auto *label = new TStringField;
    label->SetFieldName(QStringLiteral("OPIS"));
    label->SetFieldKind(fkCalculated);
    label->SetDataSet(&people);
    auto *townName = new TStringField;
    townName->SetFieldName(QStringLiteral("MIASTO"));
    townName->SetFieldKind(fkLookup);
    // The lookup takes MIASTO_IDN of the current person, finds the town with that IDN and shows
    // its MIASTO. The towns dataset must stay open as long as the values are read.
    townName->SetLookupDataSet(&towns);
    townName->SetKeyFields(QStringLiteral("MIASTO_IDN"));
    townName->SetLookupKeyFields(QStringLiteral("IDN"));
    townName->SetLookupResultField(QStringLiteral("MIASTO"));
    townName->SetDataSet(&people);
    int calcs = 0;
    // Runs with the dataset in the state dsCalcFields, the one in which OPIS may be written. The
    // handler reads the lookup field MIASTO, so that value must be available before or during the
    // calculation.
    people.OnCalcFields = [&](TDataSet *d) {
        ++calcs;
        EXPECT_EQ(d->State(), dsCalcFields);
        d->FieldByName(QStringLiteral("OPIS"))
            ->SetAsString(QStringLiteral("#%1 z %2")
                              .arg(d->FieldByName(QStringLiteral("ID"))->AsInteger())
                              .arg(d->FieldByName(QStringLiteral("MIASTO"))->AsString()));
    };
    people.CreateDataSet();
    // ID and MIASTO_IDN are stored; OPIS and MIASTO are worked out and have no definition.
    EXPECT_EQ(people.FieldDefs().Count(), 2);   // definitions of the data fields only
    // The two values go to ID and MIASTO_IDN, so person 1 belongs to town 2, Kraków, and person 2
    // to town 3, Kołobrzeg.
    people.AppendRecord({1, 2});
    people.AppendRecord({2, 3});
    people.First();
    EXPECT_EQ(label->AsString(), QStringLiteral("#1 z Kraków"));
    people.Next();
    EXPECT_EQ(townName->AsString(), QStringLiteral("Kołobrzeg"));
    EXPECT_EQ(label->AsString(), QStringLiteral("#2 z Kołobrzeg"));
    // Calculated values follow an edit, and cannot be written outside the calculation.
    people.Edit();
    // Changing the key is enough: the lookup and the text built from it follow at once, before any
    // Post(). The Cancel() below brings back key 3 and with it the old town.
    town->SetAsInteger(1);
    EXPECT_EQ(label->AsString(), QStringLiteral("#2 z Łódź"));
    EXPECT_THROW(label->SetAsString(QStringLiteral("x")), EDatabaseError);
    people.Cancel();
    EXPECT_EQ(townName->AsString(), QStringLiteral("Kołobrzeg"));
    // A Locate on a calculated field works through the fields.
    EXPECT_TRUE(people.Locate(QStringLiteral("MIASTO"), QStringLiteral("Kraków")));
    // The search started on person 2 and had to move back to person 1, the one whose town is
    // Kraków.
    EXPECT_EQ(id->AsInteger(), 1);
    // Walking without reading calculated fields calculates nothing.
    calcs = 0;
    for (people.First(); !people.Eof(); people.Next())
        id->AsInteger();
    EXPECT_EQ(calcs, 0);
}

TEST(DataSetFields, TextEventsAndFormats)
{
    TClientDataSet ds;
    defineTowns(ds);
    TField *key = ds.FieldByName(QStringLiteral("IDN"));
    // Replaces the text shown, not the value. AsString inside the handler returns the plain value,
    // so for key 1 the text stays "1", while -1 and 0 get their own wording.
    key->OnGetText = [](TField *f, QString &text, bool) {
        int v = f->AsInteger();
        text = v < 0 ? QStringLiteral("Nowy") : v == 0 ? QStringLiteral("<Nowy>") : f->AsString();
    };
    EXPECT_EQ(key->DisplayText(), QStringLiteral("1"));
    ds.Append();
    key->SetAsInteger(-1);
    EXPECT_EQ(key->DisplayText(), QStringLiteral("Nowy"));
    EXPECT_EQ(key->Text(), QStringLiteral("Nowy"));
    key->SetAsInteger(0);
    EXPECT_EQ(key->DisplayText(), QStringLiteral("<Nowy>"));

    TField *miasto = ds.FieldByName(QStringLiteral("MIASTO"));
    // SetText() goes through this handler, which has to store the value itself. It uses
    // SetAsString(), which writes to the field directly; "Sopot" is stored as "SOPOT".
    miasto->OnSetText = [](TField *f, const QString &text) { f->SetAsString(text.toUpper()); };
    miasto->SetText(QStringLiteral("Sopot"));
    EXPECT_EQ(miasto->AsString(), QStringLiteral("SOPOT"));
    // Drops the appended record and returns to an existing one, whose LUDNOSC of 670000 is read
    // next.
    ds.Cancel();

    auto *ludnosc = qobject_cast<TFloatField *>(ds.FieldByName(QStringLiteral("LUDNOSC")));
    // The cast gives null for a field of another class, and the lines below use the pointer
    // unchecked.
    ASSERT_NE(ludnosc, nullptr);
    EXPECT_EQ(ludnosc->DisplayText(), QStringLiteral("670000"));
    ludnosc->SetDisplayFormat(QStringLiteral("#,##0.00"));
    EXPECT_EQ(ludnosc->DisplayText(), QStringLiteral("670 000,00"));
    EXPECT_EQ(ludnosc->Text(), QStringLiteral("670 000,00"));   // no edit format: the display format
    // With an edit format set, Text() uses it and no longer shows the grouping and decimals of the
    // display format.
    ludnosc->SetEditFormat(QStringLiteral("0"));
    EXPECT_EQ(ludnosc->Text(), QStringLiteral("670000"));
    EXPECT_EQ(ludnosc->Alignment(), taRightJustify);

    // A string field refuses a value longer than its size and keeps its own.
    ds.Edit();
    const QString kod = ds.FieldByName(QStringLiteral("KOD"))->AsString();
    // Ten characters for a field of size 6. The value is refused whole, not cut to fit.
    EXPECT_THROW(ds.FieldByName(QStringLiteral("KOD"))->SetAsString(QStringLiteral("12-3456789")), EDatabaseError);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("KOD"))->AsString(), kod);
    ds.Cancel();
}

TEST(DataSetFields, ValueKindsOfTheFieldClasses)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("B"), ftBoolean);
    ds.FieldDefs().Add(QStringLiteral("S"), ftSmallint);
    ds.FieldDefs().Add(QStringLiteral("L"), ftLargeint);
    ds.FieldDefs().Add(QStringLiteral("C"), ftBCD, 2);
    ds.FieldDefs().Add(QStringLiteral("T"), ftDateTime);
    ds.FieldDefs().Add(QStringLiteral("M"), ftMemo);
    ds.FieldDefs().Add(QStringLiteral("G"), ftBlob);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName(QStringLiteral("B"))->SetAsString(QStringLiteral("True"));
    ds.FieldByName(QStringLiteral("S"))->SetAsInteger(300);
    // 40000 is above 32767, the largest 16-bit value. The refused call leaves 300 in place, as the
    // check after Post() shows.
    EXPECT_THROW(ds.FieldByName(QStringLiteral("S"))->SetAsInteger(40000), EDatabaseError);
    ds.FieldByName(QStringLiteral("L"))->SetAsString(QStringLiteral("9000000000"));
    ds.FieldByName(QStringLiteral("C"))->SetAsFloat(12.345);
    ds.FieldByName(QStringLiteral("T"))->SetAsString(QStringLiteral("2024-05-06 07:08"));
    ds.FieldByName(QStringLiteral("M"))->SetAsString(QString(100000, QLatin1Char('x')));
    // The length is given because the data begins with a zero byte; taken as a C string it would
    // be empty.
    ds.FieldByName(QStringLiteral("G"))->SetAsBytes(QByteArray("\x00\x01\xff", 3));
    ds.Post();
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("B"))->AsBoolean());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("S"))->AsInteger(), 300);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("L"))->AsLargeInt(), 9000000000LL);
    // 9000000000 does not fit into 32 bits. Reading it as an integer throws instead of returning a
    // truncated number.
    EXPECT_THROW(ds.FieldByName(QStringLiteral("L"))->AsInteger(), EConvertError);
    // The raw value counts ten-thousandths, so 12.345 is 123450. The third decimal is kept
    // although the field was defined with a size of 2.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("C"))->AsCurrency(), Currency::FromRaw(123450));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("C"))->Value().Type(), varCurrency);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("T"))->AsDateTime(), EncodeDateTime(2024, 5, 6, 7, 8, 0, 0));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("M"))->AsString().size(), 100000);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("G"))->AsBytes(), QByteArray("\x00\x01\xff", 3));
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("G"))->IsBlob());
}

TEST(DataSetFilter, FilterHookDecidesTheView)
{
    TClientDataSet ds;
    defineTowns(ds);
    // Called for a record to decide whether it belongs to the view; the limit leaves out only
    // Kołobrzeg with 46000.
    ds.OnFilterRecord = [](TDataSet *d, bool &accept) {
        accept = d->FieldByName(QStringLiteral("LUDNOSC"))->AsFloat() > 100000;
    };
    ds.SetFiltered(true);
    EXPECT_EQ(ds.RecordCount(), 3);
    // A record outside the view cannot be found, although its key 3 is in the data.
    EXPECT_FALSE(ds.Locate(QStringLiteral("IDN"), 3));
    ds.SetFiltered(false);
    // The filter only hid the record; with it switched off all four are counted again.
    EXPECT_EQ(ds.RecordCount(), 4);
}
