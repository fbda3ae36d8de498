// A new database from the template, against the server: the name cleaned to
// [a-z0-9], the results of a bad name, an existing database and a missing
// template, a table that fails named while the others are copied, the
// template never written, and the server's refusal for a user who is no
// administrator, whatever he calls.

#include "tests/logon/LogonSuite.h"

#include "admin/NewDatabase.h"

#include "connection/ConnectSupport.h"
#include "connection/ConnectionSettingsFile.h"
#include "connection/SqlWork.h"
#include "core/Exceptions.h"
#include "support/FakeServices.h"
#include "support/TestDatabase.h"

#include "logon/JConnectionObj.h"
#include "user/c_User60.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QProcess>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

class NewDatabase : public LogonSuite {
public:
    static void SetUpTestSuite()
    {
        LogonSuite::SetUpTestSuite();
        templ() = std::make_unique<TestDatabase>(QStringLiteral("tpl"));
        AddAccount(QStringLiteral("szef"), QStringLiteral("Hasło.Szefa1"), true);
        AddAccount(QStringLiteral("ewa"), QStringLiteral("Hasło.Ewy12"));
        auto admin = AdminConnection();
        // This database's template is the suite's own.
        admin->ExecuteDirect(
            QStringLiteral("REPLACE INTO %1._db_globals VALUES ('NEWDB.Template', '%2')").arg(Auth(), templ()->Name()));
        // A template table whose rows its copy refuses (its check holds in a
        // new table), first in name order, and a mark the copy must not touch.
        const QString t = QStringLiteral("`%1`").arg(templ()->Name());
        admin->ExecuteDirect(QStringLiteral("SET SESSION check_constraint_checks = 0"));
        admin->ExecuteDirect(QStringLiteral("CREATE TABLE %1.aa_zle (a INT CHECK (a > 0))").arg(t));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO %1.aa_zle VALUES (-1)").arg(t));
        admin->ExecuteDirect(QStringLiteral("UPDATE %1.wersja SET nr51 = 7, nr_kl = 7").arg(t));
    }
    static void TearDownTestSuite()
    {
        auto admin = AdminConnection();
        for (const QString &db : {QStringLiteral("zazolcgeslajazn"), QStringLiteral("nowa1")})
            admin->ExecuteDirect(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db));
        // The completed database goes with its logon schema, roles and accounts.
        admin->ExecuteDirect(QStringLiteral("DROP USER IF EXISTS '%1_st'@'%'").arg(completedName()));
        QProcess drop;
        drop.start(TestDatabase::SourceDir() + QStringLiteral("/scripts/db-create"),
                   {completedName(), QStringLiteral("--drop")});
        drop.waitForFinished(120000);
        templ().reset();
        LogonSuite::TearDownTestSuite();
    }

protected:
    // Unique per run, so that suites running at once never share it.
    static QString completedName()
    {
        static const QString name = QStringLiteral("nowa%1").arg(QCoreApplication::applicationPid());
        return name;
    }
    static std::unique_ptr<TestDatabase> &templ()
    {
        static std::unique_ptr<TestDatabase> db;
        return db;
    }

    void logOn(const QString &login, const QString &password)
    {
        services.Support->Title = QStringLiteral("Tarnik");
        conn = ProgramLoggedOn(login, password);
        work = std::make_shared<TSqlWork>();
        work->SetConnectionIfSQL(conn.get());
        Services::Install<IConnectSupport>(work);
        TemplateDatabaseName() = templ()->Name();
    }
    void TearDown() override
    {
        Services::Install<IConnectSupport>(nullptr);
        TemplateDatabaseName() = QStringLiteral("wzorzec");
    }

    static int tableCount(const QString &db)
    {
        auto admin = AdminConnection();
        return Value(*admin,
                     QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE table_schema = '%1' "
                                    "AND table_type = 'BASE TABLE'")
                         .arg(db))
            .toInt();
    }

    FakeServicesScope services;
    std::unique_ptr<TSQLConnection> conn;
    std::shared_ptr<TSqlWork> work;
};

TEST(NewDatabaseName, IsCleanedToPlainLettersAndDigits)
{
    const struct {
        const char *typed, *clean;
    } cases[] = {
        {"Zażółć gęślą_jaźń!", "zazolcgeslajazn"},
        {"!!!", ""},
        {"firma`; DROP DATABASE x; --", "firmadropdataba"},
        {"a'b\"c\\d", "abcd"},
        {"Baza 2027", "baza2027"},
        {"ÄÖ ünicode", "nicode"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(CleanDatabaseName(QString::fromUtf8(c.typed)), QString::fromUtf8(c.clean));
    }
}

// Each station's account is its own: a name the loader and the server take
// (letters, digits and "_", at most 80), apart for stations whose names
// begin alike, the same for one station every time.
TEST(NewDatabaseName, EveryStationHasAnAccountOfItsOwn)
{
    const QString longHost = QString(70, u'k');
    const struct {
        const char *host, *user, *account;
    } cases[] = {
        {"KASA-1.biuro.local", "ewa", "firma_st_kasa1biurolocal_ewa"},
        {"Księgowość", "Żaneta", "firma_st_ksigowo_aneta"},
        {"", "", "firma_st_stacja"},
        {"srv", "", "firma_st_srv"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(StationAccountOf(u"firma"_s, StationKeyOf(QString::fromUtf8(c.host), QString::fromUtf8(c.user))),
                  QString::fromUtf8(c.account));
    }
    const QString a = StationAccountOf(u"firma"_s, StationKeyOf(longHost + u"a"_s, u"ewa"_s));
    const QString b = StationAccountOf(u"firma"_s, StationKeyOf(longHost + u"b"_s, u"ewa"_s));
    EXPECT_NE(a, b);
    for (const QString &account : {a, b}) {
        EXPECT_LE(account.size(), 80);
        EXPECT_TRUE(QRegularExpression(u"^[a-z0-9_]+$"_s).match(account).hasMatch()) << account.toStdString();
    }
    EXPECT_EQ(a, StationAccountOf(u"firma"_s, StationKeyOf(longHost + u"a"_s, u"ewa"_s)));
}

TEST_F(NewDatabase, IsCopiedFromTheTemplateWithEachFailingTableNamed)
{
    logOn(QStringLiteral("szef"), QStringLiteral("Hasło.Szefa1"));
    QString name = QStringLiteral("Zażółć gęślą_jaźń!");
    TNewDatabaseFromTemplate creation;
    EXPECT_EQ(creation.Create(name), ndbCopyError) << creation.Lines().join(u'\n').toStdString();
    EXPECT_EQ(name, QStringLiteral("zazolcgeslajazn"));
    EXPECT_EQ(creation.Errors(), QStringList{QStringLiteral("problem z wypełnieniem tabeli: aa_zle")});
    // Every other table came with its rows; the marks are cleared in the new
    // database only.
    EXPECT_EQ(creation.TablesCopied(), tableCount(templ()->Name()) - 1);
    auto admin = AdminConnection();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(nr, '/', nr51, '/', nr_kl) FROM zazolcgeslajazn.wersja")),
              Value(*admin, QStringLiteral("SELECT CONCAT(nr, '/0/0') FROM `%1`.wersja").arg(templ()->Name())));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(nr51, '/', nr_kl) FROM `%1`.wersja").arg(templ()->Name())),
              QStringLiteral("7/7"));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM zazolcgeslajazn.IReg")),
              Value(*admin, QStringLiteral("SELECT COUNT(*) FROM `%1`.IReg").arg(templ()->Name())));
    // The shared connection stayed in its own database.
    EXPECT_EQ(Value(*conn, QStringLiteral("SELECT DATABASE()")), Db().Name());

    // Now a program database: the same name again is refused, and so are
    // names of nothing, and a template that is not there.
    QString again = QStringLiteral("ZAZOLCGESLAJAZN");
    TNewDatabaseFromTemplate second;
    EXPECT_EQ(second.Create(again), ndbExists);
    EXPECT_EQ(second.Errors(), QStringList{QStringLiteral("Baza o podanej nazwie już istnieje")});
    QString bad = QStringLiteral("!!!");
    EXPECT_EQ(TNewDatabaseFromTemplate().Create(bad), ndbBadName);
    TemplateDatabaseName() = QStringLiteral("brakwzorca");
    QString other = QStringLiteral("nowa1");
    TNewDatabaseFromTemplate third;
    EXPECT_EQ(third.Create(other), ndbNoTemplate);
    EXPECT_EQ(Value(*admin,
                    QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE schema_name = "
                                   "'nowa1'")),
              QStringLiteral("0"));
}

TEST_F(NewDatabase, IsRefusedByTheServerToAUserWhoIsNoAdministrator)
{
    logOn(QStringLiteral("ewa"), QStringLiteral("Hasło.Ewy12"));
    QString name = QStringLiteral("nowa1");
    TNewDatabaseFromTemplate creation;
    EXPECT_EQ(creation.Create(name), ndbRefused);
    EXPECT_TRUE(creation.Errors().value(0).contains(QStringLiteral("tylko administrator")))
        << creation.Errors().join(u'\n').toStdString();
    // Nor by calling the server herself, step by step.
    for (const QString &sql : {
             QStringLiteral("CALL _sys_new_database('CREATE', 'nowa1', '%1', '')"),
             QStringLiteral("CALL _sys_new_database('TABLE.FILL', '%2', '%1', 'IReg')"),
             QStringLiteral("CALL _sys_new_database('DATABASES', '', '', '')"),
         }) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_THROW(conn->ExecuteDirect(QString(sql).replace(u"%1"_s, templ()->Name()).replace(u"%2"_s, Db().Name())),
                     Exception);
    }
    auto admin = AdminConnection();
    EXPECT_EQ(Value(*admin,
                    QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE schema_name = "
                                   "'nowa1'")),
              QStringLiteral("0"));
}

// A whole copy gets its routines, logon schema and grants from the project's
// loader at once: a station account holding its gate logs the first
// administrator on without anything run by hand.
TEST_F(NewDatabase, AWholeCopyIsCompletedAndTakesALogon)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("DROP TABLE IF EXISTS `%1`.aa_zle").arg(templ()->Name()));
    logOn(QStringLiteral("szef"), QStringLiteral("Hasło.Szefa1"));
    // The station's connections file, with a section of another database kept.
    QTemporaryDir folder;
    const QString saved = std::exchange(ConnectionsFileName(), folder.filePath(QStringLiteral("dbxconnections.ini")));
    auto restore = qScopeGuard([&] { ConnectionsFileName() = saved; });
    {
        QFile file(ConnectionsFileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[inna]\nDatabase=inna\nUser_Name=kto\nPassword=x\n");
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QString name = completedName();
    TNewDatabaseFromTemplate creation;
    ASSERT_EQ(creation.Create(name), ndbCreated) << creation.Lines().join(u'\n').toStdString();
    const auto routines = [&](const QString &db) {
        return Value(*admin,
                     QStringLiteral("SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = '%1'")
                         .arg(db));
    };
    EXPECT_EQ(routines(name), routines(Db().Name()));
    EXPECT_NE(routines(name), QStringLiteral("0"));

    // The station got an account of the new database's gate and its section.
    TConnectionSettingsFile connections(ConnectionsFileName());
    EXPECT_EQ(connections.Sections(), (QStringList{QStringLiteral("inna"), name}));
    QStringList params = connections.Params(name);
    EXPECT_TRUE(params.contains(QStringLiteral("User_Name=") + StationAccountOf(name))) << params.join(u' ').toStdString();
    EXPECT_EQ(QFileInfo(ConnectionsFileName()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    admin->ExecuteDirect(QStringLiteral("UPDATE `%1_auth`._user_verifiers v JOIN `%1_auth`._user_accounts a "
                                        "ON a.GUID = v.accountGUID SET v.verifier = `%1`._sys_logon_verifier(a.login, "
                                        "MD5('Haslo.Admina1')), a.pswd_must_change = 0, a.pswd_changed = NOW() "
                                        "WHERE a.login = 'admin'")
                             .arg(name));
    TSQLConnection gate;
    gate.SetParams(params);
    gate.Open();
    TJConnectionObj session(&gate);
    session.ReadSystemInfo();
    EXPECT_TRUE(session.Authorize(QStringLiteral("admin"), QStringLiteral("Haslo.Admina1"), TJConnectionObj::amLogOn));
    EXPECT_FALSE(session.SessionDatabaseUser.isEmpty());
}

TEST_F(NewDatabase, NeverFillsADatabaseItDidNotMake)
{
    // An administrator cannot point the copy at an existing database (his
    // own, another firm's) nor at a name the client would not make.
    logOn(QStringLiteral("szef"), QStringLiteral("Hasło.Szefa1"));
    for (const QString &sql : {
             QStringLiteral("CALL _sys_new_database('TABLE.FILL', '%2', '%1', 'IReg')"),
             QStringLiteral("CALL _sys_new_database('TABLE.CREATE', 'mysql', '%1', 'IReg')"),
             QStringLiteral("CALL _sys_new_database('CREATE', 'a`b', '%1', '')"),
             QStringLiteral("CALL _sys_new_database('CREATE', '%2', '%1', '')"),
             QStringLiteral("CALL _sys_new_database('CREATE', 'nowa1', 'mysql', '')"),
         }) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_THROW(conn->ExecuteDirect(QString(sql).replace(u"%1"_s, templ()->Name()).replace(u"%2"_s, Db().Name())),
                     Exception);
    }
}

}   // namespace
