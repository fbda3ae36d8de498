/*
 * Computes money amounts as exact fractions and rounds them only when a Currency, a whole number
 * of ten-thousandths, is wanted. Rates become a Ratio, the operators chain ratios through reduced,
 * and one rounding function ends the chain; the choice matters, as they treat ties and dropped
 * decimals differently. Products past 128 bits and results past the 64-bit range raise an overflow
 * error.
 */
#include "calc/FixedPointMoney.h"

#include "core/Exceptions.h"

#include <limits>

namespace Money {
namespace {

[[noreturn]] void overflow()
{
    throw EIntOverflow(QStringLiteral("Przepełnienie: wynik działania przekracza zakres typu Currency"));
}

__int128 mul(__int128 a, __int128 b)
{
    __int128 r;
    if (__builtin_mul_overflow(a, b, &r))
        overflow();
    return r;
}

__int128 gcd(__int128 a, __int128 b)
{
    if (a < 0)
        a = -a;
    while (b != 0) {
        const __int128 t = a % b;
        a = b;
        b = t < 0 ? -t : t;
    }
    return a;
}

// Keeps the fraction small so chained steps stay inside 128 bits.
Ratio reduced(__int128 num, __int128 den)
{
    if (den == 0)
        throw EZeroDivide(QStringLiteral("Dzielenie przez zero"));
    // The sign moves to num because divHalfAway and RoundEven4 compare remainders with a positive
    // denominator.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const __int128 g = gcd(num, den);
    if (g > 1) {
        num /= g;
        den /= g;
    }
    return Ratio::Raw(num, den);
}

__int128 divHalfAway(__int128 num, __int128 den)
{
    __int128 q = num / den;
    const __int128 r = num % den;
    // The direction comes from num because q may be 0: -1/2 has q 0 and r -1, and becomes -1.
    if (r != 0 && (r < 0 ? -r : r) * 2 >= den)
        q += num < 0 ? -1 : 1;
    return q;
}

__int128 pow10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

Currency fromRaw(__int128 raw)
{
    if (raw > std::numeric_limits<int64_t>::max() || raw < std::numeric_limits<int64_t>::min())
        overflow();
    return Currency::FromRaw(int64_t(raw));
}

}   // namespace

Ratio Ratio::operator*(const Ratio &o) const { return reduced(mul(Num, o.Num), mul(Den, o.Den)); }
Ratio Ratio::operator/(const Ratio &o) const { return reduced(mul(Num, o.Den), mul(Den, o.Num)); }
Ratio Ratio::operator+(const Ratio &o) const { return reduced(mul(Num, o.Den) + mul(o.Num, Den), mul(Den, o.Den)); }
Ratio Ratio::operator-(const Ratio &o) const { return reduced(mul(Num, o.Den) - mul(o.Num, Den), mul(Den, o.Den)); }

// Here rate is a fraction, 0.23 giving 123/100; the next two functions take percents, 23 giving
// 23/100 in Percent.
Ratio OnePlus(Currency rate) { return reduced(Currency::Scale + rate.Raw(), Currency::Scale); }
Ratio OneMinusPercent(Currency percent) { return reduced(100 * Currency::Scale - percent.Raw(), 100 * Currency::Scale); }
Ratio Percent(Currency percent) { return reduced(percent.Raw(), 100 * Currency::Scale); }

// digits must not exceed 4. With 2 digits, 0.004999999999 first becomes 0.00500000 and then 0.01,
// where rounding once would give 0.00.
Currency RoundHalfAway(const Ratio &v, int digits)
{
    // First the eighth decimal, then the asked one: only the first dropped
    // decimal of the eight decides.
    const __int128 e8 = divHalfAway(mul(v.Num, pow10(8)), v.Den);
    const __int128 r = divHalfAway(e8, pow10(8 - digits));
    return fromRaw(mul(r, pow10(4 - digits)));
}

Currency RoundCurrency(int digits, Currency v)
{
    return fromRaw(divHalfAway(v.Raw(), pow10(4 - digits)) * pow10(4 - digits));
}

// A tie goes to the even last digit: 1/4000 is 2.5 ten-thousandths and gives 0.0002, while DivFix
// gives 0.0003.
Currency RoundEven4(const Ratio &v)
{
    const __int128 num = mul(v.Num, Currency::Scale);
    __int128 q = num / v.Den;
    const __int128 r = num % v.Den;
    const __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > v.Den || (twice == v.Den && (q % 2) != 0))
        q += num < 0 ? -1 : 1;
    return fromRaw(q);
}

Currency DivFix(const Ratio &v) { return fromRaw(divHalfAway(mul(v.Num, Currency::Scale), v.Den)); }

QString ToFixed4(Currency v)
{
    const int64_t raw = v.Raw();
    // Unsigned negation also holds for the lowest int64_t, and the separate sign keeps the minus
    // of -0.5, whose whole part is 0.
    const uint64_t a = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    return QStringLiteral("%1%2.%3")
        .arg(raw < 0 ? QStringLiteral("-") : QString())
        .arg(a / 10000)
        .arg(a % 10000, 4, 10, QLatin1Char('0'));
}

bool FromFixedText(QStringView text, Currency &out) { return Currency::TryParse(text, u'.', out); }

}   // namespace Money
