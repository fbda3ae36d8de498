// The account symbol's two forms and the fiscal year's open range and
// texts, as tables of cases.

#include "ledger/chart/AccountSymbols.h"
#include "ledger/chart/FiscalYears.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The cases expect the leading *| to be dropped and a separator to show as a dash only once at
// least N characters stand before it. With N = 3, *|2|0|1|01 hides the separators after 2 and 20
// and shows the one after 201, giving 201-01. Zero or a negative N hides none, a lone * stays as
// it is, and the result is cut at 50 characters.
TEST(AccountSymbols, FormatSymbolHidesTheSeparatorsOfTheFirstCharacters)
{
    const struct {
        QString stored;
        int n;
        QString shown;
    } cases[] = {
        {u"*|2|0|1|01"_s, 3, u"201-01"_s},       {u"*|201|01|005"_s, 3, u"201-01-005"_s},
        {u"*|20|1|01"_s, 3, u"201-01"_s},        {u"*|2"_s, 3, u"2"_s},
        {u"*|2|0|1|01"_s, 0, u"2-0-1-01"_s},     {u"*|2|0|1|01"_s, -1, u"2-0-1-01"_s},
        {u"201|01"_s, 0, u"201-01"_s},           {u"*|1|00|01"_s, 3, u"100-01"_s},
        {u"*|4|01"_s, 1, u"4-01"_s},             {u"*"_s, 3, u"*"_s},
        {u"*|"_s + QString(60, u'7'), 3, QString(50, u'7')},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TPlanKontSymbols::FormatSymbol(c.stored, c.n), c.shown) << c.stored.toStdString() << " N=" << c.n;
}

// A typed text of two or more characters gains the root *| and has its separators turned into |,
// so 401-01 becomes *|401|01. An empty text or a single character is expected back unchanged, as
// is a symbol already in its stored form. *201 only gains the missing bar after the star.
TEST(AccountSymbols, TypedSymbolsBecomeStoredOnes)
{
    const struct {
        QString text, separator, stored;
    } cases[] = {
        {u"401-01"_s, u"-"_s, u"*|401|01"_s}, {u"5"_s, u"-"_s, u"5"_s},       {u"*201"_s, u""_s, u"*|201"_s},
        {u"*|401"_s, u"-"_s, u"*|401"_s},     {u""_s, u"-"_s, u""_s},         {u"201.01"_s, u"."_s, u"*|201|01"_s},
        {u"20"_s, u""_s, u"*|20"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TPlanKontSymbols::AccountSymbolToStored(c.text, c.separator), c.stored) << c.text.toStdString();
}

// The parent is what stands before the last bar, and the level is the number of bars: *|201|01 has
// two, so its level is 2 and its parent *|201. Where nothing stands before the bar, the parent is
// empty.
TEST(AccountSymbols, ParentAndLevelFollowTheSegments)
{
    EXPECT_EQ(TPlanKontSymbols::ParentSymbolOf(u"*|201|01"_s), u"*|201"_s);
    EXPECT_EQ(TPlanKontSymbols::ParentSymbolOf(u"*|201"_s), u"*"_s);
    EXPECT_EQ(TPlanKontSymbols::ParentSymbolOf(u"|201"_s), QString());
    EXPECT_EQ(TPlanKontSymbols::LevelOf(u"*|201|01"_s), 2);
    EXPECT_EQ(TPlanKontSymbols::LevelOf(u"*|2"_s), 1);
}

// The first open day follows the closing date. The last one is the end of the month lying the
// given number of months after the closing month, but not later than the year's last day. Closing
// on 2026-03-15 with 2 months gives 2026-03-16 to 2026-05-31; with 12 months after January the cap
// at 2026-12-31 applies.
TEST(FiscalYears, TheOpenRangeEndsAtTheMonthsEndOrTheYearsLastDay)
{
    const auto d = [](int y, int m, int day) { return QDate(y, m, day); };
    const struct {
        const char *what;
        int months;
        QDate closing, bz;
        QString shown;
        QDate firstOpen, lastOpen;
    } cases[] = {
        {"closed to a month's end", 2, d(2026, 3, 31), d(2026, 12, 31), u"od 2026-04-01 do 2026-05-31"_s, d(2026, 4, 1), d(2026, 5, 31)},
        {"closed mid-month", 2, d(2026, 3, 15), d(2026, 12, 31), u"od 2026-03-16 do 2026-05-31"_s, d(2026, 3, 16), d(2026, 5, 31)},
        {"capped at the year's end", 12, d(2026, 1, 31), d(2026, 12, 31), u"od 2026-02-01 do 2026-12-31"_s, d(2026, 2, 1), d(2026, 12, 31)},
        {"no open months", 0, d(2026, 3, 10), d(2026, 12, 31), u"od 2026-03-11 do 2026-03-31"_s, d(2026, 3, 11), d(2026, 3, 31)},
        {"a year from July", 2, d(2026, 11, 30), d(2027, 6, 30), u"od 2026-12-01 do 2027-01-31"_s, d(2026, 12, 1), d(2027, 1, 31)},
    };
    for (const auto &c : cases) {
        const TOpenRange r = TFiscalYears::ComputeOpenRange(c.months, c.closing, c.bz);
        EXPECT_EQ(TFiscalYears::ZakresModText(r), c.shown) << c.what;
        // Both edges are tried from inside and outside, so a range one day too long or too short
        // at either end fails.
        EXPECT_FALSE(r.Contains(c.closing)) << c.what;
        EXPECT_TRUE(r.Contains(c.firstOpen)) << c.what;
        EXPECT_TRUE(r.Contains(c.lastOpen)) << c.what;
        EXPECT_FALSE(r.Contains(c.lastOpen.addDays(1))) << c.what;
    }
}

TEST(FiscalYears, AYearClosedToItsLastDayHasNothingOpen)
{
    const TOpenRange r = TFiscalYears::ComputeOpenRange(2, QDate(2026, 12, 31), QDate(2026, 12, 31));
    EXPECT_EQ(TFiscalYears::ZakresModText(r), u"brak (cały okres zamknięty)"_s);
    // The days run on into March 2027 to catch a range that starts after the closing date and
    // spills into the next year. The assertion stops at the first wrong day instead of reporting
    // hundreds of them.
    for (QDate day(2026, 1, 1); day <= QDate(2027, 3, 1); day = day.addDays(1))
        ASSERT_FALSE(r.Contains(day)) << day.toString(Qt::ISODate).toStdString();
    // A null closing date is expected to leave nothing open as well.
    EXPECT_EQ(TFiscalYears::ZakresModText(TFiscalYears::ComputeOpenRange(2, QDate(), QDate(2026, 12, 31))),
              u"brak (cały okres zamknięty)"_s);
}

TEST(FiscalYears, OpenMonthsAreCountedInPolish)
{
    const struct {
        int n;
        QString text;
    } cases[] = {{0, u"0 miesiące"_s},   {1, u"1 miesiąc"_s},    {2, u"2 miesiące"_s},   {4, u"4 miesiące"_s},
                 {5, u"5 miesięcy"_s},   {12, u"12 miesięcy"_s}, {19, u"19 miesięcy"_s}, {20, u"20 miesiące"_s},
                 {22, u"22 miesiące"_s}, {25, u"25 miesiące"_s}};
    for (const auto &c : cases)
        EXPECT_EQ(TFiscalYears::MiesiaceOtwarteText(c.n), c.text) << c.n;
}
