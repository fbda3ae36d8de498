/*
 * Tests two datasets that follow a master: each reads the rows for the key of the master's current
 * record and reads again when the master moves. TDetailSQLClientDataSet stays closed while the
 * master has no row, whereas TJClientDataSetDetail opens empty. Both can put off the read, one
 * until an idle call and the other until a timer fires. The statements sent are collected in
 * Trace, and counting them proves how often the server was asked, so Trace is cleared just before
 * the part to be measured.
 */
#include "support/WorkFixture.h"
#include "datasets/DetailSQLClientDataSet.h"
#include "datasets/JClientDataSetDetail.h"
#include "db/DataSource.h"

namespace {

// Pads the number to 36 digits inside braces, 38 characters as in CHAR(38): guidOf(7) is a brace,
// 35 zeros, 7 and a brace. fill builds the same text with LPAD, so counterparty n has the key
// guidOf(n).
QString guidOf(int n) { return QStringLiteral("{%1}").arg(n, 36, 10, QLatin1Char('0')); }

// Counterparties (kontrah) and their people (kontrosoby), linked by GUID.
class DetailSQLClientDataSetTest : public WorkFixture {
protected:
    // The marker bears the name of the master's key field, from which its value comes. detailReads
    // searches for this FROM clause, alias included, so the two must change together.
    static constexpr const char *DetailSql = "SELECT k.* FROM kontrosoby k WHERE k.kontrguid=:GUID ORDER BY k.IDN";

    void SetUp() override
    {
        WorkFixture::SetUp();
        conn->ExecuteDirect(QStringLiteral("DROP TABLE IF EXISTS kontrah, kontrosoby"));
        conn->ExecuteDirect(QStringLiteral("CREATE TABLE kontrah (GUID CHAR(38) PRIMARY KEY, nazwa VARCHAR(60))"));
        conn->ExecuteDirect(
            QStringLiteral("CREATE TABLE kontrosoby (IDN INT AUTO_INCREMENT PRIMARY KEY, kontrguid CHAR(38),"
                           " nazwisko VARCHAR(60), wiek INT, urodzony DATE, KEY (kontrguid))"));
        master.SetSQLConnection(conn.get());
        masterSource.SetDataSet(&master);
        detail.SetSQLConnection(conn.get());
        detail.SetMasterLinkSource(&masterSource);
    }

    // n counterparties with perMaster people each; the server makes the rows.
    void fill(int n, int perMaster)
    {
        // Call fill once per test: a second call would make GUID 1 again and break the primary
        // key. The names are padded too, firma 00002 before firma 00010, so ordering by nazwa
        // gives the order of the keys.
        conn->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, nazwa) WITH RECURSIVE s(n) AS (SELECT 1 UNION "
                                           "ALL SELECT n + 1 FROM s WHERE n < %1) SELECT CONCAT('{', LPAD(n, 36, "
                                           "'0'), '}'), CONCAT('firma ', LPAD(n, 5, '0')) FROM s")
                                .arg(n));
        // Counts from 0 to perMaster - 1 and pairs each number with every counterparty: fill(3, 2)
        // makes 6 people. The starting row 0 comes in any case, so a perMaster below 1 still gives
        // one person each.
        conn->ExecuteDirect(QStringLiteral("INSERT INTO kontrosoby (kontrguid, nazwisko, wiek) WITH RECURSIVE "
                                           "s(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM s WHERE n < %1) SELECT "
                                           "k.GUID, CONCAT('osoba ', s.n), s.n FROM kontrah k CROSS JOIN s ORDER BY "
                                           "k.GUID, s.n")
                                .arg(perMaster - 1));
    }

    void openMaster(const QString &where = QString())
    {
        master.SetCommandText(QStringLiteral("SELECT GUID, nazwa FROM kontrah %1 ORDER BY nazwa").arg(where));
        master.Open();
    }

    void openDetail(bool delayed = false)
    {
        detail.SetUseVisualControls(false);
        detail.SetDelayedRefresh(delayed);
        detail.SetCommandText(QLatin1String(DetailSql));
        // Cleared after the command text is set, so whatever that sent is not counted and the read
        // made by Open is the first.
        Trace.clear();
        detail.Open();
    }

    int detailReads() const { return traced(QStringLiteral("FROM kontrosoby k")); }

    // Every detail row belongs to the master's current record.
    void expectRowsOfMaster(int rows)
    {
        // A failed ASSERT leaves only this helper, not the calling test. The loop below leaves the
        // detail at its end.
        ASSERT_TRUE(detail.Active());
        EXPECT_EQ(detail.RecordCount(), rows);
        const QString key = master.FieldByName(QStringLiteral("GUID"))->AsString();
        for (detail.First(); !detail.Eof(); detail.Next())
            ASSERT_EQ(detail.FieldByName(QStringLiteral("kontrguid"))->AsString(), key);
    }

    // Destroyed in reverse order: the detail goes before the source it is linked to, and the
    // source before its master.
    TJSQLClientDataSet master;
    TDataSource masterSource;
    TDetailSQLClientDataSet detail;
};

TEST_F(DetailSQLClientDataSetTest, ParametersTakeTheTypesOfTheColumnsTheyAreComparedWith)
{
    // Parameters are listed in the order of their markers. In the sub-select case even the outer
    // wiek = :W stays untyped, though the same comparison gives ftInteger in other cases.
    struct Case {
        const char *name;
        QString sql;
        std::vector<std::pair<QString, TFieldType>> params;
    } cases[] = {
        {"alias and fixed char", QLatin1String(DetailSql), {{"GUID", ftFixedChar}}},
        {"several columns, operators and LIKE",
         "SELECT * FROM kontrosoby WHERE nazwisko LIKE :N AND wiek >= :W AND urodzony<:D",
         {{"N", ftString}, {"W", ftInteger}, {"D", ftDate}}},
        {"a marker compared with no column keeps its type",
         "SELECT * FROM kontrosoby WHERE wiek = :W OR :X = 1",
         {{"W", ftInteger}, {"X", ftUnknown}}},
        {"a name that is no column", "SELECT * FROM kontrosoby WHERE brak = :B", {{"B", ftUnknown}}},
        {"a sub-select gets no types",
         "SELECT * FROM kontrosoby WHERE kontrguid IN ( select GUID FROM kontrah WHERE nazwa = :N) AND wiek = :W",
         {{"N", ftUnknown}, {"W", ftUnknown}}},
        {"a table the server lacks", "SELECT * FROM niematakiej WHERE wiek = :W", {{"W", ftUnknown}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TDetailSQLClientDataSet ds;
        ds.SetSQLConnection(conn.get());
        ds.SetCommandText(c.sql);
        // The dataset is never opened: parameters and types are there as soon as the text is set.
        // A wrong count stops the test before the expected list is indexed.
        ASSERT_EQ(ds.Params().Count(), int(c.params.size()));
        for (int i = 0; i < ds.Params().Count(); ++i) {
            EXPECT_EQ(ds.Params()[i].Name(), c.params[size_t(i)].first);
            EXPECT_EQ(FieldTypeName(ds.Params()[i].DataType()), FieldTypeName(c.params[size_t(i)].second));
        }
    }
    TDetailSQLClientDataSet skipped;
    skipped.SetSQLConnection(conn.get());
    // Must come before the text, since setting the text is what gives the types. The same
    // statement yields ftFixedChar in the first case.
    skipped.SetSkipParamTypes(true);
    skipped.SetCommandText(QLatin1String(DetailSql));
    ASSERT_EQ(skipped.Params().Count(), 1);
    EXPECT_EQ(FieldTypeName(skipped.Params()[0].DataType()), FieldTypeName(ftUnknown));
}

TEST_F(DetailSQLClientDataSetTest, OpensOnTheMastersKeyAndFollowsItsMoves)
{
    fill(3, 2);
    openMaster();
    openDetail();
    expectRowsOfMaster(2);
    EXPECT_FALSE(detail.RefreshPending());
    EXPECT_FALSE(detail.IsRefreshSuppressed());
    EXPECT_EQ(detail.Params().ParamByName(QStringLiteral("GUID")).Value(), Variant(guidOf(1)));
    master.Next();
    expectRowsOfMaster(2);
    // One read for the opening and one for the move. Closing and reopening the master below adds
    // one, not two: the close itself reads nothing.
    EXPECT_EQ(detailReads(), 2);
    // The master closing and opening again reads the first key's rows.
    master.Close();
    master.Open();
    expectRowsOfMaster(2);
    EXPECT_EQ(detailReads(), 3);
}

TEST_F(DetailSQLClientDataSetTest, StaysClosedWhileTheMasterHasNoRowsAndOpensWhenItGetsThem)
{
    // The master is open but empty, so opening the detail just records the wish in WantActive and
    // reads nothing. When the master reopens with rows, that wish opens the detail; Close takes it
    // back.
    openMaster();
    openDetail();
    EXPECT_FALSE(detail.Active());
    EXPECT_TRUE(detail.WantActive());
    EXPECT_EQ(detailReads(), 0);
    fill(2, 3);
    master.Close();
    master.Open();   // the link's active notification
    expectRowsOfMaster(3);

    // A detail closed on purpose stays closed.
    detail.Close();
    EXPECT_FALSE(detail.WantActive());
    master.Next();
    EXPECT_FALSE(detail.Active());
}

TEST_F(DetailSQLClientDataSetTest, DelayedModeReadsOncePerIdleCall)
{
    fill(20, 2);
    openMaster();
    openDetail(true);
    ASSERT_EQ(detailReads(), 1);
    int before = 0;
    // Set after the opening read, which is direct even in delayed mode, so the handler counts the
    // delayed one alone. Ten moves end on record 11, and a single read fetches its rows.
    detail.BeforeDelayedRefresh = [&](TDataSet *) { ++before; };
    for (int i = 0; i < 10; ++i)
        master.Next();
    EXPECT_EQ(detailReads(), 1);
    EXPECT_TRUE(detail.RefreshPending());
    detail.RefreshIfLinked();
    EXPECT_EQ(detailReads(), 2);
    EXPECT_EQ(before, 1);
    EXPECT_FALSE(detail.RefreshPending());
    expectRowsOfMaster(2);
    detail.RefreshIfLinked();   // nothing pending
    EXPECT_EQ(detailReads(), 2);
}

TEST_F(DetailSQLClientDataSetTest, WithVisualControlsOnlyARegisteredGridListLetsTheDetailRead)
{
    fill(3, 1);
    openMaster();
    openDetail(true);
    // Turned on after the first read. While no grid list has been registered, even the idle call
    // holds the refresh back, and it stays owed.
    detail.SetUseVisualControls(true);
    master.Next();
    detail.RefreshIfLinked();
    EXPECT_TRUE(detail.IsRefreshSuppressed());
    EXPECT_EQ(detailReads(), 1);
    // Just the address serves, as the identity of a list. Registering it makes the owed read at
    // once, without an idle call; a second registration adds nothing, so one removal empties the
    // list.
    const int grid = 0;
    detail.RegisterGridList(&grid);
    EXPECT_EQ(detailReads(), 2);
    expectRowsOfMaster(1);
    detail.RegisterGridList(&grid);   // listed once
    detail.UnregisterGridList(&grid);
    EXPECT_EQ(detail.GridListCount(), 0);
    // The list is empty again, yet this move is read at the idle call: 2 becomes 3.
    master.Next();
    detail.RefreshIfLinked();
    EXPECT_EQ(detailReads(), 3);
}

TEST_F(DetailSQLClientDataSetTest, AMasterSourceLinkedToTheDetailIsRefused)
{
    TDataSource own;
    own.SetDataSet(&detail);
    try {
        detail.SetMasterLinkSource(&own);
        FAIL() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cykliczne powiązania danych są niedozwolone"));
    }
    EXPECT_EQ(detail.MasterLinkSource(), &masterSource);
}

// A register of 1 000 counterparties with 10 000 people: scrolling the whole
// register in the delayed mode reads the people once per idle call (the
// settled key), never once per move.
TEST_F(DetailSQLClientDataSetTest, ScrollingALargeRegisterReadsTheDetailOncePerSettledKey)
{
    fill(1000, 10);
    openMaster();
    ASSERT_EQ(master.RecordCount(), 1000);
    openDetail(true);
    const int grid = 0;
    detail.SetUseVisualControls(true);
    detail.RegisterGridList(&grid);
    // Drops the earlier reads from the count. 999 moves with an idle call after every 25th give 39
    // calls, the last at move 975; the remaining 24 moves share the final one, 40 reads in all.
    Trace.clear();
    int idleCalls = 0;
    for (int moves = 1; moves < 1000; ++moves) {
        master.Next();
        if (moves % 25 == 0) {
            detail.RefreshIfLinked();
            ++idleCalls;
            ASSERT_EQ(detailReads(), idleCalls);
            expectRowsOfMaster(10);
        }
    }
    detail.RefreshIfLinked();
    EXPECT_EQ(detailReads(), idleCalls + 1);
    EXPECT_EQ(master.FieldByName(QStringLiteral("GUID"))->AsString(), guidOf(1000));
    expectRowsOfMaster(10);
}

// The detail client dataset over the same tables.
class JClientDataSetDetailTest : public DetailSQLClientDataSetTest {
protected:
    void SetUp() override
    {
        // The base must go first, as it creates the tables and wires the master. It also links
        // detail to the same source, but these tests never open detail, so detailReads counts the
        // follower alone. The rows are made here, so a test must not call fill again.
        DetailSQLClientDataSetTest::SetUp();
        fill(8, 2);
        follower.SetSQLConnection(conn.get());
        follower.SetMasterDataSource(&masterSource);
        follower.SetMasterFields(QStringLiteral("GUID"));
    }

    void expectFollowerRowsOfMaster(int rows)
    {
        ASSERT_TRUE(follower.Active());
        EXPECT_EQ(follower.RecordCount(), rows);
        const QString key = master.FieldByName(QStringLiteral("GUID"))->AsString();
        for (follower.First(); !follower.Eof(); follower.Next())
            ASSERT_EQ(follower.FieldByName(QStringLiteral("kontrguid"))->AsString(), key);
    }

    TJClientDataSetDetail follower;
};

TEST_F(JClientDataSetDetailTest, AnInactiveMasterGivesNoRowsAndItsOpeningGivesItsKeysRows)
{
    follower.SetCommandText(QLatin1String(DetailSql));
    Trace.clear();
    follower.Open();
    ASSERT_TRUE(follower.Active());
    EXPECT_TRUE(follower.IsEmpty());
    EXPECT_EQ(follower.RefreshMode(), drmNoMaster);
    // The empty result still comes from the server: NULL stands for the missing key and 0=1 rules
    // out every row, so the dataset is open but has no records. The change goes into the statement
    // sent, not into CommandText.
    ASSERT_EQ(Trace.size(), 1) << Trace.join(u'\n').toStdString();
    EXPECT_TRUE(Trace[0].contains(QStringLiteral("kontrguid=NULL")) && Trace[0].contains(QStringLiteral("AND 0=1")));
    EXPECT_EQ(follower.CommandText(), QLatin1String(DetailSql));

    openMaster();
    EXPECT_EQ(follower.RefreshMode(), drmByParams);
    expectFollowerRowsOfMaster(2);
    EXPECT_EQ(traced(QStringLiteral("k.kontrguid='%1'").arg(guidOf(1))), 1);
    master.Next();
    expectFollowerRowsOfMaster(2);

    master.Close();   // empties the detail
    ASSERT_TRUE(follower.Active());
    EXPECT_TRUE(follower.IsEmpty());
}

TEST_F(JClientDataSetDetailTest, FiveQuickMovesRefreshTheTimerDetailOnce)
{
    openMaster();
    follower.SetCommandText(QLatin1String(DetailSql));
    follower.Open();
    // Fired by hand, so the test need not wait. The moves leave the timer running and read
    // nothing; from record 1 five of them end on record 6, the one key that is read.
    auto timer = std::make_shared<TManualTimer>();
    follower.SetTimer(timer);
    follower.SetUseTimer(true);
    EXPECT_EQ(timer->Interval, 50);
    EXPECT_FALSE(timer->Enabled);
    Trace.clear();
    for (int i = 0; i < 5; ++i)
        master.Next();
    EXPECT_EQ(detailReads(), 0);
    EXPECT_TRUE(timer->Enabled);
    timer->Fire();
    EXPECT_FALSE(timer->Enabled);
    EXPECT_EQ(detailReads(), 1);
    EXPECT_EQ(master.FieldByName(QStringLiteral("GUID"))->AsString(), guidOf(6));
    expectFollowerRowsOfMaster(2);
    timer->Fire();   // stopped: nothing more
    EXPECT_EQ(detailReads(), 1);

    follower.SetUseTimer(false);   // direct: one read per move
    master.Next();
    master.Next();
    EXPECT_EQ(detailReads(), 3);
}

TEST_F(JClientDataSetDetailTest, WithoutParametersTheEventWritesTheStatementForTheMastersRecord)
{
    const QString plain = QStringLiteral("SELECT * FROM kontrosoby k");
    follower.SetCommandText(plain);
    int calls = 0;
    follower.OnDetailNeedSQL = [&](TDataSet *sender, TDataSet *m, QString &sql) {
        // sql arrives holding the plain command text on each call, so a clause appended for one
        // record does not pile up for the next. The two calls are the opening on the first record
        // and the move to the last.
        ++calls;
        EXPECT_EQ(sender, &follower);
        EXPECT_EQ(m, &master);
        EXPECT_EQ(sql, plain);
        sql += QStringLiteral(" WHERE k.kontrguid=") +
            conn->QuotedString(m->FieldByName(QStringLiteral("GUID"))->AsString());
    };
    openMaster();
    follower.Open();
    // The plain statement has no parameters, so the event supplies the key; DetailSql, with its
    // marker, gives drmByParams.
    EXPECT_EQ(follower.RefreshMode(), drmByEvent);
    expectFollowerRowsOfMaster(2);
    master.Last();
    expectFollowerRowsOfMaster(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(follower.CommandText(), plain);
}

TEST_F(JClientDataSetDetailTest, AMasterSourceLinkedToTheDetailIsRefused)
{
    TDataSource own;
    own.SetDataSet(&follower);
    EXPECT_THROW(follower.SetMasterDataSource(&own), EDatabaseError);
    EXPECT_EQ(follower.MasterDataSource(), &masterSource);
}

}   // namespace
