/*
 * Turns the raw cells of a fetched result into typed values. MapFieldType picks a field type from
 * the server's description of a column, and CellValue reads a cell's bytes by the field type
 * stored with the column, so a change to one mapping needs a matching branch in the other. Value
 * settles NULL first and hands everything else to CellValue, which relies on the amount and date
 * parsers. A number that cannot be read falls through to the decoded text of the cell, while an
 * unreadable date becomes Null.
 */
#include "db/SqlResult.h"
#include "db/SqlConnection.h"
#include "core/Decimal.h"

#include <mysql.h>

namespace {
constexpr unsigned BinaryCharset = 63;

// Needs exactly count digits and moves the caller's p past them, so calls can be chained through
// one text. On failure p stays at the offending character and value holds a partial number.
bool parseDigits(const char *&p, const char *end, int count, int &value)
{
    value = 0;
    for (int i = 0; i < count; ++i, ++p) {
        if (p >= end || *p < '0' || *p > '9')
            return false;
        value = value * 10 + (*p - '0');
    }
    return true;
}

// A DECIMAL text ("-12.3456") as a currency without going through a float.
// The server writes a DECIMAL as an optional minus, digits and at most one
// point: up to 14 whole digits and 4 decimals are read here digit by digit
// (a register's amounts, millions of cells); any other text (more places,
// an exponent of a float column, blanks) goes the general way, which rounds.
bool parseCurrency(const char *p, const char *end, Currency &result)
{
    const char *q = p;
    const bool negative = q < end && *q == '-';
    if (negative)
        ++q;
    int64_t raw = 0;
    int whole = 0, places = 0;
    // The limit of 15 lets a fifteenth digit be counted, which is how a number too long for this
    // path is told from one of exactly 14 digits. The limit of 5 on the places below works the
    // same way.
    while (q < end && *q >= '0' && *q <= '9' && whole < 15) {
        raw = raw * 10 + (*q++ - '0');
        ++whole;
    }
    if (whole > 0 && whole < 15) {
        if (q < end && *q == '.') {
            ++q;
            while (q < end && *q >= '0' && *q <= '9' && places < 5) {
                raw = raw * 10 + (*q++ - '0');
                ++places;
            }
        }
        if (q == end && places <= 4) {
            // Scales the digits to four places: "7.5" has raw 75 and one place, so three more
            // zeros give 75000.
            for (int i = places; i < 4; ++i)
                raw *= 10;
            result = Currency::FromRaw(negative ? -raw : raw);
            return true;
        }
    }
    // Starts again from p, not q, so the sign and the digits already read are included.
    return Currency::TryParse(QLatin1StringView(p, end - p), u'.', result);
}
}   // namespace

bool TSQLResult::ParseCurrency(const char *text, size_t length, Currency &result)
{
    return parseCurrency(text, text + length, result);
}

// When two columns share a name, the first one's index is returned.
int TSQLResult::IndexOf(const QString &name) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

TFieldType TSQLResult::MapFieldType(int serverType, unsigned flags, unsigned long length, unsigned decimals,
                                    unsigned charsetNr)
{
    const bool isUnsigned = flags & UNSIGNED_FLAG;
    const bool binary = charsetNr == BinaryCharset;
    switch (serverType) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_YEAR: return ftSmallint;
    // An unsigned 16-bit value reaches 65535, beyond a signed smallint; the unsigned 32-bit types
    // below move up to ftLargeint for the same reason, even when auto-incremented.
    case MYSQL_TYPE_SHORT: return isUnsigned ? ftInteger : ftSmallint;
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONG:
        if (flags & AUTO_INCREMENT_FLAG)
            return isUnsigned ? ftLargeint : ftAutoInc;
        return isUnsigned ? ftLargeint : ftInteger;
    case MYSQL_TYPE_LONGLONG: return ftLargeint;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE: return ftFloat;
    case MYSQL_TYPE_DECIMAL:
    // The length counts the sign and the point too, so 18 digits make 20.
    case MYSQL_TYPE_NEWDECIMAL:
        // Up to four decimals and 18 digits the value fits a currency exactly.
        return decimals <= 4 && length <= 20 ? ftBCD : ftFMTBcd;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE: return ftDate;
    case MYSQL_TYPE_TIME: return ftTime;
    case MYSQL_TYPE_DATETIME: return ftDateTime;
    case MYSQL_TYPE_TIMESTAMP: return ftTimeStamp;
    case MYSQL_TYPE_BIT: return length == 1 ? ftBoolean : ftLargeint;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_GEOMETRY: return binary ? ftBlob : ftMemo;
    case MYSQL_TYPE_JSON: return ftMemo;
    case MYSQL_TYPE_STRING: return binary ? ftBytes : ftFixedChar;
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_VARCHAR: return binary ? ftVarBytes : ftString;
    default: return ftString;
    }
}

bool TSQLResult::ParseDateTime(const QByteArray &text, TFieldType type, TDateTime &result)
{
    const char *p = text.constData();
    const char *end = p + text.size();
    TDateTime date = 0;
    if (type != ftTime) {
        int y, m, d;
        if (!parseDigits(p, end, 4, y) || p >= end || *p++ != '-' || !parseDigits(p, end, 2, m) || p >= end ||
            *p++ != '-' || !parseDigits(p, end, 2, d))
            return false;
        // Refuses "0000-00-00" and dates with only a zero month or day before they reach the
        // encoder.
        if (y == 0 || m == 0 || d == 0 || !TryEncodeDate(y, m, d, date))
            return false;
        if (p == end) {
            result = date;
            return true;
        }
        if (*p != ' ' && *p != 'T')
            return false;
        ++p;
    }
    // A TIME may be negative and longer than a day ("-838:59:59").
    bool negative = false;
    // The sign is kept apart from the hours because "-00:30:00" would lose it in an hour of 0.
    if (p < end && *p == '-') {
        negative = true;
        ++p;
    }
    int h = 0;
    bool any = false;
    while (p < end && *p >= '0' && *p <= '9') {
        h = h * 10 + (*p++ - '0');
        any = true;
    }
    int mi, s;
    if (!any || p >= end || *p++ != ':' || !parseDigits(p, end, 2, mi) || p >= end || *p++ != ':' ||
        !parseDigits(p, end, 2, s))
        return false;
    int ms = 0;
    if (p < end && *p == '.') {
        ++p;
        // The first digit is worth 100 ms, the next 10, then 1; after that scale is 0 and further
        // digits add nothing, so ".123456" gives 123 ms.
        int scale = 100;
        for (; p < end && *p >= '0' && *p <= '9'; ++p) {
            ms += (*p - '0') * scale;
            scale /= 10;
        }
    }
    if (p != end)
        return false;
    // A fraction of a day: "06:00:00" gives 0.25, which with a date of -1 becomes -1.25 below.
    const double time = (double(h) * 3600000.0 + mi * 60000.0 + s * 1000.0 + ms) / double(MSecsPerDay);
    // A day before 1899-12-30 counts its time away from zero, as EncodeDateTime does.
    result = date < 0 ? date - time : date + (negative ? -time : time);
    return true;
}

Variant TSQLResult::Value(int row, int column) const
{
    const Cell &cell = Raw(row, column);
    if (!cell)
        return Variant::Null();
    return CellValue(cell->constData(), size_t(cell->size()), m_columns[size_t(column)]);
}

Variant TSQLResult::CellValue(const char *data, size_t length, const TSQLColumn &c)
{
    // Wraps the caller's bytes without copying, so data must stay valid until the call returns.
    const QByteArray t = QByteArray::fromRawData(data, qsizetype(length));
    bool ok = false;
    switch (c.FieldType) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc: {
        const int v = t.toInt(&ok);
        if (ok)
            return Variant(v);
        break;
    }
    case ftLargeint: {
        // A BIT cell holds raw bytes, not digits, highest byte first: 01 02 gives 258. The uchar
        // cast keeps a byte of 0x80 or more from being sign-extended over the bits already
        // gathered.
        if (c.ServerType == MYSQL_TYPE_BIT) {
            int64_t v = 0;
            for (char b : t)
                v = (v << 8) | uchar(b);
            return Variant(v);
        }
        const qlonglong v = t.toLongLong(&ok);
        if (ok)
            return Variant(int64_t(v));
        // Values above 9223372036854775807 fail the signed read; their 64 bits are kept in an
        // int64_t and varUInt64 marks them as unsigned.
        const qulonglong u = t.toULongLong(&ok);
        if (ok)
            return Variant::FromInteger(int64_t(u), varUInt64);
        break;
    }
    // Accepts both a raw bit byte and a digit: the character "0" is not a zero byte, so it is
    // compared separately.
    case ftBoolean: return Variant(!t.isEmpty() && t.at(0) != 0 && t != "0");
    case ftFMTBcd: {
        // More than four places: exactly, when 18 digits hold the value.
        int64_t unscaled = 0;
        if (c.Decimals > 4 && c.Decimals <= unsigned(MaxDecimalPlaces) &&
            DecimalFromText(QString::fromLatin1(t), u'.', int(c.Decimals), unscaled))
            return Variant::FromDecimal(unscaled, int(c.Decimals));
        const double v = t.toDouble(&ok);
        if (ok)
            return Variant(v);
        break;
    }
    case ftFloat: {
        const double v = t.toDouble(&ok);
        if (ok)
            return Variant(v);
        break;
    }
    case ftBCD: {
        Currency v;
        if (parseCurrency(t.constData(), t.constData() + t.size(), v))
            return Variant(v);
        break;
    }
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp: {
        TDateTime v;
        if (ParseDateTime(t, c.FieldType, v))
            return Variant::FromDateTime(v);
        return Variant::Null();   // a zero date
    }
    // Latin-1 maps each byte to the character of the same code, so binary data passes through
    // unchanged instead of being decoded as text.
    case ftBlob:
    case ftBytes:
    case ftVarBytes: return Variant::FromText(QString::fromLatin1(t), varString);
    default: break;
    }
    return Variant(TSQLConnection::FromWire(t.constData(), size_t(t.size())));
}
