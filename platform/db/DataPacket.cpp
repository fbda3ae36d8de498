/*
 * Converts field values between Variants and packet text, checks that a packet holds together, and
 * moves whole packets to and from files and streams. A field's type and subtype settle its value
 * kind, and nearly every conversion here switches on that kind. Values to be written first pass
 * through Coerce, so the formatting code meets only the forms a kind can hold. ToBytes and
 * FromBytes pick the format, and the file and stream methods are built on them. Rows and the
 * change log refer to each other by index, which Validate checks. Bad input raises
 * EDataPacketError.
 */
#include "db/DataPacket.h"
#include "core/Decimal.h"

#include "core/Conversions.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <cmath>

namespace {

// Whether a packet parameter or an extra FIELD attribute can be written
// under this name in both formats and read back as the same one: a plain
// XML name (no namespace prefix, no "xmlns"), not one the packet itself
// uses, not twice. Both readers refuse what the writers would.
void checkAttributeNames(const QList<QPair<QString, QString>> &list, QStringView what,
                         std::initializer_list<QLatin1StringView> reserved)
{
    // Repeats are matched with case, as XML does, while the reserved names below are refused in
    // any case: "Width" clashes with WIDTH, but "a" and "A" may stand together.
    QSet<QString> seen;
    for (const auto &a : list) {
        const QString &name = a.first;
        bool ok = !name.isEmpty() && !name.startsWith(QLatin1String("xmlns"), Qt::CaseInsensitive);
        for (qsizetype i = 0; ok && i < name.size(); ++i) {
            const QChar c = name[i];
            // Digits, hyphens and dots may not come first, so "x-1" passes and "1x" does not. A
            // colon fails here, which keeps prefixes out, and so does any character that needs a
            // surrogate pair.
            ok = !c.isSurrogate() && (c.isLetter() || c == u'_' || (i > 0 && (c.isDigit() || c == u'-' || c == u'.')));
        }
        for (QLatin1StringView r : reserved)
            ok = ok && name.compare(r, Qt::CaseInsensitive) != 0;
        if (!ok || seen.contains(name))
            throw EDataPacketError(
                QStringLiteral("Niepoprawna nazwa %1 w pakiecie danych XML: \"%2\"").arg(what, name));
        seen.insert(name);
    }
}


// Compares without regard to case, so "STRING" in a packet is the same type as "string".
bool isOneOf(const QString &s, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (s.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Never returns, so a switch case may end with this call and no return. Long text is cut to 60
// characters to keep the message readable.
[[noreturn]] void badValue(const TPacketField &field, const QString &text)
{
    QString shown = text.left(60);
    if (text.size() > 60)
        shown += QStringLiteral("...");
    throw EDataPacketError(QStringLiteral("Niepoprawna wartość \"%1\" pola %2 (typ %3) w pakiecie danych")
                               .arg(shown, field.Name, field.FieldType));
}

QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// Writes 5 March 2024 as "20240305". The year must fit exactly four digits, because parseDate
// reads that many; a year outside 1 to 9999 raises an error.
QString dateText(TDateTime v)
{
    int y, m, d;
    DecodeDate(v, y, m, d);
    if (y < 1 || y > 9999)
        throw EDataPacketError(QStringLiteral("Data spoza zakresu 0001-9999 w pakiecie danych"));
    return QStringLiteral("%1%2%3").arg(y, 4, 10, QLatin1Char('0')).arg(two(m), two(d));
}

// The milliseconds follow the seconds with no separator: 09:05:07.040 becomes "09:05:07040", which
// parseTime splits again by digit counts.
QString timeText(TDateTime v)
{
    int h, n, s, ms;
    DecodeTime(v, h, n, s, ms);
    return QStringLiteral("%1:%2:%3%4").arg(two(h), two(n), two(s)).arg(ms, 3, 10, QLatin1Char('0'));
}

// Reads exactly count ASCII digits and moves i past them. On failure i stays where it was, but out
// may already hold part of the number, so callers must drop it.
bool readDigits(QStringView s, qsizetype &i, int count, int &out)
{
    if (i + count > s.size())
        return false;
    out = 0;
    for (int k = 0; k < count; ++k) {
        const QChar c = s[i + k];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        out = out * 10 + (c.unicode() - '0');
    }
    i += count;
    return true;
}

// "yyyyMMdd" (also "yyyy-MM-dd").
bool parseDate(QStringView s, qsizetype &i, TDateTime &out)
{
    int y, m, d;
    if (!readDigits(s, i, 4, y))
        return false;
    // Each dash is optional on its own. The fixed digit counts, not the dashes, mark where the
    // year, month and day end.
    if (i < s.size() && s[i] == QLatin1Char('-'))
        ++i;
    if (!readDigits(s, i, 2, m))
        return false;
    if (i < s.size() && s[i] == QLatin1Char('-'))
        ++i;
    if (!readDigits(s, i, 2, d))
        return false;
    return TryEncodeDate(y, m, d, out);
}

// "hh:mm:ss" with optional milliseconds, written "sszzz" or "ss.zzz".
bool parseTime(QStringView s, qsizetype &i, TDateTime &out)
{
    int h, n, sec = 0, ms = 0;
    if (!readDigits(s, i, 2, h) || i >= s.size() || s[i] != QLatin1Char(':'))
        return false;
    ++i;
    if (!readDigits(s, i, 2, n))
        return false;
    // Seconds may be missing altogether: "12:30" reads as 12:30:00.000.
    if (i < s.size() && s[i] == QLatin1Char(':')) {
        ++i;
        if (!readDigits(s, i, 2, sec))
            return false;
        if (i < s.size() && s[i] == QLatin1Char('.'))
            ++i;
        // A fraction needs all three digits. "12:30:45123" gives 45 s and 123 ms, while
        // "12:30:45.5" is refused rather than taken as 5 ms or 500 ms.
        if (i < s.size() && !readDigits(s, i, 3, ms))
            return false;
    }
    return TryEncodeTime(h, n, sec, ms, out);
}

// Works on the raw count of ten-thousandths, so no floating-point rounding comes in. Raw -12500
// gives 1 and 2500, hence "-1.25".
QString fixedText(Currency c)
{
    const int64_t raw = c.Raw();
    // Negating as an unsigned number also works for the smallest int64, whose positive counterpart
    // does not fit an int64.
    const uint64_t mag = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    QString s = QString::number(mag / 10000);
    const uint64_t frac = mag % 10000;
    if (frac) {
        // The padding to four digits keeps the place of each decimal: raw 10500 has the fraction
        // 500, padded to "0500" and trimmed to "05", giving "1.05". Without it the result would be
        // "1.5".
        QString f = QStringLiteral("%1").arg(qulonglong(frac), 4, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return raw < 0 ? QLatin1Char('-') + s : s;
}

bool parseFixed(const QString &text, Currency &out)
{
    // Digits with an optional sign and a dot (or a comma); more than four
    // decimals are rounded half away from zero.
    return Currency::TryParse(text, u'.', out) || Currency::TryParse(text, u',', out);
}

}   // namespace

// ------------------------------------------------------------------ fields

bool TPacketField::IsKnownType(const QString &t)
{
    // Must agree with ValueKind: a type added only here would be handled there as a memo or a
    // blob.
    return isOneOf(t, {"string",  "string.uni", "i1",   "i2",       "i4",          "i8",     "ui1",
                       "ui2",     "ui4",        "ui8",  "r4",       "r8",          "fixed",  "fixedFMT",
                       "boolean", "date",       "time", "datetime", "SQLdateTime", "bin.hex"});
}

// Tests the types in turn, and what matches none of them is taken for bin.hex. The result is
// therefore meaningful only for a type that IsKnownType accepts, which Validate makes sure of.
TPacketValueKind TPacketField::ValueKind() const
{
    if (isOneOf(FieldType, {"string", "string.uni"}))
        return TPacketValueKind::Text;
    if (isOneOf(FieldType, {"i1", "i2", "i4", "ui1", "ui2"}))
        return TPacketValueKind::Integer;
    if (isOneOf(FieldType, {"i8", "ui4", "ui8"}))
        return TPacketValueKind::Int64;
    if (isOneOf(FieldType, {"r4", "r8"}))
        return TPacketValueKind::Float;
    if (isOneOf(FieldType, {"fixed", "fixedFMT"}))
        return TPacketValueKind::Fixed;
    if (isOneOf(FieldType, {"boolean"}))
        return TPacketValueKind::Boolean;
    if (isOneOf(FieldType, {"date"}))
        return TPacketValueKind::Date;
    if (isOneOf(FieldType, {"time"}))
        return TPacketValueKind::Time;
    if (isOneOf(FieldType, {"datetime", "SQLdateTime"}))
        return TPacketValueKind::DateTime;
    // Only here does the subtype matter. A "Text" subtype on a string field changes nothing, but
    // on bin.hex it turns bytes into a text.
    if (isOneOf(SubType, {"Text", "WideText", "Formatted", "FmtMemo"}))
        return TPacketValueKind::Memo;
    return TPacketValueKind::Blob;
}

// ------------------------------------------------------------------ values

Variant BlobToVariant(const QByteArray &bytes) { return Variant::FromText(QString::fromLatin1(bytes), varString); }

// Reverses BlobToVariant and also takes Variants from elsewhere. A value that is neither text nor
// an array gives the UTF-8 bytes of its text form, and an empty or null value gives no bytes.
QByteArray VariantToBlob(const Variant &value)
{
    if (!value.HasValue())
        return QByteArray();
    if (value.IsText()) {
        // One character per byte, as the record store keeps blobs; a text
        // with wider characters is UTF-8.
        const QString s = value.ToString();
        for (QChar c : s)
            if (c.unicode() > 0xFF)
                return s.toUtf8();
        return s.toLatin1();
    }
    if (value.IsArray()) {
        QByteArray out;
        // The array's own bounds are used, since it need not start at 0. Each element keeps its
        // low eight bits, so 255 and -1 both give the byte 0xFF.
        for (int i = value.ArrayLow(); i <= value.ArrayHigh(); ++i)
            out.append(char(value[i].ToInt() & 0xFF));
        return out;
    }
    return value.ToString().toUtf8();
}

// Brings a value to the one form its kind expects before either format writes it. A missing value
// becomes Null for any kind, and a value already of the right type is mostly returned as it is.
Variant TDataPacket::Coerce(const TPacketField &field, const Variant &value)
{
    if (!value.HasValue())
        return Variant::Null();
    try {
        switch (field.ValueKind()) {
        case TPacketValueKind::Text:
        case TPacketValueKind::Memo:
            return value.IsText() && value.Type() == varUString ? value : Variant(value.ToString());
        case TPacketValueKind::Integer: return value.Type() == varInteger ? value : Variant(value.ToInt());
        case TPacketValueKind::Int64: return Variant(int64_t(value.ToInt64()));
        case TPacketValueKind::Float: return value.Type() == varDouble ? value : Variant(value.ToDouble());
        case TPacketValueKind::Fixed:
            // A Currency holds four decimals, so a field with more keeps an exact decimal if it
            // was given one and otherwise takes a double.
            if (field.Decimals > 4)
                return value.Type() == varFMTBcd ? value : Variant(value.ToDouble());
            return value.Type() == varCurrency ? value : Variant(value.ToCurrency());
        case TPacketValueKind::Boolean: return Variant(value.ToBool());
        case TPacketValueKind::Date:
        case TPacketValueKind::Time:
        case TPacketValueKind::DateTime: {
            const TDateTime v = value.ToDateTime();
            // Stops a number that is no possible date here, before the date and time formatting
            // tries to split it into parts.
            if (!IsValidDateTime(v))
                badValue(field, QString::number(v));
            return Variant::FromDateTime(v);
        }
        case TPacketValueKind::Blob: return BlobToVariant(VariantToBlob(value));
        }
    } catch (const EDataPacketError &) {
        // Errors from badValue already name the field and pass unchanged. The next handler gives
        // conversion errors, which know nothing of the field, the same form.
        throw;
    } catch (const Exception &) {
        // An array has no short text to show, so a fixed word stands in for it in the message.
        badValue(field, value.IsArray() ? QStringLiteral("(tablica)") : VarToStr(value));
    }
    return value;
}

// Coerce runs first and may raise, so each case below can rely on the type it finds. ValueFromXml
// must accept whatever is written here.
QString TDataPacket::ValueToXml(const TPacketField &field, const Variant &raw)
{
    const Variant v = Coerce(field, raw);
    switch (field.ValueKind()) {
    case TPacketValueKind::Text: return v.ToString();
    case TPacketValueKind::Integer:
    case TPacketValueKind::Int64: return QString::number(qlonglong(v.ToInt64()));
    case TPacketValueKind::Fixed:
        // Coerce leaves one of three types for a fixed field: Currency, exact decimal or double.
        // The first two are written from their integer digits; a double falls through and is
        // written like a float.
        if (v.Type() == varCurrency)
            return fixedText(v.ToCurrency());
        if (v.Type() == varFMTBcd)
            return DecimalToText(v.DecimalUnscaled(), v.DecimalPlaces(), u'.', true);
        [[fallthrough]];
    // The shortest form is the fewest digits that still read back to the same double, so 0.1 stays
    // "0.1".
    case TPacketValueKind::Float: return QString::number(v.ToDouble(), 'g', QLocale::FloatingPointShortest);
    case TPacketValueKind::Boolean: return v.ToBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case TPacketValueKind::Date: return dateText(v.ToDateTime());
    case TPacketValueKind::Time: return timeText(v.ToDateTime());
    case TPacketValueKind::DateTime: return dateText(v.ToDateTime()) + QLatin1Char('T') + timeText(v.ToDateTime());
    // A memo goes through UTF-8 and a blob keeps its bytes. Both end in Base64, so control
    // characters and line breaks survive the XML.
    case TPacketValueKind::Memo: return QString::fromLatin1(v.ToString().toUtf8().toBase64());
    case TPacketValueKind::Blob: return QString::fromLatin1(VariantToBlob(v).toBase64());
    }
    return QString();
}

// Turns text into the Variant type that Coerce would give for the kind. Except for texts, blanks
// around the value are ignored, and text that cannot be read in full raises an error naming the
// field.
Variant TDataPacket::ValueFromXml(const TPacketField &field, const QString &text)
{
    switch (field.ValueKind()) {
    case TPacketValueKind::Text: return Variant(text);
    case TPacketValueKind::Integer: {
        bool ok = false;
        // The range checked is that of a 32-bit int, not of the declared type: an "i1" field
        // accepts 300.
        const int v = text.trimmed().toInt(&ok);
        if (!ok)
            badValue(field, text);
        return Variant(v);
    }
    case TPacketValueKind::Int64: {
        bool ok = false;
        const qlonglong v = text.trimmed().toLongLong(&ok);
        if (!ok)
            badValue(field, text);
        return Variant(int64_t(v));
    }
    case TPacketValueKind::Fixed:
        if (field.Decimals <= 4) {
            Currency c;
            if (!parseFixed(text, c))
                badValue(field, text);
            return Variant(c);
        }
        [[fallthrough]];   // more decimals than a currency holds: a double
    case TPacketValueKind::Float: {
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);
        if (!ok)
            badValue(field, text);
        return Variant(v);
    }
    case TPacketValueKind::Boolean: {
        const QString t = text.trimmed();
        // Besides the words that ValueToXml writes, the numeric forms are read, with -1 as well as
        // 1 for true.
        if (isOneOf(t, {"TRUE", "1", "-1"}))
            return Variant(true);
        if (isOneOf(t, {"FALSE", "0"}))
            return Variant(false);
        badValue(field, text);
    }
    case TPacketValueKind::Date:
    case TPacketValueKind::Time:
    case TPacketValueKind::DateTime: {
        const QString t = text.trimmed();
        qsizetype i = 0;
        TDateTime d = 0, tm = 0;
        const TPacketValueKind k = field.ValueKind();
        bool ok;
        if (k == TPacketValueKind::Time) {
            ok = parseTime(t, i, tm);
        } else {
            ok = parseDate(t, i, d);
            // The time after a date is optional, so "20240305" alone means midnight. A "T" or a
            // single space may stand between the two.
            if (ok && i < t.size() && (t[i] == QLatin1Char('T') || t[i] == QLatin1Char(' '))) {
                ++i;
                ok = parseTime(t, i, tm);
            }
        }
        // The parsers stop after what they understand, so leftover text such as the "x" in
        // "20240305x" has to be refused here.
        if (!ok || i != t.size())
            badValue(field, text);
        // For a day before day zero the fraction still counts as time forward but is stored by its
        // size: day -2 at 06:00 is -2.25. Adding would give -1.75, which is another day.
        return Variant::FromDateTime(d < 0 ? d - tm : d + tm);
    }
    case TPacketValueKind::Memo:
    case TPacketValueKind::Blob: {
        // Decoding is strict: a character outside the Base64 alphabet raises an error instead of
        // being skipped, which would shift all the bytes after it.
        const auto r =
            QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!r || text.trimmed().size() != text.trimmed().toLatin1().size())
            badValue(field, text);
        if (field.ValueKind() == TPacketValueKind::Memo)
            return Variant(QString::fromUtf8(*r));
        return BlobToVariant(*r);
    }
    }
    return Variant::Null();
}

// ------------------------------------------------------------------ packet

void TDataPacket::Validate() const
{
    // Names are compared in upper case, so "Id" and "ID" count as a repeated field.
    QSet<QString> names;
    for (const TPacketField &f : Fields) {
        if (f.Name.isEmpty())
            throw EDataPacketError(QStringLiteral("Pole bez nazwy w pakiecie danych"));
        const QString key = f.Name.toUpper();
        if (names.contains(key))
            throw EDataPacketError(QStringLiteral("Powtórzona nazwa pola %1 w pakiecie danych").arg(f.Name));
        names.insert(key);
        if (!TPacketField::IsKnownType(f.FieldType))
            throw EDataPacketError(
                QStringLiteral("Nieobsługiwany typ pola %1 (%2) w pakiecie danych").arg(f.Name, f.FieldType));
        if (f.Width < 0 || f.Decimals < 0)
            throw EDataPacketError(QStringLiteral("Niepoprawny rozmiar pola %1 w pakiecie danych").arg(f.Name));
    }
    const int n = int(Rows.size());
    for (int r = 0; r < n; ++r) {
        const TPacketRow &row = Rows[size_t(r)];
        // Code that walks the fields and indexes a row's values by the same number, as ToBinary
        // does, depends on this equality.
        if (row.Values.size() != Fields.size())
            throw EDataPacketError(
                QStringLiteral("Wiersz %1 pakietu danych ma inną liczbę wartości niż pól").arg(r + 1));
        // A state is exactly one of the five numbers; a sum such as 5 is refused although the
        // numbers look like bits.
        if (row.State != prsUnmodified && row.State != prsOriginal && row.State != prsDeleted &&
            row.State != prsInserted && row.State != prsModified)
            throw EDataPacketError(
                QStringLiteral("Niepoprawny stan %1 wiersza %2 pakietu danych").arg(row.State).arg(r + 1));
    }
    using namespace Qt::Literals::StringLiterals;
    checkAttributeNames(Params, u"parametru pakietu", {"CHANGE_LOG"_L1});
    for (const TPacketField &f : Fields)
        checkAttributeNames(f.Attributes, QStringLiteral("atrybutu pola %1").arg(f.Name),
                            {"attrname"_L1, "fieldtype"_L1, "required"_L1, "readonly"_L1, "hidden"_L1, "WIDTH"_L1,
                             "DECIMALS"_L1, "SUBTYPE"_L1});
    // Marks rows that already have a log entry, as a row may be logged only once.
    std::vector<bool> used(size_t(n), false);
    for (const TPacketChange &c : ChangeLog) {
        const bool stateOk = c.State == prsInserted || c.State == prsModified || c.State == prsDeleted;
        // The order matters: Row is checked against the bounds before it indexes used and Rows.
        // With row 0 in state 1 and row 1 in state 8, the entry (Row 1, Previous 0, State 8)
        // passes; with Previous -1 it fails, since a modification must name what it replaced.
        if (!stateOk || c.Row < 0 || c.Row >= n || c.Previous < -1 || c.Previous >= n || c.Previous == c.Row ||
            used[size_t(c.Row)] || Rows[size_t(c.Row)].State != c.State || (c.State == prsModified && c.Previous < 0))
            throw EDataPacketError(QStringLiteral("Niepoprawny dziennik zmian w pakiecie danych"));
        used[size_t(c.Row)] = true;
    }
}

QByteArray TDataPacket::ToBytes(TDataPacketFormat format) const
{
    if (format == dfBinary)
        return ToBinary();
    QByteArray xml = ToXml();
    // Overwrites as many bytes as the plain declaration is long, so ToXml has to open with exactly
    // that text. Only the declaration changes, not the encoding of the content.
    if (format == dfXMLUTF8)
        xml.replace(0, int(qstrlen("<?xml version=\"1.0\"")), "<?xml version=\"1.0\" encoding=\"UTF-8\"");
    return xml;
}

// Looks at the marker only. A packet of another version still counts as binary, so FromBinary can
// report the version.
bool TDataPacket::IsBinaryPacket(const QByteArray &bytes) { return bytes.startsWith("TNKDP"); }

TDataPacket TDataPacket::FromBytes(const QByteArray &bytes)
{
    if (IsBinaryPacket(bytes))
        return FromBinary(bytes);
    // The byte order mark and leading blanks are stepped over only to find the first real
    // character. FromXml gets the bytes whole, mark included.
    qsizetype i = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    if (i < bytes.size() && bytes[i] == '<')
        return FromXml(bytes);
    throw EDataPacketError(bytes.isEmpty() ? QStringLiteral("Pusty pakiet danych")
                                           : QStringLiteral("Nieznany format pakietu danych"));
}

void TDataPacket::SaveToFile(const QString &fileName) const
{
    SaveToFile(fileName, fileName.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) ? dfXML : dfBinary);
}

void TDataPacket::SaveToFile(const QString &fileName, TDataPacketFormat format) const
{
    // The bytes are complete before the file is opened, so an error while building them touches no
    // file.
    const QByteArray bytes = ToBytes(format);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EDataPacketError(QStringLiteral("Nie można utworzyć pliku \"%1\": %2").arg(fileName, file.errorString()));
    // A short write or a failed commit both count as failure. Until commit succeeds the data sits
    // in a temporary file, which is dropped when file goes out of scope.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw EDataPacketError(QStringLiteral("Nie można zapisać pliku \"%1\": %2").arg(fileName, file.errorString()));
}

TDataPacket TDataPacket::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EDataPacketError(QStringLiteral("Nie można otworzyć pliku \"%1\": %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll does not report a failure itself and may return part of the data, so the error state
    // has to be asked for.
    if (file.error() != QFileDevice::NoError)
        throw EDataPacketError(QStringLiteral("Nie można odczytać pliku \"%1\": %2").arg(fileName, file.errorString()));
    try {
        return FromBytes(bytes);
    } catch (const EDataPacketError &e) {
        // Raised again with the file name in front, which FromBytes does not know.
        throw EDataPacketError(QStringLiteral("Plik \"%1\": %2").arg(fileName, e.Message()));
    }
}

void TDataPacket::SaveToStream(QIODevice &stream, TDataPacketFormat format) const
{
    const QByteArray bytes = ToBytes(format);
    if (stream.write(bytes) != bytes.size())
        throw EDataPacketError(
            QStringLiteral("Nie można zapisać pakietu danych do strumienia: %1").arg(stream.errorString()));
}

TDataPacket TDataPacket::LoadFromStream(QIODevice &stream) { return FromBytes(stream.readAll()); }
