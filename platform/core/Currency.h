#pragma once
// Fixed point with four decimals: the value times 10 000 in a 64-bit integer.
// Every conversion from a float rounds half away from zero.

#include <QString>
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
    static Currency FromDouble(double v);   // raises EConvertError when out of range
    static constexpr Currency FromInt(int64_t v) { return FromRaw(v * Scale); }

    constexpr int64_t Raw() const { return m_raw; }
    double ToDouble() const { return double(m_raw) / double(Scale); }
    int64_t Trunc() const { return m_raw / Scale; }
    int64_t Round() const;      // half away from zero
    QString ToString() const;   // as CurrToStr: locale decimal, no trailing zeros

    constexpr auto operator<=>(const Currency &) const = default;
    constexpr Currency operator-() const { return FromRaw(-m_raw); }
    constexpr Currency operator+(Currency o) const { return FromRaw(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return FromRaw(m_raw - o.m_raw); }
    Currency operator*(Currency o) const;   // rounded half away from zero
    Currency operator/(Currency o) const;   // rounded half away from zero; raises EZeroDivide
    Currency &operator+=(Currency o)
    {
        m_raw += o.m_raw;
        return *this;
    }
    Currency &operator-=(Currency o)
    {
        m_raw -= o.m_raw;
        return *this;
    }

private:
    int64_t m_raw = 0;
};
