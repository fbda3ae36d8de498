/*
 * Gives the edit copy tests a restricted database account, logged-on stations and small query
 * helpers. The suite setup creates the account with the program's role, and the teardown drops it.
 * A station is a connection of that account plus a session row that an administrator's connection
 * writes for it, so the connection has to be open before the row can name it. The query helpers
 * turn cells into text of one form, so tests can compare results as plain strings.
 */
#include "EditCopyServerFixture.h"

#include "core/Cp1250.h"

#include <QRegularExpression>
#include <QUuid>

namespace {
// Empty until the suite setup writes the name through this reference; the role connections and the
// teardown read it from here.
QString &roleUser()
{
    static QString s;
    return s;
}
}   // namespace

void EditCopyServerSuite::SetUpTestSuite()
{
    DatabaseSuite::SetUpTestSuite();
    // Accounts belong to the whole server, not to one database, so the name is derived from the
    // database's name to keep test databases apart. Hashing keeps it short however long that name
    // is.
    roleUser() = QStringLiteral("ec_") + QString::number(qHash(Db().Name()), 16);
    auto admin = AdminConnection();
    const QString user = roleUser();
    // Room for the many stations of one test.
    admin->ExecuteDirect(QStringLiteral("CREATE OR REPLACE USER '%1'@'localhost' IDENTIFIED BY 'Rola.Testowa.1' WITH "
                                        "MAX_USER_CONNECTIONS 200")
                             .arg(user));
    admin->ExecuteDirect(QStringLiteral("GRANT `%1_program` TO '%2'@'localhost'").arg(Db().Name(), user));
    // A granted role is not active by itself on a new connection; as the default role it applies
    // from the moment of connecting. The grant has to come first.
    admin->ExecuteDirect(QStringLiteral("SET DEFAULT ROLE `%1_program` FOR '%2'@'localhost'").arg(Db().Name(), user));
}

void EditCopyServerSuite::TearDownTestSuite()
{
    {
        // The inner block closes this connection before the base suite's teardown runs.
        auto admin = AdminConnection();
        admin->ExecuteDirect(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(roleUser()));
    }
    DatabaseSuite::TearDownTestSuite();
}

std::unique_ptr<TSQLConnection> EditCopyServerSuite::AdminConnection()
{
    auto c = std::make_unique<TSQLConnection>();
    c->SetParams(ConnectionParams());
    c->Open();
    return c;
}

std::unique_ptr<TSQLConnection> EditCopyServerSuite::RoleConnection()
{
    QStringList params;
    // Replaces just the two credentials, so the station reaches the same server and database as
    // the administrator.
    for (const QString &p : ConnectionParams()) {
        if (p.startsWith(QLatin1String("User_Name=")))
            params << QStringLiteral("User_Name=") + roleUser();
        else if (p.startsWith(QLatin1String("Password=")))
            params << QStringLiteral("Password=Rola.Testowa.1");
        else
            params << p;
    }
    auto c = std::make_unique<TSQLConnection>();
    c->SetParams(params);
    c->Open();
    return c;
}

EditCopyServerSuite::Station EditCopyServerSuite::LoggedOn(const QString &person, const QString &login)
{
    Station st;
    st.conn = RoleConnection();
    st.person = person;
    st.login = login;
    auto admin = AdminConnection();
    // The row ties the session to this connection's id and to the current server run. The key is a
    // hash of a fresh UUID, so stations of the same person do not collide.
    admin->ExecuteDirect(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, "
                                        "osobaGUID, login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), %2, "
                                        "'LOGGED', '%3', '%4', _sys_now())")
                             .arg(Auth())
                             .arg(st.conn->ConnectionId())
                             .arg(person, login));
    // LAST_INSERT_ID is kept per connection, so it must be asked on the connection that did the
    // insert.
    st.session = Value(*admin, QStringLiteral("SELECT LAST_INSERT_ID()")).toLongLong();
    return st;
}

void EditCopyServerSuite::LeaveMessage(const Station &st, const QString &guid, const char *event, const char *effect,
                                       const char *dlg, const char *msg)
{
    // The texts go in through one arg call, which replaces its markers in a single pass, so a
    // percent sign with a digit inside a message is not taken for a marker.
    AdminConnection()->ExecuteDirect(QStringLiteral("INSERT INTO %1._ng_e_msg (session_idn, GUID, event, Effect, MsgDlg, "
                                                    "msg) VALUES (%2, '%3', '%4', '%5', '%6', '%7')")
                                         .arg(Auth())
                                         .arg(st.session)
                                         .arg(guid, QLatin1String(event), QLatin1String(effect), QLatin1String(dlg),
                                              QString::fromUtf8(msg)));
}

void EditCopyServerSuite::EndSession(const Station &st)
{
    auto admin = AdminConnection();
    // The row stays and is only marked closed. The station's connection remains open, so a test
    // can go on using it with an ended session.
    admin->ExecuteDirect(
        QStringLiteral("UPDATE %1._db_logons SET closed_at = _sys_now() WHERE idn = %2").arg(Auth()).arg(st.session));
}

// The backticks are part of the answer, so callers append the table name after a dot.
QString EditCopyServerSuite::Auth() { return QStringLiteral("`%1_auth`").arg(Db().Name()); }

namespace {
// A cell as the server wrote it (in the connection's Windows-1250); a
// decimal without its trailing zeros
// ("27.0000" is "27", "6.2100" is "6.21"), whatever the locale of the test.
QString cellText(const TSQLResult &r, int row, int column)
{
    const auto &raw = r.Raw(row, column);
    if (!raw)
        return QString();
    QString text = Cp1250Decode(*raw);
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+\\.[0-9]+$"));
    // The pattern needs a dot, so an integer such as 100 keeps its zeros. A text column that reads
    // like a decimal is trimmed as well.
    if (decimal.match(text).hasMatch()) {
        // The loop stops at the dot, so "10.00" becomes "10." and then "10", never "1".
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}
}   // namespace

QString EditCopyServerSuite::Value(TSQLConnection &c, const QString &sql)
{
    auto r = c.ExecuteQuery(sql);
    // No result, no row, NULL and an empty text all come back empty, so a test cannot tell them
    // apart here.
    return r && r->RowCount() > 0 ? cellText(*r, 0, 0) : QString();
}

QHash<QString, QString> EditCopyServerSuite::Row(TSQLConnection &c, const QString &sql)
{
    const auto rows = Rows(c, sql);
    return rows.empty() ? QHash<QString, QString>() : rows.front();
}

std::vector<QHash<QString, QString>> EditCopyServerSuite::Rows(TSQLConnection &c, const QString &sql)
{
    std::vector<QHash<QString, QString>> rows;
    auto r = c.ExecuteQuery(sql);
    // A statement without a result set gives no rows instead of failing.
    for (int i = 0; r && i < r->RowCount(); ++i) {
        QHash<QString, QString> row;
        for (int k = 0; k < r->ColumnCount(); ++k)
            row.insert(r->Columns()[size_t(k)].Name, cellText(*r, i, k));
        // Columns are keyed by name, so of two with the same name the later one wins; joins should
        // name their columns with AS.
        rows.push_back(row);
    }
    return rows;
}

QString EditCopyServerSuite::Refused(const std::function<void()> &step)
{
    try {
        step();
    } catch (const Exception &e) {
        // An error without a text becomes "?", since an empty answer would read as a step that
        // passed. Exceptions of other types go through to the test.
        return e.Message().isEmpty() ? QStringLiteral("?") : e.Message();
    }
    return QString();
}

QString EditCopyServerSuite::NewGuid() { return QUuid::createUuid().toString().toUpper(); }
