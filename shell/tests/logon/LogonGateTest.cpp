// The gate: a workstation's own account runs the logon routines and nothing
// else, and a logon gives the session a database account of its own that
// lives as long as the session. Tried as an attacker holding the gate
// account, or a logged user holding his session's account, would: reading
// and writing the program's tables without a logon, making accounts,
// keeping a session's account or connection past its log-off or its end,
// racing logons against each other and against the sweep, and a connection
// killed in the middle of its logon.

#include "AttackSuite.h"

#include "core/Variant.h"
#include "db/SqlResult.h"

#include <QThread>
#include <atomic>
#include <barrier>
#include <mutex>
#include <thread>

namespace {

class LogonGate : public AttackSuite {
public:
    static void SetUpTestSuite()
    {
        LogonSuite::SetUpTestSuite();
        clerk() = AddAccount(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"));
    }

protected:
    Station GateStation() { return NewStation(); }
    Station GateLoggedOn()
    {
        Station st = GateStation();
        st.NewSession();
        EXPECT_EQ(st.Log(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55")).value(QStringLiteral("Verify_OK")),
                  QStringLiteral("1"));
        return st;
    }
    // Another station's session opening runs the sweep.
    void Sweep() { GateStation().NewSession(); }
    static bool CanConnect(const QString &user, const QString &password)
    {
        try {
            AccountConnection(user, password);
            return true;
        } catch (const Exception &) {
            return false;
        }
    }
    static bool Alive(TSQLConnection &conn)
    {
        try {
            return Value(conn, QStringLiteral("SELECT 1")) == QStringLiteral("1");
        } catch (const Exception &) {
            return false;
        }
    }
    static void WaitUntilNoConnectionOf(const QString &user)
    {
        for (int i = 0; i < 100 && Value(*AdminConnection(), QStringLiteral("SELECT COUNT(*) FROM "
                                                                           "information_schema.PROCESSLIST WHERE USER = '%1'")
                                                                 .arg(user)) != QStringLiteral("0");
             ++i)
            QThread::msleep(50);
    }
    // Statements that read or change the program's data, or give accounts.
    QStringList Trespasses() const
    {
        return {
            QStringLiteral("SELECT * FROM osoby"),
            QStringLiteral("SELECT * FROM kontrah"),
            QStringLiteral("SELECT * FROM log"),
            QStringLiteral("SELECT * FROM _db_globals"),
            QStringLiteral("SELECT * FROM %1._user_accounts").arg(Auth()),
            QStringLiteral("UPDATE osoby SET Nazwisko = 'X'"),
            QStringLiteral("INSERT INTO kontrah (GUID) VALUES ('{X}')"),
            QStringLiteral("DELETE FROM log"),
            QStringLiteral("CREATE TEMPORARY TABLE osoby (GUID VARCHAR(38))"),
            QStringLiteral("CALL _sys_statements_password()"),
            QStringLiteral("CALL grupy_osob_own('{X}')"),
            QStringLiteral("CALL _sys_logon_account(1, '{X}', @u, @p)"),
            QStringLiteral("CALL _sys_logon_accounts()"),
            QStringLiteral("SELECT _sys_session_person()"),
            QStringLiteral("CREATE USER 'intruz'@'localhost' IDENTIFIED BY 'x'"),
            QStringLiteral("GRANT `%1_program` TO CURRENT_USER").arg(Db().Name()),
            QStringLiteral("SET ROLE `%1_program`").arg(Db().Name()),
        };
    }
};

// Without a logon the gate reaches no table and no routine but the logon's,
// with a session opened or logged on its connection too; the session's own
// account, which only the logon answers, reads the program's data and gives
// no account to anyone.
TEST_F(LogonGate, TheGateRunsTheLogonAndNothingElse)
{
    Station st = GateStation();
    for (const QString &sql : Trespasses())
        EXPECT_FALSE(Refusal(*st.conn, sql).isEmpty()) << "bez sesji: " << sql.toStdString();
    st.NewSession();
    const auto answer = st.Log(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"));
    ASSERT_EQ(answer.value(QStringLiteral("Verify_OK")), QStringLiteral("1"));
    for (const QString &sql : Trespasses())
        EXPECT_FALSE(Refusal(*st.conn, sql).isEmpty()) << "sesja zalogowana: " << sql.toStdString();

    // The answer names the session's account; its password travels
    // enciphered with the session's secret.
    const QString idn = AuthValue(QStringLiteral("SELECT idn FROM %1._db_logons WHERE session_key_sha = '") +
                                  st.Handle() + u'\'');
    EXPECT_EQ(st.dbUser, Db().Name() + QStringLiteral("_s") + idn);
    EXPECT_NE(answer.value(QStringLiteral("log_DB_PSWD")), st.dbPassword);
    EXPECT_FALSE(CanConnect(st.dbUser, answer.value(QStringLiteral("log_DB_PSWD"))));
    EXPECT_EQ(SessionAccounts(), QStringList{st.dbUser});

    st.Reconnect();
    EXPECT_EQ(Value(*st.conn, QStringLiteral("SELECT CURRENT_ROLE()")), Db().Name() + QStringLiteral("_program"));
    EXPECT_EQ(Person(*st.conn), clerk());
    EXPECT_EQ(st.Info().value(QStringLiteral("log_user_GUID")), clerk());
    EXPECT_FALSE(Value(*st.conn, QStringLiteral("SELECT COUNT(*) FROM osoby")).isEmpty());
    for (const QString &sql : {QStringLiteral("CREATE USER 'intruz'@'localhost' IDENTIFIED BY 'x'"),
                               QStringLiteral("GRANT `%1_program` TO '%2'@'localhost'").arg(Db().Name(), st.dbUser),
                               QStringLiteral("CALL _sys_logon_account(1, '{X}', @u, @p)"),
                               QStringLiteral("CALL _sys_logon_accounts()")})
        EXPECT_FALSE(Refusal(*st.conn, sql).isEmpty()) << sql.toStdString();
    st.LogOff();
}

// A session's account goes with its session, and so do its connections: at
// the log-off (its other connections at once, the one that logged off with
// the next sweep), when the session ends idle on a live connection, and when
// the server ran again since (the sessions table forgets such sessions; the
// sweep drops the accounts all the same).
TEST_F(LogonGate, NoSessionsAccountOutlivesItsSession)
{
    {
        SCOPED_TRACE("log-off");
        Station st = GateLoggedOn();
        const QString user = st.dbUser, password = st.dbPassword;
        st.Reconnect();
        auto other = st.SessionConnection();
        ASSERT_TRUE(Alive(*other));
        st.LogOff();
        EXPECT_FALSE(CanConnect(user, password));
        EXPECT_FALSE(Alive(*other));
        Sweep();
        EXPECT_FALSE(Alive(*st.conn));
        WaitUntilNoConnectionOf(user);
        EXPECT_EQ(SessionAccounts(), QStringList());
    }
    const struct {
        const char *name;
        const char *sql;
    } ends[] = {
        {"bezczynność", "UPDATE %1._db_logons SET last_seen = last_seen - INTERVAL 31 MINUTE WHERE session_key_sha = '%2'"},
        {"poprzedni przebieg serwera", "UPDATE %1._db_logons SET server_boot = server_boot + 1 WHERE session_key_sha = '%2'"},
        {"wiersz sesji usunięty", "DELETE FROM %1._db_logons WHERE session_key_sha = '%2'"},
    };
    for (const auto &end : ends) {
        SCOPED_TRACE(end.name);
        Station st = GateLoggedOn();
        const QString user = st.dbUser, password = st.dbPassword;
        st.Reconnect();
        ASSERT_EQ(Person(*st.conn), clerk());
        AdminConnection()->ExecuteDirect(QString::fromUtf8(end.sql).arg(Auth(), st.Handle()));
        Sweep();
        EXPECT_FALSE(CanConnect(user, password));
        EXPECT_FALSE(Alive(*st.conn));
        EXPECT_EQ(SessionAccounts(), QStringList());
    }
}

// Logons racing one another and the sweeps of other stations' session
// openings: every logon gets an account of its own that works, and none is
// taken for a leftover. A connection killed anywhere in its logon leaves no
// account that outlives its session.
TEST_F(LogonGate, RacingLogonsAndAKillMidLogonLeaveNoAccountBehind)
{
    constexpr int Stations = 6, Rounds = 3;
    std::barrier start(Stations + 1);
    std::atomic<int> worked{0}, failed{0};
    std::mutex mutex;
    QStringList accounts, problems;
    std::atomic<bool> done{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < Stations; ++i)
        threads.emplace_back([&] {
            start.arrive_and_wait();
            for (int r = 0; r < Rounds; ++r) {
                try {
                    Station st = GateStation();
                    st.NewSession();
                    if (st.Log(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55")).value(QStringLiteral("Verify_OK")) !=
                        QStringLiteral("1"))
                        throw Exception(QStringLiteral("logowanie odrzucone"));
                    st.Reconnect();
                    if (Person(*st.conn) == clerk())
                        ++worked;
                    std::lock_guard lock(mutex);
                    accounts << st.dbUser;
                } catch (const Exception &e) {
                    ++failed;
                    std::lock_guard lock(mutex);
                    problems << e.Message();
                }
            }
        });
    threads.emplace_back([&] {
        start.arrive_and_wait();
        while (!done) {
            try {
                Sweep();
            } catch (const Exception &) {
                ++failed;
            }
        }
    });
    for (int i = 0; i < Stations; ++i)
        threads[size_t(i)].join();
    done = true;
    threads.back().join();
    EXPECT_EQ(failed.load(), 0) << problems.join(u'\n').toStdString();
    EXPECT_EQ(worked.load(), Stations * Rounds);
    EXPECT_EQ(QSet<QString>(accounts.begin(), accounts.end()).size(), Stations * Rounds);

    // Killed at every point of the logon: an account stays only with its
    // LOGGED session, and the sweep takes it once the session is gone.
    for (int delayMs = 0; delayMs < 60; delayMs += 5) {
        Station st = GateStation();
        st.NewSession();
        const QString id = st.ConnectionId();
        std::thread killer([id, delayMs] {
            QThread::msleep(delayMs);
            try {
                AdminConnection()->ExecuteDirect(QStringLiteral("KILL CONNECTION %1").arg(id));
            } catch (const Exception &) {
            }
        });
        try {
            st.Log(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"));
        } catch (const Exception &) {
        }
        killer.join();
    }
    for (const QString &account : SessionAccounts())
        EXPECT_EQ(AuthValue(QStringLiteral("SELECT state FROM %1._db_logons WHERE idn = ") +
                            account.mid(Db().Name().size() + 2)),
                  QStringLiteral("LOGGED"))
            << account.toStdString();
    AdminConnection()->ExecuteDirect(
        QStringLiteral("UPDATE %1._db_logons SET last_seen = last_seen - INTERVAL 31 MINUTE").arg(Auth()));
    Sweep();
    EXPECT_EQ(SessionAccounts(), QStringList());
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                                       "WHERE USER REGEXP '^%1_s[0-9]+$'")
                                            .arg(Db().Name())),
              QStringLiteral("0"));
}

}   // namespace
