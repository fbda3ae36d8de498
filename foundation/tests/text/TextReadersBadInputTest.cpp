// Empty, malformed and out-of-range texts for every routine that reads text:
// each answers what its contract says (a default, today, the empty text or a
// conversion error), never garbage and never a crash.

#include "text/AmountInWords.h"
#include "dates/DateRoutines.h"
#include "text/NumberText.h"
#include "support/FixedClock.h"
#include "objects/VariantRoutines.h"
#include "text/Wildcard.h"

#include "core/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Fallback rows compare against this exact value, so a text that gives no date must answer the
// bare day of the fixed clock, with no time of day.
const TDateTime kToday = EncodeDate(2026, 12, 13);

// An unreadable date answers today, so each test runs under a fixed clock to keep its expected
// values constant. TearDown passes nullptr so that this clock does not stay installed for tests
// that run later in the same program.
class TextReadersBadInput : public ::testing::Test {
protected:
    void SetUp() override { SetNowProvider(&FixedNowDecember2026); }
    void TearDown() override { SetNowProvider(nullptr); }
};

// NaN equals nothing, not even itself, so the loop has to look for this mark with std::isnan and
// cannot compare it.
constexpr double kRaises = std::numeric_limits<double>::quiet_NaN();

}   // namespace

// The same text gets different answers from the three readers. "1 234,5" is 0 for StrToFloatAny
// but 1234.5 for the other two. An empty text is 0 for StrToFloatDefLocale, while a single blank
// already gives the default 7.
TEST_F(TextReadersBadInput, Numbers)
{
    const struct {
        const char16_t *text;
        double any;         // StrToFloatAny: 0 when it does not read
        double defLocale;   // StrToFloatDefLocale with the default 7
        double digits;      // DigitsToFloat: NaN marks a conversion error
    } cases[] = {
        {u"", 0, 0, kRaises},      {u" ", 0, 7, kRaises},           {u"abc", 0, 7, kRaises},
        {u"-", 0, 7, kRaises},     {u"1.5", 1.5, 1.5, kRaises},   // DigitsToFloat reads the Polish decimal comma only
        {u"1,5", 1.5, 1.5, 1.5},   {u"-2,25", -2.25, -2.25, 2.25},   // DigitsToFloat drops the sign
        {u"1.2.3", 0, 7, kRaises}, {u"1 234,5", 0, 1234.5, 1234.5}, {u"12,5 zł", 0, 7, 12.5},
        {u"1e400", 0, 7, 1400},   // out of range; digits only: 1400
        {u"0x10", 0, 7, 10},       {u"ąę", 0, 7, kRaises},
    };
    for (const auto &c : cases) {
        const QString s = QString::fromUtf16(c.text);
        SCOPED_TRACE(s.toStdString());
        EXPECT_EQ(StrToFloatAny(s), c.any);
        EXPECT_EQ(StrToFloatDefLocale(s, 7), c.defLocale);
        if (std::isnan(c.digits))
            EXPECT_THROW(DigitsToFloat(s), EConvertError);
        else
            EXPECT_EQ(DigitsToFloat(s), c.digits);
    }
}

// A plain number is taken as a day number, with either decimal mark. A good date does not rescue a
// bad time: "2024-02-10 25:00" gives today, not 10 February.
TEST_F(TextReadersBadInput, Dates)
{
    const struct {
        const char16_t *text;
        TDateTime expected;
    } cases[] = {
        {u"", 0},   // no separator, no date: the number of an empty text
        {u"abc", kToday},
        {u"2024-02-30", kToday},   // no such day
        {u"2024-13-01", kToday},
        {u"10000-01-01", kToday},
        {u"1,2,3", kToday},
        {u"45123,5", 45123.5},
        {u"45123.5", 45123.5},
        {u"2024-02-10", EncodeDate(2024, 2, 10)},
        {u"2024-02-10 12:30", EncodeDateTime(2024, 2, 10, 12, 30, 0, 0)},
        {u"2024-02-10 25:00", kToday},
    };
    for (const auto &c : cases) {
        const QString s = QString::fromUtf16(c.text);
        EXPECT_EQ(StrToDateTimeFlex(s), c.expected) << s.toStdString();
    }

    // The kind of the value decides before its content: a double passes through as the date, but
    // the integer 5 and the Currency 3 both give 0.
    const struct {
        Variant value;
        TDateTime expected;
    } variants[] = {
        {Variant(), kToday},
        {Variant::Null(), kToday},
        {Variant(QStringLiteral("abc")), kToday},        // 7 characters or fewer
        {Variant(QStringLiteral("abcdefgh")), kToday},   // read, and not a date
        {Variant(QStringLiteral("2024-02-10")), EncodeDate(2024, 2, 10)},
        {Variant(5), 0},
        {Variant(Currency(3)), 0},
        {Variant(1.5), 1.5},
    };
    for (const auto &v : variants)
        EXPECT_EQ(VarToDateTimeFlex(v.value), v.expected) << VarToStr(v.value).toStdString();
}

// Each part falls back on its own, to year 2000, month 1 or day 1. A zero part counts as missing,
// so "2023-00-00" reads as 2023, 1, 1. Month 13 passes through, and its last day is given as 30.
TEST_F(TextReadersBadInput, IsoDateTexts)
{
    const struct {
        const char *text;
        int year, month, day;
        const char *first, *last;
    } cases[] = {
        {"", 2000, 1, 1, "2000-01-01", "2000-01-31"},
        {"abcd-ef-gh", 2000, 1, 1, "2000-01-01", "2000-01-31"},
        {"2024", 2024, 1, 1, "2024-01-01", "2024-01-31"},
        {"2024-02-10", 2024, 2, 10, "2024-02-01", "2024-02-29"},
        {"2023-13-45", 2023, 13, 45, "2023-13-01", "2023-13-30"},   // no upper check
        {"2023-00-00", 2023, 1, 1, "2023-01-01", "2023-01-31"},
        {"2023-1", 2023, 1, 1, "2023-01-01", "2023-01-31"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // No row expects -1, so a part that ParseISODate left unset would show.
        int y = -1, m = -1, d = -1;
        ParseISODate(QLatin1String(c.text), y, m, d);
        EXPECT_EQ(y, c.year);
        EXPECT_EQ(m, c.month);
        EXPECT_EQ(d, c.day);
        EXPECT_EQ(FirstDayOfMonthISO(QLatin1String(c.text)), QLatin1String(c.first));
        EXPECT_EQ(LastDayOfMonthISO(QLatin1String(c.text)), QLatin1String(c.last));
    }
    EXPECT_EQ(NormalizeDateSeparators(QString()), QString());
    EXPECT_EQ(NormalizeDateSeparators(QStringLiteral("2024.02/10")), QStringLiteral("2024-02-10"));
    EXPECT_EQ(NormalizeDateSeparators(QStringLiteral("2024-02.10")), QStringLiteral("2024-02.10"));
}

// Letters and values pair up by position: N is 7, Y is "2024", A is "AB". A run of N sets the
// width, so "%NNN" gives 007. Y keeps the right end of its text, so "%Y" gives 4, while A gives
// its whole text for one letter or four.
TEST_F(TextReadersBadInput, NumberPatterns)
{
    const QString letters = QStringLiteral("NDMYAWOVGFU");
    const std::vector<Variant> values{7, 1, 3, QStringLiteral("2024"), QStringLiteral("AB")};
    const struct {
        const char *pattern;
        const char *expected;
    } cases[] = {
        {"", ""},
        {"%", "%"},
        {"%%", "%%"},
        {"%Q/%n", "%Q/%n"},   // not listed letters (case counts)
        {"%%NNN", "%007"},
        {"%NNN%", "007%"},
        {"%YYYYYY", "2024"},   // longer than the text: the whole text
        {"%Y", "4"},
        {"%AAAA-%A", "AB-AB"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExpandNumberPattern(QLatin1String(c.pattern), letters, values), QLatin1String(c.expected))
            << c.pattern;
    // A numeric letter whose value is no number, and a letter without a value.
    EXPECT_THROW(ExpandNumberPattern(QStringLiteral("%NN"), letters, {QStringLiteral("x")}), EVariantTypeCastError);
    // W is the sixth letter and there are five values: a listed letter with nothing to show
    // raises, where an unlisted one stays in the text.
    EXPECT_THROW(ExpandNumberPattern(QStringLiteral("%W"), letters, values), EConvertError);
    // A value that names its own letter would expand for ever.
    const std::vector<Variant> selfNamed{1, 1, 1, 1, QStringLiteral("x%A")};
    // A is the fifth letter, so its value "x%A" brings "%A" back each time it is put in; the call
    // has to end with an error.
    EXPECT_THROW(ExpandNumberPattern(QStringLiteral("%A"), letters, selfNamed), EConvertError);
}

// A set that is unclosed, has no member or runs backwards matches nothing. A closing bracket or a
// dash outside a set is a plain character.
TEST_F(TextReadersBadInput, WildcardPatterns)
{
    const struct {
        const char *pattern;
        const char *text;
        bool match;
    } cases[] = {
        {"", "", true},        {"", "a", false},    {"*", "", true},       {"?", "", false},
        {"[", "a", false},     {"[a", "a", false},  {"[]", "a", false},    {"[a-]", "a", false},
        {"[c-a]", "b", false}, {"[!]", "a", false}, {"[^a-c]", "d", true}, {"a", "", false},
        {"**", "abc", true},   {"*?", "", false},   {"]", "]", true},      {"-", "-", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MatchesWildcard(QLatin1String(c.pattern), QLatin1String(c.text)), c.match)
            << "\"" << c.pattern << "\" \"" << c.text << "\"";
}

// The last character is the tag and picks the kind: C gives a double, D a date. The number is read
// from the front as far as it goes, so "12abC" gives 12, "1,5C" gives 1 and a tag alone gives 0.
TEST_F(TextReadersBadInput, TaggedAndFlexibleValues)
{
    const struct {
        const char *text;
        VarType kind;
        double value;   // for the number kinds
    } cases[] = {
        {"C", varDouble, 0},    {"xC", varDouble, 0}, {"12abC", varDouble, 12}, {"-1.5C", varDouble, -1.5},
        {"1.5D", varDate, 1.5}, {"D", varDate, 0},    {"CC", varUString, 0},   // the first "C" is not the last character: kept as text
        {"1,5C", varDouble, 1},                                                // only "." is a decimal point here
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        Variant dest;
        TaggedTextToVariant(Variant(QLatin1String(c.text)), dest);
        EXPECT_EQ(dest.Type(), c.kind);
        if (c.kind != varUString) {
            EXPECT_EQ(dest.ToDouble(), c.value);
        }
    }
    // Starting as an integer shows that the empty text really replaces the old value.
    Variant dest = 1;
    TaggedTextToVariant(Variant(QString()), dest);
    EXPECT_EQ(dest.Type(), varUString);
    EXPECT_EQ(dest.ToString(), QString());

    VariantToDoubleFlexible(Variant(QStringLiteral("1 234,5")), dest);
    EXPECT_EQ(dest.Type(), varDouble);
    EXPECT_EQ(dest.ToDouble(), 1234.5);
    // This text is no number, so it is read as a date and its day number becomes the double.
    VariantToDoubleFlexible(Variant(QStringLiteral("2024-02-10")), dest);
    EXPECT_EQ(dest.ToDouble(), EncodeDate(2024, 2, 10));
    EXPECT_THROW(VariantToDoubleFlexible(Variant(QStringLiteral("abc")), dest), Exception);
    EXPECT_THROW(VariantToDoubleFlexible(Variant(QString()), dest), Exception);
    // The default stands in for a missing value only: Null gives 3, while a text that is no whole
    // number raises.
    EXPECT_THROW(VarToIntDef(Variant(QStringLiteral("12x")), 3), Exception);
    EXPECT_EQ(VarToIntDef(Variant::Null(), 3), 3);
    EXPECT_EQ(VarToFloatDef(Variant(), 2.5), 2.5);
}

// An amount needs ASCII digits, a point and two decimals. "12.5" has one decimal, and other rows
// bring a comma, a sign, an exponent or another script's digits. The last row has the right form,
// but its amount is too large.
TEST_F(TextReadersBadInput, AmountTexts)
{
    const QString zl = QStringLiteral(" zł.");
    for (const char *bad : {"1.2.3", "x.00", "12.5", "1,00", "+1.00", "1e3.00", "١٢.٠٠", "9999999999999.00"})
        EXPECT_EQ(AmountInWordsPolish(QString::fromUtf8(bad), zl), QString()) << bad;
    EXPECT_EQ(AmountInWordsDigits(QStringLiteral("?"), QStringLiteral("zł")), QStringLiteral("zł "));
}
