#pragma once
// Test persons' rights in a suite's database, set once at suite start-up,
// and a user with one level of every key.

#include "db/SqlConnection.h"
#include "services/ShellServices.h"

#include <QList>
#include <QStringList>
#include <utility>

// The person in its own group and in the groups given, with the levels of
// the right keys, written on a connection of its own into the rights tables
// (`<database>_auth`) of the suite's database.
inline void GrantSuiteRights(const QStringList &connectionParams, const QString &databaseName, const QString &person,
                             const QStringList &groups, const QList<std::pair<QString, int>> &levels)
{
    TSQLConnection c;
    c.SetParams(connectionParams);
    c.Open();
    const QString auth = QStringLiteral("`%1_auth`").arg(databaseName);
    const QString who = c.QuotedString(person);
    QStringList members{QStringLiteral("(%1, %1)").arg(who)};
    for (const QString &group : groups)
        members << QStringLiteral("(%1, %2)").arg(who, c.QuotedString(group));
    c.ExecuteDirect(QStringLiteral("INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES %2")
                        .arg(auth, members.join(QStringLiteral(", "))));
    QStringList rows;
    for (const auto &[key, level] : levels)
        rows << QStringLiteral("(%1, %2, %3)").arg(who, c.QuotedString(key)).arg(level);
    if (!rows.isEmpty())
        c.ExecuteDirect(QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES %2")
                            .arg(auth, rows.join(QStringLiteral(", "))));
}

// A user with one level of every key, never an administrator.
class OneLevelUser : public IUser {
public:
    explicit OneLevelUser(int level) : Level(level) {}
    QString GetLogin() const override { return QStringLiteral("jan"); }
    int GetLevel(const QString &) const override { return Level; }
    bool IsAdministrator() const override { return false; }
    int Level;
};
