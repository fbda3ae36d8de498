// Our binary data packet, little-endian throughout:
//   "TNKDP" 0x01 (version) | u32 payload length | u32 CRC-32 of the payload
//   payload: params, fields, rows, change log (see writePayload).
// Texts are u32 byte length + UTF-8. The length and the checksum catch a
// truncated or damaged file before anything of it is used; every count and
// length is also checked against the bytes that remain.

#include "db/DataPacket.h"

#include <QStringDecoder>
#include <QtEndian>
#include <array>
#include <cstring>

namespace {

// The array also holds a closing zero, so code that copies the marker names the length 5 instead
// of using sizeof.
constexpr char kMagic[] = "TNKDP";
constexpr uint8_t kVersion = 1;
// 14 bytes: marker, version, payload length and checksum.
constexpr int kHeaderSize = 5 + 1 + 4 + 4;

// Works out at compile time the effect of eight single-bit steps for each byte value, so crc32
// needs one lookup per byte. Another polynomial would make every packet already saved fail its
// check.
constexpr std::array<uint32_t, 256> makeCrcTable()
{
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
constexpr auto kCrcTable = makeCrcTable();

// Starts from all ones and inverts the result, as the common CRC-32 does; for an empty payload
// this gives 0.
uint32_t crc32(const char *data, qsizetype size)
{
    uint32_t c = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i)
        c = kCrcTable[(c ^ uint8_t(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Appends values to one growing buffer. Nothing marks a value's type or name, so each method has a
// twin in Reader and the two must change together.
class Writer {
public:
    QByteArray bytes;
    void u8(uint8_t v) { bytes.append(char(v)); }
    void u32(uint32_t v)
    {
        char b[4];
        qToLittleEndian(v, b);
        bytes.append(b, 4);
    }
    void i32(int32_t v) { u32(uint32_t(v)); }
    void i64(int64_t v)
    {
        char b[8];
        qToLittleEndian(uint64_t(v), b);
        bytes.append(b, 8);
    }
    // Copies the bit pattern, so a double comes back exactly, with no rounding through text.
    void f64(double v)
    {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        i64(int64_t(u));
    }
    void data(const QByteArray &b)
    {
        u32(uint32_t(b.size()));
        bytes.append(b);
    }
    void str(const QString &s) { data(s.toUtf8()); }
    void pairs(const QList<QPair<QString, QString>> &list)
    {
        u32(uint32_t(list.size()));
        for (const auto &p : list) {
            str(p.first);
            str(p.second);
        }
    }
};

[[noreturn]] void damaged(const QString &detail)
{
    throw EDataPacketError(QStringLiteral("Uszkodzony binarny pakiet danych: %1").arg(detail));
}

// Walks over bytes it does not own, so the buffer must outlive it. Each read checks the remaining
// length before it moves p, and running short raises an error.
class Reader {
public:
    Reader(const char *data, qsizetype size) : p(data), end(data + size) {}

    qsizetype left() const { return end - p; }
    void need(qsizetype n) const
    {
        // Compares lengths instead of moving the pointer first, so a huge n cannot carry p past
        // the end. A negative n, which a large u32 gives where qsizetype has 32 bits, is refused
        // too.
        if (n < 0 || left() < n)
            damaged(QStringLiteral("niespodziewany koniec danych"));
    }
    uint8_t u8()
    {
        need(1);
        return uint8_t(*p++);
    }
    uint32_t u32()
    {
        need(4);
        const uint32_t v = qFromLittleEndian<uint32_t>(p);
        p += 4;
        return v;
    }
    int32_t i32() { return int32_t(u32()); }
    int64_t i64()
    {
        need(8);
        const uint64_t v = qFromLittleEndian<uint64_t>(p);
        p += 8;
        return int64_t(v);
    }
    double f64()
    {
        const uint64_t u = uint64_t(i64());
        double v;
        std::memcpy(&v, &u, 8);
        return v;
    }
    QByteArray data()
    {
        const uint32_t n = u32();
        need(qsizetype(n));
        QByteArray b(p, qsizetype(n));
        p += n;
        return b;
    }
    // Every character as written: a text opening with U+FEFF keeps it
    // (QString::fromUtf8 drops it as a byte order mark).
    QString str()
    {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return utf8.decode(data());
    }
    // A count of items each taking at least minBytes: a count that cannot
    // fit in what remains is damage, not a reason to allocate.
    uint32_t count(qsizetype minBytes)
    {
        const uint32_t n = u32();
        // Dividing avoids the overflow that n times minBytes could cause. With 20 bytes left and 8
        // per item, a count of 2 passes and 3 is damage.
        if (minBytes > 0 && qsizetype(n) > left() / minBytes)
            damaged(QStringLiteral("niemożliwa liczba elementów %1").arg(n));
        return n;
    }
    QList<QPair<QString, QString>> pairs()
    {
        QList<QPair<QString, QString>> out;
        // The smallest pair is two empty texts, each just a 4-byte length.
        const uint32_t n = count(8);
        for (uint32_t i = 0; i < n; ++i) {
            QString a = str();
            out.append({a, str()});
        }
        return out;
    }

private:
    const char *p;
    const char *end;
};

// These bits are stored in the packet, so their values must stay as they are. Unknown bits are
// ignored on reading.
enum FieldFlag : uint8_t { ffRequired = 1, ffReadOnly = 2, ffHidden = 4 };

// Writes a presence byte, 0 for no value or 1, and then the content in the layout of the field's
// kind. The kind itself is not written; readValue takes it from the field description, which is
// why fields come before rows.
void writeValue(Writer &w, const TPacketField &f, const Variant &raw)
{
    if (!raw.HasValue()) {
        w.u8(0);
        return;
    }
    const Variant v = TDataPacket::Coerce(f, raw);
    w.u8(1);
    switch (f.ValueKind()) {
    case TPacketValueKind::Text:
    case TPacketValueKind::Memo: w.str(v.ToString()); break;
    case TPacketValueKind::Integer:
    // Both integer kinds take eight bytes, so readValue has to check the range again for the
    // narrower one.
    case TPacketValueKind::Int64: w.i64(v.ToInt64()); break;
    case TPacketValueKind::Float:
    case TPacketValueKind::Date:
    case TPacketValueKind::Time:
    case TPacketValueKind::DateTime: w.f64(v.ToDouble()); break;
    case TPacketValueKind::Fixed:
        if (v.Type() == varCurrency) {
            // One fixed field can hold either form, so another byte tells them apart. A Currency
            // of 12.5 is written as 0 and the raw 125000, which keeps it exact.
            w.u8(0);
            w.i64(v.ToCurrency().Raw());
        } else {
            w.u8(1);
            w.f64(v.ToDouble());
        }
        break;
    case TPacketValueKind::Boolean: w.u8(v.ToBool() ? 1 : 0); break;
    case TPacketValueKind::Blob: w.data(VariantToBlob(v)); break;
    }
}

Variant readValue(Reader &r, const TPacketField &f)
{
    const uint8_t tag = r.u8();
    if (tag == 0)
        return Variant::Null();
    // Any other tag means that the bytes do not match the field layout, and reading on would only
    // misread what follows.
    if (tag != 1)
        damaged(QStringLiteral("niepoprawny znacznik wartości"));
    switch (f.ValueKind()) {
    case TPacketValueKind::Text:
    case TPacketValueKind::Memo: return Variant(r.str());
    case TPacketValueKind::Integer: {
        const int64_t v = r.i64();
        // Checked before the cast, which would otherwise change the number silently: 3000000000
        // would become negative.
        if (v < INT32_MIN || v > INT32_MAX)
            damaged(QStringLiteral("wartość spoza zakresu pola %1").arg(f.Name));
        return Variant(int(v));
    }
    case TPacketValueKind::Int64: return Variant(int64_t(r.i64()));
    case TPacketValueKind::Float: return Variant(r.f64());
    case TPacketValueKind::Date:
    case TPacketValueKind::Time:
    case TPacketValueKind::DateTime: {
        // NaN, 1e300 and the like would raise only later, when shown.
        const TDateTime v = r.f64();
        if (!IsValidDateTime(v))
            damaged(QStringLiteral("niemożliwa data i czas w polu %1").arg(f.Name));
        return Variant::FromDateTime(v);
    }
    case TPacketValueKind::Fixed: {
        const uint8_t kind = r.u8();
        if (kind == 0)
            return Variant(Currency::FromRaw(r.i64()));
        if (kind == 1)
            return Variant(r.f64());
        damaged(QStringLiteral("niepoprawna wartość pola %1").arg(f.Name));
    }
    case TPacketValueKind::Boolean: {
        const uint8_t b = r.u8();
        if (b > 1)
            damaged(QStringLiteral("niepoprawna wartość pola %1").arg(f.Name));
        return Variant(b == 1);
    }
    case TPacketValueKind::Blob: return BlobToVariant(r.data());
    }
    return Variant::Null();
}

}   // namespace

QByteArray TDataPacket::ToBinary() const
{
    // Must come first: the loops below index row.Values by field number, and the state is cut to
    // one byte, which fits only the states that Validate allows.
    Validate();
    Writer w;
    w.pairs(Params);
    w.u32(uint32_t(Fields.size()));
    for (const TPacketField &f : Fields) {
        w.str(f.Name);
        w.str(f.FieldType);
        w.str(f.SubType);
        w.i32(f.Width);
        w.i32(f.Decimals);
        // A required and hidden field gives 1 + 4 = 5.
        w.u8(uint8_t((f.Required ? ffRequired : 0) | (f.ReadOnly ? ffReadOnly : 0) | (f.Hidden ? ffHidden : 0)));
        w.i32(f.ProvFlags);
        w.pairs(f.Attributes);
        w.pairs(f.Params);
    }
    w.u32(uint32_t(Rows.size()));
    for (const TPacketRow &row : Rows) {
        w.u8(uint8_t(row.State));
        for (size_t i = 0; i < Fields.size(); ++i)
            writeValue(w, Fields[i], row.Values[i]);
    }
    w.u32(uint32_t(ChangeLog.size()));
    for (const TPacketChange &c : ChangeLog) {
        w.i32(c.Row);
        w.i32(c.Previous);
        w.i32(c.State);
    }
    // The header needs the payload's length and checksum, so the payload is built first in a
    // buffer of its own.
    Writer out;
    out.bytes.append(kMagic, 5);
    out.u8(kVersion);
    out.u32(uint32_t(w.bytes.size()));
    out.u32(crc32(w.bytes.constData(), w.bytes.size()));
    out.bytes.append(w.bytes);
    return out.bytes;
}

TDataPacket TDataPacket::FromBinary(const QByteArray &bytes)
{
    if (!IsBinaryPacket(bytes))
        damaged(QStringLiteral("brak znacznika formatu"));
    if (bytes.size() < kHeaderSize)
        damaged(QStringLiteral("niespodziewany koniec danych"));
    // Covers just the nine header bytes after the marker.
    Reader head(bytes.constData() + 5, kHeaderSize - 5);
    const uint8_t version = head.u8();
    // Checked before the length and the checksum, so a packet of another version is reported as
    // such and not as damaged.
    if (version != kVersion)
        throw EDataPacketError(QStringLiteral("Nieobsługiwana wersja %1 binarnego pakietu danych").arg(version));
    const uint32_t length = head.u32();
    const uint32_t crc = head.u32();
    // The sizes must match exactly: a file of 114 bytes has to announce a payload of 100.
    if (qsizetype(length) != bytes.size() - kHeaderSize)
        damaged(qsizetype(length) > bytes.size() - kHeaderSize ? QStringLiteral("dane są obcięte")
                                                               : QStringLiteral("nadmiarowe dane na końcu"));
    const char *payload = bytes.constData() + kHeaderSize;
    if (crc32(payload, qsizetype(length)) != crc)
        damaged(QStringLiteral("niezgodna suma kontrolna"));

    Reader r(payload, qsizetype(length));
    TDataPacket p;
    p.Params = r.pairs();
    // The smallest field is 33 bytes: three empty texts, two numbers, the flag byte, the provider
    // flags and two empty lists.
    const uint32_t nf = r.count(4 * 3 + 4 * 2 + 1 + 4 + 8);
    for (uint32_t i = 0; i < nf; ++i) {
        TPacketField f;
        f.Name = r.str();
        f.FieldType = r.str();
        f.SubType = r.str();
        f.Width = r.i32();
        f.Decimals = r.i32();
        const uint8_t flags = r.u8();
        f.Required = flags & ffRequired;
        f.ReadOnly = flags & ffReadOnly;
        f.Hidden = flags & ffHidden;
        f.ProvFlags = r.i32();
        if (f.ProvFlags < -1)
            damaged(QStringLiteral("niepoprawne flagi pola %1").arg(f.Name));
        f.Attributes = r.pairs();
        f.Params = r.pairs();
        // Refused before any row is read, since readValue would take an unknown type for a memo or
        // a blob and lose its place in the data.
        if (!TPacketField::IsKnownType(f.FieldType))
            damaged(QStringLiteral("nieobsługiwany typ pola %1: \"%2\"").arg(f.Name, f.FieldType));
        p.Fields.push_back(std::move(f));
    }
    // A row takes at least its state and one presence byte per field, so with three fields 4
    // bytes. This bounds the count before reserve allocates for it.
    const uint32_t nr = r.count(1 + qsizetype(nf));
    p.Rows.reserve(nr);
    for (uint32_t i = 0; i < nr; ++i) {
        TPacketRow row;
        row.State = r.u8();
        row.Values.reserve(p.Fields.size());
        for (const TPacketField &f : p.Fields)
            row.Values.push_back(readValue(r, f));
        p.Rows.push_back(std::move(row));
    }
    // A change is three 4-byte numbers.
    const uint32_t nc = r.count(12);
    for (uint32_t i = 0; i < nc; ++i) {
        TPacketChange c;
        c.Row = r.i32();
        c.Previous = r.i32();
        c.State = r.i32();
        p.ChangeLog.push_back(c);
    }
    // Bytes left over mean that the payload was not laid out as it was read, even though its
    // checksum is right.
    if (r.left() != 0)
        damaged(QStringLiteral("nadmiarowe dane na końcu"));
    // A matching checksum shows only that the bytes arrived unchanged. Whether states, names and
    // log indexes fit together is checked here, and a failure is reported as a damaged packet.
    try {
        p.Validate();
    } catch (const EDataPacketError &e) {
        damaged(e.Message());
    }
    return p;
}
