/*
 * Reads, writes and compares decimals held as a 64-bit integer plus a number of places, with
 * 128-bit intermediates so that scaling by a power of ten cannot overflow before the range is
 * checked. DecimalFromText does the parsing and rounding, and DecimalFromDouble feeds it the
 * digits of a double, so both round alike.
 */
#include "core/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

__int128 power10(int n)
{
    __int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

constexpr __int128 int64Max = INT64_MAX;

}   // namespace

// Works on the magnitude and applies the sign last, which makes rounding symmetric: "2,345" at two
// places gives 234, then 235, and "-2,345" gives -235. An exponent or a second separator is
// refused, and unscaled is written only on success.
bool DecimalFromText(QStringView text, QChar separator, int places, int64_t &unscaled)
{
    text = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    __int128 v = 0;
    int fraction = 0;     // places read
    bool point = false, any = false, roundUp = false, decided = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        const bool isSeparator = separator.isNull() ? (c == u'.' || c == u',') : c == separator;
        if (isSeparator && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return false;
        any = true;
        const int digit = c.unicode() - u'0';
        if (point && fraction >= places) {
            // The first dropped digit decides, half away from zero.
            if (!decided) {
                roundUp = digit >= 5;
                decided = true;
            }
            // Later digits cannot change the rounding but are still checked, so "1,239x" fails at
            // any number of places.
            continue;
        }
        v = v * 10 + digit;
        // Keeps v at or below about 9.2e19, so multiplying by up to 10^18 below still fits 128
        // bits.
        if (v > int64Max * 10)
            return false;
        if (point)
            ++fraction;
    }
    if (!any || places < 0 || places > MaxDecimalPlaces)
        return false;
    v *= power10(places - fraction);
    if (roundUp)
        ++v;
    if (v > int64Max)
        return false;
    unscaled = int64_t(negative ? -v : v);
    return true;
}

QString DecimalToText(int64_t unscaled, int places, QChar separator, bool allPlaces)
{
    const bool negative = unscaled < 0;
    // Widened before negating, because the lowest int64_t has no positive counterpart in 64 bits.
    unsigned __int128 a = negative ? (unsigned __int128)(-(__int128)unscaled) : (unsigned __int128)unscaled;
    QString digits;
    do {
        digits.prepend(QChar(u'0' + char16_t(a % 10)));
        a /= 10;
    } while (a != 0);
    // Guarantees a digit before the separator: 5 at three places becomes "0005", split into "0"
    // and "005".
    if (digits.size() <= places)
        digits.prepend(QString(places - digits.size() + 1, u'0'));
    QString whole = digits.left(digits.size() - places);
    QString fraction = digits.right(places);
    if (!allPlaces)
        while (fraction.endsWith(u'0'))
            fraction.chop(1);
    QString out = negative && (unscaled != 0) ? QStringLiteral("-") : QString();
    out += whole;
    if (!fraction.isEmpty())
        out += separator + fraction;
    return out;
}

int DecimalCompare(int64_t a, int placesA, int64_t b, int placesB)
{
    const int places = std::max(placesA, placesB);
    // Both sides are brought to the larger number of places: 15 at one place against 150 at two
    // compares 150 with 150, so they are equal.
    const __int128 x = __int128(a) * power10(places - placesA), y = __int128(b) * power10(places - placesB);
    return x < y ? -1 : (y < x ? 1 : 0);
}

double DecimalToDouble(int64_t unscaled, int places)
{
    const QByteArray text = DecimalToText(unscaled, places, u'.', true).toLatin1();
    return std::strtod(text.constData(), nullptr);
}

bool DecimalFromDouble(double value, int places, int64_t &unscaled)
{
    if (!std::isfinite(value))
        return false;
    // A double in fixed notation takes up to 310 digits (1e308, 2.5e-300).
    char buf[400];
    // Fixed notation avoids an exponent, which DecimalFromText refuses. The shortest digits keep
    // binary error out of the rounding: 1.005 at two places gives 101, where multiplying by 100
    // would fall just below 100.5.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (r.ec != std::errc())
        return false;
    return DecimalFromText(QString::fromLatin1(buf, r.ptr - buf), u'.', places, unscaled);
}
