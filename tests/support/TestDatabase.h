#pragma once
// A database on the private server that the test command starts, in the
// state the project's loader leaves, the test's alone while it lives. Suites
// get theirs through the DatabaseSuite fixture (support/DatabaseSuite.h).
// The loader's statements are made once for each state of db/ and kept
// beside the server's socket; a database is loaded from them under its own
// name, and kept in a pool for later tests (support/DatabasePool.h).

#include <QString>
#include <memory>

class TestDatabasePool;

class TestDatabase {
public:
    // A database in the state the loader leaves (with the demo firm's rows
    // when asked): one of the pool put back (support/DatabasePool.h), or,
    // with the pool off, a new one "t_<prefix>_<pid>_<n>" dropped at the end.
    explicit TestDatabase(const QString &prefix, bool withDemo = false);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    const QString &Name() const { return m_name; }
    // Runs the loader again over this database, as an upgrade of an older
    // database does (every file in place, no data dropped).
    void Reload() const;
    // The connection parameters as "name=value" lines for the SQL connection.
    QString ConnectionParams() const;

    static QString SourceDir();
    static QString Socket();   // the private server's unix socket
    static QString User();
    static QString Password();

private:
    QString m_name;
    std::unique_ptr<TestDatabasePool> m_pooled;
};
