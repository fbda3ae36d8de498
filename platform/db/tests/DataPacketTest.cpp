/*
 * Checks that a TDataPacket survives being written as XML or binary and read back, and that
 * damaged or inconsistent input is refused with EDataPacketError. The round-trip tests start from
 * samplePacket(), write it, read it and hand both packets to expectSamePacket(). The refusal tests
 * break a valid text, byte array or packet in one place and expect the reader or writer to throw.
 * Binary bytes edited on purpose need their checksum made anew before the reader looks past it,
 * which is what resealBinary() is for.
 */
#include "db/DataPacket.h"
#include "db/tests/PreferencesPacket.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <random>

namespace {

// Names are decoded as UTF-8 because some of them hold Polish letters, such as "Duży"; types and
// subtypes are plain Latin-1 words.
TPacketField field(const char *name, const char *type, int width = 0, const char *subtype = "")
{
    TPacketField f;
    f.Name = QString::fromUtf8(name);
    f.FieldType = QString::fromLatin1(type);
    f.Width = width;
    f.SubType = QString::fromLatin1(subtype);
    return f;
}

// Covers all 256 byte values once, zero included, so a blob that is cut at a zero byte or changed
// by a text conversion no longer compares equal.
QByteArray allBytes()
{
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b.append(char(i));
    return b;
}

// A packet with every kind of value, Nulls, awkward texts and a change log:
// row 0 unchanged, row 1 the old row of row 3 (modified), row 2 inserted,
// row 4 deleted (its old row is row 5).
TDataPacket samplePacket()
{
    TDataPacket p;
    // The order here must match the order of the values in the row lambda below, 13 of each.
    // "Nazwa firmy" has a space, which an XML attribute name cannot hold, and "RowState" is also
    // the attribute in which an XML row keeps its state, so both names test how the writer maps
    // fields to attributes.
    p.Fields = {field("idn", "i4"),
                field("Nazwa firmy", "string", 60),
                field("Kwota", "fixed", 19),
                field("Kurs", "r8"),
                field("Duży", "i8"),
                field("Aktywny", "boolean"),
                field("Dzień", "date"),
                field("Godz", "time"),
                field("Zmiana", "datetime"),
                field("Opis", "bin.hex", 0, "Text"),
                field("Plik", "bin.hex", 0, "Binary"),
                field("RowState", "string", 5),
                field("_x0041_", "string", 5)};
    p.Fields[2].Decimals = 4;
    p.Fields[0].Required = true;
    p.Fields[0].ProvFlags = 7;
    p.Fields[1].Attributes = {{"ORIGIN", "kontrah.nazwa"}};
    p.Params = {{"DEFAULT_ORDER", "1"}, {"LCID", "1045"}};
    const Variant null = Variant::Null();
    // Builds a complete row; the state, key, name and amount differ between rows and the other
    // columns repeat. The key also decides the boolean column: idn 2 gives true, 1 and 3 give
    // false.
    auto row = [&](int state, int idn, const QString &name, double amount) {
        TPacketRow r;
        r.State = state;
        r.Values = {idn,
                    name,
                    Variant(Currency::FromDouble(amount)),
                    4.3251,
                    Variant(int64_t(1) << 40),
                    idn % 2 == 0,
                    Variant::FromDateTime(EncodeDate(2024, 2, 29)),
                    Variant::FromDateTime(EncodeTime(13, 5, 7, 250)),
                    Variant::FromDateTime(EncodeDateTime(1999, 12, 31, 23, 59, 59, 999)),
                    QStringLiteral("Zażółć gęślą jaźń\r\nlinia 2"),
                    BlobToVariant(allBytes()),
                    "x",
                    "y"};
        return r;
    };
    p.Rows.push_back(row(prsUnmodified, 1, "Kowalski & \"Syn\" <sp. z o.o.>\tO'Hara", 1234.5678));
    p.Rows.push_back(row(prsOriginal, 2, "Nowak", -0.01));
    p.Rows.push_back(row(prsInserted, -1, "Nowy", 0));
    p.Rows.push_back(row(prsModified, 2, "Nowak SA", 99.99));
    p.Rows.push_back(row(prsDeleted, 3, "Usunięty", 5));
    p.Rows.push_back(row(prsOriginal, 3, "Usunięty", 5));
    // Starts at 1 so that the required field idn keeps its value -1 while the other columns become
    // Null.
    for (int i = 1; i < int(p.Fields.size()); ++i)
        p.Rows[2].Values[size_t(i)] = null;   // an inserted row of Nulls
    // An entry is row, previous row, state, counted from 0. {3, 1, prsModified} says that row 3
    // replaced row 1, and -1 stands for no earlier row, as for the inserted row 2.
    p.ChangeLog = {{2, -1, prsInserted}, {3, 1, prsModified}, {4, 5, prsDeleted}};
    return p;
}

// The written packet goes first and the one read back second, since only the first has its values
// coerced. A failed ASSERT leaves this helper before mismatched sizes can lead to an index out of
// range, but the calling test goes on.
void expectSamePacket(const TDataPacket &a, const TDataPacket &b)
{
    ASSERT_EQ(a.Fields.size(), b.Fields.size());
    for (size_t i = 0; i < a.Fields.size(); ++i) {
        const TPacketField &x = a.Fields[i], &y = b.Fields[i];
        EXPECT_EQ(x.Name, y.Name);
        EXPECT_EQ(x.FieldType, y.FieldType);
        EXPECT_EQ(x.SubType, y.SubType);
        EXPECT_EQ(x.Width, y.Width);
        EXPECT_EQ(x.Decimals, y.Decimals);
        EXPECT_EQ(x.Required, y.Required);
        EXPECT_EQ(x.ProvFlags, y.ProvFlags);
        EXPECT_EQ(x.Attributes, y.Attributes);
    }
    EXPECT_EQ(a.Params, b.Params);
    ASSERT_EQ(a.Rows.size(), b.Rows.size());
    for (size_t r = 0; r < a.Rows.size(); ++r) {
        EXPECT_EQ(a.Rows[r].State, b.Rows[r].State);
        for (size_t i = 0; i < a.Fields.size(); ++i) {
            // The sample holds values as C++ literals gave them, while a reader returns the type
            // of the field. Coerce brings the sample to the field's type first, so that the types
            // can be compared as well.
            const Variant x = TDataPacket::Coerce(a.Fields[i], a.Rows[r].Values[i]);
            const Variant &y = b.Rows[r].Values[i];
            EXPECT_EQ(x.Type(), y.Type()) << "row " << r << " field " << a.Fields[i].Name.toStdString();
            // Dates are doubles counting days, and a trip through text may change the last bits.
            // 1e-9 of a day is about 0.09 ms, so a lost millisecond still fails.
            if (x.Type() == varDate)
                EXPECT_NEAR(x.ToDouble(), y.ToDouble(), 1e-9);
            else
                EXPECT_EQ(x, y) << "row " << r << " field " << a.Fields[i].Name.toStdString() << ": "
                                << VarToStr(x).toStdString() << " / " << VarToStr(y).toStdString();
        }
    }
    ASSERT_EQ(a.ChangeLog.size(), b.ChangeLog.size());
    for (size_t i = 0; i < a.ChangeLog.size(); ++i) {
        EXPECT_EQ(a.ChangeLog[i].Row, b.ChangeLog[i].Row);
        EXPECT_EQ(a.ChangeLog[i].Previous, b.ChangeLog[i].Previous);
        EXPECT_EQ(a.ChangeLog[i].State, b.ChangeLog[i].State);
    }
}

// Bitwise CRC-32 that starts from all ones, takes the low bit first and inverts the result at the
// end. Empty data gives 0, as the start value is inverted untouched.
uint32_t crc32(const char *data, qsizetype size)
{
    uint32_t c = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i) {
        // The cast keeps bytes from 0x80 up from being sign-extended, which would flip the upper
        // 24 bits of the sum wherever char is signed.
        c ^= uint8_t(data[i]);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// Makes a damaged binary packet consistent again, so that the fuzzing
// reaches the reader behind the checksum.
void resealBinary(QByteArray &b)
{
    // The header takes 14 bytes. Anything shorter has no room for the two fields, and its size
    // minus 14 would be negative.
    if (b.size() < 14)
        return;
    const uint32_t len = uint32_t(b.size() - 14);
    const uint32_t crc = crc32(b.constData() + 14, b.size() - 14);
    // Both numbers are stored low byte first: the payload length in bytes 6 to 9 and its checksum
    // in bytes 10 to 13. A 20-byte packet has a payload of 6, written as 06 00 00 00.
    for (int i = 0; i < 4; ++i) {
        b[6 + i] = char((len >> (8 * i)) & 0xFF);
        b[10 + i] = char((crc >> (8 * i)) & 0xFF);
    }
}

}   // namespace

TEST(DataPacket, PreferencesPacketOpensWithItsNineFields)
{
    const TDataPacket p = TDataPacket::FromXml(kPreferencesPacket);
    // Has to be an ASSERT, because the loop below indexes nine fields without asking again.
    ASSERT_EQ(p.Fields.size(), 9u);
    struct Expected {
        const char *name;
        TPacketValueKind kind;
        int width;
    };
    // Listed in packet order, since fields are compared by position. A width of 0 is expected for
    // the integer, memo and blob fields.
    const Expected expected[] = {
        {"Name", TPacketValueKind::Text, 50},        {"Value", TPacketValueKind::Text, 250},
        {"Type", TPacketValueKind::Integer, 0},      {"ValueList", TPacketValueKind::Memo, 0},
        {"ValueList2", TPacketValueKind::Text, 250}, {"EditType", TPacketValueKind::Integer, 0},
        {"ValueMemo", TPacketValueKind::Memo, 0},    {"ValueBlob", TPacketValueKind::Blob, 0},
        {"Adres", TPacketValueKind::Text, 38},
    };
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(p.Fields[i].Name, QLatin1String(expected[i].name));
        EXPECT_EQ(p.Fields[i].ValueKind(), expected[i].kind) << expected[i].name;
        EXPECT_EQ(p.Fields[i].Width, expected[i].width) << expected[i].name;
    }
    EXPECT_TRUE(p.Rows.empty());
    EXPECT_TRUE(p.ChangeLog.empty());
    // Written back, it is the same text.
    EXPECT_EQ(p.ToXml(), QByteArray(kPreferencesPacket));
}

TEST(DataPacket, RoundTripsThroughXmlAndBinary)
{
    const TDataPacket p = samplePacket();
    const TDataPacket fromXml = TDataPacket::FromXml(p.ToXml());
    expectSamePacket(p, fromXml);
    const TDataPacket fromText = TDataPacket::FromXmlText(p.ToXmlText());
    expectSamePacket(p, fromText);
    const TDataPacket fromBinary = TDataPacket::FromBinary(p.ToBinary());
    expectSamePacket(p, fromBinary);
    // Either format is recognised by its first bytes.
    expectSamePacket(p, TDataPacket::FromBytes(p.ToBytes(dfXMLUTF8)));
    expectSamePacket(p, TDataPacket::FromBytes(p.ToBytes(dfBinary)));
    EXPECT_TRUE(p.ToBytes(dfXMLUTF8).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"));

    // Texts opening with U+FEFF keep it in both formats (a byte order mark
    // dropped when read left a field without a name).
    TDataPacket bom = samplePacket();
    bom.Fields[1].Name = QChar(0xFEFF) + bom.Fields[1].Name;
    bom.Rows[0].Values[1] = QString(QChar(0xFEFF)) + QStringLiteral("x");
    expectSamePacket(bom, TDataPacket::FromBinary(bom.ToBinary()));
    expectSamePacket(bom, TDataPacket::FromXml(bom.ToXml()));
}

TEST(DataPacket, FilesAndStreams)
{
    // Declared before the QFile objects, so they are destroyed and closed before the directory is
    // removed; some platforms do not delete open files.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TDataPacket p = samplePacket();
    const QString xmlName = dir.filePath("dane.xml"), binName = dir.filePath("dane.cds");
    // No format is passed: the checks below show that the name decides, with .xml giving text and
    // .cds giving the binary form.
    p.SaveToFile(xmlName);
    p.SaveToFile(binName);
    QFile xmlFile(xmlName), binFile(binName);
    ASSERT_TRUE(xmlFile.open(QIODevice::ReadOnly));
    ASSERT_TRUE(binFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(xmlFile.readAll().startsWith("<?xml"));
    EXPECT_TRUE(TDataPacket::IsBinaryPacket(binFile.readAll()));
    expectSamePacket(p, TDataPacket::LoadFromFile(xmlName));
    expectSamePacket(p, TDataPacket::LoadFromFile(binName));

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    p.SaveToStream(buffer, dfXML);
    // Writing leaves the position at the end of the buffer, and a read from there would find
    // nothing.
    buffer.seek(0);
    expectSamePacket(p, TDataPacket::LoadFromStream(buffer));

    // A missing file and a missing directory are both reported as EDataPacketError, so callers
    // need no second handler for file errors.
    EXPECT_THROW(TDataPacket::LoadFromFile(dir.filePath("brak.xml")), EDataPacketError);
    EXPECT_THROW(p.SaveToFile(dir.filePath("brak/katalog/dane.xml")), EDataPacketError);
}

TEST(DataPacket, MalformedXmlIsRefused)
{
    const QByteArray good = kPreferencesPacket;
    // Goes from empty and foreign text through faulty field definitions to faulty rows. Among them
    // are "a" and "A", which clash because field names ignore case; 20240230, a day February does
    // not have; a CHANGE_LOG of two numbers where entries take three; one naming row 2 when there
    // is a single row; and a second root element after the first.
    const char *const bad[] = {
        "",
        "   ",
        "not xml",
        "<?xml version=\"1.0\"?><OTHER/>",
        "<DATAPACKET Version=\"2.0\"><ROWDATA/></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS><FIELD fieldtype=\"i4\"/></FIELDS></METADATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"a\"/></FIELDS></METADATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"a\" fieldtype=\"nested\"/></FIELDS></METADATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"a\" fieldtype=\"string\" "
        "WIDTH=\"-5\"/></FIELDS></METADATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"a\" fieldtype=\"i4\"/><FIELD attrname=\"A\" "
        "fieldtype=\"i4\"/></FIELDS></METADATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"a\" fieldtype=\"i4\"/></FIELDS></METADATA><ROWDATA><ROW "
        "a=\"x1\"/></ROWDATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"a\" fieldtype=\"date\"/></FIELDS></METADATA><ROWDATA><ROW "
        "a=\"20240230\"/></ROWDATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"a\" fieldtype=\"bin.hex\"/></FIELDS></METADATA><ROWDATA><ROW "
        "a=\"@@@\"/></ROWDATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"a\" fieldtype=\"i4\"/></FIELDS></METADATA><ROWDATA><ROW "
        "RowState=\"3\" a=\"1\"/></ROWDATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"a\" fieldtype=\"i4\"/></FIELDS><PARAMS CHANGE_LOG=\"1 "
        "0\"/></METADATA><ROWDATA><ROW RowState=\"4\" a=\"1\"/></ROWDATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"a\" fieldtype=\"i4\"/></FIELDS><PARAMS CHANGE_LOG=\"2 0 "
        "4\"/></METADATA><ROWDATA><ROW RowState=\"4\" a=\"1\"/></ROWDATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"a\" fieldtype=\"i4\"/></FIELDS></METADATA><ROWDATA><ROW "
        "a=\"1\"/></ROWDATA></DATAPACKET><DATAPACKET/>",
    };
    for (const char *text : bad)
        EXPECT_THROW(TDataPacket::FromBytes(text), EDataPacketError) << text;
    // Every truncation of a valid packet is refused.
    const QByteArray full = samplePacket().ToXml();
    // Tries the lengths 0, 7, 14 and so on. The bound keeps n below the full size, so the intact
    // text is not among them.
    for (qsizetype n = 0; n < full.size(); n += 7)
        EXPECT_THROW(TDataPacket::FromBytes(full.left(n)), EDataPacketError) << n;
    // The counterpart to the refusals: FromBytes does accept a sound packet, so the throws above
    // come from their input.
    EXPECT_NO_THROW(TDataPacket::FromBytes(good));
}

TEST(DataPacket, DamagedBinaryIsRefused)
{
    const QByteArray full = samplePacket().ToBinary();
    for (qsizetype n = 0; n < full.size(); ++n)
        EXPECT_THROW(TDataPacket::FromBinary(full.left(n)), EDataPacketError) << n;
    QByteArray flipped = full;
    // XOR with a single bit is certain to change the byte. The length stays the same, so here the
    // damage has to be noticed by the checksum.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x40);
    EXPECT_THROW(TDataPacket::FromBinary(flipped), EDataPacketError);
    // One byte too many must be refused just like one too few, as the header states the payload
    // length.
    QByteArray longer = full + "x";
    EXPECT_THROW(TDataPacket::FromBinary(longer), EDataPacketError);
    QByteArray version = full;
    // Byte 5 lies in the header, outside the checksum that starts at byte 14. Length and checksum
    // still agree, so the refusal has to come from a check of this byte itself.
    version[5] = 9;
    EXPECT_THROW(TDataPacket::FromBinary(version), EDataPacketError);
}

TEST(DataPacket, WritingRefusesInconsistentPackets)
{
    TDataPacket p = samplePacket();
    // Leaves 12 values for 13 fields. The packet is built afresh for the cases that follow, so
    // only one thing is wrong at a time.
    p.Rows[0].Values.pop_back();
    EXPECT_THROW(p.ToXml(), EDataPacketError);
    p = samplePacket();
    p.ChangeLog.push_back({0, -1, prsInserted});   // row 0 is not an inserted row
    EXPECT_THROW(p.ToBinary(), EDataPacketError);
    p = samplePacket();
    // The first field is an "i4", and this text cannot be coerced to an integer.
    p.Rows[0].Values[0] = "nie liczba";
    EXPECT_THROW(p.ToXml(), EDataPacketError);
}

TEST(DataPacket, DateTimesNothingCanShowAreRefused)
{
    TDataPacket p;
    p.Fields = {field("Kiedy", "datetime")};
    p.Rows.push_back({prsUnmodified, {Variant::FromDateTime(45000.5)}});
    // NaN is listed because comparisons with it are false, so a test for "below the minimum or
    // above the maximum" lets it through. The last two values are one day outside the range:
    // 9999-12-31 is day 2958465 and 0001-01-01 is day -693593.
    const double impossible[] = {NAN, INFINITY, 1e300, -1e300, 2958466.0, -693594.0};

    // The writers refuse them.
    for (double v : impossible) {
        SCOPED_TRACE(v);
        TDataPacket bad = p;
        bad.Rows[0].Values[0] = Variant::FromDateTime(v);
        EXPECT_THROW(bad.ToBinary(), EDataPacketError);
        EXPECT_THROW(bad.ToXml(), EDataPacketError);
    }

    // The binary reader refuses them in a file whose checksum is right: the
    // value's eight bytes are replaced and the CRC-32 made anew.
    const QByteArray good = p.ToBinary();
    // Swaps the value inside the finished bytes, since the writer would refuse to produce such a
    // file. Eight bytes replace eight, so the stored length stays right and only the checksum is
    // redone. The bytes are copied from memory, which relies on the machine's byte order being
    // that of the format.
    auto withValue = [&good](double v) {
        const double old = 45000.5;
        QByteArray bytes = good;
        const qsizetype at = bytes.indexOf(QByteArray(reinterpret_cast<const char *>(&old), 8));
        // An EXPECT, because a fatal ASSERT returns without a value and does not compile in a
        // lambda that returns a QByteArray.
        EXPECT_GT(at, 0);
        bytes.replace(at, 8, QByteArray(reinterpret_cast<const char *>(&v), 8));
        uint32_t crc = 0xFFFFFFFFu;
        for (qsizetype i = 14; i < bytes.size(); ++i) {
            crc ^= uint8_t(bytes[i]);
            // Subtracting the low bit from 0 gives a mask of all ones or all zeros, so the
            // polynomial is applied only when that bit was set; the result is the same as in
            // crc32() above.
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
        }
        crc = ~crc;
        bytes.replace(10, 4, QByteArray(reinterpret_cast<const char *>(&crc), 4));
        return bytes;
    };
    const TDateTime firstNoon = EncodeDateTime(1, 1, 1, 12, 0, 0, 0);
    // A value in the first day of the range loads through the same patching, which shows that the
    // refusals below are due to the value and not to a bad checksum.
    EXPECT_EQ(TDataPacket::FromBinary(withValue(firstNoon)).Rows[0].Values[0].ToDateTime(), firstNoon);
    for (double v : impossible) {
        SCOPED_TRACE(v);
        EXPECT_THROW(TDataPacket::FromBinary(withValue(v)), EDataPacketError);
    }
}

// A packet read with a parameter or field attribute name that no writer
// would write is refused when read, in either format.
TEST(DataPacket, ReadersRefuseNamesTheWritersWouldNot)
{
    // The FIELD tag is left open on purpose: the first half of a case is added inside it, and the
    // second half goes after FIELDS, where PARAMS belongs.
    const char *head = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"a\" fieldtype=\"i4\"";
    const char *tail = "</METADATA><ROWDATA/></DATAPACKET>";
    // Covers names with a namespace prefix, packet names in another letter case, and two
    // characters that XML itself allows inside a name (U+00B7 and U+0301). The literal is split
    // before "b" because b is a hex digit and would otherwise be read as part of the escape.
    const std::pair<const char *, const char *> cases[] = {
        {"", "<PARAMS xmlns:p=\"urn:p\" p:LCID=\"1\"/>"},
        {"", "<PARAMS xmlns:p=\"urn:p\" LCID=\"1\" p:LCID=\"2\"/>"},
        {"", "<PARAMS change_log=\"1\"/>"},
        {"", "<PARAMS a\xc2\xb7" "b=\"1\"/>"},
        {" REQUIRED=\"1\"", ""},
        {" xmlns:p=\"urn:p\" p:ORIGIN=\"x\"", ""},
        {" a\xcc\x81=\"x\"", ""},
    };
    for (const auto &[field, params] : cases) {
        SCOPED_TRACE(std::string(field) + params);
        const QByteArray xml = QByteArray(head) + field + "/></FIELDS>" + params + tail;
        EXPECT_THROW(TDataPacket::FromXml(xml), EDataPacketError);
    }
    // A binary packet whose parameter name was changed in its bytes.
    TDataPacket plain = samplePacket();
    plain.Params = {{QStringLiteral("zqzq"), QStringLiteral("1")}};
    QByteArray binary = plain.ToBinary();
    const qsizetype at = binary.indexOf("zqzq");
    ASSERT_GE(at, 0);
    // Turns "zqzq" into "zq:q". The size does not change, and a colon is refused in a parameter
    // name.
    binary[at + 2] = ':';
    // Without a fresh checksum the packet would be refused for its damage and the check of the
    // name would not be reached.
    resealBinary(binary);
    EXPECT_THROW(TDataPacket::FromBytes(binary), EDataPacketError);
}

TEST(DataPacket, XmlWriterRefusesNamesThatWouldNotReadBack)
{
    // The first name would, if written as it is, turn into two attributes: A="1" B="2". Others are
    // reserved, malformed or empty, and the last list gives one name twice.
    const QList<QPair<QString, QString>> badParams[] = {
        {{"A=\"1\" B", "2"}}, {{"CHANGE_LOG", "1 0 4"}},      {{"xmlns", "urn:x"}}, {{"a:b", "1"}}, {{"1abc", "1"}},
        {{"", "1"}},          {{"LCID", "1"}, {"LCID", "2"}},
    };
    for (const auto &params : badParams) {
        SCOPED_TRACE(params.first().first.toStdString());
        TDataPacket p = samplePacket();
        p.Params = params;
        EXPECT_THROW(p.ToXml(), EDataPacketError);
        EXPECT_THROW(p.ToBinary(), EDataPacketError);   // nor is it kept in the other format
        if (params.first().first == QLatin1String("CHANGE_LOG"))
            continue;   // a name of the packet, free for a field
        TDataPacket f = samplePacket();
        f.Fields[1].Attributes = params;
        EXPECT_THROW(f.ToXml(), EDataPacketError);
    }
    // These are the packet's own field attributes. The mixed letter case shows that a name is
    // refused however it is written, "width" as well as "WIDTH".
    for (const char *taken : {"attrname", "fieldtype", "width", "SUBTYPE", "required"}) {
        TDataPacket f = samplePacket();
        f.Fields[1].Attributes = {{QString::fromLatin1(taken), "1"}};
        EXPECT_THROW(f.ToXml(), EDataPacketError) << taken;
    }

    // Names that are plain XML names come back as they went.
    TDataPacket p = samplePacket();
    // Quotes and an equals sign are allowed in a value, where they can be escaped; only names are
    // restricted.
    p.Params = {{"Zażółć_1.x-y", "a=\"1\" b"}, {"_LCID", "1045"}};
    p.Fields[1].Attributes = {{"ORIGIN", "kontrah.nazwa"}, {"Źródło", "x"}};
    const TDataPacket back = TDataPacket::FromXml(p.ToXml());
    EXPECT_EQ(back.Params, p.Params);
    EXPECT_EQ(back.Fields[1].Attributes, p.Fields[1].Attributes);
}

TEST(DataPacketFuzz, ReaderNeverCrashes)
{
    // A fixed seed gives the same 3000 inputs in each run, so a failing iteration can be repeated.
    std::mt19937 rng(20240607);
    const QByteArray xml = samplePacket().ToXml();
    const QByteArray bin = samplePacket().ToBinary();
    // The literal ends after \xc5 because the digits that follow would otherwise be taken into the
    // escape.
    const char tokens[] = "<>/\"'=& \x01\xff\xc5"
                          "0123456789ROWFIELD";
    int loaded = 0;
    for (int iter = 0; iter < 3000; ++iter) {
        const bool binary = iter % 2 == 1;
        QByteArray b = binary ? bin : xml;
        const int edits = 1 + int(rng() % 6);
        // The check for an empty array matters after removals: the position is taken modulo the
        // size, and a size of 0 would divide by zero.
        for (int e = 0; e < edits && !b.isEmpty(); ++e) {
            const qsizetype at = qsizetype(rng() % uint32_t(b.size()));
            switch (rng() % 4) {
            case 0: b[at] = char(rng() & 0xFF); break;
            // The subtraction leaves out the literal's closing zero byte.
            case 1: b[at] = tokens[rng() % (sizeof(tokens) - 1)]; break;
            case 2: b.remove(at, 1 + qsizetype(rng() % 16)); break;
            default: b.insert(at, b.mid(qsizetype(rng() % uint32_t(b.size())), 1 + qsizetype(rng() % 24))); break;
            }
        }
        // Iterations 1, 5, 9 and so on get a matching checksum and test the parsing of the
        // payload; 3, 7, 11 keep the old one and test the header checks.
        if (binary && iter % 4 == 1)
            resealBinary(b);
        // Only EDataPacketError is an acceptable refusal. Another exception type escapes the loop
        // and fails the test.
        try {
            const TDataPacket p = TDataPacket::FromBytes(b);
            // What loads must also write and load again.
            TDataPacket::FromBytes(p.ToXml());
            TDataPacket::FromBytes(p.ToBinary());
            ++loaded;
        } catch (const EDataPacketError &) {}
    }
    // At least one of the damaged inputs must be refused; a reader that accepts them all fails.
    EXPECT_LT(loaded, 3000);
}
