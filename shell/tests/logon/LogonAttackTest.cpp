// The logon, sessions and rights tried as an attacker would who holds the
// workstations' database account (the program's role and nothing else):
// temporary tables in place of the logon's tables, session keys and calls
// taken from the process list or the server's log, connections that get an
// old session's number, a persons row of his own making, memberships and
// levels above his own, parallel guesses, locks, values that do not fit, weak
// passwords and the error reports. Each attack must change nothing.

#include "AttackSuite.h"

#include "core/Exceptions.h"
#include "core/Variant.h"
#include "db/SqlResult.h"
#include "logon/JConnectionObj.h"
#include "user/IUser60.h"

#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <array>
#include <atomic>
#include <barrier>
#include <mutex>
#include <thread>

namespace {

class LogonAttack : public AttackSuite {
public:
    static void SetUpTestSuite()
    {
        LogonSuite::SetUpTestSuite();
        admin() = AddAccount(QStringLiteral("szef"), QStringLiteral("Szef.Haslo.77"), true);
        clerk() = AddAccount(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"));
        manager() = AddAccount(QStringLiteral("kier"), QStringLiteral("Kier.Haslo.44"));
        superior() = AddAccount(QStringLiteral("dyr"), QStringLiteral("Dyr.Haslo.33"));
        auto a = AdminConnection();
        const QString auth = Auth();
        a->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO %1.uprawnienia_dict (miejsce) VALUES ('faktury')").arg(auth));
        a->ExecuteDirect(QStringLiteral("INSERT INTO osoby (GUID, rodzaj, Nazwisko) VALUES ('{G-WYSOKA}', 0, 'Wysoka'), "
                                        "('{G-NISKA}', 0, 'Niska')"));
        a->ExecuteDirect(QStringLiteral("INSERT INTO %1.grupy_osob VALUES ('{G-WYSOKA}', '{G-WYSOKA}'), "
                                        "('{G-NISKA}', '{G-NISKA}')")
                             .arg(auth));
        a->ExecuteDirect(QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES "
                                        "('%2', 'uprawnienia', 4), ('%2', 'faktury', 4), ('%3', 'faktury', 1), "
                                        "('%4', 'faktury', 5), ('{G-WYSOKA}', 'uprawnienia', 5), "
                                        "('{G-WYSOKA}', 'faktury', 5), ('{G-NISKA}', 'faktury', 2)")
                             .arg(auth, manager(), clerk(), superior()));
    }

protected:
    static QString &admin()
    {
        static QString s;
        return s;
    }
    static QString &manager()
    {
        static QString s;
        return s;
    }
    static QString &superior()
    {
        static QString s;
        return s;
    }
    static void Unlock(const QString &login)
    {
        GiveTriesBack(login);
    }
};

// 1. Temporary tables of the logon's and rights' names stand in for nothing.
TEST_F(LogonAttack, TemporaryTablesDoNotStandInForTheLogonTables)
{
    auto st = RoleConnection();
    // A forged session of the administrator on this connection.
    st->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE _db_logons (idn INT, session_key_sha CHAR(64), "
                                     "session_key VARCHAR(38), last_n BIGINT, server_boot BIGINT, "
                                     "connection_id BIGINT, state VARCHAR(20), osobaGUID VARCHAR(38), login VARCHAR(64), "
                                     "host VARCHAR(255), last_seen DATETIME, closed_at DATETIME)"));
    st->ExecuteDirect(QStringLiteral("INSERT INTO _db_logons VALUES (1, SHA2('k', 256), 'k', 0, 0, CONNECTION_ID(), "
                                     "'LOGGED', '%1', 'szef', '', NOW(), NULL)")
                          .arg(admin()));
    st->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE uprawnienia (idn INT, osobaGUID VARCHAR(38), "
                                     "miejsce VARCHAR(50), poziom INT)"));
    st->ExecuteDirect(QStringLiteral("INSERT INTO uprawnienia VALUES (1, '%1', 'uprawnienia', 5)").arg(clerk()));
    EXPECT_EQ(Person(*st), QString());
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT _sys_right_level('uprawnienia')")), QStringLiteral("0"));
    EXPECT_FALSE(Refusal(*st, QStringLiteral("CALL uprawnienia_set('%1', 'faktury', 5)").arg(clerk())).isEmpty());
    EXPECT_FALSE(Refusal(*st, QStringLiteral("CALL grupy_osob_set('%1', '{G-WYSOKA}', '1')").arg(clerk())).isEmpty());
    EXPECT_EQ(Value(*st, QStringLiteral("CALL _user_accounts_sys_cfg('accounts.unlock', 0, 'szef', '', '', '', '', '', "
                                        "'')")),
              QStringLiteral("0"));
    // None can be made in the logon schema itself.
    EXPECT_FALSE(Refusal(*st, QStringLiteral("CREATE TEMPORARY TABLE %1._db_logons (n INT)").arg(Auth())).isEmpty());

    // Accounts and verifiers of the attacker's making log no one on.
    Station s(RoleConnection(), Salt());
    s.conn->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE _user_accounts (GUID VARCHAR(38), osobaGUID "
                                         "VARCHAR(38), login VARCHAR(50), login_md5 CHAR(32), logon_tries INT, "
                                         "lockouts INT, locked_until DATETIME, Administrator INT, pswd_changed DATETIME, "
                                         "pswd_must_change INT, last_logon DATETIME)"));
    s.conn->ExecuteDirect(QStringLiteral("INSERT INTO _user_accounts VALUES ('{X}', '%1', 'szef', MD5('szef'), 1000, 0, "
                                         "NULL, 1, NOW(), 0, NULL)")
                              .arg(admin()));
    s.conn->ExecuteDirect(
        QStringLiteral("CREATE TEMPORARY TABLE _user_verifiers (accountGUID VARCHAR(38), verifier CHAR(64))"));
    s.conn->ExecuteDirect(QStringLiteral("INSERT INTO _user_verifiers VALUES ('{X}', '%1')")
                              .arg(s.Verifier(QStringLiteral("szef"), QStringLiteral("Moje.Haslo.1"))));
    s.conn->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE _db_globals (`Key` VARCHAR(64), `Value` TEXT)"));
    s.conn->ExecuteDirect(QStringLiteral("INSERT INTO _db_globals VALUES ('LOGON.Max.Tries', '1000'), "
                                         "('_SLT_#', '%1')")
                              .arg(Salt()));
    for (int i = 0; i < 5; ++i) {
        s.NewSession();
        EXPECT_EQ(s.Log(QStringLiteral("szef"), QStringLiteral("Moje.Haslo.1")).value(QStringLiteral("Verify_OK")),
                  QStringLiteral("0"));
    }
    EXPECT_EQ(Person(*s.conn), QString());
    // The real try counter took every guess: the account waits now.
    EXPECT_EQ(AuthValue(QStringLiteral("SELECT %2 > NOW()").replace(QStringLiteral("%2"),
                                                                     OtherStationWait(QStringLiteral("szef")))),
              QStringLiteral("1"));
    EXPECT_EQ(AuthValue(QStringLiteral("SELECT COUNT(*) FROM %1._db_logons WHERE login = 'szef' AND state = 'LOGGED'")),
              QStringLiteral("0"));
    Unlock(QStringLiteral("szef"));
}

// 2. and 4. What the process list or the server's log shows of a logon, a
// stability call, a password change and the other calls logs nobody on and
// moves no session, on another connection nor again on its own.
TEST_F(LogonAttack, CopiedCallsReplayNowhere)
{
    Station victim = LoggedOn(QStringLiteral("szef"), QStringLiteral("Szef.Haslo.77"));
    victim.Stability();
    EXPECT_FALSE(victim.Info().isEmpty());
    EXPECT_EQ(victim.Auth(QStringLiteral("szef"), QStringLiteral("Szef.Haslo.77")).value(QStringLiteral("Verify_OK")),
              QStringLiteral("1"));
    EXPECT_EQ(victim.AuthSession(QStringLiteral("szef"), QStringLiteral("Szef.Haslo.77")).value(QStringLiteral("Verify_OK")),
              QStringLiteral("1"));
    const auto changed = victim.ChangePassword(admin(), QStringLiteral("Nowe.Haslo.777"), QStringLiteral("Szef.Haslo.77"));
    ASSERT_EQ(changed.value(QStringLiteral("isOK")), QStringLiteral("1")) << changed.value(QStringLiteral("Msg")).toStdString();
    const QString verifier = AuthValue(QStringLiteral("SELECT verifier FROM %1._user_verifiers v JOIN %1._user_accounts a "
                                                      "ON a.GUID = v.accountGUID WHERE a.login = 'szef'"));
    const QStringList seen = victim.Sent;

    // No text holds the secret, a verifier or a password's MD5.
    for (const QString &sql : seen) {
        for (const QString &secret : {victim.session, verifier, Md5(QStringLiteral("Nowe.Haslo.777")),
                                      Md5(QStringLiteral("Szef.Haslo.77")),
                                      victim.Verifier(QStringLiteral("szef"), QStringLiteral("Szef.Haslo.77"))})
            EXPECT_FALSE(sql.contains(secret, Qt::CaseInsensitive)) << sql.toStdString();
    }

    // Replayed on the attacker's connection, before and after a session of his own.
    Station attacker = RoleStation();
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            attacker.NewSession();
            ASSERT_EQ(attacker.Log(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55")).value(QStringLiteral("Verify_OK")),
                      QStringLiteral("1"));
        }
        for (const QString &sql : seen) {
            SCOPED_TRACE(sql.toStdString());
            try {
                auto r = attacker.conn->ExecuteQuery(sql);
                if (r && r->RowCount() > 0) {
                    for (int i = 0; i < r->ColumnCount(); ++i) {
                        const QString name = r->Columns()[size_t(i)].Name;
                        const QString value = VarToStr(r->Value(0, i));
                        if (name == QLatin1String("Verify_OK") || name == QLatin1String("isOK")) {
                            EXPECT_EQ(value, QStringLiteral("0"));
                        }
                        EXPECT_NE(name, QStringLiteral("log_user_GUID")) << "INFO answered";
                    }
                }
            } catch (const Exception &) {
            }
        }
        EXPECT_EQ(Person(*attacker.conn), round == 0 ? QString() : clerk());
    }
    // The victim's session stayed on its connection, logged on; the password stayed.
    EXPECT_EQ(Person(*victim.conn), admin());
    EXPECT_EQ(AuthValue(QStringLiteral("SELECT verifier FROM %1._user_verifiers v JOIN %1._user_accounts a "
                                       "ON a.GUID = v.accountGUID WHERE a.login = 'szef'")),
              verifier);
    // Again on the victim's own connection: the counter refuses each.
    const QString seenBefore = AuthValue(QStringLiteral("SELECT last_n FROM %1._db_logons WHERE session_key_sha = '%2'")
                                             .replace(QStringLiteral("%2"), victim.Handle()));
    for (const QString &sql : seen) {
        try {
            victim.conn->ExecuteQuery(sql);
        } catch (const Exception &) {
        }
    }
    EXPECT_EQ(AuthValue(QStringLiteral("SELECT last_n FROM %1._db_logons WHERE session_key_sha = '%2'")
                            .replace(QStringLiteral("%2"), victim.Handle())),
              seenBefore);
    // A proof made with a guessed secret moves nothing either.
    Station forger = RoleStation();
    forger.session = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
    forger.conn->ExecuteDirect(QStringLiteral("CALL _sys_db_logons_Tools('CHECK.stability', '%1', 0, 'select', %2, '', "
                                              "'', '', '', '')")
                                   .arg(victim.Handle(), forger.q(forger.Prove(QStringLiteral("CHECK.stability"), QString()))));
    EXPECT_EQ(Person(*victim.conn), admin());
    EXPECT_EQ(Person(*forger.conn), QString());

    // A normal day goes on: the victim's own next calls work.
    EXPECT_FALSE(victim.Info().isEmpty());
    victim.LogOff();
    EXPECT_EQ(Person(*victim.conn), QString());
    AdminConnection()->ExecuteDirect(
        QStringLiteral("UPDATE %1._user_verifiers v JOIN %1._user_accounts a ON a.GUID = v.accountGUID "
                       "SET v.verifier = '%2' WHERE a.login = 'szef'")
            .arg(Auth(), Verifier(QStringLiteral("szef"), QStringLiteral("Szef.Haslo.77"))));
}

// 2. and 3. A session belongs to its connection of its server run; a lost
// connection's session may be taken over by its own program only, and only
// until the idle time runs out; then it is closed.
TEST_F(LogonAttack, SessionsAreBoundToTheirConnectionAndExpire)
{
    Station st = LoggedOn(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"));
    const QString secret = st.session;
    const QString handle = st.Handle();
    // The program reconnects: its proof on the new connection moves the session.
    Station again(RoleConnection(), Salt());
    again.session = secret;
    again.counter = st.counter;
    st.conn.reset();
    EXPECT_EQ(Person(*again.conn), QString());
    again.Stability();
    EXPECT_EQ(Person(*again.conn), clerk());

    // Idle past the limit and lost: no proof takes it over, and the next
    // session opened anywhere ends it. The server drops a closed
    // connection from its process list a moment later: wait for it.
    const QString lostId = Value(*again.conn, QStringLiteral("SELECT CONNECTION_ID()"));
    again.conn.reset();
    for (int i = 0; i < 100 && Value(*AdminConnection(), QStringLiteral("SELECT COUNT(*) FROM "
                                                                       "information_schema.PROCESSLIST WHERE ID = %1")
                                                             .arg(lostId)) != QStringLiteral("0");
         ++i)
        QThread::msleep(50);
    AdminConnection()->ExecuteDirect(
        QStringLiteral("UPDATE %1._db_logons SET last_seen = NOW() - INTERVAL 2 HOUR WHERE session_key_sha = '%2'")
            .arg(Auth(), handle));
    Station late(RoleConnection(), Salt());
    late.session = secret;
    late.counter = 1000;
    late.Stability();
    EXPECT_EQ(Person(*late.conn), QString());
    Station other = NewStation();
    other.NewSession();
    EXPECT_EQ(AuthValue(QStringLiteral("SELECT COUNT(*) FROM %1._db_logons WHERE session_key_sha = '%2' "
                                       "AND closed_at IS NULL")
                            .replace(QStringLiteral("%2"), handle)),
              QStringLiteral("0"));
}

// 3. After a server restart the connection numbers start again: sessions left
// LOGGED by the earlier run make none of the new connections anybody.
TEST_F(LogonAttack, SessionsOfAnEarlierServerRunBelongToNoNewConnection)
{
    auto probe = RoleConnection();
    const qulonglong first = Value(*probe, QStringLiteral("SELECT CONNECTION_ID()")).toULongLong() + 1;
    // The earlier run's sessions cover a hundred times the numbers the
    // test's own connections need, so that suites running beside it on the
    // same server (thousands of connections while these 500 open on a loaded
    // machine) cannot push them out of the covered range.
    constexpr int Connections = 500;
    constexpr int Covered = Connections * 100;
    AdminConnection()->ExecuteDirect(
        QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, session_key, server_boot, connection_id, state, "
                       "osobaGUID, login, last_seen) "
                       "SELECT SHA2(CONCAT('stara-', seq), 256), CONCAT('{stara-', seq, '}'), _sys_logon_boot() - 3600, "
                       "seq, 'LOGGED', '%2', 'szef', NOW() FROM seq_%3_to_%4")
            .arg(Auth(), admin())
            .arg(first)
            .arg(first + Covered));
    int covered = 0;
    QStringList somebody;
    for (int i = 0; i < Connections; ++i) {
        auto c = RoleConnection();
        const auto row = Row(*c, QStringLiteral("SELECT CONNECTION_ID() AS id, IFNULL(_sys_session_person(), '') AS p"));
        if (row.value(QStringLiteral("id")).toULongLong() <= first + Covered)
            ++covered;
        if (!row.value(QStringLiteral("p")).isEmpty())
            somebody << row.value(QStringLiteral("id"));
    }
    EXPECT_TRUE(somebody.isEmpty()) << somebody.join(u',').toStdString();
    EXPECT_GT(covered, Connections / 2) << "the new connections got the old sessions' numbers";
    // The next session opened closes them.
    Station st = NewStation();
    st.NewSession();
    EXPECT_EQ(AuthValue(QStringLiteral("SELECT COUNT(*) FROM %1._db_logons WHERE login = 'szef' AND state = 'LOGGED' "
                                       "AND session_key LIKE '{stara-%'")),
              QStringLiteral("0"));
}

// 5. The administrator mode asks the server, not the persons table.
TEST_F(LogonAttack, AnInsertedPersonGivesNoAdministratorMode)
{
    services.Support->Title = QStringLiteral("Tarnik");
    auto conn = RoleConnection();
    // The older logon's digest is out of the role's reach; the person goes
    // in without it.
    EXPECT_ANY_THROW(conn->ExecuteDirect(QStringLiteral("INSERT INTO osoby (GUID, idnuser, rodzaj, user_type, "
                                                        "Administrator, datas) VALUES ('{WLAMYWACZ}', 'wlamywacz', "
                                                        "1, 1, 1, MD5('x'))")));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO osoby (GUID, idnuser, rodzaj, user_type, Administrator) "
                                       "VALUES ('{WLAMYWACZ}', 'wlamywacz', 1, 1, 1)"));
    TJConnectionObj session(conn.get());
    session.ReadSystemInfo();
    ASSERT_TRUE(session.Authorize(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"), TJConnectionObj::amLogOn));
    TIUser60 user;
    user.SetSessionObject(&session);
    user.SetLogin(QStringLiteral("ewa"));
    user.SetPersonGUID(clerk());
    user.ReIdentify();
    QStringList answers;
    user.AskCredentials = [&answers](QString &login, QString &password, const QString &) {
        if (answers.isEmpty())
            return false;
        login = answers.takeFirst();
        password = answers.takeFirst();
        return true;
    };
    answers = {QStringLiteral("wlamywacz"), QStringLiteral("x")};
    user.SetTrybMode(rmAdministrator);
    EXPECT_EQ(user.GetMode(), rmNormal);
    EXPECT_FALSE(user.IsAdminMode());
    answers = {QStringLiteral("kier"), QStringLiteral("Kier.Haslo.44")};
    user.SetTrybMode(rmAdministrator);
    EXPECT_EQ(user.GetMode(), rmNormal) << "a right password of no administrator";
    answers = {QStringLiteral("szef"), QStringLiteral("Szef.Haslo.77")};
    user.SetTrybMode(rmAdministrator);
    EXPECT_EQ(user.GetMode(), rmAdministrator);
    EXPECT_TRUE(user.IsAdminMode());
    EXPECT_EQ(session.Registration()->Login, QStringLiteral("ewa")) << "the logged user's registration stays";
}

// 6. Memberships and levels: nobody gives more than he has, nor touches
// someone above him, nor uses a person as a group.
TEST_F(LogonAttack, GroupsAndLevelsGiveNoMoreThanTheGranterHas)
{
    Station kier = LoggedOn(QStringLiteral("kier"), QStringLiteral("Kier.Haslo.44"));
    struct Case {
        const char *name;
        QString sql;
        bool refused;
    } cases[] = {
        {"himself into a group above him", QStringLiteral("CALL grupy_osob_set('%1', '{G-WYSOKA}', '1')").arg(manager()), true},
        {"another into a group above him", QStringLiteral("CALL grupy_osob_set('%1', '{G-WYSOKA}', '1')").arg(clerk()), true},
        {"a person used as a group", QStringLiteral("CALL grupy_osob_set('%1', '%2', '1')").arg(clerk(), superior()), true},
        {"a superior lowered", QStringLiteral("CALL uprawnienia_set('%1', 'faktury', '1')").arg(superior()), true},
        {"a superior's row taken away", QStringLiteral("CALL uprawnienia_set('%1', 'faktury', NULL)").arg(superior()), true},
        {"a superior put into a low group", QStringLiteral("CALL grupy_osob_set('%1', '{G-NISKA}', '1')").arg(superior()), true},
        {"a clerk into a group within his levels", QStringLiteral("CALL grupy_osob_set('%1', '{G-NISKA}', '1')").arg(clerk()), false},
        {"a clerk raised within his levels", QStringLiteral("CALL uprawnienia_set('%1', 'faktury', '3')").arg(clerk()), false},
        {"the clerk out of the group again", QStringLiteral("CALL grupy_osob_set('%1', '{G-NISKA}', '0')").arg(clerk()), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!Refusal(*kier.conn, c.sql).isEmpty(), c.refused);
    }
    // Memberships granted by the calls above; every person is also in the
    // group of everyone ('ALL') from the start.
    EXPECT_EQ(AuthValue(QStringLiteral("SELECT COUNT(*) FROM %1.grupy_osob WHERE grupaGUID = '{G-WYSOKA}' "
                                       "OR (osobaGUID <> grupaGUID AND grupaGUID NOT LIKE '{G-%' AND grupaGUID <> 'ALL')")),
              QStringLiteral("1"));
    EXPECT_EQ(Value(*kier.conn, QStringLiteral("SELECT _sys_right_level('uprawnienia')")), QStringLiteral("4"));
    EXPECT_EQ(AuthValue(QStringLiteral("SELECT poziom FROM %1.uprawnienia WHERE osobaGUID = '%2' AND miejsce = 'faktury'")
                            .replace(QStringLiteral("%2"), superior())),
              QStringLiteral("5"));
}

// 7. Parallel guesses are compared at most as often as tries are left at
// each station (the tries of stations other than the account's home one
// are counted by the account the station connects with), and the lock-out
// is a wait that the database owner lifts at once.
TEST_F(LogonAttack, ParallelGuessesAreComparedAtMostTheAllowedNumberOfTimes)
{
    AddAccount(QStringLiteral("cel"), QStringLiteral("Cel.Haslo.123"), true);
    constexpr int Guesses = 150;
    // A station's account holds a few connections at a time: the guesses
    // come from fifteen stations' accounts, ten connections each.
    auto admin = AdminConnection();
    QStringList gates;
    for (int g = 0; g < 15; ++g) {
        const QString name = QStringLiteral("'%1_g%2'@'localhost'").arg(Db().Name()).arg(g);
        admin->ExecuteDirect(QStringLiteral("CREATE OR REPLACE USER %1 IDENTIFIED BY 'Brama.%2'").arg(name).arg(g));
        admin->ExecuteDirect(QStringLiteral("GRANT `%1_gate` TO %2").arg(Db().Name(), name));
        admin->ExecuteDirect(QStringLiteral("SET DEFAULT ROLE `%1_gate` FOR %2").arg(Db().Name(), name));
        gates << name;
    }
    const auto dropGates = qScopeGuard([&] { admin->ExecuteDirect(QStringLiteral("DROP USER ") + gates.join(u',')); });
    // The 150 connections are all opened before the guesses start; on a busy
    // machine that takes longer than a station's idle time at the logon, which
    // would end the first ones before they guess.
    const QString idleKey = QStringLiteral("LOGON.Gate.Idle.Seconds");
    admin->ExecuteDirect(QStringLiteral("DELETE FROM %1._db_globals WHERE `Key` = '%2'").arg(Auth(), idleKey));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO %1._db_globals VALUES ('%2', '600')").arg(Auth(), idleKey));
    const auto idleBack = qScopeGuard([&] {
        admin->ExecuteDirect(QStringLiteral("DELETE FROM %1._db_globals WHERE `Key` = '%2'").arg(Auth(), idleKey));
    });
    std::vector<std::unique_ptr<Station>> stations;
    for (int i = 0; i < Guesses; ++i) {
        stations.push_back(std::make_unique<Station>(
            AccountConnection(QStringLiteral("%1_g%2").arg(Db().Name()).arg(i % 15),
                              QStringLiteral("Brama.%1").arg(i % 15)),
            Salt()));
        stations.back()->NewSession();
    }
    std::barrier start(Guesses);
    std::atomic<int> compared{0}, refusedUnseen{0}, failed{0};
    std::array<std::atomic<int>, 15> comparedAt{};
    std::mutex otherMutex;
    QStringList others;
    std::vector<std::thread> threads;
    for (int i = 0; i < Guesses; ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            try {
                const auto answer = stations[size_t(i)]->Log(QStringLiteral("cel"), QStringLiteral("Zgadywane.%1").arg(i));
                const QString msg = answer.value(QStringLiteral("Msg"));
                if (msg.startsWith(QStringLiteral("Niepoprawna nazwa użytkownika"))) {
                    ++compared;
                    ++comparedAt[size_t(i % 15)];
                }
                // Refused unseen: while the wait runs ("... zablokowane do <end>") or while a
                // parallel last try is still compared and no wait is set yet ("... zablokowane.").
                else if (answer.value(QStringLiteral("Verify_Status")) == QStringLiteral("ERR.Account.Locked")
                         && msg.startsWith(QStringLiteral("Konto użytkownika jest zablokowane")))
                    ++refusedUnseen;
                else {
                    std::lock_guard lock(otherMutex);
                    others << answer.value(QStringLiteral("Verify_Status")) + QStringLiteral(": ") + msg;
                }
            } catch (const Exception &e) {
                ++failed;
                std::lock_guard lock(otherMutex);
                others << QStringLiteral("błąd: ") + e.Message();
            }
        });
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(failed.load(), 0) << others.join(QStringLiteral("\n")).toStdString();
    for (size_t g = 0; g < comparedAt.size(); ++g)
        EXPECT_LE(comparedAt[g].load(), 3) << "station " << g;
    // Every guess is refused; none logs on.
    EXPECT_EQ(compared.load() + refusedUnseen.load(), Guesses) << others.join(QStringLiteral("\n")).toStdString();

    // The right password waits too at those stations; the owner's command
    // lifts the wait.
    Station guesser(AccountConnection(QStringLiteral("%1_g0").arg(Db().Name()), QStringLiteral("Brama.0")), Salt());
    guesser.NewSession();
    EXPECT_EQ(guesser.Log(QStringLiteral("cel"), QStringLiteral("Cel.Haslo.123")).value(QStringLiteral("Verify_Status")),
              QStringLiteral("ERR.Account.Locked"));
    Station st = NewStation();
    QProcess unlock;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARNIK_DB_SOCKET"), TestDatabase::Socket());
    unlock.setProcessEnvironment(env);
    unlock.start(TestDatabase::SourceDir() + QStringLiteral("/scripts/unlock-user"), {Db().Name(), QStringLiteral("cel")});
    ASSERT_TRUE(unlock.waitForFinished(30000));
    EXPECT_EQ(unlock.exitCode(), 0) << unlock.readAllStandardError().toStdString();
    guesser.NewSession();
    EXPECT_EQ(guesser.Log(QStringLiteral("cel"), QStringLiteral("Cel.Haslo.123")).value(QStringLiteral("Verify_OK")),
              QStringLiteral("1"));

    // Without the owner: after the wait one more try, and the next wait is
    // longer (guesses from a station other than that of the last logon).
    for (int i = 0; i < 3; ++i) {
        st.NewSession(QStringLiteral("10.0.0.8"), QStringLiteral("stacja8"));
        st.Log(QStringLiteral("cel"), QStringLiteral("Zle.Haslo.1"));
    }
    const auto wait = [] {
        return AuthValue(QStringLiteral("SELECT TIMESTAMPDIFF(MINUTE, NOW(), %2)")
                             .replace(QStringLiteral("%2"), OtherStationWait(QStringLiteral("cel"))))
            .toInt();
    };
    EXPECT_GE(wait(), 4);
    AdminConnection()->ExecuteDirect(
        QStringLiteral("UPDATE %1._logon_tries t JOIN %1._user_accounts a ON a.GUID = t.accountGUID SET "
                       "t.locked_until = NOW() - INTERVAL 1 SECOND WHERE a.login = 'cel' AND t.locked_until IS NOT NULL")
            .arg(Auth()));
    st.NewSession(QStringLiteral("10.0.0.8"), QStringLiteral("stacja8"));
    EXPECT_EQ(st.Log(QStringLiteral("cel"), QStringLiteral("Zle.Haslo.2")).value(QStringLiteral("Verify_Status")),
              QStringLiteral("ERR.Account.Locked"));
    EXPECT_GE(wait(), 9) << "the second wait is twice the first";
    Unlock(QStringLiteral("cel"));
}

// 8. No workstation can hold the logon up with a lock.
TEST_F(LogonAttack, LocksOfAWorkstationHoldNoLogonUp)
{
    auto st = RoleConnection();
    for (const QString &table : {QStringLiteral("_db_logons"), QStringLiteral("_user_accounts"),
                                 QStringLiteral("%1._user_accounts").arg(Auth()), QStringLiteral("uprawnienia")})
        EXPECT_FALSE(Refusal(*st, QStringLiteral("LOCK TABLES %1 READ").arg(table)).isEmpty()) << table.toStdString();
    st->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    st->ExecuteDirect(QStringLiteral("SELECT * FROM _user_accounts FOR UPDATE"));
    st->ExecuteDirect(QStringLiteral("SELECT * FROM grupy_osob FOR UPDATE"));
    // The locks are held until the logons have ended: a statement of them
    // that needed one could never have it, and would end in the lock wait's
    // error (the logon routines handle none), which fails the logon.
    Station s = NewStation();
    s.conn->ExecuteDirect(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 30"));
    s.NewSession();
    EXPECT_EQ(s.Log(QStringLiteral("ewa"), QStringLiteral("Zle")).value(QStringLiteral("Verify_Status")),
              QStringLiteral("ERR.Login.PSWD"));
    s.NewSession();
    EXPECT_EQ(s.Log(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55")).value(QStringLiteral("Verify_OK")),
              QStringLiteral("1"));
    st->ExecuteDirect(QStringLiteral("ROLLBACK"));
}

// 9. A value that does not fit is refused, never cut or changed.
TEST_F(LogonAttack, ValuesThatDoNotFitAreRefused)
{
    Station kier = LoggedOn(QStringLiteral("kier"), QStringLiteral("Kier.Haslo.44"));
    const QString refused[] = {
        QStringLiteral("CALL _sessions_APP('NEW', '', '', '', '', '', CONCAT('<select>&log_HOST=', REPEAT('h', 10000), '&'))"),
        QStringLiteral("CALL uprawnienia_set('%1', REPEAT('k', 60), '1')").arg(clerk()),
        // 'faktury' and a Cyrillic letter the code page lacks, sent in utf8mb4.
        QStringLiteral("CALL uprawnienia_set('%1', CONVERT(X'66616B74757279D096' USING utf8mb4), '1')").arg(clerk()),
        QStringLiteral("CALL uprawnienia_set('%1', 'faktury', '2abc')").arg(clerk()),
        QStringLiteral("CALL uprawnienia_set('%1', 'faktury', '3.6')").arg(clerk()),
        QStringLiteral("CALL grupy_osob_set('%1', '{G-NISKA}', '2abc')").arg(clerk()),
    };
    for (const QString &sql : refused) {
        SCOPED_TRACE(sql.left(120).toStdString());
        EXPECT_FALSE(Refusal(*kier.conn, sql).isEmpty());
    }
    EXPECT_EQ(AuthValue(QStringLiteral("SELECT COUNT(*) FROM %1._db_logons WHERE CHAR_LENGTH(host) = 255")),
              QStringLiteral("0"));
    EXPECT_EQ(AuthValue(QStringLiteral("SELECT COUNT(*) FROM %1.uprawnienia WHERE miejsce LIKE 'kkk%' OR miejsce LIKE 'faktury_'")),
              QStringLiteral("0"));
    // A password digest longer than its form logs nobody on.
    Station st = NewStation();
    st.NewSession();
    const QString t = st.salt + st.session;
    const QString digest = Station::sha(t + st.Verifier(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55")));
    EXPECT_EQ(st.Call(QStringLiteral("LOG:#Login,#Pswd"), st.q(st.Handle()),
                      QStringLiteral("&S.ID=%1&U.L#=%2&U.P#=%3&A.ID#=%4&U.X#=%5")
                          .arg(st.Handle(), Station::md5(t + Station::md5(QStringLiteral("ewa"))), digest + QStringLiteral("00000000"),
                               Station::md5(t + Station::AppId), st.LoginKey(QStringLiteral("ewa"))))
                  .value(QStringLiteral("Verify_OK")),
              QStringLiteral("0"));
    Unlock(QStringLiteral("ewa"));
}

// 10. The password rules hold on the server; error reports and the
// statements account's password are out of the workstation's reach.
TEST_F(LogonAttack, PasswordRulesHoldOnTheServerAndReportsAreWriteOnly)
{
    const QString person = AddAccount(QStringLiteral("zofia"), QStringLiteral("Zofia.Haslo.1"));
    Station st = LoggedOn(QStringLiteral("zofia"), QStringLiteral("Zofia.Haslo.1"));
    struct Case {
        const char *name;
        QString newPswd, length, classes, msg;
    } cases[] = {
        {"one letter", QStringLiteral("a"), QString(), QStringLiteral("L"), QStringLiteral("Nowe hasło jest za krótkie")},
        {"the login", QStringLiteral("zofia"), QStringLiteral("11"), QStringLiteral("ULDS"),
         QStringLiteral("Nowe hasło nie może być takie samo jak login.")},
        {"no digit", QStringLiteral("Zofia.Haslo.x"), QString(), QStringLiteral("ULS"),
         QStringLiteral("Nowe hasło musi zawierać")},
        {"a broken form", QStringLiteral("Zofia.Haslo.2"), QStringLiteral("1x"), QStringLiteral("ULDS"),
         QStringLiteral("niepoprawnej postaci")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = st.ChangePassword(person, c.newPswd, QStringLiteral("Zofia.Haslo.1"), c.length, c.classes);
        EXPECT_EQ(r.value(QStringLiteral("isOK")), QStringLiteral("0"));
        EXPECT_TRUE(r.value(QStringLiteral("Msg")).contains(c.msg)) << r.value(QStringLiteral("Msg")).toStdString();
    }
    EXPECT_EQ(st.ChangePassword(person, QStringLiteral("Zofia.Haslo.2"), QStringLiteral("Zofia.Haslo.1"))
                  .value(QStringLiteral("isOK")),
              QStringLiteral("1"));

    st.conn->ExecuteDirect(QStringLiteral("CALL _Report_Error('1.0', 'test', 'raport', NULL, NULL)"));
    for (const QString &sql : {QStringLiteral("SELECT * FROM sys_error_reports"), QStringLiteral("DELETE FROM sys_error_reports"),
                               QStringLiteral("UPDATE sys_error_reports SET report_text = ''")})
        EXPECT_FALSE(Refusal(*st.conn, sql).isEmpty()) << sql.toStdString();
    EXPECT_EQ(Value(*AdminConnection(),
                    QStringLiteral("SELECT COUNT(*) FROM sys_error_reports WHERE report_text = 'raport' AND login = 'zofia'")),
              QStringLiteral("1"));

    EXPECT_EQ(Value(*st.conn, QStringLiteral("SELECT COUNT(*) FROM _db_globals WHERE `Key` LIKE 'STATEMENTS%'")),
              QStringLiteral("0"));
    EXPECT_EQ(Value(*st.conn, QStringLiteral("CALL _sys_statements_password()")).size(), 64) << "a logged session";
    auto bare = RoleConnection();
    EXPECT_EQ(Value(*bare, QStringLiteral("CALL _sys_statements_password()")), QString());
}

}   // namespace
