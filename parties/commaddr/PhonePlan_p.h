#pragma once
// What the telephone routines need of the numbering plans, answered from
// libphonenumber's metadata: how long the country calling code at the head
// of a number is, and how a Polish number splits and shows (two-digit area
// codes of fixed lines, three-digit prefixes of mobile and other
// non-geographic numbers). Stateless; safe from any thread.

#include <QString>

namespace PhonePlan {

// The length (1..3) of the country calling code that the digits open with,
// or 0 when no country has the code they open with.
int CountryCodeLength(const QString &Digits);

// The length of the area code (2) or network prefix (3) of the Polish
// national number. A number the plan does not hold (too short, too long, an
// unused range) takes 2 when it opens with an area code of fixed lines, else 3.
int PolishAreaLength(const QString &National);

// The Polish national number in the plan's international form
// ("+48 58 123 45 67", "+48 601 234 567"); empty when the plan does not hold it.
QString PolishDisplay(const QString &National);

// Whether the plan of the country (calling code, digits) holds the national
// number. A country without a plan of its own answers false.
bool IsValidNumber(const QString &Country, const QString &National);

// A number written with letters of the keypad ("+1 (800) FLOWERS") read by
// the plan: "+", the country and the national digits, or empty when the text
// is no valid number so read. A text without a country is read in the
// country of DefaultCountry (a calling code).
QString LetterNumber(const QString &Text, const QString &DefaultCountry);

}   // namespace PhonePlan
