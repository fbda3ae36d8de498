#include "parties/commaddr/MobilePrefixes.h"
#include "parties/commaddr/PimAddrFmt.h"
#include "parties/commaddr/Telephony.h"

#include <QRandomGenerator>

namespace {
QString byCode(int code, const QString &text)
{
    TPimAddrFmt f;
    QString result = QStringLiteral("unchanged");
    f.FormatByCode(code, text, result);
    return result;
}
}   // namespace

TEST(PimAddrFmt, TypedNumbersTakeTheirStoredAndDisplayForms)
{
    struct Case {
        const char *typed, *stored, *display;
    } cases[] = {
        {"(058) 123-45-67", "+48581234567", "+48 58 123 45 67"},
        {"601 234 567", "+48601234567", "+48 601 234 567"},
        {"+49 30 1234567", "+49301234567", "+49 301 234 567"},
        {"0-58-123-45-67", "+48581234567", "+48 58 123 45 67"},
        {"(0 58) 1234567", "+48581234567", "+48 58 123 45 67"},
        {"+4858 123 45 67", "+48581234567", "+48 58 123 45 67"},
        {"0048581234567", "+48581234567", "+48 58 123 45 67"},
        {"  1234567", "+48581234567", "+48 58 123 45 67"},          // 7 digits: the home area
        {"512 345 678", "+48512345678", "+48 512 345 678"},
        {"691234567", "+48691234567", "+48 691 234 567"},
        {"22 621 15 00", "+48226211500", "+48 22 621 15 00"},
        {"5812345678", "+485812345678", "+48 58 123 45 678"},      // 10 digits keep the home country
        {"58 123 45 67w12", "+48581234567w12", "+48 58 123 45 67"},
        {"58 123 45 67 W 12", "+48581234567w12", "+48 58 123 45 67"},
        {"+49 30 1234567", "+49301234567", "+49 301 234 567"},   // a foreign number: country, then threes
        {"5812345678", "+485812345678", "+48 58 123 45 678"},     // not in the plan: grouped as before
        {"58 123 45 67#123456", "+48581234567w123456", "+48 58 123 45 67"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(byCode(pfcStored, QString::fromUtf8(c.typed)), QString::fromUtf8(c.stored));
        EXPECT_EQ(byCode(pfcDisplay, QString::fromUtf8(c.typed)), QString::fromUtf8(c.display));
        EXPECT_EQ(byCode(pfcDisplay2, QString::fromUtf8(c.typed)), QString::fromUtf8(c.display));
    }
    EXPECT_EQ(byCode(pfcLocal, QStringLiteral("(058) 123 45 67")), QStringLiteral("581234567"));
    EXPECT_EQ(byCode(10, QStringLiteral("(058) 123 45 67")), QStringLiteral("unchanged"));
}

TEST(PimAddrFmt, TheCountryComesFromPlusDoubleZeroOrElevenDigits)
{
    struct Case {
        const char *typed, *country, *area, *number;
    } cases[] = {
        {"+4858 123 45 67", "48", "58", "1234567"},
        {"0048581234567", "48", "58", "1234567"},
        {"49301234567", "49", "301", "234567"},   // 11 digits: the first two are the country
        {"5812345678", "48", "58", "12345678"},   // 10: the home country
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        TPimAddrFmt f;
        f.ParseWithArea(QString::fromUtf8(c.typed));
        EXPECT_EQ(f.Country, QString::fromUtf8(c.country));
        EXPECT_EQ(f.Area, QString::fromUtf8(c.area));
        EXPECT_EQ(f.Number, QString::fromUtf8(c.number));
    }
}

// Every range of the national plan's mobile numbers is split as a network
// prefix of three digits, and a geographic area below 70 as two.
TEST(PimAddrFmt, MobileNumbersOfEveryRangeTakeAThreeDigitPrefix)
{
    for (const char16_t *prefix : MobilePrefixes) {
        const QString p = QString::fromUtf16(prefix);
        SCOPED_TRACE(p.toStdString());
        TPimAddrFmt f;
        QString display;
        f.FormatByCode(pfcDisplay, p + QStringLiteral("1234567"), display);
        EXPECT_EQ(display, QStringLiteral("+48 %1 234 567").arg(p + u'1'));
        EXPECT_FALSE(f.TwoDigitArea);
        EXPECT_TRUE(IsMobilePrefix(p));
    }
    for (const char *area : {"12", "22", "32", "42", "52", "58", "61", "68"}) {
        SCOPED_TRACE(area);
        EXPECT_EQ(byCode(pfcDisplay, QString::fromLatin1(area) + QStringLiteral("1234567")),
                  QStringLiteral("+48 %1 123 45 67").arg(QString::fromLatin1(area)));
    }
}

// The digits after an extension marker never join the number, however many
// there are.
TEST(PimAddrFmt, ExtensionDigitsNeverJoinTheNumber)
{
    struct Case {
        const char *typed, *stored;
    } cases[] = {
        {"58 1234567#1234567", "+48581234567w1234567"},
        {"58 123 45 67 wew. 1234567", "+48581234567w1234567"},
        {"58 123 45 67 WEWN.12", "+48581234567w12"},
        {"58 123 45 67 (wew. 12)", "+48581234567w12"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(byCode(pfcStored, QString::fromUtf8(c.typed)), QString::fromUtf8(c.stored));
    }
    TPimAddrFmt f;
    f.ParseWithoutArea(QStringLiteral("58 1234567 wew. 1234"), akTelephone);
    EXPECT_EQ(f.Extension, QStringLiteral("1234"));
    EXPECT_EQ(f.Number, QStringLiteral("581234567"));
}

// Numbers in the shapes Polish users type them (a word before, the country
// in brackets, a trunk "0" after it, extension words), each against the forms
// the standard numbering-plan library gives for the number meant: E.164 as
// the stored form, the display (Polish numbers by the national plan, foreign
// ones by the length of their country code) and the dialled address. The
// table is written by phone_cases.py beside this file.
TEST(PimAddrFmt, TypedShapesGiveTheStandardForms)
{
    struct Case {
        const char *typed, *stored, *display, *tel;
    } cases[] = {
#include "PhoneCases.inc"
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        const QString display = QString::fromUtf8(c.display);
        EXPECT_EQ(byCode(pfcStored, typed), QString::fromUtf8(c.stored));
        EXPECT_EQ(byCode(pfcDisplay, typed), display);
        EXPECT_EQ(TelAddressOf(typed), QString::fromUtf8(c.tel));
        if (display.startsWith(QStringLiteral("+48 "))) {
            TPimAddrFmt f;
            QString list;
            f.FormatText(QStringLiteral("FMT1"), typed, akTelephone, list);
            EXPECT_EQ(list, display);
        }
    }
}

// A text without a digit is no number: it is kept as typed and not dialled.
TEST(PimAddrFmt, TextWithoutDigitsIsKeptAsTyped)
{
    for (const char *typed : {"abc", "tel. brak", " jak w umowie "}) {
        SCOPED_TRACE(typed);
        const QString text = QString::fromUtf8(typed).trimmed();
        EXPECT_EQ(byCode(pfcStored, QString::fromUtf8(typed)), text);
        EXPECT_EQ(byCode(pfcDisplay, QString::fromUtf8(typed)), text);
        TPimAddrFmt f;
        QString list;
        f.FormatText(QStringLiteral("FMT1"), QString::fromUtf8(typed), akTelephone, list);
        EXPECT_EQ(list, text);
        EXPECT_TRUE(TelAddressOf(QString::fromUtf8(typed)).isEmpty());
    }
}

TEST(PimAddrFmt, BlankTextGivesAnEmptyResult)
{
    TPimAddrFmt f;
    QString result = QStringLiteral("x");
    f.FormatByCode(pfcStored, QString(), result);
    EXPECT_TRUE(result.isEmpty());
    // A blank text after a number never gives that number back.
    f.FormatByCode(pfcStored, QStringLiteral("58 123 45 67"), result);
    result = QStringLiteral("x");
    f.FormatByCode(pfcStored, QStringLiteral("   "), result);
    EXPECT_TRUE(result.isEmpty());
    result = QStringLiteral("x");
    f.FormatText(QStringLiteral("FULL"), QStringLiteral(" "), akTelephone, result);
    EXPECT_TRUE(result.isEmpty());
}

TEST(PimAddrFmt, FormatsByName)
{
    struct Case {
        const char *name, *typed;
        int kind;
        const char *result;
    } cases[] = {
        {"FULL", "58 123 45 67w12", akTelephone, "+48581234567w12"},
        {"FMT1", "58 123 45 67w12", akTelephone, "+48 58 123 45 67"},
        {"FMT2", "58 123 45 67w12", akTelephone, "+48 58 123 45 67 wew.12"},
        {"FMT2", "58 123 45 67", akTelephone, "+48 58 123 45 67"},
        {"FMT1", "601 234 567", akMobile, "+48 601 234 567"},
        {"FMT1", "601 23", akMobile, "+48 601 23 "},   // missing groups leave their blanks
        {"NUM", "(058) 1234567", akFax, "581234567"},
        {"NUMLOCAL", "(058) 1234567", akFax, "581234567"},
        {"COUNTRY_NUMLOCAL", "(058) 1234567", akFax, "+ 48581234567"},
        {"52", "(058) 1234567", akFax, "unchanged"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.typed);
        TPimAddrFmt f;
        QString result = QStringLiteral("unchanged");
        f.FormatText(QString::fromLatin1(c.name), QString::fromLatin1(c.typed), c.kind, result);
        EXPECT_EQ(result, QString::fromUtf8(c.result));
    }
}

TEST(PimAddrFmt, OtherKindsLeaveTheObjectAsItWas)
{
    TPimAddrFmt f;
    f.ParseWithoutArea(QStringLiteral("601234567"), akMobile);
    f.ParseWithoutArea(QStringLiteral("jan@firma.pl"), akEmail);
    EXPECT_EQ(f.Number, QStringLiteral("601234567"));
    EXPECT_EQ(f.Source, QStringLiteral("601234567"));
}

// One object formats a text for a list and then for storing: the second
// form is parsed with the area, not read from the first parse.
TEST(PimAddrFmt, TheCacheKnowsWhichParseItHolds)
{
    TPimAddrFmt f;
    QString result;
    f.FormatText(QStringLiteral("FMT1"), QStringLiteral("58 123 45 67"), akTelephone, result);
    EXPECT_EQ(result, QStringLiteral("+48 58 123 45 67"));
    EXPECT_TRUE(f.Area.isEmpty());
    f.FormatByCode(pfcDisplay, QStringLiteral("58 123 45 67"), result);
    EXPECT_EQ(result, QStringLiteral("+48 58 123 45 67"));
    EXPECT_EQ(f.Area, QStringLiteral("58"));
    f.FormatText(QStringLiteral("NUM"), QStringLiteral("58 123 45 67"), akTelephone, result);
    EXPECT_TRUE(f.Area.isEmpty());
}

// A short number keeps its stored form when read again: the digits after a
// country are area and number, never a local number of the home area.
TEST(PimAddrFmt, ShortNumbersAfterACountryGetNoHomeArea)
{
    for (const char *typed : {"112", "19115", "+48 112", "+49 1234567", "0049 30 12"}) {
        SCOPED_TRACE(typed);
        const QString stored = byCode(pfcStored, QString::fromLatin1(typed));
        EXPECT_EQ(byCode(pfcStored, stored), stored);
    }
    EXPECT_EQ(byCode(pfcStored, QStringLiteral("112")), QStringLiteral("+4858112"));
    EXPECT_EQ(byCode(pfcStored, QStringLiteral("+49 1234567")), QStringLiteral("+491234567"));
}

// Numbers as users type them: the stored form read again gives itself, and
// the display form reads back to the stored form (without the extension,
// which the display form does not show).
TEST(PimAddrFmt, GeneratedTypedNumbersRoundTrip)
{
    QRandomGenerator random(4711);
    auto digits = [&random](int n) {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QChar(u'0' + random.bounded(10));
        return s;
    };
    const QStringList areas{QStringLiteral("12"), QStringLiteral("22"), QStringLiteral("32"), QStringLiteral("42"),
                            QStringLiteral("58"), QStringLiteral("61"), QStringLiteral("71"), QStringLiteral("81"),
                            QStringLiteral("91")};
    QStringList mobiles;
    for (const char16_t *p : MobilePrefixes)
        mobiles << QString::fromUtf16(p);
    const QStringList countries{QStringLiteral("49"), QStringLiteral("44"), QStringLiteral("33"), QStringLiteral("42")};

    for (int n = 0; n < 5000; ++n) {
        const int shape = random.bounded(12);
        const bool mobile = random.bounded(3) == 0;
        const QString prefix = mobile ? mobiles[random.bounded(int(mobiles.size()))] + digits(1)
                                      : areas[random.bounded(int(areas.size()))];
        // Subscriber numbers open with a digit other than 0, which would
        // read as a trunk or international prefix.
        const QString rest = QChar(u'1' + random.bounded(9)) + (mobile ? digits(5) : digits(6));
        const QString sub = rest.left(3) + u' ' + rest.mid(3, 2) + u' ' + rest.mid(5);
        QString typed;
        switch (shape) {
        case 0: typed = u'(' + (mobile ? prefix : u'0' + prefix) + QStringLiteral(") ") + sub; break;
        case 1: typed = QStringLiteral("0-") + prefix + u'-' + QString(sub).replace(u' ', u'-'); break;
        case 2: typed = prefix + u' ' + sub; break;
        case 3: typed = QStringLiteral("+48 ") + prefix + u' ' + sub; break;
        case 4: typed = QStringLiteral("0048") + prefix + rest; break;
        case 5: typed = QStringLiteral("+48 (") + prefix + QStringLiteral(") ") + sub; break;
        case 6: typed = QStringLiteral("(0 ") + prefix + QStringLiteral(") ") + rest; break;
        case 7: typed = rest; break;   // a local number
        case 8: typed = QChar(u'1' + random.bounded(9)) + digits(2 + random.bounded(4)); break;   // a short one
        case 9: typed = u'+' + countries[random.bounded(int(countries.size()))] + u' ' + digits(2) + u' ' + digits(7); break;
        case 10: typed = QStringLiteral("00") + countries[random.bounded(int(countries.size()))] + digits(9); break;
        default: typed = QStringLiteral("  0") + prefix + rest; break;
        }
        switch (random.bounded(5)) {
        case 0: typed += QStringLiteral("w") + digits(1 + random.bounded(3)); break;
        case 1: typed += QStringLiteral(" #") + digits(1 + random.bounded(6)); break;
        case 2: typed += QStringLiteral(" W ") + digits(2); break;
        default: break;
        }
        SCOPED_TRACE(typed.toStdString());
        TPimAddrFmt parsed;
        QString stored, display;
        parsed.FormatByCode(pfcStored, typed, stored);
        parsed.FormatByCode(pfcDisplay, typed, display);
        ASSERT_TRUE(stored.startsWith(u'+'));
        EXPECT_EQ(byCode(pfcStored, stored), stored);
        const QString withoutExtension = parsed.Extension.isEmpty() ? stored : stored.left(stored.indexOf(u'w'));
        EXPECT_EQ(byCode(pfcStored, display), withoutExtension) << display.toStdString();
    }
}

// A text that is not one number (several numbers, an extension alone, letters
// the plan does not read) is kept as typed, is not dialled and says why; one
// number with an extension or an area code written apart stays a number.
TEST(PimAddrFmt, TextThatIsNotOneNumberIsKeptAndExplained)
{
    struct Case {
        const char *typed, *stored, *warningHas;
    } cases[] = {
        {"601 234 567, 602 345 678", nullptr, "2 numery telefonu: „601 234 567”, „602 345 678”"},
        {"22 123 45 67; 22 765 43 21", nullptr, "„22 123 45 67”, „22 765 43 21”"},
        {"58 123 45 67 / 68", nullptr, "„58 123 45 67”, „68”"},
        {"tel. 58 123 45 67 wew. 12 lub 601 234 567", nullptr, "„TEL. 58 123 45 67 WEW. 12”, „601 234 567”"},
        {"wew. 12", nullptr, "sam numer wewnętrzny"},
        {"58 123 45 67 (biuro)", nullptr, "zawiera litery"},
        {"22 123 45 67 wew. 12", "+48221234567w12", nullptr},
        {"22 123 45 67, wew. 12", "+48221234567w12", nullptr},
        {"22/123 45 67", "+48221234567", nullptr},
        {"+48/58/123 45 67", "+48581234567", nullptr},
        {"+1 (800) FLOWERS", "+18003569377", nullptr},
        {"5812345678", "+485812345678", "nie pasuje do planu numeracji"},
        {"12", nullptr, "za mało cyfr"},
        {"601234567 602345678", nullptr, "2 numery telefonu: „601234567”, „602345678”"},
        {"+48 601 234 567 +48 602 345 678", nullptr, "„+48 601 234 567”, „+48 602 345 678”"},
        {"1234567890123456789", nullptr, "ma 19 cyfr"},
        {"+0 123", nullptr, "nie ma po „+” numeru kierunkowego kraju"},
        {"00", nullptr, "nie ma po „00” numeru kierunkowego kraju"},
        {"+", nullptr, nullptr},
        {"48", nullptr, "za mało cyfr"},
        {"0 0 0", nullptr, "za mało cyfr"},
        {"+48 1", nullptr, "za mało cyfr"},
        {"112", "+4858112", "nie pasuje do planu numeracji"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        TPimAddrFmt f;
        QString stored, display;
        f.FormatByCode(pfcStored, typed, stored);
        f.FormatByCode(pfcDisplay, typed, display);
        EXPECT_EQ(stored, c.stored ? QString::fromUtf8(c.stored) : typed);
        EXPECT_EQ(f.IsNumber(), c.stored != nullptr);
        if (!c.stored) {
            EXPECT_EQ(display, typed);
            EXPECT_TRUE(TelAddressOf(typed).isEmpty());
        }
        if (c.warningHas)
            EXPECT_TRUE(f.Warning().contains(QString::fromUtf8(c.warningHas))) << f.Warning().toStdString();
        else
            EXPECT_TRUE(f.Warning().isEmpty()) << f.Warning().toStdString();
    }
}
