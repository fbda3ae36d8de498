// Applying a client dataset's changes against the real server: a server that
// ends the transaction mid-apply, exact where-all comparison, and texts the
// code page cannot hold.

#include "db/ClientDataSet.h"
#include "db/DataSetProvider.h"
#include "db/SqlDataSet.h"
#include "db/TransactionGuard.h"
#include "support/DatabaseSuite.h"
#include "support/ServerReads.h"

#include <QRegularExpression>
#include <algorithm>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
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

// A deadlock victim's apply runs once more from its start and passes; a
// second deadlock, a deadlock of the caller's own transaction or a killed
// session ends the apply with nothing written and every change kept.
TEST_F(ApplyTest, AServerThatEndsTheTransactionEndsTheApplyAndKeepsEveryChange)
{
    // Four batches of keys (a batch is at most 1 000 rows): the held rows
    // are in the second and the third, after rows already written.
    constexpr int Rows = 4000;
    constexpr int FirstHeld = Rows / 2, SecondHeld = Rows * 3 / 4;
    conn->ExecuteDirect(QStringLiteral("CREATE OR REPLACE TABLE ciezki (n INT) ENGINE=InnoDB"));
    enum class Break { Deadlock, TwoDeadlocks, CallersDeadlock, Kill };
    struct Case {
        const char *name;
        Break how;
        int maxErrors;
    };
    const Case cases[] = {
        {"deadlock, no limit", Break::Deadlock, -1},
        {"deadlock, limit 0", Break::Deadlock, 0},
        {"deadlock, limit 5", Break::Deadlock, 5},
        {"two deadlocks, no limit", Break::TwoDeadlocks, -1},
        {"two deadlocks, limit 0", Break::TwoDeadlocks, 0},
        {"deadlock in the caller's transaction", Break::CallersDeadlock, -1},
        {"killed, no limit", Break::Kill, -1},
        {"killed, limit 0", Break::Kill, 0},
        {"killed, limit 5", Break::Kill, 5},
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

        // Heavier transactions hold a row in the middle (and, for a second
        // deadlock, one further on), so the apply waits there; then the
        // holder closes the cycle (the server rolls back the lighter
        // transaction: the apply) or the apply is killed.
        const auto holder = [&](int id) {
            auto h = connect();
            h->ExecuteDirect(QStringLiteral("START TRANSACTION"));
            h->ExecuteDirect(QStringLiteral("INSERT INTO ciezki SELECT seq FROM seq_1_to_30000"));
            h->ExecuteQuery(QStringLiteral("SELECT v FROM wiersze WHERE id = %1 FOR UPDATE").arg(id));
            return h;
        };
        auto first = holder(FirstHeld);
        std::unique_ptr<TSQLConnection> second;
        if (c.how == Break::TwoDeadlocks)
            second = holder(SecondHeld);
        // The breaker acts once the apply has sent the statement that writes
        // a held row: it holds the rows before and waits there.
        const uint64_t session = conn->ConnectionId();
        struct Reach {
            QRegularExpression id;
            std::promise<void> reached;
            bool signalled = false;
        } reach[] = {{QRegularExpression(QStringLiteral("\\b%1\\b").arg(FirstHeld)), {}, false},
                     {QRegularExpression(QStringLiteral("\\b%1\\b").arg(SecondHeld)), {}, false}};
        conn->TraceCallback = [&](const QString &sql) {
            for (Reach &r : reach)
                if (!r.signalled && sql.contains(r.id)) {
                    r.signalled = true;
                    r.reached.set_value();
                }
        };
        std::thread breaker([&] {
            auto watcher = connect();
            reach[0].reached.get_future().wait();
            if (c.how == Break::Kill) {
                // Killed while the server shows it waiting for the held row.
                EXPECT_TRUE(WaitForRowLockWait(*watcher, session, [] { return false; }));
                watcher->ExecuteDirect(QStringLiteral("KILL %1").arg(session));
            } else {
                // Waits for the apply's first row while the apply waits for
                // the held one: the server rolls back the lighter side.
                first->ExecuteQuery(QStringLiteral("SELECT v FROM wiersze WHERE id = 1 FOR UPDATE"));
            }
            first->ExecuteDirect(QStringLiteral("ROLLBACK"));
            if (second) {
                reach[1].reached.get_future().wait();
                second->ExecuteQuery(QStringLiteral("SELECT v FROM wiersze WHERE id = 1 FOR UPDATE"));
                second->ExecuteDirect(QStringLiteral("ROLLBACK"));
            }
        });
        std::optional<TTransactionGuard> callers;
        if (c.how == Break::CallersDeadlock)
            callers.emplace(*conn);
        const bool passes = c.how == Break::Deadlock;
        try {
            EXPECT_EQ(cds.ApplyUpdates(c.maxErrors), 0);
            EXPECT_TRUE(passes) << "the apply did not raise";
        } catch (const ESQLError &e) {
            EXPECT_FALSE(passes) << e.what();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("wycofał całą transakcję"))) << e.what();
            if (c.how == Break::Kill)
                EXPECT_TRUE(e.Message().contains(QLatin1String("Lost connection"))) << e.what();
            else
                EXPECT_EQ(e.ErrorCode(), 1213u);
        }
        breaker.join();
        callers.reset();
        conn->TraceCallback = nullptr;
        EXPECT_EQ(conn->Connected(), c.how != Break::Kill);
        EXPECT_FALSE(conn->InTransaction());
        if (passes) {
            EXPECT_EQ(cds.ChangeCount(), 0);
            EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM wiersze WHERE v = 1")), QString::number(Rows));
            continue;
        }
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

TEST_F(ApplyTest, ABatchWithRowsRemovedMeanwhileWritesTheRestOnceAndRefusesEachOfThem)
{
    constexpr int Rows = 1000;
    const std::vector<int> gone = {10, 500, 999};
    struct Case {
        const char *name;
        TUpdateMode mode;
        TUpdateKind kind;
        unsigned code;   // the server's error of a refused record; 0: not found
    };
    const Case cases[] = {
        {"modify, key only", upWhereKeyOnly, ukModify, 0},
        {"modify, where all", upWhereAll, ukModify, 0},
        {"modify, where changed", upWhereChanged, ukModify, 0},
        {"delete, key only", upWhereKeyOnly, ukDelete, 0},
        {"delete, where all", upWhereAll, ukDelete, 0},
        {"insert over rows inserted meanwhile", upWhereKeyOnly, ukInsert, 1062},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        conn->ExecuteDirect(QStringLiteral("CREATE OR REPLACE TABLE partia (id INT PRIMARY KEY, v INT NOT NULL,"
                                           " t VARCHAR(30)) ENGINE=InnoDB"));
        conn->ExecuteDirect(QStringLiteral("CREATE OR REPLACE TABLE zapisy (id INT, rodzaj CHAR(1))"));
        for (const char *kind : {"INSERT", "UPDATE", "DELETE"})
            conn->ExecuteDirect(QStringLiteral("CREATE TRIGGER partia_%1 AFTER %1 ON partia FOR EACH ROW"
                                               " INSERT INTO zapisy VALUES (%2, '%3')")
                                    .arg(QLatin1String(kind), QLatin1String(*kind == 'D' ? "OLD.id" : "NEW.id"))
                                    .arg(QLatin1Char(kind[0])));
        if (c.kind != ukInsert)
            conn->ExecuteDirect(
                QStringLiteral("INSERT INTO partia SELECT seq, 0, CONCAT('w', seq) FROM seq_1_to_%1").arg(Rows));
        auto client = open(QStringLiteral("SELECT id, v, t FROM partia ORDER BY id"), c.mode);
        TClientDataSet &cds = client->cds;
        if (c.kind == ukInsert) {
            for (int id = 1; id <= Rows; ++id)
                cds.AppendRecord({Variant(id), Variant(1), Variant(QStringLiteral("nowy"))});
        } else {
            while (!cds.IsEmpty() && !cds.Eof()) {
                if (c.kind == ukDelete) {
                    cds.Delete();
                    continue;
                }
                cds.Edit();
                cds.FieldByName(QStringLiteral("v"))->SetAsInteger(1);
                cds.Post();
                cds.Next();
            }
        }
        ASSERT_EQ(cds.ChangeCount(), Rows);
        // Another user removes (or, for the insert, adds) three rows meanwhile.
        auto other = connect();
        for (int id : gone)
            other->ExecuteDirect(c.kind == ukInsert
                                     ? QStringLiteral("INSERT INTO partia VALUES (%1, 2, 'obcy')").arg(id)
                                     : QStringLiteral("DELETE FROM partia WHERE id = %1").arg(id));
        other->ExecuteDirect(QStringLiteral("DELETE FROM zapisy"));

        std::vector<unsigned> codes;
        QStringList messages;
        cds.OnReconcileError = [&](TClientDataSet *, EUpdateError &e, TUpdateKind kind, TReconcileAction &) {
            EXPECT_EQ(kind, c.kind);
            codes.push_back(unsigned(e.ErrorCode()));
            messages.append(e.Message());
        };
        EXPECT_EQ(cds.ApplyUpdates(-1), 3);
        EXPECT_EQ(codes, std::vector<unsigned>(3, c.code));
        if (c.code == 0) {
            EXPECT_EQ(messages,
                      QStringList(3,
                                  QStringLiteral("Rekord nie został znaleziony albo zmienił go inny "
                                                 "użytkownik")));
        }
        // The refused records keep their changes, and only they.
        std::vector<int> left;
        for (const TDeltaRecord &d : cds.DeltaRecords())
            left.push_back((c.kind == ukInsert ? d.NewValue(0) : d.OldValue(0)).ToInt());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, gone);
        // Each of the others was written exactly once.
        const QString letter = QString(QLatin1Char(c.kind == ukInsert ? 'I' : c.kind == ukDelete ? 'D' : 'U'));
        EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(COUNT(*), '/', COUNT(DISTINCT id), '/', SUM(rodzaj = '%1'))"
                                       " FROM zapisy")
                            .arg(letter)),
                  QStringLiteral("997/997/997"));
        const QString expected = c.kind == ukDelete ? QStringLiteral("0") : QStringLiteral("997");
        EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM partia WHERE v = 1")), expected);
    }
}

// A batch goes in statements the server takes in one packet (16 MB here):
// 20 MB of long texts are inserted and changed in parts of about 1 MB, all
// under one savepoint, the inserts without one of their own (a refused
// multi-row INSERT leaves nothing behind by itself); a change of many short
// rows goes in one statement after its savepoint.
TEST_F(ApplyTest, LargeAppliesGoInStatementsTheServerTakes)
{
    conn->ExecuteDirect(QStringLiteral("CREATE OR REPLACE TABLE dlugie (id INT PRIMARY KEY, t MEDIUMTEXT, n INT)"
                                       " ENGINE=InnoDB"));
    constexpr int Rows = 1000;
    const auto text = [](int id, QChar fill) { return QString::number(id) + QString(20000, fill); };
    auto client = open(QStringLiteral("SELECT id, t, n FROM dlugie ORDER BY id"), upWhereKeyOnly);
    TClientDataSet &cds = client->cds;
    for (int id = 1; id <= Rows; ++id)
        cds.AppendRecord({Variant(id), Variant(text(id, u'ą')), Variant(id)});
    QStringList sent;
    conn->TraceCallback = [&](const QString &sql) { sent.append(sql.left(16)); };
    ASSERT_EQ(cds.ApplyUpdates(0), 0);
    const auto starting = [&](const char *start) {
        return int(std::count_if(sent.begin(), sent.end(),
                                 [&](const QString &s) { return s.startsWith(QLatin1String(start)); }));
    };
    EXPECT_GE(starting("INSERT"), 15);
    EXPECT_LE(starting("INSERT"), 30);
    EXPECT_EQ(starting("SAVEPOINT"), 1);
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(COUNT(*), '/', SUM(LENGTH(t) = 20000 + LENGTH(id)),"
                                   " '/', SUM(t LIKE CONCAT(id, 'ą%')))"
                                   " FROM dlugie")),
              QStringLiteral("1000/1000/1000"));

    sent.clear();
    for (cds.First(); !cds.Eof(); cds.Next()) {
        cds.Edit();
        cds.FieldByName(QStringLiteral("t"))
            ->SetAsString(text(cds.FieldByName(QStringLiteral("id"))->AsInteger(), u'ż'));
        cds.Post();
    }
    ASSERT_EQ(cds.ApplyUpdates(0), 0);
    EXPECT_GE(starting("UPDATE"), 15);
    EXPECT_LE(starting("UPDATE"), 30);
    EXPECT_EQ(probe(QStringLiteral("SELECT SUM(t = CONCAT(id, REPEAT('ż', 20000))) FROM dlugie")),
              QStringLiteral("1000"));

    // Short rows: a thousand to a statement, each after its savepoint.
    sent.clear();
    for (cds.First(); !cds.Eof(); cds.Next()) {
        cds.Edit();
        cds.FieldByName(QStringLiteral("n"))->SetAsInteger(-cds.FieldByName(QStringLiteral("id"))->AsInteger());
        cds.Post();
    }
    ASSERT_EQ(cds.ApplyUpdates(0), 0);
    EXPECT_EQ(starting("UPDATE"), 1);
    EXPECT_EQ(starting("SAVEPOINT"), 1);
    conn->TraceCallback = nullptr;
    EXPECT_EQ(probe(QStringLiteral("SELECT SUM(n = -id) FROM dlugie")), QStringLiteral("1000"));

    // A row another user removed meanwhile: the parts written before the
    // one that misses it are rolled back with it, each record is written
    // once on its own, and only the missing one is refused.
    conn->ExecuteDirect(QStringLiteral("CREATE OR REPLACE TABLE dlugie_zapisy (id INT)"));
    conn->ExecuteDirect(QStringLiteral("CREATE TRIGGER dlugie_zmiana AFTER UPDATE ON dlugie FOR EACH ROW"
                                       " INSERT INTO dlugie_zapisy VALUES (NEW.id)"));
    for (cds.First(); !cds.Eof(); cds.Next()) {
        cds.Edit();
        cds.FieldByName(QStringLiteral("t"))
            ->SetAsString(text(cds.FieldByName(QStringLiteral("id"))->AsInteger(), u'ę'));
        cds.Post();
    }
    connect()->ExecuteDirect(QStringLiteral("DELETE FROM dlugie WHERE id = 700"));
    EXPECT_EQ(cds.ApplyUpdates(-1), 1);
    EXPECT_EQ(cds.ChangeCount(), 1);
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(COUNT(*), '/', COUNT(DISTINCT id)) FROM dlugie_zapisy")),
              QStringLiteral("999/999"));
    EXPECT_EQ(probe(QStringLiteral("SELECT SUM(t = CONCAT(id, REPEAT('ę', 20000))) FROM dlugie")),
              QStringLiteral("999"));
}

TEST_F(ApplyTest, BatchedWritesStoreWhatRecordByRecordWritesStore)
{
    // The same changes applied to a transactional table (written in batches)
    // and to a table the server cannot roll back (written record by record)
    // must leave the two tables equal.
    const QString columns = QStringLiteral(
        "(id INT PRIMARY KEY, nazwa VARCHAR(40), uwagi TEXT, waga FLOAT, kurs DECIMAL(30,8), cena DECIMAL(12,2),"
        " ilosc DOUBLE, znak CHAR(5), foto BLOB, kod VARBINARY(8), dzien DATE, chwila DATETIME(3), n BIGINT,"
        " b BIT(1))");
    const QString row =
        QStringLiteral("(%1, 'Łódź %1', 'uwaga', 0.5, 1.5, 2.25, 0.1, 'ab', X'00FF', X'C3A9', '2026-02-28',"
                       " '2026-02-28 10:11:12.345', %1, 0)");
    for (const char *engine : {"InnoDB", "MyISAM"}) {
        conn->ExecuteDirect(
            QStringLiteral("CREATE OR REPLACE TABLE typy_%1 %2 ENGINE=%1").arg(QLatin1String(engine), columns));
        for (int id = 1; id <= 20; ++id)
            conn->ExecuteDirect(
                QStringLiteral("INSERT INTO typy_%1 VALUES %2").arg(QLatin1String(engine), row.arg(id)));
    }
    // Values that a statement of many rows might take in another type.
    const QString texts[] = {QStringLiteral("ąę'\"\\%_"), QString(), QStringLiteral("x"), QStringLiteral("Żółć  "),
                             QStringLiteral("a\r\nb\tc")};
    const double floats[] = {0.1, 1e300, -2.5e-300, 123456789.0, 0.3, 7};
    QString bytes;
    for (int b = 0; b < 256; b += 17)
        bytes += QChar(b);
    for (const TUpdateMode mode : {upWhereKeyOnly, upWhereAll}) {
        SCOPED_TRACE(mode == upWhereKeyOnly ? "key only" : "where all");
        for (const char *engine : {"InnoDB", "MyISAM"}) {
            auto client = open(QStringLiteral("SELECT * FROM typy_%1 ORDER BY id").arg(QLatin1String(engine)), mode);
            TClientDataSet &cds = client->cds;
            int r = 0;
            for (cds.First(); !cds.Eof(); cds.Next(), ++r) {
                if (r % 7 == 6)
                    continue;   // some unchanged
                cds.Edit();
                // The first ten change one set of columns, the rest another.
                cds.FieldByName(QStringLiteral("nazwa"))->SetAsString(texts[r % 5] + QString::number(r));
                // A FLOAT holds up to about 3.4e38: strict mode refuses more.
                cds.FieldByName(QStringLiteral("waga"))->SetAsFloat(floats[r % 6] < 1e38 ? floats[r % 6] : 3e38);
                cds.FieldByName(QStringLiteral("ilosc"))->SetAsFloat(floats[(r + 1) % 6]);
                cds.FieldByName(QStringLiteral("kurs"))->SetAsFloat(floats[r % 6] < 1e10 ? floats[r % 6] : 1.0 / 3);
                cds.FieldByName(QStringLiteral("cena"))->SetAsCurrency(Currency::FromRaw(int64_t(r) * 12345 - 50000));
                cds.FieldByName(QStringLiteral("foto"))->SetAsString(bytes.left(r));
                cds.FieldByName(QStringLiteral("dzien"))->SetAsDateTime(46000 + r);
                cds.FieldByName(QStringLiteral("chwila"))->SetAsDateTime(46000.123456 + r);
                cds.FieldByName(QStringLiteral("n"))->SetAsLargeInt(int64_t(r) << 40);
                if (r >= 10)
                    cds.FieldByName(QStringLiteral("uwagi"))->SetAsString(texts[(r + 2) % 5]);
                cds.Post();
            }
            cds.Append();
            cds.FieldByName(QStringLiteral("id"))->SetAsInteger(100 + int(mode));
            cds.FieldByName(QStringLiteral("nazwa"))->SetAsString(texts[0]);
            cds.Post();
            cds.Append();
            cds.FieldByName(QStringLiteral("id"))->SetAsInteger(200 + int(mode));
            cds.FieldByName(QStringLiteral("nazwa"))->SetAsString(texts[3]);
            cds.Post();
            int statements = 0;
            conn->TraceCallback = [&](const QString &sql) {
                statements += sql.startsWith(QLatin1String("UPDATE")) || sql.startsWith(QLatin1String("INSERT"));
            };
            ASSERT_EQ(cds.ApplyUpdates(0), 0);
            conn->TraceCallback = nullptr;
            // 18 changed and 2 new records: mostly in runs of one kind and
            // columns on the transactional table, one by one on the other.
            if (QLatin1String(engine) == QLatin1String("InnoDB"))
                EXPECT_LT(statements, 12);
            else
                EXPECT_GE(statements, 18);
        }
        const QString content = QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS('|', id, HEX(nazwa), HEX(uwagi), waga, kurs, cena, ilosc, znak, HEX(foto),"
            " HEX(kod), dzien, chwila, n, b + 0) ORDER BY id SEPARATOR '\\n') FROM typy_%1");
        EXPECT_EQ(probe(content.arg(QLatin1String("InnoDB"))), probe(content.arg(QLatin1String("MyISAM"))));
    }
}

// New rows given their keys go in one INSERT and take back, in one read, the
// values the server filled in (a column's default, a trigger's value), so a
// where-all change of those rows right after finds every one of them.
TEST_F(ApplyTest, ABatchOfNewRowsTakesTheServersValuesBack)
{
    struct Case {
        const char *name, *key;
    };
    const Case cases[] = {{"numeric key", "INT"}, {"text key", "VARCHAR(20)"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        conn->ExecuteDirect(QStringLiteral("CREATE OR REPLACE TABLE nowe (id %1 PRIMARY KEY, v INT NOT NULL,"
                                           " t VARCHAR(30) NOT NULL DEFAULT 'domyślny', d INT NOT NULL DEFAULT 7,"
                                           " z VARCHAR(30) NULL) ENGINE=InnoDB")
                                .arg(QLatin1String(c.key)));
        conn->ExecuteDirect(QStringLiteral("CREATE TRIGGER nowe_bi BEFORE INSERT ON nowe FOR EACH ROW"
                                           " SET NEW.z = CONCAT('z', NEW.id)"));
        auto client = open(QStringLiteral("SELECT id, v, t, d, z FROM nowe ORDER BY id"), upWhereAll);
        TClientDataSet &cds = client->cds;
        constexpr int Rows = 40;
        for (int id = 1; id <= Rows; ++id)
            cds.AppendRecord({Variant(id), Variant(id), Variant(), Variant(), Variant()});
        // The statements on the table: one insert, one read back.
        QStringList statements;
        conn->TraceCallback = [&](const QString &sql) {
            if (sql.contains(QStringLiteral("`nowe`")))
                statements.append(sql.left(6));
        };
        ASSERT_EQ(cds.ApplyUpdates(0), 0);
        conn->TraceCallback = nullptr;
        EXPECT_EQ(statements, QStringList({QStringLiteral("INSERT"), QStringLiteral("SELECT")}));
        int rows = 0;
        for (cds.First(); !cds.Eof(); cds.Next(), ++rows) {
            const QString id = cds.FieldByName(QStringLiteral("id"))->AsString();
            EXPECT_EQ(cds.FieldByName(QStringLiteral("t"))->AsString() + u'|' +
                          cds.FieldByName(QStringLiteral("d"))->AsString() + u'|' +
                          cds.FieldByName(QStringLiteral("z"))->AsString(),
                      QStringLiteral("domyślny|7|z") + id);
            cds.Edit();
            cds.FieldByName(QStringLiteral("v"))->SetAsInteger(-1);
            cds.Post();
        }
        EXPECT_EQ(rows, Rows);
        EXPECT_EQ(cds.ApplyUpdates(-1), 0);
        EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(COUNT(*), '/', SUM(v = -1)) FROM nowe")),
                  QStringLiteral("%1/%1").arg(Rows));
    }
}

// A batch of new rows reads back only what the server may have filled: the
// columns with a default and, where a trigger runs before inserts, every
// column left out; columns left Null without either are not read, and a
// table with none of them is not read at all.
TEST_F(ApplyTest, ABatchOfNewRowsReadsBackOnlyWhatTheServerFills)
{
    struct Case {
        const char *name, *columns, *trigger, *read;
    };
    const Case cases[] = {
        {"defaults", "t VARCHAR(30) NOT NULL DEFAULT 'd', z VARCHAR(30) NULL, n INT NOT NULL DEFAULT 0", nullptr,
         "SELECT `id`, `t`, `n` FROM"},
        {"Null only", "t VARCHAR(30) NULL, z VARCHAR(30) DEFAULT NULL, n INT NULL", nullptr, nullptr},
        {"trigger", "t VARCHAR(30) NULL, z VARCHAR(30) NULL, n INT NULL", "SET NEW.z = 'zz'",
         "SELECT `id`, `t`, `z`, `n` FROM"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        conn->ExecuteDirect(QStringLiteral("CREATE OR REPLACE TABLE nowe_wypelniane (id INT PRIMARY KEY, v INT, %1)"
                                           " ENGINE=InnoDB")
                                .arg(QLatin1String(c.columns)));
        if (c.trigger)
            conn->ExecuteDirect(QStringLiteral("CREATE TRIGGER nowe_wypelniane_bi BEFORE INSERT ON nowe_wypelniane"
                                               " FOR EACH ROW %1")
                                    .arg(QLatin1String(c.trigger)));
        auto client = open(QStringLiteral("SELECT id, v, t, z, n FROM nowe_wypelniane ORDER BY id"), upWhereKeyOnly);
        TClientDataSet &cds = client->cds;
        for (int id = 1; id <= 5; ++id)
            cds.AppendRecord({Variant(id), Variant(id), Variant(), Variant(), Variant()});
        QStringList statements;
        conn->TraceCallback = [&](const QString &sql) {
            if (sql.contains(QStringLiteral("`nowe_wypelniane`")))
                statements.append(sql.startsWith(QStringLiteral("SELECT")) ? sql.left(sql.indexOf(u" FROM") + 5)
                                                                           : sql.left(6));
        };
        ASSERT_EQ(cds.ApplyUpdates(0), 0);
        conn->TraceCallback = nullptr;
        QStringList expected = {QStringLiteral("INSERT")};
        if (c.read)
            expected.append(QLatin1String(c.read));
        EXPECT_EQ(statements, expected);
        // What the dataset holds is what the server stored.
        QStringList shown;
        for (cds.First(); !cds.Eof(); cds.Next())
            shown.append(QStringList{cds.FieldByName(QStringLiteral("t"))->AsString(),
                                     cds.FieldByName(QStringLiteral("z"))->AsString(),
                                     cds.FieldByName(QStringLiteral("n"))->AsString()}
                             .join(u'|'));
        EXPECT_EQ(shown.join(u','),
                  probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', IFNULL(t, ''), IFNULL(z, ''), IFNULL(n, ''))"
                                       " ORDER BY id) FROM nowe_wypelniane")));
    }
}

// New rows whose key the server numbers go, when the dataset asks for it,
// in multi-row inserts: each record takes the number of its own row (the
// session's step too), and the columns the server filled; a long batch sent
// in parts reads each part by its own numbers; a row the server refuses
// sends the batch row by row, refusing that one record alone. Without the
// option each row goes alone, as before. Staged, each batch goes into a
// temporary table that a routine moves into the table in one statement
// (the same numbers, defaults and trigger work); a batch the routine
// refuses goes row by row as well.
TEST_F(ApplyTest, NewRowsTheServerNumbersGoInBatchesAndTakeTheirOwnNumbers)
{
    struct Case {
        const char *name;
        int staged;         // staged from batches of this many rows (0: never)
        bool option;
        int step;           // the session's auto_increment_increment
        int textLength;     // of each row's text: long texts send the batch in parts
        int refused;        // the value a trigger refuses (0: none)
        int inserts;        // the INSERT statements sent
    };
    constexpr int Rows = 60;
    const Case cases[] = {
        {"one statement", 0, true, 1, 4, 0, 1},
        {"a step of 3", 0, true, 3, 4, 0, 1},
        {"in parts", 0, true, 1, 50000, 0, 3},
        {"a refused row", 0, true, 1, 4, 17, 1 + Rows},
        {"without the option", 0, false, 1, 4, 0, Rows},
        {"staged", 2, true, 1, 4, 0, 1},
        {"staged, a step of 3", 2, true, 3, 4, 0, 1},
        {"staged in parts", 2, true, 1, 50000, 0, 3},
        {"staged, a refused row", 2, true, 1, 4, 17, 1 + Rows},
        {"a batch below the stage's rows", Rows + 1, true, 1, 4, 0, 1},
    };
    // The staged batches' routine: the stage's rows into the table in the
    // order written, the stage emptied also when refused.
    conn->ExecuteDirect(QStringLiteral(
        "CREATE OR REPLACE PROCEDURE numerowane_wstaw() BEGIN DECLARE v_first, v_n BIGINT; "
        "DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN DELETE FROM numerowane_nowe; RESIGNAL; END; "
        "INSERT INTO numerowane (v, t, d, z) SELECT v, t, d, z FROM numerowane_nowe ORDER BY lp; "
        "SET v_n = ROW_COUNT(); SET v_first = LAST_INSERT_ID(); DELETE FROM numerowane_nowe; "
        "SELECT v_first, v_n; END"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        conn->ExecuteDirect(QStringLiteral("SET SESSION auto_increment_increment = %1").arg(c.step));
        conn->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS numerowane_nowe"));
        conn->ExecuteDirect(QStringLiteral("CREATE OR REPLACE TABLE numerowane (id INT NOT NULL AUTO_INCREMENT "
                                           "PRIMARY KEY, v INT NOT NULL, t MEDIUMTEXT NOT NULL, d INT NOT NULL "
                                           "DEFAULT 7, z VARCHAR(30) NULL) ENGINE=InnoDB AUTO_INCREMENT=1000"));
        conn->ExecuteDirect(QStringLiteral("CREATE TRIGGER numerowane_bi BEFORE INSERT ON numerowane FOR EACH ROW "
                                           "BEGIN IF NEW.v = %1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                                           "'odmowa'; END IF; SET NEW.z = CONCAT('z', NEW.v); END")
                                .arg(c.refused == 0 ? -1000 : c.refused));
        // Rows another session numbered before: the new ones do not start at 1.
        auto other = connect();
        other->ExecuteDirect(QStringLiteral("INSERT INTO numerowane (v, t) VALUES (-1, 'obcy'), (-2, 'obcy')"));
        auto client = open(QStringLiteral("SELECT id, v, t, d, z FROM numerowane ORDER BY id"), upWhereAll);
        if (c.option)
            client->provider.SetOptions(client->provider.Options() | poBatchNumberedInserts);
        if (c.staged > 0)
            client->provider.SetStagedInserts(
                {.Table = QStringLiteral("numerowane"),
                 .Stage = QStringLiteral("numerowane_nowe"),
                 .Create = QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS numerowane_nowe (lp BIGINT NOT NULL "
                                          "AUTO_INCREMENT PRIMARY KEY) ENGINE=InnoDB SELECT * FROM numerowane LIMIT 0"),
                 .Routine = QStringLiteral("numerowane_wstaw"),
                 .MinRows = size_t(c.staged)});
        TClientDataSet &cds = client->cds;
        // Appended in an order that is not the order of v.
        for (int i = 0; i < Rows; ++i) {
            const int v = (i * 37) % Rows + 1;
            cds.AppendRecord(
                {Variant(), Variant(v), Variant(QString(c.textLength, QChar(u'a' + v % 26))), Variant(), Variant()});
        }
        int inserts = 0, intoTable = 0;
        conn->TraceCallback = [&](const QString &sql) {
            inserts += sql.startsWith(QLatin1String("INSERT"));
            intoTable += sql.startsWith(QLatin1String("INSERT INTO `numerowane` "));
        };
        QStringList refusals;
        cds.OnReconcileError = [&](TClientDataSet *, EUpdateError &e, TUpdateKind, TReconcileAction &) {
            refusals.append(e.Message());
        };
        EXPECT_EQ(cds.ApplyUpdates(-1), c.refused ? 1 : 0);
        conn->TraceCallback = nullptr;
        EXPECT_EQ(inserts, c.inserts);
        // Staged, the table takes only the rows written one by one.
        EXPECT_EQ(intoTable, c.staged > 0 && c.staged <= Rows ? (c.refused ? Rows : 0) : inserts);
        if (c.staged > 0 && c.staged <= Rows) {
            EXPECT_EQ(VarToStr(conn->ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM numerowane_nowe"))->Value(0, 0)),
                      QStringLiteral("0"));
        }
        EXPECT_EQ(refusals.size(), c.refused ? 1 : 0);
        // Each record holds its own row's number and what the server filled
        // in, so a where-all change right after finds every row.
        int rows = 0;
        for (cds.First(); !cds.Eof(); cds.Next()) {
            const int v = cds.FieldByName(QStringLiteral("v"))->AsInteger();
            if (v == c.refused || v < 0)
                continue;   // refused, or another session's
            ++rows;
            const QString id = cds.FieldByName(QStringLiteral("id"))->AsString();
            EXPECT_EQ(probe(QStringLiteral("SELECT v FROM numerowane WHERE id = %1").arg(id)), QString::number(v));
            EXPECT_EQ(cds.FieldByName(QStringLiteral("d"))->AsString() + u'|' +
                          cds.FieldByName(QStringLiteral("z"))->AsString(),
                      QStringLiteral("7|z%1").arg(v));
            cds.Edit();
            cds.FieldByName(QStringLiteral("v"))->SetAsInteger(-v);
            cds.Post();
        }
        EXPECT_EQ(rows, c.refused ? Rows - 1 : Rows);
        EXPECT_EQ(cds.ApplyUpdates(-1), c.refused ? 1 : 0);
        EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(COUNT(*), '/', SUM(z = CONCAT('z', -v))) FROM numerowane "
                                       "WHERE t <> 'obcy'")),
                  QStringLiteral("%1/%1").arg(rows));
        conn->ExecuteDirect(QStringLiteral("SET SESSION auto_increment_increment = 1"));
    }
}

}   // namespace
