/*
 * Pins down how variants, currency amounts, dates and numeric text convert into one another, and
 * which error is raised when they can't. The tests share no state and can run in any order.
 * Expected texts use a decimal comma and year-month-day dates, so they hold only under matching
 * format settings.
 */
#include "core/Conversions.h"
#include "core/Exceptions.h"
#include "core/Variant.h"

#include <gtest/gtest.h>

TEST(Variant, EmptyAndNullAreKeptApart)
{
    // Empty turns quietly into 0 or empty text, while Null makes ToInt throw. Only VarToStr
    // accepts Null, so a caller wanting a number checks HasValue first.
    Variant e, n = Variant::Null();
    EXPECT_TRUE(e.IsEmpty());
    EXPECT_FALSE(e.IsNull());
    EXPECT_TRUE(n.IsNull());
    EXPECT_FALSE(n.HasValue());
    EXPECT_EQ(e.ToInt(), 0);
    EXPECT_EQ(e.ToString(), QString());
    EXPECT_THROW(n.ToInt(), EVariantTypeCastError);
    EXPECT_EQ(VarToStr(n), QString());
    EXPECT_NE(e, n);
}

TEST(Variant, ConversionsUnderPolishSettings)
{
    EXPECT_EQ(Variant(1.5).ToString(), QStringLiteral("1,5"));
    EXPECT_EQ(Variant(QStringLiteral("1,25")).ToDouble(), 1.25);
    EXPECT_EQ(Variant(QStringLiteral("42")).ToInt(), 42);
    EXPECT_THROW(Variant(QStringLiteral("abc")).ToInt(), EVariantTypeCastError);
    // True is -1, not 1, which is why "true to Byte" overflows in the range table further down.
    EXPECT_EQ(Variant(true).ToInt(), -1);
    EXPECT_EQ(Variant(Currency::FromDouble(1234.5)).ToString(), QStringLiteral("1234,5"));
    // A whole day number prints as a date alone; a time of day adds hours, minutes and seconds.
    EXPECT_EQ(Variant::FromDateTime(EncodeDate(2024, 3, 31)).ToString(), QStringLiteral("2024-03-31"));
    EXPECT_EQ(Variant::FromDateTime(EncodeDateTime(2024, 3, 31, 8, 5, 0, 0)).ToString(),
              QStringLiteral("2024-03-31 08:05:00"));
}

TEST(Variant, ArraysHaveBounds)
{
    Variant a = Variant::CreateArray(0, 2);
    a[1] = 7;
    Variant b = a;   // copies share until written
    // This write has to detach b from the shared array, or a[1] would read 8 as well.
    b[1] = 8;
    EXPECT_EQ(a.ArrayLow(), 0);
    EXPECT_EQ(a.ArrayHigh(), 2);
    EXPECT_EQ(a[1].ToInt(), 7);
    EXPECT_EQ(b[1].ToInt(), 8);
    // Both bounds are inclusive: 0 to 2 is three cells, and 3 is the first index outside.
    EXPECT_THROW(a[3], EVariantBoundsError);
}

TEST(Variant, AsTypeChecksTheRangeOfIntegerKinds)
{
    // Most rows sit at or just past a limit, such as 255 and 256 for Byte.
    const struct {
        const char *name;
        Variant value;
        VarType kind;
        bool fits;
    } cases[] = {
        {"Int64 5e9 to Integer", Variant(int64_t(5'000'000'000)), varInteger, false},
        {"Int64 2^31-1 to Integer", Variant(int64_t(2'147'483'647)), varInteger, true},
        {"Int64 -2^31 to Integer", Variant(int64_t(-2'147'483'648LL)), varInteger, true},
        {"45000 to Smallint", Variant(45000), varSmallint, false},
        {"-32768 to Smallint", Variant(-32768), varSmallint, true},
        {"-3 to Byte", Variant(-3), varByte, false},
        {"true to Byte", Variant(true), varByte, false},
        {"false to Byte", Variant(false), varByte, true},
        {"255 to Byte", Variant(255), varByte, true},
        {"256 to Byte", Variant(256), varByte, false},
        {"128 to ShortInt", Variant(128), varShortInt, false},
        {"-1 to Word", Variant(-1), varWord, false},
        {"65535 to Word", Variant(65535), varWord, true},
        {"Int64 2^32 to LongWord", Variant(int64_t(4'294'967'296)), varLongWord, false},
        {"-1 to UInt64", Variant(-1), varUInt64, false},
        {"UInt64 above Int64 to Int64", Variant::FromInteger(-1, varUInt64), varInt64, false},
        {"double 3e9 to Integer", Variant(3e9), varInteger, false},
        {"currency 40000 to Smallint", Variant(Currency(40000)), varSmallint, false},
        {"text 70000 to Smallint", Variant(QStringLiteral("70000")), varSmallint, false},
        {"text 70000 to Integer", Variant(QStringLiteral("70000")), varInteger, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fits) {
            const Variant v = c.value.AsType(c.kind);
            // The kind is checked as well as the number, so a result that kept its old kind would
            // fail.
            EXPECT_EQ(v.Type(), c.kind);
            EXPECT_EQ(v.ToInt64(), c.value.ToInt64());
        } else {
            // The value must be refused, not wrapped: 45000 cut to 16 signed bits would read
            // -20536.
            EXPECT_THROW(c.value.AsType(c.kind), EVariantOverflowError);
        }
    }
    // ToInt of the same value raises the same error.
    EXPECT_THROW(Variant(int64_t(5'000'000'000)).ToInt(), EVariantOverflowError);
}

TEST(Currency, RoundsHalfAwayFromZero)
{
    // Raw counts ten-thousandths: 2.5 is 25000, and 0.00004 is 0.4 of a unit, hence 0.
    struct {
        double in;
        int64_t raw;
    } cases[] = {
        {1.00005, 10001}, {-1.00005, -10001}, {0.00004, 0}, {2.5, 25000}, {-0.00005, -1}, {1234.56, 12345600},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Currency::FromDouble(c.in).Raw(), c.raw) << c.in;
    // Raw 1 times raw 5000, divided by 10000, is half a unit and rounds up to 1.
    EXPECT_EQ((Currency::FromDouble(0.0001) * Currency::FromDouble(0.5)).Raw(), 1);
    // Rounding halves to even would give 2 and -2 here.
    EXPECT_EQ(Currency::FromDouble(2.5).Round(), 3);
    EXPECT_EQ(Currency::FromDouble(-2.5).Round(), -3);
}

TEST(DateTime, DaysFrom1899)
{
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(2023, 7, 16), 45123.0);
    int y, m, d;
    // The fraction .5 is noon and must not shift the date.
    DecodeDate(45123.5, y, m, d);
    EXPECT_EQ(QString::asprintf("%d-%d-%d", y, m, d), QStringLiteral("2023-7-16"));
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 31)), 1);   // Sunday
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
}

TEST(Conversions, FloatText)
{
    // 0.1 + 0.2 is 0.30000000000000004 as a double, so "0,3" needs rounding below 17 digits, while
    // all 15 digits of 123456789012345 must survive.
    struct {
        double in;
        const char *out;
    } cases[] = {
        {0, "0"},
        {1.5, "1,5"},
        {-0.25, "-0,25"},
        {1e20, "1E20"},
        {0.00001, "0,00001"},
        {1.5e-7, "1,5E-7"},
        {123456789012345.0, "123456789012345"},
        {0.1 + 0.2, "0,3"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FloatToStr(c.in), QString::fromUtf8(c.out)) << c.in;
    EXPECT_EQ(StrToFloat(QStringLiteral(" 1,5 ")), 1.5);
    EXPECT_THROW(StrToFloat(QStringLiteral("1.5")), EConvertError);
    EXPECT_THROW(StrToFloat(QString()), EConvertError);
    // "$" introduces hexadecimal digits.
    EXPECT_EQ(StrToIntDef(QStringLiteral("$FF"), 0), 255);
    // One bad character rejects the whole text; the leading 12 is not used.
    EXPECT_EQ(StrToIntDef(QStringLiteral("12x"), -1), -1);
    // Seconds left out count as 0.
    EXPECT_EQ(StrToDateTime(QStringLiteral("2024-02-29 13:45")), EncodeDateTime(2024, 2, 29, 13, 45, 0, 0));
    EXPECT_THROW(StrToDate(QStringLiteral("2024-02-30")), EConvertError);
}
