/*
 * Runs the NIP, PESEL, REGON and IBAN checks over fixed tables of numbers, and the IBAN ones also
 * over generated accounts. The tables pair each text with the expected verdict, and SCOPED_TRACE
 * names the text in a failure message. NIP and PESEL are expected to raise EConvertError on
 * characters that are not digits, while REGON and IBAN must answer with a plain refusal. The tests
 * share no state and need no database.
 */
#include "parties/numbers/NumberChecks.h"

#include "core/Exceptions.h"

#include <QRandomGenerator>

TEST(NipCheck, WeightedSumModuloElevenDecides)
{
    // For 1234563218 the weighted sum is 6+10+21+8+15+24+15+12+7 = 118, and 118 modulo 11 is 8,
    // the tenth digit; ending in 9 it must fail.
    struct Case {
        const char *nip;
        bool valid;
    } cases[] = {
        {"1234563218", true},
        {"1234563219", false},
        {"5260250274", true},
        {"5260250275", false},
        {"1234563218XYZ", true},   // characters past the tenth are not read
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nip);
        EXPECT_EQ(IsValidNip(QString::fromLatin1(c.nip)), c.valid);
    }
}

TEST(NipCheck, SumLeavingTenIsInvalidWhateverTheLastDigit)
{
    // 2 x 5 = 10: the remainder 10 matches no digit.
    for (int last = 0; last <= 9; ++last) {
        SCOPED_TRACE(last);
        EXPECT_FALSE(IsValidNip(QStringLiteral("020000000") + QString::number(last)));
    }
}

TEST(PeselCheck, ControlValueOfTheFirstTenDigits)
{
    // For 80050112344 the weighted sum is 96, so the control digit is 10 - 6 = 4, and 800501 reads
    // as 1 May 1980. In the last row the space and the 9 lie past the eleventh character and are
    // not read.
    struct Case {
        const char *pesel;
        bool valid;
    } cases[] = {
        {"80050112344", true},
        {"80050112345", false},
        {"44051401359", true},
        {"00000000000", false},   // the control digit fits, but month 0 is no birth date
        {"00000000001", false},
        {"80050112344 9", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pesel);
        EXPECT_EQ(IsValidPesel(QString::fromLatin1(c.pesel)), c.valid);
    }
}

// Numbers whose control digit fits, against python3-stdnum's check of the
// birth date (the month carries the century; 29 February only in leap years).
TEST(PeselCheck, TheBirthDateMustExist)
{
    // Month 22 in 00222914266 means February 2000, a leap year, so day 29 stands. Month 02 in
    // 00022963356 means February 1900, which has no day 29. Month 92 in 99923133177 gives 31
    // December 1899.
    struct Case {
        const char *pesel;
        bool valid;
    } cases[] = {
        {"80050172939", true},  {"00000072782", false}, {"80550148184", false}, {"80130141442", false},
        {"80022979340", true},  {"00222914266", true},  {"00022963356", false}, {"01222912865", false},
        {"80023012358", false}, {"99923133177", true},  {"99810147647", true},  {"99800112116", false},
        {"05323150296", true},  {"05313109848", false}, {"20411536444", true},  {"20723120964", true},
        {"20730153762", false}, {"44051438478", true},  {"00243144857", false}, {"00243098156", true},
        {"96022904949", true},  {"00422905475", false}, {"00622997760", false}, {"80010026715", false},
        {"80013237321", false}, {"00822991036", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pesel);
        EXPECT_EQ(IsValidPesel(QString::fromLatin1(c.pesel)), c.valid);
    }
}

// A firm's nine digits and a local unit's fourteen (which open with a valid
// firm number), against python3-stdnum; each valid number with its check
// digit changed is refused.
TEST(RegonCheck, NineAndFourteenDigitsWithTheirCheckDigits)
{
    // For 123456785 the weighted sum is 192, and 192 modulo 11 is 5, the ninth digit.
    // 57432885000015 is refused because its first nine digits, 574328850, are no valid firm
    // number. Ten zeros, twelve digits and the dashed form fail on length alone; 12345678x has the
    // right length but holds a letter.
    struct Case {
        const char *regon;
        bool valid;
    } cases[] = {
        {"574328859", true},       {"574328850", false},       {"57432885970683", true},
        {"57432885970686", false}, {"57432885000015", false},  {"857313600", true},
        {"857313601", false},      {"85731360059144", true},   {"85731360059147", false},
        {"85731360100013", false}, {"048141654", true},        {"048141655", false},
        {"04814165455938", true},  {"04814165455931", false},  {"04814165500012", false},
        {"123456785", true},       {"12345678512347", true},   {"0000000000", false},
        {"12345678", false},       {"123456785123", false},    {"", false},
        {"123-456-785", false},    {"12345678x", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.regon);
        EXPECT_EQ(IsValidRegon(QString::fromLatin1(c.regon)), c.valid);
    }
}

TEST(NipCheck, ANonDigitOrAMissingDigitRaisesTheConversionError)
{
    // The last text has only nine digits: reading the tenth gives an empty string, which must
    // raise just as a letter, a space or a dash does.
    for (const char *nip : {"12345a3218", "123456321 ", "123-563218", "123456321"}) {
        SCOPED_TRACE(nip);
        EXPECT_THROW(IsValidNip(QString::fromLatin1(nip)), EConvertError);
    }
    // A leading space is not trimmed: it is read as the first digit and raises.
    for (const char *pesel : {"8005011234x", " 8005011234", "8005011234"}) {
        SCOPED_TRACE(pesel);
        EXPECT_THROW(IsValidPesel(QString::fromLatin1(pesel)), EConvertError);
    }
    // The loop above already requires this number to throw, so this block looks only at the
    // wording of the message.
    try {
        IsValidNip(QStringLiteral("12345a3218"));
    } catch (const EConvertError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("nie jest poprawną liczbą całkowitą"))) << e.Message().toStdString();
    }
}

TEST(IbanCheck, ACorrectAccountGivesOneAndAnySingleChangedDigitDoesNot)
{
    const QString account = QStringLiteral("96123456780000000000000001");
    EXPECT_EQ(IbanRemainder(account, ibanValidate), 1);
    // Changing one digit shifts the number by 1 to 9 times a power of ten. The prime 97 divides no
    // such product, so the remainder must move away from 1 at each of the 26 positions.
    for (int i = 0; i < account.size(); ++i)
        for (char d = '0'; d <= '9'; ++d) {
            if (account[i] == QLatin1Char(d))
                continue;
            QString changed = account;
            changed[i] = QLatin1Char(d);
            SCOPED_TRACE(changed.toStdString());
            EXPECT_NE(IbanRemainder(changed, ibanValidate), 1);
        }
}

TEST(IbanCheck, TextThatIsNoAccountNumberGivesZeroWhenValidating)
{
    // The empty text and a bare IBAN leave nothing behind the country code. The others hold a
    // space, a dash or a letter outside A..Z, which stays in the digit string and stops the
    // calculation.
    for (const char *text : {"96 1234 5678 0000 0000 0000 0001", "", "IBAN", "96-12345678000000000000000",
                             "9612345678000000000000000ł"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(IbanRemainder(QString::fromUtf8(text), ibanValidate), 0);
    }
}

TEST(IbanCheck, MarkerDroppedAndLowerCaseLettersReadAsUpperCase)
{
    EXPECT_EQ(IbanRemainder(QStringLiteral("IBAN96123456780000000000000001"), ibanValidate), 1);
    // The text is raised to upper case before the marker is looked for, so a lower-case iban is
    // dropped too.
    EXPECT_EQ(IbanRemainder(QStringLiteral("iban96123456780000000000000001"), ibanValidate), 1);
    EXPECT_EQ(IbanRemainder(QStringLiteral("12abcd78"), ibanValidate),
              IbanRemainder(QStringLiteral("12ABCD78"), ibanValidate));
    // The conversion itself does not change case: A gives 10, Z gives 35 and M gives 22, while 9,
    // b and the dash pass through.
    EXPECT_EQ(IbanLettersToDigits(QStringLiteral("AZ9b-M")), QStringLiteral("10359b-22"));
}

TEST(IbanCheck, CheckDigitsOfAnAccount)
{
    // The remainder is taken with 00 in the place of the check digits; 98 - 2 = 96 is what the
    // next line expects.
    EXPECT_EQ(IbanRemainder(QStringLiteral("123456780000000000000001"), ibanCheckDigits), 2);
    EXPECT_EQ(IbanCheckDigits(QStringLiteral("123456780000000000000001")), QStringLiteral("96"));
    // Generated accounts: their check digits, put before them, make a valid
    // number; a one-digit result is written with its leading zero.
    QRandomGenerator random(47);
    bool sawLeadingZero = false;
    for (int n = 0; n < 2000; ++n) {
        QString account;
        for (int i = 0; i < 24; ++i)
            account += QChar(u'0' + random.bounded(10));
        const QString digits = IbanCheckDigits(account);
        SCOPED_TRACE(account.toStdString());
        ASSERT_EQ(digits.size(), 2);
        // Remainders 89 to 96 give 9 down to 2, which need the padding; the flag proves that the
        // generated accounts reached such a case.
        sawLeadingZero = sawLeadingZero || digits.startsWith(u'0');
        EXPECT_EQ(IbanRemainder(digits + account, ibanValidate), 1);
    }
    EXPECT_TRUE(sawLeadingZero);
}

TEST(IbanCheck, CheckDigitsAreNotMadeForTextThatIsNoAccountNumber)
{
    for (const char *text : {"12345678 0000000000000001", "", "1234-5678", "IBAN"}) {
        SCOPED_TRACE(text);
        // A remainder of 0 is possible for a real account and gives check digits 98, so bad input
        // needs an answer outside 0..96.
        EXPECT_EQ(IbanRemainder(QString::fromLatin1(text), ibanCheckDigits), IbanInvalidInput);
        EXPECT_TRUE(IbanCheckDigits(QString::fromLatin1(text)).isEmpty());
    }
}
