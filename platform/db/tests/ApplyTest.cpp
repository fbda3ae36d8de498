// Applying a client dataset's changes against the real server: a server that
// ends the transaction mid-apply, exact where-all comparison, and texts the
// code page cannot hold.

#include "db/ClientDataSet.h"
#include "db/DataSetProvider.h"
#include "db/SqlDataSet.h"
#include "support/DatabaseSuite.h"

#include <QRegularExpression>
#include <QThread>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

class ApplyTest : public DatabaseSuite {
protected:
    void SetUp() override { conn = connect(); }

    static std::unique_ptr<TSQLConnection> connect()
    {
        auto c = std::make_unique<TSQLConnection>();
        c->SetParams(ConnectionParams());
        c->Open();
        return c;
    }

    // A client dataset over the statement through a provider on conn.
    struct Client {
        TSQLDataSet source;
        TDataSetProvider provider;
        TClientDataSet cds;
    };
    std::unique_ptr<Client> open(const QString &sql, TUpdateMode mode = upWhereAll)
    {
        auto c = std::make_unique<Client>();
        c->source.SetSQLConnection(conn.get());
        c->source.SetCommandText(sql);
        c->provider.SetDataSet(&c->source);
        c->provider.SetUpdateMode(mode);
        c->cds.SetProvider(&c->provider);
        c->cds.Open();
        return c;
    }

    QString probe(const QString &sql)
    {
        auto c = connect();
        auto r = c->ExecuteQuery(sql);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    }

    std::unique_ptr<TSQLConnection> conn;
};

TEST_F(ApplyTest, AServerThatEndsTheTransactionEndsTheApplyAndKeepsEveryChange)
{
    constexpr int Rows = 10000;
    conn->ExecuteDirect(QStringLiteral("CREATE OR REPLACE TABLE ciezki (n INT) ENGINE=InnoDB"));
    enum class Break { Deadlock, Kill };
    struct Case {
        const char *name;
        Break how;
        int maxErrors;
    };
    const Case cases[] = {
        {"deadlock, no limit", Break::Deadlock, -1}, {"deadlock, limit 0", Break::Deadlock, 0},
        {"deadlock, limit 5", Break::Deadlock, 5},   {"killed, no limit", Break::Kill, -1},
        {"killed, limit 0", Break::Kill, 0},         {"killed, limit 5", Break::Kill, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!conn->Connected())
            conn->Open();
        conn->ExecuteDirect(QStringLiteral("CREATE OR REPLACE TABLE wiersze (id INT PRIMARY KEY, v INT NOT NULL,"
                                           " t VARCHAR(30)) ENGINE=InnoDB"));
        conn->ExecuteDirect(
            QStringLiteral("INSERT INTO wiersze SELECT seq, 0, CONCAT('w', seq) FROM seq_1_to_%1").arg(Rows));
        auto client = open(QStringLiteral("SELECT id, v, t FROM wiersze ORDER BY id"), upWhereKeyOnly);
        TClientDataSet &cds = client->cds;
        TField *v = cds.FieldByName(QStringLiteral("v"));
        for (cds.First(); !cds.Eof(); cds.Next()) {
            cds.Edit();
            v->SetAsInteger(1);
            cds.Post();
        }
        ASSERT_EQ(cds.ChangeCount(), Rows);

        // A heavier transaction holds the middle row, so the apply waits
        // there; then the other session closes the cycle (the server rolls
        // back the lighter transaction: the apply) or the apply is killed.
        auto other = connect();
        other->ExecuteDirect(QStringLiteral("START TRANSACTION"));
        other->ExecuteDirect(QStringLiteral("INSERT INTO ciezki SELECT seq FROM seq_1_to_30000"));
        other->ExecuteQuery(QStringLiteral("SELECT v FROM wiersze WHERE id = %1 FOR UPDATE").arg(Rows / 2));
        // The breaker acts once the apply has sent the statement that
        // writes the middle row: it holds the first rows and waits there.
        const uint64_t session = conn->ConnectionId();
        const QRegularExpression middle(QStringLiteral("\\b%1\\b").arg(Rows / 2));
        std::promise<void> reached;
        bool signalled = false;
        conn->TraceCallback = [&](const QString &sql) {
            if (!signalled && sql.contains(middle)) {
                signalled = true;
                reached.set_value();
            }
        };
        std::thread breaker([&] {
            auto watcher = connect();
            reached.get_future().wait();
            if (c.how == Break::Deadlock) {
                // Waits for the apply's first row while the apply waits for
                // the middle one: the server rolls back the lighter side.
                other->ExecuteQuery(QStringLiteral("SELECT v FROM wiersze WHERE id = 1 FOR UPDATE"));
            } else {
                QThread::msleep(300);
                watcher->ExecuteDirect(QStringLiteral("KILL %1").arg(session));
            }
            other->ExecuteDirect(QStringLiteral("ROLLBACK"));
        });
        try {
            cds.ApplyUpdates(c.maxErrors);
            ADD_FAILURE() << "the apply did not raise";
        } catch (const ESQLError &e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("wycofał całą transakcję"))) << e.what();
            if (c.how == Break::Kill)
                EXPECT_TRUE(e.Message().contains(QLatin1String("Lost connection"))) << e.what();
            else
                EXPECT_EQ(e.ErrorCode(), 1213u);
        }
        breaker.join();
        conn->TraceCallback = nullptr;
        EXPECT_EQ(conn->Connected(), c.how == Break::Deadlock);
        EXPECT_FALSE(conn->InTransaction());
        EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM wiersze WHERE v <> 0")), QStringLiteral("0"));
        EXPECT_EQ(cds.ChangeCount(), Rows);

        // Once the server is reachable again, the same changes go through.
        if (!conn->Connected())
            conn->Open();
        EXPECT_EQ(cds.ApplyUpdates(c.maxErrors), 0);
        EXPECT_EQ(cds.ChangeCount(), 0);
        EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM wiersze WHERE v = 1")), QString::number(Rows));
    }
}

TEST_F(ApplyTest, ALockWaitTimeoutThatKeepsTheTransactionRefusesOneRecord)
{
    conn->ExecuteDirect(QStringLiteral("CREATE OR REPLACE TABLE czekaj (id INT PRIMARY KEY, v INT) ENGINE=InnoDB"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO czekaj SELECT seq, 0 FROM seq_1_to_5"));
    conn->ExecuteDirect(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    auto client = open(QStringLiteral("SELECT id, v FROM czekaj ORDER BY id"));
    TClientDataSet &cds = client->cds;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        cds.Edit();
        cds.FieldByName(QStringLiteral("v"))->SetAsInteger(7);
        cds.Post();
    }
    auto other = connect();
    other->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    other->ExecuteQuery(QStringLiteral("SELECT v FROM czekaj WHERE id = 3 FOR UPDATE"));
    std::vector<unsigned> refused;
    cds.OnReconcileError = [&](TClientDataSet *, EUpdateError &e, TUpdateKind, TReconcileAction &) {
        refused.push_back(unsigned(e.ErrorCode()));
    };
    EXPECT_EQ(cds.ApplyUpdates(-1), 1);
    other->ExecuteDirect(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(refused, std::vector<unsigned>{1205u});
    EXPECT_TRUE(conn->Connected());
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_EQ(cds.ChangeCount(), 1);
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(v ORDER BY id) FROM czekaj")), QStringLiteral("7,7,0,7,7"));
}

TEST_F(ApplyTest, WhereAllRefusesEveryChangeOfAnotherUserAndNothingElse)
{
    conn->ExecuteDirect(QStringLiteral(
        "CREATE OR REPLACE TABLE karta (id INT PRIMARY KEY, nazwa VARCHAR(40), uwagi TEXT, waga FLOAT,"
        " kurs DECIMAL(30,8), cena DECIMAL(12,2), ilosc DOUBLE, znak CHAR(5), foto BLOB, kod VARBINARY(8),"
        " dzien DATE, chwila DATETIME(3), znacznik INT) ENGINE=InnoDB"));
    const QString row =
        QStringLiteral("(1, 'Łódź ', 'uwaga\\nz końcem \\\\', 0.1234567, 1234567890123.12345678, 12.34, 0.1, 'ab',"
                       " X'00FF80819AE9', X'C3A9', '2026-02-28', '2026-02-28 10:11:12.345', 0)");
    struct Case {
        const char *name;
        const char *otherUser;   // what another user did meanwhile; empty: nothing
        bool refused;
    };
    const Case cases[] = {
        {"nothing changed", "", false},
        {"a memo", "UPDATE karta SET uwagi = 'uwaga\\nz końcem \\\\ i dopiskiem'", true},
        {"a float", "UPDATE karta SET waga = 0.12346", true},
        {"only the case", "UPDATE karta SET nazwa = 'łódź '", true},
        {"only trailing blanks", "UPDATE karta SET nazwa = 'Łódź'", true},
        {"a long decimal", "UPDATE karta SET kurs = kurs + 0.001", true},
        {"a blob byte", "UPDATE karta SET foto = X'00FF80819AEA'", true},
        {"a binary text", "UPDATE karta SET kod = X'C3A8'", true},
        {"milliseconds", "UPDATE karta SET chwila = '2026-02-28 10:11:12.346'", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        conn->ExecuteDirect(QStringLiteral("DELETE FROM karta"));
        conn->ExecuteDirect(QStringLiteral("INSERT INTO karta VALUES ") + row);
        auto client = open(QStringLiteral("SELECT * FROM karta"));
        TClientDataSet &cds = client->cds;
        if (*c.otherUser)
            connect()->ExecuteDirect(QString::fromUtf8(c.otherUser));
        cds.Edit();
        cds.FieldByName(QStringLiteral("znacznik"))->SetAsInteger(1);
        cds.Post();
        int reconciled = 0;
        cds.OnReconcileError = [&](TClientDataSet *, EUpdateError &, TUpdateKind kind, TReconcileAction &) {
            ++reconciled;
            EXPECT_EQ(kind, ukModify);
        };
        EXPECT_EQ(cds.ApplyUpdates(-1), c.refused ? 1 : 0);
        EXPECT_EQ(reconciled, c.refused ? 1 : 0);
        EXPECT_EQ(probe(QStringLiteral("SELECT znacznik FROM karta")),
                  c.refused ? QStringLiteral("0") : QStringLiteral("1"));
    }
}

TEST_F(ApplyTest, BytesAndValuesWrittenByAnApplyReadBackUnchanged)
{
    conn->ExecuteDirect(
        QStringLiteral("CREATE OR REPLACE TABLE bajty (id INT PRIMARY KEY, foto BLOB, kod VARBINARY(300),"
                       " kurs DECIMAL(30,8), waga FLOAT) ENGINE=InnoDB"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO bajty (id) VALUES (1)"));
    QString all;
    for (int b = 0; b < 256; ++b)
        all += QChar(b);
    auto client = open(QStringLiteral("SELECT * FROM bajty"));
    TClientDataSet &cds = client->cds;
    cds.Edit();
    cds.FieldByName(QStringLiteral("foto"))->SetAsString(all);
    cds.FieldByName(QStringLiteral("kod"))->SetAsString(all);
    cds.FieldByName(QStringLiteral("kurs"))->SetAsFloat(9876543.21);
    cds.FieldByName(QStringLiteral("waga"))->SetAsFloat(0.3);
    cds.Post();
    ASSERT_EQ(cds.ApplyUpdates(0), 0);
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(HEX(foto) = HEX(kod), LENGTH(foto), '/', kurs, '/', waga)"
                                   " FROM bajty")),
              QStringLiteral("1256/9876543.21000000/0.3"));
    EXPECT_EQ(probe(QStringLiteral("SELECT SUBSTRING(HEX(foto), 1, 16) FROM bajty")),
              QStringLiteral("0001020304050607"));
    // The values as written compare equal in a second where-all apply.
    cds.Edit();
    cds.FieldByName(QStringLiteral("kurs"))->SetAsFloat(1);
    cds.Post();
    EXPECT_EQ(cds.ApplyUpdates(0), 0);
}

TEST_F(ApplyTest, ATextTheCodePageCannotHoldIsRefusedBeforeAnythingIsWritten)
{
    conn->ExecuteDirect(
        QStringLiteral("CREATE OR REPLACE TABLE znaki (id INT PRIMARY KEY, t VARCHAR(40)) ENGINE=InnoDB"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO znaki VALUES (1, 'a'), (2, 'b'), (3, '?')"));
    struct Case {
        const char *name;
        QString text;
        QString named;   // the character the message names
    };
    const Case cases[] = {
        {"Spanish ñ", QStringLiteral("Año"), QStringLiteral("„ñ” (U+00F1)")},
        {"Cyrillic", QStringLiteral("Жук"), QStringLiteral("„Ж” (U+0416)")},
        {"an emoji (two UTF-16 units)", QStringLiteral("ok 😀"), QStringLiteral("„😀” (U+1F600)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto client = open(QStringLiteral("SELECT id, t FROM znaki ORDER BY id"));
        TClientDataSet &cds = client->cds;
        cds.Edit();
        cds.FieldByName(QStringLiteral("t"))->SetAsString(QStringLiteral("zmienione"));
        cds.Post();
        cds.Next();
        cds.Edit();
        cds.FieldByName(QStringLiteral("t"))->SetAsString(c.text);
        cds.Post();
        try {
            cds.ApplyUpdates(-1);
            ADD_FAILURE() << "the apply did not raise";
        } catch (const ESQLError &e) {
            EXPECT_TRUE(e.Message().contains(c.named)) << e.what();
            EXPECT_TRUE(e.Message().contains(QLatin1String("Windows-1250"))) << e.what();
        }
        EXPECT_EQ(cds.ChangeCount(), 2);
        EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(t ORDER BY id) FROM znaki")), QStringLiteral("a,b,?"));

        // Searching with it raises the same way instead of finding the "?" row.
        TSQLQuery q;
        q.SetSQLConnection(conn.get());
        q.SetSQL(QStringLiteral("SELECT id FROM znaki WHERE t = :t"));
        q.ParamByName(QStringLiteral("t")).SetAsString(c.text);
        try {
            q.Open();
            ADD_FAILURE() << "the search did not raise";
        } catch (const ESQLError &e) {
            EXPECT_TRUE(e.Message().contains(c.named)) << e.what();
        }
    }
}

}   // namespace
