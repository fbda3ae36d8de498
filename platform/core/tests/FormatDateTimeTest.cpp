/*
 * Checks how patterns turn a TDateTime into text, with Polish settings as the default. The value
 * counts days from 1899-12-30 and carries the time of day as its fraction; before day zero the
 * fraction still runs forward from midnight, which the cases near year 1 depend on. The plain and
 * the extended format differ in the letter w, which is an ISO week only in the latter. A day
 * outside years 1 to 9999 raises EConvertError.
 */
#include "core/Conversions.h"
#include "core/Exceptions.h"
#include "core/FormatDateTime.h"


#include <gtest/gtest.h>

#include <cmath>

TEST(FormatDateTime, PatternTable)
{
    // Wednesday 2024-03-06 14:05:09.007
    const TDateTime v = EncodeDateTime(2024, 3, 6, 14, 5, 9, 7);
    // The letter m means minutes after an hour and the month elsewhere, so "hh:mm dd.mm" gives
    // 14:05 06.03, and quoted text in between does not break the link. Unquoted words are read as
    // codes: in "Dnia" the D gives day 6 and the n minute 5, while i and a stay, hence 65ia. An
    // empty pattern acts like "c", and an unclosed quote runs to the end.
    struct {
        const char *pattern;
        const char *out;
    } cases[] = {
        {"yyyy-mm-dd", "2024-03-06"},
        {"yy/m/d", "24-3-6"},
        {"yyy", "2024"},
        {"y", "24"},
        {"dd.mm.yyyy hh:nn:ss.zzz", "06.03.2024 14:05:09.007"},
        {"z", "7"},
        {"hh:mm", "14:05"},
        {"h:m", "14:5"},
        {"hh:mm dd.mm", "14:05 06.03"},
        {"hh' godz. 'mm", "14 godz. 05"},
        {"ddd dddd", "Śr środa"},
        {"mmm mmmm", "mar marzec"},
        {"MMMM", "marzec"},
        {"ddddd", "2024-03-06"},
        {"dddddd", "6 marzec 2024"},
        {"c", "2024-03-06 14:05:09"},
        {"", "2024-03-06 14:05:09"},
        {"t", "14:05"},
        {"tt", "14:05:09"},
        {"h:nn am/pm", "2:05 pm"},
        {"h:nn AM/PM", "2:05 PM"},
        {"hh a/p", "02 p"},
        {"'yyyy' \"mm\" yyyy", "yyyy mm 2024"},
        {"'unclosed yyyy", "unclosed yyyy"},
        {"'Dnia' d.", "Dnia 6."},
        {"Dnia", "65ia"},
        {"[hh]", "[14]"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.pattern), v), QString::fromUtf8(c.out)) << c.pattern;
}

// ISO weeks: Monday first, week 1 holds the year's first Thursday.
TEST(FormatDateTime, ExtendedFormatKnowsIsoWeeks)
{
    // The year codes keep the calendar year, not the year the week belongs to: 3 January 2021 lies
    // in week 53 of 2020 but prints as 53.2021. In "h w mm" the week breaks the link to the hour,
    // so mm gives month 04 and not minutes.
    struct {
        const char *name;
        int y, m, d;
        const char *pattern;
        const char *out;
    } cases[] = {
        {"Thursday of a 53-week year", 2020, 12, 31, "ww.yyyy", "53.2020"},
        {"Sunday still in last year's week", 2021, 1, 3, "ww.yyyy", "53.2021"},
        {"Monday after it opens week 1", 2021, 1, 4, "ww", "01"},
        {"one letter, no leading zero", 2021, 1, 4, "w", "1"},
        {"December day in next year's week 1", 2024, 12, 30, "W", "1"},
        {"Friday after a Thursday 31 December", 2027, 1, 1, "ww", "53"},
        {"quoted w stays text", 2021, 4, 3, "'w' d mmm, 'tydz.' ww", "w 3 kwi, tydz. 13"},
        {"a week between h and m keeps m a month", 2021, 4, 3, "h w mm", "0 13 04"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatDateTimeEx(QString::fromUtf8(c.pattern), EncodeDate(c.y, c.m, c.d)), QString::fromUtf8(c.out));
    }
    // The plain format keeps "w" as text.
    EXPECT_EQ(FormatDateTime(QStringLiteral("d w mmmm"), EncodeDate(2021, 1, 4)), QStringLiteral("4 w styczeń"));
}

TEST(FormatDateTime, MidnightNoonAndMidnightOnTwelveHourClock)
{
    // At exactly midnight "c" leaves the time out.
    EXPECT_EQ(FormatDateTime(QStringLiteral("c"), EncodeDate(2024, 1, 2)), QStringLiteral("2024-01-02"));
    // On the twelve-hour clock hour 0 is written as 12 am, and noon as 12 pm.
    EXPECT_EQ(FormatDateTime(QStringLiteral("h am/pm"), EncodeDate(2024, 1, 2)), QStringLiteral("12 am"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("h am/pm"), EncodeDate(2024, 1, 2) + 0.5), QStringLiteral("12 pm"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd"), 0), QStringLiteral("1899-12-30"));
    // This is the day number of the first day of year 1, the lowest accepted.
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd"), -693593), QStringLiteral("0001-01-01"));
    // Day -1 is 29 December and the .25 is a quarter of a day after its midnight, so the time is
    // 06:00, not 18:00.
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), -1.25), QStringLiteral("1899-12-29 06:00"));
}

TEST(FormatDateTime, SelfNamingSettingsDoNotLoop)
{
    TFormatSettings fs = PolishFormatSettings();
    // "ddddd" stands for the short date format, which now names itself again. Expansion has to
    // stop, and the result is empty text.
    fs.ShortDateFormat = QStringLiteral("ddddd");
    EXPECT_EQ(FormatDateTime(QStringLiteral("c"), 1, fs), QString());
}

TEST(FormatDateTime, TheRangeLimitsTheDayNotTheValue)
{
    // The first day with a time of day, as EncodeDateTime and TryStrToDateTime make it.
    const TDateTime firstNoon = EncodeDateTime(1, 1, 1, 12, 0, 0, 0);
    // Noon on the first day is numerically below that day's own number, -693593, so a limit test
    // on the whole value would wrongly refuse it.
    EXPECT_EQ(firstNoon, -693593.5);
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), firstNoon), QStringLiteral("0001-01-01 12:00"));
    TDateTime read = 0;
    // Parsed text must give a value that the formatter accepts, even one second before the day
    // ends.
    ASSERT_TRUE(TryStrToDateTime(QStringLiteral("0001-01-01 23:59:59"), read));
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), read), QStringLiteral("0001-01-01 23:59:59"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), EncodeDateTime(9999, 12, 31, 23, 59, 0, 0)),
              QStringLiteral("9999-12-31 23:59"));

    // A day outside the calendar raises, also when only the rounded time
    // carries it over the edge.
    for (double v : {double(NAN), double(INFINITY), -double(INFINITY), -693594.0, -693593.99999999999, 2958466.0,
                     2958465.9999999999, 1e300, -1e300})
        EXPECT_THROW(FormatDateTime(QStringLiteral("yyyy"), v), EConvertError) << v;
}

TEST(FormatDateTime, ConversionsUseThePolishSettings)
{
    const TDateTime v = EncodeDateTime(2024, 12, 31, 8, 5, 3, 0);
    EXPECT_EQ(DateToStr(v), QStringLiteral("2024-12-31"));
    EXPECT_EQ(TimeToStr(v), QStringLiteral("08:05:03"));
    EXPECT_EQ(DateTimeToStr(v), QStringLiteral("2024-12-31 08:05:03"));
    // With the time cut off, the value is midnight and only the date is written.
    EXPECT_EQ(DateTimeToStr(DateOf(v)), QStringLiteral("2024-12-31"));
}
