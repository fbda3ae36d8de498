#pragma once
// Exchange-rate lookups of the price roads and the document controllers.
// Rates are fixed point (1,0000 = 10 000); an id below 1 is the base
// currency, whose rate is 1. A rate the database does not have is never
// taken as 1 or as 0: the lookups raise ERateMissing, whose message names
// the currency and the day, and the price roads leave such a position
// unpriced.

#include "core/Currency.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"

#include <QString>

TARNIK_EXCEPTION(ERateMissing, Exception)

// "Brak kursu waluty EUR na dzień 2026-12-15: cena nie zostanie ustalona."
// (the server's price road refuses with the same text).
[[noreturn]] void RaiseRateMissing(int currency, TDateTime day);

// The rate of the last day strictly before Date in the rate table.
Currency GetLastKursBefore(int currency, int rateTable, TDateTime date);
// Its table number; empty for the base currency or when there is none.
QString GetLastRateTableNumberBefore(int currency, int rateTable, TDateTime date);
// Its day; the current date and time for the base currency or when there is none.
TDateTime GetLastRateDateBefore(int currency, int rateTable, TDateTime date);

// Amount x (or /) the rate before now, to 0,0001; ERateMissing without a rate.
Currency ConvertToBaseCurrency(int currency, int rateTable, Currency amount);
Currency ConvertFromBaseCurrency(int currency, int rateTable, Currency amount);
// a x c / b to 0,0001 (half away from zero); a when b is 0.
Currency ScaleAmount(Currency a, Currency b, Currency c);

// A number as the price questions show it: a decimal comma and no trailing
// zeros ("12", "12,5"); the server's _ceny_liczba writes the same.
QString PriceQuestionNumber(Currency value);
