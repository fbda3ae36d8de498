#pragma once
// Exact decimals of up to 18 digits: an unscaled 64-bit integer and its
// number of places (0 .. 18), as DECIMAL columns of more than four places
// are held (a Variant of kind varFMTBcd). Texts are read and written without
// a float in between.

#include <QChar>
#include <QString>
#include <QStringView>
#include <cstdint>

constexpr int MaxDecimalPlaces = 18;
// The places an amount (Currency) holds.
constexpr int CurrencyPlaces = 4;

// A decimal text ("-12,5", " 3 ", ".5"; the separator given, "." or "," when
// it is a null QChar) at the given places, rounded half away from zero;
// false for anything else or a value beyond 18 digits.
bool DecimalFromText(QStringView text, QChar separator, int places, int64_t &unscaled);
// The text of a decimal with the separator: with all its places ("1.500000")
// or without trailing zeros ("1,5").
QString DecimalToText(int64_t unscaled, int places, QChar separator, bool allPlaces);
// Negative, 0 or positive.
int DecimalCompare(int64_t a, int placesA, int64_t b, int placesB);
// The double nearest the decimal.
double DecimalToDouble(int64_t unscaled, int places);
// A float at the places through its shortest exact text, rounded half away
// from zero; false when it does not fit.
bool DecimalFromDouble(double value, int places, int64_t &unscaled);
