#include "calc/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

double RoundToPower(int digits, double x)
{
    if (!std::isfinite(x))
        return x;
    const double a = std::fabs(x);
    // Negative powers are applied as a multiplication by the exact 10^-Digits,
    // which 10^Digits as a binary fraction is not.
    double r;
    if (digits < 0) {
        const double scale = std::pow(10.0, -digits);
        r = std::trunc(a * scale + 0.5) / scale;
    } else {
        const double scale = std::pow(10.0, digits);
        r = std::trunc(a / scale + 0.5) * scale;
    }
    return x < 0 ? -r : r;
}

namespace {

__int128 pow10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

}   // namespace

double RoundToDigits(int digits, double x)
{
    if (!std::isfinite(x))
        return x;
    const double a = std::fabs(x);
    if (a >= 1e30)
        return x;
    const int decimals = -digits;
    const double whole = std::trunc(a);
    int wholeDigits = 0;
    for (double w = whole; w >= 1; w /= 10)
        ++wholeDigits;
    // The value to 6 decimals more than wanted (8 for hundredths; 8 for tens
    // and above), but never beyond the 15 significant digits a double holds.
    const int brought = std::max(0, std::min(digits <= 0 ? decimals + 6 : 8, 15 - wholeDigits));
    if (decimals >= brought)
        return x;   // no digit beyond the wanted ones is known
    const __int128 scaled =
        static_cast<__int128>(whole) * pow10(brought) + std::llround((a - whole) * double(pow10(brought)));
    // Counted with one digit more than wanted; that digit decides.
    const __int128 count = scaled / pow10(brought - decimals - 1);
    const __int128 rounded = count / 10 + (count % 10 >= 5 ? 1 : 0);
    if (rounded == 0)
        return 0;
    const double r = decimals >= 0 ? double(rounded) / double(pow10(decimals)) : double(rounded * pow10(-decimals));
    return x < 0 ? -r : r;
}

double RoundTo2(double x) { return RoundToDigits(-2, x); }

double RoundToDecimals(int decimals, double x) { return RoundToDigits(-decimals, x); }

double SimpleInterest(double rate, double amount, TDateTime dateTo, TDateTime dateFrom)
{
    return (dateTo - dateFrom) * amount * rate * 0.01 / 365;
}

void InterestPeriods(const std::vector<double> &dates, const std::vector<double> &rates,
                     std::vector<double> &periodDates, std::vector<double> &periodRates, TDateTime dateTo,
                     TDateTime dateFrom)
{
    periodDates.clear();
    periodRates.clear();
    const size_t n = std::min(dates.size(), rates.size());
    if (n == 0 || dates[n - 1] < dateFrom || dateTo < dates[0]) {
        periodDates = {dateFrom, dateTo};
        periodRates = {0, 0};
        return;
    }
    // The rate in force on a day: that of the last change at or before it.
    auto rateOn = [&](double day) {
        double rate = 0;
        for (size_t i = 0; i < n && dates[i] <= day; ++i)
            rate = rates[i];
        return rate;
    };
    periodDates.push_back(dateFrom);
    periodRates.push_back(rateOn(dateFrom));
    for (size_t i = 0; i < n; ++i) {
        if (dates[i] > dateFrom && dates[i] <= dateTo) {
            periodDates.push_back(dates[i]);
            periodRates.push_back(rateOn(dates[i]));
        }
    }
    periodDates.push_back(dateTo);
    periodRates.push_back(0);
}

double InterestTotal(const std::vector<double> &periodDates, const std::vector<double> &periodRates, double amount)
{
    double total = 0;
    for (size_t i = 0; i + 1 < periodDates.size() && i < periodRates.size(); ++i)
        total += SimpleInterest(periodRates[i], amount, periodDates[i + 1], periodDates[i]);
    return total;
}
