#pragma once
// A fresh database for one test suite on the private server that the test
// command starts, made by the project's loader and dropped at the end.
//
//   class MySuite : public ::testing::Test {
//   protected:
//       static void SetUpTestSuite() { db = std::make_unique<TestDatabase>("mysuite"); }
//       static void TearDownTestSuite() { db.reset(); }
//       static std::unique_ptr<TestDatabase> db;
//   };

#include <QString>

class TestDatabase {
public:
    // Creates database "t_<prefix>_<pid>_<n>" (with the demo firm when asked).
    explicit TestDatabase(const QString &prefix, bool withDemo = false);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    const QString &Name() const { return m_name; }
    // The connection parameters as "name=value" lines for the SQL connection.
    QString ConnectionParams() const;

    static QString SourceDir();
    static QString Socket();   // the private server's unix socket
    static QString User();
    static QString Password();

private:
    QString m_name;
};
