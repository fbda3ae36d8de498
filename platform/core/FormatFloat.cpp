/*
 * Formats floating-point and currency numbers, either in a named layout (fixed, grouped, currency,
 * scientific, general) or by a pattern with placeholders. Both kinds of number are first turned
 * into a TFloatDecimal: a string of decimal digits without trailing zeros, plus an exponent that
 * says how many of them stand before the point, so 1234.5 is "12345" with exponent 4 and 0.05 is
 * "5" with exponent -1. From there FormatDecimal serves the named layouts and formatPattern the
 * patterns, which falls back to FormatDecimal when a pattern cannot be used. Both round through
 * roundAt, on the decimal digits, before any text is laid out.
 */
#include "core/FormatFloat.h"

#include <algorithm>
#include <cmath>

namespace {
void stripTrailingZeros(QString &digits)
{
    qsizetype n = digits.size();
    while (n > 0 && digits[n - 1] == QLatin1Char('0'))
        --n;
    digits.truncate(n);
}

// Rounds half away from zero so that `keep` digits remain.
void roundAt(TFloatDecimal &d, int keep)
{
    // With no more digits than asked for there is nothing to round, and the digits are not padded
    // here; the layout code adds zeros where it needs them.
    if (d.Nan || d.Inf || keep >= d.Digits.size())
        return;
    // A negative count means the first digit lies more than one place below the last one kept, so
    // the value is under a tenth of that place and becomes zero. A count of 0 still rounds: 0.6 to
    // no decimals gives 1.
    if (keep < 0) {
        d.Digits.clear();
    } else {
        const bool up = d.Digits[keep].unicode() >= '5';
        d.Digits.truncate(keep);
        if (up) {
            // The carry runs left through the nines. 9.96 kept to two digits goes from "99" to
            // "00", gets a leading "1" and a larger exponent, and after stripping is "1" with
            // exponent 2, which is 10.
            int i = keep - 1;
            while (i >= 0 && d.Digits[i] == QLatin1Char('9')) {
                d.Digits[i] = QLatin1Char('0');
                --i;
            }
            if (i >= 0) {
                d.Digits[i] = QChar(d.Digits[i].unicode() + 1);
            } else {
                d.Digits.prepend(QLatin1Char('1'));
                ++d.Exponent;
            }
        }
        stripTrailingZeros(d.Digits);
    }
    // Zero has one form: no digits, exponent 0 and no sign. This is why -0.001 at two decimals
    // prints as "0.00" and not "-0.00".
    if (d.Digits.isEmpty()) {
        d.Exponent = 0;
        d.Negative = false;
    }
}

QString zeros(int n) { return n > 0 ? QString(n, QLatin1Char('0')) : QString(); }

QString groupThousands(const QString &intPart, QChar sep)
{
    if (sep.isNull() || intPart.size() <= 3)
        return intPart;
    QString out;
    const qsizetype n = intPart.size();
    for (qsizetype i = 0; i < n; ++i) {
        out += intPart[i];
        // Digits still to come decide where a separator goes, so groups are counted from the
        // right: in 1234567 it follows the 1 (six left) and the 4 (three left).
        const qsizetype rest = n - 1 - i;
        if (rest > 0 && rest % 3 == 0)
            out += sep;
    }
    return out;
}

QString exponentText(int exp, bool alwaysSign, int minDigits)
{
    // minDigits is a minimum, so a longer exponent is shown whole: with 2, the exponent 5 becomes
    // "05" and 123 stays "123".
    QString s = QString::number(std::abs(exp)).rightJustified(std::clamp(minDigits, 0, 4), QLatin1Char('0'));
    if (exp < 0)
        return QLatin1Char('-') + s;
    return alwaysSign ? QLatin1Char('+') + s : s;
}

QString scientific(const TFloatDecimal &d, int mantissaDigits, bool padMantissa, bool alwaysSign, int expDigits,
                   const TFormatSettings &fs)
{
    QString digits = d.Digits.isEmpty() ? QStringLiteral("0") : d.Digits;
    if (padMantissa && digits.size() < mantissaDigits)
        digits += zeros(mantissaDigits - int(digits.size()));
    QString out = digits.left(1);
    if (digits.size() > 1)
        out += fs.DecimalSeparator + digits.mid(1);
    // The stored exponent counts digits before the point, while this form keeps one there, hence
    // the minus one: "1234" with exponent 4 is 1.234E3.
    out += QLatin1Char('E') + exponentText(d.Digits.isEmpty() ? 0 : d.Exponent - 1, alwaysSign, expDigits);
    return d.Negative ? QLatin1Char('-') + out : out;
}

QString general(TFloatDecimal d, int precision, int expDigits, const TFormatSettings &fs)
{
    roundAt(d, precision);
    if (d.Digits.isEmpty())
        return QStringLiteral("0");
    const int e = d.Exponent;
    // The exponent form takes over when the integer part has more digits than the precision, or
    // when more than four zeros follow the point: 0.00001 is written out, 0.000001 becomes 1E-6.
    if (e > precision || e < -4)
        return scientific(d, 0, false, false, expDigits, fs);
    QString out;
    if (e <= 0) {
        out = QLatin1Char('0') + QString(fs.DecimalSeparator) + zeros(-e) + d.Digits;
    } else {
        // Restores the zeros stripped from the digits: 1200 is held as "12" with exponent 4, so
        // two are added. zeros() gives nothing for a negative count, which covers numbers with
        // decimals.
        out = d.Digits.left(e) + zeros(e - int(d.Digits.size()));
        if (d.Digits.size() > e)
            out += fs.DecimalSeparator + d.Digits.mid(e);
    }
    return d.Negative ? QLatin1Char('-') + out : out;
}
}   // namespace

TFloatDecimal TFloatDecimal::FromDouble(double v, int precision)
{
    TFloatDecimal d;
    d.Negative = std::signbit(v);
    if (std::isnan(v)) {
        d.Nan = true;
        d.Negative = false;
        return d;
    }
    if (std::isinf(v)) {
        d.Inf = true;
        return d;
    }
    // Handled apart because a zero has no leading digit to set an exponent by; the sign of a
    // negative zero is dropped too.
    if (v == 0) {
        d.Negative = false;
        return d;
    }
    // The 'e' format counts digits after the point, so one less than the wanted number is passed.
    // QString::number does not follow the locale, so the point removed below is a plain dot.
    const QString e = QString::number(std::fabs(v), 'e', std::clamp(precision, 1, 17) - 1);   // d.ddde±xx
    const qsizetype epos = e.indexOf(QLatin1Char('e'));
    d.Digits = e.left(epos);
    d.Digits.remove(QLatin1Char('.'));
    d.Exponent = e.mid(epos + 1).toInt() + 1;
    stripTrailingZeros(d.Digits);
    return d;
}

TFloatDecimal TFloatDecimal::FromCurrency(Currency v)
{
    TFloatDecimal d;
    const int64_t raw = v.Raw();
    if (raw == 0)
        return d;
    d.Negative = raw < 0;
    // Negating in unsigned arithmetic keeps the lowest int64_t value correct, where a signed
    // negation would overflow.
    const uint64_t a = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    d.Digits = QString::number(a);
    // The raw value counts ten-thousandths, so the point lies four digits from the right. It must
    // be set before the zeros are stripped, while the size is still the full one: raw 500 gives 3
    // - 4 = -1, then "5", which is 0.05.
    d.Exponent = int(d.Digits.size()) - 4;
    stripTrailingZeros(d.Digits);
    return d;
}

// Digits before the point plus the wanted decimals make the digits to keep: 1234.567 to two
// decimals keeps 4 + 2 = 6.
void TFloatDecimal::RoundToDecimals(int decimals) { roundAt(*this, Exponent + decimals); }
void TFloatDecimal::RoundToSignificant(int digits) { roundAt(*this, digits); }

QString ApplyCurrencyLayout(const QString &number, bool negative, const TFormatSettings &fs)
{
    // In these layouts "1" stands for the number and "$" for the currency text; other characters
    // are copied. The number must come without its sign, since the negative forms bring their own
    // minus or brackets.
    static const char *const positive[] = {"$1", "1$", "$ 1", "1 $"};
    static const char *const negativeForms[] = {"($1)", "-$1",  "$-1",  "$1-",  "(1$)", "-1$",  "1-$",   "1$-",
                                                "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};
    const char *layout = negative ? negativeForms[fs.NegCurrFormat % 16] : positive[fs.CurrencyFormat % 4];
    QString out;
    for (const char *p = layout; *p; ++p) {
        if (*p == '$')
            out += fs.CurrencyString;
        else if (*p == '1')
            out += number;
        else
            out += QLatin1Char(*p);
    }
    return out;
}

// The meaning of digits depends on the format: the least number of exponent digits for ffGeneral
// and ffExponent, the number of decimals for the others. The decimal is taken by value, so
// rounding here does not touch the caller's copy.
QString FormatDecimal(TFloatDecimal d, TFloatFormat format, int precision, int digits, const TFormatSettings &fs)
{
    if (d.Nan)
        return QStringLiteral("NAN");
    if (d.Inf)
        return d.Negative ? QStringLiteral("-INF") : QStringLiteral("INF");
    precision = std::clamp(precision, 1, 19);
    switch (format) {
    case ffGeneral: return general(d, precision, digits, fs);
    case ffExponent: roundAt(d, precision); return scientific(d, precision, true, true, digits, fs);
    case ffFixed:
    case ffNumber:
    case ffCurrency: break;
    }
    digits = std::clamp(digits, 0, 18);
    // Precision limits all the digits together, so a large number may lose decimals, which are
    // then filled up with zeros.
    roundAt(d, std::min(precision, d.Exponent + digits));
    // Checked after rounding, since a carry can add an integer digit. With precision 15, 1e14
    // still has 15 integer digits and is written out, while 1e15 has 16 and becomes "1E15".
    if (d.Exponent > precision)
        return general(d, precision, 0, fs);
    const int e = d.Exponent;
    QString intPart =
        d.Digits.isEmpty() || e <= 0 ? QStringLiteral("0") : d.Digits.left(e) + zeros(e - int(d.Digits.size()));
    // Below 0.1 the zeros right after the point are not in the digits and are put back: "5" with
    // exponent -1 gives "05". The next line pads the decimals to the full count.
    QString frac = (e < 0 ? zeros(-e) : QString()) + d.Digits.mid(std::max(e, 0));
    frac = frac.left(digits) + zeros(digits - int(frac.size()));
    if (format != ffFixed)
        intPart = groupThousands(intPart, fs.ThousandSeparator);
    QString number = digits > 0 ? intPart + fs.DecimalSeparator + frac : intPart;
    if (format == ffCurrency)
        return ApplyCurrencyLayout(number, d.Negative, fs);
    return d.Negative ? QLatin1Char('-') + number : number;
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings &fs)
{
    return FormatDecimal(TFloatDecimal::FromDouble(value), format, std::clamp(precision, 1, 15), digits, fs);
}

QString CurrToStrF(Currency value, TFloatFormat format, int digits, const TFormatSettings &fs)
{
    // 19 digits are enough for the largest 64-bit raw value, so precision does not cost a currency
    // amount any digits.
    return FormatDecimal(TFloatDecimal::FromCurrency(value), format, 19, digits, fs);
}

namespace {
// One section of a FormatFloat pattern, read once before the value is laid out.
struct Section {
    QString text;
    int intCount = 0;        // digit placeholders before the decimal point
    int firstIntZero = -1;   // index among them of the first '0'
    int fracCount = 0;       // digit placeholders after the decimal point
    int fracZeros = 0;       // decimals always shown (up to the last '0')
    bool thousands = false;
    bool scientific = false;
    bool hasPlaceholder = false;
};

// An "E" counts as an exponent mark only with a sign right after it; otherwise it is ordinary
// text, so words containing "e" can stand unquoted.
bool isExponentAt(const QString &s, qsizetype i)
{
    return (s[i] == QLatin1Char('E') || s[i] == QLatin1Char('e')) && i + 1 < s.size() &&
        (s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-'));
}

// Index past a quoted run that starts at i (an unclosed quote runs to the end).
qsizetype skipQuoted(const QString &s, qsizetype i)
{
    const QChar q = s[i];
    const qsizetype close = s.indexOf(q, i + 1);
    return close < 0 ? s.size() : close + 1;
}

// Splits at semicolons outside quotes. The quotes stay in the sections because analyse and layOut
// skip them again. The result has at least one entry, possibly empty, so index 0 can be read for
// any pattern.
QStringList splitSections(const QString &pattern)
{
    QStringList out;
    QString cur;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype next = skipQuoted(pattern, i);
            cur += pattern.mid(i, next - i);
            i = next;
        } else if (c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
            ++i;
        } else {
            cur += c;
            ++i;
        }
    }
    out << cur;
    return out;
}

// Counts what layOut needs before it writes the first character. Both must read quotes, exponent
// marks and placeholders the same way, or digits would land at the wrong placeholders.
Section analyse(const QString &text)
{
    Section s;
    s.text = text;
    bool point = false;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            i = skipQuoted(text, i);
            continue;
        }
        if (!s.scientific && isExponentAt(text, i)) {
            s.scientific = true;
            i += 2;
            // These zeros set the width of the exponent and must not be counted as digit
            // placeholders.
            while (i < text.size() && text[i] == QLatin1Char('0'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            s.hasPlaceholder = true;
            if (!point) {
                if (c == QLatin1Char('0') && s.firstIntZero < 0)
                    s.firstIntZero = s.intCount;
                ++s.intCount;
            } else {
                ++s.fracCount;
                // The last '0' sets the count, so a '#' before it is shown as well: "0.#0" has two
                // fixed decimals, "0.0#" has one.
                if (c == QLatin1Char('0'))
                    s.fracZeros = s.fracCount;
            }
        } else if (c == QLatin1Char('.')) {
            point = true;
        } else if (c == QLatin1Char(',')) {
            s.thousands = true;
        }
        ++i;
    }
    return s;
}

// Rounds the decimal to the digits the section shows.
void roundFor(const Section &sec, TFloatDecimal &d)
{
    // A scientific section keeps a fixed number of significant digits, three for "0.00E+00". Other
    // sections keep the integer digits plus the decimals.
    roundAt(d, sec.scientific ? std::max(sec.intCount, 1) + sec.fracCount : d.Exponent + sec.fracCount);
}

// Lays the decimal out over the section's placeholders and text.
QString layOut(const Section &sec, TFloatDecimal d, bool withMinus, const TFormatSettings &fs)
{
    QString intDigits, fracDigits, expText;
    int expMinDigits = 0;
    bool expSign = false;
    roundFor(sec, d);
    if (sec.scientific) {
        const int n = std::max(sec.intCount, 1);
        // The mantissa takes as many integer digits as the section has placeholders, and the
        // exponent shrinks to match: 12345 is 1.23E+04 by "0.00E+00" but 12.3E+3 by "00.0E+0".
        const int exp = d.Digits.isEmpty() ? 0 : d.Exponent - n;
        intDigits = d.Digits.left(n) + zeros(n - int(d.Digits.left(n).size()));
        fracDigits = d.Digits.mid(n);
        expText = QString::number(std::abs(exp));
        expSign = exp < 0;
    } else {
        const int e = d.Exponent;
        if (!d.Digits.isEmpty() && e > 0)
            intDigits = d.Digits.left(e) + zeros(e - int(d.Digits.size()));
        fracDigits = (e < 0 && !d.Digits.isEmpty() ? zeros(-e) : QString()) + d.Digits.mid(std::max(e, 0));
        // From the first '0' on, integer places are filled: "#00" asks for two digits, so 5
        // becomes "05". Without a '0' the integer part may be empty.
        const int minInt = sec.firstIntZero < 0 ? 0 : sec.intCount - sec.firstIntZero;
        if (intDigits.size() < minInt)
            intDigits = zeros(minInt - int(intDigits.size())) + intDigits;
    }
    if (fracDigits.size() < sec.fracZeros)
        fracDigits += zeros(sec.fracZeros - int(fracDigits.size()));

    const QString &t = sec.text;
    const int len = int(intDigits.size());
    QString out;
    bool minusDone = !withMinus;
    bool pointDone = false, expDone = false;
    int intIndex = 0, fracIndex = 0;
    // Called just before the first digit goes out, so the minus follows any leading text: -5 by
    // "$0.00" gives "$-5.00".
    auto putMinus = [&] {
        if (!minusDone) {
            out += QLatin1Char('-');
            minusDone = true;
        }
    };
    auto putIntDigit = [&](int from, int to) {
        for (int k = std::max(from, 0); k <= to && k < len; ++k) {
            out += intDigits[k];
            const int rest = len - 1 - k;
            if (sec.thousands && !sec.scientific && rest > 0 && rest % 3 == 0)
                out += fs.ThousandSeparator;
        }
    };
    auto putPoint = [&] {
        if (pointDone)
            return;
        pointDone = true;
        // Without integer placeholders the integer digits have no place of their own and are
        // written here: 12.5 by ".00" gives "12.50", and 0.5 gives ".50".
        if (sec.intCount == 0) {
            putMinus();
            putIntDigit(0, len - 1);
        }
        // With no decimals left to show the separator is dropped too, so 5 by "0.##" is "5".
        if (!fracDigits.isEmpty())
            out += fs.DecimalSeparator;
    };
    for (qsizetype i = 0; i < t.size();) {
        const QChar c = t[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype close = t.indexOf(c, i + 1);
            out += close < 0 ? t.mid(i + 1) : t.mid(i + 1, close - i - 1);   // an unclosed quote runs to the end
            i = close < 0 ? t.size() : close + 1;
            continue;
        }
        if (sec.scientific && !expDone && isExponentAt(t, i)) {
            putPoint();
            const bool always = t[i + 1] == QLatin1Char('+');
            out += t[i];
            if (expSign)
                out += QLatin1Char('-');
            else if (always)
                out += QLatin1Char('+');
            i += 2;
            expMinDigits = 0;
            while (i < t.size() && t[i] == QLatin1Char('0')) {
                ++expMinDigits;
                ++i;
            }
            // Zeros after the mark give a minimum width: exponent 4 with "00" is "04", and longer
            // exponents are not cut.
            out += expText.rightJustified(expMinDigits, QLatin1Char('0'));
            expDone = true;   // only the first exponent mark is one
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            putMinus();
            if (!pointDone) {
                // The j-th of n placeholders shows the digit n-j from the right;
                // the first one also shows every digit the pattern has no room for.
                const int pos = len - sec.intCount + intIndex;
                // For 12345 by "000" the first position is 5 - 3 + 0 = 2, so the first placeholder
                // writes "123" and the others "4" and "5". For 7 by "#,##0" the positions run from
                // -3 to 0, and the negative ones write nothing.
                putIntDigit(intIndex == 0 ? 0 : pos, pos);
                ++intIndex;
            } else {
                if (fracIndex < fracDigits.size())
                    out += fracDigits[fracIndex];
                ++fracIndex;
            }
        } else if (c == QLatin1Char('.')) {
            putPoint();
        } else if (c != QLatin1Char(',')) {
            out += c;
        }
        ++i;
    }
    if (!pointDone && sec.intCount == 0 && sec.hasPlaceholder)
        putPoint();
    return out;
}

// generalPrecision: the digits of the general format the pattern falls back to.
QString formatPattern(const QString &pattern, const TFloatDecimal &value, int generalPrecision,
                      const TFormatSettings &fs)
{
    const auto generalText = [&] { return FormatDecimal(value, ffGeneral, generalPrecision, 0, fs); };
    if (value.Nan || value.Inf)
        return generalText();
    const QStringList sections = splitSections(pattern);
    int index = 0;
    // A missing or empty second section leaves negative values to the first one, which then shows
    // a minus.
    if (value.Negative && sections.size() > 1 && !sections[1].isEmpty())
        index = 1;
    Section sec = analyse(sections[index]);
    if (sections[index].isEmpty())
        return generalText();

    // The zero section applies to a value that rounds to zero in the chosen section.
    TFloatDecimal rounded = value;
    // Rounding is tried on a copy to see whether the value turns into zero. By "0.00;(0.00);nil"
    // both 0.001 and -0.001 give "nil"; without the third section -0.001 goes back to the first
    // and gives "0.00".
    roundFor(sec, rounded);
    if (rounded.IsZero()) {
        if (sections.size() > 2 && !sections[2].isEmpty()) {
            index = 2;
        } else if (index == 1) {
            index = 0;
        }
        sec = analyse(sections[index]);
        if (sections[index].isEmpty())
            return generalText();
    }
    TFloatDecimal d = value;
    // The second section carries its own marking of negatives, so -5 by "0.00;(0.00)" is "(5.00)"
    // without an added minus.
    if (index != 0 || rounded.IsZero())
        d.Negative = false;
    // More than 18 integer digits are not laid out by placeholders: 1e18 by "0" falls back to the
    // general form, "1E18". Scientific sections have no such limit.
    if (!sec.scientific && d.Exponent > 18)
        return generalText();
    return layOut(sec, d, d.Negative && index == 0, fs);
}
}   // namespace

QString FormatFloat(const QString &pattern, double value, const TFormatSettings &fs)
{
    // The 15 matters only for the general fallback; the pattern itself decides how many digits are
    // shown otherwise.
    return formatPattern(pattern, TFloatDecimal::FromDouble(value), 15, fs);
}

QString FormatCurr(const QString &pattern, Currency value, const TFormatSettings &fs)
{
    return formatPattern(pattern, TFloatDecimal::FromCurrency(value), 19, fs);
}
