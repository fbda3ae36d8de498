// The test databases' pool: a database a suite changed is given to the next
// suite as its load left it, and one whose loaded objects changed is not
// given out again.
#include "db/SqlConnection.h"
#include "support/DatabasePool.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Gives each test a private pool and cleans up after it. Databases are borrowed with take() and go
// back when the returned object is destroyed; the helpers connect to them separately.
class DatabasePoolSuite : public ::testing::Test {
protected:
    // A pool of its own (its own load text's digest), which no other test
    // process takes databases from.
    const QByteArray hash = QCryptographicHash::hash(QByteArray::number(QCoreApplication::applicationPid()) + ':' +
                                                         QByteArray::number(QDateTime::currentMSecsSinceEpoch()),
                                                     QCryptographicHash::Sha1)
                                .toHex();
    // Filled only when the pool has to create a database. One given out again is not added, so the
    // list is exactly what TearDown must remove.
    QStringList made;

    std::unique_ptr<TestDatabasePool> take()
    {
        // The callback runs when no free database fits. Its ASSERT_TRUE leaves only the callback,
        // not the test that called take(). The exit code is looked at only once the script has
        // ended within two minutes.
        return TestDatabasePool::Take(hash, [this](const QString &name) {
            made << name;
            QProcess p;
            p.start(TestDatabase::SourceDir() + QStringLiteral("/scripts/db-create"), {name, QStringLiteral("--fresh")});
            ASSERT_TRUE(p.waitForFinished(120000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
        });
    }
    // Takes any database name, as TearDown needs a connection that is not to a database being
    // dropped.
    static std::unique_ptr<TSQLConnection> open(const QString &name)
    {
        auto c = std::make_unique<TSQLConnection>();
        c->SetParams({QStringLiteral("HostName=localhost"), QStringLiteral("Database=") + name,
                      QStringLiteral("User_Name=") + TestDatabase::User(), QStringLiteral("Password="),
                      QStringLiteral("Socket=") + TestDatabase::Socket()});
        c->Open();
        return c;
    }
    // First column of the first row, as text, which is why counts are compared with "0" and not
    // with a number.
    static QString value(TSQLConnection &c, const QString &sql) { return c.ExecuteQuery(sql)->Value(0, 0).ToString(); }

    // Runs after a failed assertion too, so databases are not left behind on the server.
    void TearDown() override
    {
        auto admin = open(QStringLiteral("mysql"));
        for (const QString &name : made) {
            // The companion database with the _snap suffix is dropped here and the database itself
            // by the script. IF EXISTS covers one that has no companion.
            admin->ExecuteDirect(QStringLiteral("DROP DATABASE IF EXISTS `%1_snap`").arg(name));
            QProcess::execute(TestDatabase::SourceDir() + QStringLiteral("/scripts/db-create"), {name, QStringLiteral("--drop")});
        }
    }
};

TEST_F(DatabasePoolSuite, ADatabaseComesBackAsLoadedAndAChangedOneGoes)
{
    // Kept outside the blocks because the second round compares against what the first one saw.
    QString name;
    QString countries, currencies;
    {
        // Declared before the connection, so at the end of the block the connection closes first
        // and the database is returned afterwards.
        auto db = take();
        name = db->Name();
        auto c = open(name);
        // CHECKSUM TABLE returns the table name and then the checksum, hence column 1.
        countries = c->ExecuteQuery(QStringLiteral("CHECKSUM TABLE Kraje"))->Value(0, 1).ToString();
        currencies = c->ExecuteQuery(QStringLiteral("CHECKSUM TABLE waluty"))->Value(0, 1).ToString();
        // What a suite does: rows written through triggers, loaded rows
        // changed and deleted, its own table, routine and trigger, an account.
        c->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, nazwa) VALUES ('{P1}', 'Pierwszy'), ('{P2}', 'Drugi')"));
        // Shows that the triggers did write search rows, without which finding none in the next
        // round would prove nothing.
        ASSERT_NE(value(*c, QStringLiteral("SELECT COUNT(*) FROM kontrah_szukaj")), QStringLiteral("0"));
        c->ExecuteDirect(QStringLiteral("DELETE FROM Kraje LIMIT 3"));
        c->ExecuteDirect(QStringLiteral("UPDATE waluty SET symbol = CONCAT(symbol, 'x')"));
        c->ExecuteDirect(QStringLiteral("CREATE TABLE pool_extra (id INT PRIMARY KEY)"));
        c->ExecuteDirect(QStringLiteral("CREATE PROCEDURE pool_extra_p() BEGIN END"));
        c->ExecuteDirect(QStringLiteral("CREATE TRIGGER pool_extra_t BEFORE INSERT ON Kraje FOR EACH ROW SET @pool = 1"));
        // Accounts belong to the server and not to a database, so this one is tied to the database
        // only by the name it starts with.
        c->ExecuteDirect(QStringLiteral("CREATE USER '%1_s999'@'localhost'").arg(name));
    }
    {
        auto db = take();
        // Fatal, because every check below is about this same database.
        ASSERT_EQ(db->Name(), name) << "the free database is given out again";
        auto c = open(name);
        // Equal checksums mean that the deleted and the altered rows are both back.
        EXPECT_EQ(c->ExecuteQuery(QStringLiteral("CHECKSUM TABLE Kraje"))->Value(0, 1).ToString(), countries);
        EXPECT_EQ(c->ExecuteQuery(QStringLiteral("CHECKSUM TABLE waluty"))->Value(0, 1).ToString(), currencies);
        EXPECT_EQ(value(*c, QStringLiteral("SELECT COUNT(*) FROM kontrah")), QStringLiteral("0"));
        EXPECT_EQ(value(*c, QStringLiteral("SELECT COUNT(*) FROM kontrah_szukaj")), QStringLiteral("0"));
        EXPECT_EQ(value(*c, QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                           "AND TABLE_NAME = 'pool_extra'")),
                  QStringLiteral("0"));
        EXPECT_EQ(value(*c, QStringLiteral("SELECT COUNT(*) FROM mysql.proc WHERE db = DATABASE() AND name = 'pool_extra_p'")),
                  QStringLiteral("0"));
        EXPECT_EQ(value(*c, QStringLiteral("SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = "
                                           "DATABASE() AND TRIGGER_NAME = 'pool_extra_t'")),
                  QStringLiteral("0"));
        EXPECT_EQ(value(*c, QStringLiteral("SELECT COUNT(*) FROM mysql.global_priv WHERE User = '%1_s999'").arg(name)),
                  QStringLiteral("0"));
        // The counter starts where the load left it, and the loaded
        // triggers, made again, still write the search rows.
        c->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, nazwa) VALUES ('{P3}', 'Trzeci')"));
        // Two rows were inserted in the first round, so a counter that had not been put back would
        // give 3 here.
        EXPECT_EQ(value(*c, QStringLiteral("SELECT idn FROM kontrah WHERE GUID = '{P3}'")), QStringLiteral("1"));
        EXPECT_NE(value(*c, QStringLiteral("SELECT COUNT(*) FROM kontrah_szukaj")), QStringLiteral("0"));
        // A loaded table changed: the database cannot be put back by rows.
        c->ExecuteDirect(QStringLiteral("ALTER TABLE waluty ADD COLUMN pool_extra INT"));
    }
    auto db = take();
    // The altered database was returned at the end of the block above, yet another one is given
    // out.
    EXPECT_NE(db->Name(), name);
    auto c = open(db->Name());
    // SCHEMATA covers the whole server, so the old name can be looked for through a connection to
    // the new database.
    EXPECT_EQ(value(*c, QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '%1'").arg(name)),
              QStringLiteral("0"))
        << "the changed database went";
}

}   // namespace
