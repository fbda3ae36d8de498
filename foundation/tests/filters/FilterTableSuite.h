#pragma once
// The fixture of the filter suites that compare the client with the server
// on one table: the suite's connection, the table (made by the derived
// suite's SetUpTestSuite after OpenConnection) read whole into `table`
// before each test, and the keys (column idn) of the rows a WHERE keeps on
// the server and of the rows a client match keeps.

#include "db/SqlConnection.h"
#include "db/SqlDataSet.h"
#include "db/SqlResult.h"
#include "support/DatabaseSuite.h"

#include <QSet>
#include <memory>

class FilterTableSuite : public DatabaseSuite {
protected:
    // Makes the suite's database and connects to it; tableName is the table
    // the derived suite makes there and the tests read.
    static void OpenConnection(const QString &tableName)
    {
        DatabaseSuite::SetUpTestSuite();
        conn = std::make_unique<TSQLConnection>();
        conn->SetParams(ConnectionParams());
        conn->Open();
        tableName_ = tableName;
    }
    static void TearDownTestSuite()
    {
        conn.reset();
        DatabaseSuite::TearDownTestSuite();
    }

    // The keys of the rows the condition (on the alias K) selects on the server.
    static QSet<int> serverRows(const QString &condition)
    {
        QSet<int> keys;
        const QString where = condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
        const auto r = conn->ExecuteQuery(QStringLiteral("SELECT idn FROM %1 K").arg(tableName_) + where);
        for (int i = 0; i < r->RowCount(); ++i)
            keys.insert(r->Value(i, 0).ToInt());
        return keys;
    }

    void SetUp() override
    {
        table.SetSQLConnection(conn.get());
        table.SetCommandText(QStringLiteral("SELECT * FROM %1").arg(tableName_));
        table.Open();
    }

    // The keys of the rows of `table` for which matches() holds on its record.
    template <typename Matches> QSet<int> rowsMatching(Matches &&matches)
    {
        QSet<int> keys;
        for (table.First(); !table.Eof(); table.Next())
            if (matches())
                keys.insert(table.FieldByName(QStringLiteral("idn"))->AsInteger());
        return keys;
    }

    TSQLDataSet table;
    inline static std::unique_ptr<TSQLConnection> conn;

private:
    inline static QString tableName_;
};
