// The accounts that a logon hands out, attacked as a logged user who takes
// them out of the program would: the session's statements account after the
// session, its locks against writers and numbering, the connections a
// station's account and a session's accounts may hold, the station values
// other users learn, and the session accounts a user may gather.

#include "AttackSuite.h"

#include "core/Variant.h"
#include "db/SqlResult.h"

#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

namespace {

class SessionAccountsAttack : public AttackSuite {
public:
    static void SetUpTestSuite()
    {
        LogonSuite::SetUpTestSuite();
        clerk() = AddAccount(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"));
    }

protected:
    struct Account {
        QString user, password;
    };
    static Account StatementsAccount(TSQLConnection &session)
    {
        const auto row = Row(session, QStringLiteral("CALL _sys_statements_password()"));
        return {row.value(QStringLiteral("User")), row.value(QStringLiteral("Value"))};
    }
    static QString Hosts(const QString &user)
    {
        return Value(*AdminConnection(),
                     QStringLiteral("SELECT IFNULL(GROUP_CONCAT(Host), '') FROM mysql.global_priv WHERE User = '%1'")
                         .arg(user));
    }
    static void WaitUntilGone(const QString &connectionId)
    {
        for (int i = 0; i < 100 && Value(*AdminConnection(), QStringLiteral("SELECT COUNT(*) FROM "
                                                                           "information_schema.PROCESSLIST WHERE ID = %1")
                                                                 .arg(connectionId)) != QStringLiteral("0");
             ++i)
            QThread::msleep(50);
    }
};

// The statements account is the session's: made for it, bound to its host,
// and gone with it, its open connection too; the one account of older loads
// with a password that never changed is no more.
TEST_F(SessionAccountsAttack, TheStatementsAccountEndsWithTheSession)
{
    Station st = LoggedOn(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"));
    const Account a = StatementsAccount(*st.conn);
    ASSERT_EQ(a.password.size(), 64);
    EXPECT_TRUE(a.user.startsWith(Db().Name() + QStringLiteral("_q"))) << a.user.toStdString();
    EXPECT_EQ(Hosts(a.user), QStringLiteral("localhost")) << "bound to the session's host";
    EXPECT_EQ(Hosts(Db().Name() + QStringLiteral("_stmt")), QString()) << "a role, no account";
    EXPECT_NE(StatementsAccount(*st.conn).password, a.password) << "a new password at every ask";

    auto copy = AccountConnection(a.user, StatementsAccount(*st.conn).password);
    EXPECT_EQ(Refused([&] { copy->ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM kontrah")); }), QString());
    const QString copyId = QString::number(copy->ConnectionId());
    st.LogOff();
    WaitUntilGone(copyId);
    EXPECT_FALSE(Refused([&] { copy->ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM kontrah")); }).isEmpty())
        << "the copy's connection ends with the session";
    EXPECT_EQ(Hosts(a.user), QString()) << "the account went with the session";
}

// A locking read of the statements account holds up no writer and no
// numbering for longer than the watch's second: its transaction ends.
TEST_F(SessionAccountsAttack, AStatementsLockHoldsUpNoWriter)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO kontrah (GUID, nazwa) VALUES ('{K-LOCK}', 'Blokada')"));
    admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO numdok (Nr, Rodzaj, Magazyn) VALUES (1, 99, 0)"));
    Station st = LoggedOn(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"));
    const struct {
        const char *isolation, *read, *write;
    } cases[] = {
        {"REPEATABLE READ", "SELECT * FROM kontrah FOR UPDATE", "UPDATE kontrah SET nazwa = 'B1' WHERE GUID = '{K-LOCK}'"},
        {"READ COMMITTED", "SELECT * FROM numdok LOCK IN SHARE MODE", "UPDATE numdok SET Nr = Nr + 1 WHERE Rodzaj = 99"},
        {"SERIALIZABLE", "SELECT * FROM numdok WHERE Rodzaj = 99", "UPDATE numdok SET Nr = Nr + 1 WHERE Rodzaj = 99"},
        {"READ UNCOMMITTED", "SELECT * FROM kontrah WHERE GUID = '{K-LOCK}' FOR UPDATE",
         "UPDATE kontrah SET nazwa = 'B2' WHERE GUID = '{K-LOCK}'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.read);
        const Account a = StatementsAccount(*st.conn);
        auto stmt = AccountConnection(a.user, a.password);
        stmt->ExecuteDirect(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL %1").arg(QLatin1String(c.isolation)));
        stmt->ExecuteDirect(QStringLiteral("START TRANSACTION"));
        stmt->ExecuteQuery(QString::fromLatin1(c.read));
        const QString stmtId = QString::number(stmt->ConnectionId());
        // The statement's transaction holds its lock until the watch ends it:
        // the writer passes only if that comes within the writer's lock wait,
        // set here far beyond the watch's second (a loaded server runs its
        // events late).
        auto writer = AdminConnection();
        writer->ExecuteDirect(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 60"));
        EXPECT_EQ(Refused([&] { writer->ExecuteDirect(QString::fromLatin1(c.write)); }), QString());
        WaitUntilGone(stmtId);
        EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                                          "WHERE ID = %1")
                                                .arg(stmtId)),
                  QStringLiteral("0"))
            << "the locking transaction ended with its connection";
    }
}

// A station's account floods the server with connections no more: it gets
// its limit at the next sweep, well under the server's max_connections, and
// the logon of another station passes meanwhile; a session's accounts have
// their limits from the start.
TEST_F(SessionAccountsAttack, AStationsConnectionsLeaveRoomForEverybodysLogon)
{
    NewStation().NewSession();   // the sweep gives the limit
    const int limit = Value(*AdminConnection(), QStringLiteral("SELECT max_user_connections FROM mysql.user WHERE "
                                                               "User = '%1_st'")
                                                    .arg(Db().Name()))
                          .toInt();
    const int server = Value(*AdminConnection(), QStringLiteral("SELECT @@GLOBAL.max_connections")).toInt();
    EXPECT_GE(limit, 1);
    EXPECT_LE(limit, server / 4);
    // The administrator who made the gate role holds it too, with the admin
    // option: he is no station and keeps his connections.
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT max_user_connections FROM mysql.user WHERE "
                                                       "CONCAT(User, '@', Host) = CURRENT_USER()")),
              QStringLiteral("0"));

    std::vector<std::unique_ptr<TSQLConnection>> flood;
    int refused = 0;
    for (int i = 0; i < limit + 5; ++i) {
        try {
            flood.push_back(StationConnection());
        } catch (const Exception &) {
            ++refused;
        }
    }
    EXPECT_EQ(int(flood.size()), limit);
    EXPECT_EQ(refused, 5);
    // Another station's account still logs on.
    auto admin = AdminConnection();
    const QString other = Db().Name() + QStringLiteral("_st2");
    admin->ExecuteDirect(QStringLiteral("CREATE OR REPLACE USER '%1'@'localhost' IDENTIFIED BY 'Inna.Stacja.1'").arg(other));
    admin->ExecuteDirect(QStringLiteral("GRANT `%1_gate` TO '%2'@'localhost'").arg(Db().Name(), other));
    admin->ExecuteDirect(QStringLiteral("SET DEFAULT ROLE `%1_gate` FOR '%2'@'localhost'").arg(Db().Name(), other));
    {
        Station st(AccountConnection(other, QStringLiteral("Inna.Stacja.1")), Salt());
        st.NewSession();
        EXPECT_EQ(st.Log(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55")).value(QStringLiteral("Verify_OK")),
                  QStringLiteral("1"));
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT max_user_connections FROM mysql.user WHERE User = '%1'")
                                    .arg(st.dbUser))
                      .toInt(),
                  10);
        st.Reconnect();
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT max_user_connections FROM mysql.user WHERE User = '%1'")
                                    .arg(StatementsAccount(*st.conn).user))
                      .toInt(),
                  4);
        st.LogOff();
    }
    admin->ExecuteDirect(QStringLiteral("DROP USER '%1'@'localhost'").arg(other));
}

// The list of who works shows the station, address and network card of the
// caller's own sessions only: those of a colleague would let him claim her
// station to the logon's lock-out.
TEST_F(SessionAccountsAttack, TheListOfWhoWorksHandsOutNoColleaguesStation)
{
    AddAccount(QStringLiteral("kolega"), QStringLiteral("Kolega.Haslo.1"));
    Station her = NewStation();
    her.NewSession(QStringLiteral("10.9.9.9"), QStringLiteral("STACJA-EWY"));
    ASSERT_EQ(her.Log(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55")).value(QStringLiteral("Verify_OK")),
              QStringLiteral("1"));
    her.Reconnect();
    Station him = LoggedOn(QStringLiteral("kolega"), QStringLiteral("Kolega.Haslo.1"));
    const QString list = QStringLiteral(
        "CALL _sys_connection_Tool('tool/Select active connections', '', '', 'SELECT', '', '', '', '', '')");
    const auto rows = [&](TSQLConnection &c) {
        QHash<QString, QString> memo;
        auto r = c.ExecuteQuery(list);
        for (int i = 0; r && i < r->RowCount(); ++i)
            memo.insert(VarToStr(r->Value(i, 3)), VarToStr(r->Value(i, 5)));
        return memo;
    };
    const auto seen = rows(*him.conn);
    ASSERT_TRUE(seen.contains(QStringLiteral("ewa")));
    for (const char *value : {"10.9.9.9", "STACJA-EWY", "00-11-22-33-44-55"})
        EXPECT_FALSE(seen.value(QStringLiteral("ewa")).contains(QLatin1String(value))) << value;
    EXPECT_TRUE(seen.value(QStringLiteral("ewa")).contains(QStringLiteral("Program: Tarnik")));
    EXPECT_TRUE(rows(*her.conn).value(QStringLiteral("ewa")).contains(QStringLiteral("STACJA-EWY"))) << "her own";
    her.LogOff();
    him.LogOff();
}

// Logging on again and again gathers no accounts: beyond the cap the
// oldest sessions of the user end with their accounts.
TEST_F(SessionAccountsAttack, AUserHoldsAtMostTheCapOfSessions)
{
    AddAccount(QStringLiteral("wielu"), QStringLiteral("Wielu.Haslo.1"));
    const QString person = Value(*AdminConnection(), QStringLiteral("SELECT osobaGUID FROM %1._user_accounts WHERE "
                                                                    "login = 'wielu'")
                                                         .arg(Auth()));
    std::vector<Station> stations;
    for (int i = 0; i < 14; ++i)
        stations.push_back(LoggedOn(QStringLiteral("wielu"), QStringLiteral("Wielu.Haslo.1")));
    EXPECT_EQ(AuthValue(QStringLiteral("SELECT COUNT(*) FROM %1._db_logons WHERE osobaGUID = '%2' AND state = 'LOGGED' "
                                       "AND closed_at IS NULL")
                            .replace(QStringLiteral("%2"), person)),
              QStringLiteral("10"));
    int accounts = 0;
    for (const Station &st : stations)
        accounts += Value(*AdminConnection(), QStringLiteral("SELECT COUNT(*) FROM mysql.global_priv WHERE User = '%1'")
                                                  .arg(st.dbUser))
                        .toInt();
    EXPECT_EQ(accounts, 10);
    EXPECT_EQ(Person(*stations.back().conn), person) << "the newest works";
    EXPECT_FALSE(Refused([&] { Person(*stations.front().conn); }).isEmpty()) << "the oldest ended";
}

// A session's account starts in strict mode on the project's server: a
// text longer than its column is refused, not cut.
TEST_F(SessionAccountsAttack, ASessionsAccountRefusesWhatDoesNotFit)
{
    Station st = LoggedOn(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"));
    QProcess client;
    client.start(QStringLiteral("mariadb"),
                 {QStringLiteral("--no-defaults"), QStringLiteral("--protocol=socket"),
                  QStringLiteral("--socket=") + TestDatabase::Socket(), QStringLiteral("-u") + st.dbUser,
                  QStringLiteral("-p") + st.dbPassword, Db().Name(), QStringLiteral("-N"), QStringLiteral("-e"),
                  QStringLiteral("SELECT @@SESSION.sql_mode; INSERT INTO kontrah (GUID, nazwa) VALUES "
                                 "('{DLUGI}', REPEAT('x', 5000))")});
    ASSERT_TRUE(client.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(client.readAllStandardOutput()).contains(QStringLiteral("STRICT_ALL_TABLES")));
    EXPECT_NE(client.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(client.readAllStandardError()).contains(QStringLiteral("1406")));
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT COUNT(*) FROM kontrah WHERE GUID = '{DLUGI}'")),
              QStringLiteral("0"));
}

// No session's account outlives its server run: a server of its own,
// started again, has dropped the accounts of the program database's
// sessions before it took a connection, and only those.
TEST_F(SessionAccountsAttack, NoSessionAccountOutlivesARestart)
{
    QTemporaryDir dir(QStringLiteral("/tmp/tnk-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARNIK_DB_DIR"), dir.path());
    env.remove(QStringLiteral("TARNIK_DB_SOCKET"));
    const auto run = [&](const QString &script, const QStringList &args) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(TestDatabase::SourceDir() + QStringLiteral("/scripts/") + script, args);
        EXPECT_TRUE(p.waitForFinished(180000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    };
    const auto sql = [&](const QString &text) {
        QProcess p;
        p.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"), QStringLiteral("--protocol=socket"),
                                            QStringLiteral("--socket=") + dir.path() + QStringLiteral("/mysqld.sock"),
                                            QStringLiteral("-N"), QStringLiteral("-e"), text});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    };
    run(QStringLiteral("dbserver"), {QStringLiteral("start")});
    const auto stop = qScopeGuard([&] { run(QStringLiteral("dbserver"), {QStringLiteral("stop")}); });
    run(QStringLiteral("db-create"), {QStringLiteral("firma")});
    // The minute's sweep would drop these accounts of no session before the
    // restart does: the scheduler stays off until the server starts again.
    sql(QStringLiteral("SET GLOBAL event_scheduler = OFF; "
                       "CREATE USER 'firma_s7'@'localhost' IDENTIFIED BY 'x'; GRANT firma_program TO 'firma_s7'@'localhost'; "
                       "CREATE USER 'firma_q7'@'localhost' IDENTIFIED BY 'x'; GRANT firma_stmt TO 'firma_q7'@'localhost'; "
                       "CREATE USER 'inna_s7'@'localhost' IDENTIFIED BY 'x';"));
    ASSERT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM mysql.global_priv WHERE User IN ('firma_s7', 'firma_q7', 'inna_s7')")),
              QStringLiteral("3"));
    run(QStringLiteral("dbserver"), {QStringLiteral("stop")});
    run(QStringLiteral("dbserver"), {QStringLiteral("start")});
    EXPECT_EQ(sql(QStringLiteral("SELECT GROUP_CONCAT(User) FROM mysql.global_priv WHERE User IN ('firma_s7', 'firma_q7', "
                                 "'inna_s7')")),
              QStringLiteral("inna_s7"));
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM mysql.roles_mapping WHERE User IN ('firma_s7', 'firma_q7')")),
              QStringLiteral("0"));
}

// A login nobody has is answered as a real one is: its tries run out and it
// waits the same, so the answers tell no one which logins exist. A call
// whose enciphered login is not that of its digest compares nothing.
TEST_F(SessionAccountsAttack, AnUnknownLoginIsAnsweredAsARealOne)
{
    AddAccount(QStringLiteral("prawdziwy"), QStringLiteral("Prawdziwy.Haslo.1"));
    const auto answers = [&](const QString &login) {
        QStringList seen;
        Station st = NewStation();
        for (int i = 0; i < 5; ++i) {
            st.NewSession(QStringLiteral("10.0.0.99"), QStringLiteral("zgadywacz"));
            const auto a = st.Log(login, QStringLiteral("Zle.Haslo.%1").arg(i));
            seen << a.value(QStringLiteral("Verify_Status")) + u'|' + a.value(QStringLiteral("logon_tries")) + u'|' +
                    a.value(QStringLiteral("Msg")).remove(QRegularExpression(QStringLiteral(" do [0-9: -]+")));
        }
        return seen;
    };
    const QStringList real = answers(QStringLiteral("prawdziwy"));
    EXPECT_EQ(answers(QStringLiteral("nieistniejacy")), real);
    EXPECT_TRUE(real.last().startsWith(QStringLiteral("ERR.Account.Locked|0|"))) << real.join(u'\n').toStdString();

    Station st = NewStation();
    st.NewSession();
    const QString t = st.salt + st.session;
    const auto forged = st.Call(QStringLiteral("LOG:#Login,#Pswd"), st.q(st.Handle()),
                                QStringLiteral("&S.ID=%1&U.L#=%2&U.P#=%3&A.ID#=%4&U.X#=%5")
                                    .arg(st.Handle(), Station::md5(t + Station::md5(QStringLiteral("ewa"))),
                                         Station::sha(t + st.Verifier(QStringLiteral("ewa"), QStringLiteral("Zle.1"))),
                                         Station::md5(t + Station::AppId), st.LoginKey(QStringLiteral("kto-inny"))));
    EXPECT_EQ(forged.value(QStringLiteral("Msg")), QStringLiteral("Niepoprawne wywołanie logowania."));
    EXPECT_EQ(OtherStationTries(QStringLiteral("ewa")), QStringLiteral("3"))
        << "nothing compared, no try taken";
}

// The activity log and the enciphered mail passwords are the session user's
// to read only where his right reaches: his own entries without the log's
// right, every one with it; his own and the public mail accounts' passwords,
// no colleague's, however the statement is put.
TEST_F(SessionAccountsAttack, TheLogAndMailPasswordsFollowTheSessionsUser)
{
    const QString reader = AddAccount(QStringLiteral("czytelnik"), QStringLiteral("Czytelnik.Haslo.1"));
    AdminConnection()->ExecuteDirect(QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES "
                                                    "('%2', 'Dziennik zdarzeń', 1)")
                                         .arg(Auth(), reader));
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("INSERT INTO log (info) VALUES ('jej'), ('cudzy')"));
    admin->ExecuteDirect(QStringLiteral("UPDATE log SET osobaguid = IF(info = 'jej', '%1', '{KTOS}') WHERE info IN "
                                        "('jej', 'cudzy')")
                             .arg(clerk()));
    const QString foreign = Value(*admin, QStringLiteral("SELECT MAX(idn) FROM log"));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO logpo (idnng, fld_name, `old`, `new`) VALUES (%1, 'pole', 'a', 'b')")
                             .arg(foreign));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO user_account (GUID, osobaGUID, login, haslo, RecType) VALUES "
                                        "('{UA-EWA}', '%1', 'ewa', 'SZYFR-EWY', 10), "
                                        "('{UA-ALL}', 'ALL', 'firma', 'SZYFR-FIRMY', 10), "
                                        "('{UA-INNY}', '{KTOS}', 'ktos', 'SZYFR-KOGOS', 10)")
                             .arg(clerk()));

    Station ewa = LoggedOn(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"));
    TSQLConnection &c = *ewa.conn;
    EXPECT_EQ(Value(c, QStringLiteral("SELECT GROUP_CONCAT(info ORDER BY idn) FROM log_odczyt WHERE info IN ('jej', "
                                      "'cudzy')")),
              QStringLiteral("jej"));
    EXPECT_EQ(Value(c, QStringLiteral("CALL _logpo_tools('select', '%1', '', '')").arg(foreign)), QString());
    EXPECT_EQ(Value(c, QStringLiteral("SELECT user_account_haslo('{UA-EWA}')")), QStringLiteral("SZYFR-EWY"));
    EXPECT_EQ(Value(c, QStringLiteral("SELECT user_account_haslo('{UA-ALL}')")), QStringLiteral("SZYFR-FIRMY"));
    EXPECT_EQ(Value(c, QStringLiteral("SELECT IFNULL(user_account_haslo('{UA-INNY}'), 'NULL')")), QStringLiteral("NULL"));
    for (const char *sql : {"SELECT * FROM log", "SELECT info FROM log", "SELECT * FROM logpo",
                            "SELECT haslo FROM user_account", "SELECT * FROM user_account",
                            "SELECT COUNT(*) FROM user_account WHERE haslo LIKE 'SZYFR-K%'",
                            "UPDATE user_account SET login = haslo WHERE GUID = '{UA-INNY}'",
                            "UPDATE log_odczyt SET info = 'x'", "DELETE FROM log_odczyt"}) {
        SCOPED_TRACE(sql);
        EXPECT_FALSE(Refused([&] { c.ExecuteQuery(QString::fromLatin1(sql)); }).isEmpty());
    }
    // Writing stays the program's: a new entry, a colleague's account.
    EXPECT_EQ(Refusal(c, QStringLiteral("INSERT INTO log (info) VALUES ('nowy')")), QString());
    EXPECT_EQ(Refusal(c, QStringLiteral("UPDATE user_account SET mail = 'k@firma.test' WHERE GUID = '{UA-INNY}'")),
              QString());

    Station all = LoggedOn(QStringLiteral("czytelnik"), QStringLiteral("Czytelnik.Haslo.1"));
    EXPECT_EQ(Value(*all.conn, QStringLiteral("SELECT GROUP_CONCAT(info ORDER BY idn) FROM log_odczyt WHERE info IN "
                                              "('jej', 'cudzy')")),
              QStringLiteral("jej,cudzy"));
    EXPECT_EQ(Row(*all.conn, QStringLiteral("CALL _logpo_tools('select', '%1', '', '')").arg(foreign))
                  .value(QStringLiteral("new")),
              QStringLiteral("b"));
    EXPECT_EQ(Value(*all.conn, QStringLiteral("SELECT IFNULL(user_account_haslo('{UA-EWA}'), 'NULL')")),
              QStringLiteral("NULL"))
        << "the log's right opens no mail password";
}

}   // namespace
