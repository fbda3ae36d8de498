/*
 * Converts between calendar fields, Qt dates and a TDateTime, which holds the day count and the
 * clock time in one double. Encoding takes a Julian day less a fixed offset and a fraction of a
 * day, which is added from day zero on and subtracted before it. The decoders, the weekday and the
 * conversions to Qt go through splitDateTime, which rounds to whole milliseconds, so the date and
 * time parts of one value agree. Now reads the replaceable provider or the system clock, and Date
 * and Time are cut from what it returns.
 */
#include "core/DateTime.h"
#include "core/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {
constexpr int64_t QDateOffset = 2415019;   // Julian day of 1899-12-30
TNowProvider g_nowProvider = nullptr;

// The clock read as local time through the C library's zone as loaded
// (localtime_r), not QDateTime::currentDateTime: that asks the library to
// look at the zone's file again at every call (a stat of /etc/localtime
// where TZ is unset), and the start of the program reads the time hundreds
// of times. The zone is still read again whenever Qt converts a local time.
TDateTime systemNow()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return LocalDateTimeAt(int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000);
}
}   // namespace

TDateTime LocalDateTimeAt(int64_t msecsSinceEpoch)
{
    int64_t secs = msecsSinceEpoch / 1000;
    int64_t msec = msecsSinceEpoch % 1000;
    // Division truncates towards zero, so an instant before 1970 can leave a negative remainder:
    // -1 gives 0 s and -1 ms, which the borrow turns into -1 s and 999 ms.
    if (msec < 0) {
        msec += 1000;
        --secs;
    }
    const time_t t = time_t(secs);
    tm local{};
    TDateTime date = 0;
    // TryEncodeDate refuses years outside 1 to 9999; Qt's conversion then answers, as it does when
    // localtime_r fails.
    if (!localtime_r(&t, &local) || !TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date))
        return QDateTimeToDateTime(QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch));
    // A leap second reads as the minute's last second, as QDateTime has it.
    const int64_t ms = ((int64_t(local.tm_hour) * 60 + local.tm_min) * 60 + std::min(local.tm_sec, 59)) * 1000 + msec;
    const double time = double(ms) / double(MSecsPerDay);
    // A negative day moves away from zero by its time: day -1 at 06:00 is -1.25. Adding would give
    // -0.75, which reads as day 0 at 18:00.
    return date >= 0 ? date + time : date - time;
}

bool IsLeapYear(int year) { return (year % 4 == 0) && ((year % 100 != 0) || (year % 400 == 0)); }

int DaysInAMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return (month == 2 && IsLeapYear(year)) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime &result)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month))
        return false;
    // Both terms are whole Julian days: 1900-01-01 is 2415021, so it encodes as 2. A refused date
    // leaves result as it was.
    result = double(QDate(year, month, day).toJulianDay() - QDateOffset);
    return true;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime &result)
{
    // Hour 24 and second 60 are refused, which keeps the fraction below 1 and out of the next day.
    if (hour < 0 || hour >= 24 || min < 0 || min >= 60 || sec < 0 || sec >= 60 || msec < 0 || msec >= 1000)
        return false;
    result = double(((int64_t(hour) * 60 + min) * 60 + sec) * 1000 + msec) / double(MSecsPerDay);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime r;
    if (!TryEncodeDate(year, month, day, r))
        throw EConvertError(QStringLiteral("Niepoprawny argument kodowania daty"));
    return r;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec)
{
    TDateTime r;
    if (!TryEncodeTime(hour, min, sec, msec, r))
        throw EConvertError(QStringLiteral("Niepoprawny argument kodowania czasu"));
    return r;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec)
{
    const TDateTime d = EncodeDate(year, month, day);
    const TDateTime t = EncodeTime(hour, min, sec, msec);
    return d >= 0 ? d + t : d - t;
}

namespace {
// Splits into whole days and milliseconds of the day, carrying a rounded-up day.
void splitDateTime(TDateTime dt, int64_t &days, int64_t &msecs)
{
    days = int64_t(std::trunc(dt));
    msecs = std::llround(std::fabs(dt - std::trunc(dt)) * double(MSecsPerDay));
    // Rounding can reach a full day: 1.9999999999 gives 86400000 ms, which has to become day 2 at
    // 0 ms, or DecodeTime would report hour 24.
    if (msecs >= MSecsPerDay) {
        msecs -= MSecsPerDay;
        days += dt < 0 ? -1 : 1;
    }
}
}   // namespace

bool IsValidDateTime(TDateTime dt)
{
    constexpr double FirstDay = -693593.0;       // 0001-01-01
    constexpr double DayAfterLast = 2958466.0;   // 10000-01-01
    // This test has to precede splitDateTime, whose cast to int64_t is undefined for NaN,
    // infinities and huge values.
    if (!std::isfinite(dt) || dt <= FirstDay - 1 || dt >= DayAfterLast)
        return false;
    int64_t days, msecs;
    splitDateTime(dt, days, msecs);
    // The day is tested again because rounding may carry it over the limit: 2958465.999999999
    // becomes day 2958466, which is year 10000.
    return days >= int64_t(FirstDay) && days < int64_t(DayAfterLast);
}

void DecodeDate(TDateTime dt, int &year, int &month, int &day)
{
    int64_t days, msecs;
    splitDateTime(dt, days, msecs);
    const QDate d = QDate::fromJulianDay(days + QDateOffset);
    // Such a day is answered with three zeros, which no real date has, rather than with an
    // exception.
    if (!d.isValid() || d.year() < 1 || d.year() > 9999) {
        year = month = day = 0;
        return;
    }
    year = d.year();
    month = d.month();
    day = d.day();
}

void DecodeTime(TDateTime dt, int &hour, int &min, int &sec, int &msec)
{
    int64_t days, msecs;
    splitDateTime(dt, days, msecs);
    hour = int(msecs / 3600000);
    min = int(msecs / 60000 % 60);
    sec = int(msecs / 1000 % 60);
    msec = int(msecs % 1000);
}

void DecodeDateTime(TDateTime dt, int &year, int &month, int &day, int &hour, int &min, int &sec, int &msec)
{
    DecodeDate(dt, year, month, day);
    DecodeTime(dt, hour, min, sec, msec);
}

int DayOfWeek(TDateTime dt)
{
    int64_t days, msecs;
    splitDateTime(dt, days, msecs);
    // 1899-12-30 was a Saturday (7).
    int64_t r = (days + 6) % 7;
    // The remainder of a negative day count may be negative: day -7 gives -1, shifted to 6 and
    // returned as 7, a Saturday like day 0.
    if (r < 0)
        r += 7;
    return int(r) + 1;
}

TDateTime Now() { return g_nowProvider ? g_nowProvider() : systemNow(); }
// Date and Time each read the clock anew, so a pair of calls can straddle midnight; one Now split
// by DateOf and TimeOf cannot.
TDateTime Date() { return DateOf(Now()); }
TDateTime Time() { return TimeOf(Now()); }
// Truncation, not floor, finds the day of a negative value: -1.25 belongs to day -1, not -2.
// Nothing is rounded here, so 1.9999999999 stays day 1 although DecodeDate shows day 2.
TDateTime DateOf(TDateTime dt) { return std::trunc(dt); }
TDateTime TimeOf(TDateTime dt) { return std::fabs(dt - std::trunc(dt)); }

QDate DateTimeToQDate(TDateTime dt)
{
    int64_t days, msecs;
    splitDateTime(dt, days, msecs);
    return QDate::fromJulianDay(days + QDateOffset);
}

QDateTime DateTimeToQDateTime(TDateTime dt)
{
    int64_t days, msecs;
    splitDateTime(dt, days, msecs);
    // After the carry msecs is at most 86399999, so it fits an int and makes a valid QTime.
    return QDateTime(QDate::fromJulianDay(days + QDateOffset), QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

// An invalid date becomes 0.0, the same value as 1899-12-30, so callers that must tell them apart
// check first.
TDateTime QDateToDateTime(const QDate &d) { return d.isValid() ? double(d.toJulianDay() - QDateOffset) : 0.0; }

TDateTime QDateTimeToDateTime(const QDateTime &dt)
{
    if (!dt.isValid())
        return 0.0;
    const double days = double(dt.date().toJulianDay() - QDateOffset);
    const double t = double(dt.time().msecsSinceStartOfDay()) / double(MSecsPerDay);
    return days >= 0 ? days + t : days - t;
}

void SetNowProvider(TNowProvider provider) { g_nowProvider = provider; }
