/*
 * Prepares the accounts the logon tests run on and opens connections under each of them. Suite
 * set-up lets the base suite make the database, then creates two server accounts whose names
 * derive from the database's name and whose passwords are fresh UUIDs, kept in function-local
 * statics the whole suite shares. A connection for an account is made by swapping the credentials
 * in the base suite's parameters. The other helpers work through the administrator's connection,
 * adding, changing and reading the program's accounts in the logon schema, with verifiers hashed
 * here.
 */
#include "LogonSuite.h"

#include "connection/SqlWork.h"
#include "core/Cp1250.h"
#include "core/Variant.h"
#include "db/SqlResult.h"
#include "logon/JConnectionObj.h"

#include <QCryptographicHash>
#include <QUuid>

namespace {
// The reference returned is both getter and setter. This text and the two passwords below are
// empty until addStationAccount fills them, so nothing that uses them may run before the suite's
// set-up.
QString &stationUser()
{
    static QString user;
    return user;
}
QString &stationPassword()
{
    static QString password;
    return password;
}
QString &rolePassword()
{
    static QString password;
    return password;
}
// For a database named demo the station is demo_st and this account demo_str.
QString roleUser() { return stationUser() + QStringLiteral("r"); }
QString accountName() { return QStringLiteral("'%1'@'localhost'").arg(stationUser()); }
QString roleName() { return QStringLiteral("'%1'@'localhost'").arg(roleUser()); }
}   // namespace

// Swaps the values of the two credential lines and keeps the other lines and their order. The
// prefixes are matched with case, and a list lacking one of the two lines does not get it added.
QStringList LogonSuite::paramsFor(const QString &User, const QString &Password)
{
    QStringList params;
    for (const QString &p : ConnectionParams()) {
        if (p.startsWith(QLatin1String("User_Name=")))
            params << QStringLiteral("User_Name=") + User;
        else if (p.startsWith(QLatin1String("Password=")))
            params << QStringLiteral("Password=") + Password;
        else
            params << p;
    }
    return params;
}

void LogonSuite::SetUpTestSuite()
{
    // The base suite goes first: the account names and the granted roles are built from
    // Db().Name().
    DatabaseSuite::SetUpTestSuite();
    addStationAccount();
}

void LogonSuite::SetUpDemoTestSuite()
{
    DatabaseSuite::SetUpDemoSuite();
    addStationAccount();
}

void LogonSuite::addStationAccount()
{
    stationUser() = Db().Name() + QStringLiteral("_st");
    // Id128 gives 32 hex digits without braces or dashes, so the password needs no escaping inside
    // the statement's quotes.
    stationPassword() = QUuid::createUuid().toString(QUuid::Id128);
    auto admin = AdminConnection();
    // An account left by an earlier run would make CREATE USER fail, so it is dropped first.
    admin->ExecuteDirect(QStringLiteral("DROP USER IF EXISTS %1").arg(accountName()));
    admin->ExecuteDirect(QStringLiteral("CREATE USER %1 IDENTIFIED BY '%2'").arg(accountName(), stationPassword()));
    admin->ExecuteDirect(QStringLiteral("GRANT `%1_gate` TO %2").arg(Db().Name(), accountName()));
    // A granted role is not active in a new session unless it is the default one; without this
    // line the station would connect without the role's rights.
    admin->ExecuteDirect(QStringLiteral("SET DEFAULT ROLE `%1_gate` FOR %2").arg(Db().Name(), accountName()));
    rolePassword() = QUuid::createUuid().toString(QUuid::Id128);
    admin->ExecuteDirect(QStringLiteral("DROP USER IF EXISTS %1").arg(roleName()));
    admin->ExecuteDirect(QStringLiteral("CREATE USER %1 IDENTIFIED BY '%2'").arg(roleName(), rolePassword()));
    admin->ExecuteDirect(QStringLiteral("GRANT `%1_program` TO %2").arg(Db().Name(), roleName()));
    admin->ExecuteDirect(QStringLiteral("SET DEFAULT ROLE `%1_program` FOR %2").arg(Db().Name(), roleName()));
}

void LogonSuite::TearDownTestSuite()
{
    // Accounts belong to the server and would outlive the database, so they are dropped by name
    // while the base suite still stands. IF EXISTS covers a set-up that stopped halfway.
    AdminConnection()->ExecuteDirect(QStringLiteral("DROP USER IF EXISTS %1, %2").arg(accountName(), roleName()));
    DatabaseSuite::TearDownTestSuite();
}

// Opens a new connection at each call and hands it to the caller, so work done through it shares
// no session state with the connection under test.
std::unique_ptr<TSQLConnection> LogonSuite::AdminConnection()
{
    auto c = std::make_unique<TSQLConnection>();
    c->SetParams(ConnectionParams());
    c->Open();
    return c;
}

QStringList LogonSuite::StationParams() { return paramsFor(stationUser(), stationPassword()); }

std::unique_ptr<TSQLConnection> LogonSuite::StationConnection()
{
    auto c = std::make_unique<TSQLConnection>();
    c->SetParams(StationParams());
    c->Open();
    return c;
}

std::unique_ptr<TSQLConnection> LogonSuite::RoleConnection() { return AccountConnection(roleUser(), rolePassword()); }

std::unique_ptr<TSQLConnection> LogonSuite::AccountConnection(const QString &User, const QString &Password)
{
    auto c = std::make_unique<TSQLConnection>();
    c->SetParams(paramsFor(User, Password));
    c->Open();
    return c;
}

std::unique_ptr<TSQLConnection> LogonSuite::TakeOverSession(TJConnectionObj &Session)
{
    // Reads the account that the logon left in Session, so it has to be called after a successful
    // Authorize.
    auto c = AccountConnection(Session.SessionDatabaseUser, Session.SessionDatabasePassword);
    // The statement names the new connection by its id, which exists only once Open has run.
    c->ExecuteDirect(StabilityCallSQL(c->ConnectionId()));
    return c;
}

std::unique_ptr<TSQLConnection> LogonSuite::ProgramLoggedOn(const QString &Login, const QString &Password)
{
    // The gate is declared before the session object that points to it, so it is destroyed after
    // it. Both end with this method.
    auto gate = StationConnection();
    TJConnectionObj session(gate.get());
    session.ReadSystemInfo();
    // ASSERT cannot be used in a function that returns a value, so a refused logon is recorded as
    // a failure and the takeover is still tried.
    EXPECT_TRUE(session.Authorize(Login, Password, TJConnectionObj::amLogOn)) << Login.toStdString();
    return TakeOverSession(session);
}

QStringList LogonSuite::SessionAccounts()
{
    QStringList accounts;
    auto admin = AdminConnection();
    // Only digits may follow the _s: for demo, demo_s12 is listed, while the suite's own demo_st
    // and demo_str are not.
    auto r = admin->ExecuteQuery(QStringLiteral("SELECT User FROM mysql.global_priv WHERE User REGEXP '^%1_s[0-9]+$' "
                                                "ORDER BY User")
                                     .arg(Db().Name()));
    for (int i = 0; r && i < r->RowCount(); ++i)
        accounts << VarToStr(r->Value(i, 0));
    return accounts;
}

QString LogonSuite::AddAccount(const QString &Login, const QString &Password, bool Administrator, int ChangedDaysAgo)
{
    auto admin = AdminConnection();
    // Person and account name each other in their rows, so both GUIDs are made before the first
    // insert.
    const QString person = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    const QString account = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    admin->ExecuteDirect(QStringLiteral("INSERT INTO osoby (GUID, idnuser, Nazwisko, Imie1, Imie2, Stanowisko, Dzial, "
                                        "Nazwa_Dzialu, ugrpGUID) VALUES (%1, %2, 'Kowalski', 'Jan', 'Paweł', "
                                        "'Księgowy', 'FK', 'Dział księgowości', '{GRUPA}')")
                             .arg(admin->QuotedString(person), admin->QuotedString(account)));
    // The first arg fills %1 to %3; each later one fills the lowest marker left: the flag %4, the
    // date %5, the schema %6. Their order must stay. ChangedDaysAgo of 1 gives NOW() - INTERVAL 1
    // DAY, a negative one NULL.
    admin->ExecuteDirect(
        QStringLiteral("INSERT INTO %6._user_accounts (GUID, osobaGUID, login, Administrator, pswd_changed) "
                       "VALUES (%1, %2, %3, %4, %5)")
            .arg(admin->QuotedString(account), admin->QuotedString(person), admin->QuotedString(Login))
            .arg(Administrator ? 1 : 0)
            .arg(ChangedDaysAgo < 0 ? QStringLiteral("NULL")
                                    : QStringLiteral("NOW() - INTERVAL %1 DAY").arg(ChangedDaysAgo))
            .arg(Auth()));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO %1._user_verifiers VALUES (%2, '%3')")
                             .arg(Auth(), admin->QuotedString(account), Verifier(Login, Password)));
    // The person's GUID goes into both columns, and IGNORE lets a row that is already there stand.
    admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO %1.grupy_osob VALUES (%2, %2)")
                             .arg(Auth(), admin->QuotedString(person)));
    return person;
}

QString LogonSuite::OtherStationTries(const QString &Login)
{
    auto admin = AdminConnection();
    // Sources with 2 and 1 tries left answer 1; if either is still waiting, it counts as 0 and so
    // does the answer. Without rows MIN is NULL, which becomes 3.
    return Value(*admin, QStringLiteral("SELECT IFNULL(MIN(IF(t.locked_until > NOW(), 0, t.tries)), 3) FROM "
                                        "%1._user_accounts a JOIN %1._logon_tries t ON t.accountGUID = a.GUID "
                                        "WHERE a.login = %2")
                             .arg(Auth(), admin->QuotedString(Login)));
}

QString LogonSuite::OtherStationWait(const QString &Login)
{
    // This is a subquery in parentheses to be set into a larger statement, not a value. No
    // connection is at hand to quote the login, so its apostrophes are doubled here: a'b becomes
    // a''b.
    return QStringLiteral("(SELECT MAX(t.locked_until) FROM %1._user_accounts a JOIN %1._logon_tries t "
                          "ON t.accountGUID = a.GUID WHERE a.login = '%2')")
        .arg(Auth(), QString(Login).replace(u'\'', QStringLiteral("''")));
}

void LogonSuite::GiveTriesBack(const QString &Login)
{
    auto admin = AdminConnection();
    // Only t is named after DELETE, so the tries go and the account row stays.
    admin->ExecuteDirect(QStringLiteral("DELETE t FROM %1._logon_tries t JOIN %1._user_accounts a ON a.GUID = "
                                        "t.accountGUID WHERE a.login = %2")
                             .arg(Auth(), admin->QuotedString(Login)));
}

QString LogonSuite::Salt()
{
    auto admin = AdminConnection();
    return Value(*admin, QStringLiteral("SELECT `Value` FROM _db_globals WHERE `Key` = '_SLT_#'"));
}

QString LogonSuite::Auth() { return QStringLiteral("`%1_auth`").arg(Db().Name()); }

QString LogonSuite::Verifier(const QString &Login, const QString &Password)
{
    // The hash covers the text salt:login:md5. The same password therefore gives two logins
    // different verifiers, and a verifier holds only for the login exactly as spelled here.
    return Sha256(Salt() + u':' + Login + u':' + Md5(Password));
}

QString LogonSuite::Sha256(const QString &Text)
{
    // The encoding decides the digest: ł is one byte in Windows-1250 and two in UTF-8, so Polish
    // passwords would hash differently without this step.
    return QString::fromLatin1(QCryptographicHash::hash(Cp1250Encode(Text), QCryptographicHash::Sha256).toHex());
}

QString LogonSuite::Md5(const QString &Text)
{
    return QString::fromLatin1(QCryptographicHash::hash(Cp1250Encode(Text), QCryptographicHash::Md5).toHex());
}

QHash<QString, QString> LogonSuite::Row(TSQLConnection &Conn, const QString &Sql)
{
    QHash<QString, QString> row;
    auto r = Conn.ExecuteQuery(Sql);
    // Only row 0 is read. Of two columns with the same name the later one wins, as insert replaces
    // the value.
    if (r && r->RowCount() > 0)
        for (int i = 0; i < r->ColumnCount(); ++i)
            row.insert(r->Columns()[size_t(i)].Name, VarToStr(r->Value(0, i)));
    return row;
}

QString LogonSuite::Value(TSQLConnection &Conn, const QString &Sql)
{
    auto r = Conn.ExecuteQuery(Sql);
    // No row gives a null QString, which compares equal to an empty one, so the caller cannot tell
    // a missing row from an empty text.
    return r && r->RowCount() > 0 ? VarToStr(r->Value(0, 0)) : QString();
}

void LogonSuite::SetAdminPassword(const QString &Password)
{
    // The login hashed into the verifier must be the one in the WHERE clause, or the stored
    // verifier would match no password typed for it.
    AdminConnection()->ExecuteDirect(QStringLiteral("UPDATE %1._user_verifiers v JOIN %1._user_accounts a "
                                                    "ON a.GUID = v.accountGUID SET v.verifier = '%2', "
                                                    "a.pswd_must_change = 0, a.pswd_changed = NOW() "
                                                    "WHERE a.login = 'admin'")
                                         .arg(Auth(), Verifier(QStringLiteral("admin"), Password)));
}
