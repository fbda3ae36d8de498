// The order planning by districts on the real server, as a logged station
// and as an attacker holding the program's account would call it: the
// districts, customers and proposal the server prepares, the two builds
// (server and client) compared over generated plans, and the server build
// against tampered tables, open transactions, a kill and two stations.

#include "orders/planning/C_Dyspozytor.h"
#include "orders/planning/OrderPlanning.h"
#include "orders/planning/TripPlanning.h"

#include "support/WorkFixture.h"
#include "trade/documents/tests/SessionAccount.h"
#include "trade/registers/tests/ServerRights.h"

#include "connection/SqlWork.h"
#include "core/DateTime.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "services/ScriptedScreenApplication.h"

#include <QScopeGuard>

#include <map>
#include <random>
#include <set>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class OrderPlanningServer : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        Services::Install<TScreenApplication>(screen);
        for (const char *sql : {"DELETE FROM zmng", "DELETE FROM zmpo", "DELETE FROM TowrNg", "DELETE FROM zmng_vat",
                                "DELETE FROM erp_area_nodes", "DELETE FROM kontrah", "DELETE FROM Magazyny"})
            exec(sql);
        exec("INSERT INTO Magazyny (IdnMagazynu, Opis, primarymag, ugrpguid) VALUES (1, 'Główny', 1, 'ALL'), "
             "(3, 'Trasy G1', 1, '{G1}')");
        exec("INSERT INTO TowrNg (GUID, symbol, nazwa, waga) VALUES ('{T1}', 'BUL', 'Bułka', 0.125), "
             "('{T2}', 'MLK', 'Mleko', 1.03)");
        exec("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{K1}', 'K1', 'Sklep pierwszy'), "
             "('{K2}', 'K2', 'Sklep drugi'), ('{K3}', 'K3', 'Nowy sklep'), ('{K4}', 'K4', 'Obcy sklep')");
        // Two districts: R1 of the station's group, R2 of another one.
        exec("INSERT INTO erp_area_nodes (GUID, Type, Symbol, Nazwa, ugrpGUID) VALUES "
             "('{R1}', 'REW', 'R1', 'Trasa pierwsza', '{G1}'), ('{R2}', 'REW', 'R2', 'Trasa obca', '{G2}')");
        exec("INSERT INTO erp_area_nodes (GUID, Type, KontrGUID, Nazwa, ParentGUID, numer_na_trasie) VALUES "
             "('{L1}', 'LOC', '{K1}', 'Gdańsk 1', '{R1}', 2), ('{L2}', 'LOC', '{K2}', 'Gdańsk 2', '{R1}', 1), "
             "('{L3}', 'LOC', '{K3}', 'Gdańsk 3', '{R1}', 3), ('{L4}', 'LOC', '{K4}', 'Sopot', '{R2}', 1)");
        // Last week's orders: K1 twice (the later one is repeated), K2 once,
        // K4 of the other group; K3 never ordered.
        exec("INSERT INTO zmng (idn, GUID, rodzaj, kontrGUID, nrzamw, wersja, terminrealizacji, datawystaw, waluta, "
             "ugrpGUID, idnmagazyn, magazynwys) VALUES "
             "(10, '{Z0}', 27, '{K1}', 'ZM OO/0', 0, CURDATE() - INTERVAL 9 DAY, CURDATE() - INTERVAL 10 DAY, 0, '{G1}', 1, 1), "
             "(11, '{Z1}', 27, '{K1}', 'ZM OO/1', 0, CURDATE() - INTERVAL 2 DAY, CURDATE() - INTERVAL 3 DAY, 0, '{G1}', 1, 1), "
             "(12, '{Z2}', 27, '{K2}', 'ZM OO/2', 0, CURDATE() - INTERVAL 4 DAY, CURDATE() - INTERVAL 5 DAY, 0, '{G1}', 1, 1), "
             "(13, '{Z4}', 27, '{K4}', 'ZM OO/4', 0, CURDATE() - INTERVAL 4 DAY, CURDATE() - INTERVAL 5 DAY, 0, '{G2}', 1, 1)");
        exec("INSERT INTO zmpo (GUID, idnng, idntowr, towrsymb, rodzaj, wersja, lp, ilosc, MagTyp, cenanet, wartnet, "
             "wartbrt, idnvat, idnmagazyn) VALUES "
             "('{P0}', '{Z0}', '{T1}', 'BUL', 27, 0, 1, 1, 2, 0.8, 0.8, 0.86, 1, 1), "
             "('{P1}', '{Z1}', '{T1}', 'BUL', 27, 0, 1, 40, 2, 0.8, 32, 34.56, 1, 1), "
             "('{P2}', '{Z1}', '{T2}', 'MLK', 27, 0, 2, 12, 2, 3.49, 41.88, 45.23, 1, 1), "
             "('{P3}', '{Z2}', '{T1}', 'BUL', 27, 0, 1, 25, 2, 0.8, 20, 21.6, 1, 1), "
             "('{P4}', '{Z4}', '{T2}', 'MLK', 27, 0, 1, 5, 2, 3.49, 17.45, 18.85, 1, 1)");
        DropServerRights(*conn, Db().Name(), u"E"_s);
        GrantServerRight(*conn, Db().Name(), u"E"_s, u"zmng|rodzaj|OO"_s, 4);
        exec(u"INSERT IGNORE INTO `%1_auth`.grupy_osob (osobaGUID, grupaGUID) VALUES ('E', '{G1}')"_s.arg(Db().Name()));
        account = std::make_unique<TestSessionAccount>(*conn, conn->Params(), Db().Name(),
                                                       u"t178plan_%1"_s.arg(::getpid()), u"Plan.178x"_s);
        station = account->Connect("E", "ewa");
        work->SetConnectionIfSQL(station.get());
    }
    void TearDown() override
    {
        work->SetConnectionIfSQL(conn.get());
        station.reset();
        account.reset();
        DropServerRights(*conn, Db().Name(), u"E"_s);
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
    QString refused(const QString &sql, TSQLConnection *on = nullptr)
    {
        try {
            (on ? on : station.get())->ExecuteQuery(sql);
        } catch (const Exception &e) {
            return e.Message();
        }
        return QString();
    }
    static QDate tomorrow() { return QDate::currentDate().addDays(1); }
    // The planning walked up to the planner with every district marked.
    std::unique_ptr<TClientDataSet> plan(TOrderPlanning &p, const QDate &day = tomorrow())
    {
        auto districts = p.InitOrderPlanning(day, TOrderPlanning::crLongTerm, false);
        for (districts->First(); !districts->Eof(); districts->Next()) {
            districts->Edit();
            districts->FieldByName(u"checked"_s)->SetAsInteger(1);
            districts->Post();
        }
        p.ApplyDistricts(districts.get());
        auto customers = p.LoadPlanningCustomers();
        p.ApplyCustomers(customers.get());
        return p.LoadOrderPlanner();
    }
    int newOrders() { return one("SELECT COUNT(*) FROM zmng WHERE idn > 13").toInt(); }
    // Each new order as customer|due|lines|net|gross|warehouse, by customer.
    QString built()
    {
        return one("SELECT GROUP_CONCAT(CONCAT_WS('|', kontrGUID, terminrealizacji = CURDATE() + INTERVAL 1 DAY, ilepoz, "
                   "CAST(netto AS DECIMAL(12,2)), CAST(brutto AS DECIMAL(12,2)), idnmagazyn, nrzamw <> '') "
                   "ORDER BY kontrGUID, netto SEPARATOR ';') FROM zmng WHERE idn > 13");
    }
    std::shared_ptr<TScriptedScreenApplication> screen = std::make_shared<TScriptedScreenApplication>();
    std::unique_ptr<TestSessionAccount> account;
    std::unique_ptr<TSQLConnection> station;
};

QString column(TDataSet *ds, const QString &name)
{
    QStringList out;
    for (ds->First(); !ds->Eof(); ds->Next())
        out << ds->FieldByName(name)->AsString();
    return out.join(u',');
}

}   // namespace

// The pages' tables as the station's person sees them: only the district
// of its group; its customers by route, the one that never ordered unmarked
// on entry; the proposal the lines of each customer's latest order.
TEST_F(OrderPlanningServer, ThePlanHoldsOnlyWhatThePersonSeesAndRepeatsTheLatestOrders)
{
    TOrderPlanning p;
    auto districts = p.InitOrderPlanning(tomorrow(), TOrderPlanning::crLongTerm, true);
    EXPECT_EQ(column(districts.get(), u"ID"_s), u"{R1}"_s);
    EXPECT_EQ(districts->FieldByName(u"checked"_s)->AsInteger(), 0);
    districts->Edit();
    districts->FieldByName(u"checked"_s)->SetAsInteger(1);
    districts->Post();
    p.ApplyDistricts(districts.get());
    auto customers = p.LoadPlanningCustomers();
    customers->SetIndexFieldNames(u"numer_na_trasie"_s);
    EXPECT_EQ(column(customers.get(), u"Symbol"_s), u"K2,K1,K3"_s);
    EXPECT_EQ(column(customers.get(), u"iloscZam"_s), u"1,2,0"_s);
    EXPECT_EQ(column(customers.get(), u"Checked"_s), u"1,1,0"_s);
    p.ApplyCustomers(customers.get());
    auto planner = p.LoadOrderPlanner();
    EXPECT_EQ(column(planner.get(), u"GUID_zmpo"_s), u"{P3},{P1},{P2}"_s);
    EXPECT_EQ(column(planner.get(), u"Rewir_Nazwa"_s), u"Trasa pierwsza,Trasa pierwsza,Trasa pierwsza"_s);
    // The station's person argument is only a name: the server plans for the session's.
    EXPECT_EQ(p.Args.Person, QString());
    // The short-term range looks two weeks back... and sees the same orders here.
    auto shortRange = p.InitOrderPlanning(tomorrow(), TOrderPlanning::crShortTerm, false);
    EXPECT_EQ(shortRange->RecordCount(), 1);
}

// The planner's weight sum, before every post: 0.125 × 3 stores 0.375, and
// the rounding is half away from zero at the sixth decimal.
TEST(OrderPlanningWeight, QuantityTimesWeightRoundedToSixDecimals)
{
    const struct {
        double Quantity, Weight, Sum;
    } cases[] = {{3, 0.125, 0.375}, {1, 0.0000005, 0.000001}, {-1, 0.0000005, -0.000001}, {2.5, 1.03, 2.575},
                 {0, 5, 0}, {1000, 0.333333333, 333.333333}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Quantity);
        EXPECT_DOUBLE_EQ(TOrderPlanning::OrderedWeight(c.Quantity, c.Weight), c.Sum);
    }
    EXPECT_EQ(TOrderPlanning::ServerLineText(QString()), u"??? Brak informacji z serwera"_s);
    EXPECT_EQ(TOrderPlanning::ServerLineText(u"x"_s), u"x"_s);
}

TEST_F(OrderPlanningServer, EditingAPlannerRowStoresItsWeightSum)
{
    TOrderPlanning p;
    auto planner = plan(p);
    ASSERT_TRUE(planner->Locate(u"GUID_zmpo"_s, Variant(u"{P3}"_s)));
    planner->Edit();
    planner->FieldByName(u"ilosc"_s)->SetAsFloat(3);
    planner->Post();
    EXPECT_DOUBLE_EQ(planner->FieldByName(u"towrwagasuma"_s)->AsFloat(), 0.375);
    p.ApplyPlanner(planner.get());
    EXPECT_EQ(one(u"SELECT CONCAT(ilosc, '|', towrwagasuma) FROM t_plan_wyjazdy_zmng_zmpo WHERE GUID_zmpo = '{P3}'"_s,
                  station.get()),
              u"3|0.375"_s);
}

// The server build: one numbered order per customer, from the group's
// primary warehouse, the lines at the planned quantities; the built lines
// leave the planner, so a second build makes nothing and says so.
TEST_F(OrderPlanningServer, TheServerBuildMakesOneNumberedOrderPerCustomer)
{
    TOrderPlanning p;
    auto planner = plan(p);
    ASSERT_TRUE(planner->Locate(u"GUID_zmpo"_s, Variant(u"{P2}"_s)));
    planner->Edit();
    planner->FieldByName(u"checked"_s)->SetAsInteger(0);
    planner->Post();
    ASSERT_TRUE(planner->Locate(u"GUID_zmpo"_s, Variant(u"{P1}"_s)));
    planner->Edit();
    planner->FieldByName(u"ilosc"_s)->SetAsFloat(10);
    planner->FieldByName(u"Uwagi"_s)->SetAsString(u"'); DELETE FROM zmng; --"_s);
    planner->Post();
    p.ApplyPlanner(planner.get());
    const auto lines = p.BuildOnServer();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_FALSE(lines[0].Error);
    EXPECT_TRUE(lines[0].Text.contains(u"\"K2\""_s)) << lines[0].Text.toStdString();
    EXPECT_TRUE(lines[1].Text.contains(u"\"K1\""_s)) << lines[1].Text.toStdString();
    EXPECT_EQ(built(), u"{K1}|1|1|8.00|8.64|3|1;{K2}|1|1|20.00|21.60|3|1"_s);
    EXPECT_EQ(one("SELECT info FROM zmpo p JOIN zmng h ON h.GUID = p.idnng WHERE h.idn > 13 AND h.kontrGUID = '{K1}'"),
              u"'); DELETE FROM zmng; --"_s);
    EXPECT_EQ(one("SELECT CreatorGUID FROM zmng WHERE idn > 13 LIMIT 1"), u"E"_s);
    const auto again = p.BuildOnServer();
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again[0].Text, TOrderPlanning::BuildEndedSilently);
    EXPECT_EQ(newOrders(), 2);
}

// The two builds of one plan store the same figures: generated plans (the
// quantities and marks at random) built once on the client, row by row and
// grouped per customer, and once on the server.
TEST_F(OrderPlanningServer, ClientAndServerBuildsStoreTheSameOrders)
{
    std::mt19937 rnd(178);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        QList<std::pair<QString, std::pair<double, int>>> choice;
        for (const char *g : {"{P1}", "{P2}", "{P3}"})
            choice.append({QString::fromLatin1(g), {double(1 + rnd() % 400) / 4, int(rnd() % 4 != 0)}});
        const auto planWith = [&](TOrderPlanning &p) {
            auto planner = plan(p);
            for (const auto &[g, v] : choice) {
                EXPECT_TRUE(planner->Locate(u"GUID_zmpo"_s, Variant(g)));
                planner->Edit();
                planner->FieldByName(u"ilosc"_s)->SetAsFloat(v.first);
                planner->FieldByName(u"checked"_s)->SetAsInteger(v.second);
                planner->Post();
            }
            p.ApplyPlanner(planner.get());
            return planner;
        };
        QStringList results;
        for (int road = 0; road < 2; ++road) {
            exec("DELETE FROM zmpo WHERE idnng IN (SELECT GUID FROM zmng WHERE idn > 13)");
            exec("DELETE FROM zmng WHERE idn > 13");
            TOrderPlanning p;
            auto planner = planWith(p);
            const auto lines = road == 0 ? p.BuildOnServer() : p.BuildOnClient(planner.get(), TOrderPlanning::cgPerCustomer);
            for (const auto &l : lines)
                EXPECT_FALSE(l.Error) << l.Text.toStdString();
            results << built();
        }
        EXPECT_EQ(results[0], results[1]);
    }
}

// The client build as the wizard runs it: each marked row its own order
// with one line, an unmarked row nothing and no line.
TEST_F(OrderPlanningServer, TheClientBuildSavesOneOrderPerMarkedRow)
{
    TOrderPlanning p;
    auto planner = plan(p);
    ASSERT_TRUE(planner->Locate(u"GUID_zmpo"_s, Variant(u"{P2}"_s)));
    planner->Edit();
    planner->FieldByName(u"checked"_s)->SetAsInteger(0);
    planner->Post();
    const auto lines = p.BuildOnClient(planner.get());
    ASSERT_EQ(lines.size(), 2);
    for (const auto &l : lines) {
        EXPECT_FALSE(l.Error) << l.Text.toStdString();
        EXPECT_TRUE(l.Text.startsWith(u"Stworzono zamówienie dla kontrahenta: "_s));
    }
    EXPECT_EQ(built(), u"{K1}|1|1|32.00|34.56|3|1;{K2}|1|1|20.00|21.60|3|1"_s);
}

// What the station's account may send around the build changes nothing it
// may not do: rows of a district and an order it does not see, a quantity
// of nothing, a date in the past, a planner table of its own making, an
// open or XA transaction, another session's tables, its own time zone.
TEST_F(OrderPlanningServer, TheServerBuildTakesOnlyWhatThePersonMayOrder)
{
    TOrderPlanning p;
    auto planner = plan(p);
    // Before the plan's first step nothing stands: the build says so.
    auto other = account->Connect("E", "ewa");
    EXPECT_TRUE(refused(u"CALL zelto_zmng_wyjazdy('2.0.planowanie.zamowien.Build.ZM', '', '', '0', '', '')"_s, other.get())
                    .contains(u"nie zostało rozpoczęte"_s));
    // Foreign and hostile rows put into the planner.
    station->ExecuteDirect(u"INSERT INTO t_plan_wyjazdy_zmng_zmpo (GUID_zmpo, GUID_rewir, GUID_zmng, KontrGUID, IdnTowr, "
                           "ilosc, checked, TerminRealizacji) VALUES "
                           "('{P4}', '{R2}', '{Z4}', '{K4}', '{T2}', 5, 1, CURDATE() + INTERVAL 1 DAY), "
                           "('{P0}', '{R1}', '{Z0}', '{K1}', '{T1}', 1, 1, CURDATE() - INTERVAL 1 DAY)"_s);
    station->ExecuteDirect(u"UPDATE t_plan_wyjazdy_zmng_zmpo SET ilosc = 0 WHERE GUID_zmpo = '{P2}'"_s);
    station->ExecuteDirect(u"UPDATE t_plan_wyjazdy_zmng_zmpo SET GUID_rewir = '{R2}' WHERE GUID_zmpo = '{P3}'"_s);
    // Inside the caller's transaction the build refuses and leaves it open.
    station->ExecuteDirect(u"START TRANSACTION"_s);
    EXPECT_TRUE(refused(u"CALL zelto_zmng_wyjazdy('2.0.planowanie.zamowien.Build.ZM', '', '', '0', '', '')"_s)
                    .contains(u"wewnątrz otwartej transakcji"_s));
    station->ExecuteDirect(u"ROLLBACK"_s);
    station->ExecuteDirect(u"XA START 'plan178'"_s);
    EXPECT_FALSE(refused(u"CALL zelto_zmng_wyjazdy('2.0.planowanie.zamowien.Build.ZM', '', '', '0', '', '')"_s).isEmpty());
    station->ExecuteDirect(u"XA END 'plan178'"_s);
    station->ExecuteDirect(u"XA ROLLBACK 'plan178'"_s);
    EXPECT_EQ(newOrders(), 0);
    // The session's clock zone does not move the server's today.
    station->ExecuteDirect(u"SET time_zone = '-11:00'"_s);
    const auto lines = p.BuildOnServer();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].Error);
    EXPECT_TRUE(lines[0].Text.startsWith(u"Pominięto pozycji planu: 4"_s)) << lines[0].Text.toStdString();
    EXPECT_EQ(built(), u"{K1}|1|1|32.00|34.56|3|1"_s);
    // A made-up district table under the planning's name lists nothing the
    // person does not see.
    station->ExecuteDirect(u"DROP TEMPORARY TABLE IF EXISTS erp_area_nodes"_s);
    station->ExecuteDirect(u"CREATE TEMPORARY TABLE erp_area_nodes (GUID VARCHAR(38), Type VARCHAR(50), Symbol "
                           "VARCHAR(50), Nazwa VARCHAR(150), ugrpGUID VARCHAR(38), deleted INT, ParentGUID VARCHAR(38), "
                           "KontrGUID VARCHAR(38), numer_na_trasie INT)"_s);
    station->ExecuteDirect(u"INSERT INTO erp_area_nodes VALUES ('{R2}', 'REW', 'R2', 'x', '', 0, 'ALL', '', 0)"_s);
    auto districts = p.InitOrderPlanning(tomorrow(), TOrderPlanning::crLongTerm, true);
    EXPECT_EQ(column(districts.get(), u"ID"_s), u"{R1}"_s);
}

// A station killed while its build waits: none of its orders stands.
TEST_F(OrderPlanningServer, AKilledBuildLeavesNoOrder)
{
    TOrderPlanning p;
    auto planner = plan(p);
    p.ApplyPlanner(planner.get());
    EXPECT_EQ(KillCallWaitingForTable(*conn, *station, u"zmng_vat"_s,
                                      u"CALL zelto_zmng_wyjazdy('2.0.planowanie.zamowien.Build.ZM', '', '', '0', '', '')"_s),
              QString());
    EXPECT_EQ(newOrders(), 0);
    EXPECT_EQ(one("SELECT COUNT(*) FROM zmpo WHERE idnng NOT IN (SELECT GUID FROM zmng)"), u"0"_s);
}

// Several stations building their plans at once: every order numbered
// once, no number twice, none lost.
TEST_F(OrderPlanningServer, StationsBuildingAtOnceGetDistinctNumbers)
{
    constexpr int Stations = 4;
    std::vector<std::unique_ptr<TSQLConnection>> stations;
    for (int i = 0; i < Stations; ++i) {
        stations.push_back(account->Connect("E", "ewa"));
        TSqlWork w;
        w.SetConnectionIfSQL(stations.back().get());
        TOrderPlanning p(&w);
        auto d = p.InitOrderPlanning(tomorrow(), TOrderPlanning::crLongTerm, false);
        d->Edit();
        d->FieldByName(u"checked"_s)->SetAsInteger(1);
        d->Post();
        p.ApplyDistricts(d.get());
        auto c = p.LoadPlanningCustomers();
        p.ApplyCustomers(c.get());
        auto pl = p.LoadOrderPlanner();
        p.ApplyPlanner(pl.get());
    }
    std::vector<std::thread> threads;
    std::vector<QString> errors(Stations);
    for (int i = 0; i < Stations; ++i)
        threads.emplace_back([&, i] {
            try {
                auto r = stations[size_t(i)]->ExecuteQuery(
                    u"CALL zelto_zmng_wyjazdy('2.0.planowanie.zamowien.Build.ZM', '', '', '0', '', '')"_s);
                for (int row = 0; r && row < r->RowCount(); ++row)
                    if (VarToStr(r->Value(row, 1)) != u"0"_s)
                        errors[size_t(i)] = VarToStr(r->Value(row, 0));
            } catch (const Exception &e) {
                errors[size_t(i)] = e.Message();
            }
        });
    for (auto &t : threads)
        t.join();
    for (const QString &e : errors)
        EXPECT_EQ(e, QString());
    EXPECT_EQ(newOrders(), 2 * Stations);
    EXPECT_EQ(one("SELECT COUNT(DISTINCT nrzamw) FROM zmng WHERE idn > 13 AND nrzamw <> ''").toInt(), 2 * Stations);
}

// The dispatcher's shells: the district browse shell's deletion marks the
// district and its restoring clears the mark, only for a person with the
// right (also against a plain UPDATE of the station's account); the edit
// shell marks nothing; the day's lines and the drivers as the person sees them.
TEST_F(OrderPlanningServer, TheDispatcherShellsMarkDistrictsOnlyWithTheRight)
{
    TShellWyjazdyRewiry browse;
    TShellEWyjazdyRewiry edit;
    const QString deleted = u"SELECT deleted FROM erp_area_nodes WHERE GUID = '{R1}'"_s;
    EXPECT_FALSE(browse.MarkDeleted(Variant(u"{R1}"_s), 1));
    EXPECT_EQ(one(deleted), u"0"_s);
    EXPECT_TRUE(refused(u"UPDATE erp_area_nodes SET deleted = 1 WHERE GUID = '{R1}'"_s).contains(u"uprawnień"_s));
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"WyjazdyRewiry_widoczne_w_systemie"_s, 2);
    EXPECT_TRUE(browse.MarkDeleted(Variant(u"{R1}"_s), 1));
    EXPECT_EQ(one(deleted), u"1"_s);
    EXPECT_TRUE(browse.MarkDeleted(Variant(u"{R1}"_s), 0));
    EXPECT_EQ(one(deleted), u"0"_s);
    // Another group's district stays, whatever the right.
    EXPECT_FALSE(browse.MarkDeleted(Variant(u"{R2}"_s), 1));
    EXPECT_EQ(one("SELECT deleted FROM erp_area_nodes WHERE GUID = '{R2}'"), u"0"_s);
    EXPECT_FALSE(edit.MarkDeleted(Variant(u"{R1}"_s), 1));
    EXPECT_EQ(one(deleted), u"0"_s);

    QString sql;
    browse.GetDefaultSQL(sql);
    EXPECT_EQ(one(u"SELECT GROUP_CONCAT(GUID) FROM (%1) x"_s.arg(u"SELECT GUID FROM v_wyjazdy_rewiry"_s), station.get()),
              u"{R1}"_s);
    TShellDyspozytor day;
    TShellDyspozytorNieZrealizowane open;
    day.DispatchDate = QDateToDateTime(QDate::currentDate().addDays(-2));
    open.DispatchDate = day.DispatchDate;
    exec("UPDATE zmpo SET zrealizowano = ilosc WHERE GUID = '{P2}'");
    for (const auto &[shell, expected] :
         {std::pair<TShellDyspozytor *, const char *>{&day, "{P1},{P2}"}, {&open, "{P1}"}}) {
        shell->GetDefaultSQL(sql);
        SCOPED_TRACE(sql.toStdString());
        EXPECT_TRUE(sql.contains(u"'%1'"_s.arg(QDate::currentDate().addDays(-2).toString(Qt::ISODate))));
        auto rows = station->ExecuteQuery(sql);
        QStringList keys;
        for (int r = 0; rows && r < rows->RowCount(); ++r)
            keys << VarToStr(rows->Value(r, 0));
        EXPECT_EQ(keys.join(u','), QString::fromLatin1(expected));
    }
    TShellDyspozytorKierowcy drivers;
    drivers.GetDefaultSQL(sql);
    EXPECT_NO_THROW(station->ExecuteQuery(sql));
    EXPECT_TRUE(refused(u"CALL zelto_dyspozytorwizard('DROP', '', '', '', '', '', '', '')"_s).contains(u"nieznana"_s));
}

// The trip planning as the station's account: only the person's district
// is offered and taken; a line of another group's order written into the
// session's table goes on no trip; a trip of another group's district is
// refused, and so is the binding inside an open transaction.
TEST_F(OrderPlanningServer, TheTripTakesOnlyThePersonsDistrictAndOrders)
{
    exec("UPDATE zmng SET terminrealizacji = CURDATE() + INTERVAL 1 DAY WHERE GUID IN ('{Z1}', '{Z4}')");
    TTripPlanning p;
    auto districts = p.InitTripPlanning(tomorrow());
    EXPECT_EQ(column(districts.get(), u"Rew_GUID"_s), u"{R1}"_s);
    EXPECT_THROW(p.SetTripDistrict(u"{R2}"_s), Exception);
    p.SetTripDistrict(u"{R1}"_s);
    auto planner = p.LoadTripPlanner();
    EXPECT_EQ(column(planner.get(), u"GUID_zmpo"_s), u"{P1},{P2}"_s);
    station->ExecuteDirect(u"INSERT INTO t_plan_wyjazdow_wiz (GUID_zmpo, GUID_rewir, GUID_zmng, KontrGUID, IdnTowr, "
                           "checked) VALUES ('{P4}', '{R1}', '{Z4}', '{K4}', '{T2}', 1)"_s);
    TTripPlanning::TTrip trip;
    trip.NrWewn = u"W/2"_s;
    trip.StartTime = tomorrow();
    trip.AreaGUID = u"{R2}"_s;
    EXPECT_THROW(p.SaveTrip(trip), Exception);
    trip.AreaGUID = u"{R1}"_s;
    station->ExecuteDirect(u"START TRANSACTION"_s);
    EXPECT_THROW(p.SaveTrip(trip), Exception);
    station->ExecuteDirect(u"ROLLBACK"_s);
    QString message;
    const QString guid = p.SaveTrip(trip, &message);
    EXPECT_EQ(message, u"Przypisano zamówień do wyjazdu: 1"_s);
    EXPECT_EQ(one(u"SELECT GROUP_CONCAT(GUID ORDER BY GUID) FROM zmng WHERE wyjazdGUID = '%1'"_s.arg(guid)), u"{Z1}"_s);
    EXPECT_EQ(one(u"SELECT CONCAT(areaGUID, '|', ugrpguid) FROM crm_spedycje WHERE commisionGUID = '%1'"_s.arg(guid)),
              u"{R1}|{G1}"_s);
}

namespace {

// A customer of the unserved lists as the test computes it from the stored
// rows: prev|interval|next|latest open due date.
struct TUnservedRow {
    QDate Prev, Next, Open;
    int Interval = 0;
    QString Text() const
    {
        const auto d = [](const QDate &x) { return x.isValid() ? x.toString(u"yyyy-MM-dd"_s) : u"-"_s; };
        return u"%1|%2|%3|%4"_s.arg(d(Prev)).arg(Interval).arg(d(Next), d(Open));
    }
};

// Dates are read as 'yyyy-mm-dd' texts.
QDate dateOf(const Variant &v)
{
    const QString s = VarToStr(v);
    return s.isEmpty() ? QDate() : QDate::fromString(s.left(10), u"yyyy-MM-dd"_s);
}

QDate dateOf(TField *f) { return f->IsNull() ? QDate() : DateTimeToQDate(f->AsDateTime()); }

}   // namespace

// Generated customers on the person's district, another group's district
// and none, with orders of three groups, cancelled ones, versions and
// partly realised lines, and stored plans of the next sale: each list holds
// exactly the customers the test computes from the stored rows, with their
// dates.
TEST_F(OrderPlanningServer, TheUnservedListsHoldTheCustomersTheStoredRowsName)
{
    exec("DELETE FROM zelto_kontrah_info");
    std::mt19937 rnd(178);
    const auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    const QStringList groups{u"{G1}"_s, u"{G2}"_s, QString()};
    int idn = 100;
    for (int c = 0; c < 60; ++c) {
        const QString k = u"{KG%1}"_s.arg(c);
        exec(u"INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('%1', 'KG%2', 'Klient %2')"_s.arg(k).arg(c));
        if (const int where = pick(3); where < 2)
            exec(u"INSERT INTO erp_area_nodes (GUID, Type, KontrGUID, Nazwa, ParentGUID, numer_na_trasie) VALUES "
                 "('{LG%1}', 'LOC', '%2', 'Miejsce %1', '%3', %1)"_s.arg(c).arg(k, where ? u"{R2}"_s : u"{R1}"_s));
        for (int o = pick(4); o > 0; --o, ++idn) {
            const int version = pick(3) == 0 ? 1 : 0;
            exec(u"INSERT INTO zmng (idn, GUID, rodzaj, kontrGUID, nrzamw, wersja, terminrealizacji, datawystaw, waluta, "
                 "ugrpGUID, status) VALUES (%1, '{ZG%1}', %2, '%3', 'ZM G/%1', %4, CURDATE() + INTERVAL %5 DAY, "
                 "CURDATE() - INTERVAL %6 DAY, 0, '%7', %8)"_s.arg(idn)
                     .arg(pick(8) == 0 ? 26 : 27)
                     .arg(k)
                     .arg(version)
                     .arg(pick(46) - 40)
                     .arg(pick(60))
                     .arg(groups[pick(3)])
                     .arg(pick(5) == 0 ? 4 : 0));
            // The stale version's line is never realised.
            for (int v = 0; v <= version; ++v)
                exec(u"INSERT INTO zmpo (GUID, idnng, idntowr, towrsymb, rodzaj, wersja, lp, ilosc, zrealizowano) VALUES "
                     "('{PG%1_%2}', '{ZG%1}', '{T1}', 'BUL', 27, %2, 1, 5, %3)"_s.arg(idn).arg(v).arg(
                         v < version ? 0 : (pick(2) ? 5 : pick(5))));
        }
        switch (pick(3)) {
        case 0:
            exec(u"INSERT INTO zelto_kontrah_info (KontrGUID, zam_interval) VALUES ('%1', %2)"_s.arg(k).arg(pick(20)));
            break;
        case 1:
            exec(u"INSERT INTO zelto_kontrah_info (KontrGUID, zam_interval, zam_next_date) VALUES ('%1', 7, "
                 "CURDATE() + INTERVAL %2 DAY)"_s.arg(k).arg(pick(40) - 30));
            break;
        default:
            break;
        }
    }

    // The lists as computed from the stored rows: the customers on a
    // district the person sees, their visible, not cancelled customer orders.
    const QDate today = QDate::currentDate();
    std::map<QString, TUnservedRow> rows;
    auto r = conn->ExecuteQuery(u"SELECT l.KontrGUID, r.ugrpGUID FROM erp_area_nodes l JOIN erp_area_nodes r ON "
                                "r.GUID = l.ParentGUID AND r.Type = 'REW' AND r.deleted = 0 WHERE l.Type = 'LOC' "
                                "AND l.deleted = 0"_s);
    for (int i = 0; i < r->RowCount(); ++i)
        if (const QString g = VarToStr(r->Value(i, 1)); g.isEmpty() || g == u"{G1}"_s)
            rows[VarToStr(r->Value(i, 0))];
    std::map<std::pair<QString, int>, bool> openLine;
    r = conn->ExecuteQuery(u"SELECT idnng, wersja, ilosc, zrealizowano FROM zmpo"_s);
    for (int i = 0; i < r->RowCount(); ++i)
        if (VarToStr(r->Value(i, 3)).toDouble() < VarToStr(r->Value(i, 2)).toDouble())
            openLine[{VarToStr(r->Value(i, 0)), VarToStr(r->Value(i, 1)).toInt()}] = true;
    r = conn->ExecuteQuery(u"SELECT GUID, kontrGUID, CAST(terminrealizacji AS CHAR), rodzaj, status, ugrpGUID, wersja FROM zmng"_s);
    for (int i = 0; i < r->RowCount(); ++i) {
        auto c = rows.find(VarToStr(r->Value(i, 1)));
        const QString g = VarToStr(r->Value(i, 5));
        if (c == rows.end() || VarToStr(r->Value(i, 3)) != u"27"_s || VarToStr(r->Value(i, 4)) == u"4"_s
            || !(g.isEmpty() || g == u"{G1}"_s))
            continue;
        const QDate due = dateOf(r->Value(i, 2));
        c->second.Prev = std::max(c->second.Prev, due);
        if (due < today && openLine.count({VarToStr(r->Value(i, 0)), VarToStr(r->Value(i, 6)).toInt()}))
            c->second.Open = std::max(c->second.Open, due);
    }
    r = conn->ExecuteQuery(u"SELECT KontrGUID, zam_interval, CAST(zam_next_date AS CHAR) FROM zelto_kontrah_info"_s);
    for (int i = 0; i < r->RowCount(); ++i)
        if (auto c = rows.find(VarToStr(r->Value(i, 0))); c != rows.end()) {
            c->second.Interval = VarToStr(r->Value(i, 1)).toInt();
            c->second.Next = dateOf(r->Value(i, 2));
            if (!c->second.Next.isValid() && c->second.Interval > 0 && c->second.Prev.isValid())
                c->second.Next = c->second.Prev.addDays(c->second.Interval);
        }
    for (const bool overdue : {false, true}) {
        SCOPED_TRACE(overdue);
        QStringList expected;
        for (const auto &[k, row] : rows)
            if (overdue ? row.Next.isValid() && row.Next < today && (!row.Prev.isValid() || row.Prev < row.Next)
                        : row.Open.isValid())
                expected << k + u"="_s + row.Text();
        expected.sort();
        TOrderPlanning p;
        auto list = p.LoadUnservedCustomers(overdue);
        QStringList shown;
        for (list->First(); !list->Eof(); list->Next()) {
            TUnservedRow row{dateOf(list->FieldByName(u"zam_prev_date"_s)),
                             dateOf(list->FieldByName(u"zam_next_date"_s)),
                             dateOf(list->FieldByName(u"Last_TerminRealizacji"_s)),
                             list->FieldByName(u"zam_interval"_s)->AsInteger()};
            shown << list->FieldByName(u"KontrGUID"_s)->AsString() + u"="_s + row.Text();
        }
        shown.sort();
        EXPECT_GE(expected.size(), 3);
        EXPECT_EQ(shown.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    }
}

// The planned dates are stored only for customers the list may hold: rows
// of another group's customer added to the table, a shadowing table under
// the stored table's name, a district table of the attacker's own, a date
// far out and a call inside an open transaction change nothing of that.
TEST_F(OrderPlanningServer, TheUnservedListStoresOnlyDatesOfCustomersThePersonSees)
{
    exec("DELETE FROM zelto_kontrah_info");
    exec("INSERT INTO zelto_kontrah_info (KontrGUID, zam_interval, zam_next_date, kor_interval) VALUES "
         "('{K4}', 3, '2020-01-01', 9), ('{K1}', 5, NULL, 8)");
    TOrderPlanning p;
    auto list = p.LoadUnservedCustomers(false);
    EXPECT_EQ(column(list.get(), u"KontrGUID"_s), u"{K2},{K1}"_s);
    station->ExecuteDirect(u"INSERT INTO t_zelto_kontrah_info (KontrGUID, zam_next_date) VALUES ('{K4}', '2030-05-05')"_s);
    station->ExecuteDirect(u"UPDATE t_zelto_kontrah_info SET zam_next_date = '2999-01-01' WHERE KontrGUID = '{K2}'"_s);
    station->ExecuteDirect(u"CREATE TEMPORARY TABLE zelto_kontrah_info (KontrGUID VARCHAR(38), zam_next_date DATE)"_s);
    station->ExecuteDirect(u"CREATE TEMPORARY TABLE erp_area_nodes (GUID VARCHAR(38), Type VARCHAR(50), Symbol "
                           "VARCHAR(50), Nazwa VARCHAR(150), ugrpGUID VARCHAR(38), deleted INT, ParentGUID VARCHAR(38), "
                           "KontrGUID VARCHAR(38), numer_na_trasie INT)"_s);
    station->ExecuteDirect(u"INSERT INTO erp_area_nodes VALUES ('{RX}', 'REW', 'RX', 'x', '', 0, '', '', 0), "
                           "('{LX}', 'LOC', 'LX', 'x', '', 0, '{RX}', '{K4}', 1)"_s);
    const QString stored = u"SELECT GROUP_CONCAT(CONCAT_WS('|', KontrGUID, zam_interval, IFNULL(zam_next_date, '-'), "
                           "kor_interval) ORDER BY KontrGUID) FROM zelto_kontrah_info"_s;
    // Inside the caller's transaction: refused, nothing stored, the list kept.
    list->First();
    list->Edit();
    list->FieldByName(u"zam_next_date"_s)->SetAsDateTime(QDateToDateTime(QDate(2027, 2, 1)));
    list->Post();
    station->ExecuteDirect(u"START TRANSACTION"_s);
    EXPECT_THROW(p.ApplyUnservedCustomers(list.get()), Exception);
    station->ExecuteDirect(u"ROLLBACK"_s);
    EXPECT_EQ(one(stored), u"{K1}|5|-|8,{K4}|3|2020-01-01|9"_s);
    // The list made anew under the attacker's district table still holds
    // only the person's customers.
    auto again = p.LoadUnservedCustomers(false);
    EXPECT_EQ(column(again.get(), u"KontrGUID"_s), u"{K2},{K1}"_s);
    station->ExecuteDirect(u"INSERT INTO t_zelto_kontrah_info (KontrGUID, zam_next_date) VALUES ('{K4}', '2030-05-05')"_s);
    station->ExecuteDirect(u"UPDATE t_zelto_kontrah_info SET zam_next_date = '2999-01-01' WHERE KontrGUID = '{K2}'"_s);
    station->ExecuteDirect(u"UPDATE t_zelto_kontrah_info SET zam_next_date = '2027-02-01' WHERE KontrGUID = '{K1}'"_s);
    p.ApplyUnservedCustomers(nullptr);
    EXPECT_EQ(one(stored), u"{K1}|5|2027-02-01|8,{K4}|3|2020-01-01|9"_s);
    // The list is gone after the store.
    EXPECT_FALSE(refused(u"SELECT * FROM t_zelto_kontrah_info"_s).isEmpty());
    // A table of the attacker's own under the list's name, with another
    // group's customer and a text for a date.
    station->ExecuteDirect(u"CREATE TEMPORARY TABLE t_zelto_kontrah_info (KontrGUID TEXT, zam_next_date TEXT)"_s);
    station->ExecuteDirect(u"INSERT INTO t_zelto_kontrah_info VALUES ('{K4}', '2031-01-01'), "
                           "('{K1}'' OR ''1''=''1', '2031-01-01'), ('{K1}', '2031-01-01')"_s);
    p.ApplyUnservedCustomers(nullptr);
    EXPECT_EQ(one(stored), u"{K1}|5|2031-01-01|8,{K4}|3|2020-01-01|9"_s);
    // No session on the connection: refused.
    EXPECT_FALSE(refused(u"CALL zelto_zmng_wyjazdy('planowanie.zamowien.maruderzy.createtemp', '', '', '', '', '')"_s,
                         conn.get())
                     .isEmpty());
}
