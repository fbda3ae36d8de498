#pragma once
// Rights as the server reads them: a person's own level on a right key,
// written into the logon schema (the person in his own group, the key in
// the keys' dictionary).

#include "db/SqlConnection.h"

#include <QString>

inline void GrantServerRight(TSQLConnection &Admin, const QString &Database, const QString &Person, const QString &Key,
                             int Level)
{
    const QString auth = QStringLiteral("`%1_auth`").arg(Database);
    Admin.ExecuteDirect(QStringLiteral("INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES (%2, %2)")
                            .arg(auth, Admin.QuotedString(Person)));
    Admin.ExecuteDirect(QStringLiteral("INSERT IGNORE INTO %1.uprawnienia_dict (miejsce) VALUES (%2)")
                            .arg(auth, Admin.QuotedString(Key)));
    Admin.ExecuteDirect(QStringLiteral("REPLACE INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES (%2, %3, %4)")
                            .arg(auth, Admin.QuotedString(Person), Admin.QuotedString(Key))
                            .arg(Level));
}

// Takes the person's own levels and memberships away.
inline void DropServerRights(TSQLConnection &Admin, const QString &Database, const QString &Person)
{
    const QString auth = QStringLiteral("`%1_auth`").arg(Database);
    Admin.ExecuteDirect(
        QStringLiteral("DELETE FROM %1.uprawnienia WHERE osobaGUID = %2").arg(auth, Admin.QuotedString(Person)));
    Admin.ExecuteDirect(
        QStringLiteral("DELETE FROM %1.grupy_osob WHERE osobaGUID = %2").arg(auth, Admin.QuotedString(Person)));
}
