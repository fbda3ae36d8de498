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
        DatabaseSuite::SetUpTestSuite();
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
    q.ParamByName(QStringLiteral("limit")).SetAsFloat(1.0);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("id"))->DataType(), ftAutoInc);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nazwa"))->DataType(), ftString);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nazwa"))->Size(), 40);
    EXPECT_EQ(q.FieldByName(QStringLiteral("cena"))->DataType(), ftBCD);
    EXPECT_EQ(q.FieldByName(QStringLiteral("foto"))->DataType(), ftBlob);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nazwa"))->Value().ToString(), QStringLiteral("Śruba"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("cena"))->Value().ToCurrency().Raw(), 2500);
    EXPECT_EQ(q.FieldByName(QStringLiteral("dodano"))->Value().ToDateTime(), EncodeDate(2026, 5, 1));
    EXPECT_TRUE(q.ReadOnly());

    // Other statements run on the connection while the dataset is open.
    EXPECT_EQ(conn.ExecuteDirect(QStringLiteral("UPDATE towar SET cena = cena WHERE id = 1")), 0);
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("nazwa"))->Value().ToString(), QStringLiteral("Nakrętka"));
    q.Close();

    // The parameter keeps its value when the statement changes but not the marker.
    q.SetSQL(QStringLiteral("SELECT COUNT(*) AS n, COUNT(*) AS n FROM towar WHERE cena < :limit"));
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
    EXPECT_EQ(d.ExecSQL(), 0);
    d.SetCommandText(QStringLiteral("UPDATE towar SET cena = 99 WHERE nazwa = :n"));
    EXPECT_EQ(d.Params()[0].AsString(), QStringLiteral("Łożysko"));
    EXPECT_EQ(d.ExecSQL(), 1);
    EXPECT_EQ(d.RowsAffected(), 1);

    d.SetCommandText(QStringLiteral("SELECT :brak"));
    EXPECT_THROW(d.Open(), EDatabaseError);   // no value for the marker
    EXPECT_FALSE(d.Active());
    d.SetCommandText(QStringLiteral("DO 1"));
    EXPECT_THROW(d.Open(), EDatabaseError);   // no result set
    d.SetCommandText(QStringLiteral("SELECT * FROM nie_ma"));
    EXPECT_THROW(d.Open(), ESQLError);
    d.SetCommandText(QStringLiteral("SELECT '::' AS a, 12::30 AS b"));
    EXPECT_THROW(d.Open(), ESQLError);   // "12:30" is no number: the server says so
    d.SetCommandText(QStringLiteral("SELECT '::' AS a"));
    d.Open();
    EXPECT_EQ(d.Fields()[0]->Value().ToString(), QStringLiteral("::"));
    d.Close();

    TSQLQuery unbound;
    unbound.SetSQL(QStringLiteral("SELECT 1"));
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
    q.Close();
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    q.PSSetCommandText(QStringLiteral("SELECT tekst FROM ps_log ORDER BY tekst"));
    EXPECT_FALSE(q.Active());
    q.Open();
    EXPECT_EQ(q.Fields()[0]->AsString(), QStringLiteral(":x"));

    // A client dataset runs them on its provider's dataset, when the provider
    // takes the client's statements.
    TSQLDataSet source;
    source.SetSQLConnection(&conn);
    source.SetCommandText(QStringLiteral("SELECT tekst FROM ps_log"));
    TDataSetProvider provider;
    provider.SetDataSet(&source);
    TClientDataSet client;
    EXPECT_FALSE(client.PSIsSQLBased());
    EXPECT_THROW(client.PSSetCommandText(QStringLiteral("SELECT 1")), EDatabaseError);
    EXPECT_THROW(client.PSExecuteStatement(QStringLiteral("DELETE FROM ps_log")), EDatabaseError);
    client.SetProvider(&provider);
    EXPECT_TRUE(client.PSIsSQLBased());
    EXPECT_THROW(client.PSExecuteStatement(QStringLiteral("DELETE FROM ps_log")), EDatabaseError);
    provider.SetOptions(poAllowCommandText);
    EXPECT_EQ(client.PSExecuteStatement(QStringLiteral("DELETE FROM ps_log WHERE tekst = 'b'")), 1);
    client.PSSetCommandText(QStringLiteral("SELECT COUNT(*) AS n FROM ps_log"));
    client.Open();
    EXPECT_EQ(client.FieldByName(QStringLiteral("n"))->AsInteger(), 1);
}

}   // namespace
