// Cost orders and contracts on the real server, written the way the
// registers write them (TCostOrders) by a station of the program's own
// account: the rights key judges orders and contracts alike, a row any
// document names stays, the closing date follows its key, and what is
// saved comes back as it was over generated orders with hostile texts.

#include "ledger/entries/tests/LedgerServerFixture.h"

#include "ledger/cost_orders/CostOrders.h"
#include "ledger/cost_orders/ZlecRecord.h"

#include <QRandomGenerator>

#include <thread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test starts with no rows in zlec and person N at level 5 of the order key. Rows and rights
// are prepared over conn, while the behaviour under test runs through TCostOrders on a station's
// own connection, where the rights apply.
class CostOrdersServer : public LedgerServer {
protected:
    void SetUp() override
    {
        LedgerServer::SetUp();
        // The documents these tests insert carry GUIDs beginning with {ZD; one left from an
        // earlier run would keep naming its order and make a later deletion fail.
        conn->ExecuteDirect(u"DELETE FROM opng WHERE GUID LIKE '{ZD%'"_s);
        conn->ExecuteDirect(u"DELETE FROM zlec"_s);
        grant(u"N"_s, u"slow_zlecenie|poziom"_s, 5);
    }
    void grant(const QString &Person, const QString &Key, int Level)
    {
        // Deleting before inserting leaves one row for the person and key, so a second call
        // replaces the level instead of adding another.
        conn->ExecuteDirect(u"DELETE FROM `%1_auth`.uprawnienia WHERE osobaGUID = '%2' AND miejsce = '%3'"_s.arg(Db().Name(), Person, Key));
        conn->ExecuteDirect(u"INSERT INTO `%1_auth`.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('%2', '%3', %4)"_s
                                .arg(Db().Name(), Person, Key)
                                .arg(Level));
    }
    // Saves through the registers' road; the server's refusal, empty when saved.
    static QString save(TSQLConnection &c, TZlecRecord &r)
    {
        // The record comes by reference because Save fills it in: the tests read its GUID and
        // number after the call. An empty result means no exception, so the tests compare with
        // isEmpty or with the expected refusal.
        try {
            TCostOrders::Save(&c, r);
        } catch (const Exception &e) {
            return e.Message();
        }
        return {};
    }
    static QString remove(TSQLConnection &c, const QString &guid)
    {
        try {
            TCostOrders::Delete(&c, guid);
        } catch (const Exception &e) {
            return e.Message();
        }
        return {};
    }
    // Inserts straight into the table, past TCostOrders and its checks, so a row can exist
    // whatever level N has. The number is built from the GUID, which keeps numbers distinct as
    // long as the GUIDs are.
    QString ownerOrder(const QString &guid, int rodzaj = 0, const QString &kontrakt = QString())
    {
        conn->ExecuteDirect(u"INSERT INTO zlec (GUID, Rodzaj, nr_zlecenia, KontraktGUID) VALUES ('%1', %2, 'NR %1', '%3')"_s.arg(guid)
                                .arg(rodzaj)
                                .arg(kontrakt));
        return guid;
    }
};

}   // namespace

TEST_F(CostOrdersServer, TheRightsKeyJudgesOrdersAndContractsAlike)
{
    auto nowak = station(u"N"_s);
    // What each level allows: entering from 2, changing from 4, deleting at 5. Both kinds of row
    // run against the same table, twelve combinations in all.
    const struct {
        int level;
        bool enters, changes, deletes;
    } levels[] = {{0, false, false, false}, {1, false, false, false}, {2, true, false, false},
                  {3, true, false, false},  {4, true, true, false},   {5, true, true, true}};
    for (const int rodzaj : {0, 1}) {
        for (const auto &l : levels) {
            SCOPED_TRACE(u"rodzaj %1 poziom %2"_s.arg(rodzaj).arg(l.level).toStdString());
            // The level changes while N's station stays connected, so the new right has to count
            // in a session already open.
            grant(u"N"_s, u"slow_zlecenie|poziom"_s, l.level);
            TZlecRecord r = rodzaj == 1 ? TZlecRecord::NewContract() : TZlecRecord::NewCostOrder();
            r.Set(u"nr_zlecenia"_s, u"K-%1-%2"_s.arg(rodzaj).arg(l.level));
            EXPECT_EQ(save(*nowak, r).isEmpty(), l.enters);
            // Change and deletion are tried on a row put in by the owner, as at levels 0 and 1 N
            // could not have entered one. The deletion comes last because at level 5 it removes
            // the row.
            const QString existing = ownerOrder(u"{E%1-%2}"_s.arg(rodzaj).arg(l.level), rodzaj);
            TZlecRecord e;
            ASSERT_TRUE(TCostOrders::Load(nowak.get(), existing, e));
            e.Set(u"opis"_s, u"zmiana"_s);
            EXPECT_EQ(save(*nowak, e).isEmpty(), l.changes);
            EXPECT_EQ(remove(*nowak, existing).isEmpty(), l.deletes);
        }
    }
    // No session: nothing written.
    auto nobody = station(QString());
    // A number is given so that the row could be found had it been written; the count below checks
    // the table itself and not just the refusal.
    TZlecRecord r = TZlecRecord::NewContract();
    r.Set(u"nr_zlecenia"_s, u"BEZ SESJI"_s);
    EXPECT_FALSE(save(*nobody, r).isEmpty());
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zlec WHERE nr_zlecenia = 'BEZ SESJI'"_s), u"0"_s);
}

TEST_F(CostOrdersServer, ARowInUseStaysWhateverRoadTheDeletionTakes)
{
    auto nowak = station(u"N"_s);
    // Five cases: {Z-DOK} is named by a live document, {Z-DEL} by one marked deleted, {K-1} is a
    // contract named by {Z-K}, and nothing names {Z-FREE}.
    ownerOrder(u"{Z-DOK}"_s);
    ownerOrder(u"{Z-DEL}"_s);
    ownerOrder(u"{K-1}"_s, 1);
    ownerOrder(u"{Z-K}"_s, 0, u"{K-1}"_s);
    ownerOrder(u"{Z-FREE}"_s);
    conn->ExecuteDirect(u"INSERT INTO opng (GUID, zlecenieGUID, deleted) VALUES ('{ZD1}', '{Z-DOK}', 0), ('{ZD2}', '{Z-DEL}', 1)"_s);
    // A session's own temporary tables of the names the rule reads hide nothing.
    nowak->ExecuteDirect(u"CREATE TEMPORARY TABLE opng (GUID VARCHAR(38), zlecenieGUID VARCHAR(38))"_s);
    // The temporary opng is empty and takes the place of the real table for plain queries of this
    // session. A check that read it would find no documents and let {Z-DOK} and {Z-DEL} go.
    for (const QString &g : {u"{Z-DOK}"_s, u"{Z-DEL}"_s, u"{K-1}"_s})
        EXPECT_EQ(remove(*nowak, g), TCostOrders::InUseText) << g.toStdString();
    // Asked over conn, since N's session now sees its own empty opng. The one document counted is
    // marked deleted, which shows that the mark does not free the order.
    EXPECT_EQ(TCostOrders::DocumentCount(conn.get(), u"{Z-DEL}"_s), 1);
    // Inside the caller's transaction rolled back the free order stays too.
    nowak->ExecuteDirect(u"START TRANSACTION"_s);
    // The deletion succeeds inside the open transaction, and the rollback has to bring the row
    // back. A Delete that committed on its own would leave 3 rows in the count below instead of 4.
    EXPECT_TRUE(remove(*nowak, u"{Z-FREE}"_s).isEmpty());
    nowak->ExecuteDirect(u"ROLLBACK"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zlec WHERE GUID IN ('{Z-DOK}', '{Z-DEL}', '{K-1}', '{Z-FREE}')"_s), u"4"_s);
    // The contract goes once its order left it.
    EXPECT_TRUE(remove(*nowak, u"{Z-K}"_s).isEmpty());
    // Passes only after {Z-K} is gone: the same call was refused above while that order still
    // named the contract.
    EXPECT_TRUE(remove(*nowak, u"{K-1}"_s).isEmpty());
    EXPECT_TRUE(remove(*nowak, u"{Z-FREE}"_s).isEmpty());
}

// Two sessions meet over one order: a document naming it is inserted but not yet committed when
// the deletion starts. The deletion has to wait for the commit and then refuse; judging by
// committed rows alone, it would find the order free and remove it from under the document.
TEST_F(CostOrdersServer, ADeletionWaitsForADocumentBeingSavedWithTheOrder)
{
    ownerOrder(u"{Z-RACE}"_s);
    // The owner's session saves a document charged to the order and holds its transaction.
    auto owner = std::make_unique<TSQLConnection>();
    // A connection of its own, so that its transaction stays open independently of conn, which the
    // fixture and probe use.
    owner->SetParams(ConnectionParams());
    owner->Open();
    owner->ExecuteDirect(u"START TRANSACTION"_s);
    owner->ExecuteDirect(u"INSERT INTO opng (GUID, zlecenieGUID) VALUES ('{ZD-RACE}', '{Z-RACE}')"_s);
    auto nowak = station(u"N"_s);
    // The starting text equals neither the empty result of a success nor InUseText, so it cannot
    // pass for an outcome.
    QString refused = u"(nie skończono)"_s;
    // The thread alone uses N's connection and writes refused until join; the main thread works on
    // owner meanwhile and reads refused after the join.
    std::thread deleter([&] { refused = remove(*nowak, u"{Z-RACE}"_s); });
    // Gives the deletion time to reach the server while the document is still uncommitted. Were
    // the commit to come first, the document would be plainly visible and no waiting would be
    // tested.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    owner->ExecuteDirect(u"COMMIT"_s);
    deleter.join();
    EXPECT_EQ(refused, TCostOrders::InUseText);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zlec WHERE GUID = '{Z-RACE}'"_s), u"1"_s);
}

TEST_F(CostOrdersServer, TheClosingDateFollowsItsKey)
{
    auto nowak = station(u"N"_s);
    TZlecRecord r = TZlecRecord::NewCostOrder();
    ASSERT_TRUE(save(*nowak, r).isEmpty());
    // The seeded level lets the date change.
    r.Set(u"data_zamkniecia"_s, u"2026-06-30"_s);
    EXPECT_TRUE(save(*nowak, r).isEmpty());
    // Takes away the right to the closing date alone; the order key stays at 5, so the refusals
    // that follow come from the date. Their text is expected to contain the key.
    grant(u"N"_s, TCostOrders::ClosingDateKey, 0);
    r.Set(u"data_zamkniecia"_s, u"2026-07-31"_s);
    EXPECT_NE(save(*nowak, r).indexOf(TCostOrders::ClosingDateKey), -1);
    // Clearing a stored date counts as a change of it, just like moving it.
    r.Set(u"data_zamkniecia"_s, QString());
    EXPECT_NE(save(*nowak, r).indexOf(TCostOrders::ClosingDateKey), -1);
    // An order not yet saved has no earlier date, so giving it one needs the right too.
    TZlecRecord n = TZlecRecord::NewCostOrder();
    n.Set(u"data_zamkniecia"_s, u"2026-01-31"_s);
    EXPECT_NE(save(*nowak, n).indexOf(TCostOrders::ClosingDateKey), -1);
    // Other fields still change while the date stays.
    r.Set(u"data_zamkniecia"_s, u"2026-06-30"_s);
    // The record still held the refused values, so the stored date is put back first. Sent
    // unchanged, it needs no right and the new description goes through.
    r.Set(u"opis"_s, u"Inny opis"_s);
    EXPECT_TRUE(save(*nowak, r).isEmpty());
    EXPECT_EQ(probe(u"SELECT CONCAT(opis, '|', data_zamkniecia) FROM zlec WHERE GUID = '%1'"_s.arg(r.Guid())), u"Inny opis|2026-06-30"_s);
}

TEST_F(CostOrdersServer, WhatIsSavedComesBackAsItWasOverGeneratedOrders)
{
    auto nowak = station(u"N"_s);
    // A fixed seed gives the same orders on every run, so a failing index can be repeated.
    QRandomGenerator random(197);
    // Quotes, a backslash, an SQL fragment, Polish letters, LIKE wildcards and an empty text:
    // values that break when a statement is built without escaping or in the wrong character set.
    const QStringList texts{u"O'Brien"_s, u"a\\b"_s, u"x\"); DELETE FROM zlec; --"_s, u"Zażółć gęślą jaźń"_s, u"%_"_s, QString()};
    TZlecRecord contract = TZlecRecord::NewContract();
    contract.Set(u"nr_zlecenia"_s, u"KONTRAKT 'A'"_s);
    ASSERT_TRUE(save(*nowak, contract).isEmpty());
    int active = 0;
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        TZlecRecord r = TZlecRecord::NewCostOrder();
        for (const TZlecColumn &c : TZlecRecord::Columns()) {
            const QString name = QLatin1String(c.Name);
            // The key is left for the save to give, Rodzaj has to stay 0 for a cost order, and the
            // columns referring to other rows keep their empty defaults; KontraktGUID is set
            // further down for some of the orders.
            if (name == u"GUID"_s || name == u"Rodzaj"_s || name == u"case_GUID"_s || name == u"KontraktGUID"_s ||
                name == u"kontrguid"_s)
                continue;
            switch (c.Kind) {
            case TZlecColumn::ckText:
                // The index makes the order numbers differ between rows. Cutting to the column's
                // length here matters for the comparison: longer text would be cut on its way to
                // the table and come back different, as with "O'Brien12" in the 8 characters of
                // kraj.
                r.Set(name, (texts[random.bounded(int(texts.size()))] + QString::number(i)).left(c.Length));
                break;
            case TZlecColumn::ckInt:
                r.Set(name, int(random.bounded(2)));
                break;
            case TZlecColumn::ckFloat:
                // Whole hundredths from 0 to 9999.99.
                r.Set(name, random.bounded(1000000) / 100.0);
                break;
            case TZlecColumn::ckDate:
                // About a third of the dates are empty; the others run from 2026-01-01 over the
                // next 699 days.
                r.Set(name, random.bounded(3) == 0 ? QString() : QDate(2026, 1, 1).addDays(random.bounded(700)).toString(Qt::ISODate));
                break;
            }
        }
        if (i % 4 == 0)
            r.Set(u"nr_zlecenia"_s, QString());   // the server's number
        // Indexes 0, 3, ... 39 give 14 orders of the contract, the number the last check expects.
        if (i % 3 == 0)
            r.Set(u"KontraktGUID"_s, contract.Guid());
        ASSERT_EQ(save(*nowak, r), QString());
        EXPECT_FALSE(r.Text(u"nr_zlecenia"_s).isEmpty());
        TZlecRecord back;
        ASSERT_TRUE(TCostOrders::Load(nowak.get(), r.Guid(), back));
        // Compares all columns at once, including the GUID and the number that Save put into r.
        EXPECT_EQ(back, r);
        const QDate closing = QDate::fromString(r.Text(u"data_zamkniecia"_s), Qt::ISODate);
        // The test's own count of active orders: not flagged inactive, and either without a
        // closing date or with one later than today. An order closing today is no longer active.
        // An empty text parses to an invalid date, which covers the missing one.
        if ((!closing.isValid() || closing > QDate::currentDate()) && r.Int(u"nieaktywne"_s) == 0)
            ++active;
    }
    // The lists count what the rows hold; the contracts' view names the contract.
    const auto count = [&](const QString &sql) { return nowak->ExecuteQuery(sql)->RowCount(); };
    // The contract saved above is also a row of zlec, but must not appear among the 40 orders.
    EXPECT_EQ(count(TCostOrders::ZlecListSQL(TCostOrders::vwAll)), 40);
    EXPECT_EQ(count(TCostOrders::ZlecListSQL(TCostOrders::vwActive)), active);
    EXPECT_EQ(count(TCostOrders::KontraktyListSQL()), 1);
    EXPECT_EQ(TCostOrders::ContractNumber(nowak.get(), contract.Guid()), u"KONTRAKT 'A'"_s);
    // Taken as a key this text matches no contract, so the number is empty; pasted unescaped into
    // the condition it would match rows.
    EXPECT_EQ(TCostOrders::ContractNumber(nowak.get(), u"' OR 1=1 -- "_s), QString());
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zlec z JOIN kontrakty k ON k.guid = z.KontraktGUID"_s), u"14"_s);
}
