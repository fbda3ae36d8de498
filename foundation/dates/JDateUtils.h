#pragma once
// Polish date wording and period arithmetic: month names in the genitive,
// day names in the accusative, long date and date-range texts, overdue and
// remaining days, the year, month and quarter choice lists, period bounds,
// Easter Sunday and working hours. Also today's date as the program holds
// it, refreshed with UpdateCurrentDate (after midnight, say).

#include "core/DateTime.h"

#include <QList>
#include <QString>
#include <QStringList>

// One item of a choice list: its text and the number it stands for.
struct TChoiceItem {
    QString Text;
    int Object = 0;
    bool operator==(const TChoiceItem &) const = default;
};
using TChoiceList = QList<TChoiceItem>;

// Today, read from the clock when the program starts and by
// UpdateCurrentDate; only UpdateCurrentDate changes it.
TDateTime CurrentDate();
int CurrentYear();
int CurrentQuarter();
int CurrentMonth();
int CurrentDay();
// Reads today from the clock; answers the year. The year lists keep the
// years around the year the program started in.
int UpdateCurrentDate();

// Day names Monday first: the system's long and short names, Sunday last.
const QStringList &LongDayNamesFromMonday();
const QStringList &ShortDayNamesFromMonday();

// The ready-made lists for choice boxes, each item carrying its number.
const TChoiceList &DayNumberList();     // "1".."7"
const TChoiceList &LongDayNameList();   // Sunday first, objects 1..7
const TChoiceList &ShortDayNameList();
const TChoiceList &MonthNumberList();   // "1".."12"
const TChoiceList &LongMonthNameList();
const TChoiceList &ShortMonthNameList();
const TChoiceList &QuarterNumberList();   // "1".."4"
const TChoiceList &QuarterNameList();     // "I".."IV"
// Years from five before to ten after the current year (text and object the year).
const TChoiceList &YearList();
const TChoiceList &YearList2();

// Date texts.
QString MonthNameGenitive(TDateTime date);
QString DayNameAccusative(TDateTime date);
QString QuarterName(int quarter);   // "I".."IV"; empty outside 1..4
// "mmmm" becomes the genitive month name and "wdddd" the accusative day name
// (each quoted), then the date is formatted as FormatDateTime does.
QString FormatDateWithNames(const QString &format, TDateTime date);
// "3 maja 2026", with the weekday in front and "(hh:nn)" behind when asked.
QString LongDateText(bool withWeekday, bool withTime, TDateTime date);
QString LongDateTextAlt(bool longWeekday, bool withTime, TDateTime date);
// "Od ... do ..." (on two lines when asked); one date when both are equal.
QString DateRangeText(bool twoLines, TDateTime from, TDateTime to);
// "Opóźn. " when the first date is later than the second, else "pozost. ".
QString OverdueOrRemainingPrefix(TDateTime first, TDateTime second);
// The prefix and the whole days between the dates: "Opóźn.  3 dni".
QString OverdueOrRemainingText(TDateTime first, TDateTime second);

// Choice lists; each clears the list and answers the index of the wanted item.
int FillYearList(TChoiceList &list, int yearsBack, int yearsAhead, bool withWord, int currentYear);
int FillMonthList(TChoiceList &list, int month);
int FillQuarterList(TChoiceList &list, int quarter);
// The number of the chosen item. An index outside the list, or an item
// without a number, gives the current year; for months and quarters 1.
int SelectedYear(const TChoiceList &list, int index);
int SelectedMonth(const TChoiceList &list, int index);
int SelectedQuarter(const TChoiceList &list, int index);

// Periods and calendar.
int QuarterOfDate(TDateTime date);
// Month -1 is the current month, 0 the whole year.
void MonthDateRange(int month, int year, TDateTime &from, TDateTime &to);
// A quarter outside 1..4 gives the whole year.
void QuarterDateRange(int quarter, int year, TDateTime &from, TDateTime &to);
void YearDateRange(int year, TDateTime &from, TDateTime &to);
TDateTime FirstDayOfYear();
TDateTime FirstDayOfMonth(TDateTime date);
TDateTime LastDayOfMonth(TDateTime date);
int MonthOfDate(TDateTime date);
int YearOfDate(TDateTime date);
int WeekOfDate(TDateTime date);   // ISO 8601 week number
void YearMonthOf(TDateTime date, int &year, int &month);
int MonthIndex(TDateTime date);   // year * 12 + month - 1

// Easter Sunday of the Gregorian calendar, for the years 1583 to 9999;
// another year raises EConvertError.
TDateTime EasterSunday(int year);
// Every full day's worth of working hours counts as one calendar day, the
// rest is added as it is. Raises EZeroDivide for 0 hours per day.
TDateTime AddWorkingHours(int hoursPerDay, double hours, TDateTime date);
// The minutes between the moments, rounded, in hours (never negative).
double HoursBetween(TDateTime first, TDateTime second);
// (b - a) * ((Now - moment) / a); raises EZeroDivide when a is 0.
double ElapsedProportion(double a, double b, TDateTime moment);
