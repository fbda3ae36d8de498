#pragma once
// The rounding rules of document money (positions, VAT table) over Currency,
// the value times 10 000 in 64 bits. Every step is computed exactly (128-bit
// integers) from its fixed-point inputs and rounded once:
//
//  - an explicit step (RoundTo2, RoundToDigits) first drops what lies beyond
//    the eighth decimal (half away from zero), then rounds half away from
//    zero to its digits, judged on the first dropped decimal;
//  - a plain product of two fixed-point values that is kept as it is rounds
//    to 0,0001 with ties to even (MulEven);
//  - a fixed-point quotient that is kept rounds half away from zero to
//    0,0001 (DivFix), as the Currency division does.
//
// A ratio is a fraction of two 128-bit integers in plain units (not raw):
// Ratio(a) is a's value, Ratio::Of(a, b) is a*b, Ratio::Quot(a, b) is a/b.
// Results outside the 64-bit range raise EIntOverflow; a zero divisor raises
// EZeroDivide (callers test their divisors first, as the rules say).

#include "core/Currency.h"

namespace Money {

// An exact rational value num/den (den > 0 after Normalised()).
struct Ratio {
    __int128 Num = 0;
    __int128 Den = 1;

    Ratio() = default;
    Ratio(Currency v) : Num(v.Raw()), Den(Currency::Scale) {}
    static Ratio Raw(__int128 num, __int128 den)
    {
        Ratio r;
        r.Num = num;
        r.Den = den;
        return r;
    }
    Ratio operator*(const Ratio &o) const;
    Ratio operator/(const Ratio &o) const;   // EZeroDivide for a zero o
    Ratio operator+(const Ratio &o) const;
    Ratio operator-(const Ratio &o) const;
    bool IsZero() const { return Num == 0; }
};

// 1 + V for a VAT rate V held as the fraction (0,2300 for 23 %).
Ratio OnePlus(Currency rate);
// 1 - P/100 for a percentage P (10,0000 for 10 %).
Ratio OneMinusPercent(Currency percent);
// P / 100 for a percentage.
Ratio Percent(Currency percent);

// Half away from zero to the given decimals (0..4), after dropping what lies
// beyond the eighth decimal.
Currency RoundHalfAway(const Ratio &v, int digits);
inline Currency RoundTo2(const Ratio &v) { return RoundHalfAway(v, 2); }
inline Currency RoundToDigits(int digits, const Ratio &v) { return RoundHalfAway(v, digits); }
// A fixed-point value to n decimals, half away from zero.
Currency RoundCurrency(int digits, Currency v);
// The nearest 0,0001, ties to even.
Currency RoundEven4(const Ratio &v);
inline Currency MulEven(Currency a, const Ratio &b) { return RoundEven4(Ratio(a) * b); }
// Half away from zero at 0,0001.
Currency DivFix(const Ratio &v);

// Text of a value with exactly four decimals and a point ("-12.3400"),
// as the server writes a DECIMAL(..,4).
QString ToFixed4(Currency v);
// Reads such a text (a point, at most four decimals); false when it does not read.
bool FromFixedText(QStringView text, Currency &out);

}   // namespace Money
