/*
 * Checks the texts that spell money amounts in words, by comparing whole strings, so spaces,
 * commas and full stops are part of the contract. A language code picks the path: 0 gives Polish
 * words, 1 gives English words and -1 reads the amount digit by digit. Most cases enter through
 * the common function with an amount held in minor units; others call the routines beneath it to
 * reach texts and numbers that an amount cannot produce. Case tables run in loops whose messages
 * name the row, so a failure can be traced to its input. Refusal has two forms: an empty string in
 * Polish and an exception in English.
 */
#include "text/AmountInWords.h"
#include "text/NumWords.h"

#include "core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Starts with a space although the Polish words end with one too, which is why the expected texts
// have two spaces before this suffix.
const QString kZl = QStringLiteral(" zł.");

// Currency counts ten-thousandths, so a hundredth is 100 raw units: 123456 grosze becomes raw
// 12345600, which is 1234.56.
Currency Amount(int64_t grosze) { return Currency::FromRaw(grosze * 100); }

}   // namespace

// The thousands noun depends on the whole group in front of it: 1 gives "tysiąc" and 22 gives
// "tysiące", but 12, 21, 101 and 314 give "tysięcy". Ending in 1 is therefore not enough for the
// singular.
TEST(AmountInWords, PolishWords)
{
    // The currency text also decides how the minor part is written: 45 grosze end in "45 gr."
    // after " zł." but in "45/100" after "PLN". The minor part has two digits, so 1 grosz is "01",
    // and with " zł." it is left out when it is zero. An integer part of zero adds no words.
    const struct {
        int64_t grosze;
        const char16_t *currency;
        const char16_t *expected;
    } cases[] = {
        {123456, u" zł.", u" jeden tysiąc dwieście trzydzieści cztery  zł. 56 gr."},
        {2200000, u" zł.", u" dwadzieścia dwa tysiące  zł."},
        {2100000, u" zł.", u" dwadzieścia jeden tysięcy  zł."},
        {1200000, u" zł.", u" dwanaście tysięcy  zł."},
        {10100000, u" zł.", u" sto jeden tysięcy  zł."},
        {100000, u" zł.", u" jeden tysiąc  zł."},
        {100000000, u" zł.", u" jeden milion  zł."},
        {500000000, u" zł.", u" pięć milionów  zł."},
        {300000000000, u" zł.", u" trzy miliardy  zł."},
        {100000000000, u" zł.", u" jeden miliard  zł."},
        {10000, u" zł.", u" sto  zł."},
        {45, u" zł.", u" zł. 45 gr."},
        {45, u"PLN", u"PLN 45/100"},
        {0, u" zł.", u" zł."},
        {1, u" zł.", u" zł. 01 gr."},
        {1000, u" zł.", u" dziesięć  zł."},
        {1900, u" zł.", u" dziewiętnaście  zł."},
        {100, u" zł.", u" jeden  zł."},
        {20000000, u" zł.", u" dwieście tysięcy  zł."},
        {99999999999999, u"PLN",
         u" dziewięćset dziewięćdziesiąt dziewięć miliardów dziewięćset dziewięćdziesiąt dziewięć milionów"
         u" dziewięćset dziewięćdziesiąt dziewięć tysięcy dziewięćset dziewięćdziesiąt dziewięć PLN 99/100"},
        {31415900, u" zł.", u" trzysta czternaście tysięcy sto pięćdziesiąt dziewięć  zł."},
        {70050, u" zł.", u" siedemset  zł. 50 gr."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AmountInWords(QString::fromUtf16(c.currency), 0, Amount(c.grosze)), QString::fromUtf16(c.expected))
            << c.grosze;
}

// The refused amount is one grosz above the 99999999999999 accepted in the table of the previous
// test, so the two cases together fix the limit from both sides.
TEST(AmountInWords, PolishLimitsAndRounding)
{
    // Twelve integer digits at most.
    EXPECT_EQ(AmountInWords(kZl, 0, Amount(100000000000000)), QString());
    // The amount is rounded half away from zero to whole grosze first.
    EXPECT_EQ(AmountInWords(kZl, 0, Currency::FromRaw(12345)), QStringLiteral(" jeden  zł. 23 gr."));
    // Raw 12350 is 123.5 grosze, an exact tie, and becomes 124; raw 12345 above is 123.45 grosze
    // and drops to 123.
    EXPECT_EQ(AmountInWords(kZl, 0, Currency::FromRaw(12350)), QStringLiteral(" jeden  zł. 24 gr."));
    // A sign is not a digit: no words (callers pass the absolute value).
    EXPECT_EQ(AmountInWords(kZl, 0, Amount(-500)), QString());
}

// Feeds the Polish routine text directly, because an amount converted by the common function
// cannot take these shapes. An empty result means the text was refused, while the bare currency
// text means it was accepted but had no number to say.
TEST(AmountInWords, PolishFormOfMalformedText)
{
    // Accepted texts are plain digits, alone or followed by a dot and exactly two decimals. A
    // comma, a sign, a leading space or a second dot makes the result empty. Leading zeros do not
    // produce words.
    const struct {
        const char *text;
        const char16_t *expected;
    } cases[] = {
        {"", u" zł."},                // no digits: only the currency text
        {"12", u" dwanaście  zł."},   // no decimals
        {"12.5", u""},                // one decimal is not an amount
        {"1.2.34", u""},
        {"12,34", u""},
        {"abc", u""},
        {" 12.34", u""},
        {"-1.00", u""},
        {"1234567890123", u""},   // thirteen digits without decimals
        {"123456789012",
         u" sto dwadzieścia trzy miliardy czterysta pięćdziesiąt sześć milionów"
         u" siedemset osiemdziesiąt dziewięć tysięcy dwanaście  zł."},
        {"000.00", u" zł."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AmountInWordsPolish(QLatin1String(c.text), kZl), QString::fromUtf16(c.expected)) << c.text;
}

TEST(AmountInWords, DigitByDigit)
{
    // 1230 grosze are read as 12.30: the currency text takes the place of the decimal separator,
    // and the trailing zero is spoken. A space follows the last word as well.
    EXPECT_EQ(AmountInWords(QStringLiteral("zł"), -1, Amount(1230)), QStringLiteral("jeden dwa zł trzy zero "));
    EXPECT_EQ(AmountInWords(QStringLiteral("zł"), -1, Amount(0)), QStringLiteral("zero zł zero zero "));
    // The outer spaces leave no trace in the result, while the comma turns into the given word.
    EXPECT_EQ(AmountInWordsDigits(QStringLiteral(" 4,05 "), QStringLiteral("przecinek")),
              QStringLiteral("cztery przecinek zero pięć "));
    EXPECT_EQ(AmountInWordsDigits(QString(), QStringLiteral("zł")), QString());
    // A letter is treated like a separator here and yields the second argument, so unexpected
    // characters do not raise an error.
    EXPECT_EQ(AmountInWordsDigits(QStringLiteral("x9"), QStringLiteral("?")), QStringLiteral("? dziewięć "));
}

// "and" joins the tens to the hundreds inside a group, while groups are joined by a comma, so
// 1,000,001 is "one million, one". A zero integer part is spoken as "no", and a zero minor part
// becomes "only".
TEST(AmountInWords, English)
{
    const QString pln = QStringLiteral("PLN");
    const struct {
        int64_t grosze;
        const char *expected;
    } cases[] = {
        {123405, "one thousand, two hundred and thirty four PLN and five /100"},
        {100, "one PLN only"},
        {50, "no PLN and fifty /100"},
        {200000000, "two million PLN only"},
        {1000, "ten PLN only"},
        {1100, "eleven PLN only"},
        {20000, "two hundred PLN only"},
        {10500, "one hundred and five PLN only"},
        {100000100, "one million, one PLN only"},
        {123456789,
         "one million, two hundred and thirty four thousand, five hundred and sixty seven PLN and"
         " eighty nine /100"},
        {99999999999,
         "nine hundred and ninety nine million, nine hundred and ninety nine thousand, nine hundred"
         " and ninety nine PLN and ninety nine /100"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AmountInWords(pln, 1, Amount(c.grosze)), QLatin1String(c.expected)) << c.grosze;
    // EXPECT_THROW checks just the type, so the message is compared by hand; ADD_FAILURE reports
    // the path on which nothing was thrown. The amount is 1,000,000,000.00, one hundredth above
    // the last row of the table.
    try {
        AmountInWords(pln, 1, Amount(100000000000));
        ADD_FAILURE() << "no error above 999 999 999";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Can't express more than 999,999,999 in words"));
    }
    // The largest raw value must end in the error too, so rounding it must not wrap round to a
    // small or negative amount that would pass the limit.
    EXPECT_THROW(AmountInWords(pln, 1, Currency::FromRaw(INT64_MAX)), Exception);
}

// The codes -2 and 2 sit right beside the valid range of -1 to 1. 44 is accepted as a country by
// TNumWordsEnglish but is not a language code here.
TEST(AmountInWords, OtherLanguageCodesGiveNothing)
{
    for (int language : {-2, 2, 44, 1000})
        EXPECT_EQ(AmountInWords(kZl, language, Amount(123456)), QString()) << language;
}

TEST(NumWords, CountryCodes)
{
    // The four texts are the singular and plural of the currency, then the singular and plural of
    // its minor unit, in the order the loop compares them.
    const struct {
        int code;
        const char16_t *cs, *cp, *ms, *mp;
    } rows[] = {
        {1, u"Dollar", u"Dollars", u"Cent", u"Cents"},      {64, u"Dollar", u"Dollars", u"Cent", u"Cents"},
        {33, u"Franc", u"Francs", u"Centime", u"Centimes"}, {39, u"Lira", u"Lire", u"", u""},
        {41, u"Franken", u"Franken", u"Rappen", u"Rappen"}, {43, u"Schilling", u"Schillinge", u"Grosche", u"Groschen"},
        {353, u"Pound", u"Pounds", u"Penny", u"Pence"},     {49, u"Mark", u"Mark", u"Pfennig", u"Pfennige"},
        {90, u"Lira", u"Lira", u"Kuruţ", u"Kuruţ"},
    };
    for (const auto &r : rows) {
        TNumWordsEnglish d(r.code);
        EXPECT_EQ(d.CurrencySingular(), QString::fromUtf16(r.cs)) << r.code;
        EXPECT_EQ(d.CurrencyPlural(), QString::fromUtf16(r.cp)) << r.code;
        EXPECT_EQ(d.MinorSingular(), QString::fromUtf16(r.ms)) << r.code;
        EXPECT_EQ(d.MinorPlural(), QString::fromUtf16(r.mp)) << r.code;
        EXPECT_TRUE(d.SlashCents());
        // A country can have names and still answer false here, so successful construction does
        // not mean that IsSupported is true.
        EXPECT_FALSE(d.IsSupported());
    }
    // The constructor itself refuses an unknown code, so the object has to be declared inside the
    // try block.
    for (int code : {0, 48, -1, 3}) {
        try {
            TNumWordsEnglish d(code);
            ADD_FAILURE() << code;
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("NumWords - Country Not Supported"));
        }
    }
}

// One object serves the whole test, so the renaming at the end must stay last: the earlier lines
// expect the built-in Pound and Euro names.
TEST(NumWords, EnglishDriver)
{
    TNumWordsEnglish d(44);
    // Zero has no words at this level; the "no" in front of a currency comes from the amount
    // methods.
    EXPECT_EQ(d.IntToWords(0), QString());
    EXPECT_EQ(d.IntToWords(-42), QStringLiteral("Minus forty two"));
    EXPECT_EQ(d.IntToWords(1000), QStringLiteral("one thousand"));
    EXPECT_EQ(d.IntToWords(1001000), QStringLiteral("one million, one thousand"));
    EXPECT_EQ(d.IntToWords(999999999).left(27), QStringLiteral("nine hundred and ninety nin"));
    EXPECT_THROW(d.IntToWords(1000000000), Exception);
    // INT64_MIN has no positive counterpart in 64 bits, so the range check must not depend on
    // negating it first.
    EXPECT_THROW(d.IntToWords(INT64_MIN), Exception);
    EXPECT_EQ(d.AmountToWords(1, 1, false), QStringLiteral("one Pound and one /100"));
    // The third argument switches the names from Pound to Euro, and the number chooses between
    // singular and plural.
    EXPECT_EQ(d.AmountToWords(2, 0, true), QStringLiteral("two Euros only"));
    EXPECT_EQ(d.AmountToWords(1, 0, true), QStringLiteral("one Euro only"));
    EXPECT_EQ(d.AmountToWordsFloat(12.345, false), QStringLiteral("twelve Pounds and thirty five /100"));
    // 0.004 rounds to zero hundredths, so the text closes with "only" instead of naming a minor
    // part.
    EXPECT_EQ(d.AmountToWordsFloat(0.004, false), QStringLiteral("no Pounds only"));
    EXPECT_THROW(d.AmountToWordsFloat(std::nan(""), false), Exception);
    // One call replaces the major and the minor names alike, so the minor plural becomes "EUR" as
    // well.
    d.SetCurrencyName(QStringLiteral("EUR"));
    EXPECT_EQ(d.CurrencySingular(), QStringLiteral("EUR"));
    EXPECT_EQ(d.MinorPlural(), QStringLiteral("EUR"));
}
