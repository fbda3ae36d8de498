// Data packets, filters, constraints, indexes, clones and master/detail of
// the client dataset.

#include "db/ClientDataPacket.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "core/Exceptions.h"
#include "core/ObjectTextStream.h"
#include "db/tests/PreferencesPacket.h"
#include "core/PropertyInfo.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Six records with keys 1 to 6, amounts 10 to 60, a memo on the odd keys and Null on the even
// ones, and a blob that differs by its last byte. The change log is empty when a test starts.
class Cursor : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.FieldDefs().Add("IDN", ftInteger);
        ds.FieldDefs().Add("NAZWA", ftString, 30);
        ds.FieldDefs().Add("KWOTA", ftCurrency);
        ds.FieldDefs().Add("OPIS", ftMemo);
        ds.FieldDefs().Add("DANE", ftBlob);
        ds.FieldDefs().Add("DZIEN", ftDate);
        ds.CreateDataSet();
        // Byte order of these names differs from Polish alphabetical order, and ala and Ala differ
        // by case alone. The filter, index and key tests spell out results that rest on these
        // names in this order.
        const char *names[] = {"Żak", "ala", "Łoś", "Bęben", "lis", "Ala"};
        // The blob bytes start with a zero, so the length 3 is given outright; otherwise the text
        // would end at once. The key is added as a fourth byte.
        for (int i = 1; i <= 6; ++i)
            ds.AppendRecord({i, QString::fromUtf8(names[i - 1]), Variant(Currency::FromInt(i * 10)),
                             i % 2 ? Variant(QStringLiteral("opis\n%1").arg(i)) : Variant::Null(),
                             Variant(QString::fromLatin1(QByteArray("\x00\xff\x80", 3) + char(i))),
                             Variant::FromDateTime(EncodeDate(2024, 1, i))});
        ds.MergeChangeLog();
        ds.First();
    }
    TField *f(TDataSet &d, const char *name) { return d.FieldByName(QString::fromLatin1(name)); }
    std::vector<int> keys(TDataSet &d)
    {
        std::vector<int> r;
        for (d.First(); !d.Eof(); d.Next())
            r.push_back(f(d, "IDN")->AsInteger());
        return r;
    }
    std::vector<int> keys() { return keys(ds); }
    // Logs one modification, one delete and one insert, so ChangeCount is 3. Records 2 and 4 must
    // be present, so a second call needs the first one cancelled. The new name holds quotes, angle
    // brackets and an ampersand, which XML text has to escape.
    void makeChanges()
    {
        ASSERT_TRUE(ds.Locate("IDN", 2));
        ds.Edit();
        f(ds, "NAZWA")->SetAsString(QStringLiteral("zmieniona"));
        f(ds, "OPIS")->SetValue(Variant::Null());
        ds.Post();
        ASSERT_TRUE(ds.Locate("IDN", 4));
        ds.Delete();
        ds.AppendRecord(
            {7, QStringLiteral("nowy \"<&>\""), Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null()});
    }
    // Fields, rows in order with all values, and the pending changes.
    void expectSameContent(TClientDataSet &a, TClientDataSet &b)
    {
        ASSERT_EQ(a.FieldCount(), b.FieldCount());
        for (int i = 0; i < a.FieldCount(); ++i) {
            EXPECT_EQ(a.Fields()[i]->FieldName(), b.Fields()[i]->FieldName());
            EXPECT_EQ(a.Fields()[i]->DataType(), b.Fields()[i]->DataType()) << a.Fields()[i]->FieldName().toStdString();
            EXPECT_EQ(a.Fields()[i]->Size(), b.Fields()[i]->Size()) << a.Fields()[i]->FieldName().toStdString();
        }
        EXPECT_EQ(a.ChangeCount(), b.ChangeCount());
        ASSERT_EQ(a.RecordCount(), b.RecordCount());
        a.First();
        b.First();
        for (; !a.Eof(); a.Next(), b.Next()) {
            EXPECT_EQ(a.UpdateStatus(), b.UpdateStatus());
            for (int i = 0; i < a.FieldCount(); ++i) {
                EXPECT_EQ(a.Fields()[i]->Value(), b.Fields()[i]->Value()) << a.Fields()[i]->FieldName().toStdString();
                EXPECT_EQ(a.Fields()[i]->OldValue(), b.Fields()[i]->OldValue())
                    << a.Fields()[i]->FieldName().toStdString();
            }
        }
        // The deleted record comes back on both sides when its delete is undone.
        a.CancelUpdates();
        b.CancelUpdates();
        // Neither dataset has pending changes any more, so a caller that compares again must first
        // repeat its changes.
        EXPECT_EQ(keys(a), keys(b));
    }

    TClientDataSet ds;
};

}   // namespace

TEST_F(Cursor, PreferencesPacketOpensWithItsFieldTypes)
{
    TClientDataSet prefs;
    prefs.SetXMLData(QString::fromLatin1(kPreferencesPacket));
    ASSERT_TRUE(prefs.Active());
    ASSERT_EQ(prefs.FieldCount(), 9);
    const TFieldType types[] = {ftString, ftString, ftInteger, ftMemo, ftString, ftInteger, ftMemo, ftBlob, ftString};
    // A size of 0 in this table means that the size is not compared.
    const int sizes[] = {50, 250, 0, 0, 250, 0, 0, 0, 38};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(prefs.Fields()[i]->DataType(), types[i]) << i;
        if (sizes[i]) {
            EXPECT_EQ(prefs.Fields()[i]->Size(), sizes[i]) << i;
        }
    }
    EXPECT_EQ(prefs.RecordCount(), 0);
    // The packet has fields but no rows, so one row is added, merged and sent through XML text.
    // The line break in the memo has to come back.
    prefs.AppendRecord({"Okno", "1", 3, "a\nb", "", 1, Variant::Null(), Variant(QString::fromLatin1("\x01\x02")), "x"});
    prefs.MergeChangeLog();
    TClientDataSet again;
    again.SetXMLData(prefs.XMLData());
    ASSERT_EQ(again.RecordCount(), 1);
    EXPECT_EQ(again.FieldByName("ValueList")->AsString(), QStringLiteral("a\nb"));
}

TEST_F(Cursor, XmlTextCarriesFieldsRowsAndPendingChanges)
{
    makeChanges();
    ASSERT_EQ(ds.ChangeCount(), 3);
    TClientDataSet copy;
    copy.SetXMLData(ds.XMLData());
    expectSameContent(ds, copy);
}

TEST_F(Cursor, DataFilesAndStreamsCarryTheSame)
{
    makeChanges();
    // All four copies are taken before the first comparison, because expectSameContent cancels the
    // changes in ds. Each later comparison needs makeChanges to build the same three again.
    TClientDataSet byData;
    byData.SetData(ds.Data());
    TClientDataSet fromXmlFile, fromBinFile, fromStream;
    QTemporaryDir dir;
    ds.SaveToFile(dir.filePath("a.xml"));
    ds.SaveToFile(dir.filePath("a.cds"));
    QFile xml(dir.filePath("a.xml"));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    EXPECT_TRUE(xml.readAll().startsWith("<?xml"));
    fromXmlFile.LoadFromFile(dir.filePath("a.xml"));
    fromBinFile.LoadFromFile(dir.filePath("a.cds"));
    QBuffer buf;
    buf.open(QIODevice::ReadWrite);
    ds.SaveToStream(buf, dfXMLUTF8);
    buf.seek(0);
    fromStream.LoadFromStream(buf);
    expectSameContent(ds, byData);
    makeChanges();   // CancelUpdates undid them
    expectSameContent(ds, fromXmlFile);
    makeChanges();
    expectSameContent(ds, fromBinFile);
    makeChanges();
    expectSameContent(ds, fromStream);
}

TEST_F(Cursor, BadPacketsLeaveTheDatasetAsItWas)
{
    makeChanges();
    // The full text, pending changes included, is kept for comparison. After four failed loads it
    // must come out the same, so a failed load may leave nothing half replaced.
    const QString before = ds.XMLData();
    QTemporaryDir dir;
    ds.SaveToFile(dir.filePath("a.cds"));
    QFile file(dir.filePath("a.cds"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray whole = file.readAll();
    // Leaves a packet with a good beginning and no end. The file is closed before the load so that
    // the new length is in effect.
    file.resize(whole.size() / 2);
    file.close();
    EXPECT_THROW(ds.LoadFromFile(dir.filePath("a.cds")), EDataPacketError);
    EXPECT_THROW(ds.LoadFromFile(dir.filePath("brak.cds")), EDataPacketError);
    EXPECT_THROW(ds.SetXMLData(before.left(before.size() - 20)), EDataPacketError);
    EXPECT_THROW(ds.SetXMLData("<DATAPACKET/>"), EDataPacketError);
    ds.SetXMLData(QString());   // an empty text changes nothing
    EXPECT_TRUE(ds.Active());
    EXPECT_EQ(ds.XMLData(), before);
    EXPECT_EQ(ds.ChangeCount(), 3);
}

TEST_F(Cursor, FilterTextWithOptionsAndEvent)
{
    ds.SetFilter("(NAZWA like 'a%') and (KWOTA > 0)");
    EXPECT_EQ(keys(), (std::vector<int>{1, 2, 3, 4, 5, 6}));   // not filtered yet
    ds.SetFiltered(true);
    // The match respects case: ala passes, and Ala does not until foCaseInsensitive is set. The
    // amounts are all above 0, so the names decide.
    EXPECT_EQ(keys(), (std::vector<int>{2}));
    ds.SetFilterOptions(foCaseInsensitive);
    EXPECT_EQ(keys(), (std::vector<int>{2, 6}));
    // The phrase filter of a search edit over one field.
    ds.SetFilter("(NAZWA like '%Ł%') or (NAZWA = 'Ł')");
    EXPECT_EQ(keys(), (std::vector<int>{3}));
    // OnFilterRecord works together with the text.
    ds.SetFilter("KWOTA >= 20");
    ds.OnFilterRecord = [](TDataSet *d, bool &accept) { accept = d->FieldByName("IDN")->AsInteger() % 2 == 0; };
    // Turning the filter off and on tests the rows anew with the handler. The text passes keys 2
    // to 6 and the handler the even ones; a row needs both, so 2, 4 and 6 stay.
    ds.SetFiltered(false);
    ds.SetFiltered(true);
    EXPECT_EQ(keys(), (std::vector<int>{2, 4, 6}));
    ds.OnFilterRecord = nullptr;
    // A bad text raises naming the position and keeps the filter in force.
    try {
        ds.SetFilter("KWOTA >= 20 and (NAZWA = 'x'");
        FAIL() << "no error";
    } catch (const EExpressionError &e) {
        // The text is 28 characters long and positions count from 1, so 29 is just past the end,
        // where the closing bracket is missing.
        EXPECT_EQ(e.Position(), 29);
        EXPECT_TRUE(e.Message().contains("na pozycji 29")) << e.what();
    }
    EXPECT_THROW(ds.SetFilter("BRAK = 1"), EExpressionError);
    EXPECT_EQ(ds.Filter(), QStringLiteral("KWOTA >= 20"));
    ds.SetFiltered(false);
    ds.SetFiltered(true);
    EXPECT_EQ(keys(), (std::vector<int>{2, 3, 4, 5, 6}));
    // An edited record leaves the filtered view when it no longer passes.
    ASSERT_TRUE(ds.Locate("IDN", 3));
    ds.Edit();
    f(ds, "KWOTA")->SetValue(Variant(Currency::FromInt(1)));
    ds.Post();
    EXPECT_EQ(keys(), (std::vector<int>{2, 4, 5, 6}));
}

TEST_F(Cursor, ConstraintsRefuseThePostWithTheirMessage)
{
    TCheckConstraint *c = ds.Constraints().Add();
    // Reads as: a key above 100 requires OPIS. For 101 without OPIS both sides of the OR are false
    // and Post is refused; a key up to 100 passes whatever OPIS holds.
    c->SetCustomConstraint("NOT (IDN > 100) OR (OPIS IS NOT NULL)");
    c->SetErrorMessage(QStringLiteral("Opis jest wymagany dla dużych numerów"));
    ds.Append();
    f(ds, "IDN")->SetAsInteger(101);
    try {
        ds.Post();
        FAIL() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Opis jest wymagany dla dużych numerów"));
    }
    // The insert stays open after the refusal, so the missing value can be filled in and the same
    // record posted again.
    EXPECT_EQ(ds.State(), dsInsert);
    f(ds, "OPIS")->SetAsString(QStringLiteral("jest"));
    ds.Post();
    EXPECT_EQ(ds.RecordCount(), 7);
    // Disabled constraints are not checked; enabled again, they are.
    ds.DisableConstraints();
    EXPECT_TRUE(ds.ConstraintsDisabled());
    // Record 102 breaks the rule and is stored; enabling the constraints does not check it again.
    // Record 103 is refused.
    ds.AppendRecord({102, "bez opisu"});
    ds.EnableConstraints();
    EXPECT_THROW(ds.AppendRecord({103, "bez opisu"}), EDatabaseError);
    // The refused append is still open as an insert and must be dropped before going on.
    ds.Cancel();
    // A field's own constraint may call the field by any name.
    f(ds, "KWOTA")->SetCustomConstraint("x >= 0");
    f(ds, "KWOTA")->SetConstraintErrorMessage(QStringLiteral("Kwota nie może być ujemna"));
    ASSERT_TRUE(ds.Locate("IDN", 1));
    ds.Edit();
    f(ds, "KWOTA")->SetValue(-5);
    EXPECT_THROW(ds.Post(), EDatabaseError);
    ds.Cancel();
    EXPECT_EQ(f(ds, "KWOTA")->AsInteger(), 10);
}

TEST_F(Cursor, IndexesOrderThePolishWay)
{
    ds.SetIndexFieldNames("NAZWA");
    EXPECT_EQ(keys(), (std::vector<int>{2, 6, 4, 5, 3, 1}));   // ala Ala Bęben lis Łoś Żak
    ds.AddIndex("ByNameDesc", "NAZWA", ixDescending);
    // The last argument names the fields that run descending, here IDN alone. Without case ala and
    // Ala tie on NAZWA, and IDN puts 6 before 2.
    ds.AddIndex("ByNameCI", "NAZWA;IDN", ixCaseInsensitive, "IDN");
    ds.SetIndexName("ByNameDesc");
    EXPECT_EQ(keys(), (std::vector<int>{1, 3, 5, 4, 6, 2}));
    ds.SetIndexName("ByNameCI");
    EXPECT_EQ(keys(), (std::vector<int>{6, 2, 4, 5, 3, 1}));   // ala/Ala equal without case, IDN descending
    QStringList names;
    ds.GetIndexNames(names);
    EXPECT_EQ(names, (QStringList{"ByNameDesc", "ByNameCI"}));
    EXPECT_EQ(ds.IndexFieldCount(), 2);
    EXPECT_EQ(ds.IndexFields(1)->FieldName(), QStringLiteral("IDN"));
    EXPECT_THROW(ds.SetIndexName("Brak"), EDatabaseError);
    // A posted record takes its place in the index.
    ds.SetIndexFieldNames("NAZWA");
    // Kot goes between Bęben and lis, and the cursor stays on it, as the key check before the walk
    // shows.
    ds.AppendRecord({7, QStringLiteral("Kot")});
    EXPECT_EQ(f(ds, "IDN")->AsInteger(), 7);
    EXPECT_EQ(keys(), (std::vector<int>{2, 6, 4, 7, 5, 3, 1}));
    ds.DeleteIndex("ByNameCI");
    ds.SetIndexFieldNames(QString());
    EXPECT_EQ(keys(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(ClientDataSetIndex, AnIndexOverACalculatedFieldIsRefusedAndTheOrderKept)
{
    TClientDataSet ds;
    auto *id = new TIntegerField;
    id->SetFieldName(QStringLiteral("IDN"));
    id->SetDataSet(&ds);
    auto *calc = new TStringField;
    calc->SetFieldName(QStringLiteral("OPIS"));
    calc->SetFieldKind(fkCalculated);
    calc->SetDataSet(&ds);
    ds.CreateDataSet();
    for (int i : {2, 3, 1})
        ds.AppendRecord({i});
    // AddIndex takes a definition that includes the calculated OPIS; the refusal comes when the
    // index is selected. After each refusal Desc is still in force.
    ds.AddIndex("ByOpis", "IDN;OPIS");
    ds.AddIndex("Desc", "IDN", ixDescending);
    ds.SetIndexName("Desc");
    EXPECT_THROW(ds.SetIndexName("ByOpis"), EDatabaseError);
    EXPECT_EQ(ds.IndexName(), QStringLiteral("Desc"));
    EXPECT_THROW(ds.SetIndexFieldNames("OPIS"), EDatabaseError);
    EXPECT_EQ(ds.IndexName(), QStringLiteral("Desc"));
    EXPECT_TRUE(ds.IndexFieldNames().isEmpty());
    // The new key goes in front, so the descending order is still kept up and not just reported by
    // name.
    ds.AppendRecord({4});
    std::vector<int> r;
    for (ds.First(); !ds.Eof(); ds.Next())
        r.push_back(id->AsInteger());
    EXPECT_EQ(r, (std::vector<int>{4, 3, 2, 1}));
}

TEST(ClientDataSetIndex, IndexPropertiesArePublished)
{
    TClientDataSet ds;
    ds.SetName(QStringLiteral("cds"));
    TPropInfo info;
    ASSERT_TRUE(FindPropInfo(ds.metaObject(), QStringLiteral("IndexDefs"), info));
    EXPECT_EQ(GetObjectProp(&ds, info), &ds.IndexDefs());
    ASSERT_TRUE(FindPropInfo(ds.metaObject(), QStringLiteral("IndexName"), info));
    // A dataset without index definitions writes none.
    EXPECT_FALSE(WriteObjectText(&ds).contains(QStringLiteral("IndexDefs")));
    ds.IndexDefs().Add(QStringLiteral("ByName"), QStringLiteral("NAZWA"));
    ds.SetIndexName(QStringLiteral("ByName"));
    EXPECT_EQ(info.Prop.read(&ds).toString(), QStringLiteral("ByName"));
    const QString text = WriteObjectText(&ds);
    EXPECT_TRUE(text.contains(QStringLiteral("IndexDefs = <")));
    EXPECT_TRUE(text.contains(QStringLiteral("IndexName = 'ByName'")));
    // IndexDefs comes first, so a reader taking the text in order has the definition before the
    // name that selects it.
    EXPECT_LT(text.indexOf(QStringLiteral("IndexDefs")), text.indexOf(QStringLiteral("IndexName")));
    TClientDataSet copy;
    ReadObjectText(text, &copy);
    ASSERT_EQ(copy.IndexDefs().Count(), 1);
    EXPECT_EQ(copy.IndexDefs().Items(0)->Fields(), QStringLiteral("NAZWA"));
    EXPECT_EQ(copy.IndexName(), QStringLiteral("ByName"));
}

TEST_F(Cursor, KeySearches)
{
    EXPECT_THROW(ds.FindKey({1}), EDatabaseError);   // no index
    ds.SetIndexFieldNames("NAZWA");
    EXPECT_TRUE(ds.FindKey({QStringLiteral("Łoś")}));
    EXPECT_EQ(f(ds, "IDN")->AsInteger(), 3);
    // No record equals this key, so the search returns false and leaves the cursor on Łoś.
    EXPECT_FALSE(ds.FindKey({QStringLiteral("Łosie")}));
    EXPECT_EQ(f(ds, "IDN")->AsInteger(), 3);
    // FindNearest stops at the first record not below the key. In the Polish alphabet ł stands
    // between l and m, and ż comes last, so ł gives Łoś, while m and even zzz give Żak.
    ds.FindNearest({QStringLiteral("ł")});
    EXPECT_EQ(f(ds, "NAZWA")->AsString(), QStringLiteral("Łoś"));   // ł sorts after lis
    ds.FindNearest({QStringLiteral("m")});
    EXPECT_EQ(f(ds, "NAZWA")->AsString(), QStringLiteral("Żak"));
    ds.FindNearest({QStringLiteral("zzz")});
    EXPECT_EQ(f(ds, "IDN")->AsInteger(), 1);
    // In dsSetKey a field assignment fills the search key and not the current record. GotoKey uses
    // it and returns to dsBrowse.
    ds.SetKey();
    EXPECT_EQ(ds.State(), dsSetKey);
    f(ds, "NAZWA")->SetAsString(QStringLiteral("lis"));
    EXPECT_TRUE(ds.GotoKey());
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_EQ(f(ds, "IDN")->AsInteger(), 5);
    ds.SetKey();
    f(ds, "NAZWA")->SetAsString(QStringLiteral("c"));
    ds.GotoNearest();
    EXPECT_EQ(f(ds, "NAZWA")->AsString(), QStringLiteral("lis"));
    ds.SetIndexFieldNames("IDN");
    EXPECT_TRUE(ds.FindKey({4}));
    EXPECT_EQ(f(ds, "NAZWA")->AsString(), QStringLiteral("Bęben"));
}

TEST_F(Cursor, CloneGivesDistinctSortedValuesAndKeepsTheSourceSettings)
{
    TClientDataSet src;
    src.FieldDefs().Add("F", ftString, 10);
    src.FieldDefs().Add("N", ftInteger);
    src.CreateDataSet();
    int n = 0;
    // The rows are B1, C2, A3 and B4. The filter N > 1 hides the first, and Last leaves the source
    // at N = 4.
    for (const char *v : {"B", "C", "A", "B"})
        src.AppendRecord({v, ++n});
    src.SetIndexFieldNames("N");
    src.SetFilter("N > 1");
    src.SetFiltered(true);
    src.Last();

    TClientDataSet clone;
    // True as the last argument lets the clone keep its own settings, so the index and filter set
    // on it do not reach the source. Unfiltered and ordered by F it sees A, B, B, C.
    clone.CloneCursor(&src, false, true);
    clone.SetFiltered(false);
    clone.SetIndexFieldNames("F");
    QStringList distinct;
    QString previous;
    for (clone.First(); !clone.Eof(); clone.Next()) {
        const QString v = clone.FieldByName("F")->AsString();
        // Equal values are neighbours in this order, so comparing with the previous one is enough.
        // The isEmpty test lets the first row in even if its value equals the empty starting text.
        if (distinct.isEmpty() || v != previous)
            distinct << v;
        previous = v;
    }
    EXPECT_EQ(distinct, (QStringList{"A", "B", "C"}));
    EXPECT_EQ(src.IndexFieldNames(), QStringLiteral("N"));
    EXPECT_EQ(src.Filter(), QStringLiteral("N > 1"));
    EXPECT_TRUE(src.Filtered());
    EXPECT_EQ(src.RecordCount(), 3);
    EXPECT_EQ(src.FieldByName("N")->AsInteger(), 4);

    // Without keeping its own settings the clone takes the source's.
    TClientDataSet second;
    second.CloneCursor(&src, false, false);
    EXPECT_EQ(second.IndexFieldNames(), QStringLiteral("N"));
    EXPECT_TRUE(second.Filtered());
    EXPECT_EQ(second.RecordCount(), 3);
}

TEST_F(Cursor, DetailFollowsItsMaster)
{
    TClientDataSet master;
    master.FieldDefs().Add("IDN", ftInteger);
    master.CreateDataSet();
    for (int i : {1, 2, 3})
        master.AppendRecord({i});
    TDataSource ms;
    ms.SetDataSet(&master);

    TClientDataSet detail;
    detail.FieldDefs().Add("POZ", ftInteger);
    detail.FieldDefs().Add("IDN_NAG", ftInteger);
    detail.CreateDataSet();
    for (auto [poz, nag] : std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 1}, {4, 3}, {5, 1}})
        detail.AppendRecord({poz, nag});
    // The master's IDN is matched with the first index field, IDN_NAG, although the names differ.
    // Within one master the rows follow POZ.
    detail.SetIndexFieldNames("IDN_NAG;POZ");
    detail.SetMasterFields("IDN");
    detail.SetMasterSource(&ms);

    auto positions = [&] {
        std::vector<int> r;
        for (detail.First(); !detail.Eof(); detail.Next())
            r.push_back(detail.FieldByName("POZ")->AsInteger());
        return r;
    };
    master.First();
    EXPECT_EQ(positions(), (std::vector<int>{1, 3, 5}));
    master.Next();
    EXPECT_EQ(positions(), (std::vector<int>{2}));
    ASSERT_TRUE(master.Locate("IDN", 3));
    EXPECT_EQ(positions(), (std::vector<int>{4}));
    // A new detail record takes the master's key.
    detail.Append();
    // Just POZ is set; IDN_NAG comes from record 3, where the master's cursor stands.
    detail.FieldByName("POZ")->SetAsInteger(6);
    detail.Post();
    EXPECT_EQ(detail.FieldByName("IDN_NAG")->AsInteger(), 3);
    EXPECT_EQ(positions(), (std::vector<int>{4, 6}));
    std::vector<TDataSet *> details;
    master.GetDetailDataSets(details);
    EXPECT_EQ(details, (std::vector<TDataSet *>{&detail}));
    // Unlinked, the detail shows every record; so it does when its master closes.
    detail.SetMasterSource(nullptr);
    // Order is by IDN_NAG, then POZ: 1, 3, 5 belong to master 1, 2 to master 2, and 4, 6 to master
    // 3.
    EXPECT_EQ(positions(), (std::vector<int>{1, 3, 5, 2, 4, 6}));
    detail.SetMasterSource(&ms);
    EXPECT_EQ(positions(), (std::vector<int>{4, 6}));
    master.Close();
    EXPECT_EQ(positions(), (std::vector<int>{1, 3, 5, 2, 4, 6}));
}
