#pragma once
// The suite's database with a workstation account: a server account that
// holds only the program's role, as a workstation's connection settings name
// it. Accounts of the program are added as an administrator would add them.

#include "support/DatabaseSuite.h"

#include "db/SqlConnection.h"

#include <QHash>
#include <memory>

class LogonSuite : public DatabaseSuite {
public:
    static void SetUpTestSuite();
    // The same over the demo firm's database (with the demo register).
    static void SetUpDemoTestSuite();
    static void TearDownTestSuite();

    // A connection with the administrator's account (the loader's).
    static std::unique_ptr<TSQLConnection> AdminConnection();
    // A connection with the workstation account.
    static std::unique_ptr<TSQLConnection> StationConnection();
    static QStringList StationParams();

    // Adds a person with an account; the password's last change lies the days
    // back (-1: never changed). Answers the person's GUID.
    static QString AddAccount(const QString &Login, const QString &Password, bool Administrator = false,
                              int ChangedDaysAgo = 0);
    static QString Salt();
    // The logon schema of the suite's database, quoted for a statement.
    static QString Auth();
    // The stored verifier of a password of the login, and SHA-256 of the
    // Windows-1250 bytes, computed here apart from the program's routines.
    static QString Verifier(const QString &Login, const QString &Password);
    static QString Sha256(const QString &Text);
    // MD5 of the Windows-1250 bytes, lower-case hex, computed here apart
    // from the program's digest routines.
    static QString Md5(const QString &Text);
    // The first row of a statement's result by column name; empty without one.
    static QHash<QString, QString> Row(TSQLConnection &Conn, const QString &Sql);
    static QString Value(TSQLConnection &Conn, const QString &Sql);

private:
    static void addStationAccount();
};
