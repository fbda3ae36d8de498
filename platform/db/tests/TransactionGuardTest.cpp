/*
 * Checks on a live server that the guard keeps what is committed, undoes the rest and stays
 * passive inside a transaction already open. Each test changes table tg through conn and reads it
 * back over a second connection, so only committed rows count. SetUp recreates the table, so no
 * test depends on another's rows.
 */
#include "db/TransactionGuard.h"
#include "support/DatabaseSuite.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class TransactionGuardTest : public DatabaseSuite {
protected:
    void SetUp() override
    {
        conn.SetParams(ConnectionParams());
        conn.Open();
        conn.ExecuteDirect(QStringLiteral("CREATE OR REPLACE TABLE tg (id INT PRIMARY KEY) ENGINE=InnoDB"));
    }

    // A session of its own sees only committed rows and still works when conn has been killed.
    // IFNULL turns the NULL of an empty table into an empty string.
    QString rows()
    {
        TSQLConnection c;
        c.SetParams(conn.Params());
        c.Open();
        return VarToStr(
            c.ExecuteQuery(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(id ORDER BY id), '') FROM tg"))->Value(0, 0));
    }

    TSQLConnection conn;
};

TEST_F(TransactionGuardTest, RollsBackUnlessCommitted)
{
    {
        TTransactionGuard t(conn);
        EXPECT_TRUE(t.Owned());
        conn.ExecuteDirect(QStringLiteral("INSERT INTO tg VALUES (1)"));
        t.Commit();
        EXPECT_FALSE(t.Pending());
    }
    try {
        TTransactionGuard t(conn);
        conn.ExecuteDirect(QStringLiteral("INSERT INTO tg VALUES (2)"));
        conn.ExecuteDirect(QStringLiteral("INSERT INTO tg VALUES (1)"));   // a duplicate key
        t.Commit();
    } catch (const ESQLError &e) {
        EXPECT_EQ(e.ErrorCode(), 1062u);   // the guard's rollback did not replace the error
    }
    // Unwinding destroyed the guard before the handler ran, so row 2 is already gone here.
    EXPECT_FALSE(conn.InTransaction());
    EXPECT_EQ(rows(), QStringLiteral("1"));

    // Inside a transaction of its owner the guard neither commits nor rolls back.
    TTransactionDesc outer;
    conn.StartTransaction(outer);
    {
        TTransactionGuard inner(conn);
        EXPECT_FALSE(inner.Owned());
        conn.ExecuteDirect(QStringLiteral("INSERT INTO tg VALUES (3)"));
    }
    EXPECT_TRUE(conn.InTransaction());
    conn.Commit(outer);
    EXPECT_EQ(rows(), QStringLiteral("1,3"));
}

TEST_F(TransactionGuardTest, ASessionLostInsideLeavesNothingAndRaisesNothingMore)
{
    try {
        TTransactionGuard t(conn);
        conn.ExecuteDirect(QStringLiteral("INSERT INTO tg VALUES (5)"));
        TSQLConnection killer;
        killer.SetParams(conn.Params());
        killer.Open();
        // The server drops the session and with it the uncommitted row 5. The guard then unwinds
        // over a dead connection, where a second exception would end the program.
        killer.ExecuteDirect(QStringLiteral("KILL %1").arg(conn.ConnectionId()));
        conn.ExecuteDirect(QStringLiteral("INSERT INTO tg VALUES (6)"));
        t.Commit();
        FAIL();
    } catch (const ESQLError &e) {
        EXPECT_EQ(ClassifySqlError(e.ErrorCode()), TSqlErrorClass::LostConnection);
    }
    EXPECT_FALSE(conn.Connected());
    EXPECT_EQ(rows(), QString());
}

}   // namespace
