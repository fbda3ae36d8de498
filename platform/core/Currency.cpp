#include "core/Currency.h"
#include "core/Conversions.h"
#include "core/Exceptions.h"

#include <QVarLengthArray>
#include <charconv>
#include <cmath>
#include <limits>

namespace {
[[noreturn]] void overflow()
{
    throw EIntOverflow(QStringLiteral("Przepełnienie: wynik działania przekracza zakres typu Currency"));
}

// A value of the 128-bit intermediate as a Currency raw value, or overflow.
int64_t checked(__int128 v)
{
    if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
        overflow();
    return int64_t(v);
}

// Divides with rounding half away from zero.
__int128 divRound(__int128 num, __int128 den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    __int128 r = num % den;
    if (r != 0 && (r < 0 ? -r : r) * 2 >= den)
        q += (num < 0) ? -1 : 1;
    return q;
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The decimal reading of TryParse over a UTF-16 or a Latin-1 text.
template <class View> bool parseDecimal(View text, QChar decimalSeparator, int64_t &result)
{
    const View t = text.trimmed();
    const qsizetype n = t.size();
    auto at = [&t](qsizetype i) -> char16_t { return t[i].unicode(); };
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (at(i) == u'-' || at(i) == u'+'))
        negative = at(i++) == u'-';
    // The significant digits (no leading zeros) and the place of the decimal
    // point: the value is 0.<digits> times 10 to the power of point.
    QVarLengthArray<char, 40> digits;
    int64_t point = 0;
    bool anyDigit = false, afterSeparator = false;
    for (; i < n; ++i) {
        const char16_t c = at(i);
        if (isDigit(c)) {
            anyDigit = true;
            if (digits.isEmpty() && c == u'0') {
                if (afterSeparator)
                    --point;
                continue;
            }
            digits.append(char(c - u'0'));
            if (!afterSeparator)
                ++point;
        } else if (c == decimalSeparator.unicode() && !afterSeparator) {
            afterSeparator = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return false;
    if (i < n && (at(i) == u'e' || at(i) == u'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (at(i) == u'-' || at(i) == u'+'))
            expNegative = at(i++) == u'-';
        if (i >= n)
            return false;
        int64_t exponent = 0;
        for (; i < n && isDigit(at(i)); ++i)
            exponent = std::min<int64_t>(exponent * 10 + (at(i) - u'0'), 1000000);
        point += expNegative ? -exponent : exponent;
    }
    if (i != n)
        return false;

    // The raw value is the first point + 4 digits; the next one rounds.
    const int64_t wholeDigits = point + 4;
    uint64_t raw = 0;
    if (!digits.isEmpty() && wholeDigits > 19)
        return false;   // at least 10^19: past the range
    if (!digits.isEmpty() && wholeDigits >= 0) {
        for (int64_t k = 0; k < wholeDigits; ++k)
            raw = raw * 10 + uint64_t(k < digits.size() ? digits[k] : 0);
        if (wholeDigits < digits.size() && digits[wholeDigits] >= 5)
            ++raw;
    }
    const uint64_t limit = uint64_t(std::numeric_limits<int64_t>::max()) + (negative ? 1 : 0);
    if (raw > limit)
        return false;
    result = negative ? int64_t(0 - raw) : int64_t(raw);
    return true;
}
}   // namespace

bool Currency::TryParse(QStringView text, QChar decimalSeparator, Currency &out)
{
    int64_t raw;
    if (!parseDecimal(text, decimalSeparator, raw))
        return false;
    out = FromRaw(raw);
    return true;
}

bool Currency::TryParse(QLatin1StringView text, QChar decimalSeparator, Currency &out)
{
    int64_t raw;
    if (!parseDecimal(text, decimalSeparator, raw))
        return false;
    out = FromRaw(raw);
    return true;
}

Currency Currency::FromDouble(double v)
{
    // The shortest text that reads back as the same double is the decimal the
    // value stands for (1e11, not 100000000000,0000153); rounding that text
    // keeps the binary error of large values out of the fourth decimal.
    char buffer[64];
    const auto r = std::isfinite(v) ? std::to_chars(buffer, buffer + sizeof buffer, v)
                                    : std::to_chars_result{buffer, std::errc::invalid_argument};
    Currency c;
    if (r.ec != std::errc() || !TryParse(QLatin1StringView(buffer, r.ptr - buffer), u'.', c))
        throw EConvertError(QStringLiteral("Wartość %1 jest poza zakresem typu Currency").arg(v));
    return c;
}

Currency Currency::FromInt(int64_t v)
{
    int64_t raw;
    if (__builtin_mul_overflow(v, Scale, &raw))
        overflow();
    return FromRaw(raw);
}

int64_t Currency::Round() const { return int64_t(divRound(m_raw, Scale)); }

QString Currency::ToString() const { return CurrToStr(*this); }

Currency Currency::operator-() const
{
    if (m_raw == std::numeric_limits<int64_t>::min())
        overflow();
    return FromRaw(-m_raw);
}

Currency Currency::operator+(Currency o) const
{
    int64_t raw;
    if (__builtin_add_overflow(m_raw, o.m_raw, &raw))
        overflow();
    return FromRaw(raw);
}

Currency Currency::operator-(Currency o) const
{
    int64_t raw;
    if (__builtin_sub_overflow(m_raw, o.m_raw, &raw))
        overflow();
    return FromRaw(raw);
}

Currency Currency::operator*(Currency o) const { return FromRaw(checked(divRound(__int128(m_raw) * o.m_raw, Scale))); }

Currency Currency::operator/(Currency o) const
{
    if (o.m_raw == 0)
        throw EZeroDivide(QStringLiteral("Dzielenie przez zero"));
    return FromRaw(checked(divRound(__int128(m_raw) * Scale, o.m_raw)));
}
