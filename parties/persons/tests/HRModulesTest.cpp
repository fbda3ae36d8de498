// The HR data modules on the server: the handlers of a person's row, leave
// plans and their substitutes, user accounts and their enciphered
// passwords, feature rows by rights group, the dictionaries module's lists
// and the server's counterparty filter list with its change check.

#include "PersonsSuite.h"

#include "parties/persons/D_HR.h"
#include "parties/persons/D_SlownikiHR.h"
#include "parties/persons/ShellEHR.h"
#include "parties/persons/ShellHR.h"
#include "parties/persons/ShellsHRDict.h"

#include "appmodules/ModuleClasses.h"
#include "bases/F_DBChild.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "shells/DescribedShell.h"
#include "shells/ShellViewsLookupDS.h"

#include "core/DateTime.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "settings/StationSecret.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "support/Picture.h"

namespace {

// The fixture gives the tests an employee, his substitute and a configuration folder, and the
// tests then work on real module objects against the server. Most of them build their own TDHR
// after preparing the rows, because its creation already opens lists. What the user would be shown
// is read from the screen's Calls, and what was sent to the server from Trace.
class HRModules : public PersonsSuite {
protected:
    void SetUp() override
    {
        PersonsSuite::SetUp();
        // The station's key lives in a configuration folder of the test's own.
        savedConfig = qgetenv("XDG_CONFIG_HOME");
        // The folder belongs to the fixture object, which the test framework makes anew for each
        // test, so a station key made by one test is not found by the next.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        person(QStringLiteral("{E-ADAM}"), QStringLiteral("Nazwisko = 'Adamski', Imie1 = 'Adam', imiona = 'Adam', pracownik = 1"));
        person(QStringLiteral("{E-ZAST}"), QStringLiteral("Nazwisko = 'Zastępca', Imie1 = 'Zenon', imiona = 'Zenon', pracownik = 1"));
        // {E-ADAM} has {E-ZAST} as his first substitute, which the leave test relies on; {E-ZAST}
        // has none.
        conn->ExecuteDirect(QStringLiteral("INSERT INTO Pracownicy (GUID, NrEwidencyjny, Zast1GUID) VALUES "
                                           "('{E-ADAM}', '7', '{E-ZAST}'), ('{E-ZAST}', '8', '')"));
    }
    void TearDown() override
    {
        // The variable belongs to the whole process, so it is put back before other suites run.
        qputenv("XDG_CONFIG_HOME", savedConfig);
        PersonsSuite::TearDown();
    }
    QTemporaryDir config;
    QByteArray savedConfig;
    // The year matches the 2026 dates written in the SQL texts of the leave test.
    static QDate june(int day) { return QDate(2026, 6, day); }
    TField *f(TDataSet *ds, const char *name) { return ds->FieldByName(QString::fromLatin1(name)); }
};

// The test of many counterparties has a database of its own: its
// counterparties and persons go with that database, instead of being deleted
// row by row (through the registers' triggers) before the next test.
class HRModulesAtScale : public HRModules {};

TEST_F(HRModules, APeselTypedIntoAPersonWithoutABirthDateGivesTheDate)
{
    // The trace is emptied before the module is made, so the counts below cover its creation
    // alone.
    Trace.clear();
    TDHR hr;
    ASSERT_TRUE(hr.cdsHR->Active());
    // Neither list of the persons' counterparties is read by the module's
    // creation: each is read by its first user.
    EXPECT_EQ(traced(QStringLiteral("AS Symbol, K.Nazwa, K.GUID")), 0);
    EXPECT_EQ(traced(QStringLiteral("SEARCH_HR_FILTER_KONTRAH_DATASET")), 0);
    EXPECT_TRUE(hr.cdsHR->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("{E-ADAM}"))));
    ASSERT_TRUE(hr.ShellEHR->EditRecord(Variant(QStringLiteral("{E-ADAM}")), TPersistentDataSetBrowseShell::saEdit));
    TDataSet *row = hr.cdsEHR;
    EXPECT_EQ(f(row, "AZAM_KodPocztowy")->EditMask(), QStringLiteral("!99-999;1;*"));
    EXPECT_EQ(f(row, "AMEL_KodPocztowy")->EditMask(), QStringLiteral("!00-000;1;*"));
    row->Edit();
    // In a PESEL the month carries the century: in 05 23 15 the 23 is 20 + 3, March of the 2000s,
    // which gives 2005-03-15. The last digit 8 is the right check digit, so no message may appear.
    f(row, "NrPesel")->SetAsString(QStringLiteral("05231512348"));
    EXPECT_EQ(DateTimeToQDate(f(row, "DataUrodzenia")->AsDateTime()), QDate(2005, 3, 15));
    EXPECT_TRUE(services.Screen->Calls.isEmpty()) << services.Screen->Calls.join(u';').toStdString();

    // A birth date typed while the PESEL is incomplete writes its six digits.
    f(row, "NrPesel")->SetAsString(QString());
    // The PESEL is emptied first, since the date fills it only while it is incomplete. A month of
    // the 1900s has nothing added, so 1980-05-01 gives 80 05 01.
    f(row, "DataUrodzenia")->SetAsDateTime(QDateToDateTime(QDate(1980, 5, 1)));
    EXPECT_EQ(f(row, "NrPesel")->AsString(), QStringLiteral("800501"));
    // A wrong NIP typed is refused through the row's handler.
    f(row, "NrNIP")->SetAsString(QStringLiteral("5260001247"));
    EXPECT_EQ(f(row, "NrNIP")->AsString(), QString());
    EXPECT_TRUE(services.Screen->Calls.contains(QStringLiteral("MessageBox4:Niepoprawny numer NIP|")));
    // The typed values are dropped here, so the next person is opened without pending changes.
    hr.ShellEHR->CancelChanges();

    // Without the setting the person has no postal-code masks.
    RegKelt()->WriteBool(TDHR::PostalCodeMaskSetting, false);
    ASSERT_TRUE(hr.ShellEHR->EditRecord(Variant(QStringLiteral("{E-ZAST}")), TPersistentDataSetBrowseShell::saEdit));
    EXPECT_EQ(f(row, "AZAM_KodPocztowy")->EditMask(), QString());
}

TEST_F(HRModules, ALeaveIsCorrectedAndCheckedAgainstTheSubstitute)
{
    // Adam's own leave covers the whole of June. If it counted, the checks below that expect no
    // collision would fail.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO plan_urlopow (GUID_Pracownika, UrlopOd, UrlopDo) VALUES "
                                       "('{E-ZAST}', '2026-06-20', '2026-06-25'), ('{E-ADAM}', '2026-06-01', '2026-06-30')"));
    // The ends touching collide; the day after does not; the employee's own leave never counts.
    EXPECT_TRUE(HasSubstituteLeaveCollision(QStringLiteral("{E-ADAM}"), QStringLiteral("{E-ZAST}"), QString(), june(20), june(10)));
    EXPECT_FALSE(HasSubstituteLeaveCollision(QStringLiteral("{E-ADAM}"), QStringLiteral("{E-ZAST}"), QString(), june(19), june(10)));
    conn->ExecuteDirect(QStringLiteral("UPDATE plan_urlopow SET UrlopOd = '2026-06-21' WHERE GUID_Pracownika = '{E-ZAST}'"));
    // The same period of 10 to 20 June now ends the day before the substitute's leave begins.
    EXPECT_FALSE(HasSubstituteLeaveCollision(QStringLiteral("{E-ADAM}"), QStringLiteral("{E-ZAST}"), QString(), june(20), june(10)));
    // The substitute given in the second place counts like the first, and an empty GUID in the
    // other place matches nobody.
    EXPECT_TRUE(HasSubstituteLeaveCollision(QStringLiteral("{E-ADAM}"), QString(), QStringLiteral("{E-ZAST}"), june(21), june(10)));
    // The date is put back because the typed leave below must meet a substitute's leave starting
    // on the 20th.
    conn->ExecuteDirect(QStringLiteral("UPDATE plan_urlopow SET UrlopOd = '2026-06-20' WHERE GUID_Pracownika = '{E-ZAST}'"));

    TDHR hr;
    // The employee must be set before the refresh; a row appended later takes its GUID_Pracownika
    // from it.
    hr.ShellEPlanUrlopow->EmployeeGUID = QStringLiteral("{E-ADAM}");
    hr.ShellEPlanUrlopow->RefreshCycle(false);
    ASSERT_TRUE(hr.ShellEPlanUrlopow->LastErrorMessage.isEmpty()) << hr.ShellEPlanUrlopow->LastErrorMessage.toStdString();
    TDataSet *plan = hr.cdsEPlanUrlopow;
    plan->Append();
    EXPECT_EQ(f(plan, "GUID_Pracownika")->AsString(), QStringLiteral("{E-ADAM}"));
    // A start without an end is no period yet, so nothing is checked or said.
    f(plan, "UrlopOd")->SetAsDateTime(QDateToDateTime(june(20)));
    EXPECT_TRUE(services.Screen->Calls.isEmpty());
    // The end of 10 June lies before the start of 20 June, so it is moved to the start, leaving a
    // leave of one day.
    f(plan, "UrlopDo")->SetAsDateTime(QDateToDateTime(june(10)));
    EXPECT_EQ(DateTimeToQDate(f(plan, "UrlopDo")->AsDateTime()), june(20));
    // The order matters: the range is corrected first, and the collision is then looked for with
    // 20 to 20 June, which touches the first day of the substitute's leave.
    EXPECT_EQ(services.Screen->Calls,
              (QStringList{QStringLiteral("MessageBox0:Niepoprawny zakres dat !|"),
                           QStringLiteral("MessageBox7:Zachodzi kolizja między terminami urlopów pracownika|oraz "
                                          "pracowników go zastępujących")}));
    plan->Post();
    EXPECT_EQ(hr.ShellEPlanUrlopow->ApplyChanges(-1), 0) << "the warning does not block saving";
    // Both dates are in the condition because Adam already has a leave for the whole month, which
    // must not be counted.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM plan_urlopow WHERE GUID_Pracownika = '{E-ADAM}' AND UrlopOd = "
                                 "'2026-06-20' AND UrlopDo = '2026-06-20'")),
              QStringLiteral("1"));
}

TEST_F(HRModules, ANewUserAccountIsValidThisYearAndItsPasswordIsNeverShown)
{
    TDHR hr;
    // The clock is replaced before the row is appended, since the validity dates are filled in at
    // that moment: 14 December 2026 gives 1 January to 31 December 2026.
    hr.Today = [] { return QDate(2026, 12, 14); };
    ASSERT_TRUE(hr.ShellEHR->EditRecord(Variant(QStringLiteral("{E-ADAM}")), TPersistentDataSetBrowseShell::saEdit));
    hr.OpenUserAccounts(QStringLiteral("{E-ADAM}"));
    TDataSet *acc = hr.cdsEUserAccount;
    // The account rows come to the program without the password column. The password goes only
    // through SetUserAccountPassword and UserAccountPassword.
    EXPECT_EQ(acc->FindField(QStringLiteral("haslo")), nullptr);
    acc->Append();
    const struct {
        const char *field, *value;
    } cases[] = {{"osobaGUID", "{E-ADAM}"}, {"status", "1"}, {"typ", "2"}, {"mail", "?"}, {"RecType", "0"}};
    for (const auto &c : cases)
        EXPECT_EQ(f(acc, c.field)->AsString(), QString::fromLatin1(c.value)) << c.field;
    EXPECT_EQ(DateTimeToQDate(f(acc, "data_od")->AsDateTime()), QDate(2026, 1, 1));
    EXPECT_EQ(DateTimeToQDate(f(acc, "data_do")->AsDateTime()), QDate(2026, 12, 31));
    const QString guid = f(acc, "GUID")->AsString();
    // A GUID in braces has 32 digits, 4 hyphens and 2 braces, 38 characters. It is given at
    // Append, so it can be used as the account's key before the row is saved.
    EXPECT_EQ(guid.size(), 38);
    f(acc, "login")->SetAsString(QStringLiteral("adam@poczta"));
    acc->Post();
    // The row must be on the server before a password is set, because setting one for an account
    // that does not exist fails.
    ASSERT_EQ(hr.cdsEUserAccount->ApplyUpdates(0), 0);
    // The second argument is the account left out of the search: the login is taken for another
    // account but free for the one that holds it.
    EXPECT_FALSE(hr.IsLoginFree(QStringLiteral("adam@poczta"), QStringLiteral("{inne}")));
    EXPECT_TRUE(hr.IsLoginFree(QStringLiteral("adam@poczta"), guid));
    // The login must be compared as plain text. Were it joined into the condition unquoted,
    // '1'='1' would match the stored account and the login would be reported as taken.
    EXPECT_TRUE(hr.IsLoginFree(QStringLiteral("x' OR '1'='1"), QStringLiteral("{inne}")));

    // The password holds a Polish letter and an apostrophe, so both the enciphering and the SQL
    // text must carry them unchanged.
    ASSERT_TRUE(hr.SetUserAccountPassword(guid, QStringLiteral("Tajne-hasło'1")));
    const QString stored = one(QStringLiteral("SELECT haslo FROM user_account WHERE GUID = '%1'").arg(guid));
    EXPECT_FALSE(stored.contains(QStringLiteral("Tajne")));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("tarnik2:")));
    QString error;
    // The server answers the password to the owner's session only (and to an
    // administrator's, for a public account to everyone's).
    EXPECT_EQ(hr.UserAccountPassword(guid, &error), QString());
    // The session is logged as {E-ADAM}, the osobaGUID of the account, which makes him its owner.
    LogProgramSession(QStringLiteral("{E-ADAM}"), QStringLiteral("adam"));
    EXPECT_EQ(hr.UserAccountPassword(guid, &error), QStringLiteral("Tajne-hasło'1"));
    EXPECT_EQ(error, QString());
    // A password changed on the server (one character of its cipher text) is
    // refused with the reason, never read as garbage or as no password.
    const int at = int(stored.size()) - 8;
    QString changed = stored;
    // An "A" becomes "B" and anything else becomes "A", so the character surely differs from the
    // stored one.
    changed[at] = stored.at(at) == u'A' ? u'B' : u'A';
    conn->ExecuteDirect(QStringLiteral("UPDATE user_account SET haslo = '%1' WHERE GUID = '%2'").arg(changed, guid));
    EXPECT_EQ(hr.UserAccountPassword(guid, &error), QString());
    EXPECT_TRUE(error.contains(QStringLiteral("prosimy wpisać je ponownie"))) << error.toStdString();
    // A good password is stored again, so that the failure after the key is removed comes from the
    // key and not from the damaged text.
    ASSERT_TRUE(hr.SetUserAccountPassword(guid, QStringLiteral("Tajne-hasło'1"), &error));
    EXPECT_FALSE(hr.SetUserAccountPassword(QStringLiteral("{brak}"), QStringLiteral("x"), &error));
    EXPECT_FALSE(error.isEmpty()) << "no such account is no success";
    // Another station: a key of its own.
    ASSERT_TRUE(QFile::remove(StationSecretKeyFileName()));
    QString other;
    // The call is made so that a new key comes into use in place of the removed one; its
    // enciphered result is not looked at.
    ASSERT_TRUE(ProtectStationSecret(QStringLiteral("x"), other, error));
    EXPECT_EQ(hr.UserAccountPassword(guid, &error), QString()) << "another station's key reads nothing";
    EXPECT_TRUE(error.contains(QStringLiteral("prosimy wpisać je ponownie"))) << error.toStdString();
}

TEST_F(HRModules, FeatureRowsAreSeenByTheirRightsGroupAndDatesByTheirClass)
{
    // The class has a first date and no second one. That decides the two texts expected below for
    // rows in which no date is filled.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO osoby_klasy_cech (idn, nazwa_klasy, ma_date1, ma_date2) VALUES "
                                       "(1, 'Uprawnienia', 1, 0)"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO osoby_cechy (idn, klasa_cech, opis) VALUES (10, 1, 'Wózek widłowy')"));
    person(QStringLiteral("{G-MAG}"), QStringLiteral("rodzaj = 0, Nazwisko = 'Magazyn'"));
    // Both employees have the same feature and differ only in the group of the row, so the group
    // alone decides who sees which.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO umiejetnosci (GUID_Pracownika, IdnDetalu, ugrpGUID) VALUES "
                                       "('{E-ADAM}', 10, 'ALL'), ('{E-ZAST}', 10, '{G-MAG}')"));
    // Adam belongs to "ALL" but not to {G-MAG}: as a plain user he gets his own row only, as an
    // administrator both.
    member(QStringLiteral("{E-ADAM}"), QStringLiteral("ALL"));
    LoggedOsobaGUID() = QStringLiteral("{E-ADAM}");
    const struct {
        bool admin;
        QStringList rows;
    } cases[] = {{false, {QStringLiteral("{E-ADAM}")}},
                 {true, {QStringLiteral("{E-ADAM}"), QStringLiteral("{E-ZAST}")}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.admin);
        // The user is installed before the shell is set up and refreshed, so the rows are asked
        // for with this user's rights.
        Services::Install<IUser>(std::make_shared<LevelUser>(1, c.admin));
        TJSQLClientDataSet cds;
        cds.SetSQLConnection(conn.get());
        // The shell keeps a pointer to the dataset, so it is declared after it and destroyed
        // before it. Each case has a fresh pair and reads nothing left by the other.
        TShellPotencjalHR shell;
        shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("U"), QStringLiteral("Idn"));
        shell.RefreshCycle(false);
        // RefreshCycle leaves a failure in LastErrorMessage. Without this check a failed statement
        // would look like a user who sees no rows.
        ASSERT_TRUE(shell.LastErrorMessage.isEmpty()) << shell.LastErrorMessage.toStdString();
        QStringList rows;
        for (cds.First(); !cds.Eof(); cds.Next()) {
            rows << cds.FieldByName(QStringLiteral("GUID_Pracownika"))->AsString();
            // "brak" stands for a date the class has but the row lacks, "nie dotyczy" for a date
            // the class does not have.
            EXPECT_EQ(cds.FieldByName(QStringLiteral("DataNadania"))->AsString(), QStringLiteral("brak"));
            EXPECT_EQ(cds.FieldByName(QStringLiteral("DataWaznosci"))->AsString(), QStringLiteral("nie dotyczy"));
        }
        // The rows are sorted because the test expects no order from the statement.
        rows.sort();
        EXPECT_EQ(rows, c.rows);
    }
    // A new feature row's group: "ALL" while the setting is off.
    TJSQLClientDataSet rowsCds;
    rowsCds.SetSQLConnection(conn.get());
    TShellEPotencjalHR rowsShell;
    rowsShell.EmployeeGUID = QStringLiteral("{E-ADAM}");
    rowsShell.Setup(&rowsCds, rowsCds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("U"),
                    QStringLiteral("idn"));
    rowsShell.RefreshCycle(false);
    // The logged group is set before the first Append, so "ALL" below comes from the setting being
    // off and not from a missing group.
    LoggedUgrpGUID() = QStringLiteral("{G-MAG}");
    rowsCds.Append();
    EXPECT_EQ(rowsCds.FieldByName(QStringLiteral("ugrpGUID"))->AsString(), QStringLiteral("ALL"));
    // The row is cancelled, so nothing is stored and the next Append starts a new row with its own
    // defaults.
    rowsCds.Cancel();
    // The shell is already open when the setting changes and the next Append follows it, so the
    // setting is read for each new row.
    RegKelt()->WriteBool(TShellEPotencjalHR::InitGroupSetting, true, QStringLiteral("Place"));
    rowsCds.Append();
    EXPECT_EQ(rowsCds.FieldByName(QStringLiteral("ugrpGUID"))->AsString(), QStringLiteral("{G-MAG}"));
    rowsCds.Cancel();
}

// The dictionaries that are only a statement are described shells: each keeps
// the class name its remembered record and stored texts are kept under, its
// object name, its alias and key, its check column and its place number.
TEST_F(HRModules, DescribedDictionaryShellsKeepTheirNames)
{
    TDSlownikiHR dict;
    TDHR hr;
    struct Case {
        TDescribedShell *shell;
        const char *className, *objectName, *alias, *key, *checkField;
        int place;
    };
    // The expected names are written out and not derived from the member names, since these may
    // differ: ShellKlasyfStanowisk carries the names of TShellKlasyfikacjaCech. Changing a name
    // here means that what users have stored under the old one is no longer found.
    const Case cases[] = {
        {hr.ShellKlasyfStanowisk, "TShellKlasyfikacjaCech", "ShellKlasyfikacjaCech", "ks", "Idn", "", 0},
        {dict.ShellCechyStanowisk, "TShellCechyStanowisk", "ShellCechyStanowisk", "C", "GUID", "", 0},
        {dict.ShellCechyHR, "TShellCechyHR", "ShellCechyHR", "OC", "idn", "", 5014},
        {dict.ShellKategPracow, "TShellKategPracow", "ShellKategPracow", "KP", "idn", "Checked", 0},
        {dict.ShellGrupyMacierzyste, "TShellGrupyMacierzyste", "ShellGrupyMacierzyste", "", "GUID", "", 0},
        {dict.ShellEMiejZatrGUS, "TShellEMiejZatrGUS", "ShellEMiejZatrGUS", "", "GUID", "", 0},
        {dict.ShellStanowiska, "TShellStanowiska", "ShellStanowiska", "", "GUID", "Checked", 0},
        {dict.ShellEStanowiska, "TShellEStanowiska", "ShellEStanowiska", "", "GUID", "", 0},
    };
    for (const Case &c : cases) {
        ASSERT_NE(c.shell, nullptr) << c.className;
        // The shells share the C++ type TDescribedShell, so the class name has to come from the
        // description each was made with.
        EXPECT_EQ(ShellClassName(c.shell), QLatin1String(c.className));
        EXPECT_EQ(c.shell->objectName(), QLatin1String(c.objectName));
        EXPECT_EQ(c.shell->TableAlias, QLatin1String(c.alias)) << c.className;
        EXPECT_EQ(c.shell->KeyFieldName, QLatin1String(c.key)) << c.className;
        EXPECT_EQ(c.shell->CheckFieldName, QLatin1String(c.checkField)) << c.className;
        EXPECT_EQ(c.shell->PlaceNumber, c.place) << c.className;
        QString sql;
        c.shell->GetDefaultSQL(sql);
        // The statement is looked up under the expected class name, which shows that a shell
        // carries the name and the SQL of the same description.
        EXPECT_EQ(sql, FindShellDescription(QLatin1String(c.className))->Statement);
    }
}

TEST_F(HRModules, TheDictionariesModuleOpensItsListsAndAClassNeedsAName)
{
    conn->ExecuteDirect(QStringLiteral("INSERT INTO osoby_klasy_cech (nazwa_klasy, ma_date1) VALUES ('Badania', 1)"));
    TDSlownikiHR dict;
    // The casts give the list one element type; the members are of different dataset classes.
    for (TDataSet *ds : {static_cast<TDataSet *>(dict.cdsStanowiska), static_cast<TDataSet *>(dict.cdsKlasyStanowisk),
                         static_cast<TDataSet *>(dict.cdsCechyStanowisk), static_cast<TDataSet *>(dict.cdsCechyHR),
                         static_cast<TDataSet *>(dict.cdsKlasyCech), static_cast<TDataSet *>(dict.cdsKategPracow),
                         static_cast<TDataSet *>(dict.cdsMiejZatrGUS), static_cast<TDataSet *>(dict.cdsGrupyMacierzyste)})
        EXPECT_TRUE(ds->Active()) << ds->Name().toStdString();
    EXPECT_EQ(dict.CDS_Serwis->RecordCount(), 3);
    ASSERT_TRUE(dict.cdsKlasyCech->Locate(QStringLiteral("nazwa_klasy"), Variant(QStringLiteral("Badania"))));
    // The flags are numbers shown as words. ma_date2 was left out of the INSERT and still shows
    // "NIE".
    EXPECT_EQ(dict.cdsKlasyCech->FieldByName(QStringLiteral("ma_date1"))->DisplayText(), QStringLiteral("TAK"));
    EXPECT_EQ(dict.cdsKlasyCech->FieldByName(QStringLiteral("ma_date2"))->DisplayText(), QStringLiteral("NIE"));

    dict.cdsKlasyCech->Append();
    // The result is the number of rows refused: the new row has no name, so it is 1 and the
    // message is shown.
    EXPECT_EQ(dict.ShellKlasyCech->ApplyChanges(-1), 1);
    EXPECT_EQ(services.Screen->Calls.value(0), QStringLiteral("MessageBox7:Nie podano nazwy klasy!|"));
    // The refused row stays in the dataset as the current one, so the user can complete it and
    // save again without typing it anew.
    dict.cdsKlasyCech->Edit();
    dict.cdsKlasyCech->FieldByName(QStringLiteral("nazwa_klasy"))->SetAsString(QStringLiteral("Szkolenia"));
    EXPECT_EQ(dict.ShellKlasyCech->ApplyChanges(-1), 0) << dict.ShellKlasyCech->LastErrorMessage.toStdString();
    // The flags were not set in the new row and are stored as 0 and 0, not as NULL; CONCAT with a
    // NULL would give NULL instead of "00".
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT(ma_date1, ma_date2) FROM osoby_klasy_cech WHERE nazwa_klasy = 'Szkolenia'")),
              QStringLiteral("00"));
}

TEST_F(HRModules, TheServerCounterpartyListSaysWhenItChanged)
{
    // The second counterparty has no symbol, which makes the list fall back on its name.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{K-A}', 'ALFA', 'Alfa'), "
                                       "('{K-B}', '', 'Beta Spółka')"));
    person(QStringLiteral("{P-A}"), QStringLiteral("Nazwisko = 'Aaa', kontrGUID = '{K-A}'"));
    // The only person of {K-B} is inactive: the counterparty stays in the list, but its count is
    // 0.
    person(QStringLiteral("{P-B}"), QStringLiteral("Nazwisko = 'Bbb', kontrGUID = '{K-B}', nieaktywny = 1"));
    const QString list = QStringLiteral("CALL erp_hr_tools('SEARCH_HR_FILTER_KONTRAH_DATASET', '', '', '', '', '')");
    const QString check = QStringLiteral("CALL erp_hr_tools('SEARCH_HR_FILTER_KONTRAH_DATASET', '', 'CHECKTIME', '', '', '')");
    // "1" means that the list must be read, "0" that the copy this session read last still holds.
    EXPECT_EQ(one(check), QStringLiteral("1")) << "nothing read yet";
    auto rows = conn->ExecuteQuery(list);
    ASSERT_TRUE(rows);
    QStringList got;
    for (int i = 0; i < rows->RowCount(); ++i)
        got << QStringLiteral("%1|%2|%3").arg(VarToStr(rows->Value(i, rows->IndexOf(QStringLiteral("KontrGUID")))),
                                            VarToStr(rows->Value(i, rows->IndexOf(QStringLiteral("KontrSymbol")))),
                                            VarToStr(rows->Value(i, rows->IndexOf(QStringLiteral("IleOsob")))));
    // Two fixed entries come before the counterparties. Without a symbol the first ten characters
    // of the name are shown, so "Beta Spółka" becomes "Beta Spółk".
    EXPECT_EQ(got, (QStringList{QStringLiteral("ALL|  wszyscy|5"), QStringLiteral("OUR|  z naszej firmy|3"),
                                QStringLiteral("{K-A}|ALFA|1"), QStringLiteral("{K-B}|Beta Spółk|0")}));
    // Reading the list is what sets the check back; the check itself does not.
    EXPECT_EQ(one(check), QStringLiteral("0"));
    // Another session renames the counterparty: this one is told.
    TSQLConnection other;
    // The second connection has the same parameters but a session of its own, so the change is not
    // made by the session that asks about it.
    other.SetParams(conn->Params());
    other.Open();
    other.ExecuteDirect(QStringLiteral("UPDATE kontrah SET nazwa = 'Alfa S.A.' WHERE GUID = '{K-A}'"));
    EXPECT_EQ(one(check), QStringLiteral("1"));
    // The list is read again between the two changes; otherwise the next "1" could still be the
    // answer to the renaming.
    conn->ExecuteQuery(list);
    other.ExecuteDirect(QStringLiteral("DELETE FROM osoby WHERE GUID = '{P-B}'"));
    EXPECT_EQ(one(check), QStringLiteral("1")) << "a deleted person";
    conn->ExecuteQuery(list);
    // Here a time is passed along with the check. It lies after the changes made above, so there
    // is nothing newer to report.
    EXPECT_EQ(one(QStringLiteral("CALL erp_hr_tools('SEARCH_HR_FILTER_KONTRAH_DATASET', '', 'CHECKTIME', '2999-01-01 "
                                 "00:00:00', '', '')")),
              QStringLiteral("0"));

    // The module reads the list at its first use, without a change check
    // before it; the next uses read nothing; a refresh asks only the check
    // while nothing changed.
    Trace.clear();
    TDHR hr;
    EXPECT_EQ(traced(QStringLiteral("SEARCH_HR_FILTER_KONTRAH_DATASET")), 0) << "nothing read at the creation";
    // The list is reached through a method and not a member, because the first call is what reads
    // it.
    ASSERT_NE(hr.cds_HR_Filter_Kontrah(), nullptr);
    // "ALL", "OUR" and {K-A} remain. {K-B} went out of the list with its only person.
    EXPECT_EQ(hr.cds_HR_Filter_Kontrah()->RecordCount(), 3);
    EXPECT_EQ(traced(QStringLiteral("'CHECKTIME'")), 0);
    // The method has been called twice by now, yet one statement was sent: the second call used
    // the list already held.
    EXPECT_EQ(traced(QStringLiteral("SEARCH_HR_FILTER_KONTRAH_DATASET")), 1);
    Trace.clear();
    hr.RefreshKontrahFilterIfNeeded();
    // Both the reading and the check contain this name, so one statement in total, being the check
    // counted on the next line, means that the list was not read again.
    EXPECT_EQ(traced(QStringLiteral("SEARCH_HR_FILTER_KONTRAH_DATASET")), 1);
    EXPECT_EQ(traced(QStringLiteral("'CHECKTIME'")), 1);
}

// The counterparty filter's list and its change check at 5 000
// counterparties with persons, their texts far past what the session lets
// GROUP_CONCAT join (a check built on such a join misses a change past its
// cut, as it did at 100 000 under the server's default; the times at
// 100 000 are bench/persons_bench's); a list that cannot be read is shown
// to the user, not only written to the log.
TEST_F(HRModulesAtScale, TheCounterpartyListWorksAtManyCounterpartiesAndAFailureIsShown)
{
    // Each name has at least 40 characters, so 5 000 of them make over 200 000, while a join would
    // be cut at 4096 bytes, after about a hundred names. The limit holds for this session and is
    // set before the module uses it.
    conn->ExecuteDirect(QStringLiteral("SET SESSION group_concat_max_len = 4096"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) SELECT CONCAT('{K-', seq, '}'), "
                                       "CONCAT('KON', seq), CONCAT('Kontrahent o dość długiej nazwie numer ', seq) "
                                       "FROM seq_1_to_5000"));
    // Each person gets the counterparty of the same number, so none of the 5 000 is left out of
    // the list for want of persons.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO osoby (GUID, Nazwisko, kontrGUID) SELECT CONCAT('{P-', seq, '}'), "
                                       "CONCAT('Osoba', seq), CONCAT('{K-', seq, '}') FROM seq_1_to_5000"));
    const QString check = QStringLiteral("CALL erp_hr_tools('SEARCH_HR_FILTER_KONTRAH_DATASET', '', 'CHECKTIME', '', '', '')");
    TDHR hr;
    EXPECT_TRUE(services.Screen->Calls.filter(QStringLiteral("ShowError:")).isEmpty())
        << services.Screen->Calls.join(u'\n').toStdString();
    // The register's persons come in the background: neither its sort nor
    // its clone (the active persons) takes them all at its open.
    ASSERT_TRUE(hr.cdsHR->Active());
    // The module has been created and its register is open, but rows are still arriving. Code that
    // needs the complete register must wait until Fetching is false.
    EXPECT_TRUE(hr.cdsHR->Fetching());
    EXPECT_FALSE(hr.cdsHRClone->Active());
    ASSERT_NE(hr.cds_HR_Filter_Kontrah(), nullptr);
    // These are the 5 000 counterparties with "ALL" and "OUR". The server makes the list, so it is
    // complete while the persons are still being fetched.
    EXPECT_EQ(hr.cds_HR_Filter_Kontrah()->RecordCount(), 5002);
    // The clone is made once the last person is in.
    while (hr.cdsHR->Fetching())
        QCoreApplication::processEvents();
    // The fixture's own persons come on top of the 5 000 inserted here.
    EXPECT_GT(hr.cdsHR->RecordCount(), 5000);
    EXPECT_EQ(hr.cdsHRClone->RecordCount(), hr.cdsHR->RecordCount());
    EXPECT_EQ(one(check), QStringLiteral("0"));
    // A change of one counterparty among them is seen; so is one more.
    conn->ExecuteDirect(QStringLiteral("UPDATE kontrah SET symbol = 'KON-X' WHERE GUID = '{K-3777}'"));
    // Counterparty 3777 lies far beyond the point where a joined text would have been cut.
    EXPECT_EQ(one(check), QStringLiteral("1"));
    // The module reads over the session the test asks on, so its refresh also sets the check back
    // to "0".
    hr.RefreshKontrahFilterIfNeeded();
    EXPECT_EQ(one(check), QStringLiteral("0"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{K-N}', 'NOWY', 'Nowy')"));
    EXPECT_EQ(one(check), QStringLiteral("0")) << "a counterparty without persons is not in the list";
    conn->ExecuteDirect(QStringLiteral("UPDATE osoby SET kontrGUID = '{K-N}', aLocaltime = '2000-01-01' "
                                       "WHERE GUID = '{P-5}'"));
    // The person moved to {K-N} was given a time in the year 2000, so a check that looked only for
    // a time newer than the last reading would miss the move.
    EXPECT_EQ(one(check), QStringLiteral("1"));

    // The server cannot read the list: the user is told.
    conn->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE sys_deleted_rows (x INT)"));
    // A temporary table hides the real one of the same name for this session, and its single
    // column x makes the server's reading fail. The calls are emptied first, so only messages of
    // this refresh are counted.
    services.Screen->Calls.clear();
    hr.RefreshKontrahFilterIfNeeded();
    // Exactly one message is expected: the failure is neither silent nor reported twice.
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("ShowError:") + TDHR::FilterKontrahErrorMessage).size(), 1)
        << services.Screen->Calls.join(u'\n').toStdString();
    // The real table is visible to this session again, so later statements on the same connection
    // work.
    conn->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE sys_deleted_rows"));
}

TEST_F(HRModules, OwnGroupRowsAreAllTheServerGives)
{
    // rodzaj = 0 marks a group; the row below leaves rodzaj out and counts as a person.
    person(QStringLiteral("{G-X}"), QStringLiteral("rodzaj = 0, Nazwisko = 'Iks'"));
    person(QStringLiteral("{P-X}"), QStringLiteral("Nazwisko = 'Osoba'"));
    // Only a logged user may ask for them: the connection's session.
    EXPECT_FALSE(AddPersonToOwnGroups(QStringLiteral("{G-X}"), 1)) << "without a logon";
    // The logon row is tied to this connection by CONNECTION_ID() and to the running server by
    // _sys_logon_boot(), so it vouches for this session only. It lives in the separate database
    // named after the main one with "_auth" added.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO `%1_auth`._db_logons (session_key_sha, session_key, server_boot, "
                                       "connection_id, state, osobaGUID, login) VALUES (SHA2(UUID(), 256), UUID(), "
                                       "_sys_logon_boot(), CONNECTION_ID(), 'LOGGED', '{OSOBA}', 'jan')")
                            .arg(Db().Name()));
    // The caller says kind 1 although the row has rodzaj = 0. The table's value wins, so the group
    // gets itself as its only group and not "ALL".
    EXPECT_TRUE(AddPersonToOwnGroups(QStringLiteral("{G-X}"), 1)) << "the kind is the table's";
    EXPECT_EQ(groupsOf(QStringLiteral("{G-X}")), QStringList{QStringLiteral("{G-X}")});
    // Here the caller says 0 for a person, and again the table decides: the person gets "ALL" and
    // a group of its own.
    EXPECT_TRUE(AddPersonToOwnGroups(QStringLiteral("{P-X}"), 0));
    EXPECT_EQ(groupsOf(QStringLiteral("{P-X}")), (QStringList{QStringLiteral("ALL"), QStringLiteral("{P-X}")}));
    EXPECT_FALSE(AddPersonToOwnGroups(QStringLiteral("{nieznana}"), 1));
    // The text is taken as a GUID that no person has, so the call fails like the one before it.
    EXPECT_FALSE(AddPersonToOwnGroups(QStringLiteral("x'); INSERT INTO grupy_osob VALUES ('a','b"), 1));
    // This confirms that the INSERT contained in the text was not carried out; a false result
    // alone would not show it.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM grupy_osob WHERE osobaGUID = 'a'")), QStringLiteral("0"));
}

}   // namespace

// The filters' lists: the dictionaries module's datasets while it exists,
// the server's lists for departments, distinctions and localities; the
// feature classes' list hides its date columns, the classes' own dataset
// keeps them.
TEST_F(HRModules, TheFiltersShowTheNamesOfTheirLists)
{
    conn->ExecuteDirect(QStringLiteral("INSERT INTO stanowiska (GUID, stanowisko) VALUES ('{S-MAG}', 'Magazynier')"));
    // Keys above those the suite's rows took (a cluster's node steps them by
    // the number of nodes).
    conn->ExecuteDirect(QStringLiteral("INSERT INTO osoby_klasy_cech (idn, nazwa_klasy, ma_date1) VALUES (907, 'Badania', 1)"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO osoby_cechy (idn, klasa_cech, opis) VALUES (970, 907, 'Okulista')"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO dzialy (idn, opis) VALUES (903, 'Księgowość')"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO pl_hr_wyrozniki (idn, nazwa) VALUES (902, 'Brygadzista')"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO Miasta (NazwaMiasta) VALUES ('Łódź'), ('Gdańsk')"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO umiejetnosci (GUID_Pracownika, IdnDetalu, ugrpGUID) VALUES "
                                       "('{E-ADAM}', 970, 'ALL')"));
    // The module is adopted before TDHR is made and under the name DSlownikiHR() finds it by, so
    // the filters can use its datasets.
    ApplicationModules().Adopt(std::make_unique<TDSlownikiHR>(), QStringLiteral("DSlownikiHR"));
    // The guard is declared before hr, so on leaving the test hr is destroyed first and the
    // dictionaries its filters use go after it. It also runs when an ASSERT ends the test early.
    const auto done = qScopeGuard([] { ApplicationModules().DestroyAll(); });
    TDSlownikiHR *dict = DSlownikiHR();
    ASSERT_NE(dict, nullptr);
    TDHR hr;

    // Each case pairs a stored key with the text the user should see. Keys are GUIDs, numbers or,
    // for the locality, the shown name itself.
    const struct {
        TFilterConteners *filters;
        const char *item;
        Variant value;
        const char *shown;
    } cases[] = {
        {hr.FCPotencjalHR, "Stanowisko", Variant(QStringLiteral("{S-MAG}")), "Magazynier"},
        {hr.FCPotencjalHR, "klasa_cech", Variant(907), "Badania"},
        {hr.FCPotencjalHR, "IdnDetalu", Variant(970), "Okulista"},
        {hr.FCPotencjalHR, "Pracownik", Variant(QStringLiteral("{E-ADAM}")), "Adamski"},
        {hr.FCPotencjalHR, "dzial", Variant(903), "Księgowość"},
        {hr.FCPotencjalHR, "Kierownik", Variant(902), "Brygadzista"},
        {hr.FCHR, "AZAM_Miejscowosc", Variant(QStringLiteral("Łódź")), "Łódź"},
        {dict->FCCechyHR, "klasa_cech", Variant(907), "Badania"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        TFilterItem *item = c.filters->Filters()->ItemByName(QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetValueEditKind(), fvekLookUp);
        // The condition and its value are set first; FillValueTexts then looks the value up in the
        // item's list and puts the name found there into ValueDownText.
        item->SetFlag(ffEqu);
        item->SetValueDown(c.value);
        item->FillValueTexts();
        // The shown texts hold Polish letters and are read as UTF-8, while the item names are
        // plain Latin ones.
        EXPECT_EQ(item->ValueDownText, QString::fromUtf8(c.shown));
    }
    TFilterItem *stanowisko = hr.FCPotencjalHR->Filters()->ItemByName(QStringLiteral("Stanowisko"));
    // The pointers are compared, so this is the module's very dataset and not a copy with the same
    // rows.
    EXPECT_EQ(stanowisko->GetLookUpDataSet(), dict->cdsStanowiska) << "the module's own list";
    TDataSet *classes = hr.FCPotencjalHR->Filters()->ItemByName(QStringLiteral("klasa_cech"))->GetLookUpDataSet();
    ASSERT_NE(classes, nullptr);
    // Visible belongs to a field of one dataset. The filter therefore needs a dataset of its own
    // for the classes: hiding these columns in the shared one would hide them in the dictionary
    // window too.
    EXPECT_FALSE(classes->FieldByName(QStringLiteral("ma_date1"))->Visible());
    EXPECT_FALSE(classes->FieldByName(QStringLiteral("tekst_data2"))->Visible());
    EXPECT_TRUE(dict->cdsKlasyCech->FieldByName(QStringLiteral("ma_date1"))->Visible());

    // A restored profile gets the design's hidden workgroup and the distinction's label back.
    TFilterItem *workgroup = hr.FCPotencjalHR->Filters()->ItemByName(QStringLiteral("GUID_workgroup"));
    // The item is made visible first, as a restored profile might leave it; otherwise the check
    // below would pass without the handler doing anything.
    workgroup->SetVisible(true);
    // The handler is called directly, without restoring a profile, so only its own effect is
    // tested.
    hr.FCPotencjalHR->OnAfterRestoreInitialProps(hr.FCPotencjalHR);
    EXPECT_FALSE(workgroup->Visible());
    EXPECT_EQ(hr.FCPotencjalHR->Filters()->ItemByName(QStringLiteral("Kierownik"))->DisplayLabel(),
              QStringLiteral("Wyróżnik osoby"));
}

// The views lookup of the persons browse chooses its counterparty filter.
TEST_F(HRModules, TheViewsLookupChoosesTheCounterpartyFilter)
{
    conn->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{K-A}', 'ALFA', 'Alfa')"));
    person(QStringLiteral("{P-A}"), QStringLiteral("Nazwisko = 'Alfowski', Imie1 = 'Piotr', imiona = 'Piotr', "
                                                    "kontrGUID = '{K-A}'"));
    TDHR hr;
    ASSERT_NE(hr.ViewsLookupHR, nullptr);
    // The lookup and the shell each hold the chosen filter and must agree from the start.
    EXPECT_EQ(hr.ViewsLookupHR->GetViewID(), KontrahFilterAll);
    EXPECT_EQ(hr.ShellHR->KontrahFilter(), KontrahFilterAll);
    // The count is taken before filtering, as the fixture and the suite decide how many persons
    // there are.
    const int all = hr.cdsHR->RecordCount();
    // Choosing a view sets the shell's filter and reloads the register: {P-A} is the only person
    // of {K-A}.
    hr.ViewsLookupHR->SetViewID(QStringLiteral("{K-A}"));
    EXPECT_EQ(hr.ShellHR->KontrahFilter(), QStringLiteral("{K-A}"));
    EXPECT_EQ(hr.cdsHR->RecordCount(), 1);
    // The choice also works the other way, through the record behind the lookup: posting a GUID in
    // cdsNis switches the filter, and the full register returns.
    hr.cdsNis->Edit();
    hr.cdsNis->FieldByName(QStringLiteral("GUID"))->SetAsString(KontrahFilterAll);
    hr.cdsNis->Post();
    EXPECT_EQ(hr.cdsHR->RecordCount(), all);

    // The persons browse as the user sees it, at a normal and a large font.
    std::unique_ptr<TFDBChild> window(CreateBrowseWindow(0, nullptr, {}, TFDBChild::bmClose, true, hr.ShellHR));
    window->SetTitle(QStringLiteral("Osoby i grupy"));
    window->resize(900, 420);
    window->show();
    EXPECT_TRUE(SavePicture(window.get(), QStringLiteral("persons-browse.png")));
    EXPECT_TRUE(SaveLargePicture(window.get(), QStringLiteral("persons-browse-large.png")));
}
