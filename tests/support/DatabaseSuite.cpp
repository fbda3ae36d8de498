/*
 * One static pointer, reached through suiteDatabase(), holds the running suite's database. The two
 * set-up methods fill it, TearDownTestSuite() empties it, and the tests go through Db(), which
 * throws while it is empty.
 */
#include "support/DatabaseSuite.h"

#include <memory>
#include <stdexcept>

namespace {

std::unique_ptr<TestDatabase> &suiteDatabase()
{
    static std::unique_ptr<TestDatabase> db;
    return db;
}

// The suite's name as a database name part: letters, digits and "_" only.
QString suitePrefix()
{
    const ::testing::TestSuite *suite = ::testing::UnitTest::GetInstance()->current_test_suite();
    QString prefix;
    for (const QChar c : QString::fromLatin1(suite ? suite->name() : "suite").toLower())
        prefix += c.isLetterOrNumber() ? c : u'_';
    // A suite named "Orders/0" gives "orders_0"; a longer name is cut to its first 40 characters.
    return prefix.left(40);
}

}   // namespace

void DatabaseSuite::SetUpTestSuite() { suiteDatabase() = std::make_unique<TestDatabase>(suitePrefix()); }

void DatabaseSuite::SetUpDemoSuite() { suiteDatabase() = std::make_unique<TestDatabase>(suitePrefix(), true); }

void DatabaseSuite::TearDownTestSuite() { suiteDatabase().reset(); }

TestDatabase &DatabaseSuite::Db()
{
    if (!suiteDatabase())
        throw std::logic_error("DatabaseSuite::Db() outside a suite's tests");
    return *suiteDatabase();
}

QStringList DatabaseSuite::ConnectionParams() { return Db().ConnectionParams().split(u'\n', Qt::SkipEmptyParts); }
