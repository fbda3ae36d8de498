#include "parties/commaddr/TelFmt.h"

#include <QScopedValueRollback>

TEST(TelFmt, LocalNumbersAreGroupedByTheirLength)
{
    struct Case {
        const char *local, *grouped;
    } cases[] = {
        {"123456", "12 34 56"},       {"1234567", "123 45 67"},     {"12345678", "123 45 678"},
        {"123456789", "123 456 789"}, {"1234567890", "1 234 567 890"}, {"12345678901", "12 34 56 78901"},
        {"12", "12 "},                {"1", "1 "},                   {"123w45", "12 3 w45"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.local);
        TTelFmt f;
        f.SetNumber(QString::fromLatin1(c.local));
        EXPECT_EQ(f.GetGroupedLocal(), QString::fromLatin1(c.grouped));
    }
}

TEST(TelFmt, PrefixByStyleLeavesOutTheStationDefaults)
{
    struct Case {
        const char *number, *plain, *national, *international;
    } cases[] = {
        {"(058) 123456", "(58) 12 34 56", "(0-58) 12 34 56", "+48 (58)  12 34 56"},
        {"(0-49 30) 1234567", "(49 30) 123 45 67", "(0-049 30) 123 45 67", "+49 (30)  123 45 67"},
        {"(0-48 58) 1234567", "123 45 67", "123 45 67", "+48 (58)  123 45 67"},
        {"(0-48 22) 1234567", "(22) 123 45 67", "(0-22) 123 45 67", "+48 (22)  123 45 67"},
        {" 1234567", "123 45 67", "123 45 67", "+48 (58)  123 45 67"},
        {"(058)", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        TTelFmt f;
        f.SetNumber(QString::fromLatin1(c.number));
        EXPECT_EQ(f.Format(tsPlain), QString::fromLatin1(c.plain));
        EXPECT_EQ(f.Format(tsNational), QString::fromLatin1(c.national));
        EXPECT_EQ(f.Format(tsInternational), QString::fromLatin1(c.international));
    }
    EXPECT_TRUE(TTelFmt().OmitDefaults);
}

TEST(TelFmt, BracketsInTheWrongOrderAreNoPrefix)
{
    TTelFmt f;
    f.SetNumber(QStringLiteral("\t) 12 (34"));
    EXPECT_EQ(f.Local, QStringLiteral(")12(34"));
    EXPECT_TRUE(f.Area.isEmpty());
    EXPECT_TRUE(f.Country.isEmpty());
}

TEST(TelFmt, TheStationsCodesAreTheDefaults)
{
    const TDefaultPhoneCodesScope codes(QStringLiteral("49"), QStringLiteral("30"));
    EXPECT_EQ(FormatNumberForDialling(QStringLiteral("1234567")), QStringLiteral("+49 (30)  123 45 67"));
    EXPECT_EQ(FormatNumberForDialling(QStringLiteral("(0-49 30) 1234567")), QStringLiteral("+49 (30)  123 45 67"));
    TTelFmt f;
    f.SetNumber(QStringLiteral("(0-49 30) 1234567"));
    EXPECT_EQ(f.Format(tsPlain), QStringLiteral("123 45 67"));
}
