#pragma once
// How the server reads, writes and compares values, for the client code that
// must agree with a WHERE clause (filter items, the expression language):
//
// - a text meeting a number is read as the server reads it: the longest
//   number at its start after blanks ("12abc" is 12, "1,5" is 1, "abc" 0);
// - integers, DECIMAL values and number literals without an exponent compare
//   exactly (TExactNumber); a FLOAT or DOUBLE on either side, or a literal
//   with an exponent, makes the comparison one of doubles;
// - a non-text value meeting LIKE or CONCAT is the server's text of it:
//   DECIMAL with all its places ("1.50"), DOUBLE in its shortest digits, FLOAT
//   in six digits, dates "yyyy-mm-dd", zero dates "0000-00-00";
// - a zero date is a value of its own below every date; the client keeps it
//   as the date-time 0 (0.1 for a time stamp), see ServerDateOrder.

#include "core/Currency.h"
#include "core/DateTime.h"

#include <QString>
#include <QStringView>
#include <cstdint>

// An exact decimal number: unscaled digits and the number of places.
// Holds 38 digits; the literals and columns the client meets have far fewer.
class TExactNumber {
public:
    TExactNumber() = default;
    static TExactNumber FromInt(int64_t v) { return TExactNumber(v, 0); }
    static TExactNumber FromCurrency(Currency v) { return TExactNumber(v.Raw(), 4); }
    static TExactNumber FromUnscaled(__int128 unscaled, int scale) { return TExactNumber(unscaled, scale); }
    // A plain decimal text ("-12.5", "3", ".5"), "." the separator, no
    // exponent; false for anything else or more than 36 digits.
    static bool TryParse(QStringView text, TExactNumber &out);

    // Negative, 0 or positive.
    int Compare(const TExactNumber &other) const;
    double ToDouble() const;
    bool IsZero() const { return m_unscaled == 0; }
    __int128 Unscaled() const { return m_unscaled; }
    int Scale() const { return m_scale; }

private:
    TExactNumber(__int128 unscaled, int scale) : m_unscaled(unscaled), m_scale(scale) {}
    __int128 m_unscaled = 0;
    int m_scale = 0;
};

// The number at the start of a text as the server reads a text compared
// with a number (leading blanks skipped, no number: 0).
double ServerTextToDouble(QStringView text);

// The server's text of a DOUBLE (shortest digits; exponent form "1e15",
// "1.5e-16" outside 1e-15 .. 1e15) and of a FLOAT (six significant digits).
QString ServerDoubleText(double value);
QString ServerFloatText(double value);
// The server's text of a DECIMAL with the given places ("1.50",
// "-0.000050"); an amount with places below 0 has its own places ("1.5").
QString ServerDecimalText(const TExactNumber &value, int places);
QString ServerCurrencyText(Currency value, int places);

// A date-time as a number that orders as the server orders dates: days
// before 1899-12-30 keep their time of day in order, and a zero date (the
// value 0, or 0.1 of a zero time stamp, when zeroDates is set) orders
// before every real date.
double ServerDateOrder(TDateTime value, bool zeroDates);
// Whether a date-time value read from a date column is the server's zero date.
inline bool IsServerZeroDate(TDateTime value) { return value == 0.0 || value == 0.1; }
// The server's text of a date ("yyyy-mm-dd"), date-time ("yyyy-mm-dd
// hh:nn:ss") or time; the zero date "0000-00-00" (with " 00:00:00").
QString ServerDateText(TDateTime value, bool withTime, bool zeroDates);

// The value a text literal compared with a date column stands for: a date
// or date-time text ("yyyy-mm-dd", "yyyy-mm-dd hh:nn[:ss]"); false when the
// text is no date.
bool ServerTextToDate(QStringView text, TDateTime &out);
