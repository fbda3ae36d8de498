#pragma once
// Fixed point with four decimals: the value times 10 000 in a 64-bit integer.
// Every conversion rounds half away from zero at the fourth decimal, from the
// decimal value (a float through its shortest exact text), so 123456789012,34
// stays 123456789012,34. The whole 64-bit range is a value; arithmetic whose
// result leaves it raises EIntOverflow instead of wrapping.

#include <QString>
#include <QLatin1StringView>
#include <QStringView>
#include <compare>
#include <cstdint>

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    constexpr Currency(int v) : m_raw(int64_t(v) * Scale) {}
    static constexpr Currency FromRaw(int64_t raw)
    {
        Currency c;
        c.m_raw = raw;
        return c;
    }
    static Currency FromDouble(double v);   // raises EConvertError when out of range (or NaN)
    static Currency FromInt(int64_t v);     // raises EIntOverflow when out of range
    // Reads a decimal text exactly: blanks around it, an optional sign, digits
    // with at most one decimal separator and an optional exponent ("1,5E3").
    // Decimals past the fourth round half away from zero. False (out left as
    // it was) when the text does not read or the value does not fit.
    static bool TryParse(QStringView text, QChar decimalSeparator, Currency &out);
    static bool TryParse(QLatin1StringView text, QChar decimalSeparator, Currency &out);

    constexpr int64_t Raw() const { return m_raw; }
    double ToDouble() const { return double(m_raw) / double(Scale); }
    int64_t Trunc() const { return m_raw / Scale; }
    int64_t Round() const;      // half away from zero
    QString ToString() const;   // as CurrToStr: locale decimal, no trailing zeros

    constexpr auto operator<=>(const Currency &) const = default;
    // Arithmetic raises EIntOverflow when the result does not fit; * and /
    // round half away from zero, / raises EZeroDivide for a zero divisor.
    Currency operator-() const;
    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency operator*(Currency o) const;
    Currency operator/(Currency o) const;
    Currency &operator+=(Currency o) { return *this = *this + o; }
    Currency &operator-=(Currency o) { return *this = *this - o; }

private:
    int64_t m_raw = 0;
};
