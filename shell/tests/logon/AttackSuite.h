#pragma once
// The attack suites' common ground: stations on the workstation account (the
// gate to the logon and nothing else), one of them logged on and gone on
// with its session's own account (the program's role), stations on an
// account of the program's role without a session, and the answers an
// attacker gets from the server: its refusal of a step, the session's person
// and values of the logon schema.

#include "StationDriver.h"

#include "core/Exceptions.h"
#include "support/FakeServices.h"

#include <functional>

class AttackSuite : public LogonSuite {
protected:
    // The clerk's person, once a suite has added her account.
    static QString &clerk()
    {
        static QString s;
        return s;
    }

    Station NewStation() { return Station(StationConnection(), Salt()); }
    // A station on an account of the program's role, as a logged user holds
    // it with his session's account.
    Station RoleStation() { return Station(RoleConnection(), Salt()); }
    // Logged on through the gate and gone on with the session's account, as
    // the program does.
    Station LoggedOn(const QString &login, const QString &password)
    {
        Station st = NewStation();
        st.NewSession();
        EXPECT_EQ(st.Log(login, password).value(QStringLiteral("Verify_OK")), QStringLiteral("1")) << login.toStdString();
        if (!st.dbUser.isEmpty())
            st.Reconnect();
        return st;
    }
    // The server's refusal of a step, empty when it passed.
    static QString Refused(const std::function<void()> &step)
    {
        try {
            step();
        } catch (const Exception &e) {
            return e.Message().isEmpty() ? QStringLiteral("?") : e.Message();
        }
        return QString();
    }
    static QString Refusal(TSQLConnection &conn, const QString &sql)
    {
        return Refused([&] { conn.ExecuteDirect(sql); });
    }
    static QString Person(TSQLConnection &conn) { return Value(conn, QStringLiteral("SELECT _sys_session_person()")); }
    static QString AuthValue(const QString &sql) { return Value(*AdminConnection(), QString(sql).arg(Auth())); }

    FakeServicesScope services;
};
