#pragma once
// TDateTime: days since 1899-12-30 in a double; the fraction is the time of day.
// Negative values keep the time in the absolute fraction: -1.25 is
// 1899-12-29 06:00, so stored values of either sign read the same.

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstdint>

using TDateTime = double;

constexpr int HoursPerDay = 24;
constexpr int MinsPerDay = 24 * 60;
constexpr int SecsPerDay = 24 * 60 * 60;
constexpr int64_t MSecsPerDay = int64_t(SecsPerDay) * 1000;
constexpr int DateDelta = 693594;   // days from 0001-01-01 to 1899-12-30

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);

bool TryEncodeDate(int year, int month, int day, TDateTime &result);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime &result);
TDateTime EncodeDate(int year, int month, int day);           // raises EConvertError
TDateTime EncodeTime(int hour, int min, int sec, int msec);   // raises EConvertError
TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec);
void DecodeDate(TDateTime dt, int &year, int &month, int &day);
void DecodeTime(TDateTime dt, int &hour, int &min, int &sec, int &msec);
void DecodeDateTime(TDateTime dt, int &year, int &month, int &day, int &hour, int &min, int &sec, int &msec);

// Whether the value is a date-time the date routines can show: finite, and
// its day (with the time rounded to milliseconds) from 0001-01-01 to
// 9999-12-31. The limit is on the day, so 0001-01-01 12:00 (-693593.5) is one.
bool IsValidDateTime(TDateTime dt);

// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime dt);

TDateTime Now();
// The local date and time of an instant (milliseconds since 1970-01-01 UTC)
// in the C library's time zone, as Now reads the clock.
TDateTime LocalDateTimeAt(int64_t msecsSinceEpoch);
TDateTime Date();
TDateTime Time();
TDateTime DateOf(TDateTime dt);
TDateTime TimeOf(TDateTime dt);

// Conversions to and from Qt's own date types.
QDate DateTimeToQDate(TDateTime dt);
QDateTime DateTimeToQDateTime(TDateTime dt);
TDateTime QDateToDateTime(const QDate &d);
TDateTime QDateTimeToDateTime(const QDateTime &dt);

// The clock that Now(), Date() and Time() read; tests may replace it.
using TNowProvider = TDateTime (*)();
void SetNowProvider(TNowProvider provider);   // nullptr restores the system clock
