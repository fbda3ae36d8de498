// The orders' copies, the clone of chosen positions and the move of
// positions on the real server, as a logged station and as an attacker
// holding the program's account would call them.

#include "orders/register/OrdersCopy.h"
#include "orders/register/OrdersMove.h"

#include "support/WorkFixture.h"
#include "trade/documents/tests/SessionAccount.h"
#include "trade/registers/tests/ServerRights.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "services/ScriptedScreenApplication.h"

#include <QScopeGuard>

#include <mutex>
#include <set>
#include <thread>
#include <unistd.h>

namespace {

class OrdersCopyServer : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        Services::Install<TScreenApplication>(screen);
        for (const char *sql : {"DELETE FROM zmng", "DELETE FROM zmpo", "DELETE FROM TowrNg", "DELETE FROM zmng_vat"})
            exec(sql);
        exec("INSERT INTO TowrNg (GUID, symbol, nazwa) VALUES ('{T1}', 'MLK', 'Mleko'), ('{T2}', 'SER', 'Ser'), "
             "('{T3}', 'OLD', 'Wycofany')");
        // The source: a customer's order in its second version (1), due on
        // a Saturday; its first version's line stays behind; half the milk
        // is realised.
        exec("INSERT INTO zmng (idn, GUID, rodzaj, kontrGUID, nrzamw, wersja, terminrealizacji, datawystaw, waluta, "
             "uwagi) VALUES (10, '{Z1}', 27, '{K1}', 'ZM OO/1', 1, '2027-03-06', '2027-03-01', 0, 'pilne'), "
             "(11, '{Z2}', 27, '{K1}', 'ZM OO/2', 0, '2027-03-10', '2027-03-01', 0, ''), "
             "(12, '{Z3}', 27, '{K2}', 'ZM OO/3', 0, '2027-03-10', '2027-03-01', 0, ''), "
             "(13, '{Z4}', 27, '{K1}', 'ZM OO/4', 0, '2027-03-10', '2027-03-01', 0, '')");
        exec("INSERT INTO zmpo (GUID, idnng, idntowr, towrsymb, rodzaj, wersja, lp, ilosc, zrealizowano, MagTyp, "
             "cenanet, wartnet, wartbrt, idnmagazyn) VALUES "
             "('{P0}', '{Z1}', '{T1}', 'MLK', 27, 0, 1, 7, 0, 2, 3, 21, 25.83, 1), "
             "('{P1}', '{Z1}', '{T1}', 'MLK', 27, 1, 1, 10, 5, 2, 3, 30, 36.9, 1), "
             "('{P2}', '{Z1}', '{T2}', 'SER', 27, 1, 2, 4, 0, 2, 20, 80, 98.4, 1), "
             "('{P3}', '{Z1}', '{T3}', 'OLD', 27, 1, 3, 1, 0, 2, 5, 5, 6.15, 1), "
             "('{Q1}', '{Z2}', '{T1}', 'MLK', 27, 0, 1, 2, 0, 2, 3, 6, 7.38, 1), "
             "('{R1}', '{Z3}', '{T2}', 'SER', 27, 0, 1, 3, 0, 2, 20, 60, 73.8, 1)");
        DropServerRights(*conn, Db().Name(), QStringLiteral("E"));
        for (const char *key : {"zmng|rodzaj|OO", "zmng|rodzaj|OF", "zmng|rodzaj|DD", "zmng|rodzaj|ZP"})
            GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QString::fromLatin1(key), 4);
        account = std::make_unique<TestSessionAccount>(*conn, conn->Params(), Db().Name(),
                                                       QStringLiteral("t176copy_%1").arg(::getpid()),
                                                       QStringLiteral("Kopia.176"));
        station = account->Connect("E", "ewa");
        work->SetConnectionIfSQL(station.get());
    }
    void TearDown() override
    {
        work->SetConnectionIfSQL(conn.get());
        station.reset();
        account.reset();
        DropServerRights(*conn, Db().Name(), QStringLiteral("E"));
        Services::Install<TScreenApplication>(nullptr);
        WorkFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    QString one(const QString &sql, TSQLConnection *on = nullptr)
    {
        auto r = (on ? on : conn.get())->ExecuteQuery(sql);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    }
    QString one(const char *sql) { return one(QString::fromUtf8(sql)); }
    // The station's call's error text (empty when it went through).
    QString refused(const QString &sql, TSQLConnection *on = nullptr)
    {
        try {
            (on ? on : station.get())->ExecuteQuery(sql);
        } catch (const Exception &e) {
            return e.Message();
        }
        return QString();
    }
    QString refused(const char *sql) { return refused(QString::fromUtf8(sql)); }
    int orders() { return one("SELECT COUNT(*) FROM zmng").toInt(); }
    // The copy's header and its lines, as the server stores them.
    QString copyOf(const QString &guid)
    {
        return one(QStringLiteral("SELECT CONCAT_WS('|', h.rodzaj, h.status, h.wersja, h.Tymczasowa, h.terminrealizacji, "
                                  "h.nrzamw <> '', h.ilepoz, CAST(h.netto AS DECIMAL(9,2)), (SELECT GROUP_CONCAT(CONCAT("
                                  "p.towrsymb, ':', p.wersja, ':', p.MagTyp, ':', CAST(p.ilosc AS DECIMAL(9,2)), ':', "
                                  "CAST(p.zrealizowano AS DECIMAL(9,2))) ORDER BY p.wersja, p.lp) FROM zmpo p WHERE "
                                  "p.idnng = h.GUID)) FROM zmng h WHERE h.GUID = '%1'")
                       .arg(guid));
    }
    std::shared_ptr<TScriptedScreenApplication> screen = std::make_shared<TScriptedScreenApplication>();
    std::unique_ptr<TestSessionAccount> account;
    std::unique_ptr<TSQLConnection> station;
};

// Each kind of copy, made by the station: its own kind keeps every version
// with what was realised; an offer's lines are never realisable; a
// supplier order's lines take no warehouse side; the server numbers the
// copy and counts its figures from its current version.
TEST_F(OrdersCopyServer, EachKindOfCopyTakesItsLinesAsTheKindSays)
{
    const struct {
        int Kind;
        const char *Expected;
    } cases[] = {
        {-1, "27|0|1|0|2027-03-08|1|3|115.00|MLK:0:2:7.00:0.00,MLK:1:2:10.00:5.00,SER:1:2:4.00:0.00,OLD:1:2:1.00:0.00"},
        {87, "87|0|0|1|2027-03-08|1|3|115.00|MLK:0:3:10.00:0.00,SER:0:3:4.00:0.00,OLD:0:3:1.00:0.00"},
        {28, "28|0|0|1|2027-03-08|1|3|115.00|MLK:0:0:10.00:0.00,SER:0:0:4.00:0.00,OLD:0:0:1.00:0.00"},
        {73, "73|0|0|1|2027-03-08|1|3|115.00|MLK:0:0:10.00:0.00,SER:0:0:4.00:0.00,OLD:0:0:1.00:0.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Kind);
        // No date: the working day after the source's Saturday is Monday.
        const TOrdersCopy::TCopied copied = TOrdersCopy::CopyOnServer(QStringLiteral("{Z1}"), c.Kind, QDate());
        ASSERT_FALSE(copied.GUID.isEmpty()) << copied.Message.toStdString();
        EXPECT_EQ(copyOf(copied.GUID), QString::fromUtf8(c.Expected));
        EXPECT_TRUE(copied.Message.contains(copied.Number)) << copied.Message.toStdString();
        // The figures the server stores are those of the copy's current lines.
        EXPECT_EQ(one(QStringLiteral("SELECT CONCAT(CAST(h.brutto AS DECIMAL(9,2)), '|', (SELECT CAST(SUM(v.Brutto) AS "
                                     "DECIMAL(9,2)) FROM zmng_vat v WHERE v.IdnOper = h.GUID)) FROM zmng h WHERE "
                                     "h.GUID = '%1'").arg(copied.GUID)),
                  QStringLiteral("141.45|141.45"));
        // The author is the station's person.
        EXPECT_EQ(one(QStringLiteral("SELECT CONCAT(CreatorGUID, '|', idnuser) FROM zmng WHERE GUID = '%1'").arg(copied.GUID)),
                  QStringLiteral("E|"));
    }
    // A date given is taken; the source is left as it was.
    const auto dated = TOrdersCopy::CopyOnServer(QStringLiteral("{Z1}"), -1, QDate(2027, 4, 1));
    EXPECT_TRUE(copyOf(dated.GUID).startsWith(QStringLiteral("27|0|1|0|2027-04-01|")));
    EXPECT_EQ(one("SELECT CONCAT(nrzamw, '|', ilepoz) FROM zmng WHERE GUID = '{Z1}'"), QStringLiteral("ZM OO/1|0"));
}

// What the station may not do: read another group's order, enter a kind it
// has no right to, copy inside its own open or XA transaction, hand the
// routine a hostile kind, date or key; its temporary tables named as the
// server's tables and its clock change nothing.
TEST_F(OrdersCopyServer, TheCopyRefusesWhatTheStationMayNotDo)
{
    exec("UPDATE zmng SET ugrpGUID = '{G-OTHER}' WHERE GUID = '{Z3}'");
    GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("zmng|rodzaj|IM"), 1);
    const int before = orders();
    const struct {
        const char *Name, *Sql, *Told;
    } cases[] = {
        {"another group's order", "CALL C_Zelto_CloneTools('ZM.2.ZM', '{Z3}', '', 'Rodzaj=-1', '', '', '')",
         "nie masz do niego dostępu"},
        {"no such order", "CALL C_Zelto_CloneTools('ZM.2.ZM', '{NONE}', '', 'Rodzaj=-1', '', '', '')",
         "nie masz do niego dostępu"},
        {"a kind without the right", "CALL C_Zelto_CloneTools('ZM.2.ZM', '{Z1}', '', 'Rodzaj=74', '', '', '')",
         "zmng|rodzaj|IM"},
        {"no order kind", "CALL C_Zelto_CloneTools('ZM.2.ZM', '{Z1}', '', 'Rodzaj=10', '', '', '')",
         "Nieznany rodzaj zamówienia."},
        {"a hostile kind", "CALL C_Zelto_CloneTools('ZM.2.ZM', '{Z1}', '', 'Rodzaj=27 OR 1', '', '', '')",
         "niepoprawny rodzaj"},
        {"a hostile date", "CALL C_Zelto_CloneTools('ZM.2.ZM', '{Z1}', '', 'Rodzaj=-1', '2027-02-31', '', '')",
         "Nieprawidłowy termin"},
        {"a key with a suffix", "CALL C_Zelto_CloneTools('ZM.2.ZM.X', '{Z1}', '', 'Rodzaj=-1', '', '', '')",
         "nieznana akcja"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(refused(c.Sql).contains(QString::fromUtf8(c.Told))) << refused(c.Sql).toStdString();
    }
    for (const char *open : {"START TRANSACTION", "XA START 'x176'"}) {
        SCOPED_TRACE(open);
        station->ExecuteDirect(QString::fromUtf8(open));
        const QString told = refused("CALL C_Zelto_CloneTools('ZM.2.ZM', '{Z1}', '', 'Rodzaj=-1', '', '', '')");
        // An XA transaction is refused by the server itself before anything is written.
        EXPECT_TRUE(told.contains(QStringLiteral("otwartej transakcji")) || told.contains(QStringLiteral("XAER_RMFAIL")))
            << told.toStdString();
        station->ExecuteDirect(QString::fromUtf8(open).startsWith(u'X') ? QStringLiteral("XA END 'x176'")
                                                                      : QStringLiteral("ROLLBACK"));
        if (QString::fromUtf8(open).startsWith(u'X'))
            station->ExecuteDirect(QStringLiteral("XA ROLLBACK 'x176'"));
    }
    EXPECT_EQ(orders(), before);
    // Tables of the server's names in the session and a clock set back.
    for (const char *sql : {"CREATE TEMPORARY TABLE zmng (GUID VARCHAR(38), rodzaj INT)",
                            "INSERT INTO zmng VALUES ('{Z1}', 87)",
                            "CREATE TEMPORARY TABLE zmpo (GUID VARCHAR(38), idnng VARCHAR(38))",
                            "CREATE TEMPORARY TABLE _zmc_pos (GUID VARCHAR(38))", "CREATE TEMPORARY TABLE TowrNg (GUID INT)",
                            "SET time_zone = '+11:00'"})
        station->ExecuteDirect(QString::fromUtf8(sql));
    auto copied = station->ExecuteQuery(
        QStringLiteral("CALL C_Zelto_CloneTools('ZM.2.ZM', '{Z1}', '', 'Rodzaj=-1', '', '', '')"));
    ASSERT_TRUE(copied && copied->RowCount() == 1);
    const QString guid = VarToStr(copied->Value(0, 0));
    EXPECT_TRUE(copyOf(guid).startsWith(QStringLiteral("27|0|1|0|2027-03-08|1|3|115.00"))) << copyOf(guid).toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT datawystaw = CURDATE() FROM zmng WHERE GUID = '%1'").arg(guid)), QStringLiteral("1"));
}

// Two stations copying at once: every copy whole, each with its own number.
TEST_F(OrdersCopyServer, StationsCopyingAtOnceGetTheirOwnNumbers)
{
    auto second = account->Connect("E", "ewa");
    std::vector<QString> failures;
    std::mutex guard;
    const auto copyMany = [&](TSQLConnection *on) {
        for (int i = 0; i < 6; ++i)
            try {
                on->ExecuteQuery(QStringLiteral("CALL C_Zelto_CloneTools('ZM.2.ZM', '{Z2}', '', 'Rodzaj=87', '', '', '')"));
            } catch (const Exception &e) {
                const std::lock_guard lock(guard);
                failures.push_back(e.Message());
            }
    };
    std::thread a(copyMany, station.get()), b(copyMany, second.get());
    a.join();
    b.join();
    EXPECT_TRUE(failures.empty()) << (failures.empty() ? std::string() : failures.front().toStdString());
    EXPECT_EQ(one("SELECT CONCAT(COUNT(*), '|', COUNT(DISTINCT nrzamw), '|', MIN(ilepoz)) FROM zmng WHERE rodzaj = 87"),
              QStringLiteral("12|12|1"));
}

// A copy killed in the middle (waiting for the VAT table, after its header
// and lines were written) leaves nothing of the copy.
TEST_F(OrdersCopyServer, ACopyKilledInTheMiddleLeavesNothing)
{
    auto victim = account->Connect("E", "ewa");
    const int before = orders();
    EXPECT_EQ(KillCallWaitingForTable(*conn, *victim, QStringLiteral("zmng_vat"),
                                      QStringLiteral("CALL C_Zelto_CloneTools('ZM.2.ZM', '{Z1}', '', 'Rodzaj=-1', '', '', '')")),
              QString());
    EXPECT_EQ(orders(), before);
    EXPECT_EQ(one("SELECT COUNT(*) FROM zmpo WHERE idnng NOT IN (SELECT GUID FROM zmng)"), QStringLiteral("0"));
}

// The copy road of the register: the date asked (the next working day
// offered), a counterparty's order of the source's kind due that day asks
// first even for the plain copy; no positions, no copy and no question.
TEST_F(OrdersCopyServer, TheCopyAsksTheDateAndWarnsOfAnOrderOfThatDay)
{
    QString key;
    screen->Values = {Variant(QDateToDateTime(QDate(2027, 3, 10)))};
    screen->Answers = {false};
    EXPECT_FALSE(TOrdersCopy::CloneOrder(QStringLiteral("{Z1}"), key, TOrdersCopy::KeepKind, false));
    EXPECT_EQ(screen->Calls.filter(TOrdersCopy::SameDayQuestion).size(), 1) << screen->Calls.join(u'|').toStdString();
    EXPECT_TRUE(screen->Calls.first().contains(QStringLiteral("2027-03-08"))) << screen->Calls.first().toStdString();
    screen->Calls.clear();
    screen->Values = {Variant(QDateToDateTime(QDate(2027, 3, 11)))};
    ASSERT_TRUE(TOrdersCopy::CloneOrder(QStringLiteral("{Z1}"), key, TOrdersCopy::KeepKind, false));
    EXPECT_TRUE(screen->Calls.filter(TOrdersCopy::SameDayQuestion).isEmpty());
    EXPECT_TRUE(copyOf(key).startsWith(QStringLiteral("27|0|1|0|2027-03-11|")));
    // Cancelling the date makes nothing; an order without positions asks nothing.
    const int before = orders();
    screen->Calls.clear();
    EXPECT_FALSE(TOrdersCopy::CloneOrder(QStringLiteral("{Z1}"), key, 87, false));
    EXPECT_FALSE(TOrdersCopy::CloneOrder(QStringLiteral("{Z4}"), key, -1, false));
    EXPECT_EQ(screen->Calls.size(), 1);
    EXPECT_EQ(orders(), before);
    // The conversions of the register's clone actions.
    EXPECT_EQ(TOrdersCopy::ConversionKind(TOrdersCopy::cvAsSupplierOrder, 91), 0);
    EXPECT_EQ(TOrdersCopy::ConversionKind(TOrdersCopy::cvAsJobOrder, 91), 73);
    EXPECT_EQ(TOrdersCopy::ConversionKind(TOrdersCopy::cvAsImportOrder, 52), 74);
    EXPECT_EQ(TOrdersCopy::ConversionKind(TOrdersCopy::cvAsOffer, 27), 0);
}

// The clone of chosen positions: the server's table of the order's current
// lines (a line whose goods are gone not available), the ticks, dates and
// quantities typed reach it; only ticked available lines of that order are
// copied, whatever else the station writes into the table; the next
// selection shows what was copied; the clean call drops the table.
TEST_F(OrdersCopyServer, TheChosenPositionsAreCopiedWithWhatWasTyped)
{
    exec("UPDATE TowrNg SET deleted = 1 WHERE GUID = '{T3}'");
    auto rows = TOrdersCopy::PrepareSelection(QStringLiteral("{Z1}"), 27);
    ASSERT_TRUE(rows);
    QStringList seen;
    for (rows->First(); !rows->Eof(); rows->Next())
        seen << rows->FieldByName(QStringLiteral("towrsymb"))->AsString() + u':' +
                    rows->FieldByName(QStringLiteral("checked"))->AsString();
    EXPECT_EQ(seen.join(u','), QStringLiteral("MLK:0,SER:0,OLD:2"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        rows->Edit();
        const QString symbol = rows->FieldByName(QStringLiteral("towrsymb"))->AsString();
        rows->FieldByName(QStringLiteral("checked"))->SetAsInteger(symbol == u"SER"_qs ? 0 : 1);
        if (symbol == u"MLK"_qs) {
            rows->FieldByName(QStringLiteral("ilosc"))->SetAsFloat(2.5);
            rows->FieldByName(QStringLiteral("terminrealizacji"))->SetAsDateTime(QDateToDateTime(QDate(2027, 5, 2)));
            rows->FieldByName(QStringLiteral("info"))->SetAsString(QStringLiteral("pół palety"));
        }
        rows->Post();
    }
    TOrdersCopy::WriteSelection(rows.get());
    // Another session's selection is its own: its apply copies none of these ticks.
    {
        auto other = account->Connect("E", "ewa");
        other->ExecuteDirect(QStringLiteral("CALL C_Zelto_CloneTools('ZM.2.ZM.SELECT.POZ.PREPARE', '{Z1}', '', 'Rodzaj=27', "
                                            "'', '', '')"));
        auto answer = other->ExecuteQuery(QStringLiteral("CALL C_Zelto_CloneTools('ZM.2.ZM.POZ.SELECT.POZ.APPLY', '{Z1}', '', "
                                                         "'Rodzaj=87', '', '', '')"));
        EXPECT_EQ(VarToStr(answer->Value(0, 0)), QStringLiteral("Nie zaznaczono żadnej pozycji do klonowania."));
    }
    // Rows the station adds: another order's line, another group's line.
    station->ExecuteDirect(QStringLiteral("INSERT INTO t_zmpo_select (guid, checked, ilosc) VALUES ('{R1}', 1, 9), "
                                          "('{Q1}', 1, 9), ('{P0}', 1, 9)"));
    const QString msg = TOrdersCopy::ApplySelection(QStringLiteral("{Z1}"), 87);
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Utworzono zamówienie"))) << msg.toStdString();
    const QString guid = one("SELECT GUID FROM zmng WHERE rodzaj = 87");
    EXPECT_EQ(copyOf(guid), QStringLiteral("87|0|0|1|2027-03-08|1|1|7.50|MLK:0:3:2.50:0.00"));
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT_WS('|', terminrealizacji, info, klon_zrodlo, CAST(wartbrt AS DECIMAL(9,2))) "
                                 "FROM zmpo WHERE idnng = '%1'").arg(guid)),
              QStringLiteral("2027-05-02|pół palety|{P1}|9.23"));
    EXPECT_TRUE(refused("SELECT * FROM t_zmpo_select").contains(QStringLiteral("t_zmpo_select")));
    rows = TOrdersCopy::PrepareSelection(QStringLiteral("{Z1}"), 27);
    ASSERT_TRUE(rows->Locate(QStringLiteral("towrsymb"), Variant(QStringLiteral("MLK"))));
    EXPECT_EQ(rows->FieldByName(QStringLiteral("Wygenerowano"))->AsFloat(), 2.5);
    TOrdersCopy::CleanSelection(QStringLiteral("{Z1}"), 27);
    EXPECT_FALSE(refused("SELECT * FROM t_zmpo_select").isEmpty());
    // Nothing ticked: no order, the message says so.
    TOrdersCopy::PrepareSelection(QStringLiteral("{Z1}"), 27);
    const int before = orders();
    EXPECT_EQ(TOrdersCopy::ApplySelection(QStringLiteral("{Z1}"), 27),
              QStringLiteral("Nie zaznaczono żadnej pozycji do klonowania."));
    EXPECT_EQ(orders(), before);
    // Another group's order is not prepared.
    exec("UPDATE zmng SET ugrpGUID = '{G-OTHER}' WHERE GUID = '{Z3}'");
    EXPECT_TRUE(refused("CALL C_Zelto_CloneTools('ZM.2.ZM.SELECT.POZ.PREPARE', '{Z3}', '', 'Rodzaj=27', '', '', '')")
                    .contains(QStringLiteral("nie masz do niego dostępu")));
}

// Moving lines: only the lines nothing realised are offered; the ticked ones
// go to the order chosen among the counterparty's open orders of the kind,
// both orders counted again; another counterparty's order, a closed one or
// a line of another order are refused or left alone.
TEST_F(OrdersCopyServer, TheTickedLinesMoveToAnotherOpenOrderOfTheCounterparty)
{
    auto rows = TOrdersMove::Init(QStringLiteral("{Z1}"));
    QStringList offered;
    for (rows->First(); !rows->Eof(); rows->Next())
        offered << rows->FieldByName(QStringLiteral("TowrSymb"))->AsString();
    EXPECT_EQ(offered.join(u','), QStringLiteral("SER,OLD"));
    auto targets = TOrdersMove::Destinations();
    QStringList names;
    for (targets->First(); !targets->Eof(); targets->Next())
        names << targets->FieldByName(QStringLiteral("NrZamw"))->AsString();
    EXPECT_EQ(names.join(u','), QStringLiteral("ZM OO/2,ZM OO/4"));
    ASSERT_TRUE(rows->Locate(QStringLiteral("TowrSymb"), Variant(QStringLiteral("SER"))));
    rows->Edit();
    rows->FieldByName(QStringLiteral("checked"))->SetAsInteger(1);
    rows->Post();
    TOrdersMove::ApplyChecks(rows.get());
    // A line of another order and the realised milk ticked by hand.
    station->ExecuteDirect(QStringLiteral("INSERT INTO t_zelto_zam_przepinanie_poz (GUID, checked) VALUES ('{R1}', 1), "
                                          "('{P1}', 1)"));
    EXPECT_TRUE(refused("CALL zelto_zam_przepinanie_poz('przepnij', '{Z3}', '', '', '')")
                    .contains(QStringLiteral("nie można przenieść")));
    exec("UPDATE zmng SET status = 8 WHERE GUID = '{Z4}'");
    EXPECT_TRUE(refused("CALL zelto_zam_przepinanie_poz('przepnij', '{Z4}', '', '', '')")
                    .contains(QStringLiteral("nie można przenieść")));
    station->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    EXPECT_TRUE(refused("CALL zelto_zam_przepinanie_poz('przepnij', '{Z2}', '', '', '')")
                    .contains(QStringLiteral("otwartej transakcji")));
    station->ExecuteDirect(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(TOrdersMove::Finish(QStringLiteral("{Z2}"), QStringLiteral("{Z1}")), QStringLiteral("Przeniesiono pozycji: 1."));
    EXPECT_EQ(one("SELECT GROUP_CONCAT(CONCAT(GUID, '>', idnng, ':', wersja, ':', lp) ORDER BY GUID) FROM zmpo"),
              QStringLiteral("{P0}>{Z1}:0:1,{P1}>{Z1}:1:1,{P2}>{Z2}:0:2,{P3}>{Z1}:1:3,{Q1}>{Z2}:0:1,{R1}>{Z3}:0:1"));
    EXPECT_EQ(one("SELECT GROUP_CONCAT(CONCAT(GUID, ':', ilepoz, ':', CAST(netto AS DECIMAL(9,2))) ORDER BY idn) FROM zmng "
                  "WHERE GUID IN ('{Z1}', '{Z2}')"),
              QStringLiteral("{Z1}:2:35.00,{Z2}:2:86.00"));
    EXPECT_FALSE(refused("SELECT * FROM t_zelto_zam_przepinanie_poz").isEmpty());
    // Without the right to change the destination's kind nothing moves.
    TOrdersMove::Init(QStringLiteral("{Z1}"));
    station->ExecuteDirect(QStringLiteral("UPDATE t_zelto_zam_przepinanie_poz SET checked = 1"));
    GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("zmng|rodzaj|OO"), 1);
    EXPECT_FALSE(refused("CALL zelto_zam_przepinanie_poz('przepnij', '{Z2}', '', '', '')").isEmpty());
    EXPECT_EQ(one("SELECT COUNT(*) FROM zmpo WHERE idnng = '{Z2}'"), QStringLiteral("2"));
}

// Two stations moving the same line at once, each to another order: it
// lands in one of them, the other station is told nothing moved.
TEST_F(OrdersCopyServer, TwoStationsMovingOneLineMoveItOnce)
{
    auto second = account->Connect("E", "ewa");
    for (TSQLConnection *on : {station.get(), second.get()}) {
        on->ExecuteDirect(QStringLiteral("CALL zelto_zam_przepinanie_poz('init', '{Z1}', '', '', '')"));
        on->ExecuteDirect(QStringLiteral("UPDATE t_zelto_zam_przepinanie_poz SET checked = 1 WHERE GUID = '{P2}'"));
    }
    QStringList answers;
    std::mutex guard;
    const auto move = [&](TSQLConnection *on, const char *to) {
        try {
            auto r = on->ExecuteQuery(QStringLiteral("CALL zelto_zam_przepinanie_poz('przepnij', '%1', '', '', '')")
                                          .arg(QString::fromLatin1(to)));
            const std::lock_guard lock(guard);
            answers << VarToStr(r->Value(0, 0));
        } catch (const Exception &e) {
            const std::lock_guard lock(guard);
            answers << e.Message();
        }
    };
    std::thread a(move, station.get(), "{Z2}"), b(move, second.get(), "{Z4}");
    a.join();
    b.join();
    answers.sort();
    EXPECT_EQ(answers.join(u'|'), QStringLiteral("Nie przeniesiono żadnej pozycji.|Przeniesiono pozycji: 1."));
    EXPECT_EQ(one("SELECT COUNT(*) FROM zmpo WHERE GUID = '{P2}' AND idnng IN ('{Z2}', '{Z4}')"), QStringLiteral("1"));
    EXPECT_EQ(one("SELECT SUM(ilepoz) FROM zmng WHERE GUID IN ('{Z1}', '{Z2}', '{Z4}')"), QStringLiteral("4"));
}

// An offer made an order on the server: to a supplier of the warehouse
// chosen (the key the station made, never one taken), or to a customer
// under "ZM_TWORZ_ZAM_Z_OFERTY", its lines issued from the warehouse and
// the offer marked realised (a standing offer stays open).
TEST_F(OrdersCopyServer, AnOfferBecomesASupplierOrCustomerOrder)
{
    exec("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) VALUES (2, 'B'), (3, 'C')");
    exec("INSERT INTO zmng (idn, GUID, rodzaj, kontrGUID, nrzamw, wersja, terminrealizacji, datawystaw, zamwpermn) VALUES "
         "(20, '{F1}', 87, '{K1}', 'ZM OF/1', 0, '2027-03-06', '2027-03-01', 0), "
         "(21, '{F2}', 87, '{K1}', 'ZM OF/2', 0, '2027-03-06', '2027-03-01', 1)");
    exec("INSERT INTO zmpo (GUID, idnng, idntowr, towrsymb, rodzaj, wersja, lp, ilosc, MagTyp, cenanet, wartnet, wartbrt, "
         "idnmagazyn) VALUES ('{O1}', '{F1}', '{T1}', 'MLK', 87, 0, 1, 3, 3, 3, 9, 11.07, 1), "
         "('{O2}', '{F2}', '{T1}', 'MLK', 87, 0, 1, 1, 3, 3, 3, 3.69, 1)");
    const QString key = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
    const auto call = [this](const QString &sql) { return refused(sql); };
    EXPECT_EQ(call(QStringLiteral("CALL C_Zelto_CloneTools('ZM.ZAOF.2.ZMDD', '{F1}', '%1', 'idnmagazyn=2&magazynwys=2&', "
                                  "'', '', '')").arg(key)),
              QString());
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT_WS('|', h.rodzaj, h.idnmagazyn, h.magazynwys, p.idnmagazyn, p.MagTyp) FROM "
                                 "zmng h JOIN zmpo p ON p.idnng = h.GUID WHERE h.GUID = '%1'").arg(key)),
              QStringLiteral("28|2|2|2|0"));
    const struct {
        const char *Name, *Sql, *Told;
    } cases[] = {
        {"a key taken", "CALL C_Zelto_CloneTools('ZM.ZAOF.2.ZMDD', '{F1}', '{11111111-2222-3333-4444-555555555555}', "
                        "'idnmagazyn=2&magazynwys=2&', '', '', '')", "już istnieje"},
        {"a key of an order", "CALL C_Zelto_CloneTools('ZM.ZAOF.2.ZMDD', '{F1}', '{Z1}', 'idnmagazyn=2&magazynwys=2&', '', '', '')",
         "już istnieje"},
        {"two warehouses", "CALL C_Zelto_CloneTools('ZM.ZAOF.2.ZMDD', '{F1}', '', 'idnmagazyn=2&magazynwys=3&', '', '', '')",
         "niepoprawny magazyn"},
        {"no warehouse", "CALL C_Zelto_CloneTools('ZM.ZAOF.2.ZMDD', '{F1}', '', 'idnmagazyn=9&magazynwys=9&', '', '', '')",
         "nie ma takiego magazynu"},
        {"not an offer", "CALL C_Zelto_CloneTools('ZM.OF.2.ZM', '{Z1}', '', 'Rodzaj=27', '', '3', '')", "tylko dla ofert"},
        {"no right to make the order", "CALL C_Zelto_CloneTools('ZM.OF.2.ZM', '{F1}', '', 'Rodzaj=27', '', '3', '')",
         "ZM_TWORZ_ZAM_Z_OFERTY"},
        {"another kind", "CALL C_Zelto_CloneTools('ZM.OF.2.ZM', '{F1}', '', 'Rodzaj=28', '', '3', '')", "niepoprawny rodzaj"},
    };
    GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("ZM_TWORZ_ZAM_Z_OFERTY"), 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(refused(c.Sql).contains(QString::fromUtf8(c.Told))) << refused(c.Sql).toStdString();
    }
    GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("ZM_TWORZ_ZAM_Z_OFERTY"), 1);
    const TOrdersCopy::TCopied order = TOrdersCopy::OrderFromOffer(QStringLiteral("{F1}"), 27, 3);
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT_WS('|', h.rodzaj, h.idnmagazyn, p.idnmagazyn, p.MagTyp, h.ilepoz) FROM zmng h "
                                 "JOIN zmpo p ON p.idnng = h.GUID WHERE h.GUID = '%1'").arg(order.GUID)),
              QStringLiteral("27|3|3|2|1"));
    EXPECT_TRUE(refused("CALL C_Zelto_CloneTools('ZM.OF.2.ZM', '{F1}', '', 'Rodzaj=27', '', '3', '')")
                    .contains(QStringLiteral("już zrealizowana")));
    TOrdersCopy::OrderFromOffer(QStringLiteral("{F2}"), 52, 2);
    EXPECT_EQ(one("SELECT GROUP_CONCAT(CONCAT(GUID, ':', status) ORDER BY idn) FROM zmng WHERE GUID IN ('{F1}', '{F2}')"),
              QStringLiteral("{F1}:2,{F2}:0"));
    // Without the right to change offers the offer stays and nothing is made.
    exec("UPDATE zmng SET status = 0 WHERE GUID = '{F1}'");
    const int before = orders();
    GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("zmng|rodzaj|OF"), 1);
    EXPECT_FALSE(refused("CALL C_Zelto_CloneTools('ZM.OF.2.ZM', '{F1}', '', 'Rodzaj=27', '', '3', '')").isEmpty());
    EXPECT_EQ(orders(), before);
    EXPECT_EQ(one("SELECT status FROM zmng WHERE GUID = '{F1}'"), QStringLiteral("0"));
}

}   // namespace
