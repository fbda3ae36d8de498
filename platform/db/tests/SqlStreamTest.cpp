// A streamed result read a slice at a time while the session does other
// work: every other use of the session first reads the stream's rest into
// the cursor, so statements get their own results and the reader every row.
#include "db/ClientDataSet.h"
#include "db/DataSetProvider.h"
#include "db/SqlConnection.h"
#include "db/SqlCursor.h"
#include "db/SqlDataSet.h"
#include "db/SqlErrors.h"
#include "support/DatabaseSuite.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Rows with texts in Polish, NULLs every seventh row and an empty text every
// eleventh, so a buffered copy that shifted, cut or lost a cell shows.
const QString Rows = QStringLiteral(
    "SELECT seq AS id, IF(seq MOD 7 = 0, NULL, CONCAT('Zażółć ', seq)) AS t, "
    "IF(seq MOD 11 = 0, '', REPEAT('ą', seq MOD 5)) AS e, seq * 0.25 AS k FROM seq_1_to_%1");

QString expectedText(int id) { return id % 7 == 0 ? QString() : QStringLiteral("Zażółć %1").arg(id); }

class SqlStreamTest : public DatabaseSuite {
protected:
    void SetUp() override
    {
        conn.SetParams(ConnectionParams());
        conn.Open();
        other.SetParams(ConnectionParams());
        other.Open();
    }

    // Checks the cursor's current row against the generated one.
    static void expectRow(const TSQLCursor &c, int id)
    {
        ASSERT_EQ(c.Value(0).ToInt(), id);
        if (id % 7 == 0)
            EXPECT_TRUE(c.IsNull(1)) << id;
        else
            EXPECT_EQ(c.Value(1).ToString(), expectedText(id));
        EXPECT_EQ(c.Value(2).ToString(), id % 11 == 0 ? QString() : QString(id % 5, u'ą')) << id;
        EXPECT_EQ(c.Value(3).ToDouble(), id * 0.25);
    }

    // Kills the session of the connection from another one.
    void kill(const TSQLConnection &victim)
    {
        other.ExecuteDirect(QStringLiteral("KILL CONNECTION %1").arg(victim.ConnectionId()));
    }

    TSQLConnection conn;
    TSQLConnection other;
};

TEST_F(SqlStreamTest, AStatementMidStreamGetsItsOwnResultAndTheReaderEveryRow)
{
    constexpr int rows = 20000;
    conn.ExecuteDirect(QStringLiteral("CREATE OR REPLACE PROCEDURE tstream_two() BEGIN SELECT 1 AS a; "
                                      "SELECT 2 AS b; END"));
    auto cursor = conn.ExecuteCursor(Rows.arg(rows), true);
    ASSERT_TRUE(cursor);
    EXPECT_TRUE(conn.Streaming());
    int id = 0;
    for (; id < 100; ++id)
        ASSERT_TRUE(cursor->Next());
    expectRow(*cursor, 100);

    // Each kind of use of the session: a query, a statement without rows, a
    // procedure with several results, a transaction.
    EXPECT_EQ(conn.ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM seq_1_to_777"))->Value(0, 0).ToInt(), 777);
    EXPECT_FALSE(conn.Streaming());
    EXPECT_TRUE(cursor->Buffered());
    EXPECT_EQ(cursor->RowCount(), rows);
    // The row the reader stood on reads the same from the cursor's copy.
    expectRow(*cursor, 100);
    conn.ExecuteDirect(QStringLiteral("SET @x = 5"));
    EXPECT_EQ(conn.ExecuteQuery(QStringLiteral("CALL tstream_two()"))->Value(0, 0).ToInt(), 1);
    conn.StartTransaction(TTransactionDesc());
    conn.Commit(TTransactionDesc());
    EXPECT_EQ(conn.ExecuteQuery(QStringLiteral("SELECT @x"))->Value(0, 0).ToInt(), 5);

    while (cursor->Next()) {
        ++id;
        expectRow(*cursor, id);
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_EQ(id, rows);
    EXPECT_TRUE(cursor->Eof());

    // A stream read to its end leaves the session as a buffered one does;
    // a second stream after a buffered one streams again.
    auto second = conn.ExecuteCursor(Rows.arg(50), true);
    EXPECT_TRUE(conn.Streaming());
    int n = 0;
    while (second->Next())
        ++n;
    EXPECT_EQ(n, 50);
    EXPECT_FALSE(conn.Streaming());
    EXPECT_EQ(conn.ExecuteQuery(QStringLiteral("SELECT 3"))->Value(0, 0).ToInt(), 3);
}

TEST_F(SqlStreamTest, ClosingMidStreamLeavesTheSessionReady)
{
    struct Case {
        const char *name;
        int readFirst;
    };
    for (const Case &c : {Case{"no row read", 0}, Case{"some rows read", 10}, Case{"buffered", 10}}) {
        SCOPED_TRACE(c.name);
        {
            auto cursor = conn.ExecuteCursor(Rows.arg(30000), true);
            for (int i = 0; i < c.readFirst; ++i)
                ASSERT_TRUE(cursor->Next());
            if (std::string(c.name) == "buffered")
                conn.ExecuteDirect(QStringLiteral("DO 1"));
        }
        EXPECT_FALSE(conn.Streaming());
        EXPECT_EQ(conn.ExecuteQuery(QStringLiteral("SELECT 4"))->Value(0, 0).ToInt(), 4);
    }

    // The connection closed, or freed, mid-stream: the cursor keeps every row.
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "connection freed" : "connection closed");
        auto owner = std::make_unique<TSQLConnection>();
        owner->SetParams(ConnectionParams());
        owner->Open();
        auto cursor = owner->ExecuteCursor(Rows.arg(3000), true);
        ASSERT_TRUE(cursor->Next());
        if (destroy)
            owner.reset();
        else
            owner->Close();
        int id = 1;
        while (cursor->Next())
            expectRow(*cursor, ++id);
        EXPECT_EQ(id, 3000);
    }
}

TEST_F(SqlStreamTest, ALostSessionMidStreamRaisesAfterTheRowsRead)
{
    // Long rows, so the server is still sending when the session is killed.
    const QString wide = QStringLiteral("SELECT seq, REPEAT('x', 500) AS w FROM seq_1_to_400000");
    struct Case {
        const char *name;
        bool buffered;   // another statement comes before the reader sees the break
    };
    for (const Case &c : {Case{"read on", false}, Case{"another statement first", true}}) {
        SCOPED_TRACE(c.name);
        if (!conn.Connected())
            conn.Open();
        auto cursor = conn.ExecuteCursor(wide, true);
        ASSERT_TRUE(cursor->Next());
        kill(conn);
        if (c.buffered) {
            // The rest is read until the break; the statement finds the session gone.
            try {
                conn.ExecuteQuery(QStringLiteral("SELECT 1"));
                ADD_FAILURE() << "a statement ran on a killed session";
            } catch (const ESQLError &e) {
                EXPECT_EQ(ClassifySqlError(e.ErrorCode()), TSqlErrorClass::LostConnection) << e.Message().toStdString();
            }
            EXPECT_TRUE(cursor->Buffered());
        }
        int64_t read = 1;
        try {
            while (cursor->Next())
                ++read;
            ADD_FAILURE() << "the break was not raised";
        } catch (const ESQLError &e) {
            EXPECT_EQ(ClassifySqlError(e.ErrorCode()), TSqlErrorClass::LostConnection) << e.Message().toStdString();
        }
        EXPECT_LT(read, 400000);
        EXPECT_EQ(cursor->RowsRead(), read);
        // After the break: at the end, the connection closed, nothing hangs.
        EXPECT_FALSE(cursor->Next());
        EXPECT_FALSE(conn.Connected());
        EXPECT_FALSE(conn.Streaming());
    }
}

// --- a client dataset reading in the background

class BackgroundFetchTest : public SqlStreamTest {
protected:
    void open(TClientDataSet &client, int rows)
    {
        source.SetSQLConnection(&conn);
        source.SetCommandText(Rows.arg(rows));
        provider.SetDataSet(&source);
        client.SetProvider(&provider);
        client.SetPacketRecords(-1);
        client.SetBackgroundFetch(true);
        client.Open();
    }

    // Runs the event loop until the background reading ends.
    static void finish(TClientDataSet &client)
    {
        QElapsedTimer clock;
        clock.start();
        while (client.Fetching() && clock.elapsed() < 60000)
            QCoreApplication::processEvents();
        ASSERT_FALSE(client.Fetching());
    }

    TSQLDataSet source;
    TDataSetProvider provider;
};

TEST_F(BackgroundFetchTest, TheFirstRowsComeAtOnceAndTheRestInTheEventLoop)
{
    TClientDataSet client;
    int progress = 0;
    client.OnFetchProgress = [&](TClientDataSet *) { ++progress; };
    // A slice takes at most 5 000 rows, so the 49 500 rows after the first
    // come in at least ten turns of the event loop, however fast they are read.
    client.SetBackgroundSliceRows(5000);
    open(client, 50000);
    EXPECT_EQ(client.RecordCount(), TClientDataSet::FirstBackgroundRows);
    EXPECT_TRUE(client.Fetching());
    EXPECT_EQ(client.RecNo(), 1);
    // A statement mid-stream gets its own result; the rows still come.
    EXPECT_EQ(conn.ExecuteQuery(QStringLiteral("SELECT 6"))->Value(0, 0).ToInt(), 6);
    finish(client);
    EXPECT_GE(progress, 10);
    EXPECT_TRUE(client.FetchError().isEmpty());
    EXPECT_EQ(client.RecordCount(), 50000);
    EXPECT_EQ(client.RecNo(), 1);
    client.Last();
    EXPECT_EQ(client.FieldByName(QStringLiteral("id"))->AsInteger(), 50000);
    EXPECT_EQ(client.FieldByName(QStringLiteral("t"))->AsString(), expectedText(50000));

    // A small statement ends within the first rows: nothing is left to come.
    TClientDataSet small;
    TSQLDataSet smallSource;
    TDataSetProvider smallProvider;
    smallSource.SetSQLConnection(&conn);
    smallSource.SetCommandText(Rows.arg(20));
    smallProvider.SetDataSet(&smallSource);
    small.SetProvider(&smallProvider);
    small.SetBackgroundFetch(true);
    small.Open();
    EXPECT_FALSE(small.Fetching());
    EXPECT_EQ(small.RecordCount(), 20);
}

TEST_F(BackgroundFetchTest, WhatNeedsEveryRowTakesTheRestFirst)
{
    struct Case {
        const char *name;
        std::function<void(TClientDataSet &)> act;
        int recordCount;   // right after the act
        int total = 30000;   // after the reading ended
    };
    const Case cases[] = {
        {"locate of a row still to come",
         [](TClientDataSet &c) {
             EXPECT_TRUE(c.Locate(QStringLiteral("id"), Variant(30000)));
             EXPECT_EQ(c.FieldByName(QStringLiteral("id"))->AsInteger(), 30000);
         },
         30000},
        {"lookup of a row still to come",
         [](TClientDataSet &c) {
             EXPECT_EQ(c.Lookup(QStringLiteral("id"), Variant(29999), QStringLiteral("t")).ToString(),
                       expectedText(29999));
             EXPECT_EQ(c.RecNo(), 1);
         },
         30000},
        {"locate of a row read: nothing more is taken",
         [](TClientDataSet &c) { EXPECT_TRUE(c.Locate(QStringLiteral("id"), Variant(3))); },
         TClientDataSet::FirstBackgroundRows},
        {"edit",
         [](TClientDataSet &c) {
             c.Edit();
             c.FieldByName(QStringLiteral("e"))->SetAsString(QStringLiteral("zmiana"));
             c.Post();
         },
         30000},
        {"delete", [](TClientDataSet &c) { c.Delete(); }, 29999, 29999},
        {"append", [](TClientDataSet &c) {
             c.Append();
             c.FieldByName(QStringLiteral("id"))->SetAsInteger(0);
             c.Post();
         },
         30001, 30001},
        {"reopen",
         [](TClientDataSet &c) {
             c.Close();
             c.Open();
             EXPECT_EQ(c.RecordCount(), TClientDataSet::FirstBackgroundRows);
             finish(c);
         },
         30000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TClientDataSet client;
        open(client, 30000);
        ASSERT_TRUE(client.Fetching());
        c.act(client);
        EXPECT_EQ(client.RecordCount(), c.recordCount);
        finish(client);
        // Nothing is read twice or lost.
        int rows = 0;
        for (client.First(); !client.Eof(); client.Next())
            ++rows;
        EXPECT_EQ(rows, c.total);
        EXPECT_EQ(conn.ExecuteQuery(QStringLiteral("SELECT 7"))->Value(0, 0).ToInt(), 7);
    }
}

// Sorting and filtering need no wait: the rows join the view as they come.
TEST_F(BackgroundFetchTest, AnIndexAndAFilterSetWhileReadingTakeTheRowsStillToCome)
{
    TClientDataSet client;
    open(client, 30000);
    ASSERT_TRUE(client.Fetching());
    client.AddIndex(QStringLiteral("odwrotnie"), QStringLiteral("id"), ixDescending);
    client.SetIndexName(QStringLiteral("odwrotnie"));
    EXPECT_TRUE(client.Fetching());
    client.SetFilter(QStringLiteral("id > 100 and id < 29900"));
    client.SetFiltered(true);
    EXPECT_TRUE(client.Fetching());
    finish(client);
    EXPECT_EQ(client.RecordCount(), 29799);
    client.First();
    EXPECT_EQ(client.FieldByName(QStringLiteral("id"))->AsInteger(), 29899);
    client.Last();
    EXPECT_EQ(client.FieldByName(QStringLiteral("id"))->AsInteger(), 101);
}

TEST_F(BackgroundFetchTest, ClosingOrLosingTheSessionMidStreamEndsTheReadingCleanly)
{
    {
        // Freed mid-stream: the session is ready for the next statement.
        TClientDataSet client;
        open(client, 200000);
        ASSERT_TRUE(client.Fetching());
    }
    EXPECT_EQ(conn.ExecuteQuery(QStringLiteral("SELECT 8"))->Value(0, 0).ToInt(), 8);

    TClientDataSet client;
    source.SetCommandText(QStringLiteral("SELECT seq, REPEAT('x', 500) AS w FROM seq_1_to_400000"));
    source.SetSQLConnection(&conn);
    provider.SetDataSet(&source);
    client.SetProvider(&provider);
    client.SetBackgroundFetch(true);
    int told = 0;
    client.OnFetchProgress = [&](TClientDataSet *c) { told += c->Fetching() ? 0 : 1; };
    client.Open();
    ASSERT_TRUE(client.Fetching());
    kill(conn);
    finish(client);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(client.FetchError().isEmpty());
    // The rows read stay; the dataset is usable.
    EXPECT_GE(client.RecordCount(), TClientDataSet::FirstBackgroundRows);
    EXPECT_LT(client.RecordCount(), 400000);
    client.Last();
    EXPECT_EQ(client.FieldByName(QStringLiteral("seq"))->AsInteger(), client.RecordCount());
    EXPECT_TRUE(client.Locate(QStringLiteral("seq"), Variant(1)));
}

}   // namespace
