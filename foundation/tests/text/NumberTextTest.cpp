/*
 * Checks the conversions between numbers and text: tolerant parsing, display masks and document
 * number patterns. Parsers are compared on the same inputs to show where their tolerance differs,
 * and masks are checked both as strings and through FormatFloat, which gives them their effect.
 * The pattern tests pair a string of letters with a vector of values by position, so the two must
 * be kept in the same order.
 */
#include "text/NumberText.h"

#include "core/Exceptions.h"
#include "core/FormatFloat.h"

#include <gtest/gtest.h>

#include <cmath>

// The decimal mark is a dot, precision stops at 15 significant digits, and very large or small
// values switch to an exponent without a plus sign or padding.
TEST(NumberText, DotDecimalText)
{
    struct {
        double v;
        const char *out;
    } cases[] = {
        {1.5, "1.5"},   {-1234.25, "-1234.25"}, {0, "0"},
        {1e20, "1E20"}, {1.5e-7, "1.5E-7"},     {1.0 / 3, "0.333333333333333"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FloatToStrDot(c.v), QString::fromLatin1(c.out)) << c.v;
}

TEST(NumberText, TolerantParsing)
{
    // The last two columns are the results of the two parsers. "1 234,5" separates them: the first
    // gives 0, while the second accepts the space and gives 1234.5.
    struct {
        const char *in;
        double any, locale;
    } cases[] = {
        {"1,5", 1.5, 1.5},  {"1.5", 1.5, 1.5},       {"", 0, 0},     {"abc", 0, -1},      {"1 234,5", 0, 1234.5},
        {"1.234,5", 0, -1}, {"-2,25", -2.25, -2.25}, {"  7 ", 7, 7}, {"1e3", 1000, 1000},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(StrToFloatAny(QString::fromLatin1(c.in)), c.any) << c.in;
        // The fallback of -1 tells a refused text from a zero: "abc" gives -1, but empty text
        // counts as 0.
        EXPECT_EQ(StrToFloatDefLocale(QString::fromLatin1(c.in), -1), c.locale) << c.in;
    }
}

TEST(NumberText, DigitsToFloatKeepsDigitsAndSeparators)
{
    // The minus sign is dropped together with the spaces and letters, so the result is positive.
    EXPECT_EQ(DigitsToFloat(QStringLiteral("-1 234,50 zł")), 1234.5);
    EXPECT_EQ(DigitsToFloat(QStringLiteral("PLN 12")), 12);
    for (const char *bad : {"", "abc", "1,2,3", "12.5"})   // "." is not the Polish decimal separator
        EXPECT_THROW(DigitsToFloat(QString::fromLatin1(bad)), EConvertError) << bad;
}

TEST(NumberText, SignAndMasks)
{
    EXPECT_EQ(FloatSign(-0.1), -1);
    EXPECT_EQ(FloatSign(0), 0);
    EXPECT_EQ(FloatSign(3), 1);
    // In GroupedNumberMask the first argument counts the "#" signs: 8 gives groups of 3, 3 and 2.
    // A count of 0 gives no mask even when decimals are requested, and negative decimals in
    // DecimalFormatMask act like 0.
    struct {
        QString got, want;
    } cases[] = {
        {DecimalFormatMask(0, false), QStringLiteral("0")},
        {DecimalFormatMask(0, true), QStringLiteral("#,##0")},
        {DecimalFormatMask(2, false), QStringLiteral("0.00")},
        {DecimalFormatMask(3, true), QStringLiteral("#,##0.000")},
        {DecimalFormatMask(-1, false), QStringLiteral("0")},
        {GroupedNumberMask(3, 2), QStringLiteral("#,##.00")},
        {GroupedNumberMask(8, 0), QStringLiteral("###,###,##")},
        {GroupedNumberMask(1, 0), QStringLiteral("#")},
        {GroupedNumberMask(0, 2), QString()},
        {CurrencyDisplayMask(false), QStringLiteral("#,###,###,###,##.00")},
        {CurrencyDisplayMask(true), QStringLiteral("#,###,###,###,##.00 zł")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, c.want);
    // The masks as FormatFloat lays them out.
    EXPECT_EQ(FormatFloat(CurrencyDisplayMask(true), 1234567.891), QStringLiteral("1 234 567,89 zł"));
    // The mask has no "0" before the decimal point, so a zero integer part prints no digit.
    EXPECT_EQ(FormatFloat(CurrencyDisplayMask(false), -0.5), QStringLiteral("-,50"));
    EXPECT_EQ(FormatFloat(DecimalFormatMask(2, true), 1234.5), QStringLiteral("1 234,50"));
}

// The number of repeated letters sets the width. Numbers are padded with zeros, so 15 in "%NNNN"
// is "0015"; the year keeps its last digits, so "%YY" is "24" and "%Y" is "4"; the text for A
// ignores the width. Unknown or lower-case letters stay as they are.
TEST(NumberText, ExpandNumberPattern)
{
    const QString letters = QStringLiteral("NDMYAWOVGFU");
    // N D M Y A W O V G F U
    std::vector<Variant> values{15,
                                6,
                                3,
                                QStringLiteral("2024"),
                                QStringLiteral("FV"),
                                2,
                                QStringLiteral("MAG1"),
                                QStringLiteral("K"),
                                42,
                                QStringLiteral("x"),
                                QStringLiteral("u%")};
    struct {
        const char *pattern;
        const char *out;
    } cases[] = {
        {"%NNNN/%MM/%YY", "0015/03/24"},
        {"%A/%N/%YYYY", "FV/15/2024"},
        {"%AAAAA-%WW-%O", "FV-02-MAG1"},
        {"%Y", "4"},
        {"%YYYYYY", "2024"},
        {"%DD.%MM", "06.03"},
        {"100% %Q %", "100% %Q %"},
        {"%n", "%n"},
        {"%U%N", "u%15"},
        {"", ""},
        {"%%NN", "%15"},
        {"%GGGGGG", "000042"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExpandNumberPattern(QString::fromLatin1(c.pattern), letters, values), QString::fromLatin1(c.out))
            << c.pattern;

    // The width is a minimum for numbers: five digits in a four-letter token are kept whole,
    // unlike the year.
    values[0] = 12345;
    EXPECT_EQ(ExpandNumberPattern(QStringLiteral("%NNNN"), letters, values), QStringLiteral("12345"));
    // A fraction is rounded to a whole number before padding, and numeric text, as in the next
    // case, is converted first.
    values[0] = 7.5;
    EXPECT_EQ(ExpandNumberPattern(QStringLiteral("%NNNN"), letters, values), QStringLiteral("0008"));
    values[0] = QStringLiteral("7");
    EXPECT_EQ(ExpandNumberPattern(QStringLiteral("%NNNN"), letters, values), QStringLiteral("0007"));
}

TEST(NumberText, ExpandNumberPatternInsertedTokensAreExpanded)
{
    // A value that holds another letter's token is expanded in turn.
    std::vector<Variant> values{5, 0, 0, QString(), QStringLiteral("K/%NN")};
    // N comes before A in the letters, so a single pass through them would leave "%NN" behind; the
    // inserted text has to be searched again.
    EXPECT_EQ(ExpandNumberPattern(QStringLiteral("%A"), QStringLiteral("NDMYA"), values), QStringLiteral("K/05"));
}

TEST(NumberText, ExpandNumberPatternBadInput)
{
    const QString letters = QStringLiteral("NDMYA");
    // The bad values can share one vector because a pattern reads just the letters it names, so
    // each call below meets its own fault alone.
    std::vector<Variant> values{QStringLiteral("abc"), Variant::Null(), 1, QStringLiteral("2024"),
                                QStringLiteral("%A")};
    EXPECT_THROW(ExpandNumberPattern(QStringLiteral("%NN"), letters, values), EVariantTypeCastError);
    // Null is refused rather than printed as zero.
    EXPECT_THROW(ExpandNumberPattern(QStringLiteral("%D"), letters, values), EVariantTypeCastError);
    // A value naming its own letter would never end.
    EXPECT_THROW(ExpandNumberPattern(QStringLiteral("%A"), letters, values), EConvertError);
    // A letter without a value.
    EXPECT_THROW(ExpandNumberPattern(QStringLiteral("%M"), letters, {1}), EConvertError);
    // Letters that do not occur need no value.
    EXPECT_EQ(ExpandNumberPattern(QStringLiteral("%N"), letters, {1}), QStringLiteral("1"));
}
