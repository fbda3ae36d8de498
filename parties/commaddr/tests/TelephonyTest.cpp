/*
 * Runs the telephony code against a scripted screen and an in-memory registry, so dialling,
 * opening web or mail addresses and showing messages leave only text lines in screen->Calls. The
 * fixture installs both services and reloads the call history before each test. A test then runs
 * an address entry, a command tag or a dialling function and compares the recorded calls, the
 * history and the result codes. The history and the default phone codes live outside the fixture,
 * so the setup order matters.
 */
#include "parties/commaddr/TelFmt.h"
#include "parties/commaddr/Telephony.h"

#include "settings/RegistryWin.h"
#include "support/ScriptedScreen.h"
#include "support/MemoryRegistry.h"

#include <QHash>
#include <QScopedValueRollback>

namespace {
struct TelephonyTest : ScriptedScreenTest {
    std::shared_ptr<TMemoryRegistry> registry = std::make_shared<TMemoryRegistry>();
    std::shared_ptr<TDesktopTelephony> telephony = std::make_shared<TDesktopTelephony>();
    bool dialler = true;
    // Expected numbers below rest on these defaults: country 48 and area 58, unless a test sets
    // its own.
    TDefaultPhoneCodesScope codes{QStringLiteral("48"), QStringLiteral("58")};

    // The registry goes in before ReadCallHistory, which reads from it. Each test has a new, empty
    // registry, so this read also clears entries left by the test before.
    void SetUp() override
    {
        ScriptedScreenTest::SetUp();
        Services::Install<IRegistryWin>(registry);
        // The lambda reads the flag at call time, so a test can set dialler to false after the
        // setup has run.
        telephony->HasDialler = [this] { return dialler; };
        Services::Install<ITelephony>(telephony);
        ReadCallHistory();
    }
    // The services are taken out while the fixture still exists, because the telephony's
    // HasDialler refers to a member of it.
    void TearDown() override
    {
        Services::Install<ITelephony>(nullptr);
        Services::Install<IRegistryWin>(nullptr);
        ScriptedScreenTest::TearDown();
    }
    // The stored text of the history, empty when nothing has been written. The memory registry
    // joins key and value name with "|".
    QString history() const
    {
        return registry->Values.value(CallHistoryKey + QStringLiteral("|HistoryPhoneList"));
    }
};
}   // namespace

TEST_F(TelephonyTest, TelephoneAndMobileEntriesDialTheirNumberOnTheDesktop)
{
    // The area code's leading 0 gives way to the country code: (058) 123 45 67 becomes
    // +48581234567. "w 12" turns into ";ext=12". The label "Fax" is expected to dial, unlike
    // "Faks" in the web and mail test, which makes no call.
    const TTelList list{QStringLiteral("Telefon=(058) 123 45 67"), QStringLiteral("Tel. komórkowy=601 234 567"),
                        QStringLiteral("0Centrala=+48 58 765 43 21 w 12"), QStringLiteral("Fax=22 621 15 00")};
    for (int i = 0; i < list.size(); ++i)
        ExecuteAddressEntry(i, QStringLiteral("Firma"), list);
    EXPECT_EQ(screen->Calls, (QStringList{QStringLiteral("ShellOpen:tel:+48581234567|"),
                                          QStringLiteral("ShellOpen:tel:+48601234567|"),
                                          QStringLiteral("ShellOpen:tel:+48587654321;ext=12|"),
                                          QStringLiteral("ShellOpen:tel:+48226211500|")}));
}

TEST_F(TelephonyTest, NumbersBecomeTelAddressesByTheStationsCodes)
{
    // An empty address stands for text from which no number can be made.
    struct Case {
        const char *number, *address;
    } cases[] = {
        {"(058) 123 45 67", "tel:+48581234567"},
        {"(0-49 30) 1234567", "tel:+49301234567"},
        {"1234567", "tel:+48221234567"},   // the station's area
        {"601 234 567", "tel:+48601234567"},
        {"0601234567", "tel:+48601234567"},
        {"+48581234567", "tel:+48581234567"},
        {"+48 (58) 123 45 67", "tel:+48581234567"},
        {"0049 30 1234567", "tel:+49301234567"},
        {"58 123 45 67 wew. 204", "tel:+48581234567;ext=204"},
        {"brak", ""},
    };
    // Area 22 replaces the fixture's 58, so the bare seven digits 1234567 become +48221234567. The
    // nine digits 601234567 take only the country code.
    const TDefaultPhoneCodesScope areaCode(DefaultCountryCode(), QStringLiteral("22"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(TelAddressOf(QString::fromUtf8(c.number)), QString::fromUtf8(c.address));
    }
}

// The refusal must still show the composed number, so that the user can dial it by hand.
TEST_F(TelephonyTest, WithoutADiallerTheUserIsToldAndNothingIsHandedOver)
{
    dialler = false;
    EXPECT_EQ(DialNumber(QStringLiteral("58 123 45 67"), QStringLiteral("Firma")), tcNoDialler);
    // Stops the test here when there is no call, since the next lines index Calls[0].
    ASSERT_EQ(screen->Calls.size(), 1);
    EXPECT_TRUE(screen->Calls[0].startsWith(QStringLiteral("MessageBox7:Na tym stanowisku nie zainstalowano programu")))
        << screen->Calls[0].toStdString();
    EXPECT_TRUE(screen->Calls[0].contains(QStringLiteral("+48581234567")));
    screen->Calls.clear();
    // The dialler is still missing, yet the answer is tcInvalidAddress: a text without a number is
    // refused before the dialler matters. It too gives exactly one screen call.
    EXPECT_EQ(DialNumber(QStringLiteral("brak numeru"), QStringLiteral("Firma")), tcInvalidAddress);
    EXPECT_EQ(screen->Calls.size(), 1);
}

TEST_F(TelephonyTest, ANewCallAsksForTheNumber)
{
    // One scripted answer serves the first call only. The second StartNewCall finds none left,
    // which counts as a cancel, and still returns tcOk.
    screen->Inputs = {QStringLiteral("601 234 567")};
    EXPECT_EQ(StartNewCall(), tcOk);
    EXPECT_EQ(screen->ProcessMessagesCount, 1);
    EXPECT_EQ(screen->Calls, (QStringList{QStringLiteral("Input:Nowa rozmowa telefoniczna|Numer telefonu:|"),
                                          QStringLiteral("ShellOpen:tel:+48601234567|")}));
    screen->Calls.clear();
    EXPECT_EQ(StartNewCall(), tcOk);   // cancelled: nothing is dialled
    // The single call is the input prompt itself, with no ShellOpen after it.
    EXPECT_EQ(screen->Calls.size(), 1);
}

TEST_F(TelephonyTest, WebAndMailEntriesOpenOnlyAsHttpHttpsOrMailto)
{
    // The entries are ordered by outcome: four that open, four that are refused with a message,
    // and a "Faks" entry that makes no screen call.
    const TTelList list{
        QStringLiteral("Strona WWW=www.firma.pl"),
        QStringLiteral("4Sklep=https://sklep.firma.pl/o nas?a=1"),
        QStringLiteral("E-mail=biuro@firma.pl"),
        QStringLiteral("E-mail=biuro@firma.pl?attach=/etc/passwd&cc=x"),
        QStringLiteral("WWW=file:///etc/passwd"),
        QStringLiteral("WWW=javascript:alert(1)"),
        QStringLiteral("E-mail=nie adres"),
        QStringLiteral("E-mail=jan@firma.pl,ewa@firma.pl@x"),
        QStringLiteral("Faks=58 765 43 21"),
    };
    for (int i = 0; i < list.size(); ++i)
        ExecuteAddressEntry(i, QStringLiteral("Firma"), list);
    // Nine entries give eight calls, because the last one is silent. The indexes below therefore
    // match the list's.
    ASSERT_EQ(screen->Calls.size(), 8);
    EXPECT_EQ(screen->Calls[0], QStringLiteral("ShellOpen:http://www.firma.pl|"));
    // The blank is encoded as %20 while "?" and "=" keep their meaning in a web address.
    EXPECT_EQ(screen->Calls[1], QStringLiteral("ShellOpen:https://sklep.firma.pl/o%20nas?a=1|"));
    EXPECT_EQ(screen->Calls[2], QStringLiteral("ShellOpen:mailto:biuro@firma.pl|"));
    // In a mail address "?", "=", "/" and "&" are encoded, so the whole text stays one recipient
    // and adds no attach or cc field.
    EXPECT_EQ(screen->Calls[3],
              QStringLiteral("ShellOpen:mailto:biuro@firma.pl%3Fattach%3D%2Fetc%2Fpasswd%26cc%3Dx|"));
    // Entries 4 to 7 are the file and javascript schemes, a text that is no address, and one with
    // two addresses and a stray "@".
    for (int i = 4; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(screen->Calls[i].startsWith(QStringLiteral("MessageBox7:Adres „"))) << screen->Calls[i].toStdString();
        EXPECT_TRUE(screen->Calls[i].contains(QStringLiteral("nie zostanie otwarty")));
    }
}

TEST_F(TelephonyTest, TheHistoryKeepsTheLastFiveDistinctEntries)
{
    // "Faks" entries make no screen call but are still recorded, so the history can be tested
    // alone. Both %1 marks take i: the first entry is "Faks 1=58 000 00 01".
    TTelList list;
    for (int i = 1; i <= 6; ++i)
        list << QStringLiteral("Faks %1=58 000 00 0%1").arg(i);
    for (int i = 0; i < 5; ++i)
        ExecuteAddressEntry(i, QStringLiteral("Firma"), list);
    // The repeated entry is not moved to the end either: the list compared below still has Faks 3
    // in its old place.
    ExecuteAddressEntry(2, QStringLiteral("Firma"), list);   // already there: nothing changes
    EXPECT_EQ(CallHistory().size(), 5);
    EXPECT_EQ(CallHistory().first(), QStringLiteral("Firma;Faks 1=58 000 00 01"));
    ExecuteAddressEntry(5, QStringLiteral("Firma"), list);   // a sixth drops the oldest
    EXPECT_EQ(CallHistory(), (QStringList{QStringLiteral("Firma;Faks 2=58 000 00 02"),
                                          QStringLiteral("Firma;Faks 3=58 000 00 03"),
                                          QStringLiteral("Firma;Faks 4=58 000 00 04"),
                                          QStringLiteral("Firma;Faks 5=58 000 00 05"),
                                          QStringLiteral("Firma;Faks 6=58 000 00 06")}));
    // The registry copy follows each change, one entry a line, oldest first.
    EXPECT_EQ(history(), CallHistory().join(QStringLiteral("\r\n")));
    // The list has indexes 0 to 5, so 6 is just past its end. Both calls must be ignored.
    ExecuteAddressEntry(6, QStringLiteral("Firma"), list);   // outside the list
    ExecuteAddressEntry(-1, QStringLiteral("Firma"), list);
    EXPECT_EQ(CallHistory().size(), 5);

    // Read again from the station settings; more than five lines keep the last five.
    registry->Values[CallHistoryKey + QStringLiteral("|HistoryPhoneList")] =
        QStringLiteral("a;b=1\r\nc;d=2\n\ne;f=3\r\ng;h=4\r\ni;j=5\r\nk;l=6");
    // The text holds six entries and one blank line. The blank line is not counted; otherwise the
    // last five would begin with it instead of with "c;d=2".
    ReadCallHistory();
    EXPECT_EQ(CallHistory().first(), QStringLiteral("c;d=2"));
    EXPECT_EQ(CallHistory().size(), 5);
}

TEST_F(TelephonyTest, CommandTagsChooseTheListOrTheHistory)
{
    const TTelList list{QStringLiteral("Telefon=58 111 11 11"), QStringLiteral("Telefon=58 222 22 22")};
    // The offset from PhoneListTag is the list index, so this dials 222, and tag 0 then dials the
    // first entry, 111.
    ExecutePhoneCommand(PhoneListTag + 1, QStringLiteral("Firma"), list);
    ExecutePhoneCommand(0, QStringLiteral("Firma"), list);
    // The name is empty because a history entry carries its own, as in "Firma;Telefon=58 222 22
    // 22".
    ExecutePhoneCommand(HistoryListTag, QString(), list);   // the oldest history entry: 222
    ExecutePhoneCommand(HistoryListTag + 4, QString(), list);   // no such entry
    EXPECT_EQ(screen->Calls, (QStringList{QStringLiteral("ShellOpen:tel:+48582222222|"),
                                          QStringLiteral("ShellOpen:tel:+48581111111|"),
                                          QStringLiteral("ShellOpen:tel:+48582222222|")}));
    // Dialling from the history adds no new entry, and the tag past its end changes nothing.
    EXPECT_EQ(CallHistory().size(), 2);
}

TEST_F(TelephonyTest, TheLocationComesFromTheStationSettings)
{
    // With no values in the registry the defaults 48 and 58 apply.
    ReadTapiLocation();
    EXPECT_EQ(DefaultCountryCode(), QStringLiteral("48"));
    EXPECT_EQ(DefaultAreaCode(), QStringLiteral("58"));
    registry->Values[TelephonySettingsKey + QStringLiteral("|CountryCode")] = QStringLiteral("49");
    registry->Values[TelephonySettingsKey + QStringLiteral("|AreaCode")] = QStringLiteral(" 30 ");
    ReadTapiLocation();
    EXPECT_EQ(DefaultCountryCode(), QStringLiteral("49"));
    EXPECT_EQ(DefaultAreaCode(), QStringLiteral("30"));
    registry->Values[TelephonySettingsKey + QStringLiteral("|AreaCode")] = QStringLiteral("(030)");
    ReadTapiLocation();   // not digits: the defaults
    // One bad value resets both codes: the country code 49 is still stored and valid, but is not
    // used together with the default area.
    EXPECT_EQ(DefaultCountryCode(), QStringLiteral("48"));
    EXPECT_EQ(DefaultAreaCode(), QStringLiteral("58"));
}
