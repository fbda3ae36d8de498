#pragma once
// FormatDateTime: date and time by a pattern. Pattern letters (any case):
//   c       short date and, when the time is not midnight, long time
//   d dd    day; ddd dddd short and long day name; ddddd short date; dddddd long date
//   m mm    month, or the minutes right after an h/hh; mmm mmmm short and long month name
//   yy      two-digit year; yyyy (or yyy) four-digit year
//   h hh    hour (12-hour clock when an am/pm mark follows anywhere in the pattern)
//   n nn    minutes; s ss seconds; z zzz milliseconds
//   t tt    short and long time
//   am/pm a/p ampm   the half of the day
//   / :     the date and time separators
//   '...' "..."      text as it stands; every other character as it stands
// An empty pattern acts as "c". A value outside 0001-01-01..9999-12-31 (or not
// a number) raises EConvertError.

#include "core/DateTime.h"
#include "core/Locale.h"

#include <QString>

QString FormatDateTime(const QString &pattern, TDateTime value, const TFormatSettings &fs = FormatSettings());
// FormatDateTime that also knows the ISO 8601 week number (weeks start on
// Monday, week 1 holds the year's first Thursday): "w" without and "ww" with
// a leading zero; "e" the ISO day of the week (1 Monday .. 7 Sunday), "f"
// the day of the year ("ff" two, "fff" three digits at least) and "i" the
// year of the ISO week ("ii" two digits, "iii" or "iiii" four). The week belongs to the year of its Thursday, so
// 2021-01-03 is week 53 (of 2020) while "yyyy" still shows 2021. The plain
// form keeps "w", "e", "f" and "i" as text, so no pattern of it changes its meaning.
QString FormatDateTimeEx(const QString &pattern, TDateTime value, const TFormatSettings &fs = FormatSettings());
