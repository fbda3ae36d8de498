// Editing a person on the real server: the new-person wizard (its duplicate
// search, the birth date of a PESEL, binding a found person, the hidden
// modes and the rights), the person frames, the person editor and the
// vCard files it reads and writes, and the server's moving of a person's
// business contacts.

#include "PersonsSuite.h"

#include "parties/persons/PersonDuplicates.h"
#include "parties/persons/PersonLookups.h"
#include "parties/persons/ShellEHR.h"
#include "parties/persons/VCard.h"
#include "parties/registers/windows/EHR.h"
#include "parties/registers/windows/ENewHRWizard.h"
#include "parties/persons/D_HR.h"
#include "parties/persons/ShellHR.h"
#include "parties/registers/windows/DBPlacesHR.h"
#include "ui/Button.h"
#include "user/UprawnieniaList.h"
#include "parties/persons/windows/FRAdres.h"
#include "parties/persons/windows/FRDaneHR.h"
#include "parties/registers/windows/FRKontrGUID.h"

#include "records/DBEdit.h"
#include "controls/JDBControls.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"

#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QGroupBox>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// SetUp inserts both counterparties before each test. Firm is the one a person starts with or is
// created for; OtherFirm is the one that must block a binding or receive moved contacts, so the
// two have to stay different.
const QString Firm = QStringLiteral("{K-FIRMA}");
const QString OtherFirm = QStringLiteral("{K-INNA}");

// A PESEL with a right control digit for the six date digits and a serial.
QString pesel(const QString &date6, const QString &serial4 = QStringLiteral("1234"))
{
    // The date part must be six digits and the serial four, because the loop below reads exactly
    // ten characters by index and takes each as a digit. For 850705 the body is 8507051234.
    const QString body = date6 + serial4;
    static constexpr int weights[] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    int sum = 0;
    // For 8507051234 the weighted digits are 8+15+0+63+0+15+7+18+3+12 = 141.
    for (int i = 0; i < 10; ++i)
        sum += (body.at(i).unicode() - '0') * weights[i];
    // A sum of 141 gives 10 - 1 = 9, so the whole number is 85070512349. The outer remainder
    // matters when the sum ends in 0: 10 - 0 would append two digits, and it turns that 10 into a
    // single 0.
    return body + QString::number((10 - sum % 10) % 10);
}

// Shared ground for the wizard and frame tests: two counterparties, a logged session for the
// test's own connection and a screen that records what it is asked to show. The editor tests
// extend it further down.
class PersonEditing : public PersonsSuite {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, as the statements below already use its connection,
        // its database name and its recorded screen.
        PersonsSuite::SetUp();
        // The symbol and the name are stored apart; the duplicate search is expected to show them
        // together as "FIRMA - Firma Handlowa".
        conn->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('%1', 'FIRMA', 'Firma "
                                           "Handlowa'), ('%2', 'INNA', 'Inna sp. z o.o.')")
                                .arg(Firm, OtherFirm));
        // The wizard saves the groups of a new person in a logged session.
        conn->ExecuteDirect(QStringLiteral("INSERT INTO `%1_auth`._db_logons (session_key_sha, session_key, "
                                           "server_boot, connection_id, state, osobaGUID, login) VALUES "
                                           "(SHA2(UUID(), 256), UUID(), _sys_logon_boot(), CONNECTION_ID(), 'LOGGED', "
                                           "'{OSOBA}', 'jan')")
                                .arg(Db().Name()));
        // The setting is written before a test builds a wizard, so every test here starts with the
        // same rule for repeated PESEL numbers, whatever the base set-up left.
        RegKelt()->WriteInteger(TShellEHR::PeselUniquenessSetting, 2, QStringLiteral("HR"));
        // Tests count recorded messages and expect exactly one, so anything recorded during the
        // set-up must be gone before the test body starts.
        services.Screen->Calls.clear();
    }
    // Keeps the recorded calls that contain the given text anywhere, with letter case respected. A
    // test may therefore pass only the message and need not know what else the screen records
    // around it.
    QStringList calls(const QString &kind) const { return services.Screen->Calls.filter(kind); }
    // Names are read as Latin-1, which is enough for the plain ASCII column names used here.
    // Surnames with Polish letters go through fromUtf8 or QStringLiteral instead.
    TField *f(TDataSet *ds, const char *name) { return ds->FieldByName(QString::fromLatin1(name)); }
};

// Compares the search results with hand-made persons first, then fills the table and asks the
// server for its plan. The order matters: the expected lists are written for the seven persons
// alone.
TEST_F(PersonEditing, TheDuplicateSearchFindsSurnamePrefixesAndPeselPrefixesThroughBoundIndexedReads)
{
    // Only {P-4} carries this number, so a hit on it under a surname other than Nowak can come
    // only from the PESEL part of the search.
    const QString nowakPesel = pesel(QStringLiteral("850705"));
    // {P-1} is the only person with both a counterparty and an osoby_info row, which the check of
    // the detail and nazwa columns needs.
    person(QStringLiteral("{P-1}"),
           QStringLiteral("Nazwisko = 'Kowalski', imiona = 'Jan', kontrGUID = '%1'").arg(Firm));
    person(QStringLiteral("{P-2}"), QStringLiteral("Nazwisko = 'Kowalska', imiona = 'Anna'"));
    person(QStringLiteral("{P-3}"), QStringLiteral("Nazwisko = 'Kowal', imiona = 'Piotr'"));
    person(QStringLiteral("{P-4}"), QStringLiteral("Nazwisko = 'Nowak', NrPesel = '%1'").arg(nowakPesel));
    person(QStringLiteral("{P-5}"), QStringLiteral("Nazwisko = 'O''Brien'"));
    // A deleted person whose surname begins with Kowal: it must be missing from the first expected
    // list although the prefix fits.
    person(QStringLiteral("{P-6}"), QStringLiteral("Nazwisko = 'Kowalczyk', deleted = 1"));
    // The underscore is part of the surname. It shows that "Kow_" is searched as typed: as a LIKE
    // wildcard it would also bring in Kowalski, Kowalska and Kowal.
    person(QStringLiteral("{P-7}"), QStringLiteral("Nazwisko = 'Kow_lski'"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO osoby_info VALUES ('{P-1}', 'z importu', 'klient FIRMA')"));
    // Turns a result into one comparable string: the GUIDs in sorted order, with "=" after a
    // person whose whole PESEL matched. Searching Kowalski with the PESEL of Nowak gives
    // "{P-1},{P-4}=", while only its first six digits give "{P-4}" without the mark.
    const auto found = [](const QString &surname, const QString &pesel) {
        auto rows = OpenPersonDuplicates(surname, pesel);
        QStringList guids;
        for (rows->First(); !rows->Eof(); rows->Next())
            guids << rows->FieldByName(QStringLiteral("GUID"))->AsString() +
                    (rows->FieldByName(QStringLiteral("IsPesel"))->AsString() == u"1" ? QStringLiteral("=")
                                                                                      : QString());
        // Sorting takes the order of the rows out of the comparison, so the test says nothing
        // about how the search orders its results.
        guids.sort();
        return guids.join(u',');
    };
    const struct {
        const char *surname;
        QString pesel, expected;
    } cases[] = {
        {"Kowal", QString(), QStringLiteral("{P-1},{P-2},{P-3}")},
        {"kowals", QString(), QStringLiteral("{P-1},{P-2}")},
        {"Zieliński", nowakPesel.left(6), QStringLiteral("{P-4}")},
        {"Kowalski", nowakPesel, QStringLiteral("{P-1},{P-4}=")},
        {"Kow_", QString(), QStringLiteral("{P-7}")},
        {"Kow%", QString(), QString()},
        {"O'Brien", QString(), QStringLiteral("{P-5}")},
        {"x' OR '1'='1", QString(), QString()},
        {"", QString(), QString()},
    };
    // An empty surname with an empty PESEL must find nobody, although an empty prefix fits every
    // row. The quote in O'Brien must be found as a letter, and the OR text must stay a surname
    // that nobody has.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.surname);
        EXPECT_EQ(found(QString::fromUtf8(c.surname), c.pesel), c.expected);
    }
    auto rows = OpenPersonDuplicates(QStringLiteral("Kowalski"), QString());
    // The count is asserted, not just expected, because the next lines read the current row.
    // Kowalska does not match here, as the whole text "Kowalski" is the prefix.
    ASSERT_EQ(rows->RecordCount(), 1);
    // The two text columns of the osoby_info row arrive joined by a semicolon and a space.
    EXPECT_EQ(rows->FieldByName(QStringLiteral("detail"))->AsString(), QStringLiteral("z importu; klient FIRMA"));
    EXPECT_EQ(rows->FieldByName(QStringLiteral("nazwa"))->AsString(), QStringLiteral("FIRMA - Firma Handlowa"));

    // Each branch reads its own index by prefix (no scan of osoby), also
    // among many other persons.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO osoby (GUID, Nazwisko, NrPesel) SELECT CONCAT('{F-', seq, '}'), "
                                       "CONCAT('Inny', seq), LPAD(seq, 11, '9') FROM seq_1_to_3000"));
    // The plan depends on table statistics, so they are refreshed after the 3000 inserts. The
    // added persons have surnames starting with Inny and numbers starting with 9, so neither
    // prefix used below matches them and both stay selective.
    conn->ExecuteDirect(QStringLiteral("ANALYZE TABLE osoby"));
    QString sql = PersonDuplicatesSQL(true);
    // EXPLAIN is run on plain text, so the parameters are replaced by literals. The longer name
    // :peselPrefix must go before :pesel; the other way round, :peselPrefix would become
    // '8507'Prefix and the statement would not parse.
    sql.replace(QStringLiteral(":surname"), QStringLiteral("'Kow'"))
        .replace(QStringLiteral(":peselPrefix"), QStringLiteral("'8507'"))
        .replace(QStringLiteral(":pesel"), QStringLiteral("'8507'"));
    auto plan = conn->ExecuteQuery(QStringLiteral("EXPLAIN ") + sql);
    QStringList keys;
    // In the EXPLAIN output column 2 is the table, 3 the access type and 5 the chosen key, so an
    // entry reads like osoby_nrpesel/range. Without a plan the list stays empty and the two
    // expectations fail instead of the loop reading through a null pointer.
    for (int i = 0; plan && i < plan->RowCount(); ++i)
        if (VarToStr(plan->Value(i, 2)) == u"osoby")
            keys << VarToStr(plan->Value(i, 5)) + u'/' + VarToStr(plan->Value(i, 3));
    EXPECT_TRUE(keys.contains(QStringLiteral("osoby_nazwisko_imiona/range"))) << keys.join(u' ').toStdString();
    EXPECT_TRUE(keys.contains(QStringLiteral("osoby_nrpesel/range"))) << keys.join(u' ').toStdString();
}

// The century of a PESEL is coded in its month: 80 is added for the 1800s, nothing for the 1900s,
// 20 for the 2000s, 40 for the 2100s and 60 for the 2200s. So 858705 has month 87 - 80 = 7 and
// means 5 July 1885, and 022705 means 5 July 2002.
TEST_F(PersonEditing, APeselGivesTheBirthDateOfEveryCenturyAndAnEnteredDateIsKept)
{
    const struct {
        const char *date6;
        QDate expected;
    } cases[] = {
        {"022705", QDate(2002, 7, 5)}, {"850705", QDate(1985, 7, 5)}, {"858705", QDate(1885, 7, 5)},
        {"454705", QDate(2145, 7, 5)}, {"656705", QDate(2265, 7, 5)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date6);
        // A fresh wizard for each case, because a birth date already in the row is kept: with a
        // shared row the second case would still show the date of the first.
        TENewHRWizard wizard;
        wizard.SetArguments(TENewHRWizard::nhmEmployee, TENewHRWizard::NoKontrah, QString(), QString(), QString());
        ASSERT_TRUE(wizard.Prepare());
        TDataSet *row = wizard.PersonRow();
        row->Edit();
        f(row, "NrPesel")->SetAsString(pesel(QString::fromLatin1(c.date6)));
        row->Post();
        EXPECT_EQ(DateTimeToQDate(f(row, "DataUrodzenia")->AsDateTime()), c.expected);
    }
    // A birth date entered first stays, whatever the PESEL says.
    TENewHRWizard wizard;
    wizard.SetArguments(TENewHRWizard::nhmEmployee, TENewHRWizard::NoKontrah, QString(), QString(), QString());
    ASSERT_TRUE(wizard.Prepare());
    TDataSet *row = wizard.PersonRow();
    row->Edit();
    // The date goes in before the PESEL, which alone would give 5 July 2002. Finding 2 January
    // 1990 after the post shows that the number did not overwrite it.
    f(row, "DataUrodzenia")->SetAsDateTime(QDateToDateTime(QDate(1990, 1, 2)));
    f(row, "NrPesel")->SetAsString(pesel(QStringLiteral("022705")));
    row->Post();
    EXPECT_EQ(DateTimeToQDate(f(row, "DataUrodzenia")->AsDateTime()), QDate(1990, 1, 2));
}

// Runs the same wizard path twice, picking a free person and then one of another firm, and checks
// in the database that the first is bound and the second keeps its counterparty.
TEST_F(PersonEditing, ModeZeroBindsAFoundPersonWithoutACounterpartyAndRefusesAnotherFirmsPerson)
{
    person(QStringLiteral("{P-WOLNY}"), QStringLiteral("Nazwisko = 'Wiśniewski', imiona = 'Adam'"));
    person(QStringLiteral("{P-ZAJETY}"),
           QStringLiteral("Nazwisko = 'Wiśniewska', imiona = 'Ewa', kontrGUID = '%1'").arg(OtherFirm));
    // Walks the wizard from the data page through the duplicates page to the end. It returns the
    // GUID of the result, an empty string when the duplicates page refuses the choice, or a marker
    // when finishing fails, and it reports the refusal through the reference.
    const auto run = [this](const QString &pick, bool &refused) {
        TENewHRWizard wizard;
        wizard.SetArguments(TENewHRWizard::nhmKontrah, Firm, QString(), QString(), QString());
        EXPECT_TRUE(wizard.Prepare());
        TDataSet *row = wizard.PersonRow();
        EXPECT_EQ(f(row, "KontrGUID")->AsString(), Firm);
        row->Edit();
        // The typed surname is a common prefix of Wiśniewski and Wiśniewska, so both persons are
        // in the list in both runs and only the pick differs.
        f(row, "Nazwisko")->SetAsString(QStringLiteral("Wiśniewsk"));
        row->Post();
        EXPECT_TRUE(wizard.LeaveDataPage());
        EXPECT_TRUE(wizard.DuplicatesFound());
        TClientDataSet *found = wizard.Duplicates();
        // Moving the cursor of the found rows is how the pick is made; nothing else in the run
        // tells the wizard which person is meant. It must stand on that row before the duplicates
        // page is left.
        EXPECT_TRUE(found->Locate(QStringLiteral("GUID"), Variant(pick)));
        wizard.SetChooseFound(true);
        refused = !wizard.LeaveDuplicatePage();
        // Finish is called only when the choice was accepted, so a refused run ends on the
        // duplicates page with nothing saved.
        return refused ? QString() : (wizard.Finish() ? wizard.ResultGUID() : QStringLiteral("<błąd>"));
    };
    bool refused = false;
    EXPECT_EQ(run(QStringLiteral("{P-WOLNY}"), refused), QStringLiteral("{P-WOLNY}"));
    EXPECT_EQ(one(QStringLiteral("SELECT kontrGUID FROM osoby WHERE GUID = '{P-WOLNY}'")), Firm);
    // Binding a found person must not also save the typed one, so nobody may bear the shortened
    // surname.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM osoby WHERE Nazwisko = 'Wiśniewsk'")), QStringLiteral("0"));
    // Drops the calls of the first run, so the single refusal message counted below belongs to the
    // second.
    services.Screen->Calls.clear();
    // The returned string is left unused, as a refusal yields an empty one; the flag carries the
    // outcome.
    run(QStringLiteral("{P-ZAJETY}"), refused);
    EXPECT_TRUE(refused);
    EXPECT_EQ(calls(TENewHRWizard::OtherKontrahMessage).size(), 1) << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT kontrGUID FROM osoby WHERE GUID = '{P-ZAJETY}'")), OtherFirm);
}

// Saves one visible and two invisible persons through the same steps and compares the stored row.
// The parents' names come in as arguments of the wizard, the surname and first name through its
// row.
TEST_F(PersonEditing, HiddenModesSaveAnInvisiblePersonAndANewPersonIsSavedWithItsCounterparty)
{
    const struct {
        int mode;
        const char *surname;
        QString kontrGUID;
        int hidden;
    } cases[] = {
        {TENewHRWizard::nhmKontrah, "Zawadzka", Firm, 0},
        {TENewHRWizard::nhmHidden, "Ukryta", QString(), 1},
        {TENewHRWizard::nhmHiddenWithAddress, "Schowana", QString(), 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.surname);
        TENewHRWizard wizard;
        // A case without a counterparty passes the NoKontrah constant to the wizard, while the
        // stored column is still expected to be empty.
        wizard.SetArguments(c.mode, c.kontrGUID.isEmpty() ? TENewHRWizard::NoKontrah : c.kontrGUID, QString(),
                            QStringLiteral("Jan"), QStringLiteral("Maria"));
        ASSERT_TRUE(wizard.Prepare());
        // Of the three modes only the hidden one with an address shows the address part.
        EXPECT_EQ(wizard.FRDaneHR->AddressVisible(), c.mode == TENewHRWizard::nhmHiddenWithAddress);
        TDataSet *row = wizard.PersonRow();
        row->Edit();
        f(row, "Nazwisko")->SetAsString(QString::fromUtf8(c.surname));
        f(row, "Imie1")->SetAsString(QStringLiteral("Ala"));
        row->Post();
        ASSERT_TRUE(wizard.LeaveDataPage());
        EXPECT_FALSE(wizard.DuplicatesFound());
        ASSERT_TRUE(wizard.Finish());
        // The expected text is "0|{K-FIRMA}|Jan|Maria|Ala" for the first case and
        // "1||Jan|Maria|Ala" for the hidden ones. CONCAT_WS leaves out NULL values together with
        // their separator, so the double bar also demands that a missing counterparty is stored as
        // an empty string, not as NULL.
        EXPECT_EQ(one(QStringLiteral("SELECT CONCAT_WS('|', niewidoczna_w_HR, kontrGUID, ImieOjca, ImieMatki, imiona) "
                                     "FROM osoby WHERE GUID = '%1'")
                          .arg(wizard.ResultGUID())),
                  QStringLiteral("%1|%2|Jan|Maria|Ala").arg(c.hidden).arg(c.kontrGUID));
        EXPECT_EQ(groupsOf(wizard.ResultGUID()).size(), 2) << "the person and ALL";
    }
}

// The two levels lie on either side of the limit for the employee switch: 3 hides it and 5 shows
// it. The user is replaced before each wizard is built, so each wizard meets its own level.
TEST_F(PersonEditing, TheEmployeeSwitchFollowsItsRightAndAnEmptySurnameKeepsThePage)
{
    Services::Install<IUser>(std::make_shared<LevelUser>(3, false));
    TENewHRWizard wizard;
    wizard.SetArguments(TENewHRWizard::nhmEmployee, TENewHRWizard::NoKontrah, QString(), QString(), QString());
    ASSERT_TRUE(wizard.Prepare());
    // The wizard itself is never shown, so a plain isVisible would be false in any case.
    // isVisibleTo tells whether the switch would appear if the wizard did.
    EXPECT_FALSE(wizard.CBToPracownik->isVisibleTo(&wizard));
    EXPECT_EQ(f(wizard.PersonRow(), "ToPracownik")->AsInteger(), 0);
    // No surname was entered, so leaving the page must fail and produce one message. The searched
    // text spans the \r between the heading and the sentence, so both have to be right.
    EXPECT_FALSE(wizard.LeaveDataPage());
    EXPECT_EQ(calls(QStringLiteral("Błąd edycji\rPole \"Nazwisko\" nie może być puste!")).size(), 1)
        << services.Screen->Calls.join(u'\n').toStdString();

    Services::Install<IUser>(std::make_shared<LevelUser>(5, false));
    TENewHRWizard shown;
    shown.SetArguments(TENewHRWizard::nhmEmployee, TENewHRWizard::NoKontrah, QString(), QString(), QString());
    ASSERT_TRUE(shown.Prepare());
    EXPECT_TRUE(shown.CBToPracownik->isVisibleTo(&shown));
    shown.SetCurrentPage(TENewHRWizard::pgHR);
    EXPECT_TRUE(SavePicture(&shown, QStringLiteral("new_person_wizard.png")));
    shown.SetCurrentPage(TENewHRWizard::pgAdresy);
    EXPECT_TRUE(SaveLargePicture(&shown, QStringLiteral("new_person_wizard_addresses_large.png")));
}

// A user whose rights table holds no key at all: the switch keys are not
// defined for them, so both switches show, whatever level an undefined key reads.
class NoKeysUser : public TUprawnieniaList, public IUser {
public:
    // Two bases meet here: the rights list supplies HasKey and TableLevel, and the three overrides
    // below answer the user interface from it.
    QString GetLogin() const override { return QStringLiteral("jan"); }
    int GetLevel(const QString &key) const override { return TableLevel(key); }
    // Not an administrator, so the switches cannot appear on the strength of that status.
    bool IsAdministrator() const override { return false; }
};

TEST_F(PersonEditing, AnEmployeeWizardWithoutTheSwitchKeysShowsBothSwitches)
{
    auto user = std::make_shared<NoKeysUser>();
    // These two checks fix the starting point: the key is missing and its level reads 0. Level 3
    // already hid the employee switch in the test before, so if it shows here, the missing key is
    // the reason and not the level.
    ASSERT_FALSE(user->HasKey(QStringLiteral("PL_KD_PRACOW_fVisbPracownikow")));
    ASSERT_EQ(user->GetLevel(QStringLiteral("PL_KD_PRACOW_fVisbPracownikow")), 0);
    Services::Install<IUser>(user);
    TENewHRWizard wizard;
    wizard.SetArguments(TENewHRWizard::nhmEmployee, TENewHRWizard::NoKontrah, QString(), QString(), QString());
    ASSERT_TRUE(wizard.Prepare());
    EXPECT_TRUE(wizard.CBToPracownik->isVisibleTo(&wizard));
    EXPECT_TRUE(wizard.CBToZleceniobiorca->isVisibleTo(&wizard));
    EXPECT_TRUE(wizard.IsPageEnabled(TENewHRWizard::pgType)) << "mode 1 asks for the person's status first";
}

TEST_F(PersonEditing, TheDataFrameSetsTheSexFromTheFirstNameCapitalisesAndRefusesLettersInTheNip)
{
    // Written before the wizard is built; the second half of the test changes the setting and
    // builds another wizard instead of reusing this one.
    RegKelt()->WriteInteger(TFRDaneHR::UpperCaseSetting, 1, TFRDaneHR::UpperCasePath);
    TENewHRWizard wizard;
    wizard.SetArguments(TENewHRWizard::nhmEmployee, TENewHRWizard::NoKontrah, QString(), QString(), QString());
    ASSERT_TRUE(wizard.Prepare());
    TFRDaneHR *frame = wizard.FRDaneHR;
    TDataSet *row = wizard.PersonRow();
    // Anna stands for 0 and Jan for 1. The first two cases start from the opposite value so that a
    // change can be seen; the third starts from 1 with the flag off and must stay at 1 despite the
    // name Anna.
    const struct {
        bool flag;
        const char *name;
        int before, expected;
    } cases[] = {{true, "Anna", 1, 0}, {true, "Jan", 0, 1}, {false, "Anna", 1, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        frame->OptionFlag = c.flag;
        row->Edit();
        f(row, "plec")->SetAsInteger(c.before);
        row->Post();
        // QLineEdit emits textEdited only for a user's typing, not for setText, so the signal is
        // sent by hand to imitate an entered name.
        frame->EImie1->setText(QString::fromLatin1(c.name));
        emit frame->EImie1->textEdited(frame->EImie1->text());
        frame->SexFromFirstName();
        EXPECT_EQ(f(row, "plec")->AsInteger(), c.expected);
    }
    QTest::keyClicks(frame->ENazwisko, QStringLiteral("nowak"));
    EXPECT_EQ(frame->ENazwisko->text(), QStringLiteral("NOWAK"));
    // Key clicks arrive one at a time: 1 and 2 are accepted, the letter is refused, and the text
    // stays "12" with a single message recorded.
    QTest::keyClicks(frame->ENip, QStringLiteral("12a"));
    EXPECT_EQ(frame->ENip->text(), QStringLiteral("12"));
    EXPECT_EQ(calls(TFRDaneHR::WrongKeyText).size(), 1) << services.Screen->Calls.join(u'\n').toStdString();

    RegKelt()->WriteInteger(TFRDaneHR::UpperCaseSetting, 0, TFRDaneHR::UpperCasePath);
    TENewHRWizard plain;
    plain.SetArguments(TENewHRWizard::nhmEmployee, TENewHRWizard::NoKontrah, QString(), QString(), QString());
    ASSERT_TRUE(plain.Prepare());
    QTest::keyClicks(plain.FRDaneHR->ENazwisko, QStringLiteral("nowak"));
    EXPECT_EQ(plain.FRDaneHR->ENazwisko->text(), QStringLiteral("Nowak")) << "only the first letter is capitalised";
}

TEST_F(PersonEditing, AddressFramesAndTheCounterpartyFrame)
{
    TFRAdres address;
    const struct {
        const char *prefix;
        int kind;
    } kinds[] = {{"AZAM_", 0}, {"AMEL_", 1}, {"AKOR_", 2}};
    // One frame is reused for all three prefixes, so each SetProps must also replace the kind left
    // by the previous one.
    for (const auto &k : kinds) {
        address.SetProps(PersonAddressProps(QString::fromLatin1(k.prefix), nullptr, QString()));
        EXPECT_EQ(address.AddressKind(), k.kind);
    }
    EXPECT_EQ(address.Box->title(), TFRAdres::DefaultCaption);
    // Poland is the person's country 1, and countries are found by name in any letter case.
    EXPECT_EQ(PersonDictionaryName(TPersonDictionary::Countries, 1), QStringLiteral("Polska"));
    EXPECT_EQ(PersonDictionaryId(TPersonDictionary::Countries, QStringLiteral("POLSKA")), 1);
    EXPECT_GT(PersonDictionaryId(TPersonDictionary::Countries, QStringLiteral("Niemcy")), 1);

    person(QStringLiteral("{P-K}"), QStringLiteral("Nazwisko = 'Kontaktowy', kontrGUID = '%1'").arg(Firm));
    // One contact belongs to the person at Firm and one has an empty counterparty, that is a
    // private one. Both are of the same person and medium, so only the counterparty can decide
    // which of them moves.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO kontakty (osobaGUID, kontrGUID, typ_medium, adres) VALUES "
                                       "('{P-K}', '%1', 3, 'praca@firma.pl'), ('{P-K}', '', 3, 'dom@x.pl')")
                            .arg(Firm));
    TJSQLClientDataSet cds;
    cds.SetSQLConnection(conn.get());
    TShellEHR edit;
    edit.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkGenerated, QStringLiteral("O"),
               QStringLiteral("GUID"));
    ASSERT_TRUE(edit.EditRecord(Variant(QStringLiteral("{P-K}")), TPersistentDataSetBrowseShell::saEdit));
    TFRKontrGUID frame;
    frame.Bind(&cds, QStringLiteral("KontrGUID"), QStringLiteral("KontrNazwa"));
    cds.Edit();
    // The new counterparty is put only in the row being edited and is not posted. MoveContacts
    // must therefore work from the field, as the stored person still has Firm.
    f(&cds, "KontrGUID")->SetAsString(OtherFirm);
    frame.MoveContacts();
    EXPECT_EQ(one(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(adres, '>', kontrGUID) ORDER BY adres) FROM kontakty")),
              QStringLiteral("dom@x.pl>,praca@firma.pl>%1").arg(OtherFirm))
        << "only the business contact moves";
    // Clearing has to empty both bound fields; a name left without its GUID would show a
    // counterparty the person no longer has.
    frame.ClearKontrah();
    EXPECT_EQ(f(&cds, "KontrGUID")->AsString(), QString());
    EXPECT_TRUE(f(&cds, "KontrNazwa")->AsString().isEmpty());

    // The server refuses an unknown person or counterparty, and a caller
    // without a logged session.
    for (const QString &call :
         {QStringLiteral("CALL PIM_Tools('PRZEPNIJ_SLUZBOWE_DO_INNEGO_KONTRAHENTA', '', '%1', "
                         "'{P-BRAK}', '', '', '', '')")
              .arg(Firm),
          QStringLiteral("CALL PIM_Tools('PRZEPNIJ_SLUZBOWE_DO_INNEGO_KONTRAHENTA', '', '{K-BRAK}', "
                         "'{P-K}', '', '', '', '')"),
          QStringLiteral("CALL PIM_Tools('COS', '', '', '', '', '', '', '')")}) {
        // The third call names an operation the procedure does not have, which must be refused as
        // well. The session is still logged here, so these refusals come from the arguments.
        SCOPED_TRACE(call.toStdString());
        EXPECT_ANY_THROW(conn->ExecuteDirect(call));
    }
    // Removes the row SetUp inserted for this connection. It has to come after the loop above, and
    // the call that follows uses an existing person and counterparty, so the lost session is the
    // only thing left to refuse.
    conn->ExecuteDirect(
        QStringLiteral("DELETE FROM `%1_auth`._db_logons WHERE connection_id = CONNECTION_ID()").arg(Db().Name()));
    EXPECT_ANY_THROW(conn->ExecuteDirect(QStringLiteral("CALL PIM_Tools('PRZEPNIJ_SLUZBOWE_DO_INNEGO_KONTRAHENTA', '', "
                                                        "'%1', '{P-K}', '', '', '', '')")
                                             .arg(Firm)));
    // The refused calls asked for a move back to Firm; the contact still at OtherFirm shows that
    // none of them wrote before failing.
    EXPECT_EQ(one(QStringLiteral("SELECT kontrGUID FROM kontakty WHERE adres = 'praca@firma.pl'")), OtherFirm);
}

// Adds to the fixture a way to open the editor on a stored person and a source of card files.
// Tests declare the shell and the data set before the editor, so the editor is destroyed first and
// never outlives what it works on.
class PersonEditor : public PersonEditing {
protected:
    void openEditor(TEHR &editor, TShellEHR &edit, TJSQLClientDataSet &cds, const QString &guid)
    {
        cds.SetSQLConnection(conn.get());
        edit.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkGenerated, QStringLiteral("O"),
                   QStringLiteral("GUID"));
        // A failed ASSERT leaves only this helper, not the calling test, and it requires a
        // function returning void, which is why the editor comes in by reference.
        ASSERT_TRUE(edit.EditRecord(Variant(guid), TPersistentDataSetBrowseShell::saEdit));
        // Must be cleared before Execute: the editor then opens without a modal loop and control
        // returns to the test, which goes on to work with the open window.
        editor.Modal = false;
        editor.Execute(Variant(guid), TEData::ModeEdit, &edit);
    }
    QString file(const QByteArray &bytes)
    {
        // The counter gives each card its own name, karta1.vcf, karta2.vcf and so on, so a later
        // card does not overwrite an earlier one in the same test.
        const QString name = dir.filePath(QStringLiteral("karta%1.vcf").arg(++m_files));
        QFile out(name);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        // The file object goes out of scope here, which flushes and closes the file, so the caller
        // gets a path whose content is complete.
        return name;
    }
    // Owns the card files and the exported one; the directory is deleted together with the
    // fixture.
    QTemporaryDir dir;
    int m_files = 0;
};

// Opens the same person once with level 0 and once with level 1. The login field must be disabled
// at both levels, so it depends on the person's user_type of 1 and not on the right.
TEST_F(PersonEditor, RightsHideTheContactsAndTheInvisibleSwitchAndTheLoginFollowsTheUserType)
{
    person(QStringLiteral("{P-E}"), QStringLiteral("Nazwisko = 'Edytowana', imiona = 'Ewa', user_type = 1"));
    const struct {
        int level;
        bool shown;
    } cases[] = {{0, false}, {1, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.level);
        Services::Install<IUser>(std::make_shared<LevelUser>(c.level, false));
        TShellEHR edit;
        TJSQLClientDataSet cds;
        auto *editor = new TEHR;
        openEditor(*editor, edit, cds, QStringLiteral("{P-E}"));
        EXPECT_EQ(editor->PageControl->isTabVisible(editor->PageControl->indexOf(editor->TabKontakty)), c.shown);
        // Asks whether the switch itself was hidden, which does not depend on whether the page it
        // stands on is the current one.
        EXPECT_EQ(!editor->CBNiewidoczna->isHidden(), c.shown);
        EXPECT_FALSE(editor->ENik->isEnabled());
        EXPECT_FALSE(editor->PageControl->isTabVisible(editor->PageControl->indexOf(editor->TabDaneAdresowe)));
        EXPECT_FALSE(editor->FRDaneHR->OptionFlag) << "the editor never sets the sex from the first name";
        if (c.shown) {
            EXPECT_TRUE(SavePicture(editor, QStringLiteral("person_editor.png")));
            editor->PageControl->setCurrentWidget(editor->TabDodatkowe);
            EXPECT_TRUE(SaveLargePicture(editor, QStringLiteral("person_editor_extra_large.png")));
        }
        // The open edit is dropped before the editor is deleted, so neither round changes the
        // person the next one reads.
        cds.Cancel();
        delete editor;
    }
}

// One editor goes through the whole chain: export, two imports with an export after each, refused
// files and a declined question. The later steps rely on the person the second card left in the
// row.
TEST_F(PersonEditor, VCardsImportedOneAfterTheOtherShareNothingAndFilesThatAreNoCardAreRefused)
{
    person(QStringLiteral("{P-V}"),
           QStringLiteral("Nazwisko = 'Pierwotna', imiona = 'Ewa', plec = 0, "
                          "AZAM_Ulica = 'Długa', AZAM_NrDomu = '5', AZAM_nrMieszkania = '3'"));
    TShellEHR edit;
    TJSQLClientDataSet cds;
    auto editor = std::make_unique<TEHR>();
    openEditor(*editor, edit, cds, QStringLiteral("{P-V}"));

    // Export: sex plus one, the street with house and flat.
    const QString out = dir.filePath(QStringLiteral("wynik.vcf"));
    ASSERT_TRUE(editor->ExportVCard(out));
    // Reads the exported file afresh at each call, because every export writes to the same path.
    // The bytes are decoded as CP1250, otherwise the ł in Długa would not compare.
    const auto read = [&out] {
        QFile written(out);
        return written.open(QIODevice::ReadOnly) ? Cp1250Decode(written.readAll()) : QString();
    };
    const QString text = read();
    // The person has plec 0, so the card says 1; on import the step is undone, 2 becoming 1 and 1
    // becoming 0.
    EXPECT_TRUE(text.contains(QStringLiteral("X-WAB-GENDER:1\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("ADR;HOME:;;Długa 5/3;"))) << text.toStdString();

    // A first card with telephones, mails, a revision and a birthday; a
    // second without them: nothing of the first reaches the person or the
    // next export.
    services.Screen->Answers = {true, true};
    // Each of the two imports uses one of the two prepared yes answers.
    ASSERT_TRUE(
        editor->ImportVCard(file("BEGIN:VCARD\r\nVERSION:2.1\r\nN:Nowak;Jan;;\r\nTITLE:Kierownik\r\n"
                                 "ROLE:Handlowiec\r\nTEL;CELL;VOICE:600100200\r\nEMAIL;PREF;INTERNET:jan@x.pl\r\n"
                                 "REV:20200101\r\nBDAY:19800501\r\nX-WAB-GENDER:2\r\n"
                                 "NOTE;CHARSET=UTF-8:nie czytana\r\nEND:VCARD\r\n")));
    EXPECT_EQ(f(&cds, "Stanowisko")->AsString(), QStringLiteral("Kierownik")) << "TITLE wins over ROLE";
    EXPECT_EQ(f(&cds, "plec")->AsInteger(), 1);
    EXPECT_TRUE(f(&cds, "uwagi_poufne")->AsString().isEmpty()) << "a line with parameters is ignored";
    EXPECT_EQ(DateTimeToQDate(f(&cds, "DataUrodzenia")->AsDateTime()), QDate(1980, 5, 1));
    // The export starts from an empty card too: the imported telephone,
    // mail and revision are no data of the person.
    ASSERT_TRUE(editor->ExportVCard(out));
    const QString first = read();
    // The name did reach the person's fields and comes back from them, which shows that the import
    // took effect and that the absences checked next are not due to an unread card.
    EXPECT_TRUE(first.contains(QStringLiteral("N:Nowak;Jan;;")));
    EXPECT_FALSE(first.contains(QStringLiteral("600100200"))) << first.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("jan@x.pl")));
    EXPECT_FALSE(first.contains(QStringLiteral("REV:20200101")));
    ASSERT_TRUE(
        editor->ImportVCard(file("BEGIN:VCARD\r\nVERSION:2.1\r\nN:Lis;Ola;;\r\nX-WAB-GENDER:1\r\nEND:VCARD\r\n")));
    EXPECT_EQ(f(&cds, "Nazwisko")->AsString(), QStringLiteral("Lis"));
    EXPECT_EQ(f(&cds, "plec")->AsInteger(), 0);
    EXPECT_TRUE(f(&cds, "DataUrodzenia")->IsNull()) << "the first card's birthday does not stay";
    EXPECT_TRUE(editor->Card().Cell.isEmpty());
    EXPECT_TRUE(editor->Card().PreferredEmail.isEmpty());
    EXPECT_TRUE(editor->Card().Revision.isEmpty());
    ASSERT_TRUE(editor->ExportVCard(out));
    const QString second = read();
    // Lines without a value are still written, with nothing after the colon, so the check is for
    // the empty line and not for its absence.
    EXPECT_TRUE(second.contains(QStringLiteral("TEL;CELL;VOICE:\r\n"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("REV:\r\n")));
    EXPECT_FALSE(second.contains(QStringLiteral("jan@x.pl")));

    // Files that are no card change nothing and say so.
    const QByteArray binary = QByteArray("BEGIN:VCARD\r\nN:Zly;;;\r\n") + QByteArray(4, '\0') + "\x01\xff";
    // About ten million characters in one line, framed by a proper first and last line, so only
    // the length can be the reason for refusing it. The 20 000 character case does the same on a
    // smaller scale.
    QByteArray longLine = "BEGIN:VCARD\r\nNOTE:" + QByteArray(10 * 1024 * 1024, 'x') + "\r\nEND:VCARD\r\n";
    const struct {
        const char *name;
        QByteArray bytes;
    } bad[] = {
        {"binary", binary},
        {"cut", QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nN:Ucieta;Ala;;\r\nTEL;CELL;VO")},
        {"10 MB line", longLine},
        {"one 20 000 character line", "BEGIN:VCARD\r\nNOTE:" + QByteArray(20000, 'x') + "\r\nEND:VCARD\r\n"},
        {"no header", QByteArray("N:Brak;;;\r\nEND:VCARD\r\n")},
    };
    // The recorded calls are cleared for each file, so every one must produce its own message. The
    // surname must still be Lis from the last good import; the cut card, for example, names Ucieta
    // and breaks off inside a TEL line with no END.
    for (const auto &b : bad) {
        SCOPED_TRACE(b.name);
        services.Screen->Calls.clear();
        EXPECT_FALSE(editor->ImportVCard(file(b.bytes)));
        EXPECT_EQ(calls(NotVCardMessage).size(), 1) << services.Screen->Calls.join(u'\n').toStdString();
        EXPECT_EQ(f(&cds, "Nazwisko")->AsString(), QStringLiteral("Lis"));
    }
    // Declining the question leaves the person as it is.
    services.Screen->Answers = {false};
    // This card is readable, so the refusal comes from the answer alone.
    EXPECT_FALSE(editor->ImportVCard(file("BEGIN:VCARD\r\nN:Inna;;;\r\nEND:VCARD\r\n")));
    EXPECT_EQ(f(&cds, "Nazwisko")->AsString(), QStringLiteral("Lis"));
    cds.Cancel();
}

// A file dropped on the editor's pages is imported as the open dialog's
// file is; a drop of something that is no local file changes nothing.
TEST_F(PersonEditor, AVCardDroppedOnThePagesIsImportedAndTheAttachmentSaysItIsNotAvailable)
{
    person(QStringLiteral("{P-D}"), QStringLiteral("Nazwisko = 'Przed', imiona = 'Ewa', plec = 0"));
    TShellEHR edit;
    TJSQLClientDataSet cds;
    auto editor = std::make_unique<TEHR>();
    openEditor(*editor, edit, cds, QStringLiteral("{P-D}"));
    // Sends the enter event and then the drop, and returns whether the enter was accepted. The
    // drop is sent even after a refused enter, so the drop handler has to judge the content by
    // itself. Both events only point to the mime data, which must live until sendEvent, a
    // synchronous call, has returned.
    const auto drop = [&editor](const QList<QUrl> &urls) {
        QMimeData mime;
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor.get(), &enter);
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor.get(), &dropped);
        return enter.isAccepted();
    };
    // A single yes is prepared although two files are dropped, as only the first is to be
    // imported.
    services.Screen->Answers = {true};
    const QString card = file("BEGIN:VCARD\r\nVERSION:2.1\r\nN:Upuszczona;Ola;;\r\nX-WAB-GENDER:1\r\nEND:VCARD\r\n");
    EXPECT_TRUE(
        drop({QUrl::fromLocalFile(card), QUrl::fromLocalFile(file("BEGIN:VCARD\r\nN:Druga;;;\r\nEND:VCARD\r\n"))}));
    EXPECT_EQ(f(&cds, "Nazwisko")->AsString(), QStringLiteral("Upuszczona")) << "the first dropped file";
    EXPECT_EQ(f(&cds, "plec")->AsInteger(), 0);

    services.Screen->Calls.clear();
    // The result of the enter event is not checked here; what counts is that the person stays the
    // same and that no question or message appears.
    drop({QUrl(QStringLiteral("https://example.com/karta.vcf"))});
    EXPECT_EQ(f(&cds, "Nazwisko")->AsString(), QStringLiteral("Upuszczona"));
    EXPECT_TRUE(services.Screen->Calls.isEmpty()) << services.Screen->Calls.join(u'\n').toStdString();

    // The attachment is the documents module's; until it exists the action says so.
    ASSERT_TRUE(editor->ActionAttach->isVisible());
    editor->ActionAttach->trigger();
    EXPECT_EQ(calls(TEHR::AttachUnavailableMessage).size(), 1) << services.Screen->Calls.join(u'\n').toStdString();
    cds.Cancel();
}

// "Nowa osoba..." of the persons place: the wizard for the view's
// counterparty, then the person editor on the new person.
TEST_F(PersonEditor, ThePersonsPlaceRunsTheWizardAndThenTheEditor)
{
    // The data module owns the shells the place is built on, so it is declared first and destroyed
    // last.
    TDHR hr;
    TDBPlacesHR place(hr.ShellHR, hr.ShellEHR);
    // This filter is the only source of the new person's counterparty; the final query expects
    // Firm although nobody types it.
    hr.ShellHR->SetKontrahFilter(Firm);
    QString editorCaption;
    // The handler must be set before GUI_Edit, which does not return until the dialogs are closed.
    // It takes the wizard, and a second handler set inside it takes the editor.
    WhenModalShown([&editorCaption](QWidget *w) {
        auto *wizard = qobject_cast<TENewHRWizard *>(w);
        ASSERT_NE(wizard, nullptr) << w->metaObject()->className();
        EXPECT_EQ(wizard->CurrentPage(), int(TENewHRWizard::pgHR));
        QTest::keyClicks(wizard->FRDaneHR->ENazwisko, QStringLiteral("Zielonka"));
        QTest::keyClicks(wizard->FRDaneHR->EImie1, QStringLiteral("Ola"));
        // Nobody else is named Zielonka, so the wizard goes straight from the data page to the
        // last one without stopping at the duplicates.
        wizard->ButtonNext->click();
        EXPECT_EQ(wizard->CurrentPage(), int(TENewHRWizard::pgFinish));
        EXPECT_TRUE(wizard->LSummary->text().contains(QStringLiteral("Zielonka")));
        WhenModalShown(
            [&editorCaption](QWidget *e) {
                auto *editor = qobject_cast<TEHR *>(e);
                ASSERT_NE(editor, nullptr) << e->metaObject()->className();
                // The window title and the surname are stored for the check after the dialogs
                // close, giving "Dane osobowe|Zielonka" when the editor opened on the person just
                // made.
                editorCaption = editor->windowTitle() + u'|' + editor->FRDaneHR->ENazwisko->text();
                // Closes the editor, without which the modal call would not end. The person is
                // still found by the query below, so the wizard had saved it and cancelling the
                // editor does not take it back.
                editor->CancelAndClose();
            },
            wizard);
        // Clicked only after the handler for the editor is in place, because the editor opens as a
        // result of finishing the wizard.
        wizard->ButtonFinish->click();
    });
    EXPECT_TRUE(place.GUI_Edit(Variant::Null(), pemNew, Variant(0), 0));
    EXPECT_EQ(editorCaption, QStringLiteral("Dane osobowe|Zielonka"));
    EXPECT_EQ(
        one(QStringLiteral("SELECT CONCAT_WS('|', kontrGUID, imiona, plec) FROM osoby WHERE Nazwisko = 'Zielonka'")),
        Firm + QStringLiteral("|Ola|0"));
}

}   // namespace
