// The tranches of a customer's day on the real server, as a logged station
// and as an attacker holding the program's account would call the routine.

#include "orders/tranches/OrderTranches.h"

#include "support/WorkFixture.h"
#include "trade/documents/tests/SessionAccount.h"
#include "trade/registers/tests/ServerRights.h"

#include "core/DateTime.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <thread>
#include <unistd.h>

namespace {

constexpr const char *Day = "2027-03-10";

// Gives each test two customers with one order each on the same day, two goods, two warehouses and
// an agent. Two connections are in play: conn prepares and inspects the data, while station,
// logged in as user E, makes the calls under test. Pointing work at station sends the methods of
// TOrderTranches there, so they run with E's rights and see the temporary tables of that session.
class OrderTranchesServer : public WorkFixture {
protected:
    void SetUp() override
    {
        // Comes first because conn, work and Db() used below belong to the base fixture.
        WorkFixture::SetUp();
        // The tests count rows of whole tables, such as two orders in zmng, so rows left from
        // elsewhere would break them.
        for (const char *sql : {"DELETE FROM zmng", "DELETE FROM zmpo", "DELETE FROM TowrNg", "DELETE FROM zmng_vat"})
            exec(sql);
        // Stored tranche settings outlive a session. A row left here could make the second tranche
        // active before the test sets it.
        exec(QStringLiteral("DELETE FROM `%1_auth`.kontrah_transze").arg(Db().Name()));
        exec("DELETE FROM kontrah WHERE GUID IN ('{K1}', '{K2}', '{A1}')");
        // The warehouses are not deleted beforehand, so IGNORE lets existing ones stand.
        exec("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis, symbol, primarymag) VALUES (1, 'Główny', 'MG', 1), "
             "(2, 'Gdynia', 'GD', 0)");
        exec("INSERT INTO kontrah (GUID, symbol, nazwa, odbiorca, akwizytor) VALUES ('{K1}', 'PIEKARNIA', 'Piekarnia', 1, 0), "
             "('{K2}', 'SKLEP', 'Sklep', 1, 0), ('{A1}', 'AKW', 'Akwizytor Jan', 0, 1)");
        exec("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('{T1}', 'CHLEB', 'Chleb', 0), ('{T2}', 'BULKA', 'Bułka', 0)");
        // The basic order of the day: 10 loaves at 3.00; another customer's
        // order of the same day stays out of it.
        exec("INSERT INTO zmng (idn, GUID, rodzaj, kontrGUID, nrzamw, wersja, terminrealizacji, datawystaw, transza_zamow) "
             "VALUES (10, '{Z1}', 27, '{K1}', 'ZM OO/1', 0, '2027-03-10', '2027-03-01', 0), "
             "(11, '{Z2}', 27, '{K2}', 'ZM OO/2', 0, '2027-03-10', '2027-03-01', 0)");
        // Line {P1} is 10 at 3, net 30, and {Q1} of the other customer is 4 at 3, net 12. The
        // order headers above get no net or line count, so those figures appear only once the
        // server has written an order.
        exec("INSERT INTO zmpo (GUID, idnng, idntowr, towrsymb, towrnazwa, rodzaj, wersja, lp, ilosc, cenanet, wartnet, "
             "wartbrt, idnmagazyn, uwagi) VALUES ('{P1}', '{Z1}', '{T1}', 'CHLEB', 'Chleb', 27, 0, 1, 10, 3, 30, 30, 1, 'rano'), "
             "('{Q1}', '{Z2}', '{T1}', 'CHLEB', 'Chleb', 27, 0, 1, 4, 3, 12, 12, 1, '')");
        // Rights left from an earlier run are removed first, so E starts with exactly the level
        // granted next. At level 4 the writes pass; a later test lowers it to 1 and is refused.
        DropServerRights(*conn, Db().Name(), QStringLiteral("E"));
        GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("zmng|rodzaj|OO"), 4);
        // The process number in the account name keeps test runs going on at the same time on one
        // server apart.
        account = std::make_unique<TestSessionAccount>(*conn, conn->Params(), Db().Name(),
                                                       QStringLiteral("t178trz_%1").arg(::getpid()),
                                                       QStringLiteral("Transze.178"));
        station = account->Connect("E", "ewa");
        work->SetConnectionIfSQL(station.get());
    }
    void TearDown() override
    {
        // The order matters: work must let go of station before it is destroyed, and the session
        // must close before the account it logged in with goes.
        work->SetConnectionIfSQL(conn.get());
        station.reset();
        account.reset();
        DropServerRights(*conn, Db().Name(), QStringLiteral("E"));
        WorkFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    // Answers the first cell of the first row, or an empty string when there is no row. It reads
    // through conn unless another connection is given, so checks do not depend on E's rights.
    QString one(const QString &sql, TSQLConnection *on = nullptr)
    {
        auto r = (on ? on : conn.get())->ExecuteQuery(sql);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    }
    QString one(const char *sql) { return one(QString::fromUtf8(sql)); }
    // An empty answer means the call went through; otherwise it is the error text to compare.
    // Other kinds of exception are not caught and fail the test.
    QString refused(const std::function<void()> &Run)
    {
        try {
            Run();
        } catch (const Exception &e) {
            return e.Message();
        }
        return QString();
    }
    // Every order of the customer's day with its lines, as the server stores them.
    QString dayOrders()
    {
        // Each order reads as tranche, has a number, warehouse, agent, line count, net, then its
        // lines as symbol:quantity:remark. The number is reduced to 1 or 0 because the server
        // chooses it. CONCAT_WS skips NULLs, so a NULL column would shorten the text instead of
        // leaving a gap.
        return one("SELECT GROUP_CONCAT(CONCAT_WS('|', h.transza_zamow, h.nrzamw <> '', h.magazynwys, h.AkwizytorGUID, "
                   "h.ilepoz, CAST(h.netto AS DECIMAL(9,2)), (SELECT GROUP_CONCAT(CONCAT(p.towrsymb, ':', "
                   "CAST(p.ilosc AS DECIMAL(9,2)), ':', IFNULL(p.uwagi, '')) ORDER BY p.lp) FROM zmpo p "
                   "WHERE p.idnng = h.GUID AND p.wersja = h.wersja)) ORDER BY h.transza_zamow SEPARATOR ' # ') "
                   "FROM zmng h WHERE h.kontrGUID = '{K1}'");
    }
    TOrderTranches tranches{QStringLiteral("{K1}"), EncodeDate(2027, 3, 10)};
    // Declared before station on purpose: members are destroyed in reverse order, so the
    // connection goes before its account.
    std::unique_ptr<TestSessionAccount> account;
    std::unique_ptr<TSQLConnection> station;
};

// Settings, the grid and the writing of the day's orders: the basic order's
// loaves change and get a remark, the second tranche (set active, shipped
// from Gdynia by the agent) becomes a new order numbered by the server;
// each order's figures are counted from its lines.
TEST_F(OrderTranchesServer, TheDaysOrdersAreWrittenFromTheGrid)
{
    auto settings = tranches.OpenSettings();
    // No settings were stored for this customer, yet the server offers a row for each of the four
    // tranches.
    ASSERT_EQ(settings->RecordCount(), 4);
    settings->First();
    EXPECT_EQ(settings->FieldByName(QStringLiteral("Active"))->AsInteger(), 1) << "the basic tranche is active";
    // Rows are sorted by Id_Transzy, so this is tranche 1.
    settings->Next();
    EXPECT_EQ(settings->FieldByName(QStringLiteral("Active"))->AsInteger(), 0);
    settings->Edit();
    settings->FieldByName(QStringLiteral("Active"))->SetAsInteger(1);
    settings->FieldByName(QStringLiteral("MagazynWys"))->SetAsInteger(2);
    settings->FieldByName(QStringLiteral("AkwizytorGUID"))->SetAsString(QStringLiteral("{A1}"));
    settings->Post();
    tranches.ApplySettings(settings.get());
    // Reads the lasting table through the other connection, which proves the values left the
    // session's temporary table. The closing E is the logged user, recorded by the server and not
    // sent by the client.
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT_WS('|', Active, MagazynWys, AkwizytorGUID, ZmienilGUID) FROM `%1_auth`."
                                 "kontrah_transze WHERE KontrGUID = '{K1}' AND Id_Transzy = 1")
                      .arg(Db().Name())),
              QStringLiteral("1|2|{A1}|E"));

    auto editor = tranches.OpenEditor();
    // The other customer has the same goods on the same day, so a second row or a larger quantity
    // would mean his order leaked in.
    ASSERT_EQ(editor->RecordCount(), 1) << "one row: the basic order's loaves";
    EXPECT_EQ(editor->FieldByName(QStringLiteral("tr0_GUID"))->AsString(), QStringLiteral("{P1}"));
    EXPECT_DOUBLE_EQ(editor->FieldByName(QStringLiteral("tr0_ilosc"))->AsFloat(), 10);
    editor->Edit();
    editor->FieldByName(QStringLiteral("tr0_ilosc"))->SetAsFloat(12);
    // The leading space matters: the typed text is added to the stored remark, so "rano" becomes
    // "rano i wieczorem".
    editor->FieldByName(QStringLiteral("tr0_uwagi"))->SetAsString(QStringLiteral(" i wieczorem"));
    editor->FieldByName(QStringLiteral("tr1_ilosc"))->SetAsFloat(5);
    editor->Post();
    // The grid holds just the loaves so far, so there is no row for {T2} in any tranche.
    ASSERT_FALSE(TOrderTranches::FindFreeEditorRow(editor.get(), QStringLiteral("{T2}"), 1));
    TOrderTranches::AppendEditorRow(editor.get(), QStringLiteral("{T2}"), QStringLiteral("BULKA"), QStringLiteral("Bułka"), 0);
    // The search also leaves the cursor on the found row, which the edit below relies on.
    EXPECT_TRUE(TOrderTranches::FindFreeEditorRow(editor.get(), QStringLiteral("{T2}"), 1)) << "the new row's cell is free";
    editor->Edit();
    editor->FieldByName(QStringLiteral("tr1_ilosc"))->SetAsFloat(20);
    editor->Post();
    // The quantity 20 now occupies tranche 1 of this row, while its tranche 0 cell still has zero
    // and stays free.
    EXPECT_FALSE(TOrderTranches::FindFreeEditorRow(editor.get(), QStringLiteral("{T2}"), 1));
    EXPECT_TRUE(TOrderTranches::FindFreeEditorRow(editor.get(), QStringLiteral("{T2}"), 0));
    tranches.ApplyEditor(editor.get());

    auto changed = tranches.BuildOrders();
    // Three cells changed: loaves in tranche 0, loaves in tranche 1 and rolls in tranche 1.
    EXPECT_EQ(changed->RecordCount(), 3);
    auto orders = tranches.OpenOrders();
    ASSERT_EQ(orders->RecordCount(), 2);
    // The orders come sorted by tranche, so the existing basic order is first and the new one
    // second.
    EXPECT_EQ(orders->FieldByName(QStringLiteral("GUID"))->AsString(), QStringLiteral("{Z1}"));
    EXPECT_EQ(orders->FieldByName(QStringLiteral("IsNew"))->AsInteger(), 0);
    orders->Next();
    EXPECT_EQ(orders->FieldByName(QStringLiteral("IsNew"))->AsInteger(), 1);
    // Asked for one order, the server lists just its lines: loaves and rolls of tranche 1.
    EXPECT_EQ(tranches.ChangedPositions(orders->FieldByName(QStringLiteral("GUID"))->AsString())->RecordCount(), 2);
    EXPECT_EQ(one("SELECT COUNT(*) FROM zmng"), QStringLiteral("2")) << "nothing written before the last step";

    auto written = tranches.WriteOrders();
    ASSERT_EQ(written->RecordCount(), 2);
    // The basic order has 12 loaves at 3, net 36.00. The new one carries warehouse 2 and agent
    // {A1} from the settings and has two lines.
    EXPECT_EQ(dayOrders(), QStringLiteral("0|1|0||1|36.00|CHLEB:12.00:rano i wieczorem # "
                                          "1|1|2|{A1}|2|0.00|CHLEB:5.00:,BULKA:20.00:"));
    // The text is a count joined to a sum: 1 line and 4.0000 pieces read as 14.0000.
    EXPECT_EQ(one("SELECT CONCAT(COUNT(*), SUM(ilosc)) FROM zmpo WHERE idnng = '{Z2}'"), QStringLiteral("14.0000"))
        << "another customer's order is untouched";
    // The figures are the server's: the order's net is its lines' sum.
    EXPECT_EQ(one("SELECT COUNT(*) FROM zmng h WHERE h.kontrGUID = '{K1}' AND h.netto <> (SELECT SUM(wartnet) FROM zmpo p "
                  "WHERE p.idnng = h.GUID)"),
              QStringLiteral("0"));

    // Built again, the day has nothing to change.
    tranches.OpenSettings();
    auto again = tranches.OpenEditor();
    // The two rows are now the loaves and the rolls. Nothing is edited, so applying the grid sends
    // no row, just the closing key.
    EXPECT_EQ(again->RecordCount(), 2);
    tranches.ApplyEditor(again.get());
    EXPECT_EQ(tranches.BuildOrders()->RecordCount(), 0);
    // The write refuses an unchanged day with an error instead of answering an empty result.
    EXPECT_EQ(refused([&] { tranches.WriteOrders(); }), TOrderTranches::NothingChanged);
}

// The temporary tables are the user's: whatever he writes there, the
// server takes only typing, checks it and writes every order or none.
TEST_F(OrderTranchesServer, TheServerJudgesWhatTheTemporaryTablesHold)
{
    tranches.OpenSettings();
    tranches.OpenEditor();
    const auto write = [&] { tranches.WriteOrders(); };
    const struct {
        const char *Name, *Sql, *Refusal;
    } cases[] = {
        {"a negative quantity", "UPDATE t_zm_transze_editor SET tr0_ilosc = -1",
         "Ilość w transzy musi mieścić się między 0 a 999 999 999."},
        {"goods that do not stand", "UPDATE t_zm_transze_editor SET IdnTowr = '{NIC}', tr1_ilosc = 1",
         "Edytor transz zawiera towar, którego nie ma w kartotece."},
        {"a recipe that does not stand", "UPDATE t_zm_transze_editor SET tr0_ilosc = 1, tr0_RecepturaGUID = '{R9}'",
         "Wybranej receptury nie ma w kartotece receptur."},
        {"no editor", "DROP TEMPORARY TABLE t_zm_transze_editor",
         "Brak tabeli edytora ilości transz (t_zm_transze_editor)."},
    };
    // Each case spoils the grid, and the last one drops it, so settings and grid are built afresh
    // every time. A refused case must leave the stored order as it was for the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        tranches.OpenSettings();
        tranches.OpenEditor();
        // Has to go through station, since a temporary table is visible to its own session alone.
        // It bypasses ApplyEditor and its closing key, so the refusal must come from the write
        // itself.
        station->ExecuteDirect(QString::fromUtf8(c.Sql));
        EXPECT_EQ(refused(write), QString::fromUtf8(c.Refusal));
        // Line count 0 and net 0.00 are the untouched header of the fixture. A write would have
        // counted them, so this shows that not even the header changed.
        EXPECT_EQ(dayOrders(), QStringLiteral("0|1|0||0|0.00|CHLEB:10.00:rano"));
    }

    // A cell naming another customer's line writes a new line of its own.
    tranches.OpenSettings();
    tranches.OpenEditor();
    // {Q1} is the line of the other customer's order. Had the server trusted this GUID, his 4
    // loaves would have become 7.
    station->ExecuteDirect(QStringLiteral("UPDATE t_zm_transze_editor SET tr0_GUID = '{Q1}', tr0_ilosc = 7"));
    tranches.WriteOrders();
    EXPECT_EQ(one("SELECT CONCAT(COUNT(*), SUM(ilosc)) FROM zmpo WHERE idnng = '{Z2}'"), QStringLiteral("14.0000"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM zmpo WHERE GUID = '{Q1}'"), QStringLiteral("1"));
    // The original line keeps its 10, and the 7 is added after it as a second line. The checks
    // further down start from these two lines.
    EXPECT_EQ(one("SELECT GROUP_CONCAT(CAST(ilosc AS DECIMAL(9,2)) ORDER BY lp) FROM zmpo WHERE idnng = '{Z1}'"),
              QStringLiteral("10.00,7.00"));

    // Without the right to change orders nothing is written; nor inside
    // the caller's transaction; nor for a counterparty or date of mischief.
    tranches.OpenSettings();
    tranches.OpenEditor();
    // Typed before the transaction opens, so the rollback does not take it away and the attempt
    // with the lowered right has the same changes to write.
    station->ExecuteDirect(QStringLiteral("UPDATE t_zm_transze_editor SET tr0_ilosc = 30, tr2_ilosc = 3"));
    station->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    EXPECT_EQ(refused(write), QStringLiteral("Zamówień transz nie zapisuje się wewnątrz otwartej transakcji."));
    station->ExecuteDirect(QStringLiteral("ROLLBACK"));
    // Level 1 is not enough for changes. The beginning of the message is compared, so the text may
    // go on after the name of the right.
    GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("zmng|rodzaj|OO"), 1);
    EXPECT_TRUE(refused(write).startsWith(QStringLiteral("Brak uprawnień do zmiany zapisów (zmng|rodzaj|OO)")));
    EXPECT_EQ(one("SELECT COUNT(*) FROM zmng WHERE kontrGUID = '{K1}'"), QStringLiteral("1"));
    // A write that slipped through would show here as 30, or above as a second order for tranche
    // 2.
    EXPECT_EQ(one("SELECT GROUP_CONCAT(CAST(ilosc AS DECIMAL(9,2)) ORDER BY lp) FROM zmpo WHERE idnng = '{Z1}'"),
              QStringLiteral("10.00,7.00"));
    // No such customer exists in kontrah, and the refusal comes at the very first step, before any
    // grid is built.
    TOrderTranches nobody(QStringLiteral("{NIKT}"), EncodeDate(2027, 3, 10));
    EXPECT_EQ(refused([&] { nobody.OpenSettings(); }),
              QStringLiteral("Nie ma takiego kontrahenta albo nie masz do niego dostępu."));
    // The doubled quote is an escaped one, so the server receives 2027-02-31' OR 1 as a single
    // date value and rejects it as no date.
    EXPECT_EQ(refused([&] { station->ExecuteDirect(QStringLiteral(
                                "CALL zelto_transze_tool('ZM_INIT', '{K1}', '2027-02-31'' OR 1', '', '', '')")); }),
              QStringLiteral("Nieprawidłowa data realizacji zamówień."));
    EXPECT_EQ(refused([&] { station->ExecuteDirect(QStringLiteral(
                                "CALL zelto_transze_tool('ZM_DROP', '{K1}', '2027-03-10', '', '', '')")); }),
              QStringLiteral("zelto_transze_tool: nieznana akcja."));
    // The settings table is the server's: a station cannot write it.
    EXPECT_FALSE(refused([&] {
                     // Runs with E's own rights. The wording belongs to the database server, so
                     // the test asks just for some error.
                     station->ExecuteDirect(QStringLiteral("INSERT INTO `%1_auth`.kontrah_transze (KontrGUID, Id_Transzy) "
                                                           "VALUES ('{K1}', 3)")
                                                .arg(Db().Name()));
                 }).isEmpty());
}

}   // namespace

namespace {

// Two stations writing the same customer's day at once: one tranche order
// is made, the other station is told to build again; a write killed in the
// middle leaves nothing; inside an XA transaction nothing is written.
TEST_F(OrderTranchesServer, StationsAtOnceAndAKilledWriteLeaveOneOrderOrNone)
{
    // A second session of the same user. Its temporary tables are its own, so both stations can
    // hold a grid for the same day.
    auto other = account->Connect("E", "ewa");
    // Sends the keys as plain calls because TOrderTranches works through the one shared
    // connection, while here two must be driven separately.
    const auto typeSecondTranche = [&](TSQLConnection *on) {
        for (const char *key : {"ZM_INIT", "ZM_TRANSZE_INIT", "ZM_BUILD_EDITOR"})
            on->ExecuteDirect(QStringLiteral("CALL zelto_transze_tool('%1', '{K1}', '2027-03-10', '', '', '')")
                                  .arg(QLatin1String(key)));
        on->ExecuteDirect(QStringLiteral("UPDATE t_zm_transze_editor SET tr1_ilosc = 4"));
    };
    const QString apply = QStringLiteral("CALL zelto_transze_tool('ZM_ZMPO_APPLY', '{K1}', '2027-03-10', '', '', '')");

    typeSecondTranche(station.get());
    // An order and its lines must come and go together, so after the killed call the test looks
    // for an extra order and then for lines whose order is missing.
    EXPECT_EQ(KillCallWaitingForTable(*conn, *station, QStringLiteral("zmng_vat"), apply), QString());
    EXPECT_EQ(one("SELECT COUNT(*) FROM zmng WHERE kontrGUID = '{K1}'"), QStringLiteral("1"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM zmpo WHERE idnng NOT IN (SELECT GUID FROM zmng)"), QStringLiteral("0"));

    // Temporary tables end with their session, so the new connection has to prepare its grid
    // again.
    station = account->Connect("E", "ewa");
    typeSecondTranche(station.get());
    // Both grids are built before either station writes, so both start from a day without a second
    // tranche. That is what makes the later writes collide.
    typeSecondTranche(other.get());
    station->ExecuteDirect(QStringLiteral("XA START 'trz'"));
    EXPECT_FALSE(refused([&] { station->ExecuteQuery(apply); }).isEmpty());
    // An XA transaction has to be ended before it can be rolled back, and it must be closed before
    // this station can write below.
    station->ExecuteDirect(QStringLiteral("XA END 'trz'"));
    station->ExecuteDirect(QStringLiteral("XA ROLLBACK 'trz'"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM zmng WHERE kontrGUID = '{K1}'"), QStringLiteral("1"));

    // A station's time zone does not date the orders (its clock it cannot set).
    station->ExecuteDirect(QStringLiteral("SET time_zone = '+13:00'"));
    // Each thread uses its own connection and fills its own string, and both are read only after
    // the joins, so no lock is needed.
    QString first, second;
    std::thread a([&] { first = refused([&] { station->ExecuteQuery(apply); }); });
    std::thread b([&] { second = refused([&] { other->ExecuteQuery(apply); }); });
    a.join();
    b.join();
    // A success counts 1 and a refusal naming another user counts 1, so the total is 2 whether one
    // or both stations win; any other error makes it smaller.
    EXPECT_EQ(QStringList({first, second}).filter(QStringLiteral("inny użytkownik")).size() + (first.isEmpty() ? 1 : 0) +
                  (second.isEmpty() ? 1 : 0),
              2)
        << first.toStdString() << " / " << second.toStdString();
    // Two refusals would also total 2, so at least one station must have succeeded. The next check
    // rules out two tranche orders.
    EXPECT_TRUE(first.isEmpty() || second.isEmpty());
    EXPECT_EQ(one("SELECT COUNT(*) FROM zmng WHERE kontrGUID = '{K1}' AND transza_zamow = 1"), QStringLiteral("1"));
    // Equal counts mean that every order has a number and no two share one, since an empty number
    // is left out of the first count.
    EXPECT_EQ(one("SELECT COUNT(DISTINCT nrzamw) FROM zmng WHERE nrzamw <> ''"), one("SELECT COUNT(*) FROM zmng"));
    // With the zone at +13:00 a station's noon on a UTC server is already 01:00 of the next day,
    // so an order dated by the session could be a day ahead.
    EXPECT_EQ(one("SELECT datawystaw = DATE(_sys_now()) FROM zmng WHERE kontrGUID = '{K1}' AND transza_zamow = 1"),
              QStringLiteral("1"));
}

}   // namespace
