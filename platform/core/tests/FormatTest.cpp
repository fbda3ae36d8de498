/*
 * Checks Format, which fills percent specifiers from a list of Variants and uses the Polish number
 * settings when none are given. One table pins the text of conversions that work, the other the
 * formats and arguments that must raise EConvertError, and a last case passes settings of its own.
 */
#include "core/Exceptions.h"
#include "core/Format.h"


#include <gtest/gtest.h>

TEST(Format, ConversionTable)
{
    // Precision depends on the type: for %d it is the least number of digits without the sign, so
    // -12 under %.5d gives -00012, while for %s it cuts the text. -1 under %u or %x appears as a
    // 32-bit value. An explicit index also moves the point from which later specifiers read:
    // "%1:s-%0:s-%s" gives b-a-b. A star takes its number from the list ahead of the value.
    struct {
        const char *format;
        std::vector<Variant> args;
        const char *out;
    } cases[] = {
        {"%d", {42}, "42"},
        {"%d", {-7}, "-7"},
        {"%.5d", {-12}, "-00012"},
        {"%5d|", {42}, "   42|"},
        {"%-5d|", {42}, "42   |"},
        {"%d", {int64_t(9000000000LL)}, "9000000000"},
        {"%d", {QStringLiteral("15")}, "15"},
        {"%u", {-1}, "4294967295"},
        {"%x", {255}, "FF"},
        {"%.4x", {255}, "00FF"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%s", {QStringLiteral("abc")}, "abc"},
        {"%.2s", {QStringLiteral("abc")}, "ab"},
        {"%5s", {QStringLiteral("ab")}, "   ab"},
        {"%-5s|", {QStringLiteral("ab")}, "ab   |"},
        {"%s", {1.5}, "1,5"},
        {"%s", {Variant::Null()}, ""},
        {"%s", {Variant()}, ""},
        {"%s", {true}, "True"},
        {"%f", {1234.5}, "1234,50"},
        {"%.0f", {2.5}, "3"},
        {"%.3f", {-0.0005}, "-0,001"},
        {"%f", {7}, "7,00"},
        {"%f", {QStringLiteral("1,25")}, "1,25"},
        {"%10.1f|", {3.14159}, "       3,1|"},
        {"%n", {1234567.891}, "1 234 567,89"},
        {"%.0n", {1234.5}, "1 235"},
        {"%m", {1234.5}, "1 234,50 zł"},
        {"%m", {-5}, "-5,00 zł"},
        {"%m", {Currency::FromRaw(12345)}, "1,23 zł"},
        {"%e", {1234.5}, "1,23450000000000E+003"},
        {"%.3e", {-0.000123}, "-1,23E-004"},
        {"%g", {1234.5}, "1234,5"},
        {"%g", {0.1}, "0,1"},
        {"%.3g", {1234.5}, "1,23E003"},
        {"%1:s-%0:s-%s", {QStringLiteral("a"), QStringLiteral("b")}, "b-a-b"},
        {"%*d|", {4, 7}, "   7|"},
        {"%-*d|", {3, 7}, "7  |"},
        {"%.*f", {1, 2.25}, "2,3"},
        {"100%%", {}, "100%"},
        {"%s%%", {5}, "5%"},
        {"bez argumentów", {}, "bez argumentów"},
        {"Zażółć %s", {QStringLiteral("gęślą")}, "Zażółć gęślą"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Format(QString::fromUtf8(c.format), c.args), QString::fromUtf8(c.out)) << c.format;
    // Pointers are padded to 16 hex digits, whatever the size of the value.
    EXPECT_EQ(Format(QStringLiteral("%p"), {255}), QStringLiteral("00000000000000FF"));
}

TEST(Format, BadFormatsAndArgumentsRaise)
{
    // Null is empty text for %s but an error for %d and %f. Text is accepted as a number only if
    // it parses, and 1.5 is refused by %d, not cut to 1.
    struct {
        const char *format;
        std::vector<Variant> args;
    } cases[] = {
        {"%d", {}},
        {"%s %s", {QStringLiteral("a")}},
        {"%", {1}},
        {"abc %", {1}},
        {"%5", {1}},
        {"%k", {1}},
        {"%d", {1.5}},
        {"%d", {QStringLiteral("abc")}},
        {"%d", {Variant::Null()}},
        {"%f", {QStringLiteral("x")}},
        {"%f", {Variant::Null()}},
        {"%x", {Currency(1)}},
        {"%5:s", {1}},
        {"%*d", {QStringLiteral("x"), 1}},
    };
    for (const auto &c : cases) {
        // A plain try block is used because the message is checked as well as the type.
        try {
            Format(QString::fromUtf8(c.format), c.args);
            // Reached only if Format returned normally; the failure is recorded and the loop goes
            // on to the next case.
            ADD_FAILURE() << c.format;
        } catch (const EConvertError &e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Format '"))) << c.format;
        }
    }
}

TEST(Format, SettingsAreHonoured)
{
    // A local copy, so changing the separators here does not affect other tests.
    TFormatSettings fs = PolishFormatSettings();
    fs.DecimalSeparator = QLatin1Char('.');
    fs.ThousandSeparator = QLatin1Char(',');
    EXPECT_EQ(Format(QStringLiteral("%n"), {1234.5}, fs), QStringLiteral("1,234.50"));
}
