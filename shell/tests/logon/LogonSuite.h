#pragma once
// The suite's database with a workstation account: a server account that
// holds only the gate to the logon routines, as a workstation's connection
// settings name it, and an account with the program's role, as a logged
// session's own account holds it. Accounts of the program are added as an
// administrator would add them.

#include "support/DatabaseSuite.h"

#include "db/SqlConnection.h"

#include <QHash>
#include <memory>

class TJConnectionObj;

class LogonSuite : public DatabaseSuite {
public:
    static void SetUpTestSuite();
    // The same over the demo firm's database (with the demo register).
    static void SetUpDemoTestSuite();
    static void TearDownTestSuite();

    // A connection with the administrator's account (the loader's).
    static std::unique_ptr<TSQLConnection> AdminConnection();
    // A connection with the workstation account (the gate: the logon
    // routines and nothing else).
    static std::unique_ptr<TSQLConnection> StationConnection();
    static QStringList StationParams();
    // A connection with an account of the program's role and no session on
    // it: what a logged user holds with his session's account, on any of its
    // connections but the session's own.
    static std::unique_ptr<TSQLConnection> RoleConnection();
    // The program's logon over a workstation connection (TJConnectionObj on
    // it, logged on) is taken over as the program does after it: a new
    // connection with the session's own database account, which the
    // stability call moves the session to.
    static std::unique_ptr<TSQLConnection> TakeOverSession(TJConnectionObj &Session);
    // A workstation connection logged on as the login and taken over so.
    static std::unique_ptr<TSQLConnection> ProgramLoggedOn(const QString &Login, const QString &Password);
    // A connection with the given server account (a session's account).
    static std::unique_ptr<TSQLConnection> AccountConnection(const QString &User, const QString &Password);
    // The session accounts of the suite's database on the server.
    static QStringList SessionAccounts();

    // Adds a person with an account; the password's last change lies the days
    // back (-1: never changed). Answers the person's GUID.
    static QString AddAccount(const QString &Login, const QString &Password, bool Administrator = false,
                              int ChangedDaysAgo = 0);
    // Gives the demo firm's administrator ("admin") the password, changed
    // today and not to be changed at the next logon.
    static void SetAdminPassword(const QString &Password);
    // The tries the login has left from stations other than its home one,
    // counted by their source (every station of a suite on one account is
    // one source): the fewest of its sources, 0 where a wait runs, 3 before
    // any try. OtherStationWait is the SQL of the end of its latest wait
    // (NULL without one); GiveTriesBack forgets them, as an unlock does.
    static QString OtherStationTries(const QString &Login);
    static QString OtherStationWait(const QString &Login);
    static void GiveTriesBack(const QString &Login);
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
    static QStringList paramsFor(const QString &User, const QString &Password);
};
