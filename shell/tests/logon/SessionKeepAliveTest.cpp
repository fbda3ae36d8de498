// The main window's keep-alive calls and the idle lock's sleep and wake-up
// calls, tried on the server as the program makes them and as an attacker
// holding the workstations' account would: on another connection, replayed,
// with a proof for another verb, on a session nobody logged on.

#include "StationDriver.h"

#include "core/Exceptions.h"
#include "support/FakeServices.h"

namespace {

class SessionKeepAlive : public LogonSuite {
public:
    static void SetUpTestSuite()
    {
        LogonSuite::SetUpTestSuite();
        AddAccount(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"));
        AddAccount(QStringLiteral("jan"), QStringLiteral("Jan.Haslo.66"));
    }

protected:
    Station LoggedOn(const QString &login, const QString &password)
    {
        Station st(StationConnection(), Salt());
        st.NewSession();
        EXPECT_EQ(st.Log(login, password).value(QStringLiteral("Verify_OK")), QStringLiteral("1"));
        return st;
    }
    static QString SessionValue(const Station &st, const QString &column)
    {
        return Value(*AdminConnection(), QStringLiteral("SELECT IFNULL(%1, 'NULL') FROM %2._db_logons "
                                                        "WHERE session_key_sha = '%3'")
                                             .arg(column, Auth(), st.Handle()));
    }
    // The session was last seen ten minutes ago (within the idle limit,
    // past which it has ended).
    static void Age(const Station &st)
    {
        AdminConnection()->ExecuteDirect(QStringLiteral("UPDATE %1._db_logons SET last_seen = NOW() - INTERVAL 10 MINUTE "
                                                        "WHERE session_key_sha = '%2'")
                                             .arg(Auth(), st.Handle()));
    }
    static bool Fresh(const Station &st)
    {
        return SessionValue(st, QStringLiteral("last_seen >= NOW() - INTERVAL 1 MINUTE")) == QStringLiteral("1");
    }
    static QString Ping(Station &st)
    {
        return QStringLiteral("CALL _sys_db_logons_Tools('PING', '%1', 0, '', %2, '', '', '', '', '')")
            .arg(st.Handle(), st.q(st.Prove(QStringLiteral("PING"), QString())));
    }
    static QString Check(Station &st)
    {
        const QString action = QStringLiteral("Check.and.SET.Client.Session");
        return QStringLiteral("CALL _sessions_APP('%1', '%2', %3, '', '', '', '')")
            .arg(action, st.Handle(), st.q(st.Prove(action, QString())));
    }
    static QString DoInfo(Station &st, const QString &verb, const QString &provenVerb = QString())
    {
        const QString proven = QStringLiteral("rec.Do_Info:") + (provenVerb.isEmpty() ? verb : provenVerb);
        return QStringLiteral("CALL _sessions_APP('rec.Do_Info', '%1', '%2', %3, '', '', '')")
            .arg(st.Handle(), verb, st.q(st.Prove(proven, QString())));
    }

    FakeServicesScope services;
};

TEST_F(SessionKeepAlive, BothKeepAliveCallsMarkOnlyTheirOwnProvenSession)
{
    for (const bool ping : {true, false}) {
        SCOPED_TRACE(ping ? "PING" : "Check.and.SET.Client.Session");
        Station st = LoggedOn(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"));
        auto call = [&](Station &s) { return ping ? Ping(s) : Check(s); };
        Age(st);
        st.conn->ExecuteDirect(st.Sending(call(st)));
        EXPECT_TRUE(Fresh(st));

        // Replayed on its own connection, or on another one with the handle
        // and the copied text, or proven with another secret: nothing moves.
        Age(st);
        st.conn->ExecuteDirect(st.Sent.last());
        Station thief(StationConnection(), Salt());
        thief.conn->ExecuteDirect(st.Sent.last());
        thief.session = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
        thief.conn->ExecuteDirect(call(thief).replace(thief.Handle(), st.Handle()));
        EXPECT_FALSE(Fresh(st));
        EXPECT_EQ(SessionValue(st, QStringLiteral("connection_id")), st.ConnectionId());
    }
}

TEST_F(SessionKeepAlive, TheIdleLockSleepsAndWakesOnlyItsOwnSession)
{
    Station st = LoggedOn(QStringLiteral("jan"), QStringLiteral("Jan.Haslo.66"));
    EXPECT_EQ(SessionValue(st, QStringLiteral("asleep_since")), QStringLiteral("NULL"));
    st.conn->ExecuteDirect(st.Sending(DoInfo(st, QStringLiteral("DO.SLEEP"))));
    const QString sleep = st.Sent.last();
    EXPECT_NE(SessionValue(st, QStringLiteral("asleep_since")), QStringLiteral("NULL"));

    // A proof of the sleep does not wake it up, another connection cannot
    // wake it, nor a replayed call.
    st.conn->ExecuteDirect(DoInfo(st, QStringLiteral("DO.WAKE.UP"), QStringLiteral("DO.SLEEP")));
    Station thief(StationConnection(), Salt());
    thief.session = st.session;
    thief.counter = 1000;
    thief.conn->ExecuteDirect(DoInfo(thief, QStringLiteral("DO.WAKE.UP")));
    EXPECT_NE(SessionValue(st, QStringLiteral("asleep_since")), QStringLiteral("NULL"));

    st.conn->ExecuteDirect(DoInfo(st, QStringLiteral("DO.WAKE.UP")));
    EXPECT_EQ(SessionValue(st, QStringLiteral("asleep_since")), QStringLiteral("NULL"));
    st.conn->ExecuteDirect(sleep);
    EXPECT_EQ(SessionValue(st, QStringLiteral("asleep_since")), QStringLiteral("NULL"));

    // A session nobody logged on does not sleep; an unknown verb is refused.
    Station fresh(StationConnection(), Salt());
    fresh.NewSession();
    fresh.conn->ExecuteDirect(DoInfo(fresh, QStringLiteral("DO.SLEEP")));
    EXPECT_EQ(SessionValue(fresh, QStringLiteral("asleep_since")), QStringLiteral("NULL"));
    try {
        st.conn->ExecuteDirect(DoInfo(st, QStringLiteral("DO.DROP")));
        ADD_FAILURE() << "an unknown verb passed";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Nieznana czynność rec.Do_Info: DO.DROP")))
            << e.Message().toStdString();
    }
}

}   // namespace
