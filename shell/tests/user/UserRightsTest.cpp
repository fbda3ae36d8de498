// The rights of the logged user against the server: levels from the person
// and his groups, the dictionary's defaults, the administrator and
// authorisation modes, the logon through the persons table and the checks
// of data actions with their messages.

#include "support/WorkFixture.h"

#include "security/MessageDigest.h"
#include "bases/Places.h"
#include "services/PlacesActor.h"
#include "db/ClientDataSet.h"
#include "shells/PersistentDataSetShell.h"
#include "logon/JConnectionObj.h"
#include "user/IUser60.h"
#include "user/c_User60.h"
#include "services/ShellServices.h"
#include "sorvan/D_Sorvan.h"
#include "sorvan/SorvanLog.h"

#include <QScopeGuard>

namespace {

// Shares one set of inserted rows across the suite, while each test gets its own user object,
// already identified as jan (GUID U) with a logged session behind it. The clock and the credential
// question are replaced by members the tests set, so modes and dialogs run without waiting or a
// real dialog.
class UserRights : public WorkFixture {
public:
    // The rows are inserted once, so every test counts on the same levels: U has 4 for faktury, G1
    // has 5 and 2 for faktury and magazyn, G2 has 4 for magazyn and 1 for Kasa, A has 2 for
    // cennik. Changing one number here alters the expected values of several tests.
    static void SetUpTestSuite()
    {
        WorkFixture::SetUpTestSuite();
        TSQLConnection c;
        c.SetParams(ConnectionParams());
        c.Open();
        const QString person = QStringLiteral(
            "INSERT INTO osoby (GUID, idnuser, rodzaj, user_type, Administrator, datas, Nazwisko, Imie1, "
            "ugrpGUID, Stanowisko, Dzial, Nazwa_Dzialu) VALUES ");
        // A statement still holding %1 gets the quoted name of the database with the suffix _auth;
        // the others run as they stand. The szef row fills its own %1 with a digest before the
        // loop sees it, so it goes in unchanged.
        for (const QString &sql : {
                 // The persons have rodzaj 1 and user_type 1, the groups 0 and 0, and the logon
                 // query accepts only the first pair. The group column here names G1 alone; the
                 // membership in G2 comes from the grupy_osob rows.
                 person +
                     QStringLiteral("('U', 'jan', 1, 1, 0, MD5('hasło'), 'Kowalski', 'Jan', 'G1', 'Księgowy', "
                                    "'KS', 'Księgowość')"),
                 person +
                     QStringLiteral("('G1', 'grupa1', 0, 0, 0, '', 'Grupa 1', '', '', '', '', ''), "
                                    "('G2', 'grupa2', 0, 0, 0, '', 'Grupa 2', '', '', '', '', '')"),
                 person +
                     QStringLiteral("('A', 'szef', 1, 1, 1, '%1', 'Nowak', '', '', '', '', '')")
                         .arg(StringDigestHex21(2, QStringLiteral("tajne"))),
                 person + QStringLiteral("('B', 'o''brien', 1, 1, 0, MD5('x'), 'O''Brien', '', '', '', '', '')"),
                 // The accounts the modes check on the server: "szef" is its administrator.
                 QStringLiteral("INSERT INTO %1._user_accounts (GUID, osobaGUID, login, Administrator, pswd_changed) "
                                "VALUES ('AU', 'U', 'jan', 0, NOW()), ('AA', 'A', 'szef', 1, NOW())"),
                 QStringLiteral("INSERT INTO %1._user_verifiers VALUES ('AU', _sys_logon_verifier('jan', MD5('hasło'))), "
                                "('AA', _sys_logon_verifier('szef', MD5('tajne')))"),
                 QStringLiteral("INSERT INTO %1.grupy_osob VALUES ('U','U'), ('U','G1'), ('U','G2'), ('A','A'), "
                                "('G1','G1'), ('G2','G2')"),
                 QStringLiteral("INSERT INTO %1.uprawnienia_dict (miejsce, core_id, poziom_domyslny) VALUES "
                                "('faktury', '', NULL), ('magazyn', 'CORE-M', NULL), ('kasa', '', NULL), "
                                "('raporty', 'CORE-R', 3), ('cennik', '', NULL)"),
                 QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('U', 'faktury', 4), "
                                "('G1', 'faktury', 5), ('G1', 'magazyn', 2), ('G2', 'magazyn', 4), "
                                "('U', 'poza_slownikiem', 5), ('G2', 'Kasa', 1), ('A', 'cennik', 2)"),
             })
            c.ExecuteDirect(sql.contains(QLatin1String("%1")) ? sql.arg(QStringLiteral("`%1_auth`").arg(Db().Name()))
                                                              : sql);
    }

protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        // The test moves the time by raising tick, so the administrator mode can expire without a
        // real wait.
        user.TickSource = [this] { return tick; };
        // Answers come in pairs from the credentials list, login first and password second. An
        // empty list stands for a cancelled question. The caption is noted before that check, so
        // cancelled questions are counted in asked too.
        user.AskCredentials = [this](QString &login, QString &password, const QString &caption) {
            asked << caption;
            if (credentials.isEmpty())
                return false;
            login = credentials.takeFirst();
            password = credentials.takeFirst();
            return true;
        };
        // The setters come before ReIdentify, which passes the stored login and person GUID on to
        // SetIdentity. In the other order the rights would be loaded for the old identity.
        user.SetLogin(QStringLiteral("jan"));
        user.SetPersonGUID(QStringLiteral("U"));
        user.ReIdentify();
        // The modes' credentials are checked by the server within the
        // logged session of the connection: jan logs on.
        services.Support->Title = QStringLiteral("Tarnik");
        // The modes need this session: findCredentials asks it to check the login and password,
        // and returns -1 when there is none.
        session = std::make_unique<TJConnectionObj>(conn.get());
        session->ReadSystemInfo();
        // A failed logon stops SetUp here, before the user object is given a session that is not
        // logged on.
        ASSERT_TRUE(session->Authorize(QStringLiteral("jan"), QStringLiteral("hasło"), TJConnectionObj::amLogOn));
        user.SetSessionObject(session.get());
    }

    // Declared before user and so destroyed after it, because the user object is handed only a raw
    // pointer to the session.
    std::unique_ptr<TJConnectionObj> session;
    TIUser60 user;
    qint64 tick = 1000;
    QStringList credentials;
    QStringList asked;
};

TEST_F(UserRights, LevelsComeFromThePersonThenTheHighestGroup)
{
    // For faktury the person's own 4 beats the 5 of G1. For magazyn he has no level of his own, so
    // the higher of 2 (G1) and 4 (G2) counts. The key poza_slownikiem has a level of 5 in the
    // rights table but is absent from the dictionary, so only the default level applies to it.
    struct Case {
        const char *name;
        QString key;
        int defaultLevel;
        int level;
    } cases[] = {
        {"own level before a higher group", QStringLiteral("faktury"), 0, 4},
        {"highest of two groups", QStringLiteral("magazyn"), 0, 4},
        {"letter case ignored", QStringLiteral("MaGaZyN"), 0, 4},
        {"stored key of other case", QStringLiteral("KASA"), 0, 1},
        {"key missing from the dictionary", QStringLiteral("poza_slownikiem"), 0, 0},
        {"key missing from the dictionary, default 2", QStringLiteral("poza_slownikiem"), 2, 2},
        {"dictionary default not used below 5", QStringLiteral("raporty"), 0, 0},
        {"dictionary default where undefined keys pass", QStringLiteral("raporty"), DefaultLevelFromDictionary, 3},
        {"no dictionary default: 0", QStringLiteral("nieznany"), DefaultLevelFromDictionary, 0},
        {"defined key keeps its level", QStringLiteral("magazyn"), DefaultLevelFromDictionary, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The user object is shared by all the cases, so each one sets its default level again and
        // does not inherit the previous one.
        user.SetDefaultLevel(c.defaultLevel);
        // The two calls agree here because jan is no administrator, and GetLevel then reads the
        // table level.
        EXPECT_EQ(user.CheckLevelAdm(c.key, false), c.level);
        EXPECT_EQ(user.GetLevel(c.key), c.level);
    }
    EXPECT_TRUE(user.HasKey(QStringLiteral("FAKTURY")));
    // A level row alone does not make a key known: this key has one for U, but no dictionary
    // entry.
    EXPECT_FALSE(user.HasKey(QStringLiteral("poza_slownikiem")));
    // CORE-M is the core id of magazyn, so the answer is the same 4 that magazyn gives, again
    // whatever the letter case.
    EXPECT_EQ(user.CheckCoreLevelAdm(QStringLiteral("core-m"), false), 4);
    EXPECT_TRUE(user.HasCoreRight(QStringLiteral("CORE-M")));
    // CORE-R belongs to raporty, for which nobody has a level; its 3 is the dictionary's default.
    // The variant without defaults therefore has to say no to the same id.
    user.SetDefaultLevel(DefaultLevelFromDictionary);
    EXPECT_EQ(user.CheckCoreLevelAdm(QStringLiteral("CORE-R"), false), 3);
    EXPECT_FALSE(user.HasCoreRightNoDefault(QStringLiteral("CORE-R")));
    // The dictionary setting is a marker and not a level, so reading the default back gives 0.
    EXPECT_EQ(user.GetDefaultLevel(), 0);

    TClientDataSet table;
    user.FillRightsTable(&table);
    // The three rows are faktury, magazyn and kasa, the dictionary keys for which jan or one of
    // his groups has a level. The default of raporty adds no row, although dictionary defaults are
    // still switched on at this point.
    ASSERT_EQ(table.RecordCount(), 3);
    ASSERT_TRUE(table.Locate(QStringLiteral("Miejsce"), Variant(QStringLiteral("faktury")), {}));
    EXPECT_EQ(table.FieldByName(QStringLiteral("Poziom"))->AsInteger(), 4);
    EXPECT_EQ(table.FieldByName(QStringLiteral("isuser"))->AsInteger(), 1);
    // This column names whose level won: the person's own login for faktury, and below it grupa2
    // for magazyn, since the 4 comes from G2.
    EXPECT_EQ(table.FieldByName(QStringLiteral("grupa"))->AsString(), QStringLiteral("jan"));
    EXPECT_FALSE(table.FieldByName(QStringLiteral("isuser"))->Visible());
    ASSERT_TRUE(table.Locate(QStringLiteral("Miejsce"), Variant(QStringLiteral("magazyn")), {}));
    EXPECT_EQ(table.FieldByName(QStringLiteral("grupa"))->AsString(), QStringLiteral("grupa2"));
}

TEST_F(UserRights, AdministratorAnswersFiveButTheCheckedLevelIsTheTables)
{
    // SetAdministrator only changes the fields of the user object; ReIdentify is what carries the
    // flag over to the rights list.
    user.SetAdministrator(true);
    user.ReIdentify();
    EXPECT_EQ(user.CheckLevelAdm(QStringLiteral("nieznany"), true), 5);
    EXPECT_TRUE(user.IsLevel(QStringLiteral("magazyn"), 1, false));
    // The checked level ignores the administrator's 5 and returns the 4 from the table, and no
    // message has appeared so far.
    EXPECT_EQ(user.GetLevelChecked(QStringLiteral("magazyn"), false), 4);
    EXPECT_TRUE(services.Screen->Calls.isEmpty());

    // The same key that gave 5 above gives 0 here, because no row defines it. With true as the
    // second argument the refusal is also shown, exactly once.
    EXPECT_EQ(user.GetLevelChecked(QStringLiteral("nieznany"), true), 0);
    ASSERT_EQ(services.Screen->Calls.size(), 1);
    EXPECT_TRUE(services.Screen->Calls[0].startsWith(
        QStringLiteral("Message:Nie masz uprawnień do wykonania tej operacji.\r\n\r\nJeśli chcesz bez logowania")));
}

TEST_F(UserRights, AdministratorModeLastsWhileConfirmedThenTheLoggedUserComesBack)
{
    // Just one pair is supplied, so a second question would find the list empty and be answered as
    // cancelled.
    credentials = QStringList{QStringLiteral("szef"), QStringLiteral("tajne")};
    user.EnterAdminMode();
    ASSERT_EQ(user.GetMode(), rmAdministrator);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Ustawianie trybu Administratora... ")});
    EXPECT_EQ(user.GetAdminModeLogin(), QStringLiteral("szef"));
    // The unknown key answers 5 because the active person is now an administrator; the table has
    // nothing for it.
    EXPECT_EQ(user.GetLevel(QStringLiteral("nieznany")), 5);
    user.EnterAdminMode();   // already on: no second question
    EXPECT_EQ(asked.size(), 1);

    // Each successful IsAdminMode call starts the time limit again. Five steps of 1000 ms make
    // 5000 ms in all, more than the limit, yet the mode holds because no single gap exceeds it.
    for (int i = 0; i < 5; ++i) {
        tick += 1000;
        EXPECT_TRUE(user.IsAdminMode()) << i;
    }
    // The gap since the last confirmation is now 2001 ms, which is over the limit, so the next
    // IsAdminMode call leaves the mode itself and reports false.
    tick += 2001;
    EXPECT_FALSE(user.IsAdminMode());
    EXPECT_EQ(user.GetMode(), rmNormal);
    EXPECT_EQ(user.GetLogin(), QStringLiteral("jan"));
    EXPECT_EQ(user.ActivePersonGUID(), QStringLiteral("U"));
    EXPECT_FALSE(user.IsAdministrator());
    // Both keys are read again to show that jan's own table is back: 4 from his row, and 0 instead
    // of the administrator's 5.
    EXPECT_EQ(user.GetLevel(QStringLiteral("faktury")), 4);
    EXPECT_EQ(user.GetLevel(QStringLiteral("nieznany")), 0);
}

TEST_F(UserRights, ModesCheckTheirCredentials)
{
    // A valid user who is no administrator: refused for mode 1, taken for mode 2.
    credentials = QStringList{QStringLiteral("jan"), QStringLiteral("hasło")};
    // The password is right, so the credentials are found, but the administrator flag comes back
    // false. That is enough to refuse this mode and show the error.
    user.SetTrybMode(rmAdministrator);
    EXPECT_EQ(user.GetMode(), rmNormal);
    ASSERT_EQ(services.Screen->Calls.size(), 1);
    EXPECT_TRUE(services.Screen->Calls[0].startsWith(
        QStringLiteral("ShowError:Weryfikacja nie powiodła się.\r\nNie masz uprawnień administratora.|")));

    credentials = QStringList{QStringLiteral("szef"), QStringLiteral("złe")};
    // Authorisation needs no administrator, so it is the wrong password that refuses it here and
    // adds the second message.
    user.SetTrybMode(rmAuthorisation);
    EXPECT_EQ(user.GetMode(), rmNormal);
    EXPECT_EQ(services.Screen->Calls.size(), 2);

    // The previous attempt used up the pair, so the question returns false and the mode switch
    // ends before any check or message.
    user.SetTrybMode(rmAuthorisation);   // cancelled: nothing
    EXPECT_EQ(user.GetMode(), rmNormal);
    EXPECT_EQ(services.Screen->Calls.size(), 2);

    credentials = QStringList{QStringLiteral("szef"), QStringLiteral("tajne")};
    user.SetTrybMode(rmAuthorisation);
    ASSERT_EQ(user.GetMode(), rmAuthorisation);
    EXPECT_EQ(asked.last(), QStringLiteral("Ustawianie trybu autoryzacji... "));
    // The mode was entered with a login only; the active person A shows that his identity was
    // found from it.
    EXPECT_EQ(user.ActivePersonGUID(), QStringLiteral("A"));
    EXPECT_TRUE(user.IsAdministrator());
    // Although szef is an administrator, this is the authorisation mode. IsAdminMode looks at the
    // logged user's own flag and at the administrator mode, and neither is on.
    EXPECT_FALSE(user.IsAdminMode());
    user.SetTrybMode(rmNormal);
    EXPECT_EQ(user.ActivePersonGUID(), QStringLiteral("U"));
    // Person A has level 2 for cennik and jan has none, so 0 proves that the levels of the other
    // person were dropped on return.
    EXPECT_EQ(user.GetLevel(QStringLiteral("cennik")), 0);
    EXPECT_EQ(user.GetLevel(QStringLiteral("faktury")), 4);

    // The first check accepts whoever gives a valid login and password, the second also wants the
    // administrator flag, so jan passes one and fails the other.
    EXPECT_TRUE(user.CredentialsValid(QStringLiteral("jan"), QStringLiteral("hasło")));
    EXPECT_FALSE(user.IsAdminCredentials(QStringLiteral("jan"), QStringLiteral("hasło")));
    EXPECT_TRUE(user.IsAdminCredentials(QStringLiteral("szef"), QStringLiteral("tajne")));
}

TEST_F(UserRights, LogonThroughThePersonsTableSendsTheLoginEscaped)
{
    // A separate object keeps these logons from overwriting the identity of the fixture's user. It
    // has no session, and LoginWith does not need one: it queries the osoby table.
    TIUser60 other;
    // The quoted login must match as plain text, so o'brien is found while the login with the OR
    // condition is just an unknown name. A typed password reaches the query only as a digest. The
    // group is refused because its rodzaj is 0.
    struct Case {
        const char *name;
        QString login, password;
        bool accepted;
    } cases[] = {
        {"right password", QStringLiteral("jan"), QStringLiteral("hasło"), true},
        {"wrong password", QStringLiteral("jan"), QStringLiteral("hasło2"), false},
        {"a quote in the login", QStringLiteral("o'brien"), QStringLiteral("x"), true},
        {"injected condition", QStringLiteral("x' OR '1'='1"), QStringLiteral("x"), false},
        {"injected condition in the password", QStringLiteral("jan"), QStringLiteral("' OR '1'='1"), false},
        {"group", QStringLiteral("grupa1"), QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // LoginWith takes its arguments by non-const reference, so each case works on copies.
        QString login = c.login, password = c.password;
        EXPECT_EQ(other.LoginWith(login, password), c.accepted);
    }
    QString login = QStringLiteral("jan"), password = QStringLiteral("hasło");
    // Logs on once more, because the last cases were refused and the fields below have to come
    // from an accepted logon.
    ASSERT_TRUE(other.LoginWith(login, password));
    EXPECT_EQ(other.GetUserName(), QStringLiteral("Kowalski Jan"));
    EXPECT_EQ(other.GetPersonGUID(), QStringLiteral("U"));
    EXPECT_EQ(other.GetGroupGUID(), QStringLiteral("G1"));
    EXPECT_EQ(other.GetPosition(), QStringLiteral("Księgowy"));
    // The department name comes first and its code follows on a second line.
    EXPECT_EQ(other.GetDepartment(), QStringLiteral("Księgowość\r\nKS"));
    EXPECT_EQ(other.GetUserType(), 1);
    EXPECT_FALSE(other.IsAdministratorUser());
    // The loop gave two wrong passwords for jan, and each raised this counter; the accepted logon
    // has set it back to 0.
    EXPECT_EQ(probe(QStringLiteral("SELECT err_logon_count FROM osoby WHERE GUID = 'U'")), QStringLiteral("0"));
    password = QStringLiteral("zle");
    // One more wrong password takes the counter from 0 to 1.
    EXPECT_FALSE(other.LoginWith(login, password));
    EXPECT_EQ(probe(QStringLiteral("SELECT err_logon_count FROM osoby WHERE GUID = 'U'")), QStringLiteral("1"));
    // No person may end up marked as deleted, whatever text was passed in as login or password.
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM osoby WHERE deleted <> 0")), QStringLiteral("0"));
}

// Notes the sender of each message whose first value announces a change of rights and ignores the
// rest, so the list holds one entry per announced reload.
struct RightsListener : QObject, IPlacesActor {
    Variant GetActorId() override { return Variant(1); }
    void HandlePlacesMessage(QObject *Sender, const Variant &, const Variant &First, const Variant &, bool &) override
    {
        if (VarToStr(First) == PlacesUpdateUprawnienia)
            senders << Sender;
    }
    QList<QObject *> senders;
};

TEST_F(UserRights, EveryReloadTellsTheModules)
{
    RightsListener listener;
    Places().AddActor(&listener);
    // The listener is a local variable, so it has to leave the actors before it is destroyed. The
    // guard is declared after it and therefore runs first, also when the test ends early.
    const auto leave = qScopeGuard([&] { Places().RemoveActor(&listener); });
    user.Reload();
    credentials = QStringList{QStringLiteral("szef"), QStringLiteral("tajne")};
    user.SetTrybMode(rmAdministrator);
    // One message comes from Reload and one from the switch to administrator mode, which loads the
    // rights of another person. Both must name the user object as their sender.
    EXPECT_EQ(listener.senders, (QList<QObject *>{&user, &user}));
}

TEST_F(UserRights, LoginDialogStatuses)
{
    // Status is 0 for accepted, 1 for cancelled and 2 for refused. The retry variant turns a
    // refusal into 1, so the same wrong password gives 2 in one case and 1 in the other.
    struct Case {
        const char *name;
        QStringList answers;
        bool retry;
        bool accepted;
        int status;
    } cases[] = {
        {"cancelled", {}, false, false, 1},
        {"accepted", {QStringLiteral("jan"), QStringLiteral("hasło")}, false, true, 0},
        {"refused", {QStringLiteral("jan"), QStringLiteral("zle")}, false, false, 2},
        {"refused, retry", {QStringLiteral("jan"), QStringLiteral("zle")}, true, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        credentials = c.answers;
        // Starts from a value that no outcome uses, so a dialog that left the status unset would
        // fail the comparison.
        int status = -1;
        EXPECT_EQ(c.retry ? user.LoginDialogRetry(QStringLiteral("Logowanie"), status)
                          : user.LoginDialog(QStringLiteral("Logowanie"), status),
                  c.accepted);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(asked.last(), QStringLiteral("Logowanie"));
    }
}

TEST_F(UserRights, GroupsAndUpdateScripts)
{
    // G2 is found through grupy_osob, though the person's own group column holds G1. Person A is
    // no group of jan's.
    EXPECT_TRUE(user.IsInGroup(QStringLiteral("G2")));
    EXPECT_FALSE(user.IsInGroup(QStringLiteral("A")));
    // No update script with this id is logged, so the check fails and shows its message; the true
    // argument also asks for the program to be ended.
    EXPECT_FALSE(user.CheckSqlPre(QStringLiteral("{X}"), true));
    ASSERT_EQ(services.Screen->Calls.size(), 1);
    EXPECT_EQ(services.Screen->Calls[0],
              QStringLiteral("MessageFlags16:Nie znaleziono SQL_pre: {X}|Uruchamianie "
                             "programu przerwane do momentu uzupełnienia braków."));
}

TEST_F(UserRights, NewKeysAreRegisteredOnce)
{
    // The second call has the same key with another description. The query below must find one row
    // that still has the first description, so registering again changes nothing.
    RegisterRightKey(QStringLiteral("magazyny|7|przychod"), QStringLiteral("Magazyny 7 - przychód"), 0);
    RegisterRightKey(QStringLiteral("magazyny|7|przychod"), QStringLiteral("inny opis"), 0);
    // The last argument decides the value list: 0 stores the names of the levels, 1 leaves the
    // list empty. The apostrophe in the key has to arrive in the table unchanged.
    RegisterRightKey(QStringLiteral("pole's"), QStringLiteral("d"), 1);
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(COUNT(*), ':', MAX(opis), ':', MAX(ValueList)) FROM "
                                   "uprawnienia_dict WHERE miejsce = 'magazyny|7|przychod'")),
              QStringLiteral("1:Magazyny 7 - przychód:") + RightLevelNames());
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(rodzaj, ':', ValueList) FROM uprawnienia_dict WHERE miejsce = "
                                   "'pole''s'")),
              QStringLiteral("1:"));
}

// One check of an action at a level, with the exact record the screen should hold afterwards.
struct DenialCase {
    const char *name;
    int action, level;
    bool allowed;
    QString message;   // the screen's record, empty for none
};

// In the screen's record the bar divides the two texts of a message; the place of the right is the
// second one.
const QString Detail = QStringLiteral("|Miejsce uprawnienia:\r\n\"faktury\"");

TEST_F(UserRights, CheckRightLevelDeniesWithTheNeededLevel)
{
    // Each action is tried on both sides of its limit: deleting needs 5, creating needs 2 and
    // editing needs 1. Below 1 the edit message speaks of viewing, since at that level the data
    // may not even be seen.
    const DenialCase cases[] = {
        {"delete at 4", raDelete, 4, false,
         QStringLiteral("MessageFlags48:Nie masz uprawnień do usuwania tych danych.") + Detail},
        {"delete at 5", raDelete, 5, true, {}},
        {"new at 1", raNew, 1, false,
         QStringLiteral("MessageFlags48:Nie masz uprawnień do tworzenia tych danych.") + Detail},
        {"new at 2", raNew, 2, true, {}},
        {"edit at 0", raEdit, 0, false,
         QStringLiteral("MessageFlags48:Nie masz uprawnień do oglądania tych pozycji.") + Detail},
        {"edit at 1", raEdit, 1, true, {}},
    };
    for (const DenialCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for every case so that the first record belongs to this case. With no record at
        // all, value(0) gives an empty string, which is what the allowed cases expect.
        services.Screen->Calls.clear();
        EXPECT_EQ(CheckRightLevel(c.action, c.level, QStringLiteral("faktury"), QString()), c.allowed);
        EXPECT_EQ(services.Screen->Calls.value(0), c.message);
    }
    services.Screen->Calls.clear();
    // An action of 0 gets the general wording about processing data. The prefix goes in front of
    // it, and with no key given nothing follows the bar.
    ShowRightDenied(0, QString(), QStringLiteral("Dokument: "));
    EXPECT_EQ(services.Screen->Calls.value(0),
              QStringLiteral("MessageFlags48:Dokument: Nie masz uprawnień do przetwarzania tych danych.|"));
}

TEST_F(UserRights, CheckRecordRightOpensReadOnly)
{
    // Two records are enough to tell a repeated check on one record from a check on the next one.
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("idn"), ftInteger);
    ds.CreateDataSet();
    for (int i = 1; i <= 2; ++i)
        ds.AppendRecord({Variant(i)});
    ds.First();
    TPersistentDataSetShell shell;
    shell.SetDataSet(&ds);
    shell.KeyFieldName = QStringLiteral("idn");

    // Level 2 is too low for editing but the record may still be opened: the call returns true,
    // while SkipApply is set on the shell and the user is told he can only view.
    EXPECT_TRUE(CheckRecordRight(raEdit, 2, false, QString(), QStringLiteral("faktury"), &shell));
    EXPECT_TRUE(shell.SkipApply());
    EXPECT_EQ(services.Screen->Calls,
              QStringList{QStringLiteral("Message:Brak uprawnień do zmiany zapisów (faktury) - "
                                         "możesz wyłącznie przeglądać wprowadzone wcześniej dane")});
    // Creating is allowed from level 2, and it also clears the SkipApply left by the edit before
    // it. At level 1 it is refused.
    EXPECT_TRUE(CheckRecordRight(raNew, 2, false, QString(), QStringLiteral("faktury"), &shell));
    EXPECT_FALSE(shell.SkipApply());
    EXPECT_FALSE(CheckRecordRight(raNew, 1, false, QString(), QStringLiteral("faktury"), &shell));
    // Deleting passes this check at 1 and fails at 0, a lower limit than the 5 that
    // CheckRightLevel asks for.
    EXPECT_TRUE(CheckRecordRight(raDelete, 1, false, QString(), QStringLiteral("faktury"), &shell));
    EXPECT_FALSE(CheckRecordRight(raDelete, 0, false, QString(), QStringLiteral("faktury"), &shell));

    // Level 3: another user's record is read-only, told once per record.
    services.Screen->Calls.clear();
    const QString foreign = QStringLiteral("Message:Możesz tylko przeglądać dane - operacja innego użytkownika!");
    EXPECT_TRUE(CheckRecordRight(raEdit, 3, true, QString(), QStringLiteral("faktury"), &shell));
    // The second call on the same record still leaves it read-only but adds no message, so the
    // list below has a single entry.
    EXPECT_TRUE(CheckRecordRight(raEdit, 3, true, QString(), QStringLiteral("faktury"), &shell));
    EXPECT_TRUE(shell.SkipApply());
    EXPECT_EQ(services.Screen->Calls, QStringList{foreign});
    // On the record with idn 2 the notice appears again, which makes two.
    ds.Next();
    EXPECT_TRUE(CheckRecordRight(raEdit, 3, true, QString(), QStringLiteral("faktury"), &shell));
    EXPECT_EQ(services.Screen->Calls, (QStringList{foreign, foreign}));
    // With false as the third argument the record is the user's own: level 3 may change it,
    // SkipApply is cleared and no message is added.
    EXPECT_TRUE(CheckRecordRight(raEdit, 3, false, QString(), QStringLiteral("faktury"), &shell));
    EXPECT_FALSE(shell.SkipApply());
    EXPECT_EQ(services.Screen->Calls.size(), 2);
}

}   // namespace

TEST_F(UserRights, TheAdministratorModeIsSwitchedWithALogEntryNamingTheLoggedUser)
{
    auto log = std::make_shared<TSorvanLog>();
    log->SetConnection(conn.get());
    // The station and the login are given as fixed answers, so the log entries do not depend on
    // the machine running the test.
    log->StationText = [] { return QStringLiteral("STACJA"); };
    log->UserLogin = [] { return QStringLiteral("jan"); };
    Services::Install<IActivityLog>(log);
    // The user object is a member of the fixture, so the shared pointer gets a deleter that does
    // nothing; otherwise the object would be destroyed twice.
    Services::Install<IUser>(std::shared_ptr<IUser>(&user, [](IUser *) {}));
    // Both services are withdrawn when the test ends, even early, because they refer to objects
    // that live only as long as this test and its fixture.
    auto restore = qScopeGuard([] {
        Services::Install<IUser>(nullptr);
        Services::Install<IActivityLog>(nullptr);
    });
    // The condition on idn leaves out entries made before the test, and the order by idn makes the
    // joined text follow the order of the switches.
    const QString entries = QStringLiteral("SELECT GROUP_CONCAT(info ORDER BY idn SEPARATOR '|') FROM log "
                                           "WHERE miejsce = 0 AND czynnosc = 130 AND idn > %1");
    // The log is read over a connection of its own, apart from the one that writes the entries.
    TSQLConnection admin;
    admin.SetParams(ConnectionParams());
    admin.Open();
    const auto value = [&admin](const QString &sql) {
        auto rows = admin.ExecuteQuery(sql);
        return rows->RowCount() ? VarToStr(rows->Value(0, 0)) : QString();
    };
    // An empty log gives 0 instead of NULL, so the comparison with idn works in that case too.
    const QString before = value(QStringLiteral("SELECT IFNULL(MAX(idn), 0) FROM log"));
    TDSorvan module;
    credentials = QStringList{QStringLiteral("szef"), QStringLiteral("tajne")};
    module.AdministratorModeOn();
    EXPECT_EQ(user.GetMode(), rmAdministrator);
    module.AdministratorModeOff();
    EXPECT_EQ(user.GetMode(), rmNormal);
    // Both entries name jan, the logged user, and not szef, whose credentials switched the mode
    // on.
    EXPECT_EQ(value(entries.arg(before)), QStringLiteral("Włączenie trybu administratora przez jan|"
                                                         "Wyłączenie trybu administratora przez jan"));
}
