#pragma once
// Rounding of floats half away from zero, and simple interest over a table
// of rate changes. Money itself is fixed point (Currency); these routines
// serve display formats, aggregates, float fields and interest notes.

#include "core/DateTime.h"

#include <vector>

// |X| / 10^Digits + 0.5, truncated, times 10^Digits, with the sign of X: -2
// rounds to hundredths, 1 to tens. The scaling is done in binary floating
// point, so a decimal half (2.345) may fall either way.
double RoundToPower(int digits, double x);

// Rounds half away from zero, judged on the decimal value: the value is first
// brought to 6 decimals more than wanted (8 for hundredths, 8 for tens and
// above, never more than the 15 significant digits a double holds), and only
// the first dropped digit decides, so 1.005 gives 1.01 although its binary
// value lies below the half. Digits <= 0 rounds to -Digits decimals; Digits
// > 0 to tens (1), hundreds (2) and so on.
double RoundToDigits(int digits, double x);

// RoundToDigits to two decimals, and to the given number of decimals.
double RoundTo2(double x);
double RoundToDecimals(int decimals, double x);

// (DateTo - DateFrom) x Amount x Rate% / 365: a 365-day year whatever the calendar.
double SimpleInterest(double rate, double amount, TDateTime dateTo, TDateTime dateFrom);

// Cuts DateFrom..DateTo into periods by the rate table (Dates ascending,
// Rates[i] in force from Dates[i]). PeriodDates holds DateFrom, every change
// date strictly after DateFrom and not after DateTo, and DateTo; PeriodRates
// the rate of each period (0 before the first change) and 0 for the closing
// boundary. A span wholly outside the table is one period at rate 0.
void InterestPeriods(const std::vector<double> &dates, const std::vector<double> &rates,
                     std::vector<double> &periodDates, std::vector<double> &periodRates, TDateTime dateTo,
                     TDateTime dateFrom);

// The sum of SimpleInterest over consecutive period boundaries.
double InterestTotal(const std::vector<double> &periodDates, const std::vector<double> &periodRates, double amount);
