// The server side of the logon, spoken in plain SQL by a workstation account
// (StationDriver.h):
// digests against the stored verifiers, tries and the lock-out, password age
// and the empty password, the session states, the refused older protocol and
// what the workstation account may not read or change.

#include "StationDriver.h"

#include "core/Exceptions.h"

namespace {
// The application id that a logon has to name to be accepted. Three cases of the refusal test send
// it, and the fourth sends TNKAPPInny instead to get ERR.App.ID.
const QString AppId = Station::AppId;
}   // namespace

// Tests drive stations through the session states: NEW to LOGGED to OFF, or NEW to PSWD.CHANGE to
// PSWD.CHANGED to LOGGED when the password must be changed first. They check the server's answer
// and often also the stored row, read over a separate connection. Logins are not shared between
// the tests here, so tries spent on an account in one do not reach another; keep that when adding
// a test.
class LogonServer : public LogonSuite {
protected:
    // Tests with two workstations call this twice, and their checks on "another connection" rest
    // on each station having a connection of its own.
    Station NewStation() { return Station(StationConnection(), Salt()); }
    // Takes the session key as the station holds it, not a hash: the table keeps only the SHA-256
    // of the key, so the query hashes it on the way. It asks over an administrator's connection,
    // so the answer does not depend on what the station may read or on whether it is logged on.
    // Both arguments go into one arg() call, so a percent sign in the quoted key is not taken for
    // a placeholder.
    static QString State(const QString &session)
    {
        auto admin = AdminConnection();
        return Value(*admin,
                     QStringLiteral("SELECT state FROM %1._db_logons WHERE session_key_sha = SHA2(%2, 256)")
                         .arg(Auth(), admin->QuotedString(session)));
    }
    static QString Tries(const QString &login) { return OtherStationTries(login); }
};


TEST_F(LogonServer, SystemInfoAnnouncesTheSaltAndTheCurrentProtocol)
{
    Station st = NewStation();
    // No session is opened first: the salt goes into the digests of a logon, so a station must be
    // able to learn it before it has logged on.
    const auto info = st.Ask(QStringLiteral("CALL _system_select('INIT', '', '')"));
    EXPECT_EQ(info.value(QStringLiteral("Sys_INPUT_SALT_Hash")), Salt());
    EXPECT_EQ(info.value(QStringLiteral("Sys_INPUT_SALT_Hash")).size(), 32);
    // Compared as a decimal number, not as a dotted version: 2.2 passes, while 2.100 would read as
    // 2.1 and fail. A missing or unreadable value becomes 0 and fails too.
    EXPECT_GE(info.value(QStringLiteral("Sys_Logon_Ver")).toDouble(), 2.15);
    EXPECT_TRUE(info.contains(QStringLiteral("Sys_Owner")));
}

// Login and password hold Polish letters, so both sides must hash the same bytes; a difference in
// encoding would show up here as a wrong password.
TEST_F(LogonServer, RightDigestsLogOnAndInfoDescribesTheUser)
{
    const QString person = AddAccount(QStringLiteral("Łucja"), QStringLiteral("Zażółć-gęślą.1"));
    Station st = NewStation();
    st.NewSession();
    // A GUID in braces: 32 digits, 4 hyphens and 2 braces make 38.
    EXPECT_EQ(st.session.size(), 38);
    EXPECT_EQ(State(st.session), QStringLiteral("NEW"));
    EXPECT_TRUE(st.Info().isEmpty()) << "nobody is logged on by a new session";

    const auto a = st.Log(QStringLiteral("Łucja"), QStringLiteral("Zażółć-gęślą.1"));
    EXPECT_EQ(a.value(QStringLiteral("Verify_OK")), QStringLiteral("1"));
    EXPECT_EQ(a.value(QStringLiteral("Verify_Status")), QStringLiteral("OK"));
    EXPECT_EQ(a.value(QStringLiteral("log_USER")), QStringLiteral("Łucja"));
    EXPECT_EQ(a.value(QStringLiteral("log_USER_GUID")), person);
    EXPECT_EQ(a.value(QStringLiteral("GUID")), st.session);
    // A logon that succeeds costs no try, so the full 3 is reported; one wrong password would have
    // left 2.
    EXPECT_EQ(a.value(QStringLiteral("logon_tries")), QStringLiteral("3"));
    EXPECT_EQ(State(st.session), QStringLiteral("LOGGED"));

    const auto info = st.Info();
    // The key is spelled log_user_GUID here but log_USER_GUID in the logon's answer. Lookups mind
    // the case, so the two cannot be swapped.
    EXPECT_EQ(info.value(QStringLiteral("log_user_GUID")), person);
    EXPECT_EQ(info.value(QStringLiteral("User_Name")), QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(info.value(QStringLiteral("Imiona")), QStringLiteral("Jan Paweł"));
    EXPECT_EQ(info.value(QStringLiteral("Nazwa_Dzialu")), QStringLiteral("Dział księgowości"));
    EXPECT_EQ(info.value(QStringLiteral("UgrpGUID")), QStringLiteral("{GRUPA}"));
    EXPECT_EQ(info.value(QStringLiteral("GUID")), st.session);
    // CONNECTION_ID() gives the id of the connection that runs it, so it has to be asked on the
    // station's own connection to match.
    EXPECT_EQ(info.value(QStringLiteral("Con_ID")), Value(*st.conn, QStringLiteral("SELECT CONNECTION_ID()")));

    // The session was used once; a second logon in it is refused.
    EXPECT_EQ(st.Log(QStringLiteral("Łucja"), QStringLiteral("Zażółć-gęślą.1")).value(QStringLiteral("Verify_OK")),
              QStringLiteral("0"));
}

// The first three cases must give the same status and the same message, so that an answer does not
// tell whether the login exists. An unknown application is told apart by its own status.
TEST_F(LogonServer, RefusedTriesAnswerTheSameForWrongPasswordsUnknownLoginsAndApplications)
{
    AddAccount(QStringLiteral("ola"), QStringLiteral("Haslo.Oli.123"));
    struct Case {
        const char *name;
        QString login, password, appId, status;
    };
    // Each case changes one part of a logon that would otherwise pass. The wrong password differs
    // from the right one only in the case of two letters, so this also shows that passwords are
    // compared with case.
    const Case cases[] = {
        {"wrong password", QStringLiteral("ola"), QStringLiteral("haslo.oli.123"), AppId,
         QStringLiteral("ERR.Login.PSWD")},
        {"unknown login", QStringLiteral("ala"), QStringLiteral("Haslo.Oli.123"), AppId,
         QStringLiteral("ERR.Login.PSWD")},
        {"login differs in case", QStringLiteral("Ola"), QStringLiteral("Haslo.Oli.123"), AppId,
         QStringLiteral("ERR.Login.PSWD")},
        {"unknown application", QStringLiteral("ola"), QStringLiteral("Haslo.Oli.123"), QStringLiteral("TNKAPPInny"),
         QStringLiteral("ERR.App.ID")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Station st = NewStation();
        st.NewSession();
        const auto a = st.Log(c.login, c.password, c.appId);
        EXPECT_EQ(a.value(QStringLiteral("Verify_OK")), QStringLiteral("0"));
        EXPECT_EQ(a.value(QStringLiteral("Verify_Status")), c.status);
        EXPECT_EQ(a.value(QStringLiteral("log_USER_GUID")), QString());
        if (c.status == QStringLiteral("ERR.Login.PSWD")) {
            // One refusal takes the count from 3 to 2, and a login that has no account must show
            // the same 2.
            EXPECT_EQ(a.value(QStringLiteral("Msg")),
                      QStringLiteral("Niepoprawna nazwa użytkownika lub niepoprawne hasło.\r\nPozostało prób: 2"));
        }
        // A refused try does not use the session up; only its row's tries and the answer tell that
        // something happened.
        EXPECT_EQ(State(st.session), QStringLiteral("NEW"));
        // Tries of the account are put back for the next case.
        GiveTriesBack(QStringLiteral("ola"));
    }
}

TEST_F(LogonServer, WrongPasswordsLockTheAccountUntilAnAdministratorUnlocksIt)
{
    AddAccount(QStringLiteral("piotr"), QStringLiteral("Dobre.Haslo.7"));
    // The last argument makes this account an administrator, which the unlocking further down
    // needs.
    AddAccount(QStringLiteral("szef"), QStringLiteral("Szef.Haslo.77"), true);
    // Every wrong password comes from a new station and a new session, so the count can fall to 2,
    // 1 and 0 only if it is kept with the account and not with the session.
    for (const QString &left : {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0")}) {
        SCOPED_TRACE(left.toStdString());
        Station st = NewStation();
        st.NewSession();
        const auto a = st.Log(QStringLiteral("piotr"), QStringLiteral("Złe.Haslo.7"));
        EXPECT_EQ(a.value(QStringLiteral("logon_tries")), left);
        EXPECT_EQ(Tries(QStringLiteral("piotr")), left);
    }
    // The right password of a locked account is refused, and takes nothing more.
    Station st = NewStation();
    st.NewSession();
    auto a = st.Log(QStringLiteral("piotr"), QStringLiteral("Dobre.Haslo.7"));
    EXPECT_EQ(a.value(QStringLiteral("Verify_OK")), QStringLiteral("0"));
    EXPECT_EQ(a.value(QStringLiteral("Verify_Status")), QStringLiteral("ERR.Account.Locked"));
    EXPECT_EQ(a.value(QStringLiteral("logon_tries")), QStringLiteral("0"));
    EXPECT_TRUE(a.value(QStringLiteral("Msg")).contains(QStringLiteral("zablokowane")));
    // The check outside a session has to respect the lock as well; otherwise it would still
    // confirm the password of a locked account.
    EXPECT_EQ(st.Auth(QStringLiteral("piotr"), QStringLiteral("Dobre.Haslo.7")).value(QStringLiteral("Verify_OK")),
              QStringLiteral("0"));

    // Unlocking needs a logged administrator on the calling connection.
    Station user = NewStation();
    user.NewSession();
    // This station has opened a session but nobody has logged on in it, which is not enough to
    // unlock an account.
    EXPECT_EQ(user.Cfg(QStringLiteral("accounts.unlock"), QStringLiteral("piotr")).value(QStringLiteral("isOK")),
              QStringLiteral("0"));
    Station admin = NewStation();
    admin.NewSession();
    ASSERT_EQ(admin.Log(QStringLiteral("szef"), QStringLiteral("Szef.Haslo.77")).value(QStringLiteral("Verify_OK")),
              QStringLiteral("1"));
    EXPECT_EQ(admin.Cfg(QStringLiteral("accounts.unlock"), QStringLiteral("piotr")).value(QStringLiteral("isOK")),
              QStringLiteral("1"));
    // Unlocking restores the full count, not a single try.
    EXPECT_EQ(Tries(QStringLiteral("piotr")), QStringLiteral("3"));

    Station again = NewStation();
    again.NewSession();
    EXPECT_EQ(again.Log(QStringLiteral("piotr"), QStringLiteral("Dobre.Haslo.7")).value(QStringLiteral("Verify_OK")),
              QStringLiteral("1"));
}

// The only way through is refusal with PSWD.CHANGE, a change of password, PSWD.CHANGED, then one
// logon by GUID. Each step is also tried too early, from another session or connection, or with
// wrong data, and the session must stay where it was.
TEST_F(LogonServer, AMustChangeAnswerAllowsTheLogonByGuidOnlyAfterTheChangeInTheSameSession)
{
    const QString person = AddAccount(QStringLiteral("nowy"), QString());
    Station st = NewStation();
    st.NewSession();
    auto a = st.Log(QStringLiteral("nowy"), QString());
    EXPECT_EQ(a.value(QStringLiteral("Verify_OK")), QStringLiteral("0"));
    EXPECT_EQ(a.value(QStringLiteral("Verify_Status")), QStringLiteral("ERR.Empty.PSWD"));
    // A plain refusal leaves this field empty. Here the person is named, because both the change
    // of password and the logon by GUID need the GUID.
    EXPECT_EQ(a.value(QStringLiteral("log_USER_GUID")), person);
    EXPECT_EQ(State(st.session), QStringLiteral("PSWD.CHANGE"));
    EXPECT_TRUE(st.Info().isEmpty());

    // Before the change the logon by GUID is refused.
    EXPECT_EQ(st.LogByGuid(person).value(QStringLiteral("Verify_OK")), QStringLiteral("0"));

    // Refused changes: the old password wrong, the new one empty or the same.
    struct Case {
        const char *name;
        QString newPswd, oldPswd, msg;
    };
    // The stored password is still empty, so "x" is a wrong old password and takes a try, 3 to 2.
    // In the second case the empty old password is right, and only the new one is at fault.
    const Case refused[] = {
        {"wrong old password", QStringLiteral("Nowe.Haslo.12"), QStringLiteral("x"),
         QStringLiteral("Stare hasło jest niepoprawne.\r\nPozostało prób: 2")},
        {"empty new password", QString(), QString(), QStringLiteral("Nowe hasło nie może być puste.")},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.name);
        const auto r = st.ChangePassword(person, c.newPswd, c.oldPswd);
        EXPECT_EQ(r.value(QStringLiteral("isOK")), QStringLiteral("0"));
        EXPECT_EQ(r.value(QStringLiteral("Msg")), c.msg);
        // The session must stay open to a further change, as the next case and the successful
        // change below run in it.
        EXPECT_EQ(State(st.session), QStringLiteral("PSWD.CHANGE"));
    }
    // Another connection cannot change the password for this session's user.
    Station other = NewStation();
    other.NewSession();
    // The old password sent is the right one, empty, so the refusal has to come from the session,
    // which was never told to change a password.
    EXPECT_EQ(other.ChangePassword(person, QStringLiteral("Obce.Haslo.12"), QString()).value(QStringLiteral("isOK")),
              QStringLiteral("0"));

    const auto r = st.ChangePassword(person, QStringLiteral("Nowe.Haslo.12"), QString());
    EXPECT_EQ(r.value(QStringLiteral("isOK")), QStringLiteral("1"));
    EXPECT_EQ(State(st.session), QStringLiteral("PSWD.CHANGED"));

    // The same call in another session is refused; in this one it logs on.
    other.salt = st.salt;
    EXPECT_EQ(other.LogByGuid(person).value(QStringLiteral("Verify_OK")), QStringLiteral("0"));
    // The other station borrows the key for one call and then gets its own back. Salt, key and
    // GUID are then all right and only the connection differs, so the call shows that a session is
    // tied to its connection.
    const QString mine = other.session;
    other.session = st.session;   // the key alone, on another connection
    EXPECT_EQ(other.LogByGuid(person).value(QStringLiteral("Verify_OK")), QStringLiteral("0"));
    other.session = mine;
    // A wrong GUID is refused without spending the permitted logon: the next call, with the right
    // one, must still succeed.
    EXPECT_EQ(st.LogByGuid(QStringLiteral("{INNY}")).value(QStringLiteral("Verify_OK")), QStringLiteral("0"));
    a = st.LogByGuid(person);
    EXPECT_EQ(a.value(QStringLiteral("Verify_OK")), QStringLiteral("1"));
    EXPECT_EQ(State(st.session), QStringLiteral("LOGGED"));
    EXPECT_EQ(st.Info().value(QStringLiteral("log_user_GUID")), person);
    // Once logged on, the same call is refused again.
    EXPECT_EQ(st.LogByGuid(person).value(QStringLiteral("Verify_OK")), QStringLiteral("0"));

    // The new password logs on directly.
    Station next = NewStation();
    next.NewSession();
    EXPECT_EQ(next.Log(QStringLiteral("nowy"), QStringLiteral("Nowe.Haslo.12")).value(QStringLiteral("Verify_Status")),
              QStringLiteral("OK"));
    // A logged user changes his password; the same one again is refused.
    EXPECT_EQ(next.ChangePassword(person, QStringLiteral("Nowe.Haslo.12"), QStringLiteral("Nowe.Haslo.12"))
                  .value(QStringLiteral("Msg")),
              QStringLiteral("Nowe hasło musi różnić się od dotychczasowego."));
}

TEST_F(LogonServer, OldOrNeverChangedPasswordsMustBeChanged)
{
    // The last argument is the password's age in days, with -1 for one never changed. Age 31 must
    // be refused and 29 accepted, which puts the limit between them. All three accounts share one
    // password, so only the age can make the answers differ.
    AddAccount(QStringLiteral("stary"), QStringLiteral("Stare.Haslo.1"), false, 31);
    AddAccount(QStringLiteral("swiezy"), QStringLiteral("Stare.Haslo.1"), false, 29);
    AddAccount(QStringLiteral("nigdy"), QStringLiteral("Stare.Haslo.1"), false, -1);
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("stary"), QStringLiteral("ERR.RODO.Need.Change.PSWD")},
        {QStringLiteral("swiezy"), QStringLiteral("OK")},
        {QStringLiteral("nigdy"), QStringLiteral("ERR.RODO.Need.Change.PSWD")},
    };
    for (const auto &[login, status] : cases) {
        SCOPED_TRACE(login.toStdString());
        Station st = NewStation();
        st.NewSession();
        EXPECT_EQ(st.Log(login, QStringLiteral("Stare.Haslo.1")).value(QStringLiteral("Verify_Status")), status);
    }
}

TEST_F(LogonServer, ChecksWithinTheSessionAndWithoutOne)
{
    AddAccount(QStringLiteral("marta"), QStringLiteral("Marta.Haslo.9"));
    Station st = NewStation();
    st.NewSession();
    // Within a session that is not logged on, nothing is checked.
    EXPECT_EQ(
        st.AuthSession(QStringLiteral("marta"), QStringLiteral("Marta.Haslo.9")).value(QStringLiteral("Verify_OK")),
        QStringLiteral("0"));
    ASSERT_EQ(st.Log(QStringLiteral("marta"), QStringLiteral("Marta.Haslo.9")).value(QStringLiteral("Verify_OK")),
              QStringLiteral("1"));
    EXPECT_EQ(
        st.AuthSession(QStringLiteral("marta"), QStringLiteral("Marta.Haslo.9")).value(QStringLiteral("Verify_OK")),
        QStringLiteral("1"));
    // The order matters: a failed check has to come before the right password sent by Auth, or
    // finding 3 tries afterwards would not show that they were given back.
    EXPECT_EQ(st.AuthSession(QStringLiteral("marta"), QStringLiteral("zle")).value(QStringLiteral("Verify_OK")),
              QStringLiteral("0"));
    EXPECT_EQ(st.Auth(QStringLiteral("marta"), QStringLiteral("Marta.Haslo.9")).value(QStringLiteral("Verify_OK")),
              QStringLiteral("1"));
    EXPECT_EQ(Tries(QStringLiteral("marta")), QStringLiteral("3")) << "a right password gives the tries back";
    // The digests of the session do not pass without naming it.
    const QString t = st.salt + st.session;
    EXPECT_EQ(st.Call(QStringLiteral("AUTH:#Login,#Pswd"), QStringLiteral("NULL"),
                      QStringLiteral("&U.L#=%1&U.P#=%2&U.X#=%3")
                          .arg(Station::md5(t + Station::md5(QStringLiteral("marta"))),
                               Station::sha(t + st.Verifier(QStringLiteral("marta"), QStringLiteral("Marta.Haslo.9"))),
                               st.LoginKey(QStringLiteral("marta"))))
                  .value(QStringLiteral("Verify_OK")),
              QStringLiteral("0"));
}

// Both sessions stand LOGGED under one account at the same time, so a log-off must find its row by
// the session. If it went by the account, station b would turn OFF as well.
TEST_F(LogonServer, TwoStationsOfOneAccountLogOffApart)
{
    AddAccount(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"));
    Station a = NewStation(), b = NewStation();
    a.NewSession();
    b.NewSession();
    ASSERT_EQ(a.Log(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55")).value(QStringLiteral("Verify_OK")),
              QStringLiteral("1"));
    ASSERT_EQ(b.Log(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55")).value(QStringLiteral("Verify_OK")),
              QStringLiteral("1"));

    // The program's two log-off calls on station a.
    a.LogOff();
    // The row outlives the log-off with its state changed, and the lookup relies on the station
    // still holding its key.
    EXPECT_EQ(State(a.session), QStringLiteral("OFF"));
    EXPECT_EQ(State(b.session), QStringLiteral("LOGGED"));
    EXPECT_TRUE(a.Info().isEmpty());
    EXPECT_EQ(b.Info().value(QStringLiteral("Nazwisko")), QStringLiteral("Kowalski"));
}

TEST_F(LogonServer, TheProgramsRoleCannotReadVerifiersNorWriteTheLogonTables)
{
    AddAccount(QStringLiteral("jan"), QStringLiteral("Jan.Haslo.123"));
    auto st = RoleConnection();
    // If accepted, these would show verifiers, refill tries, make administrators, forge a logged
    // session or raise the limit of tries. Keep the names and arguments in step with the schema:
    // the loop takes any Exception as a refusal, an unknown column included.
    const QString refused[] = {
        QStringLiteral("SELECT * FROM _user_verifiers"),
        QStringLiteral("UPDATE _user_accounts SET logon_tries = 99, Administrator = 1"),
        QStringLiteral("UPDATE _db_logons SET state = 'LOGGED'"),
        QStringLiteral("INSERT INTO _db_logons (session_key_sha, state) VALUES (SHA2('x', 256), 'LOGGED')"),
        QStringLiteral("UPDATE _db_globals SET `Value` = '99' WHERE `Key` = 'LOGON.Max.Tries'"),
        QStringLiteral("CALL _sys_logon_verify('', '', '', @a, @b, @c, @d, @e, @f)"),
        QStringLiteral("CALL _sys_program_grants()"),
    };
    for (const QString &sql : refused) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_THROW(st->ExecuteDirect(sql), Exception);
    }
    // What it may read holds no verifier.
    const auto row = Row(*st, QStringLiteral("SELECT * FROM _user_accounts WHERE login = 'jan'"));
    // Shows that the row was found; with an empty row the loop below would compare nothing.
    EXPECT_EQ(row.value(QStringLiteral("login")), QStringLiteral("jan"));
    // Looks at the values of all columns rather than at names, so a column added later that holds
    // the MD5 or the verifier makes this fail.
    for (const QString &v : row) {
        EXPECT_NE(v, Md5(QStringLiteral("Jan.Haslo.123")));
        EXPECT_NE(v, Verifier(QStringLiteral("jan"), QStringLiteral("Jan.Haslo.123")));
    }
    // The refusals above mean little on a connection that can read nothing, so the role must also
    // get at least one row from a table of the program.
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT COUNT(*) FROM osoby")).toInt() > 0, true);
}

TEST_F(LogonServer, TheOlderProtocolAndTheReminderGiveNothingAway)
{
    AddAccount(QStringLiteral("adam"), QStringLiteral("Adam.Haslo.1"));
    auto st = StationConnection();
    const QString legacy[] = {
        QStringLiteral("CALL _sys_db_logons_Tools('INSERT',NULL, 0, 'select', 'Kind=EXE&', '', '', '', '', '')"),
        QStringLiteral(
            "CALL _sys_db_logons_Tools('LOG ON', 'x', 0, 'select', '', MD5('a'), MD5('b'), MD5('c'), 'x', '')"),
    };
    for (const QString &sql : legacy) {
        SCOPED_TRACE(sql.toStdString());
        try {
            st->ExecuteDirect(sql);
            // Reached only when the server took the call. It records the failure and goes on, so
            // the other statement is still tried.
            ADD_FAILURE() << "accepted";
        } catch (const Exception &e) {
            // The text is checked too, so that a syntax error or a missing right does not pass for
            // the refusal of the old protocol.
            EXPECT_TRUE(e.Message().contains(QStringLiteral("starszego protokołu logowania")))
                << e.Message().toStdString();
        }
    }
    Station s(StationConnection(), Salt());
    const auto known = s.Cfg(QStringLiteral("accounts.2.0.sent.zapomnialem"), QStringLiteral("adam"));
    const auto unknown = s.Cfg(QStringLiteral("accounts.2.0.sent.zapomnialem"), QStringLiteral("nikt"));
    // The answers are compared whole, so the server may not put in the login, a time or anything
    // else that differs between the two calls.
    EXPECT_EQ(known, unknown);
    EXPECT_EQ(known.value(QStringLiteral("Actv_Status")), QStringLiteral("SEND: OK"));
    EXPECT_FALSE(known.value(QStringLiteral("Actv_Status_Msg")).contains(QStringLiteral("Adam.Haslo")));
    auto admin = AdminConnection();
    // The request for the existing account is recorded all the same, but the trace is in the table
    // and not in the answer.
    EXPECT_EQ(Value(*admin,
                    QStringLiteral("SELECT pswd_reset_requested IS NOT NULL FROM _user_accounts WHERE login = 'adam'")),
              QStringLiteral("1"));
}
