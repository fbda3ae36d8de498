#pragma once
// The edit copy's server side as stations hold it: each station a
// connection of an account with the program's role (what a logged session's
// own account holds) and a logged session of that connection in the logon
// schema; the administrator's connection for what the loader and the checks
// of a test do.

#include "support/DatabaseSuite.h"

#include "core/Exceptions.h"
#include "core/Variant.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

class EditCopyServerSuite : public DatabaseSuite {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    struct Station {
        std::unique_ptr<TSQLConnection> conn;
        QString person, login;
        qint64 session = 0;
        TSQLConnection &operator*() const { return *conn; }
        TSQLConnection *operator->() const { return conn.get(); }
    };

    static std::unique_ptr<TSQLConnection> AdminConnection();
    // A connection of the program's role without a session.
    static std::unique_ptr<TSQLConnection> RoleConnection();
    // A role connection logged on as the person (a session row of its
    // connection in this server run).
    static Station LoggedOn(const QString &person, const QString &login);
    // A message row for the station's session, as a procedure leaves it.
    static void LeaveMessage(const Station &st, const QString &guid, const char *event, const char *effect,
                             const char *dlg, const char *msg);
    // Ends the station's session as a crash or a log-off leaves it.
    static void EndSession(const Station &st);
    static QString Auth();

    static QString Value(TSQLConnection &c, const QString &sql);
    static QHash<QString, QString> Row(TSQLConnection &c, const QString &sql);
    // Every row of the first result set, its columns by name.
    static std::vector<QHash<QString, QString>> Rows(TSQLConnection &c, const QString &sql);
    // The server's refusal of a step, empty when it passed.
    static QString Refused(const std::function<void()> &step);
    static QString NewGuid();
};
