/*
 * Tests the calendar helpers: Easter, working hours, period bounds, the current date, choice lists
 * for year, month and quarter, and Polish date texts. Tests that depend on today use the
 * JDateUtilsToday fixture, which swaps the clock and then refreshes the stored current date; the
 * plain tests pass their dates in or, for the year list, follow the real clock. Period functions
 * answer through two output arguments, which one test reuses from call to call. Choice lists pair
 * a text with a number, and the tests check both the index a fill returns and the number read back
 * from an index.
 */
#include "dates/JDateUtils.h"
#include "support/FixedClock.h"

#include "core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Compares as text down to the minute, so a failure shows a readable date and a leftover below one
// minute is not reported.
QString Ymd(TDateTime dt)
{
    int y, m, d, h, n, s, ms;
    DecodeDateTime(dt, y, m, d, h, n, s, ms);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d", y, m, d, h, n);
}


class JDateUtilsToday : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetNowProvider(&FixedNowDecember2026);
        // The refresh has to follow the change of clock; in the other order the stored date would
        // still come from the previous one.
        UpdateCurrentDate();
    }
    void TearDown() override
    {
        SetNowProvider(nullptr);
        // Brings the stored date back to the real day, so nothing of December 2026 stays behind
        // for later tests.
        UpdateCurrentDate();
    }
};

}   // namespace

TEST(JDateUtils, EasterSunday)
{
    // Includes the earliest possible Easter, 22 March (1818 and 2285), and the latest, 25 April
    // (1943). In 1954, 1981 and 2049 the plain Gauss formula lands a week too late and needs its
    // correction: 1981 would give 26 April instead of the 19th.
    const struct {
        int year, month, day;
    } cases[] = {
        {2024, 3, 31},
        {2025, 4, 20},
        {1981, 4, 19},
        {1954, 4, 18},
        {2049, 4, 18},
        {2026, 4, 5},
        {2008, 3, 23},
        {2000, 4, 23},
        {1900, 4, 15},
        {2099, 4, 12},
        // Outside 1900-2099 the century terms change.
        {1583, 4, 10},
        {1600, 4, 2},
        {1700, 4, 11},
        {1818, 3, 22},
        {1943, 4, 25},
        {2100, 3, 28},
        {2200, 4, 6},
        {2285, 3, 22},
        {3000, 4, 13},
        {9999, 3, 28},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EasterSunday(c.year), EncodeDate(c.year, c.month, c.day)) << c.year;
    // Every year of the range: a Sunday from 22 March to 25 April.
    for (int year = 1583; year <= 9999; ++year) {
        const TDateTime easter = EasterSunday(year);
        // DayOfWeek counts Sunday as 1. ASSERT ends the loop at the first bad year, so one wrong
        // term does not print thousands of failures.
        ASSERT_EQ(DayOfWeek(easter), 1) << year;
        ASSERT_GE(easter, EncodeDate(year, 3, 22)) << year;
        ASSERT_LE(easter, EncodeDate(year, 4, 25)) << year;
    }
    // Years before the Gregorian calendar and past the date range raise
    // instead of giving a wrong date.
    for (int year : {1582, 0, -7, 10000})
        EXPECT_THROW(EasterSunday(year), EConvertError) << year;
}

TEST(JDateUtils, AddWorkingHours)
{
    // The start time is kept over whole blocks: 8 hours from 08:00 give 08:00 on the next day, not
    // 16:00. What is left after the blocks is added as clock time, so 7.5 hours give 15:30 and -4
    // goes back to 04:00.
    const TDateTime monday8 = EncodeDateTime(2026, 12, 7, 8, 0, 0, 0);
    const struct {
        int perDay;
        double hours;
        const char *expected;
    } cases[] = {
        {8, 20, "2026-12-09 12:00"},   // two blocks of 8 hours are two days, 4 hours remain
        {8, 8, "2026-12-08 08:00"},         {8, 7.5, "2026-12-07 15:30"},
        {8, 0, "2026-12-07 08:00"},         {24, 30, "2026-12-08 14:00"},   // round the clock: plain hours
        {8, 1.0 / 120, "2026-12-07 08:01"},                                 // half a minute rounds up
        {8, -4, "2026-12-07 04:00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Ymd(AddWorkingHours(c.perDay, c.hours, monday8)), QLatin1String(c.expected))
            << c.perDay << " " << c.hours;
    // The hours are divided into blocks of perDay, so zero has no answer and raises.
    EXPECT_THROW(AddWorkingHours(0, 5, monday8), EZeroDivide);
}

TEST(JDateUtils, PeriodRanges)
{
    TDateTime from = 0, to = 0;
    // A quarter outside 1 to 4, here 5, means the whole year and does not raise.
    QuarterDateRange(5, 2026, from, to);
    EXPECT_EQ(from, EncodeDate(2026, 1, 1));
    EXPECT_EQ(to, EncodeDate(2026, 12, 31));
    QuarterDateRange(1, 2024, from, to);
    EXPECT_EQ(to, EncodeDate(2024, 3, 31));
    QuarterDateRange(4, 2024, from, to);
    EXPECT_EQ(from, EncodeDate(2024, 10, 1));
    MonthDateRange(2, 2024, from, to);
    EXPECT_EQ(from, EncodeDate(2024, 2, 1));
    EXPECT_EQ(to, EncodeDate(2024, 2, 29));
    // Month 0 also stands for the whole year, while 13 below is refused.
    MonthDateRange(0, 2023, from, to);
    EXPECT_EQ(from, EncodeDate(2023, 1, 1));
    EXPECT_EQ(to, EncodeDate(2023, 12, 31));
    EXPECT_THROW(MonthDateRange(13, 2023, from, to), EConvertError);
    EXPECT_THROW(YearDateRange(0, from, to), EConvertError);

    // An afternoon time is used on purpose: the month bounds must come back as plain dates at
    // midnight.
    const TDateTime d = EncodeDateTime(2024, 2, 14, 13, 0, 0, 0);
    EXPECT_EQ(FirstDayOfMonth(d), EncodeDate(2024, 2, 1));
    EXPECT_EQ(LastDayOfMonth(d), EncodeDate(2024, 2, 29));
    EXPECT_EQ(QuarterOfDate(d), 1);
    EXPECT_EQ(QuarterOfDate(EncodeDate(2024, 12, 31)), 4);
    // Months are counted from zero within the year, so February 2024 is 24288 + 1 = 24289 and
    // neighbouring months differ by 1 even across New Year.
    EXPECT_EQ(MonthIndex(d), 2024 * 12 + 1);
    EXPECT_EQ(WeekOfDate(EncodeDate(2021, 1, 3)), 53);   // ISO: still week 53 of 2020
    // 2026 begins and ends on a Thursday, which gives it 53 ISO weeks.
    EXPECT_EQ(WeekOfDate(EncodeDate(2026, 12, 31)), 53);
    // This Monday opens the week that holds 2 January 2025, so it already counts as week 1 of the
    // next year.
    EXPECT_EQ(WeekOfDate(EncodeDate(2024, 12, 30)), 1);
    int y = 0, m = 0;
    YearMonthOf(d, y, m);
    EXPECT_EQ(y, 2024);
    EXPECT_EQ(m, 2);
    // The later time goes first: 10:00 less 8:30 is 1.5. Swapped arguments would change the sign.
    EXPECT_EQ(HoursBetween(EncodeDateTime(2024, 1, 1, 10, 0, 0, 0), EncodeDateTime(2024, 1, 1, 8, 30, 0, 0)), 1.5);
}

TEST_F(JDateUtilsToday, CurrentDateFollowsTheClock)
{
    // The refresh also returns the year of the new date.
    EXPECT_EQ(UpdateCurrentDate(), 2026);
    EXPECT_EQ(CurrentDate(), EncodeDate(2026, 12, 13));
    EXPECT_EQ(CurrentMonth(), 12);
    EXPECT_EQ(CurrentQuarter(), 4);
    EXPECT_EQ(CurrentDay(), 13);
    EXPECT_EQ(FirstDayOfYear(), EncodeDate(2026, 1, 1));
    TDateTime from = 0, to = 0;
    MonthDateRange(-1, 2025, from, to);   // the current month of the given year
    EXPECT_EQ(from, EncodeDate(2025, 12, 1));
    EXPECT_EQ(to, EncodeDate(2025, 12, 31));
    // 1 + 10.5 / 24 = 1.4375 days since midnight of 12 December, times 2, is 2.875. The tolerance
    // is there because day fractions are not exact in binary.
    EXPECT_NEAR(ElapsedProportion(2, 6, EncodeDate(2026, 12, 12)), 2 * (1 + 10.5 / 24), 1e-9);
    // A zero first argument ends in a division by zero, which raises instead of giving infinity.
    EXPECT_THROW(ElapsedProportion(0, 6, EncodeDate(2026, 12, 12)), EZeroDivide);
}

TEST_F(JDateUtilsToday, ChoiceLists)
{
    // Starts with an old entry to show that filling replaces the list and does not append to it.
    TChoiceList list = {{QStringLiteral("stale"), 5}};
    // Two years back and one ahead of 2026 give 2024 to 2027. The result is the index of the
    // chosen year, 3, because "(Brak)" takes index 0.
    EXPECT_EQ(FillYearList(list, 2, 1, true, 2026), 3);
    const TChoiceList years = {{QStringLiteral("(Brak)"), 0},
                               {QStringLiteral("rok 2024"), 2024},
                               {QStringLiteral("rok 2025"), 2025},
                               {QStringLiteral("rok 2026"), 2026},
                               {QStringLiteral("rok 2027"), 2027}};
    EXPECT_EQ(list, years);
    EXPECT_EQ(SelectedYear(list, 2), 2025);
    EXPECT_EQ(SelectedYear(list, 0), 2026);   // "(Brak)": the current year
    EXPECT_EQ(SelectedYear(list, -1), 2026);
    EXPECT_EQ(SelectedYear(list, 99), 2026);
    // With the flag off the texts lose the word "rok", yet the year still stands at index 1 behind
    // a leading entry.
    EXPECT_EQ(FillYearList(list, 0, 0, false, 2026), 1);
    EXPECT_EQ(list.value(1).Text, QStringLiteral("2026"));
    // -1 years back moves the start to 2027, so 2026 is missing and the index is -1.
    EXPECT_EQ(FillYearList(list, -1, 3, false, 2026), -1);   // the year is not among them

    // "-" sits at index 0, so from there on the index equals the month number. A month outside the
    // year selects "-".
    EXPECT_EQ(FillMonthList(list, 5), 5);
    ASSERT_EQ(list.size(), 13);
    EXPECT_EQ(list[0], (TChoiceItem{QStringLiteral("-"), 0}));
    EXPECT_EQ(list[12], (TChoiceItem{QStringLiteral("grudzień"), 12}));
    EXPECT_EQ(FillMonthList(list, 13), 0);
    EXPECT_EQ(FillMonthList(list, -1), 0);
    EXPECT_EQ(SelectedMonth(list, 3), 3);
    // An index outside the list reads as January, so the caller gets a usable month in any case.
    EXPECT_EQ(SelectedMonth(list, -1), 1);
    EXPECT_EQ(SelectedMonth(list, 40), 1);

    // This list has no leading entry, so quarter 3 is at index 2 and reading index 3 back gives 4.
    // Bad input falls to the first quarter both ways.
    EXPECT_EQ(FillQuarterList(list, 3), 2);
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0], (TChoiceItem{QStringLiteral("I     sty - mar"), 1}));
    EXPECT_EQ(list[3], (TChoiceItem{QStringLiteral("IV     paź - gru"), 4}));
    EXPECT_EQ(FillQuarterList(list, 0), 0);
    EXPECT_EQ(SelectedQuarter(list, 3), 4);
    EXPECT_EQ(SelectedQuarter(list, -2), 1);
}

TEST(JDateUtils, YearListsAroundTheStartYear)
{
    // Made at start-up from the real clock: five years back, ten ahead.
    ASSERT_EQ(YearList().size(), 16);
    const int first = YearList().front().Object;
    // Runs without the fixture, so Date() is the real day and the list must lie around it: 5 years
    // back, the year itself and 10 ahead make 16.
    EXPECT_EQ(first + 5, YearOfDate(Date()));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(YearList()[i], (TChoiceItem{QString::number(first + i), first + i}));
    EXPECT_EQ(YearList2(), YearList());
}

TEST(JDateUtils, NamedLists)
{
    EXPECT_EQ(LongDayNamesFromMonday().front(), QStringLiteral("poniedziałek"));
    EXPECT_EQ(LongDayNamesFromMonday().back(), QStringLiteral("niedziela"));
    EXPECT_EQ(ShortDayNamesFromMonday().size(), 7);
    // Numbered entries start with Sunday as 1, in step with DayOfWeek, whereas the plain name
    // lists above start with Monday. An index from one kind must not be used in the other.
    EXPECT_EQ(LongDayNameList().front(), (TChoiceItem{QStringLiteral("niedziela"), 1}));
    EXPECT_EQ(ShortMonthNameList().back(), (TChoiceItem{QStringLiteral("gru"), 12}));
    EXPECT_EQ(DayNumberList().back(), (TChoiceItem{QStringLiteral("7"), 7}));
    EXPECT_EQ(QuarterNameList()[2], (TChoiceItem{QStringLiteral("III"), 3}));
}

TEST(JDateUtils, PolishNames)
{
    EXPECT_EQ(MonthNameGenitive(EncodeDate(2026, 12, 12)), QStringLiteral("grudnia"));
    EXPECT_EQ(MonthNameGenitive(EncodeDate(2026, 9, 1)), QStringLiteral("września"));
    EXPECT_EQ(DayNameAccusative(EncodeDate(2026, 12, 13)), QStringLiteral("niedzielę"));
    EXPECT_EQ(DayNameAccusative(EncodeDate(2026, 12, 9)), QStringLiteral("środę"));
    // Outside the calendar there is no name, and no crash.
    EXPECT_EQ(MonthNameGenitive(1e12), QString());
    EXPECT_EQ(MonthNameGenitive(-1e12), QString());
    EXPECT_EQ(QuarterName(2), QStringLiteral("II"));
    EXPECT_EQ(QuarterName(5), QString());
}

TEST(JDateUtils, DateTexts)
{
    const TDateTime may3 = EncodeDateTime(2026, 5, 3, 14, 5, 0, 0);
    EXPECT_EQ(LongDateText(false, false, may3), QStringLiteral("3 maja 2026"));
    EXPECT_EQ(LongDateText(true, false, may3), QStringLiteral("niedziela 3 maja 2026"));
    EXPECT_EQ(LongDateText(false, true, may3), QStringLiteral("3 maja 2026 (14:05)"));
    // When the full day name is not asked for, this variant still puts the short one, "N", in
    // front.
    EXPECT_EQ(LongDateTextAlt(false, true, may3), QStringLiteral("N 3 maja 2026 godz. 14:05"));
    EXPECT_EQ(LongDateTextAlt(true, false, may3), QStringLiteral("niedziela 3 maja 2026"));
    // The "w" before dddd asks for the accusative day name, and mmmm after a day gives the
    // genitive month.
    EXPECT_EQ(FormatDateWithNames(QStringLiteral("wdddd, d mmmm yyyy"), may3),
              QStringLiteral("niedzielę, 3 maja 2026"));

    const TDateTime may5 = EncodeDate(2026, 5, 5);
    // Equal ends collapse into one date without "Od" and "do", even with the line break asked for.
    EXPECT_EQ(DateRangeText(true, may5, may5), QStringLiteral("5 maja 2026"));
    EXPECT_EQ(DateRangeText(false, EncodeDate(2026, 5, 3), may5), QStringLiteral("Od 3 maja 2026 do 5 maja 2026"));
    EXPECT_EQ(DateRangeText(true, EncodeDate(2026, 5, 3), may5), QStringLiteral("Od 3 maja 2026\r\ndo 5 maja 2026"));
}

TEST(JDateUtils, OverdueOrRemaining)
{
    const TDateTime d = EncodeDate(2026, 5, 3);
    // The first date later than the second means overdue. Equal dates fall on the remaining side,
    // with 0 days.
    EXPECT_EQ(OverdueOrRemainingText(d + 3, d), QStringLiteral("Opóźn.  3 dni"));
    EXPECT_EQ(OverdueOrRemainingText(d, d + 3), QStringLiteral("pozost.  3 dni"));
    EXPECT_EQ(OverdueOrRemainingText(d, d), QStringLiteral("pozost.  0 dni"));
    EXPECT_EQ(OverdueOrRemainingText(d + 2.75, d), QStringLiteral("Opóźn.  2 dni"));   // whole days
    // The prefix ends in one blank; the full text has two before the number.
    EXPECT_EQ(OverdueOrRemainingPrefix(d + 1, d), QStringLiteral("Opóźn. "));
}
