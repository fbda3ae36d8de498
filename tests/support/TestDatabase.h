#pragma once
// A fresh database on the private server that the test command starts,
// made by the project's loader and dropped at the end. Suites get theirs
// through the DatabaseSuite fixture (support/DatabaseSuite.h). The loader's
// statements are made once for each state of db/ and kept beside the
// server's socket; each database is loaded from them under its own name.

#include <QString>

class TestDatabase {
public:
    // Creates database "t_<prefix>_<pid>_<n>" (with the demo firm when asked).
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
};
