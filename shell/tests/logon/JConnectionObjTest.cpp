// The session object against the real server, on a workstation account:
// the digests it sends, the must-change loop, the counted tries, the refused
// older protocol and what reaches the SQL error log.

#include "LogonSuite.h"

#include "logon/JConnectionObj.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlErrorLog.h"
#include "connection/SqlWork.h"
#include "core/Exceptions.h"
#include "support/FakeServices.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <deque>

namespace {
// One answer to the password-change dialog, in the order in which Ask hands the fields back.
struct PasswordTry {
    QString oldPswd, newPswd, repeated;
};

// The password-change dialog answering the test's tries in turn, then
// cancelling.
class TriedPasswords : public IChangePasswordDialog {
public:
    // Keeps a reference, so a test can fill the queue after SetUp has installed the dialog and see
    // afterwards how many answers were used.
    explicit TriedPasswords(std::deque<PasswordTry> &Tries) : m_tries(Tries) {}
    bool Ask(QString &Old, QString &New, QString &Repeated) override
    {
        // An empty queue means the user cancels; the three texts are left as they came.
        if (m_tries.empty())
            return false;
        Old = m_tries.front().oldPswd;
        New = m_tries.front().newPswd;
        Repeated = m_tries.front().repeated;
        // The answer is removed only after its fields are copied, since front() refers to the
        // element itself.
        m_tries.pop_front();
        return true;
    }

private:
    // Owned by the fixture; TearDown takes the dialog out of the services before the queue is
    // destroyed.
    std::deque<PasswordTry> &m_tries;
};
}   // namespace

// Gives each test a session object on a workstation connection, a record of the SQL sent through
// it, a scripted password dialog and an error log of its own. Tests act through obj and then
// compare three things: the statements in Trace, the messages in services.Screen->Calls and the
// state the server holds.
class JConnectionObjTest : public LogonSuite {
protected:
    void SetUp() override
    {
        services.Support->Title = QStringLiteral("Tarnik");
        conn = StationConnection();
        // Set before ReadSystemInfo, so its statements are recorded too; tests that count
        // statements exactly clear Trace first.
        conn->TraceCallback = [this](const QString &sql) { Trace.append(sql); };
        obj = std::make_unique<TJConnectionObj>(conn.get());
        // Fills the registration with the logon version and the salt digest, which the logon
        // depends on, so it has to precede Authorize.
        obj->ReadSystemInfo();
        savedLogName = SQLErrorLogFileName();
        // The name is a process-wide setting reached by reference. It is saved first, so that
        // TearDown can put it back, and pointed into a temporary directory.
        SQLErrorLogFileName() = logDir.filePath(QStringLiteral("ErrLog_test.sql"));
        SQLErrorLog().clear();
        Services::Install<IChangePasswordDialog>(std::make_shared<TriedPasswords>(tries));
    }
    // Undoes what outlives the fixture: the installed dialog, the log's name and the global
    // session key, which a logon sets.
    void TearDown() override
    {
        Services::Install<IChangePasswordDialog>(nullptr);
        SQLErrorLogFileName() = savedLogName;
        SessionKey().clear();
    }

    // The login's MD5, zero-padded and enciphered with the session's secret.
    static QString loginKey(const QString &secret, const QString &login)
    {
        // An MD5 has 32 hexadecimal digits and a SHA-256 has 64, so 32 zeros bring the login's
        // digest to the length of the key: 32 + 32 = 64. The |login| suffix gives this use of the
        // secret its own key.
        return TJConnectionObj::XorHex(Md5(login) + QString(32, u'0'), Sha256(secret + QStringLiteral("|login|")));
    }
    // Returns the matching statements in the order sent, repeats included, so the size of the list
    // counts the calls.
    QStringList traced(const QString &part) const
    {
        QStringList found;
        for (const QString &s : Trace)
            if (s.contains(part))
                found << s;
        return found;
    }
    // A file that cannot be opened gives an empty text, so a check that something is absent means
    // little unless another check finds text in the log.
    QString logText() const
    {
        QFile f(SQLErrorLogFileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The server's table holds the SHA-256 of the session key, so the key is hashed in the query
    // before it is compared. Read over the administrator's connection.
    static QString State(const QString &session)
    {
        auto admin = AdminConnection();
        return Value(*admin,
                     QStringLiteral("SELECT state FROM %1._db_logons WHERE session_key_sha = SHA2(%2, 256)")
                         .arg(Auth(), admin->QuotedString(session)));
    }
    // Makes calls of the routine fail for the workstation's account. The grant belongs to the
    // database and not to the test, so each Revoke needs its Grant before the test can end.
    void Revoke(const QString &routine)
    {
        AdminConnection()->ExecuteDirect(
            QStringLiteral("REVOKE EXECUTE ON PROCEDURE `%1`.`%2` FROM `%1_gate`").arg(Db().Name(), routine));
    }
    void Grant(const QString &routine)
    {
        AdminConnection()->ExecuteDirect(
            QStringLiteral("GRANT EXECUTE ON PROCEDURE `%1`.`%2` TO `%1_gate`").arg(Db().Name(), routine));
    }

    FakeServicesScope services;
    // Declared before obj, which holds a plain pointer to it: members are destroyed in reverse
    // order, so the session object goes first.
    std::unique_ptr<TSQLConnection> conn;
    std::unique_ptr<TJConnectionObj> obj;
    QStringList Trace;
    std::deque<PasswordTry> tries;
    // Removes the log with itself when the fixture is destroyed, by which time TearDown has
    // restored the old name.
    QTemporaryDir logDir;
    QString savedLogName;
};

TEST_F(JConnectionObjTest, TheLogonSendsDigestsBoundToTheSessionNeverItsSecret)
{
    // Polish letters in both login and password make the digests depend on the text encoding, so
    // the test and the server must agree on it.
    const QString login = QStringLiteral("Żaneta");
    const QString password = QStringLiteral("Źdźbło.Gęś1!");
    const QString person = AddAccount(login, password);
    const QString t = Salt();
    EXPECT_EQ(obj->Registration()->InputSaltDigest, t);
    EXPECT_TRUE(obj->ServerSpeaksCurrentProtocol());

    ASSERT_TRUE(obj->Authorize(login, password, TJConnectionObj::amLogOn));
    const QString s = obj->User()->SessionKey;
    EXPECT_EQ(SessionKey(), s);
    // The salt followed by the session secret is put before each digested value, so the same
    // password gives other digests in another session.
    const QString ts = t + s;
    const QString h = Sha256(s);
    const QStringList logon = traced(QStringLiteral("LOG:#Login,#Pswd"));
    ASSERT_EQ(logon.size(), 1);
    // %1 stands twice, as the session argument and as S.ID, both the hash of the secret. The text
    // is compared only up to N=, as what follows is not predicted here.
    EXPECT_TRUE(logon[0].startsWith(QStringLiteral("CALL _authorization('LOG:#Login,#Pswd', '%1', "
                                                   "'&S.ID=%1&U.L#=%2&U.P#=%3&A.ID#=%4&U.X#=%5&N=")
                                        .arg(h, Md5(ts + Md5(login)), Sha256(ts + Verifier(login, password)),
                                             Md5(ts + "TNKAPPTarnik"), loginKey(s, login))))
        << logon[0].toStdString();
    // Looks through all statements since SetUp, not just the logon, and in either letter case,
    // because the secret could be written in both.
    for (const QString &sql : Trace)
        EXPECT_FALSE(sql.contains(s, Qt::CaseInsensitive)) << "the secret travels in no statement";
    EXPECT_EQ(obj->Registration()->UserGUID, person);
    EXPECT_EQ(obj->Registration()->Status, QStringLiteral("OK"));
    EXPECT_TRUE(services.Screen->Calls.isEmpty()) << services.Screen->Calls.join(u'\n').toStdString();

    obj->LoadUserInfo();
    const TSessionUserPersist *u = obj->User();
    EXPECT_EQ(u->UserGUID, person);
    EXPECT_EQ(u->Login, login);
    EXPECT_EQ(u->DisplayName, QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(u->DepartmentText, QStringLiteral("Dział księgowości\r\nFK"));
    EXPECT_EQ(u->GroupGUID, QStringLiteral("{GRUPA}"));
    EXPECT_FALSE(u->Administrator);
    EXPECT_EQ(u->ConnectionId, QString::number(conn->ConnectionId()));

    // Within the session, and with no session argument: NULL, not '', and
    // the digests of the logged session of the connection.
    EXPECT_TRUE(obj->Authorize(login, password, TJConnectionObj::amSession));
    // Cleared so that the next check can require exactly one statement.
    Trace.clear();
    EXPECT_TRUE(obj->Authorize(login, password, TJConnectionObj::amCheck));
    ASSERT_EQ(Trace.size(), 1);
    // Unlike the logon, this call carries no A.ID#, and its S.ID comes after the login and
    // password digests.
    EXPECT_TRUE(Trace[0].startsWith(QStringLiteral("CALL _authorization('AUTH:#Login,#Pswd', NULL, "
                                                   "'&U.L#=%1&U.P#=%2&S.ID=%3&U.X#=%4&N=")
                                        .arg(Md5(ts + Md5(login)), Sha256(ts + Verifier(login, password)), h,
                                             loginKey(s, login))))
        << Trace[0].toStdString();
    EXPECT_FALSE(obj->Authorize(login, QStringLiteral("zle"), TJConnectionObj::amCheck));
    EXPECT_FALSE(obj->Authorize(login, password, 3)) << "an unknown mode";
    EXPECT_TRUE(services.Screen->Calls.isEmpty()) << "modes 1 and 2 show nothing";

    // The logon answered the session's own database account, its password
    // deciphered with the secret: the program goes on with it.
    EXPECT_TRUE(obj->SessionDatabaseUser.startsWith(Db().Name() + QStringLiteral("_s")));
    ASSERT_EQ(obj->SessionDatabasePassword.size(), 64);
    // Opens the connection on the session's own account; the next line shows that the server still
    // knows the same person there.
    auto own = TakeOverSession(*obj);
    EXPECT_EQ(Value(*own, QStringLiteral("SELECT _sys_session_person()")), person);
    // A count gives a value even for an empty table, so this tests that the account may read
    // osoby, not how many rows it has.
    EXPECT_FALSE(Value(*own, QStringLiteral("SELECT COUNT(*) FROM osoby")).isEmpty());
}

TEST_F(JConnectionObjTest, TheApplicationIdentifierCarriesTheTitle)
{
    // The special identifier belongs to the exact title Welmar; Welmar 2 follows the general rule
    // of the prefix and the title.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Tarnik"), QStringLiteral("TNKAPPTarnik")},
        {QStringLiteral("Welmar"), QStringLiteral("TNKAPPWLMPAY")},
        {QStringLiteral("Welmar 2"), QStringLiteral("TNKAPPWelmar 2")},
    };
    for (const auto &[title, id] : cases) {
        SCOPED_TRACE(title.toStdString());
        // Changed after obj was built, so the identifier must be formed from the title at the
        // call.
        services.Support->Title = title;
        EXPECT_EQ(obj->ApplicationIdentifier(), id);
    }
}

TEST_F(JConnectionObjTest, AnEmptyPasswordMustBeChangedBeforeTheLogonCompletes)
{
    const QString person = AddAccount(QStringLiteral("nowak"), QString());
    // The account's old password is empty, so an empty old password is the right answer and any
    // text is wrong.
    tries = {
        {QString(), QStringLiteral("Nowe.Haslo.12"), QStringLiteral("Nowe.Haslo.13")},   // not repeated right
        {QStringLiteral("cos"), QStringLiteral("Nowe.Haslo.12"), QStringLiteral("Nowe.Haslo.12")},   // wrong old one
        {QString(), QStringLiteral("Nowe.Haslo.12"), QStringLiteral("Nowe.Haslo.12")},
    };
    ASSERT_TRUE(obj->Authorize(QStringLiteral("nowak"), QString(), TJConnectionObj::amLogOn));
    EXPECT_TRUE(tries.empty());
    // Three answers leave two messages after the opening warning. The unequal pair costs no try:
    // after the wrong old password two are left, so only that one was counted.
    EXPECT_EQ(services.Screen->Calls,
              (QStringList{QStringLiteral("Warning:Konto nie ma hasła. Przed zalogowaniem trzeba ustalić nowe hasło."),
                           QStringLiteral("Error:Źle wprowadzone nowe hasło"),
                           QStringLiteral("Info:Stare hasło jest niepoprawne.\r\nPozostało prób: 2")}));
    // The unequal pair made no call; the two others did.
    EXPECT_EQ(traced(QStringLiteral("Change.pswd.check")).size(), 2);
    const QString s = obj->User()->SessionKey;
    const QStringList byGuid = traced(QStringLiteral("LOG:#UserGUID"));
    ASSERT_EQ(byGuid.size(), 1);
    // After the change the logon is finished by the person's GUID, digested with the salt and the
    // secret like the login before, and without any password digest.
    EXPECT_TRUE(byGuid[0].startsWith(
        QStringLiteral("CALL _authorization('LOG:#UserGUID', '%1', '&S.ID=%1&U.G#=%2&A.ID#=%3&N=")
            .arg(Sha256(s), Md5(Salt() + s + Md5(person)), Md5(Salt() + s + "TNKAPPTarnik"))))
        << byGuid[0].toStdString();
    EXPECT_EQ(State(s), QStringLiteral("LOGGED"));

    // The new password logs on directly; the change is not asked again.
    TJConnectionObj second(conn.get());
    // Each session object reads the parameters for itself, even on a shared connection. The queue
    // of answers is empty by now, so a second request to change the password would be cancelled
    // and the logon would fail.
    second.ReadSystemInfo();
    EXPECT_TRUE(second.Authorize(QStringLiteral("nowak"), QStringLiteral("Nowe.Haslo.12"), TJConnectionObj::amLogOn));
}

TEST_F(JConnectionObjTest, CancellingTheChangeLeavesTheLogonRefused)
{
    // The account is added so that its password counts as expired, as the warning below shows. The
    // password itself is right, so only the refused change stops the logon.
    AddAccount(QStringLiteral("stary"), QStringLiteral("Stare.Haslo.1"), false, 40);
    // No answers are queued, so the dialog cancels at its first question.
    EXPECT_FALSE(obj->Authorize(QStringLiteral("stary"), QStringLiteral("Stare.Haslo.1"), TJConnectionObj::amLogOn));
    EXPECT_EQ(obj->Registration()->Status, QStringLiteral("ERR.RODO.Need.Change.PSWD"));
    ASSERT_EQ(services.Screen->Calls.size(), 1) << "the warning, and no empty error box";
    EXPECT_TRUE(services.Screen->Calls[0].startsWith(QStringLiteral("Warning:Hasło wygasło")));
    EXPECT_TRUE(traced(QStringLiteral("LOG:#UserGUID")).isEmpty());
    // The server keeps the session waiting for the change, so loading the user must not fill in a
    // person.
    EXPECT_EQ(State(obj->User()->SessionKey), QStringLiteral("PSWD.CHANGE"));
    obj->LoadUserInfo();
    EXPECT_TRUE(obj->User()->UserGUID.isEmpty()) << "nobody is logged on";
}

TEST_F(JConnectionObjTest, WrongPasswordsCountDownToTheLockOut)
{
    AddAccount(QStringLiteral("kasia"), QStringLiteral("Kasia.Haslo.1"));
    // The tries left after each wrong password: 2, 1, 0. At 0 the message speaks of the lock
    // instead of a number.
    for (int left : {2, 1, 0}) {
        SCOPED_TRACE(left);
        services.Screen->Calls.clear();
        EXPECT_FALSE(
            obj->Authorize(QStringLiteral("kasia"), QStringLiteral("Kasia.Haslo.2"), TJConnectionObj::amLogOn));
        EXPECT_EQ(obj->RemainingTries, left);
        ASSERT_EQ(services.Screen->Calls.size(), 1);
        EXPECT_TRUE(services.Screen->Calls[0].startsWith(QStringLiteral("Error:Niepoprawna nazwa użytkownika")));
        EXPECT_TRUE(services.Screen->Calls[0].contains(left ? QStringLiteral("Pozostało prób: %1").arg(left)
                                                            : QStringLiteral("zablokowane")));
    }
    // The right password no longer helps, and the status tells the lock apart from a wrong
    // password.
    EXPECT_FALSE(obj->Authorize(QStringLiteral("kasia"), QStringLiteral("Kasia.Haslo.1"), TJConnectionObj::amLogOn));
    EXPECT_EQ(obj->Registration()->Status, QStringLiteral("ERR.Account.Locked"));
}

TEST_F(JConnectionObjTest, UnreadableLogonParametersNeverLeadToTheOlderProtocol)
{
    AddAccount(QStringLiteral("tomek"), QStringLiteral("Tomek.Haslo.1"));
    // Without this routine the parameters cannot be read. The right is given back straight after
    // the read, before any check could end the test early.
    Revoke(QStringLiteral("_system_select"));
    obj->ReadSystemInfo();
    Grant(QStringLiteral("_system_select"));
    // The values that stand for unread parameters: version 0 and salt X, which count as not
    // current.
    EXPECT_EQ(obj->Registration()->LogonVersion, QStringLiteral("0"));
    EXPECT_EQ(obj->Registration()->InputSaltDigest, QStringLiteral("X"));
    EXPECT_FALSE(obj->ServerSpeaksCurrentProtocol());

    Trace.clear();
    // Gives the object tries to use, so the refusal comes from the protocol and not from a used-up
    // count. The password is right as well, and still no statement is sent.
    obj->SetMaxTries(3);
    EXPECT_FALSE(obj->TryLogOn(QStringLiteral("tomek"), QStringLiteral("Tomek.Haslo.1")));
    EXPECT_TRUE(Trace.isEmpty()) << Trace.join(u'\n').toStdString();
    ASSERT_EQ(services.Screen->Calls.size(), 1);
    EXPECT_TRUE(services.Screen->Calls[0].contains(QStringLiteral("Starszy sposób logowania")));

    // Without a connection at all the same holds.
    TSQLConnection dead;
    // No server listens at this socket, so reading the parameters must end with the same fallback
    // values and not with an exception.
    dead.SetParams({QStringLiteral("HostName=localhost"), QStringLiteral("Socket=/nonexistent/tarnik.sock")});
    TJConnectionObj offline(&dead);
    offline.ReadSystemInfo();
    EXPECT_EQ(offline.Registration()->LogonVersion, QStringLiteral("0"));
    EXPECT_FALSE(offline.TryLogOn(QStringLiteral("tomek"), QStringLiteral("Tomek.Haslo.1")));
}

TEST_F(JConnectionObjTest, DigestsStayOutOfTheErrorLogAndTheReport)
{
    const QString password = QStringLiteral("Tajne.Haslo.99");
    const QString person = AddAccount(QStringLiteral("ula"), password);
    ASSERT_TRUE(obj->Authorize(QStringLiteral("ula"), password, TJConnectionObj::amLogOn));
    const QString s = obj->User()->SessionKey;
    const QString t = Salt();

    // The work object reports failed statements to the server.
    // (on the session's own account: the station's gate runs no report)
    auto own = TakeOverSession(*obj);
    auto work = std::make_shared<TSqlWork>();
    work->SetConnectionIfSQL(own.get());
    Services::Install<IConnectSupport>(work);
    // Takes the work object out of the services however the test ends. Declared after own and
    // work, the guard runs before both are destroyed.
    auto noWork = qScopeGuard([] { Services::Install<IConnectSupport>(nullptr); });
    // With both routines revoked, the two calls below fail while carrying digests, which is the
    // case where a statement would be written to the log and the report.
    Revoke(QStringLiteral("_authorization"));
    Revoke(QStringLiteral("_user_accounts_sys_cfg"));
    EXPECT_THROW(obj->Authorize(QStringLiteral("ula"), password, TJConnectionObj::amCheck), Exception);
    EXPECT_THROW(obj->ChangePassword(password, QStringLiteral("Nowe.Haslo.99"), QStringLiteral("Nowe.Haslo.99")),
                 Exception);
    // Given back before the checks on the log, as other tests need both routines.
    Grant(QStringLiteral("_authorization"));
    Grant(QStringLiteral("_user_accounts_sys_cfg"));

    const QString log = logText();
    // The hidden form must be present first: it proves that the failures were logged, so the
    // absences checked below are not those of an empty file.
    EXPECT_TRUE(log.contains(QStringLiteral("CALL _authorization(/* ukryte */)"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("CALL _user_accounts_sys_cfg(/* ukryte */)")));
    // Covers the plain password, its bare and salted digests, the login's salted digest, the
    // verifiers of the old and new passwords and the session secret.
    const QString secrets[] = {password,
                               Md5(password),
                               Md5(t + Md5(password)),
                               Md5(t + Md5(QStringLiteral("ula"))),
                               Md5(QStringLiteral("Nowe.Haslo.99")),
                               Verifier(QStringLiteral("ula"), password),
                               Verifier(QStringLiteral("ula"), QStringLiteral("Nowe.Haslo.99")),
                               s};
    auto admin = AdminConnection();
    for (const QString &secret : secrets) {
        SCOPED_TRACE(secret.toStdString());
        EXPECT_FALSE(log.contains(secret, Qt::CaseInsensitive));
        EXPECT_EQ(Value(*admin,
                        QStringLiteral("SELECT COUNT(*) FROM sys_error_reports WHERE report_text LIKE %1")
                            .arg(admin->QuotedString(u'%' + secret + u'%'))),
                  QStringLiteral("0"));
    }
    // Some report did reach the server, so the zero counts above were not taken from an empty
    // table.
    EXPECT_NE(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM sys_error_reports")), QStringLiteral("0"));
    (void)person;
}

TEST_F(JConnectionObjTest, TheLogonVersionIsReadAsADecimalNumber)
{
    // As decimals 2.2 is greater than 2.15 and passes, although a comparison part by part would
    // put 2 before 15. The limit lies above 2.14 and at most at 2.15, and a text that is no number
    // counts as not current.
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("2.15"), true},  {QStringLiteral("2.2"), true}, {QStringLiteral("3"), true},
        {QStringLiteral("2.14"), false}, {QStringLiteral("0"), false},  {QStringLiteral("X"), false},
        {QStringLiteral(""), false},
    };
    for (const auto &[version, current] : cases) {
        SCOPED_TRACE(version.toStdString());
        obj->Registration()->LogonVersion = version;
        EXPECT_EQ(obj->ServerSpeaksCurrentProtocol(), current);
    }
}

TEST_F(JConnectionObjTest, DatabaseAccountTriesAreCountedAndTheTechnicalAccountReconnects)
{
    // The technical account, as the station's settings file gives it.
    QString user, password;
    // The settings are name=value texts; the prefixes have 10 and 9 characters, so mid() returns
    // just the value.
    for (const QString &p : StationParams()) {
        if (p.startsWith(QLatin1String("User_Name=")))
            user = p.mid(10);
        if (p.startsWith(QLatin1String("Password=")))
            password = p.mid(9);
    }
    // SetUp's connection is open, and an open one would hide whether IsConnected can connect by
    // itself with the technical account.
    conn->Close();
    obj->SetTechnicalAccount(user, password);
    EXPECT_TRUE(obj->IsConnected());
    conn->Close();
    obj->SetTechnicalAccount(user, QStringLiteral("zle-haslo"));
    EXPECT_FALSE(obj->IsConnected());
    EXPECT_EQ(services.Screen->Calls, QStringList{QStringLiteral("Error:Połączenie do bazy nie powiodło się!")});

    // Logon by the typed login as the database account: three tries.
    services.Screen->Calls.clear();
    // In this mode the typed login and password are those of the database account, so a failed
    // connection is a failed try.
    obj->LogonMode = TJConnectionObj::lmDatabaseAccount;
    obj->SetMaxTries(3);
    for (int i = 0; i < 3; ++i) {
        // Before each try the count is not yet used up and the call shows nothing, which is why
        // only three messages are found after the loop.
        EXPECT_FALSE(obj->ReportTriesExhausted(false));
        EXPECT_FALSE(obj->TryLogOn(user, QStringLiteral("zle-haslo")));
    }
    EXPECT_EQ(services.Screen->Calls.size(), 3);
    EXPECT_EQ(services.Screen->Calls.value(0),
              QStringLiteral("Error:Połączenie do bazy nie powiodło się!\r\n"
                             "Niewłaściwa nazwa użytkownika lub niepoprawne hasło."));
    EXPECT_TRUE(obj->TriesExhausted());
    // Even the right password is refused once the count is used up.
    EXPECT_FALSE(obj->TryLogOn(user, password)) << "no try is left";
    services.Screen->Calls.clear();
    // Now it answers true and shows two messages, first a warning and then an information.
    EXPECT_TRUE(obj->ReportTriesExhausted(true));
    ASSERT_EQ(services.Screen->Calls.size(), 2);
    EXPECT_TRUE(services.Screen->Calls[0].startsWith(QStringLiteral("Warning:Weryfikacja nie powiodła się.\r\nKonto")));
    EXPECT_TRUE(services.Screen->Calls[1].startsWith(QStringLiteral("Info:Weryfikacja nie powiodła się.\r\nProgram")));

    // Setting the limit starts the count again. The same login and password now connect, so the
    // earlier refusal came from the count alone.
    obj->SetMaxTries(3);
    EXPECT_TRUE(obj->TryLogOn(user, password));
    EXPECT_TRUE(conn->Connected());
}
