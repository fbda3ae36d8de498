#include "core/Currency.h"
#include "core/Conversions.h"
#include "core/Exceptions.h"

#include <cfloat>
#include <cmath>

namespace {
// Divides with rounding half away from zero.
int64_t divRound(__int128 num, __int128 den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    __int128 r = num % den;
    if (r != 0 && (r < 0 ? -r : r) * 2 >= den)
        q += (num < 0) ? -1 : 1;
    return int64_t(q);
}
}   // namespace

Currency Currency::FromDouble(double v)
{
    const double scaled = v * double(Scale);
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
        throw EConvertError(QStringLiteral("Wartość %1 jest poza zakresem typu Currency").arg(v));
    // std::round rounds half away from zero; a nudge of a few ulps keeps 1.00005
    // from falling to 1.0000 through its binary representation.
    const double nudged = scaled + std::copysign(std::fabs(scaled) * 4 * DBL_EPSILON, scaled);
    return FromRaw(int64_t(std::round(nudged)));
}

int64_t Currency::Round() const { return divRound(m_raw, Scale); }

QString Currency::ToString() const { return CurrToStr(*this); }

Currency Currency::operator*(Currency o) const { return FromRaw(divRound(__int128(m_raw) * o.m_raw, Scale)); }

Currency Currency::operator/(Currency o) const
{
    if (o.m_raw == 0)
        throw EZeroDivide(QStringLiteral("Dzielenie przez zero"));
    return FromRaw(divRound(__int128(m_raw) * Scale, o.m_raw));
}
