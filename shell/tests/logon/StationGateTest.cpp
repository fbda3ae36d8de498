// The workstations' accounts at the gate, tried as an attacker holding one
// station's account would: connections held open at the logon, parallel
// logons of one user, and another station claiming the home station's
// name, address and network card.

#include "AttackSuite.h"

#include "logon/JConnectionObj.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <atomic>
#include <barrier>
#include <thread>

namespace {

class StationGate : public AttackSuite {
public:
    static void SetUpTestSuite()
    {
        LogonSuite::SetUpTestSuite();
        clerk() = AddAccount(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"));
    }

protected:
    void TearDown() override
    {
        setGlobal(QStringLiteral("LOGON.Gate.Idle.Seconds"), QString());
        GiveTriesBack(QStringLiteral("ewa"));
        AdminConnection()->ExecuteDirect(
            QStringLiteral("UPDATE %1._user_accounts SET home_station = NULL, home_tries = 3, home_lockouts = 0, "
                           "home_locked_until = NULL WHERE login = 'ewa'")
                .arg(Auth()));
        for (const QString &account : m_accounts)
            AdminConnection()->ExecuteDirect(QStringLiteral("DROP USER IF EXISTS %1").arg(account));
    }
    static void setGlobal(const QString &key, const QString &value)
    {
        auto admin = AdminConnection();
        admin->ExecuteDirect(QStringLiteral("DELETE FROM %1._db_globals WHERE `Key` = '%2'").arg(Auth(), key));
        if (!value.isEmpty())
            admin->ExecuteDirect(
                QStringLiteral("INSERT INTO %1._db_globals VALUES ('%2', '%3')").arg(Auth(), key, value));
    }
    // Another workstation account of the database, made by hand as an
    // administrator of the server would (the gate role only).
    QString otherStation(const QString &suffix)
    {
        const QString user = Db().Name() + QStringLiteral("_st_") + suffix;
        const QString account = QStringLiteral("'%1'@'localhost'").arg(user);
        auto admin = AdminConnection();
        admin->ExecuteDirect(QStringLiteral("CREATE OR REPLACE USER %1 IDENTIFIED BY 'Brama.%2'").arg(account, suffix));
        admin->ExecuteDirect(QStringLiteral("GRANT `%1_gate` TO %2").arg(Db().Name(), account));
        admin->ExecuteDirect(QStringLiteral("SET DEFAULT ROLE `%1_gate` FOR %2").arg(Db().Name(), account));
        m_accounts << account;
        return user;
    }
    static QString connectionsOf(const QString &user)
    {
        return Value(*AdminConnection(),
                     QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE USER = '%1'").arg(user));
    }
    QStringList m_accounts;
};

// The loader makes an account per station, limited at once; the connections
// one station keeps open at the logon use up its own account only, and the
// server ends those left idle within seconds, while a verified logon keeps
// the server's own idle time.
TEST_F(StationGate, OneStationsOpenConnectionsKeepNoOtherStationOut)
{
    setGlobal(QStringLiteral("LOGON.Gate.Idle.Seconds"), QStringLiteral("2"));
    const QString hog = Db().Name() + QStringLiteral("_st_kasa1");
    m_accounts << QStringLiteral("'%1'@'localhost'").arg(hog);
    QProcess loader;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARNIK_DB_SOCKET"), TestDatabase::Socket());
    env.insert(QStringLiteral("TARNIK_STATION_PASSWORD"), QStringLiteral("Kasa1Haslo0123456789"));
    loader.setProcessEnvironment(env);
    loader.start(TestDatabase::SourceDir() + QStringLiteral("/scripts/db-create"),
                 {Db().Name(), QStringLiteral("--station"), hog});
    ASSERT_TRUE(loader.waitForFinished(240000));
    ASSERT_EQ(loader.exitCode(), 0) << loader.readAllStandardError().toStdString();
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT JSON_VALUE(Priv, '$.max_user_connections') FROM "
                                                       "mysql.global_priv WHERE User = '%1'")
                                            .arg(hog)),
              QStringLiteral("10"));

    std::vector<std::unique_ptr<TSQLConnection>> held;
    for (int i = 0; i < 10; ++i)
        held.push_back(AccountConnection(hog, QStringLiteral("Kasa1Haslo0123456789")));
    // One of them asks for more time for itself: it holds its own account's
    // connection, nobody else's.
    held.back()->ExecuteDirect(QStringLiteral("SET SESSION wait_timeout = 3600"));
    EXPECT_FALSE(Refused([&] { AccountConnection(hog, QStringLiteral("Kasa1Haslo0123456789")); }).isEmpty())
        << "the station's own limit";
    // Every other station logs on meanwhile, many at once.
    std::vector<Station> others;
    for (int i = 0; i < 5; ++i)
        others.push_back(LoggedOn(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55")));
    for (Station &st : others)
        EXPECT_EQ(Person(*st.conn), clerk());

    // The idle ones end; the one that asked for more time stays.
    QElapsedTimer clock;
    clock.start();
    while (connectionsOf(hog) != QStringLiteral("1") && clock.elapsed() < 10000)
        QThread::msleep(100);
    EXPECT_EQ(connectionsOf(hog), QStringLiteral("1"));
    EXPECT_LT(clock.elapsed(), 6000);
    EXPECT_NO_THROW(AccountConnection(hog, QStringLiteral("Kasa1Haslo0123456789")));

    // A connection that opened a session only is idle like any; a verified
    // logon goes on with the server's own idle time (the program moves to
    // the session's account, or the user types a new password).
    Station opened = NewStation();
    opened.NewSession();
    EXPECT_EQ(Value(*opened.conn, QStringLiteral("SELECT @@SESSION.wait_timeout")), QStringLiteral("2"));
    Station logged = NewStation();
    logged.NewSession();
    ASSERT_EQ(logged.Log(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55")).value(QStringLiteral("Verify_OK")),
              QStringLiteral("1"));
    EXPECT_EQ(Value(*logged.conn, QStringLiteral("SELECT @@SESSION.wait_timeout")),
              Value(*logged.conn, QStringLiteral("SELECT @@GLOBAL.wait_timeout")));
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT @@SESSION.wait_timeout")),
              Value(*AdminConnection(), QStringLiteral("SELECT @@GLOBAL.wait_timeout")))
        << "other accounts keep the server's idle time";

    // The program's logon after the user sat at the login frame longer than
    // that: the connection the server ended is opened again.
    services.Support->Title = QStringLiteral("Tarnik");
    auto gate = StationConnection();
    TJConnectionObj program(gate.get());
    program.SetTechnicalAccount(StationParams().filter(QStringLiteral("User_Name=")).value(0).mid(10),
                                StationParams().filter(QStringLiteral("Password=")).value(0).mid(9));
    program.ReadSystemInfo();
    QThread::msleep(3500);
    EXPECT_TRUE(program.Authorize(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"), TJConnectionObj::amLogOn))
        << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_FALSE(program.SessionDatabaseUser.isEmpty());
}

// Parallel logons of one user with his right password from one station all
// pass and take no try; wrong ones still count.
TEST_F(StationGate, ParallelRightLogonsTakeNoTry)
{
    constexpr int Logons = 8;
    std::vector<Station> stations;
    for (int i = 0; i < Logons; ++i) {
        stations.push_back(NewStation());
        stations.back().NewSession(QStringLiteral("10.0.0.9"), QStringLiteral("stacja9"));
    }
    std::barrier start(Logons);
    std::atomic<int> passed{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < Logons; ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            try {
                if (stations[size_t(i)].Log(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"))
                        .value(QStringLiteral("Verify_OK")) == QStringLiteral("1"))
                    ++passed;
            } catch (const Exception &) {
            }
        });
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(passed.load(), Logons);
    Station wrong = NewStation();
    wrong.NewSession(QStringLiteral("10.0.0.5"), QStringLiteral("stacja5"));
    EXPECT_TRUE(wrong.Log(QStringLiteral("ewa"), QStringLiteral("Zle.Haslo.1"))
                    .value(QStringLiteral("Msg"))
                    .endsWith(QStringLiteral("Pozostało prób: 2")));
}

// The home station is the station's own account with its texts: another
// station's account naming the same station, address and card counts its
// wrong tries apart and keeps the user out of nowhere but itself.
TEST_F(StationGate, TheHomeStationIncludesItsOwnAccount)
{
    Station home = NewStation();
    home.NewSession(QStringLiteral("10.0.0.3"), QStringLiteral("biuro3"));
    ASSERT_EQ(home.Log(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55")).value(QStringLiteral("Verify_OK")),
              QStringLiteral("1"));
    const QString other = otherStation(QStringLiteral("obca"));
    for (int i = 0; i < 3; ++i) {
        Station st(AccountConnection(other, QStringLiteral("Brama.obca")), Salt());
        st.NewSession(QStringLiteral("10.0.0.3"), QStringLiteral("biuro3"));
        st.Log(QStringLiteral("ewa"), QStringLiteral("Zle.Haslo.%1").arg(i));
    }
    Station again(AccountConnection(other, QStringLiteral("Brama.obca")), Salt());
    again.NewSession(QStringLiteral("10.0.0.3"), QStringLiteral("biuro3"));
    EXPECT_EQ(again.Log(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55")).value(QStringLiteral("Verify_Status")),
              QStringLiteral("ERR.Account.Locked"))
        << "the other station waits";
    Station back = NewStation();
    back.NewSession(QStringLiteral("10.0.0.3"), QStringLiteral("biuro3"));
    EXPECT_EQ(back.Log(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55")).value(QStringLiteral("Verify_OK")),
              QStringLiteral("1"))
        << "the home station does not";
}

}   // namespace
