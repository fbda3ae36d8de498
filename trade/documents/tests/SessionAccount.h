#pragma once
// A session's own database account as a logon makes it (the program's role),
// for the tests that work the server as a logged station would: made when
// the test makes it, dropped with it; each connection of it is logged on as
// a person by a session row of that connection in the logon schema.

#include "core/Variant.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QStringList>
#include <QThread>
#include <memory>
#include <thread>
#include <utility>

class TestSessionAccount {
public:
    // Admin: the test's administrator connection, which also writes the
    // session rows; Params: its connection parameters; Database: the test's
    // program database.
    TestSessionAccount(TSQLConnection &Admin, QStringList Params, const QString &Database, QString User,
                       QString Password)
        : m_admin(Admin), m_params(std::move(Params)), m_database(Database), m_user(std::move(User)),
          m_password(std::move(Password))
    {
        const QString role = QStringLiteral("`%1_program`").arg(m_database);
        m_admin.ExecuteDirect(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(m_user));
        m_admin.ExecuteDirect(QStringLiteral("CREATE USER '%1'@'localhost' IDENTIFIED BY '%2'").arg(m_user, m_password));
        m_admin.ExecuteDirect(QStringLiteral("GRANT %1 TO '%2'@'localhost'").arg(role, m_user));
        m_admin.ExecuteDirect(QStringLiteral("SET DEFAULT ROLE %1 FOR '%2'@'localhost'").arg(role, m_user));
    }
    ~TestSessionAccount() { m_admin.ExecuteDirect(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(m_user)); }
    TestSessionAccount(const TestSessionAccount &) = delete;
    TestSessionAccount &operator=(const TestSessionAccount &) = delete;

    // The logon schema of the test's database, quoted.
    QString Auth() const { return QStringLiteral("`%1_auth`").arg(m_database); }

    // A connection of the account; with a person, logged on as that person
    // under the login.
    std::unique_ptr<TSQLConnection> Connect(const char *Person, const char *Login) const
    {
        auto c = std::make_unique<TSQLConnection>();
        QStringList params = m_params;
        for (QString &line : params) {
            if (line.startsWith(QStringLiteral("User_Name=")))
                line = QStringLiteral("User_Name=") + m_user;
            else if (line.startsWith(QStringLiteral("Password=")))
                line = QStringLiteral("Password=") + m_password;
        }
        c->SetParams(params);
        c->Open();
        if (Person)
            m_admin.ExecuteDirect(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, "
                                                 "state, osobaGUID, login, last_seen) VALUES (SHA2(UUID(), 256), "
                                                 "_sys_logon_boot(), %2, 'LOGGED', '%3', '%4', _sys_now())")
                                      .arg(Auth())
                                      .arg(c->ConnectionId())
                                      .arg(QLatin1String(Person), QLatin1String(Login)));
        return c;
    }

private:
    TSQLConnection &m_admin;
    QStringList m_params;
    QString m_database, m_user, m_password;
};

// A call killed in the middle: while another connection of Admin's holds
// Table locked for writing, Victim runs Call, and once it waits for that
// lock its connection is killed and the table let go. The state and
// statement of the victim's connection when it was never seen waiting
// (empty when it was: the kill struck inside the call).
inline QString KillCallWaitingForTable(TSQLConnection &Admin, TSQLConnection &Victim, const QString &Table,
                                       const QString &Call)
{
    const quint64 victimId = Victim.ConnectionId();
    TSQLConnection locker;
    locker.SetParams(Admin.Params());
    locker.Open();
    locker.ExecuteDirect(QStringLiteral("LOCK TABLES %1 WRITE").arg(Table));
    std::thread call([&] {
        try {
            Victim.ExecuteQuery(Call);
        } catch (...) {
        }
    });
    const auto probe = [&](const QString &Sql) {
        auto rows = Admin.ExecuteQuery(Sql.arg(victimId));
        return rows && rows->RowCount() > 0 ? VarToStr(rows->Value(0, 0)) : QString();
    };
    // The wait shows as a table lock or a metadata lock, by the server's version.
    bool waiting = false;
    for (int i = 0; i < 600 && !waiting; ++i) {
        waiting = probe(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1 AND STATE "
                                       "LIKE 'Waiting for%lock'")) != QStringLiteral("0");
        if (!waiting)
            QThread::msleep(50);
    }
    const QString seen = waiting ? QString()
                                 : probe(QStringLiteral("SELECT CONCAT(IFNULL(STATE, '-'), '|', IFNULL(INFO, '-')) FROM "
                                                        "information_schema.PROCESSLIST WHERE ID = %1"));
    Admin.ExecuteDirect(QStringLiteral("KILL %1").arg(victimId));
    call.join();
    locker.ExecuteDirect(QStringLiteral("UNLOCK TABLES"));
    return waiting ? QString() : (seen.isEmpty() ? QStringLiteral("-") : seen);
}
