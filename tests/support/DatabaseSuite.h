#pragma once
// The per-suite database of the tests: a suite whose fixture derives from
// DatabaseSuite gets a database in the loader's state before its first test
// and gives it back after its last (the demo firm's suites get one with the
// demo's rows, from a pool of their own). A suite that needs tables for all
// its tests makes them in its own SetUpTestSuite after calling this one's.
//
//   class MySuite : public DatabaseSuite {
//       void SetUp() override { conn.SetParams(ConnectionParams()); conn.Open(); }
//       TSQLConnection conn;
//   };

#include "support/TestDatabase.h"

#include <QStringList>
#include <gtest/gtest.h>

class DatabaseSuite : public ::testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    // For a suite that needs the demo firm's rows: its own SetUpTestSuite
    // calls this instead of the plain one.
    static void SetUpDemoSuite();
    // The running suite's database.
    static TestDatabase &Db();
    // Its connection parameters, one "name=value" per item.
    static QStringList ConnectionParams();
};
