#pragma once
// Tolerant date-time reading and the ISO date texts of month boundaries.

#include "core/DateTime.h"

#include <QString>

// A text with exactly one decimal separator ("," or ".") is a date-time
// written as a number; anything else is read as a date (and time) under the
// Polish settings, falling back to a number. Today when nothing reads.
TDateTime StrToDateTimeFlex(const QString &s);
// S itself when it holds the date separator, else every "-", "." and "/" becomes it.
QString NormalizeDateSeparators(const QString &s);
// "yyyy-mm-dd" from the numbers as they are (no calendar check).
QString FormatISODate(int year, int month, int day);
// Year from characters 1-4, month from 6-7 and day from 9-10, each 0 when it
// is no number; a year of 0 becomes 2000, a month or day below 1 becomes 1.
void ParseISODate(const QString &s, int &year, int &month, int &day);
QString FirstDayOfMonthISO(const QString &s);
QString LastDayOfMonthISO(const QString &s);
// Days of the month; 30 for a month outside 1..12.
int MonthDayCount(int month, int year);
