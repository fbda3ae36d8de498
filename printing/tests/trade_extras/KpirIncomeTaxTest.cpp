// The yearly book's income tax: the rate choice and the tax over a table of
// years (a loss, bases below and above the thresholds, reliefs), the
// printed amounts' form and the settings read for the book's year.

#include "printing/trade_extras/KpirIncomeTax.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(KpirIncomeTax, RateChoice)
{
    TIncomeTaxSettings s;
    s.ProgI = 85528;
    s.ProgII = 0;
    EXPECT_EQ(IncomeTaxRateFor(s, false, 1000), 19);
    EXPECT_EQ(IncomeTaxRateFor(s, false, 85528), 19) << "the threshold itself is below it";
    EXPECT_EQ(IncomeTaxRateFor(s, false, 85528.01), 40) << "II unset: every base above I is above II";
    EXPECT_EQ(IncomeTaxRateFor(s, true, 90000), 30);
    s.ProgII = 200000;
    EXPECT_EQ(IncomeTaxRateFor(s, false, 90000), 30);
    EXPECT_EQ(IncomeTaxRateFor(s, true, 90000), 19);
    EXPECT_EQ(IncomeTaxRateFor(s, false, 200001), 40);
}

// Each case: the year's totals and values, the settings' thresholds, and
// the tax and the tax after reliefs it must give.
TEST(KpirIncomeTax, YearsOfATable)
{
    struct Case {
        const char *what;
        // Both structs are filled by position, so a field added or moved shifts the figures of the
        // rows. The sixth year value is the reliefs, which lower the tax and not the base: in the
        // fourth row 41509.04 becomes 40509.04.
        TKpirYearTotals totals;
        TKpirYearValues year;
        double progI, progII;
        // The base may be negative, as 50000 - 40000 - 1000 - 20000 = -11000 in the loss year, but
        // both taxes stop at 0. A tax of 2000 x 19% = 380 is below the free amount of 530.08 and
        // gives 0 too.
        double podstawa, podatek, last;
    } cases[] = {
        {"a loss year, whatever the reliefs", {50000, 40000, 1000, 20000}, {0, 0, 0, 0, 0, 500}, 85528, 0,
         -11000, 0, 0},
        {"below threshold I: base x 19% - the free amount", {100000, 30000, 0, 20000}, {0, 0, 0, 0, 0, 0}, 85528, 0,
         50000, 50000 * 0.19 - 530.08, 50000 * 0.19 - 530.08},
        {"inventories, exempt income, ZUS and deductions", {100000, 30000, 2000, 10000}, {5000, 8000, 1000, 3000, 500, 0},
         85528, 0, 100000 - (5000 + 30000 + 2000 + 10000 - 8000) - 1000 - 3000 - 500,
         (100000 - 39000 - 4500) * 0.19 - 530.08, (100000 - 39000 - 4500) * 0.19 - 530.08},
        {"above I with II unset: the part above I at 40%", {300000, 100000, 0, 50000}, {0, 0, 0, 0, 0, 1000}, 85528, 0,
         150000, 85528 * 0.19 + (150000 - 85528) * 0.40 - 530.08, 85528 * 0.19 + (150000 - 85528) * 0.40 - 1530.08},
        {"above I below II: the part above I at 30%", {300000, 100000, 0, 50000}, {0, 0, 0, 0, 0, 0}, 85528, 200000,
         150000, 85528 * 0.19 + (150000 - 85528) * 0.30 - 530.08, 85528 * 0.19 + (150000 - 85528) * 0.30 - 530.08},
        {"reliefs larger than the tax", {20000, 10000, 0, 0}, {0, 0, 0, 0, 0, 5000}, 85528, 0, 10000,
         10000 * 0.19 - 530.08, 0},
        {"a tax below the free amount is 0 and so is the last", {2000, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 85528, 0, 2000, 0,
         0},
        {"thresholds unset: I is 0 in the formula and the rate alike", {10000, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 0, 0,
         10000, 10000 * 0.40 - 530.08, 10000 * 0.40 - 530.08},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TIncomeTaxSettings s;
        s.ProgI = c.progI;
        s.ProgII = c.progII;
        const TKpirIncomeTax tax = CalcYearlyIncomeTax(c.totals, c.year, s);
        // Half a grosz of tolerance absorbs binary rounding and still catches a difference of
        // 0,01.
        EXPECT_NEAR(tax.Podstawa, c.podstawa, 0.005);
        EXPECT_NEAR(tax.Podatek, c.podatek, 0.005);
        EXPECT_NEAR(tax.PodatekLast, c.last, 0.005);
    }
}

TEST(KpirIncomeTax, PrintedAmounts)
{
    // The values cover zero, padding to two decimals, rounding down at the third decimal, and
    // grouping by thousands with and without a minus sign.
    const std::pair<double, const char *> cases[] = {{0, "0,00"},           {5.5, "5,50"},
                                                     {999.994, "999,99"},   {1234.5, "1 234,50"},
                                                     {-1234567.891, "-1 234 567,89"}, {100000, "100 000,00"}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(KpirAmountText(value), QString::fromUtf8(text));
    // The figures agree with one another: 200 + 0 + 100 = 300 of expenses, and 1000 - 300 leaves
    // 700. The empty year values must still be printed, as 0,00.
    const auto params = KpirIncomeTaxParams({1000, 200, 0, 100}, {}, TKpirIncomeTax{300, 700, 700, 700, 0, 0});
    // A shorter list ends the test here, before params[6] reads past its end.
    ASSERT_EQ(params.size(), 16);
    EXPECT_EQ(params.first(), (QPair<QString, QString>{u"RemanentNaBO"_s, u"0,00"_s}));
    EXPECT_EQ(params[6], (QPair<QString, QString>{u"Przychod"_s, u"1 000,00"_s}));
    EXPECT_EQ(params.last().first, u"PodatekDochodowyLast"_s);
}
