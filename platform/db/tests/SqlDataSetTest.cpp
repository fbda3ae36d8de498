/*
 * Checks datasets, cursors and client datasets against a live MariaDB server, so the expected
 * values are the server's own answers. A table of three rows is created once and shared by the
 * tests of the suite, while each test opens its own connection. A dataset sends its statement to
 * the connection; a client dataset goes through a provider bound to such a dataset. The later
 * tests read generated sequence tables and then run a small query on the same connection, which
 * shows that no unread result blocks it.
 */
#include "db/ClientDataSet.h"
#include "db/DataSetProvider.h"
#include "db/SqlDataSet.h"
#include "support/DatabaseSuite.h"

#include <gtest/gtest.h>

namespace {

class SqlDataSetTest : public DatabaseSuite {
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the one in DatabaseSuite, so the base setup runs only because
        // it is called here.
        DatabaseSuite::SetUpTestSuite();
        // No fixture object exists yet at suite setup, so conn cannot be used and a local
        // connection does the work.
        TSQLConnection c;
        c.SetParams(ConnectionParams());
        c.Open();
        c.ExecuteDirect(
            QStringLiteral("CREATE TABLE towar (id INT AUTO_INCREMENT PRIMARY KEY, nazwa VARCHAR(40) NOT NULL, "
                           "cena DECIMAL(12,2), foto BLOB, dodano DATE)"));
        c.ExecuteDirect(QStringLiteral("INSERT INTO towar (nazwa, cena, foto, dodano) VALUES "
                                       "('Śruba', 0.25, X'00FF10', '2026-05-01'), ('Łożysko', 12.50, NULL, NULL), "
                                       "('Nakrętka', 0.10, '', '2026-05-03')"));
    }

    void SetUp() override
    {
        conn.SetParams(ConnectionParams());
        conn.Open();
    }

    TSQLConnection conn;
};

TEST_F(SqlDataSetTest, OpensTheWholeResultWithTypedFields)
{
    TSQLQuery q;
    q.SetSQLConnection(&conn);
    q.SetSQL(QStringLiteral("SELECT id, nazwa, cena, foto, dodano FROM towar WHERE cena < :limit ORDER BY id"));
    ASSERT_EQ(q.Params().Count(), 1);
    // 0.25 and 0.10 are under the limit and 12.50 is not, which leaves 'Śruba' and 'Nakrętka', in
    // that order.
    q.ParamByName(QStringLiteral("limit")).SetAsFloat(1.0);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("id"))->DataType(), ftAutoInc);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nazwa"))->DataType(), ftString);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nazwa"))->Size(), 40);
    EXPECT_EQ(q.FieldByName(QStringLiteral("cena"))->DataType(), ftBCD);
    EXPECT_EQ(q.FieldByName(QStringLiteral("foto"))->DataType(), ftBlob);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nazwa"))->Value().ToString(), QStringLiteral("Śruba"));
    // Raw() gives the amount times 10,000, so 0.25 reads as 2500.
    EXPECT_EQ(q.FieldByName(QStringLiteral("cena"))->Value().ToCurrency().Raw(), 2500);
    EXPECT_EQ(q.FieldByName(QStringLiteral("dodano"))->Value().ToDateTime(), EncodeDate(2026, 5, 1));
    EXPECT_TRUE(q.ReadOnly());

    // Other statements run on the connection while the dataset is open.
    EXPECT_EQ(conn.ExecuteDirect(QStringLiteral("UPDATE towar SET cena = cena WHERE id = 1")), 0);
    // The second row can still be reached after the UPDATE on the same connection, so the open
    // dataset does not depend on the session's latest result.
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("nazwa"))->Value().ToString(), QStringLiteral("Nakrętka"));
    q.Close();

    // The parameter keeps its value when the statement changes but not the marker.
    q.SetSQL(QStringLiteral("SELECT COUNT(*) AS n, COUNT(*) AS n FROM towar WHERE cena < :limit"));
    // No value is set again: :limit still holds 1.0, so the count is of the same two rows.
    q.Open();
    EXPECT_EQ(q.Fields()[0]->Value().ToInt(), 2);
    EXPECT_EQ(q.FieldCount(), 2);   // a repeated name is numbered
}

TEST_F(SqlDataSetTest, ExecSqlAndErrors)
{
    TSQLDataSet d;
    d.SetSQLConnection(&conn);
    d.SetCommandText(QStringLiteral("UPDATE towar SET cena = cena + 0 WHERE nazwa = :n"));
    d.Params()[0].SetAsString(QStringLiteral("Łożysko"));
    // One row matches, but adding 0 changes nothing and the count is of rows changed. Setting 99
    // below changes that row and returns 1.
    EXPECT_EQ(d.ExecSQL(), 0);
    d.SetCommandText(QStringLiteral("UPDATE towar SET cena = 99 WHERE nazwa = :n"));
    EXPECT_EQ(d.Params()[0].AsString(), QStringLiteral("Łożysko"));
    EXPECT_EQ(d.ExecSQL(), 1);
    EXPECT_EQ(d.RowsAffected(), 1);

    d.SetCommandText(QStringLiteral("SELECT :brak"));
    EXPECT_THROW(d.Open(), EDatabaseError);   // no value for the marker
    // The same object is used again after each failed open, so a failure must leave it closed.
    EXPECT_FALSE(d.Active());
    d.SetCommandText(QStringLiteral("DO 1"));
    EXPECT_THROW(d.Open(), EDatabaseError);   // no result set
    d.SetCommandText(QStringLiteral("SELECT * FROM nie_ma"));
    EXPECT_THROW(d.Open(), ESQLError);
    // Outside quotes a doubled colon stands for one plain colon and starts no parameter. Inside
    // quotes both colons stay, as the next statement shows.
    d.SetCommandText(QStringLiteral("SELECT '::' AS a, 12::30 AS b"));
    EXPECT_THROW(d.Open(), ESQLError);   // "12:30" is no number: the server says so
    d.SetCommandText(QStringLiteral("SELECT '::' AS a"));
    d.Open();
    EXPECT_EQ(d.Fields()[0]->Value().ToString(), QStringLiteral("::"));
    d.Close();

    TSQLQuery unbound;
    unbound.SetSQL(QStringLiteral("SELECT 1"));
    // Setting the text needs no connection; the open does.
    EXPECT_THROW(unbound.Open(), EDatabaseError);
}

TEST_F(SqlDataSetTest, ProviderSupportRunsStatementsThroughTheDataset)
{
    conn.ExecuteDirect(QStringLiteral("CREATE TABLE IF NOT EXISTS ps_log (tekst VARCHAR(20))"));
    TSQLQuery q;
    q.SetSQLConnection(&conn);
    q.SetSQL(QStringLiteral("SELECT nazwa FROM towar WHERE nazwa = :n"));
    q.ParamByName(QStringLiteral("n")).SetAsString(QStringLiteral("Śruba"));
    q.Open();
    EXPECT_TRUE(q.PSIsSQLBased());
    // The statement runs as it stands (":x" is no marker); the dataset's own
    // statement, its parameter and its rows stay.
    EXPECT_EQ(q.PSExecuteStatement(QStringLiteral("INSERT INTO ps_log VALUES (':x'), ('b')")), 2);
    EXPECT_THROW(q.PSExecuteStatement(QStringLiteral("INSERT INTO nie_ma VALUES (1)")), ESQLError);
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.SQL(), QStringLiteral("SELECT nazwa FROM towar WHERE nazwa = :n"));
    // Reopening runs the dataset's own statement again with :n still 'Śruba', which gives one row.
    // A value lost to PSExecuteStatement would show here.
    q.Close();
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    q.PSSetCommandText(QStringLiteral("SELECT tekst FROM ps_log ORDER BY tekst"));
    EXPECT_FALSE(q.Active());
    q.Open();
    // ':' sorts before 'b', so ':x' comes first of the two rows logged above.
    EXPECT_EQ(q.Fields()[0]->AsString(), QStringLiteral(":x"));

    // A client dataset runs them on its provider's dataset, when the provider
    // takes the client's statements.
    TSQLDataSet source;
    source.SetSQLConnection(&conn);
    source.SetCommandText(QStringLiteral("SELECT tekst FROM ps_log"));
    TDataSetProvider provider;
    provider.SetDataSet(&source);
    TClientDataSet client;
    // Without a provider the client has nowhere to send a statement, so both calls below throw.
    EXPECT_FALSE(client.PSIsSQLBased());
    EXPECT_THROW(client.PSSetCommandText(QStringLiteral("SELECT 1")), EDatabaseError);
    EXPECT_THROW(client.PSExecuteStatement(QStringLiteral("DELETE FROM ps_log")), EDatabaseError);
    client.SetProvider(&provider);
    EXPECT_TRUE(client.PSIsSQLBased());
    // Having a provider is not enough: it refuses the client's statements until poAllowCommandText
    // is set. Had this DELETE run, the one below would find no 'b' and return 0 instead of 1.
    EXPECT_THROW(client.PSExecuteStatement(QStringLiteral("DELETE FROM ps_log")), EDatabaseError);
    provider.SetOptions(poAllowCommandText);
    EXPECT_EQ(client.PSExecuteStatement(QStringLiteral("DELETE FROM ps_log WHERE tekst = 'b'")), 1);
    client.PSSetCommandText(QStringLiteral("SELECT COUNT(*) AS n FROM ps_log"));
    // The open uses the text given to PSSetCommandText, not the one set on source, and only ':x'
    // is left to count.
    client.Open();
    EXPECT_EQ(client.FieldByName(QStringLiteral("n"))->AsInteger(), 1);
}

}   // namespace

// The cases run one after another on the same connection, so a cursor that left rows or an error
// behind would break the SELECT 2 or the case after it.
TEST_F(SqlDataSetTest, AStreamedCursorReadsEveryRowAndLeavesTheSessionReady)
{
    conn.ExecuteDirect(QStringLiteral("CREATE OR REPLACE PROCEDURE wiersze_proc() SELECT seq, CONCAT('w', seq) AS t"
                                      " FROM seq_1_to_20000"));
    struct Case {
        const char *name;
        QString sql;
        int readRows;     // rows read before the cursor is closed; -1: all
        unsigned error;   // the server's error the read raises; 0: none
    };
    const Case cases[] = {
        {"a select", QStringLiteral("SELECT seq, CONCAT('w', seq) AS t FROM seq_1_to_20000"), -1, 0},
        {"a call", QStringLiteral("CALL wiersze_proc()"), -1, 0},
        {"closed after 100 rows", QStringLiteral("CALL wiersze_proc()"), 100, 0},
        // The server finds the error after it has sent rows.
        {"an error after 15000 rows",
         QStringLiteral("SELECT seq, IF(seq > 15000, (SELECT 1 UNION SELECT 2), CONCAT('w', seq)) AS t"
                        " FROM seq_1_to_20000"),
         -1, 1242},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TSQLCursor> cursor = conn.ExecuteCursor(c.sql, true);
        ASSERT_TRUE(cursor);
        EXPECT_TRUE(cursor->Streamed());
        int rows = 0;
        QString last;
        try {
            // The limit is tested before Next(), so exactly 100 rows are taken in the case closed
            // early and 19,900 stay unread. With -1 the loop runs until Next() returns false or
            // throws.
            while ((c.readRows < 0 || rows < c.readRows) && cursor->Next()) {
                ++rows;
                last = cursor->Value(1).ToString();
            }
            // Reached when nothing was thrown, so the case that expects 1242 fails here if its
            // read ends quietly.
            EXPECT_EQ(c.error, 0u);
        } catch (const ESQLError &e) {
            // Past seq 15000 the IF evaluates a subquery of two rows where a single value is
            // needed, which the server rejects with 1242.
            EXPECT_EQ(e.ErrorCode(), c.error);
        }
        if (c.error == 0 && c.readRows < 0) {
            EXPECT_EQ(rows, 20000);
            EXPECT_EQ(cursor->RowCount(), 20000);
            EXPECT_EQ(last, QStringLiteral("w20000"));
        }
        // Frees the cursor before the next statement, so clearing the unread rows falls to its
        // destruction and not to that statement.
        cursor.reset();
        // The session is ready for the next statement either way.
        EXPECT_TRUE(conn.Connected());
        EXPECT_EQ(conn.ExecuteQuery(QStringLiteral("SELECT 2"))->Value(0, 0).ToInt(), 2);
    }
}

namespace {
// Notes whether each result it gets is streamed.
class NotingProvider : public TDataSetProvider {
public:
    std::vector<bool> Streamed;

protected:
    // Adds one entry per call, so the comparison with a one-element vector below also checks that
    // the open prepared a single cursor.
    void PrepareCursor(TSQLCursor &cursor) override { Streamed.push_back(cursor.Streamed()); }
};
}   // namespace

TEST_F(SqlDataSetTest, AClientOpenStreamsEveryRowAndReadsPacketsFromABufferedResult)
{
    TSQLDataSet source;
    source.SetSQLConnection(&conn);
    source.SetCommandText(QStringLiteral("SELECT seq, CONCAT('w', seq) AS t FROM seq_1_to_5000"));
    NotingProvider provider;
    provider.SetDataSet(&source);
    struct Case {
        const char *name;
        int packet;
        bool streamed;
        int rowsAtOpen;
    };
    const Case cases[] = {{"every row at once", -1, true, 5000}, {"packets of 1000", 1000, false, 1000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share the provider while the client is new, so the notes of the case before
        // must go.
        provider.Streamed.clear();
        TClientDataSet client;
        client.SetProvider(&provider);
        client.SetPacketRecords(c.packet);
        client.Open();
        EXPECT_EQ(provider.Streamed, std::vector<bool>{c.streamed});
        EXPECT_EQ(client.RecordCount(), c.rowsAtOpen);
        // The session is free for another statement right after the open.
        EXPECT_EQ(conn.ExecuteQuery(QStringLiteral("SELECT 2"))->Value(0, 0).ToInt(), 2);
        // With packets of 1000 the open brought the first, and four more bring the count to 5000
        // before a call returns nothing. With -1 there is nothing left to add.
        while (client.GetNextPacket() > 0) {}
        EXPECT_EQ(client.RecordCount(), 5000);
        // A packet repeated in place of another would keep the count at 5000, so the last row is
        // read too.
        client.Last();
        EXPECT_EQ(client.FieldByName(QStringLiteral("t"))->AsString(), QStringLiteral("w5000"));
        EXPECT_TRUE(client.ProviderEOF());
    }
}
