/*
 * Holds the conversions, array handling and comparison of Variant, each chosen by a switch or test
 * on m_type. Integers, booleans, currency and exact decimals share m_int, the last two scaled;
 * singles, doubles and dates use m_dbl, texts m_str. The To... methods read that storage, and
 * AsType builds a new value of the requested kind on top of them, adding range and Null checks.
 * Arrays sit behind a shared pointer, so copies share items until a writer calls detach. Failures
 * leave through castError or overflowError, which do not return.
 */
#include "core/Variant.h"
#include "core/Decimal.h"
#include "core/Conversions.h"
#include "core/Exceptions.h"

#include <cmath>
#include <limits>

// Stores the value without checking that it fits the kind; AsType calls fitsIntegerKind first, and
// other callers must pass a fitting value themselves.
Variant Variant::FromInteger(int64_t v, VarType kind)
{
    Variant r;
    r.m_type = kind;
    r.m_int = v;
    return r;
}

// The constructor marks the text as varUString; only the kind is then replaced, the characters
// stay as given.
Variant Variant::FromText(const QString &v, VarType kind)
{
    Variant r(v);
    r.m_type = kind;
    return r;
}

Variant Variant::CreateArray(int low, int high)
{
    Variant r;
    r.m_type = varArray;
    r.m_array = std::make_shared<ArrayData>();
    r.m_array->low = low;
    // Bounds are inclusive: 1 to 3 gives three items, and a high below low gives an empty array
    // instead of a huge unsigned size.
    r.m_array->items.resize(high >= low ? size_t(high - low + 1) : 0);
    return r;
}

// Takes over the vector; low becomes the index of its first item, so three values with low 1 are
// reached as 1, 2 and 3.
Variant Variant::FromArray(std::vector<Variant> values, int low)
{
    Variant r;
    r.m_type = varArray;
    r.m_array = std::make_shared<ArrayData>();
    r.m_array->low = low;
    r.m_array->items = std::move(values);
    return r;
}

Variant VarArrayOf(std::initializer_list<Variant> values)
{
    return Variant::FromArray(std::vector<Variant>(values), 0);
}

// Currency and exact decimals also live in m_int but are left out, because their m_int is scaled
// and is not the number itself.
bool Variant::IsOrdinal() const
{
    switch (m_type) {
    case varSmallint:
    case varInteger:
    case varBoolean:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
    case varUInt64: return true;
    default: return false;
    }
}

// A date is kept as a double too, yet it is not counted here, so IsNumeric is false for it.
bool Variant::IsFloat() const
{
    return m_type == varSingle || m_type == varDouble || m_type == varCurrency || m_type == varFMTBcd;
}

QString Variant::TypeName(VarType kind)
{
    switch (kind) {
    case varEmpty: return QStringLiteral("Empty");
    case varNull: return QStringLiteral("Null");
    case varSmallint: return QStringLiteral("Smallint");
    case varInteger: return QStringLiteral("Integer");
    case varSingle: return QStringLiteral("Single");
    case varDouble: return QStringLiteral("Double");
    case varCurrency: return QStringLiteral("Currency");
    case varFMTBcd: return QStringLiteral("FMTBcd");
    case varDate: return QStringLiteral("Date");
    case varOleStr: return QStringLiteral("OleStr");
    case varBoolean: return QStringLiteral("Boolean");
    case varVariant: return QStringLiteral("Variant");
    case varShortInt: return QStringLiteral("ShortInt");
    case varByte: return QStringLiteral("Byte");
    case varWord: return QStringLiteral("Word");
    case varLongWord: return QStringLiteral("LongWord");
    case varInt64: return QStringLiteral("Int64");
    case varUInt64: return QStringLiteral("UInt64");
    case varString: return QStringLiteral("String");
    case varUString: return QStringLiteral("UnicodeString");
    case varArray: return QStringLiteral("Array");
    }
    // Reached for a code outside the list, since the switch has no default.
    return QStringLiteral("Unknown");
}

void Variant::overflowError()
{
    throw EVariantOverflowError(QStringLiteral("Przepełnienie przy przekształcaniu wartości wariantowej"));
}

namespace {
// Whether an integer kind can hold the value; UInt64 values above the signed
// range are outside what ToInt64 gives and handled by the caller.
bool fitsIntegerKind(int64_t v, VarType kind)
{
    auto within = [v](auto limitsOf) {
        using T = decltype(limitsOf);
        // The argument only carries the type T. Its limits are widened to int64_t, so the
        // comparison stays signed: -3 fails the lower limit 0 of a byte instead of wrapping to a
        // large value.
        return v >= int64_t(std::numeric_limits<T>::min()) && v <= int64_t(std::numeric_limits<T>::max());
    };
    switch (kind) {
    case varShortInt: return within(int8_t());
    case varByte: return within(uint8_t());
    case varSmallint: return within(int16_t());
    case varWord: return within(uint16_t());
    case varInteger: return within(int32_t());
    case varLongWord: return within(uint32_t());
    case varUInt64: return v >= 0;
    default: return true;
    }
}
}   // namespace

void Variant::castError(VarType to) const
{
    throw EVariantTypeCastError(
        QStringLiteral("Nie można przekształcić wartości typu (%1) na typ (%2)").arg(TypeName(m_type), TypeName(to)));
}

// Null and arrays raise. A UInt64 above the signed range comes back negative because its bits are
// returned unchanged, so AsType tests for that before calling.
int64_t Variant::ToInt64() const
{
    switch (m_type) {
    case varEmpty: return 0;
    case varBoolean: return m_int ? -1 : 0;   // true is -1 as a number
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
    case varUInt64: return m_int;
    case varSingle:
    case varDouble:
    case varDate: {
        // Floats become integers rounded half to even (banker's rounding).
        const double r = std::nearbyint(m_dbl);
        // The cast to int64_t is undefined outside its range, so infinities, NaN and magnitudes
        // above 9.2e18, just under 2^63, are refused first.
        if (!std::isfinite(r) || std::fabs(r) > 9.2e18)
            castError(varInt64);
        return int64_t(r);
    }
    case varFMTBcd: {
        // Rounded half to even, as an amount is.
        int64_t scale = 1;
        // Up to 18 places the power of ten still fits in int64_t, and so does twice the remainder
        // below.
        for (int i = 0; i < m_places; ++i)
            scale *= 10;
        const int64_t q = m_int / scale;
        const int64_t rem = m_int % scale;
        const int64_t twice = 2 * (rem < 0 ? -rem : rem);
        // Division truncates toward zero, so a tie moves away from zero only when q is odd: 2.5
        // (25, one place) gives q 2 and stays 2, while 3.5 gives 4. The sign comes from m_int
        // because q may be 0: -0.75 has q 0 and must become -1.
        if (scale > 1 && (twice > scale || (twice == scale && (q % 2) != 0)))
            return q + (m_int < 0 ? -1 : 1);
        return q;
    }
    // Same rounding as for exact decimals, with the fixed currency scale: 2.5 gives 2, 3.5 gives 4
    // and -0.6 gives -1.
    case varCurrency: {
        const int64_t q = m_int / Currency::Scale;
        const int64_t rem = m_int % Currency::Scale;
        const int64_t twice = 2 * (rem < 0 ? -rem : rem);
        if (twice > Currency::Scale || (twice == Currency::Scale && (q % 2) != 0))
            return q + (m_int < 0 ? -1 : 1);
        return q;
    }
    case varString:
    case varOleStr:
    case varUString: {
        int64_t v;
        // Whole numbers are tried first, since a double would lose digits above 2^53; only other
        // texts go through a double and are rounded half to even.
        if (TryStrToInt64(m_str, v))
            return v;
        double d;
        if (TryStrToFloat(m_str, d) && std::fabs(d) < 9.2e18)
            return int64_t(std::nearbyint(d));
        castError(varInt64);
    }
    default: castError(varInt64);
    }
}

// Checks the range before narrowing: 3 000 000 000 raises the overflow error, while a value that
// is no number has already raised the cast error in ToInt64.
int Variant::ToInt() const
{
    const int64_t v = ToInt64();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        overflowError();
    return int(v);
}

double Variant::ToDouble() const
{
    switch (m_type) {
    case varEmpty: return 0;
    case varBoolean: return m_int ? -1 : 0;
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64: return double(m_int);
    // m_int holds the unsigned bits, so they are read back as uint64_t; otherwise values above the
    // signed range would turn negative.
    case varUInt64: return double(uint64_t(m_int));
    case varSingle:
    case varDouble:
    case varDate: return m_dbl;
    case varCurrency: return double(m_int) / double(Currency::Scale);
    case varFMTBcd: return DecimalToDouble(m_int, m_places);
    case varString:
    case varOleStr:
    case varUString: {
        double d;
        // A number is tried before a date; ToDateTime tries them in the opposite order.
        if (TryStrToFloat(m_str, d))
            return d;
        TDateTime dt;
        if (TryStrToDateTime(m_str, dt))
            return dt;
        castError(varDouble);
    }
    default: castError(varDouble);
    }
}

Currency Variant::ToCurrency() const
{
    switch (m_type) {
    case varCurrency: return Currency::FromRaw(m_int);
    case varFMTBcd: {
        // Four places, half away from zero, without a float in between.
        int64_t raw = 0;
        // Both calls are given the same point, so the separator in the format settings plays no
        // part. A value that does not fit at four places raises the overflow error.
        if (!DecimalFromText(DecimalToText(m_int, m_places, u'.', true), u'.', 4, raw))
            overflowError();
        return Currency::FromRaw(raw);
    }
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
    case varBoolean: {
        const int64_t v = ToInt64();
        // The limits are divided instead of multiplying v, as the product itself could overflow. A
        // boolean true arrives here as -1.
        if (v > std::numeric_limits<int64_t>::max() / Currency::Scale ||
            v < std::numeric_limits<int64_t>::min() / Currency::Scale)
            overflowError();
        return Currency::FromInt(v);
    }
    case varString:
    case varOleStr:
    case varUString: {
        Currency c;
        if (TryStrToCurr(m_str, c))
            return c;
        castError(varCurrency);
    }
    // Empty, floats, dates and UInt64 go through a double. UInt64 is kept out of the integer
    // branch because ToInt64 would make its large values negative.
    default: try { return Currency::FromDouble(ToDouble());
        } catch (const EConvertError &) {
            castError(varCurrency);
        }
    }
}

TDateTime Variant::ToDateTime() const
{
    switch (m_type) {
    case varString:
    case varOleStr:
    case varUString: {
        TDateTime dt;
        if (TryStrToDateTime(m_str, dt))
            return dt;
        double d;
        if (TryStrToFloat(m_str, d))
            return d;
        castError(varDate);
    }
    case varNull:
    case varArray: castError(varDate);
    default: return ToDouble();
    }
}

bool Variant::ToBool() const
{
    switch (m_type) {
    case varEmpty: return false;
    case varBoolean:
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
    case varUInt64:
    case varFMTBcd:
    // Zero is zero at any scale, so the raw digits suffice, and 0.01 counts as true instead of
    // being rounded to 0 first.
    case varCurrency: return m_int != 0;
    case varSingle:
    case varDouble:
    case varDate: return m_dbl != 0;
    case varString:
    case varOleStr:
    case varUString: {
        bool b;
        if (TryStrToBool(m_str, b))
            return b;
        castError(varBoolean);
    }
    default: castError(varBoolean);
    }
}

// Null raises here; VarToStr tests HasValue first and gives the empty text instead.
QString Variant::ToString() const
{
    switch (m_type) {
    case varEmpty: return QString();
    case varBoolean: return BoolToStr(m_int != 0, true);
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64: return QString::number(m_int);
    case varUInt64: return QString::number(uint64_t(m_int));
    case varSingle: return FloatToStr(double(float(m_dbl)));
    case varDouble: return FloatToStr(m_dbl);
    case varCurrency: return CurrToStr(Currency::FromRaw(m_int));
    case varFMTBcd: return DecimalToText(m_int, m_places, FormatSettings().DecimalSeparator, false);
    case varDate: return DateTimeToStr(m_dbl);
    case varString:
    case varOleStr:
    case varUString: return m_str;
    default: castError(varUString);
    }
}

// Null is refused in each branch before converting, so that the error names the requested kind;
// ToInt64, for example, would report Int64 even when a Byte was asked for. Turning a value into
// Empty or Null discards it and succeeds from any kind.
Variant Variant::AsType(VarType kind) const
{
    if (kind == m_type)
        return *this;
    switch (kind) {
    case varEmpty: return Variant();
    case varNull: return Variant::Null();
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
    case varUInt64: {
        if (m_type == varNull)
            castError(kind);
        if (m_type == varUInt64 && m_int < 0) {
            // Above the signed range: only the same kind can hold it.
            overflowError();
        }
        const int64_t v = ToInt64();
        // True becomes -1 in ToInt64, so it fits Smallint but overflows Byte.
        if (!fitsIntegerKind(v, kind))
            overflowError();
        return FromInteger(v, kind);
    }
    case varBoolean:
        if (m_type == varNull)
            castError(kind);
        return Variant(ToBool());
    case varSingle:
        if (m_type == varNull)
            castError(kind);
        return FromSingle(float(ToDouble()));
    case varDouble:
        if (m_type == varNull)
            castError(kind);
        return Variant(ToDouble());
    case varCurrency:
        if (m_type == varNull)
            castError(kind);
        return Variant(ToCurrency());
    case varDate:
        if (m_type == varNull)
            castError(kind);
        return FromDateTime(ToDateTime());
    case varString:
    case varOleStr:
    case varUString:
        if (m_type == varNull)
            castError(kind);
        return FromText(ToString(), kind);
    // Arrays and exact decimals cannot be produced here; a value already of that kind was returned
    // at the top.
    default: castError(kind);
    }
}

int Variant::ArrayLow() const
{
    if (m_type != varArray)
        throw EVariantError(QStringLiteral("Wartość nie jest tablicą"));
    return m_array->low;
}

int Variant::ArrayHigh() const
{
    if (m_type != varArray)
        throw EVariantError(QStringLiteral("Wartość nie jest tablicą"));
    // An empty array gives low - 1, which makes ArrayCount 0.
    return m_array->low + int(m_array->items.size()) - 1;
}

const Variant &Variant::operator[](int index) const
{
    if (m_type != varArray)
        throw EVariantError(QStringLiteral("Wartość nie jest tablicą"));
    // The index counts from the array's own low bound: with low 1, index 3 is item 2.
    const int i = index - m_array->low;
    if (i < 0 || i >= int(m_array->items.size()))
        throw EVariantBoundsError(QStringLiteral("Indeks tablicy poza zakresem"));
    return m_array->items[size_t(i)];
}

Variant &Variant::operator[](int index)
{
    if (m_type != varArray)
        throw EVariantError(QStringLiteral("Wartość nie jest tablicą"));
    const int i = index - m_array->low;
    if (i < 0 || i >= int(m_array->items.size()))
        throw EVariantBoundsError(QStringLiteral("Indeks tablicy poza zakresem"));
    // Must come before the reference is handed out, or a write through it would show in every copy
    // sharing the items. A bad index has already raised, so it costs no copy.
    detach();
    return m_array->items[size_t(i)];
}

// The low bound stays and items are kept from the front; added ones are Empty, and a high below
// low removes them all. References to items taken earlier may become invalid.
void Variant::ArrayRedim(int high)
{
    if (m_type != varArray)
        throw EVariantError(QStringLiteral("Wartość nie jest tablicą"));
    detach();
    m_array->items.resize(high >= m_array->low ? size_t(high - m_array->low + 1) : 0);
}

// Copies the items only while another variant shares them. Nested arrays remain shared after this
// and separate when they are written themselves.
void Variant::detach()
{
    if (m_array && m_array.use_count() > 1)
        m_array = std::make_shared<ArrayData>(*m_array);
}

bool Variant::operator==(const Variant &o) const
{
    // Settled first because the conversions below would read Empty as 0 and raise on Null; so
    // Empty differs from 0 and from Null.
    if (m_type == varEmpty || o.m_type == varEmpty || m_type == varNull || o.m_type == varNull)
        return m_type == o.m_type;
    if (IsArray() || o.IsArray()) {
        if (!IsArray() || !o.IsArray() || ArrayLow() != o.ArrayLow() || ArrayHigh() != o.ArrayHigh())
            return false;
        // Equal bounds guarantee equal sizes, so one index serves both; nested arrays compare
        // recursively.
        for (size_t i = 0; i < m_array->items.size(); ++i)
            if (m_array->items[i] != o.m_array->items[i])
                return false;
        return true;
    }
    if (IsText() && o.IsText())
        return m_str == o.m_str;
    // A text never equals a number: "5" and 5 differ, and no parsing is attempted.
    if (IsText() != o.IsText())
        return false;
    // Integer kinds are compared without a double, which could merge neighbouring values above
    // 2^53.
    if (IsOrdinal() && o.IsOrdinal() && m_type != varBoolean && o.m_type != varBoolean)
        return m_int == o.m_int;
    if (m_type == varCurrency && o.m_type == varCurrency)
        return m_int == o.m_int;
    // The places may differ, as with 150 at two places and 15 at one, so the unscaled digits alone
    // cannot decide.
    if (m_type == varFMTBcd && o.m_type == varFMTBcd)
        return DecimalCompare(m_int, m_places, o.m_int, o.m_places) == 0;
    // A boolean equals only a boolean: true differs from -1 although it converts to that number.
    if (m_type == varBoolean || o.m_type == varBoolean)
        return m_type == o.m_type && m_int == o.m_int;
    // Remaining mixed pairs meet as doubles, so Integer 2 equals Double 2.0, with a double's
    // precision as the limit.
    return ToDouble() == o.ToDouble();
}
