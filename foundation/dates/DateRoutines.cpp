/*
 * Reads loosely typed date-times and turns ISO date texts into the first and last day of their
 * month. The month functions share one path: ParseISODate fills in defaults, then FormatISODate
 * writes the result without a calendar check.
 */
#include "dates/DateRoutines.h"
#include "text/NumberText.h"

#include "core/Conversions.h"
#include "core/Format.h"
#include "core/Locale.h"

TDateTime StrToDateTimeFlex(const QString &s)
{
    const QChar sep = FormatSettings().DecimalSeparator;
    // Two dots mean a date: "3.05.2026" goes on to the date reader, while "45000.5" is read as a
    // number.
    if (s.count(sep) == 1 || s.count(QLatin1Char('.')) == 1 || s.count(QLatin1Char(',')) == 1)
        return StrToFloatDefLocale(s, Date());
    TDateTime v;
    if (TryStrToDateTime(s, v))
        return v;
    return StrToFloatDefLocale(s, Date());
}

QString NormalizeDateSeparators(const QString &s)
{
    const QChar sep = FormatSettings().DateSeparator;
    if (s.contains(sep))
        return s;
    QString out = s;
    for (QChar &c : out)
        if (c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('/'))
            c = sep;
    return out;
}

QString FormatISODate(int year, int month, int day)
{
    return Format(QStringLiteral("%4.4d-%2.2d-%2.2d"), {year, month, day});
}

void ParseISODate(const QString &s, int &year, int &month, int &day)
{
    year = StrToIntDef(s.mid(0, 4), 0);
    month = StrToIntDef(s.mid(5, 2), 0);
    day = StrToIntDef(s.mid(8, 2), 0);
    if (year == 0)
        year = 2000;
    if (month < 1)
        month = 1;
    if (day < 1)
        day = 1;
}

QString FirstDayOfMonthISO(const QString &s)
{
    int y, m, d;
    ParseISODate(s, y, m, d);
    return FormatISODate(y, m, 1);
}

QString LastDayOfMonthISO(const QString &s)
{
    int y, m, d;
    ParseISODate(s, y, m, d);
    // Month 13 is not clamped by the parser, so "2026-13-05" gives "2026-13-30".
    return FormatISODate(y, m, MonthDayCount(m, y));
}

int MonthDayCount(int month, int year)
{
    const int days = DaysInAMonth(year, month);
    return days ? days : 30;   // the platform answers 0 for a month outside 1..12
}
