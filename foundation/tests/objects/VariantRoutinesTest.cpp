/*
 * Checks the Variant helpers: defaults, comparison, formatting, and conversion to dates, doubles
 * and tagged text. The larger tests run a table of inputs through one function. The fixture fixes
 * the clock before each test and lifts it afterwards, because a date conversion with no usable
 * input falls back to the current time.
 */
#include "objects/VariantRoutines.h"
#include "support/FixedClock.h"

#include "core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

class VariantRoutines : public ::testing::Test {
protected:
    void SetUp() override { SetNowProvider(FixedNowMarch2023); }
    void TearDown() override { SetNowProvider(nullptr); }
};
}   // namespace

TEST_F(VariantRoutines, ValueTestAndDefaults)
{
    // Empty text, 0 and false count as values; an empty or null Variant does not.
    EXPECT_TRUE(VarHasValue(QString()));
    EXPECT_TRUE(VarHasValue(0));
    EXPECT_TRUE(VarHasValue(false));
    EXPECT_FALSE(VarHasValue(Variant()));
    EXPECT_FALSE(VarHasValue(Variant::Null()));
    EXPECT_EQ(VarToIntDef(Variant::Null(), 7), 7);
    EXPECT_EQ(VarToIntDef(QStringLiteral("12"), 7), 12);
    // The default stands in for a missing value, not for text that is no number.
    EXPECT_THROW(VarToIntDef(QStringLiteral("abc"), 7), EVariantTypeCastError);
    EXPECT_EQ(VarToFloatDef(Variant(), 1.5), 1.5);
    EXPECT_EQ(VarToFloatDef(QStringLiteral("2,5"), 1.5), 2.5);
}

TEST_F(VariantRoutines, CompareTable)
{
    const Variant n = Variant::Null();
    // The right value is brought to the left one's kind: 5 equals "5", but "10" against 9 compares
    // as text and is less, since 1 sorts before 9. With nulls the sign does not flip with the
    // operands: null against 5 and 5 against null both give -1, and two nulls give 1, so do not
    // count on an ordinary ordering there. Arrays compare by elements, and an array against a
    // single value gives -1 on either side.
    struct {
        Variant a, b;
        bool cs;
        int want;
    } cases[] = {
        {n, n, false, 1},
        {n, 5, false, -1},
        {5, n, false, -1},
        {Variant(), Variant(), false, 1},
        {QStringLiteral("abc"), QStringLiteral("ABC"), false, 0},
        {QStringLiteral("abc"), QStringLiteral("ABC"), true, -1},
        {QStringLiteral("ą"), QStringLiteral("b"), false, -1},
        {QStringLiteral("łódź"), QStringLiteral("lody"), false, 1},
        {QStringLiteral("Müller"), QStringLiteral("MULLER  "), false, 0},   // as the server compares
        {QStringLiteral("Müller"), QStringLiteral("MULLER  "), true, -1},   // small letters first
        {QStringLiteral("FV-001"), QStringLiteral("FV/001"), false, -1},
        {QStringLiteral("_"), QStringLiteral("ż"), false, 1},
        {5, 7, false, -1},
        {7, 5, false, 1},
        {5, QStringLiteral("5"), false, 0},
        {QStringLiteral("10"), 9, false, -1},
        {1.5, 1.25, false, 1},
        {Currency(2), 2.0, false, 0},
        {false, true, false, -1},
        {Variant::FromDateTime(45000), 45000.5, false, -1},
        {VarArrayOf({1, QStringLiteral("a")}), VarArrayOf({1, QStringLiteral("A")}), false, 0},
        {VarArrayOf({1, 2}), VarArrayOf({1, 3}), false, -1},
        {VarArrayOf({1, 2}), VarArrayOf({1, 2, 3}), false, -1},
        {VarArrayOf({1}), 1, false, -1},
        {1, VarArrayOf({1}), false, -1},
        // Integers of two kinds compare by value, even when one kind cannot hold the other's.
        {5, int64_t(5'000'000'000), false, -1},
        {int64_t(5'000'000'000), 5, false, 1},
        {Variant::FromInteger(300, varSmallint), Variant::FromInteger(200, varByte), false, 1},
        {Variant::FromInteger(-1, varUInt64), int64_t(-1), false, 1},
        {Variant::FromInteger(7, varWord), int64_t(7), false, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CompareVariants(c.a, c.b, c.cs), c.want)
            << c.a.ToString().toStdString() << " ~ " << VarToStr(c.b).toStdString();
    EXPECT_THROW(CompareVariants(5, QStringLiteral("abc"), false), EVariantTypeCastError);
    // Another kind that the integer's kind cannot hold raises the overflow error.
    EXPECT_THROW(CompareVariants(5, 3e10, false), EVariantOverflowError);
    // true does not convert as 1 here, which a byte would hold.
    EXPECT_THROW(CompareVariants(Variant::FromInteger(1, varByte), true, false), EVariantOverflowError);

    // The upper bound belongs to the range.
    EXPECT_TRUE(VariantBetween(5, 1, 5, false));
    EXPECT_FALSE(VariantBetween(6, 1, 5, false));
    EXPECT_TRUE(VariantNotLess(5, 5, false));
    EXPECT_TRUE(VariantNotGreater(4, 5, false));
    EXPECT_TRUE(VariantsEqual(QStringLiteral("Kraków"), QStringLiteral("KRAKÓW"), false));
}

TEST_F(VariantRoutines, FormatVariant)
{
    EXPECT_EQ(FormatVariant(1234.5, QStringLiteral("#,##0.00")), QStringLiteral("1 234,50"));
    EXPECT_EQ(FormatVariant(42, QStringLiteral("0000")), QStringLiteral("0042"));
    // Raw Currency counts ten-thousandths: 12345 is 1.2345, shown with two decimals.
    EXPECT_EQ(FormatVariant(Currency::FromRaw(12345), QStringLiteral("0.00")), QStringLiteral("1,23"));
    EXPECT_EQ(FormatVariant(Variant::FromDateTime(45000), QStringLiteral("dd.mm.yyyy")), QStringLiteral("15.03.2023"));
    EXPECT_EQ(FormatVariant(QStringLiteral("tekst"), QStringLiteral("0.00")), QStringLiteral("tekst"));
    // A smallint ignores the pattern, while the plain integer above is padded to 0042.
    EXPECT_EQ(FormatVariant(Variant::FromInteger(7, varSmallint), QStringLiteral("000")), QStringLiteral("7"));
    EXPECT_EQ(FormatVariant(Variant::Null(), QStringLiteral("0.00")), QString());
}

TEST_F(VariantRoutines, DateTimeFlex)
{
    // 45000 is the fixed clock's 15.03.2023, given for a missing value or text that is not
    // understood. 2024-01-31 is 322 days later, so 45322. Number text is taken only in some forms:
    // 45123,25 is read, 45123,5 falls back. A double is taken as the day number, but integer and
    // currency 5 give 0, not the current time.
    struct {
        Variant v;
        TDateTime want;
    } cases[] = {
        {Variant(), 45000},
        {Variant::Null(), 45000},
        {Variant::FromDateTime(123.25), 123.25},
        {44000.5, 44000.5},
        {QStringLiteral("2024-01-31"), 45322},
        {QStringLiteral("45123,25"), 45123.25},
        {QStringLiteral("45123,5"), 45000},
        {QStringLiteral("1,5"), 45000},
        {QStringLiteral("nonsense text"), 45000},
        {5, 0},
        {Currency(5), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VarToDateTimeFlex(c.v), c.want) << VarToStr(c.v).toStdString();
}

TEST_F(VariantRoutines, TaggedText)
{
    // Doubles and currency end in C and dates in D, with a dot, unlike the comma of FormatVariant;
    // integers, booleans and text carry no mark.
    struct {
        Variant v;
        const char *text;
    } cases[] = {
        {1.5, "1.5C"},
        {Variant::FromDateTime(45123.25), "45123.25D"},
        {Currency::FromRaw(12345), "1.2345C"},
        {42, "42"},
        {Variant::FromInteger(7, varByte), "7"},
        {int64_t(9000000000LL), "9000000000"},
        {Variant(), ""},
        {Variant::Null(), ""},
        {QStringLiteral("abc"), "abc"},
        {true, "True"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VariantToTaggedText(c.v), QString::fromLatin1(c.text));

    Variant d;
    TaggedTextToVariant(QStringLiteral("1.5C"), d);
    // The C mark reads back as a double, so a Currency written this way does not regain its own
    // type.
    EXPECT_EQ(d.Type(), varDouble);
    EXPECT_EQ(d.ToDouble(), 1.5);
    TaggedTextToVariant(QStringLiteral("45123.25D"), d);
    EXPECT_EQ(d.Type(), varDate);
    EXPECT_EQ(d.ToDateTime(), 45123.25);
    TaggedTextToVariant(QString(), d);
    // Empty and null Variants are both written as empty text, which comes back as text and not as
    // either of them.
    EXPECT_TRUE(d.IsText());
    EXPECT_EQ(d.ToString(), QString());
    TaggedTextToVariant(QStringLiteral("12abC"), d);   // the number read so far counts
    EXPECT_EQ(d.ToDouble(), 12);
    TaggedTextToVariant(QStringLiteral("xC"), d);
    EXPECT_EQ(d.ToDouble(), 0);
    TaggedTextToVariant(QStringLiteral("CC"), d);   // the first "C" is not the last: a plain text
    EXPECT_EQ(d.ToString(), QStringLiteral("CC"));
    TaggedTextToVariant(QStringLiteral("ABC"), d);
    // The only C is the last character, so this is taken for a number; no digits can be read,
    // hence 0.
    EXPECT_EQ(d.ToDouble(), 0);
    TaggedTextToVariant(Variant::Null(), d);
    EXPECT_TRUE(d.IsNull());
    TaggedTextToVariant(QStringLiteral("-1.5e3C"), d);
    EXPECT_EQ(d.ToDouble(), -1500);
}

TEST_F(VariantRoutines, DoubleFlexible)
{
    // Raw 15 is 15 / 10000 = 0.0015. Text may use a comma or a dot, with a space between
    // thousands, and a date text gives its day number.
    struct {
        Variant v;
        double want;
    } cases[] = {
        {Variant::FromDateTime(45000.5), 45000.5},
        {Currency::FromRaw(15), 0.0015},
        {7, 7},
        {QStringLiteral("1 234,5"), 1234.5},
        {QStringLiteral("1234.5"), 1234.5},
        {QStringLiteral("2023-03-15"), 45000},
    };
    for (const auto &c : cases) {
        Variant d;
        VariantToDoubleFlexible(c.v, d);
        EXPECT_EQ(d.Type(), varDouble);
        EXPECT_EQ(d.ToDouble(), c.want) << VarToStr(c.v).toStdString();
    }
    Variant d;
    EXPECT_THROW(VariantToDoubleFlexible(QStringLiteral("abc"), d), EVariantTypeCastError);
    // Unlike the date conversion, this one has no fallback for null.
    EXPECT_THROW(VariantToDoubleFlexible(Variant::Null(), d), EVariantTypeCastError);
}
