/*
 * Turns numbers, amounts, dates and logical values into text and back. The reading side is built
 * on the Try functions, which write their result only on success; the raising and defaulting forms
 * wrap them and differ just in how they answer a failure. Date and time texts are read by small
 * scanners that share a position moving along the string, and the callers then require that
 * nothing but blanks is left. Number texts are first brought to a neutral form with a point, so
 * the separator comes from the settings passed in.
 */
#include "core/Conversions.h"
#include "core/Exceptions.h"
#include "core/FormatDateTime.h"

#include <cmath>
#include <limits>

namespace {
QString quoted(const QString &s) { return QLatin1Char('\'') + s + QLatin1Char('\''); }

// Integer text: leading blanks, sign, decimal digits or "$"/"0x" hexadecimal.
bool parseInt64(const QString &text, int64_t &out)
{
    int i = 0;
    const int n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    bool neg = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        neg = text[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0') &&
               (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (i >= n)
        return false;
    // The wider type lets the limit be tested after each digit without the sum itself overflowing.
    unsigned __int128 acc = 0;
    for (; i < n; ++i) {
        // The test against 128 keeps out digits of other scripts, which digitValue would accept.
        // Other characters give -1, so trailing blanks make the text invalid.
        const int d = QChar(text[i]).digitValue() >= 0 && text[i].unicode() < 128
            ? text[i].unicode() - '0'
            : (base == 16 && text[i].toLower() >= QLatin1Char('a') && text[i].toLower() <= QLatin1Char('f')
                   ? text[i].toLower().unicode() - 'a' + 10
                   : -1);
        if (d < 0 || d >= base)
            return false;
        acc = acc * base + unsigned(d);
        // One more than the largest int64_t is let through here, because it is the magnitude of
        // the smallest one. The sign decides below: "-9223372036854775808" is valid, the same
        // digits without the minus are not.
        if (acc > (unsigned __int128)std::numeric_limits<int64_t>::max() + 1)
            return false;
    }
    if (!neg && acc > (unsigned __int128)std::numeric_limits<int64_t>::max())
        return false;
    // The negation is done in 128 bits, as the magnitude of the smallest value does not fit
    // int64_t. The sign applies to hexadecimal too: "-$10" gives -16.
    out = neg ? int64_t(-(__int128)acc) : int64_t(acc);
    return true;
}
}   // namespace

QString IntToStr(int64_t v) { return QString::number(v); }

QString IntToHex(uint64_t v, int digits)
{
    // The width is a minimum: 255 with 4 digits gives "00FF", and a longer number is not cut.
    return QString::number(v, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

bool TryStrToInt64(const QString &s, int64_t &v) { return parseInt64(s, v); }

bool TryStrToInt(const QString &s, int &v)
{
    int64_t r;
    // The value is read in 64 bits first, so that one beyond int is refused instead of being cut
    // down.
    if (!parseInt64(s, r) || r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max())
        return false;
    v = int(r);
    return true;
}

int StrToInt(const QString &s)
{
    // Set only when the Try function succeeds; otherwise the exception leaves before it is read.
    // The other raising forms work the same way.
    int v;
    if (!TryStrToInt(s, v))
        throw EConvertError(quoted(s) + QStringLiteral(" nie jest poprawną liczbą całkowitą"));
    return v;
}

int64_t StrToInt64(const QString &s)
{
    int64_t v;
    if (!TryStrToInt64(s, v))
        throw EConvertError(quoted(s) + QStringLiteral(" nie jest poprawną liczbą całkowitą"));
    return v;
}

int StrToIntDef(const QString &s, int def)
{
    int v;
    // The default also answers a number out of range: "3000000000" gives def.
    return TryStrToInt(s, v) ? v : def;
}

int64_t StrToInt64Def(const QString &s, int64_t def)
{
    int64_t v;
    return TryStrToInt64(s, v) ? v : def;
}

QString FloatToStr(double v, const TFormatSettings &fs)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    if (std::isinf(v))
        return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (v == 0)
        return QStringLiteral("0");
    // 15 significant digits in scientific form, then laid out plainly or, from
    // 1E15 and below 1E-5, in the exponent form.
    const QString e = QString::number(std::fabs(v), 'e', 14);   // d.ddddddddddddddde±xx
    // The exponent counts from the first digit: 1234.5 becomes "1.23450000000000e+03", which
    // leaves the digits "12345" and exp 3.
    const int epos = e.indexOf(QLatin1Char('e'));
    QString digits = e.left(epos);
    digits.remove(QLatin1Char('.'));
    const int exp = e.mid(epos + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    QString out;
    if (exp >= 15 || exp < -5) {
        out = digits.left(1);
        if (digits.size() > 1)
            out += fs.DecimalSeparator + digits.mid(1);
        out += QLatin1Char('E') + (exp < 0 ? QStringLiteral("-") : QString()) + QString::number(std::abs(exp));
    } else if (exp < 0) {
        // For 0.05 the digits are "5" and exp is -2, so one zero goes between the separator and
        // the digits.
        out = QLatin1Char('0') + QString(fs.DecimalSeparator) + QString(-exp - 1, QLatin1Char('0')) + digits;
    } else {
        // With too few digits to reach the units, zeros fill up: 1200 has the digits "12" and exp
        // 3, so two are added. Otherwise the separator goes after exp + 1 digits, as in 1234 and 5
        // for 1234.5.
        if (digits.size() <= exp + 1) {
            out = digits + QString(exp + 1 - digits.size(), QLatin1Char('0'));
        } else {
            out = digits.left(exp + 1) + fs.DecimalSeparator + digits.mid(exp + 1);
        }
    }
    return v < 0 ? QLatin1Char('-') + out : out;
}

bool TryStrToFloat(const QString &s, double &v, const TFormatSettings &fs)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return false;
    QString norm;
    norm.reserve(t.size());
    bool seenSep = false, seenDigit = false, seenExp = false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            norm += c;
            seenDigit = true;
        } else if (c == fs.DecimalSeparator && !seenSep && !seenExp) {
            norm += QLatin1Char('.');
            seenSep = true;
        } else if ((c == QLatin1Char('+') || c == QLatin1Char('-')) &&
                   (i == 0 || t[i - 1] == QLatin1Char('e') || t[i - 1] == QLatin1Char('E'))) {
            norm += c;
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && seenDigit && !seenExp) {
            norm += QLatin1Char('e');
            seenExp = true;
        } else {
            return false;
        }
    }
    // Refuses texts such as "-" or a lone separator.
    if (!seenDigit)
        return false;
    bool ok = false;
    const double r = norm.toDouble(&ok);
    // Catches what the loop lets through, such as "1e" without exponent digits or "1e999", which
    // is too large for a double.
    if (!ok || !std::isfinite(r))
        return false;
    v = r;
    return true;
}

double StrToFloat(const QString &s, const TFormatSettings &fs)
{
    double v;
    if (!TryStrToFloat(s, v, fs))
        throw EConvertError(quoted(s) + QStringLiteral(" nie jest poprawną liczbą zmiennoprzecinkową"));
    return v;
}

double StrToFloatDef(const QString &s, double def, const TFormatSettings &fs)
{
    double v;
    return TryStrToFloat(s, v, fs) ? v : def;
}

QString CurrToStr(Currency v, const TFormatSettings &fs)
{
    const int64_t raw = v.Raw();
    // Negated as unsigned, since the smallest int64_t has no positive counterpart.
    const uint64_t a = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    QString out = QString::number(a / Currency::Scale);
    uint64_t frac = a % Currency::Scale;
    if (frac) {
        // Leading zeros must be restored before the trailing ones go: a remainder of 500 becomes
        // "0500" and then "05", where "500" would shrink to "5".
        QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        out += fs.DecimalSeparator + f;
    }
    return raw < 0 ? QLatin1Char('-') + out : out;
}

bool TryStrToCurr(const QString &s, Currency &v, const TFormatSettings &fs)
{
    return Currency::TryParse(s, fs.DecimalSeparator, v);
}

Currency StrToCurr(const QString &s, const TFormatSettings &fs)
{
    Currency v;
    if (!TryStrToCurr(s, v, fs))
        throw EConvertError(quoted(s) + QStringLiteral(" nie jest poprawną kwotą"));
    return v;
}

QString DateToStr(TDateTime v) { return FormatDateTime(QStringLiteral("ddddd"), v); }

QString TimeToStr(TDateTime v) { return FormatDateTime(QStringLiteral("tt"), v); }

// "c" leaves the time out at midnight.
QString DateTimeToStr(TDateTime v) { return FormatDateTime(QStringLiteral("c"), v); }

namespace {
// Reads up to maxDigits ASCII digits and moves pos past them; false means there was none. Further
// digits stay unread, so the caller's next check fails: in a month such as "123" the "3" stands
// where the separator is expected.
bool readNumber(const QString &s, int &pos, int &value, int maxDigits = 4)
{
    int start = pos;
    value = 0;
    while (pos < s.size() && pos - start < maxDigits && s[pos].unicode() >= '0' && s[pos].unicode() <= '9') {
        value = value * 10 + (s[pos].unicode() - '0');
        ++pos;
    }
    return pos > start;
}

bool scanDate(const QString &s, int &pos, TDateTime &out)
{
    const QChar sep = FormatSettings().DateSeparator;
    int y, m, d;
    const int yStart = pos;
    if (!readNumber(s, pos, y))
        return false;
    // The count of digits, not the value, marks a short year: "24" is moved into a century, "0024"
    // stays 24.
    const int yDigits = pos - yStart;
    if (pos >= s.size() || s[pos] != sep)
        return false;
    ++pos;
    if (!readNumber(s, pos, m, 2) || pos >= s.size() || s[pos] != sep)
        return false;
    ++pos;
    if (!readNumber(s, pos, d, 2))
        return false;
    if (yDigits <= 2) {
        // Two-digit years fall in the century window around the current year.
        int cy, cm, cd;
        DecodeDate(Date(), cy, cm, cd);
        // If the current year is 2024 and the window 50, threshold is 1974. Then "80" becomes 1980
        // and stays, while "30" becomes 1930, lies below the threshold and moves to 2030.
        const int threshold = cy - FormatSettings().TwoDigitYearCenturyWindow;
        y += (threshold / 100) * 100;
        if (y < threshold)
            y += 100;
    }
    return TryEncodeDate(y, m, d, out);
}

bool scanTime(const QString &s, int &pos, TDateTime &out)
{
    const QChar sep = FormatSettings().TimeSeparator;
    int h = 0, n = 0, sec = 0, ms = 0;
    // An hour alone is not a time: the minutes must follow, while seconds and their fraction may
    // be left out.
    if (!readNumber(s, pos, h, 2))
        return false;
    if (pos < s.size() && s[pos] == sep) {
        ++pos;
        if (!readNumber(s, pos, n, 2))
            return false;
        if (pos < s.size() && s[pos] == sep) {
            ++pos;
            if (!readNumber(s, pos, sec, 2))
                return false;
            if (pos < s.size() && (s[pos] == QLatin1Char('.') || s[pos] == QLatin1Char(','))) {
                ++pos;
                const int st = pos;
                if (!readNumber(s, pos, ms, 3))
                    return false;
                // The fraction is scaled to thousandths by its number of digits: ".5" gives 500
                // and ".05" gives 50.
                for (int k = pos - st; k < 3; ++k)
                    ms *= 10;
            }
        }
    } else {
        return false;
    }
    return TryEncodeTime(h, n, sec, ms, out);
}

void skipBlanks(const QString &s, int &pos)
{
    while (pos < s.size() && s[pos].isSpace())
        ++pos;
}
}   // namespace

bool TryStrToDate(const QString &s, TDateTime &v)
{
    int pos = 0;
    skipBlanks(s, pos);
    TDateTime d;
    if (!scanDate(s, pos, d))
        return false;
    skipBlanks(s, pos);
    // Text left after the date makes the whole input invalid, and v keeps its old value.
    if (pos != s.size())
        return false;
    v = d;
    return true;
}

bool TryStrToTime(const QString &s, TDateTime &v)
{
    int pos = 0;
    skipBlanks(s, pos);
    TDateTime t;
    if (!scanTime(s, pos, t))
        return false;
    skipBlanks(s, pos);
    if (pos != s.size())
        return false;
    v = t;
    return true;
}

bool TryStrToDateTime(const QString &s, TDateTime &v)
{
    int pos = 0;
    skipBlanks(s, pos);
    // The part that the text lacks stays zero: a date alone means midnight, a time alone means day
    // zero.
    TDateTime d = 0, t = 0;
    const int start = pos;
    if (scanDate(s, pos, d)) {
        skipBlanks(s, pos);
        if (pos < s.size() && !scanTime(s, pos, t))
            return false;
    } else {
        // The failed date scan may have moved pos: for "12:30" it has already read the "12", which
        // the time scan needs again.
        pos = start;
        if (!scanTime(s, pos, t))
            return false;
    }
    skipBlanks(s, pos);
    if (pos != s.size())
        return false;
    // Before day zero the time is counted away from zero: day -2 at a quarter of a day is -2.25,
    // not -1.75.
    v = d >= 0 ? d + t : d - t;
    return true;
}

TDateTime StrToDate(const QString &s)
{
    TDateTime v;
    if (!TryStrToDate(s, v))
        throw EConvertError(quoted(s) + QStringLiteral(" nie jest poprawną datą"));
    return v;
}

TDateTime StrToTime(const QString &s)
{
    TDateTime v;
    if (!TryStrToTime(s, v))
        throw EConvertError(quoted(s) + QStringLiteral(" nie jest poprawnym czasem"));
    return v;
}

TDateTime StrToDateTime(const QString &s)
{
    TDateTime v;
    if (!TryStrToDateTime(s, v))
        throw EConvertError(quoted(s) + QStringLiteral(" nie jest poprawną datą i czasem"));
    return v;
}

QString BoolToStr(bool v, bool useBoolStrs)
{
    if (useBoolStrs)
        return v ? QStringLiteral("True") : QStringLiteral("False");
    // TryStrToBool reads both forms back, the "-1" through its number branch.
    return v ? QStringLiteral("-1") : QStringLiteral("0");
}

bool TryStrToBool(const QString &s, bool &v)
{
    const QString t = s.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) {
        v = true;
        return true;
    }
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) {
        v = false;
        return true;
    }
    double d;
    if (TryStrToFloat(t, d)) {
        // Zero is false and other numbers are true, "-1" and fractions included.
        v = d != 0;
        return true;
    }
    return false;
}

bool StrToBool(const QString &s)
{
    bool v;
    if (!TryStrToBool(s, v))
        throw EConvertError(quoted(s) + QStringLiteral(" nie jest poprawną wartością logiczną"));
    return v;
}
