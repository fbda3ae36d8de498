/*
 * Pins down Currency, a signed 64-bit count of ten-thousandths, so that raw 10000 is the value 1.
 * The tests cover conversion from double, parsing of text with a decimal comma, and arithmetic at
 * both ends of the range. A result that cannot be held must raise instead of wrapping:
 * EConvertError from FromDouble and StrToCurr, EIntOverflow from arithmetic and FromInt. Division
 * by zero has an exception of its own.
 */
#include "core/Conversions.h"
#include "core/Currency.h"
#include "core/Exceptions.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
// The negative end reaches one unit further than the positive one, so negating the bottom value or
// dividing it by -1 overflows.
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
const Currency kTop = Currency::FromRaw(kMax);
const Currency kBottom = Currency::FromRaw(kMin);
const Currency kUnit = Currency::FromRaw(1);   // 0,0001
}   // namespace

TEST(Currency, FromDoubleTakesTheDecimalTheFloatStandsFor)
{
    // Half a unit rounds away from zero: 1.00005 is 10000.5 units and gives 10001, and its
    // negative gives -10001. The binary error in 0.1 + 0.2 must vanish, leaving exactly 3000.
    const struct {
        const char *name;
        double in;
        int64_t raw;
    } cases[] = {
        {"1e11", 1e11, 1'000'000'000'000'000},
        {"1e13", 1e13, 100'000'000'000'000'000},
        {"56e9 and a bit", 56'000'000'000.0001, 560'000'000'000'001},
        {"123456789012.34", 123456789012.34, 1'234'567'890'123'400},
        {"negative", -123456789012.34, -1'234'567'890'123'400},
        {"9.2e14", 9.2e14, 9'200'000'000'000'000'000},
        {"largest double in range", 922337203685477.5, 9'223'372'036'854'775'000},
        {"smallest double in range", -922337203685477.5, -9'223'372'036'854'775'000},
        {"half a unit up", 1.00005, 10001},
        {"half a unit down", -1.00005, -10001},
        {"sum with binary error", 0.1 + 0.2, 3000},
        {"below half a unit", 0.00004, 0},
        {"tiny", 5e-324, 0},
        {"negative zero", -0.0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Currency::FromDouble(c.in).Raw(), c.raw);
    }
    // Doubles of this size lie 0.125 apart, so 922337203685477.625 is the first one above the top
    // value, 922337203685477.5807. NaN and infinity raise the same exception.
    for (double v : {922337203685477.625, -922337203685478.0, 1e300, double(NAN), double(INFINITY)})
        EXPECT_THROW(Currency::FromDouble(v), EConvertError) << v;
}

TEST(Currency, StrToCurrIsExactOverTheWholeRange)
{
    // Range is judged after the exponent and the rounding are applied. 92233720368547758,07e-2 has
    // digits too large on their own but lands on the top value, and a fifth decimal of 4 is
    // rounded off at either end. 1,5e-4 is one and a half units and gives 2, and zero stays zero
    // under a huge exponent.
    const struct {
        const char *text;
        int64_t raw;
    } cases[] = {
        {"100000000000", 1'000'000'000'000'000},
        {"1E13", 100'000'000'000'000'000},
        {"123456789012,34", 1'234'567'890'123'400},
        {"922337203685477,5807", kMax},
        {"-922337203685477,5808", kMin},
        {"922337203685477,58074", kMax},
        {"-922337203685477,58084", kMin},
        {"0922337203685477,5807", kMax},
        {"92233720368547758,07e-2", kMax},
        {"  12,5 ", 125000},
        {"+0,00005", 1},
        {"-0,00005", -1},
        {"0,000049999", 0},
        {",5", 5000},
        {"7,", 70000},
        {"1,5e-4", 2},
        {"-0", 0},
        {"0e999999999", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        Currency v;
        ASSERT_TRUE(TryStrToCurr(QString::fromUtf8(c.text), v));
        EXPECT_EQ(v.Raw(), c.raw);
        // The raising form must agree with the one that reports success.
        EXPECT_EQ(StrToCurr(QString::fromUtf8(c.text)).Raw(), c.raw);
    }
    // 922337203685477,58075 differs from an accepted case only in its last digit, but rounds up to
    // ,5808, one unit too far. 1.5 fails because the separator is a comma.
    for (const char *bad :
         {"922337203685477,5808", "922337203685477,58075", "-922337203685477,5809", "10000000000000000000", "1e16",
          "1.5", "1,2,3", "", " ", "-", ",", "1e", "1e+", "12 zł", "1 000", "--1", "0x10"}) {
        SCOPED_TRACE(bad);
        // The 42 is a marker: a failed parse must leave the target as it was.
        Currency v = Currency::FromRaw(42);
        EXPECT_FALSE(TryStrToCurr(QString::fromUtf8(bad), v));
        EXPECT_EQ(v.Raw(), 42);
        EXPECT_THROW(StrToCurr(QString::fromUtf8(bad)), EConvertError);
    }
}

TEST(Currency, ArithmeticPastTheRangeRaises)
{
    const Currency billion = Currency::FromInt(1'000'000'000);
    const struct {
        const char *name;
        // Plain function pointers accept only lambdas that capture nothing, so the operands are
        // file-level constants or are built inside each lambda.
        Currency (*op)();
    } overflowing[] = {
        {"top + 0,0001", [] { return kTop + kUnit; }},
        {"bottom - 0,0001", [] { return kBottom - kUnit; }},
        {"bottom + bottom", [] { return kBottom + kBottom; }},
        {"top - bottom", [] { return kTop - kBottom; }},
        {"-bottom", [] { return -kBottom; }},
        {"1e9 * 1e9", [] { return Currency::FromInt(1'000'000'000) * Currency::FromInt(1'000'000'000); }},
        {"top * -2", [] { return kTop * Currency(-2); }},
        {"top / 0,5", [] { return kTop / Currency::FromRaw(5000); }},
        {"bottom / -1", [] { return kBottom / Currency(-1); }},
        {"1e11 / 0,0001", [] { return Currency::FromInt(100'000'000'000) / kUnit; }},
        {"FromInt past the range", [] { return Currency::FromInt(kMax / 1000); }},
        {"+= past the range",
         [] {
             Currency c = kTop;
             c += kUnit;
             return c;
         }},
        {"-= past the range",
         [] {
             Currency c = kBottom;
             c -= kUnit;
             return c;
         }},
    };
    for (const auto &c : overflowing) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.op(), EIntOverflow);
    }

    // The edges themselves are values.
    EXPECT_EQ((kTop - kUnit) + kUnit, kTop);
    // A sum that lands exactly on the limit must not raise; only a step beyond it does.
    EXPECT_EQ((kBottom + kUnit) - kUnit, kBottom);
    EXPECT_EQ(-kTop, Currency::FromRaw(-kMax));
    EXPECT_EQ(kBottom * Currency(1), kBottom);
    EXPECT_EQ(kBottom / Currency(1), kBottom);
    // The raw values multiply to about 9.2e22 before being scaled back by 10000, which is past 64
    // bits, yet the result fits. Only the final value may decide whether to raise.
    EXPECT_EQ(kTop * Currency(-1), Currency::FromRaw(-kMax));
    EXPECT_EQ(billion * Currency::FromInt(922'337), Currency::FromInt(922'337'000'000'000));
    // 1e13 raw units divided by 3 is 3333333333333.33, which rounds to the whole unit below.
    EXPECT_EQ((billion / Currency(3)).Raw(), 3'333'333'333'333);
    // A default-built Currency is zero.
    EXPECT_THROW(billion / Currency(), EZeroDivide);
}
