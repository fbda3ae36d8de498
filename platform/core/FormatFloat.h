#pragma once
// Number texts: FloatToStrF with its five formats,
// FormatFloat and FormatCurr with their "#,##0.00" patterns.
//
// Rounding: a float is first taken as its 15-significant-digit decimal text,
// which is then rounded half away from zero (0,285 with two decimals gives
// 0,29; 2,5 with none gives 3). A Currency is taken exactly.

#include "core/Currency.h"
#include "core/Locale.h"

#include <QString>

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// The decimal form of a number: value = 0.Digits x 10^Exponent. Digits holds
// no leading or trailing zeros and is empty for zero.
struct TFloatDecimal {
    QString Digits;
    int Exponent = 0;
    bool Negative = false;
    bool Nan = false;
    bool Inf = false;

    static TFloatDecimal FromDouble(double v, int precision = 15);
    static TFloatDecimal FromCurrency(Currency v);
    bool IsZero() const { return Digits.isEmpty() && !Nan && !Inf; }
    // Rounded half away from zero to the given number of decimals (may be negative).
    void RoundToDecimals(int decimals);
    // Rounded half away from zero to the given number of significant digits.
    void RoundToSignificant(int digits);
};

// Precision: significant digits (1..15, more are cut to 15). Digits: for
// ffGeneral and ffExponent the least number of exponent digits (0..4), for
// the others the number of decimals (0..18).
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings &fs = FormatSettings());
QString CurrToStrF(Currency value, TFloatFormat format, int digits, const TFormatSettings &fs = FormatSettings());

// Pattern sections "positive;negative;zero" of "0", "#", ".", ",", "E+0",
// "E-0", quoted text in '...' or "...", other characters as they stand. An
// empty pattern gives the general format.
QString FormatFloat(const QString &pattern, double value, const TFormatSettings &fs = FormatSettings());
QString FormatCurr(const QString &pattern, Currency value, const TFormatSettings &fs = FormatSettings());

// The text of a decimal in one of the five formats (the engine of the above).
QString FormatDecimal(TFloatDecimal dec, TFloatFormat format, int precision, int digits, const TFormatSettings &fs);
// The amount laid out with the currency symbol by CurrencyFormat/NegCurrFormat.
QString ApplyCurrencyLayout(const QString &number, bool negative, const TFormatSettings &fs);
