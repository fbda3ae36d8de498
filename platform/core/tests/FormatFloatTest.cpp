/*
 * Checks number text made from digit patterns (FormatFloat, FormatCurr) and from named layouts
 * (FloatToStrF, CurrToStrF). In a pattern the dot and comma are codes for the decimal and
 * thousands separators, which the Polish settings write as a comma and a space. Rounding works on
 * decimal digits, half away from zero, and many of the edge cases probe it. Currency values have
 * entry points of their own so that they need not lose digits as doubles.
 */
#include "core/Conversions.h"
#include "core/FormatFloat.h"


#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// 1.005 is stored slightly below its decimal value, so rounding the binary number would give 1,00;
// rounding the decimal text gives 1,01.
TEST(FormatFloat, PatternTable)
{
    // Sections separated by semicolons serve positive, negative and zero values. A negative
    // section supplies its own sign, so -1234 appears in brackets without a minus, while an empty
    // one falls back to the first section with a minus. Zero is judged after rounding: 0.001 at
    // two decimals takes the zero section, and -0.001 loses its minus. A # drops digits that carry
    // nothing, so 0 under "#.##" gives empty text. Digits fill the places around literals, turning
    // 1234 under "00-00" into 12-34.
    struct {
        const char *pattern;
        double value;
        const char *out;
    } cases[] = {
        {"", 1234, "1234"},
        {"", -1234, "-1234"},
        {"", 0.5, "0,5"},
        {"", 0, "0"},
        {"0", 1234, "1234"},
        {"0", -1234, "-1234"},
        {"0", 0.5, "1"},
        {"0", 0, "0"},
        {"0.00", 1234, "1234,00"},
        {"0.00", -1234, "-1234,00"},
        {"0.00", 0.5, "0,50"},
        {"0.00", 0, "0,00"},
        {"#.##", 1234, "1234"},
        {"#.##", -1234, "-1234"},
        {"#.##", 0.5, ",5"},
        {"#.##", 0, ""},
        {"#,##0.00", 1234, "1 234,00"},
        {"#,##0.00", -1234567.891, "-1 234 567,89"},
        {"#,##0.00", 0.5, "0,50"},
        {"#,##0.00;(#,##0.00)", -1234, "(1 234,00)"},
        {"#,##0.00;(#,##0.00)", 1234, "1 234,00"},
        {"#,##0.00;;Zero", 0, "Zero"},
        {"#,##0.00;;Zero", -1234, "-1 234,00"},
        {"#,##0.00;;Zero", 0.001, "Zero"},
        {"0.000E+00", 1234, "1,234E+03"},
        {"0.000E+00", -1234, "-1,234E+03"},
        {"0.000E+00", 0.5, "5,000E-01"},
        {"0.000E+00", 0, "0,000E+00"},
        {"#.###E-0", 1234, "1,234E3"},
        {"#.###E-0", 0.5, "5E-1"},
        {"#.###E-0", 0, "0E0"},
        {"00.0E+0", 1234.5, "12,3E+2"},
        // Rounding of the decimal text, half away from zero.
        {"0.00", 0.285, "0,29"},
        {"0.00", 1.005, "1,01"},
        {"0.00", -2.675, "-2,68"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0.00", 999.995, "1000,00"},
        {"0.00", -0.001, "0,00"},
        // Literal text, quoted and bare, between and around the digits.
        {"00-00", 1234, "12-34"},
        {"'Kwota: '0.00' zł'", 5, "Kwota: 5,00 zł"},
        {"\"x;y\"0", 7, "x;y7"},
        {"0.00 %", 12.5, "12,50 %"},
        {"'Kwota: '0.00", -5, "Kwota: -5,00"},
        {"000000", 42, "000042"},
        {"#", 12345678, "12345678"},
        {"#,##0", 1234567890123.0, "1 234 567 890 123"},
        {"0.0##", 1.5, "1,5"},
        {"0.0##", 1.23456, "1,235"},
        {".00", 12.5, "12,50"},
        {"'unclosed", 3, "unclosed"},
        {"abc", 3, "abc"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.out))
            << c.pattern << " / " << c.value;
}

TEST(FormatFloat, SpecialValuesAndHugeNumbersDoNotBreakThePattern)
{
    // Special values ignore the pattern and its decimals altogether.
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NAN"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), -INFINITY), QStringLiteral("-INF"));
    // A number this large leaves the pattern for exponent form, while a tiny one simply rounds to
    // zero.
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), 1e300), QStringLiteral("1E300"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), 1e-300), QStringLiteral("0,00"));
    // With each section empty the result is the same as for an empty pattern.
    EXPECT_EQ(FormatFloat(QStringLiteral(";;;"), 5), QStringLiteral("5"));
}

TEST(FormatFloat, CurrencyIsExact)
{
    // A double near this size could hold only ,5 or ,625 as its fraction, so the expected ,58
    // shows that no double was used on the way.
    EXPECT_EQ(FormatCurr(QStringLiteral("#,##0.00"), Currency::FromRaw(922337203685477'5807LL)),
              QStringLiteral("922 337 203 685 477,58"));
    EXPECT_EQ(FormatCurr(QStringLiteral("0.00"), Currency::FromRaw(-12345)), QStringLiteral("-1,23"));
    // 1,2350 is exactly half way and goes up to 1,24, whereas -1,2345 above stays at -1,23.
    EXPECT_EQ(FormatCurr(QStringLiteral("0.00"), Currency::FromRaw(12350)), QStringLiteral("1,24"));
    // An empty pattern keeps the significant decimals and drops the trailing zero.
    EXPECT_EQ(FormatCurr(QString(), Currency::FromRaw(12350)), QStringLiteral("1,235"));
}

TEST(FloatToStrF, FiveFormats)
{
    // prec counts significant digits. digits is the least number of exponent digits for ffGeneral
    // and ffExponent, so 2 turns E3 into E03, but the number of decimals for the other formats.
    // ffGeneral writes 0,00001 plainly and changes to an exponent one decimal place further down.
    // ffFixed does so when the value needs more than prec digits, as 1e20 does with 15. Rounding
    // -999.5 adds a digit, so the separator must be placed afterwards: -1 000.
    struct {
        double v;
        TFloatFormat f;
        int prec, digits;
        const char *out;
    } cases[] = {
        {1234.5, ffGeneral, 15, 0, "1234,5"},
        {1234.5, ffGeneral, 3, 0, "1,23E3"},
        {1234.5, ffGeneral, 3, 2, "1,23E03"},
        {0.00001, ffGeneral, 15, 0, "0,00001"},
        {0.000001, ffGeneral, 15, 0, "1E-6"},
        {0, ffGeneral, 15, 0, "0"},
        {1234.5, ffExponent, 5, 2, "1,2345E+03"},
        {-0.00125, ffExponent, 3, 0, "-1,25E-3"},
        {0, ffExponent, 3, 2, "0,00E+00"},
        {1234.5, ffFixed, 15, 2, "1234,50"},
        {-1.005, ffFixed, 15, 2, "-1,01"},
        {1234.5, ffFixed, 15, 0, "1235"},
        {1e20, ffFixed, 15, 2, "1E20"},
        {1234567.5, ffNumber, 15, 2, "1 234 567,50"},
        {-999.5, ffNumber, 15, 0, "-1 000"},
        {0.004, ffNumber, 15, 2, "0,00"},
        {1234.5, ffCurrency, 15, 2, "1 234,50 zł"},
        {-1234.5, ffCurrency, 15, 2, "-1 234,50 zł"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FloatToStrF(c.v, c.f, c.prec, c.digits), QString::fromUtf8(c.out)) << c.v << " " << int(c.f);
}

TEST(FloatToStrF, GeneralAgreesWithFloatToStr)
{
    // The values include 1e15 and 1e16, which need more than 15 digits before the decimal
    // separator, and small numbers around the change to an exponent.
    for (double v : {0.1, 1.0 / 3, -2.5e-7, 123456789012345.0, 1e15, 1e16, 3.14159, -0.00001, 1e-5, 99999.99})
        EXPECT_EQ(FloatToStrF(v, ffGeneral, 15, 0), FloatToStr(v)) << v;
}

TEST(FloatToStrF, CurrencyLayouts)
{
    TFormatSettings fs = PolishFormatSettings();
    fs.CurrencyString = QStringLiteral("$");
    // Order matters: the position in the array is the NegCurrFormat value, so 0 is ($1,00) and 8
    // is -1,00 $. Layouts with brackets carry no minus.
    const char *neg[] = {"($1,00)", "-$1,00",  "$-1,00",  "$1,00-",  "(1,00$)", "-1,00$",  "1,00-$",   "1,00$-",
                         "-1,00 $", "-$ 1,00", "1,00 $-", "$ 1,00-", "$ -1,00", "1,00- $", "($ 1,00)", "(1,00 $)"};
    for (int i = 0; i < 16; ++i) {
        fs.NegCurrFormat = quint8(i);
        EXPECT_EQ(CurrToStrF(Currency(-1), ffCurrency, 2, fs), QString::fromLatin1(neg[i])) << i;
    }
    // Positive layouts have their own setting, CurrencyFormat, and again the position is its
    // value; 2 and 3 add a space.
    const char *pos[] = {"$1,00", "1,00$", "$ 1,00", "1,00 $"};
    for (int i = 0; i < 4; ++i) {
        fs.CurrencyFormat = quint8(i);
        EXPECT_EQ(CurrToStrF(Currency(1), ffCurrency, 2, fs), QString::fromLatin1(pos[i])) << i;
    }
}
