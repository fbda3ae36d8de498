/*
 * Exercises the dataset classes through their public calls: opening, navigation, typed and text
 * access to fields, editing, and the record store behind them. Most cases define fields on a
 * TClientDataSet, call CreateDataSet and append records, while one uses a subclass that fills the
 * store itself during Open. A TField reads whichever record is current, so the cases move the
 * cursor and read again through the same pointer. Writes need Edit or Append first and end with
 * Post or Cancel. Expected texts use a decimal comma, year-first dates and Polish messages.
 */
#include "db/ClientDataSet.h"
#include "core/Conversions.h"
#include "db/DataSource.h"
#include "core/Exceptions.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A dataset of three people: IDN, NAZWA, KWOTA, DATA.
void definePeople(TClientDataSet &ds)
{
    // The last argument makes the field required, which is read back later through Required().
    ds.FieldDefs().Add(QStringLiteral("IDN"), ftInteger, 0, true);
    ds.FieldDefs().Add(QStringLiteral("NAZWA"), ftString, 30);
    ds.FieldDefs().Add(QStringLiteral("KWOTA"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("DATA"), ftDate);
    // The definitions must be complete by now, since the fields are built from them, and records
    // can be appended only afterwards.
    ds.CreateDataSet();
    // The gaps are relied on elsewhere: record 1 has every value, record 2 has no DATA and record
    // 3 has no KWOTA.
    ds.AppendRecord({1, QStringLiteral("Kowalski"), 10.5, Variant::FromDateTime(EncodeDate(2024, 1, 2))});
    ds.AppendRecord({2, QStringLiteral("Nowak"), 20.0, Variant::Null()});
    ds.AppendRecord({3, QStringLiteral("Wiśniewski"), Variant::Null(), Variant::FromDateTime(EncodeDate(2024, 3, 4))});
    // Appending leaves the cursor on the newest record, so this puts callers on the one with IDN
    // 1.
    ds.First();
}

// A subclass that loads rows the way an SQL dataset does.
class LoadedDataSet : public TDataSet {
public:
    // Read at each load, so closing, changing it and opening again gives a different number of
    // records.
    int rows = 0;

protected:
    void InternalInitFieldDefs() override
    {
        // Open can run more than once on the same object; starting from an empty list keeps ID and
        // TEKST from being defined twice.
        FieldDefs().Clear();
        FieldDefs().Add(QStringLiteral("ID"), ftInteger);
        FieldDefs().Add(QStringLiteral("TEKST"), ftString, 10);
    }
    void LoadRecords() override
    {
        // Rows go in between BeginLoad and EndLoad, with the expected count given up front.
        BeginLoad(rows);
        // Columns are looked up once, before the loop, because values are written straight into
        // the store by row and column and not through the fields.
        const int idCol = FieldStoreColumn(FieldByName(QStringLiteral("ID")));
        const int textCol = FieldStoreColumn(FieldByName(QStringLiteral("TEKST")));
        for (int i = 0; i < rows; ++i) {
            int r = AppendLoadedRow();
            LoadStore().SetInt32(r, idCol, i + 1);
            // Every second row gets no text: i = 0 gives ID 1 with "t1", i = 1 gives ID 2 with a
            // TEKST that reads as Null.
            if (i % 2 == 0)
                LoadStore().SetString(r, textCol, QStringLiteral("t%1").arg(i + 1));
        }
        EndLoad();
    }
};

}   // namespace

TEST(DataSetOpen, CreateDataSetMakesFieldsOfTheDefinedClasses)
{
    TClientDataSet ds;
    definePeople(ds);
    ASSERT_EQ(ds.FieldCount(), 4);
    // qobject_cast gives null for an object of another class, so a non-null result proves the
    // class. The lower-case name also shows that the lookup ignores case.
    EXPECT_NE(qobject_cast<TIntegerField *>(ds.FieldByName(QStringLiteral("idn"))), nullptr);
    EXPECT_NE(qobject_cast<TStringField *>(ds.FieldByName(QStringLiteral("NAZWA"))), nullptr);
    EXPECT_NE(qobject_cast<TFloatField *>(ds.FieldByName(QStringLiteral("KWOTA"))), nullptr);
    EXPECT_NE(qobject_cast<TDateField *>(ds.FieldByName(QStringLiteral("DATA"))), nullptr);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAZWA"))->Size(), 30);
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("IDN"))->Required());
    // FieldNo counts from 1, so the third definition has number 3.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("KWOTA"))->FieldNo(), 3);
    EXPECT_EQ(ds.RecordCount(), 3);
    // AppendRecord posts what it adds, so no edit is left open.
    EXPECT_EQ(ds.State(), dsBrowse);
}

TEST(DataSetOpen, MissingFieldRaisesNamingIt)
{
    TClientDataSet ds;
    // The name has to be set because the expected message begins with it.
    ds.SetName(QStringLiteral("cdsOsoby"));
    definePeople(ds);
    try {
        ds.FieldByName(QStringLiteral("BRAK"));
        // Reached only if the lookup did not raise.
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("cdsOsoby: Pole 'BRAK' nie zostało znalezione"));
    }
    // FindField answers the same missing name with null, for callers that want to test for a field
    // without catching an exception.
    EXPECT_EQ(ds.FindField(QStringLiteral("BRAK")), nullptr);
}

TEST(DataSetOpen, SubclassLoadsRowsWithoutEvents)
{
    LoadedDataSet ds;
    ds.rows = 1000;
    int scrolls = 0;
    // Attached before Open so that a scroll event raised for any of the 1000 loaded rows would be
    // counted.
    ds.AfterScroll = [&](TDataSet *) { ++scrolls; };
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 1000);
    EXPECT_EQ(scrolls, 1);   // only the one after open
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 1);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("TEKST"))->AsString(), QStringLiteral("t1"));
    ds.Next();
    // The second row is one of those loaded without a text.
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("TEKST"))->IsNull());
    // A row written by the load is not a pending change.
    EXPECT_EQ(ds.UpdateStatus(), usUnmodified);
    ds.Close();
    EXPECT_EQ(ds.FieldCount(), 0);   // default fields go with the close
    ds.rows = 2;
    ds.Open();
    // The reopened dataset holds just the new rows; nothing of the first 1000 remains.
    EXPECT_EQ(ds.RecordCount(), 2);
}

TEST(DataSetNavigation, EofBofAndMoveBy)
{
    TClientDataSet ds;
    definePeople(ds);
    EXPECT_TRUE(ds.Bof());
    EXPECT_FALSE(ds.Eof());
    EXPECT_EQ(ds.RecNo(), 1);
    int seen = 0;
    while (!ds.Eof()) {
        ++seen;
        ds.Next();
    }
    // Next on the last record sets Eof but does not move, so three records are seen and RecNo
    // stays 3 after the loop.
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(ds.RecNo(), 3);
    // MoveBy returns the distance really covered: from record 3 only two records lie before, so -5
    // gives -2 and sets Bof.
    EXPECT_EQ(ds.MoveBy(-5), -2);
    EXPECT_TRUE(ds.Bof());
    // One step from record 1, which is where the cut-off move ended.
    EXPECT_EQ(ds.MoveBy(1), 1);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("IDN"))->AsInteger(), 2);
    ds.Last();
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAZWA"))->AsString(), QStringLiteral("Wiśniewski"));
    ds.SetRecNo(2);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("IDN"))->AsInteger(), 2);
}

// With no records Bof and Eof hold together. Reading a field gives Null or zero and Next does
// nothing, but Delete raises because there is no record to remove.
TEST(DataSetNavigation, EmptyDataSet)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("A"), ftInteger);
    ds.CreateDataSet();
    EXPECT_TRUE(ds.IsEmpty());
    EXPECT_TRUE(ds.Eof());
    EXPECT_TRUE(ds.Bof());
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("A"))->IsNull());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("A"))->AsInteger(), 0);
    EXPECT_THROW(ds.Delete(), EDatabaseError);
    ds.Next();
    EXPECT_TRUE(ds.Eof());
}

TEST(FieldValues, TypedReadsAndNulls)
{
    TClientDataSet ds;
    definePeople(ds);
    TField *kwota = ds.FieldByName(QStringLiteral("KWOTA"));
    TField *data = ds.FieldByName(QStringLiteral("DATA"));
    EXPECT_EQ(kwota->AsFloat(), 10.5);
    EXPECT_EQ(kwota->AsString(), QStringLiteral("10,5"));
    // 10.5 becomes 11, so the conversion neither truncates nor rounds a half to the even
    // neighbour, either of which would give 10.
    EXPECT_EQ(kwota->AsInteger(), 11);
    EXPECT_EQ(data->AsString(), QStringLiteral("2024-01-02"));
    EXPECT_EQ(data->Value().Type(), varDate);
    // The pointers fetched above stay valid and now read record 2, whose DATA is Null.
    ds.Next();
    EXPECT_TRUE(data->IsNull());
    EXPECT_TRUE(data->Value().IsNull());
    EXPECT_EQ(data->AsString(), QString());
    // A Null date reads as 0.0 here, so only IsNull tells it from a stored zero.
    EXPECT_EQ(data->AsDateTime(), 0.0);
    // Names joined by semicolons give an array Variant with the values in the order of the names.
    Variant both = ds.FieldValues(QStringLiteral("IDN;NAZWA"));
    ASSERT_TRUE(both.IsArray());
    EXPECT_EQ(both[0].ToInt(), 2);
    EXPECT_EQ(both[1].ToString(), QStringLiteral("Nowak"));
}

TEST(FieldValues, TextRoundTripsInTheKindOfEachFieldClassAndBlankClears)
{
    // One field and its value. The text must be in the exact form AsString produces, because it is
    // both written and compared. The kind is the Variant type expected back, and it also separates
    // the text fields from the others in the blank check.
    struct Case {
        const char *name;
        TFieldType type;
        int size;
        const char *text;
        VarType kind;
    };
    // The ftLargeint value does not fit in 32 bits, so a narrower conversion on the way would
    // show.
    const Case cases[] = {
        {"I", ftInteger, 0, "12", varInteger},   {"L", ftLargeint, 0, "9000000000", varInt64},
        {"F", ftFloat, 0, "1,5", varDouble},     {"C", ftBCD, 2, "2,25", varCurrency},
        {"D", ftDate, 0, "2024-05-06", varDate}, {"B", ftBoolean, 0, "True", varBoolean},
        {"S", ftString, 10, "abc", varUString},  {"M", ftMemo, 0, "długi tekst", varUString},
    };
    TClientDataSet ds;
    for (const Case &c : cases)
        ds.FieldDefs().Add(QString::fromLatin1(c.name), c.type, c.size);
    ds.CreateDataSet();
    ds.Append();
    for (const Case &c : cases)
        ds.FieldByName(QString::fromLatin1(c.name))->SetAsString(QString::fromUtf8(c.text));
    // The values are checked after posting, so they are read from the stored record and not from
    // the edit buffer.
    ds.Post();
    for (const Case &c : cases) {
        TField *f = ds.FieldByName(QString::fromLatin1(c.name));
        EXPECT_EQ(f->Value().Type(), c.kind) << c.name;
        EXPECT_EQ(f->AsString(), QString::fromUtf8(c.text)) << c.name;
    }
    // Blank text clears a value field; in a text field it is a text.
    ds.Edit();
    for (const Case &c : cases) {
        TField *f = ds.FieldByName(QString::fromLatin1(c.name));
        f->SetAsString(QStringLiteral("  "));
        // Two spaces leave S and M, the varUString cases, not Null; the other six become Null.
        EXPECT_EQ(f->IsNull(), c.kind != varUString) << c.name;
    }
    ds.Cancel();
}

TEST(FieldValues, BadTextLeavesTheRecordAsItWas)
{
    TClientDataSet ds;
    definePeople(ds);
    // Without an open edit the writes would raise EDatabaseError for the dataset's state before
    // the text mattered, and the EConvertError handler would not match.
    ds.Edit();
    struct Case {
        const char *field;
        const char *text;
        const char *message;
    };
    const Case cases[] = {
        {"IDN", "abc", "'abc' nie jest poprawną liczbą całkowitą"},
        {"KWOTA", "1,2,3", "'1,2,3' nie jest poprawną liczbą zmiennoprzecinkową"},
        {"DATA", "2024-13-45", "'2024-13-45' nie jest poprawną datą"},
    };
    for (const Case &c : cases) {
        TField *f = ds.FieldByName(QString::fromUtf8(c.field));
        Variant before = f->Value();
        try {
            f->SetAsString(QString::fromUtf8(c.text));
            // Records the failure without leaving the test, so the remaining fields are still
            // tried.
            ADD_FAILURE() << c.field;
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
        EXPECT_EQ(f->Value(), before) << c.field;
    }
    // Three refused writes must not count as a change to the record.
    EXPECT_FALSE(ds.Modified());
    ds.Cancel();
}

TEST(FieldValues, WritingOutsideEditModeRaises)
{
    TClientDataSet ds;
    definePeople(ds);
    // The dataset is still browsing, so the state alone refuses this write.
    EXPECT_THROW(ds.FieldByName(QStringLiteral("IDN"))->SetAsInteger(5), EDatabaseError);
    ds.FieldByName(QStringLiteral("NAZWA"))->SetReadOnly(true);
    ds.Edit();
    // Editing is now allowed, so what refuses this one is the field's own read-only flag.
    EXPECT_THROW(ds.FieldByName(QStringLiteral("NAZWA"))->SetAsString(QStringLiteral("X")), EDatabaseError);
    ds.Cancel();
}

TEST(FieldValues, TextsReadStayValidAfterTheDataSetChangesAndCloses)
{
    // Enough text for several chunks of the store, and one text longer than
    // a packed reference holds.
    const QString longText = QString(70000, u'ż') + QStringLiteral("koniec");
    // Row 777 gets the long text, 70006 characters; the others get a short one with their number.
    // It is a function of the row so that the expected value can be made again at the end.
    auto text = [&](int i) { return i == 777 ? longText : QStringLiteral("Wiersz %1 źdźbło").arg(i); };
    // Held by pointer so that the dataset can be destroyed while the texts read from it live on.
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs().Add(QStringLiteral("IDN"), ftInteger);
    ds->FieldDefs().Add(QStringLiteral("NAZWA"), ftMemo);
    ds->CreateDataSet();
    for (int i = 0; i < 5000; ++i)
        ds->AppendRecord({i, text(i)});
    TField *nazwa = ds->FieldByName(QStringLiteral("NAZWA"));
    std::vector<QString> read;
    for (ds->First(); !ds->Eof(); ds->Next())
        read.push_back(nazwa->AsString());
    // A held text is not changed by edits of the record or by later texts.
    ds->First();
    ds->Edit();
    nazwa->SetAsString(QStringLiteral("zmieniony"));
    ds->Post();
    // Another 5000 records make the store grow while the earlier texts are held.
    for (int i = 0; i < 5000; ++i)
        ds->AppendRecord({5000 + i, text(i)});
    // Changing a held text changes only that copy.
    read[1] += QStringLiteral(" dopisek");
    // From here on the texts must keep their own memory alive, as the dataset and its fields are
    // gone.
    ds.reset();
    ASSERT_EQ(read.size(), 5000u);
    for (int i = 0; i < 5000; ++i) {
        const QString expected = i == 1 ? text(1) + QStringLiteral(" dopisek") : text(i);
        // Comparing inside ASSERT_TRUE keeps a mismatch in the long row from printing 70006
        // characters.
        ASSERT_TRUE(read[size_t(i)] == expected) << i;
        // Terminated as Qt's own texts are.
        ASSERT_EQ(read[size_t(i)].utf16()[read[size_t(i)].size()], 0) << i;
    }
}

TEST(FieldValues, TextViewsReadWhatAsStringReads)
{
    // Stored texts are viewed where the store keeps them; other fields
    // convert into the caller's buffer. Either way the view holds what
    // AsString gives, Null and empty apart.
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("IDN"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("NAZWA"), ftString, 30);
    ds.FieldDefs().Add(QStringLiteral("OPIS"), ftMemo);
    ds.FieldDefs().Add(QStringLiteral("KWOTA"), ftBCD, 4);
    ds.FieldDefs().Add(QStringLiteral("DATA"), ftDate);
    // The data fields are made from their definitions before CreateDataSet, so that they stand
    // beside ETYKIETA, which is calculated and has no definition.
    for (int i = 0; i < ds.FieldDefs().Count(); ++i)
        ds.FieldDefs()[i].CreateField(&ds);
    auto *calc = new TStringField;
    calc->SetFieldName(QStringLiteral("ETYKIETA"));
    calc->SetFieldKind(fkCalculated);
    calc->SetDataSet(&ds);
    // Runs for the current record, so record 2 gets "nr 2".
    ds.OnCalcFields = [&](TDataSet *d) {
        calc->SetAsString(QStringLiteral("nr %1").arg(d->FieldByName(QStringLiteral("IDN"))->AsInteger()));
    };
    ds.CreateDataSet();
    const QString longText = QString(70000, u'ą') + QStringLiteral("koniec");
    ds.AppendRecord({1, QStringLiteral("Źdźbło"), longText, Currency::FromRaw(12345), 45000.0});
    // Empty texts here and Null ones in the next record let the isNull comparison tell the two
    // apart.
    ds.AppendRecord({2, QStringLiteral(""), QStringLiteral(""), Variant::Null(), Variant::Null()});
    ds.AppendRecord({3, Variant::Null(), Variant::Null(), Currency::FromRaw(-5), 45001.0});
    // The flag marks fields whose view must point at the same characters as AsString. The address
    // is not compared for empty views, which have no characters to share.
    const std::vector<std::pair<QString, bool>> fields = {
        {QStringLiteral("NAZWA"), true},  {QStringLiteral("OPIS"), true},  {QStringLiteral("IDN"), false},
        {QStringLiteral("KWOTA"), false}, {QStringLiteral("DATA"), false}, {QStringLiteral("ETYKIETA"), false}};
    auto check = [&](const char *when) {
        for (const auto &[name, stored] : fields) {
            SCOPED_TRACE(
                QStringLiteral("%1, record %2, %3").arg(name).arg(ds.RecNo()).arg(QLatin1String(when)).toStdString());
            TField *f = ds.FieldByName(name);
            const QStringView view = f->AsStringView();
            const QString text = f->AsString();
            EXPECT_EQ(view.toString(), text);
            EXPECT_EQ(view.isNull(), text.isNull());
            // A stored text is viewed where the store keeps it, which is
            // where the shared string of AsString points too.
            EXPECT_TRUE(!stored || view.isEmpty() ||
                        static_cast<const void *>(view.data()) == static_cast<const void *>(text.constData()));
        }
    };
    for (ds.First(); !ds.Eof(); ds.Next())
        check("browsing");
    // While editing, the view reads the edit buffer.
    ds.First();
    ds.Edit();
    ds.FieldByName(QStringLiteral("NAZWA"))->SetAsString(QStringLiteral("Zmieniona"));
    // One text is changed and the other cleared, so the editing check covers both a new value and
    // a Null in the buffer.
    ds.FieldByName(QStringLiteral("OPIS"))->Clear();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAZWA"))->AsStringView(), QStringLiteral("Zmieniona"));
    check("editing");
    ds.Post();
    check("posted");
}

TEST(FieldValues, InlineReadsFollowClearedCellsAndAGrowingStore)
{
    // The typed reads of a browsing dataset take the cell without its null
    // bit and through arrays that move as the store grows: a value cleared
    // afterwards must read as zero, and rows appended past every earlier
    // capacity (and texts past every earlier chunk) must read as written.
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("I"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("L"), ftLargeint);
    ds.FieldDefs().Add(QStringLiteral("D"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("C"), ftBCD, 4);
    ds.FieldDefs().Add(QStringLiteral("T"), ftDateTime);
    ds.FieldDefs().Add(QStringLiteral("S"), ftString, 40);
    ds.CreateDataSet();
    // Fetched once and used across all the appends, so each read has to follow the store to
    // wherever its arrays are now.
    TField *i = ds.FieldByName(QStringLiteral("I"));
    TField *l = ds.FieldByName(QStringLiteral("L"));
    TField *d = ds.FieldByName(QStringLiteral("D"));
    TField *c = ds.FieldByName(QStringLiteral("C"));
    TField *t = ds.FieldByName(QStringLiteral("T"));
    TField *s = ds.FieldByName(QStringLiteral("S"));
    auto text = [](int n) { return QStringLiteral("Łódź, wiersz %1").arg(n); };
    // Each value depends on n, so a read from a wrong row shows. The ftLargeint one passes the
    // signed 32-bit range from the first row on.
    for (int n = 1; n <= 20000; ++n) {
        ds.AppendRecord(
            {n, Variant(int64_t(n) * int64_t(3000000000)), n * 0.5, Currency::FromRaw(n * 7), 45000.0 + n, text(n)});
        // Reads while editing would come from the edit buffer; the inline path needs a browsing
        // dataset.
        ASSERT_EQ(ds.State(), dsBrowse);
        if (i->AsInteger() != n || l->AsLargeInt() != int64_t(n) * int64_t(3000000000) || d->AsFloat() != n * 0.5 ||
            c->AsCurrency() != Currency::FromRaw(n * 7) || double(t->AsDateTime()) != 45000.0 + n ||
            s->AsStringView() != text(n))
            FAIL() << "row " << n << " reads other values than were written";
    }
    // Clear every field of one record, and reuse a deleted record's row.
    ds.First();
    ds.Edit();
    for (TField *f : {i, l, d, c, t, s})
        f->Clear();
    ds.Post();
    // Moves from the cleared first record to the second and deletes it, freeing a row that held
    // values for the Null record to take.
    ds.Next();
    ds.Delete();
    ds.AppendRecord(
        {Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null()});
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "cleared record" : "record appended into a freed row");
        // First is the record cleared by editing, Last the one appended with Nulls.
        first ? ds.First() : ds.Last();
        for (TField *f : {i, l, d, c, t, s})
            EXPECT_TRUE(f->IsNull()) << f->FieldName().toStdString();
        // Each row held non-zero values before, so a zero here means the old value does not show
        // through behind the null flag.
        EXPECT_EQ(i->AsInteger(), 0);
        EXPECT_EQ(l->AsLargeInt(), 0);
        EXPECT_EQ(d->AsFloat(), 0.0);
        EXPECT_EQ(c->AsCurrency(), Currency());
        EXPECT_EQ(double(t->AsDateTime()), 0.0);
        EXPECT_TRUE(s->AsStringView().isNull());
    }
}
