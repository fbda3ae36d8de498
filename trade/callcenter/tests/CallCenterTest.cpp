// The call-centre container: a document held in memory, its files in both
// packet forms, the saved flag, the new header's values, the copies out of
// it, and the strict reading of files that come from outside.

#include "trade/callcenter/D_CallCenter.h"

#include "db/ClientDataSet.h"
#include "db/DataPacket.h"
#include "db/Field.h"
#include "services/ScriptedScreenApplication.h"

#include "support/FakeServices.h"
#include "support/WorkFixture.h"
#include "support/Printers.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Describes a text column the container does not know. Whoever adds it to a packet must also add a
// value to each row, so that the rows keep as many values as there are fields.
TPacketField textField(const QString &name)
{
    TPacketField f;
    f.Name = name;
    f.FieldType = u"string"_s;
    f.Width = 50;
    return f;
}

// Runs the container without a database connection. Its dialogs go to the scripted screen, which
// takes its answers from Values and logs each request in Calls; files go to a temporary directory
// that is removed with the fixture.
class CallCenter : public ::testing::Test {
protected:
    void SetUp() override { Services::Install<TScreenApplication>(screen); }
    void TearDown() override { Services::Install<TScreenApplication>(nullptr); }

    // A document of two positions.
    void fill(TDCallCenter &cc)
    {
        // The header is posted before the positions because a new position takes its link from the
        // held header's GUID.
        cc.cdsENg->Append();
        // Polish letters and quotes here, and the line break and angle brackets in the next field,
        // are characters that a wrong encoding or missing XML escaping would damage on the way
        // through a file.
        cc.cdsENg->FieldByName(u"kontrnazwa"_s)->SetAsString(u"Zakład Łąkowy \"Żuraw\" sp. z o.o."_s);
        cc.cdsENg->FieldByName(u"uwagi"_s)->SetAsString(u"Dostawa po 14:00;\r\nbrama <B>"_s);
        cc.cdsENg->FieldByName(u"datawystaw"_s)->SetAsDateTime(EncodeDate(2026, 5, 4));
        cc.cdsENg->FieldByName(u"brutto"_s)->SetAsFloat(123.45);
        cc.cdsENg->Post();
        for (int i = 1; i <= 2; ++i) {
            cc.cdsEPo->Append();
            cc.cdsEPo->FieldByName(u"towrsymb"_s)->SetAsString(u"GW-%1"_s.arg(i));
            // Gives quantities 1.5 for GW-1 and 3.0 for GW-2, so the two positions can be told
            // apart after loading.
            cc.cdsEPo->FieldByName(u"ilosc"_s)->SetAsFloat(i * 1.5);
            cc.cdsEPo->Post();
        }
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    // Returns nothing because ASSERT_TRUE needs a void function; a failed open ends this helper,
    // not the calling test. The file is closed when f goes out of scope, so the bytes are on disk
    // before the container reads them.
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    FakeServicesScope services;
    std::shared_ptr<TScriptedScreenApplication> screen = std::make_shared<TScriptedScreenApplication>();
    QTemporaryDir dir;
};

// A new header's values before anything else is set, and the saved flag
// through posting, saving and deleting.
TEST_F(CallCenter, NewHeaderValuesAndTheSavedFlag)
{
    TDCallCenter cc;
    EXPECT_EQ(cc.Mode, 1);
    // Append alone must supply the values checked below; nothing is set by hand before them.
    cc.cdsENg->Append();
    EXPECT_EQ(cc.cdsENg->FieldByName(u"rodzaj"_s)->AsInteger(), 0);
    EXPECT_EQ(cc.cdsENg->FieldByName(u"waluta"_s)->AsInteger(), 0);
    EXPECT_DOUBLE_EQ(cc.cdsENg->FieldByName(u"kurs"_s)->AsFloat(), 1.0);
    EXPECT_EQ(cc.cdsENg->FieldByName(u"rodzaj2"_s)->AsInteger(), -1);
    EXPECT_TRUE(cc.cdsENg->FieldByName(u"GUID"_s)->AsString().startsWith(u'{'));
    cc.cdsENg->Post();
    // The flag starts at 0, so a save is needed first for the later drop from 1 to 0 to mean
    // anything.
    cc.SaveHeaderFile(path(u"a.cds"_s));
    EXPECT_EQ(cc.Saved(), 1);
    cc.cdsEPo->Append();
    cc.cdsEPo->FieldByName(u"ilosc"_s)->SetAsFloat(2);
    cc.cdsEPo->Post();
    EXPECT_EQ(cc.Saved(), 0) << "posting a position";
    // The test set the quantity and nothing else, so both the link and the date come from the
    // container.
    EXPECT_EQ(cc.cdsEPo->FieldByName(u"idnoper"_s)->AsString(), cc.cdsENg->FieldByName(u"GUID"_s)->AsString());
    EXPECT_GT(cc.cdsEPo->FieldByName(u"datawystaw"_s)->AsDateTime(), 0) << "dated when posted";
    // Saving again puts the flag back to 1; without it the check after Delete would pass on the 0
    // left by the post.
    cc.SaveHeaderFile(path(u"a.cds"_s));
    EXPECT_EQ(cc.Saved(), 1);
    cc.cdsEPo->Delete();
    EXPECT_EQ(cc.Saved(), 0) << "deleting a position";
}

// ".xml" is written as XML, any other name as binary; both load back whole.
TEST_F(CallCenter, BothFormsLoadBack)
{
    // The upper-case name shows that the ending is compared without regard to case.
    for (const QString &name : {u"zamowienie.xml"_s, u"zamowienie.cds"_s, u"ZAMOWIENIE.XML"_s}) {
        SCOPED_TRACE(name.toStdString());
        TDCallCenter source;
        fill(source);
        source.SaveHeaderFile(path(name));
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // For zamowienie.cds both sides are true, for the two XML names both are false.
        EXPECT_EQ(TDataPacket::IsBinaryPacket(f.readAll()), !name.endsWith(u".xml"_s, Qt::CaseInsensitive));
        // A second container is used so that the values compared can come only from the file.
        TDCallCenter loaded;
        loaded.LoadHeaderFile(path(name));
        EXPECT_EQ(loaded.FileName(), path(name));
        EXPECT_EQ(loaded.Saved(), 1);
        ASSERT_EQ(loaded.cdsENg->RecordCount(), 1);
        // Covers text, a date, an amount and values filled in by Append, which fill never sets:
        // GUID, kurs and rodzaj2.
        for (const char *field : {"GUID", "kontrnazwa", "uwagi", "datawystaw", "brutto", "kurs", "rodzaj2"})
            EXPECT_EQ(loaded.cdsENg->FieldByName(QString::fromLatin1(field))->AsString(),
                      source.cdsENg->FieldByName(QString::fromLatin1(field))->AsString())
                << field;
        ASSERT_EQ(loaded.cdsEPo->RecordCount(), 2);
        loaded.cdsEPo->Last();
        EXPECT_EQ(loaded.cdsEPo->FieldByName(u"towrsymb"_s)->AsString(), u"GW-2"_s);
        EXPECT_DOUBLE_EQ(loaded.cdsEPo->FieldByName(u"ilosc"_s)->AsFloat(), 3.0);
    }
}

// A file from outside that is not such a document, too large, or holding
// more than it may, is refused with a message and leaves the held document.
TEST_F(CallCenter, StrictReaderRefusesAndKeepsTheDocument)
{
    // One document is held through all the cases, so a refusal that changed it would show at once
    // and in the cases that follow.
    TDCallCenter cc;
    fill(cc);
    cc.SaveHeaderFile(path(u"good.cds"_s));
    const QString heldGuid = cc.cdsENg->FieldByName(u"GUID"_s)->AsString();
    // Each damaged case starts from this valid packet and breaks one rule, so the message can be
    // tied to that rule.
    const TDataPacket good = TDataPacket::LoadFromFile(path(u"good.cds"_s));
    // Falls back to index 0 when the name is missing, so callers must name a field the packet has;
    // a misspelt name would quietly change the first field. The fallback is written as size_t
    // because both returns of the lambda must have the same type.
    auto fieldIndex = [&](const TDataPacket &p, const QString &name) {
        for (size_t i = 0; i < p.Fields.size(); ++i)
            if (p.Fields[i].Name == name)
                return i;
        return size_t(0);
    };
    // The positions are a packet inside a packet: the blob in DataSetPo of the header row is
    // unpacked on its own.
    auto positionsOf = [&](const TDataPacket &p) {
        return TDataPacket::FromBytes(VariantToBlob(p.Rows[0].Values[fieldIndex(p, u"DataSetPo"_s)]));
    };
    // Takes the packet by value, so good stays intact for the later cases.
    auto withPositions = [&](TDataPacket p, const TDataPacket &positions) {
        p.Rows[0].Values[fieldIndex(p, u"DataSetPo"_s)] = BlobToVariant(positions.ToBinary());
        return p;
    };

    // The bytes are built by a function, called when the case's turn comes, and message is the
    // part of the error text that must appear.
    struct Case {
        const char *name;
        std::function<QByteArray()> bytes;
        const char *message;
    };
    // Order of checking shows in the messages. The oversized file is 8388618 spaces, which is no
    // packet either, yet the size must be what is reported, so the size is tested before the
    // content is judged.
    const Case cases[] = {
        {"not a packet", [] { return QByteArray("MZ\x90\x00 not a packet at all", 24); }, "nie jest dokumentem"},
        {"truncated", [&] { return good.ToBinary().left(good.ToBinary().size() / 2); }, "nie jest dokumentem"},
        {"too large", [] { return QByteArray(int(TDCallCenter::MaxFileBytes) + 10, ' '); }, "za duży"},
        {"unknown field",
         [&] {
             // A value is added to each row along with the field; otherwise the rows would not
             // match the field list and the packet could be refused as malformed instead.
             TDataPacket p = good;
             p.Fields.push_back(textField(u"sql_do_wykonania"_s));
             for (TPacketRow &r : p.Rows)
                 r.Values.push_back(Variant(u"DROP TABLE opng"_s));
             return p.ToBinary();
         },
         "nieznane pole sql_do_wykonania"},
        {"field of another type",
         [&] {
             // Type, width and value change together, so the packet is consistent in itself and
             // differs just from the container's own field list.
             TDataPacket p = good;
             p.Fields[fieldIndex(p, u"kurs"_s)].FieldType = u"string"_s;
             p.Fields[fieldIndex(p, u"kurs"_s)].Width = 20;
             p.Rows[0].Values[fieldIndex(p, u"kurs"_s)] = Variant(u"1"_s);
             return p.ToBinary();
         },
         "pole kurs ma inny typ"},
        {"wider text",
         [&] {
             // The declared width is enough for a refusal; the value itself is left as it was. The
             // message is the same as for a wrong type.
             TDataPacket p = good;
             p.Fields[fieldIndex(p, u"nrdokfin"_s)].Width = 5000;
             return p.ToBinary();
         },
         "pole nrdokfin ma inny typ"},
        {"two headers",
         [&] {
             // Written as XML into a file named bad.cds, and still expected to reach the header
             // count: the reader tells the form from the content, not from the name.
             TDataPacket p = good;
             p.Rows.push_back(p.Rows[0]);
             return p.ToXml();
         },
         "2 nagłówków"},
        {"header GUID not a GUID",
         [&] {
             // The field keeps its type and width, so it passes the field checks and the value
             // alone is at fault.
             TDataPacket p = good;
             p.Rows[0].Values[fieldIndex(p, u"GUID"_s)] = Variant(u"x' OR '1'='1"_s);
             return p.ToBinary();
         },
         "poprawnego identyfikatora"},
        {"unknown field of the positions",
         [&] {
             // The same rule applied one level down; the "(pozycje)" in the message tells the user
             // which of the two packets has the field.
             TDataPacket positions = positionsOf(good);
             positions.Fields.push_back(textField(u"skrypt"_s));
             for (TPacketRow &r : positions.Rows)
                 r.Values.push_back(Variant(u"x"_s));
             return withPositions(good, positions).ToBinary();
         },
         "nieznane pole skrypt (pozycje)"},
        {"too many positions",
         [&] {
             TDataPacket positions = positionsOf(good);
             // Fills up with copies of the first row to 10001, one above the limit. The packet
             // must stay below MaxFileBytes, or the size message would come first.
             positions.Rows.resize(size_t(TDCallCenter::MaxPositions) + 1, positions.Rows[0]);
             return withPositions(good, positions).ToBinary();
         },
         "za dużo pozycji"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write(u"bad.cds"_s, c.bytes());
        try {
            // Any exception other than ECallCenterFile leaves the loop and fails the test, so a
            // raw parser error does not count as a refusal.
            cc.LoadHeaderFile(path(u"bad.cds"_s));
            ADD_FAILURE() << "loaded";
        } catch (const ECallCenterFile &e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.message))) << e.Message().toStdString();
        }
        // Checked after each case. Where the header is good and just the positions are bad, this
        // proves that both are examined before the held document is replaced.
        EXPECT_EQ(cc.cdsENg->FieldByName(u"GUID"_s)->AsString(), heldGuid);
        EXPECT_EQ(cc.cdsEPo->RecordCount(), 2);
    }
}

// The positions of a loaded file belong to its header, whatever link the
// file wrote; copied out, the header and positions keep the target's own
// GUID and document link.
TEST_F(CallCenter, LinksAndGuidsStayTheDocumentsOwn)
{
    TDCallCenter cc;
    fill(cc);
    cc.SaveHeaderFile(path(u"doc.xml"_s));
    // The saved file is opened as a packet so that a foreign link can be put into every position,
    // which the container itself would not write.
    TDataPacket p = TDataPacket::LoadFromFile(path(u"doc.xml"_s));
    for (size_t i = 0; i < p.Fields.size(); ++i)
        if (p.Fields[i].Name == u"DataSetPo"_s) {
            TDataPacket positions = TDataPacket::FromBytes(VariantToBlob(p.Rows[0].Values[i]));
            for (size_t k = 0; k < positions.Fields.size(); ++k)
                if (positions.Fields[k].Name == u"idnoper"_s)
                    for (TPacketRow &r : positions.Rows)
                        r.Values[k] = Variant(u"{00000000-0000-0000-0000-0000000000AA}"_s);
            // The inner packet goes back as XML, although the container writes it in binary form,
            // so the reader has to accept both.
            p.Rows[0].Values[i] = BlobToVariant(positions.ToXml());
        }
    p.SaveToFile(path(u"relinked.xml"_s), dfXML);
    TDCallCenter loaded;
    loaded.LoadHeaderFile(path(u"relinked.xml"_s));
    const QString guid = loaded.cdsENg->FieldByName(u"GUID"_s)->AsString();
    for (loaded.cdsEPo->First(); !loaded.cdsEPo->Eof(); loaded.cdsEPo->Next())
        EXPECT_EQ(loaded.cdsEPo->FieldByName(u"idnoper"_s)->AsString(), guid);

    // One small dataset stands for both a header and a position of another document: it has GUID
    // and idnoper together, and just one data field of each kind. Source fields it lacks have to
    // be passed over without an error.
    TClientDataSet target;
    target.FieldDefs().Add(u"GUID"_s, ftString, 38);
    target.FieldDefs().Add(u"idnoper"_s, ftString, 38);
    target.FieldDefs().Add(u"kontrnazwa"_s, ftString, 100);
    target.FieldDefs().Add(u"towrsymb"_s, ftString, 38);
    target.CreateDataSet();
    // Gives the target its own identifiers as each record is appended; a copy that carried GUID or
    // idnoper across would overwrite them and fail the checks below.
    target.OnNewRecord = [&](TDataSet *) {
        target.FieldByName(u"GUID"_s)->SetAsString(u"{NEW}"_s);
        target.FieldByName(u"idnoper"_s)->SetAsString(u"{ORDER}"_s);
    };
    loaded.CopyHeaderTo(&target);
    EXPECT_EQ(target.FieldByName(u"GUID"_s)->AsString(), u"{NEW}"_s);
    EXPECT_EQ(target.FieldByName(u"kontrnazwa"_s)->AsString(), cc.cdsENg->FieldByName(u"kontrnazwa"_s)->AsString());
    // The loop above left the positions at their end, and CopyPositionTo takes the current one, so
    // the cursor goes back to GW-1.
    loaded.cdsEPo->First();
    loaded.CopyPositionTo(&target);
    EXPECT_EQ(target.FieldByName(u"GUID"_s)->AsString(), u"{NEW}"_s);
    EXPECT_EQ(target.FieldByName(u"idnoper"_s)->AsString(), u"{ORDER}"_s);
    EXPECT_EQ(target.FieldByName(u"towrsymb"_s)->AsString(), u"GW-1"_s);

    // A record of another document copied in: a position joins the held header.
    loaded.CopyRecordToPositions(&target);
    EXPECT_EQ(loaded.cdsEPo->RecordCount(), 3);
    // The source record held {ORDER} as its link; the new position must carry the held header's
    // GUID instead.
    EXPECT_EQ(loaded.cdsEPo->FieldByName(u"idnoper"_s)->AsString(), guid);
}

// The open-file dialog: cancelled it leaves the document; a file chosen loads.
TEST_F(CallCenter, OpenDialogCancelledOrChosen)
{
    TDCallCenter source;
    fill(source);
    source.SaveHeaderFile(path(u"z.xml"_s));
    TDCallCenter cc;
    // No answer is queued, which the scripted screen treats as a cancelled dialog. The name is
    // where the dialog starts, so start.xml need not exist.
    EXPECT_FALSE(cc.LoadDocumentFile(path(u"start.xml"_s)));
    EXPECT_TRUE(cc.cdsENg->IsEmpty());
    ASSERT_FALSE(screen->Calls.isEmpty());
    EXPECT_EQ(screen->Calls.last(), u"OpenFile:%1|*.XML|%2"_s.arg(path(u"start.xml"_s), TDCallCenter::FileFilter));
    // The queued value plays the file the user picks, and it differs from the starting name, so
    // the load must follow the choice.
    screen->Values.push_back(Variant(path(u"z.xml"_s)));
    EXPECT_TRUE(cc.LoadDocumentFile(path(u"start.xml"_s)));
    EXPECT_EQ(cc.cdsEPo->RecordCount(), 2);
    // Saving without a name offers the last one.
    screen->Values.push_back(Variant(path(u"z2.cds"_s)));
    EXPECT_TRUE(cc.SaveDataToFile(QString()));
    // The offered name is z.xml, remembered from the load, while the document goes to the chosen
    // z2.cds.
    EXPECT_TRUE(screen->Calls.last().startsWith(u"SaveFile:%1|"_s.arg(path(u"z.xml"_s))));
    EXPECT_TRUE(QFile::exists(path(u"z2.cds"_s)));
}

// The stock check of a held sale against the server's stock: a quantity
// above the warehouse's stock is short (and, with no shortage window to go
// on from, refused); one within it passes. Nothing is written.
class CallCenterStock : public WorkFixture {};

TEST_F(CallCenterStock, ShortageAgainstTheServersStock)
{
    // Leaves exactly one stock row: 5 pieces of {G1} in warehouse 1, so the result does not depend
    // on data already in the tables.
    for (const char *sql : {"DELETE FROM TowrPo", "DELETE FROM TowrNg", "DELETE FROM Magazyny",
                            "INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG')",
                            "INSERT INTO TowrNg (GUID, Symbol, Nazwa) VALUES ('{G1}', 'G1', 'Gwoździe')",
                            "INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{G1}', 1, 5)"})
        conn->ExecuteDirect(QString::fromUtf8(sql));
    TDCallCenter cc;
    cc.cdsENg->Append();
    cc.cdsENg->FieldByName(u"rodzaj"_s)->SetAsInteger(1);
    cc.cdsENg->FieldByName(u"zmagazynu"_s)->SetAsInteger(1);
    cc.cdsENg->Post();
    EXPECT_TRUE(cc.CheckDocumentStock()) << "no positions";
    cc.cdsEPo->Append();
    cc.cdsEPo->FieldByName(u"rodzaj"_s)->SetAsInteger(1);
    cc.cdsEPo->FieldByName(u"idntowr"_s)->SetAsString(u"{G1}"_s);
    cc.cdsEPo->FieldByName(u"zmagazynu"_s)->SetAsInteger(1);
    cc.cdsEPo->FieldByName(u"ilosc"_s)->SetAsFloat(8);
    cc.cdsEPo->Post();
    // 8 wanted against 5 in stock is short by 3; after the edit below, 3 against 5 fits.
    EXPECT_FALSE(cc.CheckDocumentStock());
    cc.cdsEPo->Edit();
    cc.cdsEPo->FieldByName(u"ilosc"_s)->SetAsFloat(3);
    cc.cdsEPo->Post();
    EXPECT_TRUE(cc.CheckDocumentStock());
    // Still 5 after three checks, so neither the checks nor the held position touched the server's
    // stock.
    EXPECT_EQ(probe(u"SELECT ilosc FROM TowrPo WHERE IdnTowr = '{G1}'"_s).toDouble(), 5.0);
    EXPECT_EQ(cc.cdsEPo->RecordCount(), 1);
}

}   // namespace
