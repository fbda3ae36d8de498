/*
 * Checks date parsing and formatting against tables of inputs with exact expected results. The
 * fixture fixes the clock before a test and restores it afterwards, because the fallback for
 * unreadable text lies in the month of that clock. The ISO helpers work on plain texts and split
 * parts, so several cases pin what they do with impossible dates.
 */
#include "dates/DateRoutines.h"
#include "support/FixedClock.h"


#include <gtest/gtest.h>

namespace {

class DateRoutines : public ::testing::Test {
protected:
    void SetUp() override { SetNowProvider(FixedNowMarch2023); }
    // Left in place, the fixed clock would also serve tests that run later in the same process.
    void TearDown() override { SetNowProvider(nullptr); }
};
}   // namespace

TEST_F(DateRoutines, StrToDateTimeFlex)
{
    // Day numbers count from 30 December 1899, so 2024-01-31 is 45322 and noon adds 0.5. Neither a
    // number nor a real date, 2024-02-30 gives 45000, which is 15 March 2023.
    struct {
        const char *in;
        TDateTime want;
    } cases[] = {
        {"45123,5", 45123.5},
        {"45123.5", 45123.5},
        {"2024-01-31", 45322},
        {"2024-01-31 12:00", 45322.5},
        {"", 0} /* an empty number text reads as 0 */,
        {"abc", 45000},
        {"2024-02-30", 45000},
        {"1,2,3", 45000},
        {"12.03.2024", 45000},
        {"45123", 45123},
        {"  ", 45000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StrToDateTimeFlex(QString::fromLatin1(c.in)), c.want) << c.in;
}

TEST_F(DateRoutines, SeparatorsAndIsoTexts)
{
    EXPECT_EQ(NormalizeDateSeparators(QStringLiteral("2024.03/06")), QStringLiteral("2024-03-06"));
    // With a dash already in the text, the dot stays as it is.
    EXPECT_EQ(NormalizeDateSeparators(QStringLiteral("2024-03.06")), QStringLiteral("2024-03.06"));
    EXPECT_EQ(FormatISODate(2024, 3, 6), QStringLiteral("2024-03-06"));
    EXPECT_EQ(FormatISODate(5, 13, 40), QStringLiteral("0005-13-40"));

    // Missing or zero parts become 2000, 1 and 1, while 13 and 45 pass unchecked. Single digits in
    // 2024-2-5 leave only the year readable.
    struct {
        const char *in;
        int y, m, d;
    } cases[] = {
        {"", 2000, 1, 1},     {"2024-02-10", 2024, 2, 10}, {"abcd-xx-yy", 2000, 1, 1}, {"2024-13-45", 2024, 13, 45},
        {"2024", 2024, 1, 1}, {"0000-00-00", 2000, 1, 1},  {"2024-2-5", 2024, 1, 1},
    };
    for (const auto &c : cases) {
        // No case expects -1, so a part that ParseISODate left unwritten would show.
        int y = -1, m = -1, d = -1;
        ParseISODate(QString::fromLatin1(c.in), y, m, d);
        EXPECT_EQ(y, c.y) << c.in;
        EXPECT_EQ(m, c.m) << c.in;
        EXPECT_EQ(d, c.d) << c.in;
    }
    EXPECT_EQ(LastDayOfMonthISO(QStringLiteral("2024-02-10")), QStringLiteral("2024-02-29"));
    EXPECT_EQ(LastDayOfMonthISO(QStringLiteral("2023-04-01")), QStringLiteral("2023-04-30"));
    EXPECT_EQ(FirstDayOfMonthISO(QStringLiteral("2024-02-10")), QStringLiteral("2024-02-01"));
    EXPECT_EQ(FirstDayOfMonthISO(QString()), QStringLiteral("2000-01-01"));
}

TEST_F(DateRoutines, MonthDayCount)
{
    // Months outside 1 to 12 count 30 days.
    struct {
        int month, year, days;
    } cases[] = {
        {2, 2000, 29}, {2, 2024, 29}, {2, 1900, 28}, {2, 2023, 28},  {13, 2024, 30},
        {0, 2024, 30}, {1, 2024, 31}, {4, 2024, 30}, {12, 2024, 31}, {-5, 2024, 30},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MonthDayCount(c.month, c.year), c.days) << c.month << "/" << c.year;
}
