/*
 * Compares, formats and converts variants whose kinds may differ. The comparison predicates all
 * rest on CompareVariants, which brings B to A's kind before it looks at values. The tagged text
 * routines are a pair: one marks floats and date-times by a closing letter, the other turns that
 * letter back into a kind.
 */
#include "objects/VariantRoutines.h"
#include "dates/DateRoutines.h"
#include "text/NumberText.h"

#include "core/Conversions.h"
#include "core/Format.h"
#include "core/FormatDateTime.h"
#include "core/FormatFloat.h"
#include "db/Collation.h"

int VarToIntDef(const Variant &v, int def) { return v.HasValue() ? v.ToInt() : def; }

double VarToFloatDef(const Variant &v, double def) { return v.HasValue() ? v.ToDouble() : def; }

namespace {
int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

int compareTexts(const QString &a, const QString &b, bool caseSensitive)
{
    // PolishCompare takes the opposite flag, hence the negation; sign cuts its result down to the
    // -1, 0 or 1 that CompareVariants promises.
    return sign(PolishCompare(a, b, !caseSensitive));
}

// A NaN on either side fails both tests and so gives 1.
template <class T> int compareValues(T a, T b) { return a < b ? -1 : (a == b ? 0 : 1); }

// An integer of any integer kind (UInt64 above the signed range included).
bool isIntegerKind(const Variant &v) { return v.IsOrdinal() && v.Type() != varBoolean; }
__int128 wideInteger(const Variant &v)
{
    // A UInt64 must pass through uint64_t before it is widened: bits that read as -1 in an int64_t
    // then become 18446744073709551615 instead of staying negative.
    return v.Type() == varUInt64 ? __int128(uint64_t(v.ToInt64())) : __int128(v.ToInt64());
}
}   // namespace

int CompareVariants(const Variant &a, const Variant &b, bool caseSensitive)
{
    if (!a.HasValue() || !b.HasValue())
        return !a.HasValue() && !b.HasValue() ? 1 : -1;
    // Two integers compare by value: B need not fit A's kind (an Int64 above
    // the Integer range is simply greater than any Integer).
    if (isIntegerKind(a) && isIntegerKind(b))
        return compareValues(wideInteger(a), wideInteger(b));
    // Arrays are not converted; for them the type check below decides alone.
    const Variant other = !a.IsArray() && !b.IsArray() ? b.AsType(a.Type()) : b;
    if (other.Type() != a.Type())
        return -1;
    if (a.IsText())
        return compareTexts(a.ToString(), other.ToString(), caseSensitive);
    if (a.IsArray()) {
        // Bounds must match exactly: 0..2 against 1..3 gives -1 although both hold three elements.
        if (a.ArrayLow() != other.ArrayLow() || a.ArrayHigh() != other.ArrayHigh())
            return -1;
        for (int i = a.ArrayLow(); i <= a.ArrayHigh(); ++i)
            if (const int r = CompareVariants(a[i], other[i], caseSensitive))
                return r;
        return 0;
    }
    switch (a.Type()) {
    case varBoolean: return compareValues(a.ToBool() ? 1 : 0, other.ToBool() ? 1 : 0);
    case varCurrency: return compareValues(a.ToCurrency().Raw(), other.ToCurrency().Raw());
    // Reached only when B was of no integer kind and has been converted; two integers were settled
    // above.
    case varUInt64: return compareValues(uint64_t(a.ToInt64()), uint64_t(other.ToInt64()));
    default:
        if (a.IsOrdinal())
            return compareValues(a.ToInt64(), other.ToInt64());
        return compareValues(a.ToDouble(), other.ToDouble());
    }
}

bool VariantNotLess(const Variant &a, const Variant &b, bool cs) { return CompareVariants(a, b, cs) >= 0; }
bool VariantNotGreater(const Variant &a, const Variant &b, bool cs) { return CompareVariants(a, b, cs) <= 0; }
bool VariantsEqual(const Variant &a, const Variant &b, bool cs) { return CompareVariants(a, b, cs) == 0; }

bool VariantBetween(const Variant &a, const Variant &low, const Variant &high, bool cs)
{
    // For a present value, a missing low gives -1 and fails the test, while a missing high also
    // gives -1 and so leaves the range open above.
    return VariantNotLess(a, low, cs) && VariantNotGreater(a, high, cs);
}

QString FormatVariant(const Variant &v, const QString &format)
{
    switch (v.Type()) {
    case varInteger:
    case varInt64:
    case varDouble: return FormatFloat(format, v.ToDouble());
    case varCurrency: return FormatCurr(format, v.ToCurrency());
    case varDate: return FormatDateTime(format, v.ToDateTime());
    // Kinds without a case, such as Single and UInt64, ignore the format.
    default: return VarToStr(v);
    }
}

TDateTime VarToDateTimeFlex(const Variant &v)
{
    if (!v.HasValue())
        return Date();
    if (v.Type() == varDate || v.Type() == varDouble)
        return v.ToDateTime();
    if (v.IsText()) {
        const QString s = v.ToString();
        // "1.01.24" has 7 characters and gives today; "1.1.2024" has 8 and is parsed.
        return s.size() > 7 ? StrToDateTimeFlex(s) : Date();
    }
    return 0;
}

QString VariantToTaggedText(const Variant &v)
{
    switch (v.Type()) {
    case varEmpty:
    case varNull: return QString();
    case varSingle:
    case varDouble: return FloatToStrDot(v.ToDouble()) + QLatin1Char('C');
    case varCurrency:
        // CurrToStr writes the local decimal separator, which is changed to a dot because
        // readLeadingNumber stops at anything else.
        return CurrToStr(v.ToCurrency()).replace(FormatSettings().DecimalSeparator, QLatin1Char('.')) +
            QLatin1Char('C');
    case varDate: return FloatToStrDot(v.ToDateTime()) + QLatin1Char('D');
    case varUInt64: return QString::number(uint64_t(v.ToInt64()));
    default:
        if (v.IsOrdinal() && v.Type() != varBoolean)
            return QString::number(v.ToInt64());
        return v.ToString();
    }
}

namespace {
// Reads the longest leading part of s that is a dot-decimal number (0 for none).
double readLeadingNumber(const QString &s)
{
    // Scans sign, digits, fraction and exponent by hand, so trailing characters do not spoil the
    // number: "-2.5xyz" gives -2.5. At least one digit is needed before or after the dot, so "+."
    // gives 0.
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto digits = [&] {
        const qsizetype start = i;
        while (i < n && s[i].unicode() >= '0' && s[i].unicode() <= '9')
            ++i;
        return i > start;
    };
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        ++i;
    bool any = digits();
    if (i < n && s[i] == QLatin1Char('.')) {
        ++i;
        any = digits() || any;
    }
    if (!any)
        return 0;
    // The end moves past the exponent only when it has digits: "1.5e+" is read as 1.5.
    qsizetype end = i;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
            ++i;
        if (digits())
            end = i;
    }
    bool ok = false;
    const double v = s.left(end).toDouble(&ok);
    return ok ? v : 0;
}
}   // namespace

void TaggedTextToVariant(const Variant &v, Variant &dest)
{
    const QString s = VarToStr(v);
    // The first "C" must also be the last character: "12.5C" has it at index 4 of 5 characters and
    // gives 12.5, while "1C2C" is copied unchanged. Integers carry no letter, so their text comes
    // back as text.
    if (!s.isEmpty() && s.indexOf(QLatin1Char('C')) == s.size() - 1) {
        dest = Variant(readLeadingNumber(s.left(s.size() - 1)));
    } else if (!s.isEmpty() && s.indexOf(QLatin1Char('D')) == s.size() - 1) {
        dest = Variant::FromDateTime(readLeadingNumber(s.left(s.size() - 1)));
    } else {
        dest = v;
    }
}

void VariantToDoubleFlexible(const Variant &v, Variant &dest)
{
    switch (v.Type()) {
    case varDate:
    case varSingle:
    case varDouble:
    case varCurrency: dest = Variant(v.ToDouble()); return;
    default: break;
    }
    const TFormatSettings &fs = FormatSettings();
    QString text = VarToStr(v);
    // Thousand separators go first. Where that separator is a dot, "1.234,5" becomes "1234,5" and
    // then "1234.5"; in the other order the new decimal dot would be removed too.
    text.remove(fs.ThousandSeparator);
    text.replace(fs.DecimalSeparator, QLatin1Char('.'));
    // The text now has a dot whatever the settings say, so it is parsed with a copy that expects
    // one.
    TFormatSettings dot = fs;
    dot.DecimalSeparator = QLatin1Char('.');
    double d;
    if (TryStrToFloat(text, d, dot))
        dest = Variant(d);
    else
        dest = Variant(v.ToDateTime());
}
