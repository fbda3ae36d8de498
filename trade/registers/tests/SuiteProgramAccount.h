#pragma once
// A database account of the program's role for a suite's stations, made once
// when the suite starts and dropped when it ends; its connections are logged
// on as persons by session rows the administrator writes into the logon
// schema, as a logon does.

#include "db/SqlConnection.h"

#include <QStringList>
#include <memory>

namespace SuiteProgramAccount {

inline QString Password() { return QStringLiteral("Rola.Testowa.1"); }

// The account User with the program's role of Database (made anew).
inline void Create(TSQLConnection &Admin, const QString &Database, const QString &User)
{
    Admin.ExecuteDirect(QStringLiteral("CREATE OR REPLACE USER '%1'@'localhost' IDENTIFIED BY '%2'").arg(User, Password()));
    Admin.ExecuteDirect(QStringLiteral("GRANT `%1_program` TO '%2'@'localhost'").arg(Database, User));
    Admin.ExecuteDirect(QStringLiteral("SET DEFAULT ROLE `%1_program` FOR '%2'@'localhost'").arg(Database, User));
}

inline void Drop(TSQLConnection &Admin, const QString &User)
{
    Admin.ExecuteDirect(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(User));
}

// A connection of the account, with the administrator's other parameters.
inline std::unique_ptr<TSQLConnection> Connect(const QStringList &AdminParams, const QString &User)
{
    QStringList params;
    for (const QString &p : AdminParams) {
        if (p.startsWith(QLatin1String("User_Name=")))
            params << QStringLiteral("User_Name=") + User;
        else if (p.startsWith(QLatin1String("Password=")))
            params << QStringLiteral("Password=") + Password();
        else
            params << p;
    }
    auto c = std::make_unique<TSQLConnection>();
    c->SetParams(params);
    c->Open();
    return c;
}

// The connection C as a logged program session of Person under Login.
inline void LogOn(TSQLConnection &Admin, const QString &Database, TSQLConnection &C, const QString &Person,
                  const QString &Login)
{
    Admin.ExecuteDirect(QStringLiteral("INSERT INTO `%1_auth`._db_logons (session_key_sha, server_boot, connection_id, "
                                       "state, osobaGUID, login, last_seen) VALUES (SHA2(UUID(), 256), "
                                       "_sys_logon_boot(), %2, 'LOGGED', '%3', '%4', _sys_now())")
                            .arg(Database)
                            .arg(C.ConnectionId())
                            .arg(Person, Login));
}

}   // namespace SuiteProgramAccount
