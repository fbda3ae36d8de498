// The goods data module's prices, stock, shortage list, cloning, card
// calculation and warehouse exchange, the companion shells (price list
// with margins, substitutes, converters, stock over a period) and the goods
// instances, on the real server.

#include "GoodsTestRights_p.h"

#include "goods/towary/D_Towary.h"
#include "goods/towary/ShellTowrInstancje.h"
#include "goods/towary/ShlEECeny.h"
#include "goods/towary/ShlPrzeliczniki.h"
#include "goods/towary/ShlZamienniki.h"
#include "goods/towary/ShlZestStan_mag_towaru.h"
#include "goods/towary/SilosExchange.h"
#include "goods/register/windows/GoodsRegisterPlace.h"
#include "goods/towary/ShellETowary.h"
#include "goods/towary/ShellTowary.h"
#include "goods/towary/TowaryPoBrowse.h"
#include "goods/register/windows/EInstancjeAlertMsg.h"
#include "goods/register/windows/FDBCGoodsRegister.h"

#include "support/Picture.h"
#include "support/SuiteRights.h"
#include "support/WorkFixture.h"

#include "appmodules/ModuleClasses.h"
#include "bases/F_DBChild.h"
#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"
#include "sorvan/RightCaches.h"

#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "settings/RegKelt.h"
#include "user/IUser60.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextStream>
#include <random>

namespace {


// Stands in for the outside system: Ok is the one answer it gives for its whole life, and Sent
// keeps each packet handed to it. A refused packet is kept too, so a test can look at what was
// sent even when the answer was no.
class RecordingSilos : public ISilosExchange {
public:
    explicit RecordingSilos(bool ok) : Ok(ok) {}
    TSilosAnswer ImportToSilos(const QString &xml) override
    {
        // The packet is recorded before the answer is made, so Sent counts the attempts and not
        // the successes.
        Sent << xml;
        return {Ok, Ok ? QStringLiteral("przyjęto") : QStringLiteral("odrzucono")};
    }
    // Answers not Ok and leaves the caller's string as it was; reading answers back is tested with
    // the folder exchange instead.
    TSilosAnswer ExportFromSilos(QString &) override { return {false, QString()}; }
    bool Ok;
    QStringList Sent;
};

// Fixture for the goods module on a real database. SetUpTestSuite runs once and gives Me the
// rights and the warehouses 1 to 3; SetUp empties the goods tables before each test, so the tests
// can reuse short GUIDs such as 'A' and count whole tables. Rows are put in by plain SQL through
// add() and price(), then read back either through the module's datasets or by column() and one(),
// which ask the server directly.
class GoodsCompanions : public WorkFixture {
public:
    static void SetUpTestSuite()
    {
        // This static function hides the one of WorkFixture, so the base must be called by hand,
        // and first: ConnectionParams() and Db() are used right after it.
        WorkFixture::SetUpTestSuite();
        TSQLConnection c;
        c.SetParams(ConnectionParams());
        c.Open();
        GrantSuiteRights(ConnectionParams(), Db().Name(), Me, {Sales}, {{QStringLiteral("towrng|poziom"), 3}});
        // IGNORE keeps a warehouse row that is already there under the same key instead of
        // failing, so only the ids 1, 2 and 3 can be relied on, not the names.
        c.ExecuteDirect(QStringLiteral("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) VALUES (1, 'Główny'), "
                                       "(2, 'Gdynia'), (3, 'Sopot')"));
    }

protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        // Emptied before the test and not after it, so rows left by a test that stopped halfway
        // cannot reach the next one.
        for (const char *sql : {"DELETE FROM TowrNg", "DELETE FROM TowrPo", "DELETE FROM cennik", "DELETE FROM zamienniki",
                                "DELETE FROM przeliczniki", "DELETE FROM towrng_instancje", "DELETE FROM oppo",
                                "DELETE FROM opng", "DELETE FROM IReg", "DELETE FROM klasycen", "DELETE FROM oferty"})
            exec(sql);
        // Classes 1 and 2 belong to '{G-SALES}' and class 3 to '{G-BOARD}'. The tests use class 3
        // as the price the logged person must not get, so a change of these groups changes what
        // several tests prove.
        exec("INSERT INTO klasycen (idn, nazwa, ugrpGUID) VALUES (1, 'Detal', '{G-SALES}'), (2, 'Hurt', '{G-SALES}'), "
             "(3, 'Zarząd', '{G-BOARD}')");
        // Drops a settings object that an earlier test may have installed. Tests go on calling
        // RegKelt() after this, so null means that none is installed, not that there are no
        // settings.
        Services::Install<IRegKelt>(nullptr);
        // The usual user may see purchase prices. A test that needs less calls clerk(0), one that
        // needs another kind of user installs a FakeUser over him.
        clerk(1);
    }
    void TearDown() override
    {
        // Installed services are reached through static calls and outlive the fixture object, so
        // they are taken out here, before the base is torn down.
        Services::Install<IRegKelt>(nullptr);
        Services::Install<ISilosExchange>(nullptr);
        WorkFixture::TearDown();
    }

    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    // The literals in this file hold Polish letters in UTF-8, so they are decoded as UTF-8 before
    // they go to the QString overload.
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    // Inserts one goods card. The assignments are raw SQL for the SET clause: add("A", "vat = 15")
    // runs SET GUID = 'A', symbol = 'A', vat = 15. Both arguments go into the text as they are, so
    // their quotes must already be balanced.
    void add(const QString &guid, const QString &assignments = QString())
    {
        // The symbol repeats the GUID unless the caller sets it. The search is for the exact text
        // "symbol =" with one space; written in another way the column would be assigned twice.
        const QString symbol =
            assignments.contains(QStringLiteral("symbol =")) ? QString() : QStringLiteral(", symbol = '%1'").arg(guid);
        // The form of arg() with several strings fills the places in one pass, so a percent sign
        // inside the assignments, as in 'Mleko 3,2% 1 l', is never taken for a place to fill.
        exec(QStringLiteral("INSERT INTO TowrNg SET GUID = '%1'%2%3")
                 .arg(guid, symbol, assignments.isEmpty() ? QString() : QStringLiteral(", ") + assignments));
    }
    // Inserts one price row with a GUID made by the server. czyzakup 1 marks a purchase price,
    // which these tests store with class 0; waluta 0 is the home currency. arg(double) writes a
    // decimal point whatever the locale, with at most six significant digits, so a test price must
    // fit in those.
    void price(const QString &guid, int czyzakup, int klasa, int waluta, double cena)
    {
        exec(QStringLiteral("INSERT INTO cennik (GUID, idntowr, czyzakup, klasa, waluta, cena) VALUES "
                            "(CONCAT('{', UUID(), '}'), '%1', %2, %3, %4, %5)")
                 .arg(guid)
                 .arg(czyzakup)
                 .arg(klasa)
                 .arg(waluta)
                 .arg(cena));
    }
    // The logged person Me, not an administrator, with the level of "cennik|cenyzakupu".
    void clerk(int purchaseLevel) { Services::Install<IUser>(std::make_shared<PersonUser>(purchaseLevel)); }
    // A server session of Me on the suite's connection (the procedures'
    // rights checks read it).
    void loggedSession()
    {
        // The session table lives in a second schema, named after the test database with _auth
        // added.
        const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
        // The row carries the id of the connection that runs the INSERT, so it speaks for conn
        // alone; a test with a second connection has to insert a row of its own through that one.
        // The key is hashed from a fresh UUID, so several sessions of the same person do not
        // collide.
        exec(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, "
                            "login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), "
                            "'LOGGED', '%2', 'jan', NOW())")
                 .arg(auth, Me));
    }
    // Returns the first column of the result as text, one entry per row in the server's order.
    // Checks of more than one value therefore need an ORDER BY, while size() alone serves as a row
    // count.
    QStringList column(const QString &sql)
    {
        QStringList list;
        auto r = conn->ExecuteQuery(sql);
        for (int i = 0; i < r->RowCount(); ++i)
            list << VarToStr(r->Value(i, 0));
        return list;
    }
    // Returns the first value, or an empty string when there is no row, so a check against "0"
    // cannot pass by finding nothing.
    QString one(const QString &sql)
    {
        const QStringList c = column(sql);
        return c.isEmpty() ? QString() : c.first();
    }
    // Collects one field over the whole dataset as shown on the client, filters included. It
    // leaves the cursor at the end, so a test that reads a row afterwards has to call First() or
    // Locate() again.
    QStringList values(TDataSet *ds, const char *field)
    {
        QStringList list;
        for (ds->First(); !ds->Eof(); ds->Next())
            list << ds->FieldByName(QString::fromLatin1(field))->AsString();
        return list;
    }

    // A user object that answers the logged person and the levels.
    class PersonUser : public TIUser60 {
    public:
        explicit PersonUser(int purchaseLevel) : m_purchase(purchaseLevel)
        {
            SetLogin(QStringLiteral("jan"));
            SetPersonGUID(Me);
            SetAdministrator(false);
        }
        // Every key but the purchase price one gets level 0, so a test with this user also shows
        // that the code needs no other level.
        int GetLevel(const QString &key) const override
        {
            return key == QStringLiteral("cennik|cenyzakupu") ? m_purchase : 0;
        }

    private:
        int m_purchase;
    };
};

// ------------------------------------------------------------------ the price view

TEST_F(GoodsCompanions, PriceViewShowsNetAndGrossByTheGoodsRate)
{
    add(QStringLiteral("A"), QStringLiteral("vat = 15"));   // 23 %
    price(QStringLiteral("A"), 0, 1, 0, 123.00);
    price(QStringLiteral("A"), 0, 2, 0, 100.00);
    price(QStringLiteral("A"), 1, 0, 0, 60.00);
    TDTowary module;
    // Class 1 stores 123.00 and class 2 stores 100.00. In a gross list the stored price is gross:
    // 123 / 1.23 = 100 and 100 / 1.23 = 81.30. In a net list it is net: 100 x 1.23 = 123 and 123 x
    // 1.23 = 151.29. The texts have a decimal comma and no closing zero, so 81.30 is expected as
    // "81,3".
    struct Case {
        const char *Name;
        bool Gross;
        int Klasa;
        QString Net, Brutto;
    } cases[] = {
        {"gross list, 123.00", true, 1, "100", "123"},
        {"gross list, 100.00", true, 2, "81,3", "100"},
        {"net list, 100.00", false, 2, "100", "123"},
        {"net list, 123.00", false, 1, "123", "151,29"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // The setting changes between rounds while the module stays the same, so OpenCennik has to
        // read it at each opening; a value kept from the first round would fail the net cases.
        RegKelt()->WriteBoolForYear(0, QStringLiteral("Ceny brutto w cenniku"), c.Gross, TowarySettingsPath);
        module.OpenCennik(QStringLiteral("A"));
        TDataSet *ds = module.qrCennik;
        // ASSERT ends the test when the row is missing, as the two checks below would otherwise
        // read whatever row is current.
        ASSERT_TRUE(ds->Locate(QStringLiteral("klasa;czyzakup"), VarArrayOf({c.Klasa, 0})));
        EXPECT_EQ(ds->FieldByName(QStringLiteral("CenaPLN"))->AsString(), c.Net);
        EXPECT_EQ(ds->FieldByName(QStringLiteral("CenaBrtPLN"))->AsString(), c.Brutto);
    }
}

// Follows the purchase right through three layers: the rows of the price view, the columns of the
// register's statement, and the statement the register's shell builds for the logged user.
TEST_F(GoodsCompanions, PurchaseRowsReachOnlyUsersWithThePurchaseRight)
{
    add(QStringLiteral("A"));
    price(QStringLiteral("A"), 0, 1, 0, 10);
    price(QStringLiteral("A"), 0, 3, 0, 11);   // a class of another group
    price(QStringLiteral("A"), 1, 0, 0, 7);
    TDTowary module;
    // The user is changed after the module was built, so the level has to be read when the list is
    // opened and not when the module is made.
    clerk(0);
    module.OpenCennik(QStringLiteral("A"));
    // One row of three is left: class 3 goes because of its group and the purchase row because of
    // level 0.
    EXPECT_EQ(values(module.qrCennik, "czyzakup"), QStringList({"0"}));
    // The statement itself carries no purchase row for him.
    EXPECT_EQ(column(TDTowary::CennikStatement(QStringLiteral("A"), false, false, Me)).size(), 1);
    clerk(1);
    module.OpenCennik(QStringLiteral("A"));
    // The purchase row comes back and stands first. Class 3 stays out, since the purchase right
    // does not open the classes of another group.
    EXPECT_EQ(values(module.qrCennik, "czyzakup"), QStringList({"1", "0"}));
    EXPECT_EQ(values(module.qrCennik, "klasa"), QStringList({"0", "1"}));

    // Nor does the register send him the purchase and evidence prices.
    exec("UPDATE TowrNg SET cenazkpnet = 7, cenaewid = 8, sr_cena_zakupu = 9, przelicznik_m = 1, przelicznik_l = 1");
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible ? "may see" : "may not see");
        TTowaryStatementParts parts;
        parts.PurchaseVisible = visible;
        auto r = conn->ExecuteQuery(TowaryStatement(parts));
        ASSERT_EQ(r->RowCount(), 1);
        // The comparison works both ways: a hidden column must read exactly "0" and a visible one
        // must not. That is why the UPDATE above gives each source column a value other than zero,
        // with the two converters at 1 for the computed cenazkpnet_pom.
        for (const char *name : {"cenazkpnet", "cenaewid", "sr_cena_zakupu", "cenazkpnet_pom"})
            EXPECT_EQ(VarToStr(r->Value(0, r->IndexOf(QString::fromLatin1(name)))) == QStringLiteral("0"), !visible)
                << name;
    }
    // In the loop PurchaseVisible was set by hand; this part checks that the shell derives it from
    // the user's level and puts a literal zero into the text in place of the column.
    clerk(0);
    QString sql;
    module.ShellTowary->GetDefaultSQL(sql);
    EXPECT_TRUE(sql.contains(QStringLiteral("_varDOUBLE(0) AS cenazkpnet")));
}

// ------------------------------------------------------------------ stock and shortages

TEST_F(GoodsCompanions, ShortageListOfAWarehouseHoldsGoodsWithNothingThere)
{
    // Each card tests one rule for warehouse 2 with a minimum of 5. NOROW has no stock row at all,
    // ELSEWHERE has 50 but in warehouse 1, ENOUGH has 6, and ORDERED has 1 with orders pending.
    // SERVICE would be short as well and stays out only because usluga is 1; NOMIN has no minimum
    // to fall below.
    add(QStringLiteral("NOROW"), QStringLiteral("min_stan_alert = 5"));
    add(QStringLiteral("ELSEWHERE"), QStringLiteral("min_stan_alert = 5"));
    add(QStringLiteral("ENOUGH"), QStringLiteral("min_stan_alert = 5"));
    add(QStringLiteral("ORDERED"), QStringLiteral("min_stan_alert = 5, default_na_zam = 4"));
    add(QStringLiteral("SERVICE"), QStringLiteral("min_stan_alert = 5, usluga = 1"));
    add(QStringLiteral("NOMIN"));
    exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, zamowiono, zamowiono_OO) VALUES ('ELSEWHERE', 1, 50, 0, 0), "
         "('ENOUGH', 2, 6, 0, 0), ('ORDERED', 2, 1, 2, 1)");
    TDTowary module;
    module.OpenBraki(2);
    QStringList found = values(module.cdsBraki, "GUID");
    // Sorted here because the test is about which goods are listed, not about their order.
    found.sort();
    EXPECT_EQ(found, QStringList({"ELSEWHERE", "NOROW", "ORDERED"}));
    ASSERT_TRUE(module.cdsBraki->Locate(QStringLiteral("GUID"), QStringLiteral("ORDERED")));
    // Potential 1 + 2 - 1 = 2, short by 3: one package of 4.
    EXPECT_EQ(module.cdsBraki->FieldByName(QStringLiteral("Potencjalnie"))->AsFloat(), 2.0);
    EXPECT_EQ(module.cdsBraki->FieldByName(QStringLiteral("Zamowic"))->AsFloat(), 4.0);
    bool below = false;
    // The client's own calculation must agree with the column of the server: package 4, minimum 5,
    // potential 2. The gap of 3 is rounded up to one whole package, 4.
    EXPECT_EQ(TShellTowary::CalcOrderQuantity(below, 4, 5, 2), 4.0);
    // The shortage list reads the stock rows of the warehouse by the index.
    auto plan = conn->ExecuteQuery(QStringLiteral("EXPLAIN ") + TDTowary::BrakiStatement(2));
    bool byKey = false;
    // EXPLAIN gives a row per table, and P is the alias of the stock table in the statement. The
    // |= keeps a hit from whichever row it comes. Renaming the alias or the index breaks this
    // check although the list itself would still be right.
    for (int i = 0; i < plan->RowCount(); ++i)
        byKey |= VarToStr(plan->Value(i, plan->IndexOf(QStringLiteral("table")))) == QStringLiteral("P") &&
                 VarToStr(plan->Value(i, plan->IndexOf(QStringLiteral("key")))) == QStringLiteral("ux_towrpo_towar_magazyn");
    EXPECT_TRUE(byKey);
}

// The warehouse list is a text in which empty means no limit, so a user who has no warehouse must
// get something other than the empty text.
TEST_F(GoodsCompanions, StockPanelShowsOnlyTheWarehousesOfTheUser)
{
    add(QStringLiteral("A"));
    exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('A', 1, 5), ('A', 2, 7)");
    EXPECT_EQ(column(TDTowary::StockPanelStatement(QStringLiteral("A"), QString())).size(), 2);
    // With warehouses 1 and 2 both stocked, the list "2" leaves one row of the two.
    EXPECT_EQ(column(TDTowary::StockPanelStatement(QStringLiteral("A"), QStringLiteral("2"))).size(), 1);
    // A user without any warehouse sees no row, not every warehouse.
    TRightCaches none;
    // -1 is the id of no stock row, so the condition stays in the statement and matches nothing.
    EXPECT_EQ(TDTowary::StockPanelWarehousesFrom(&none, 0), QStringLiteral("-1"));
    EXPECT_TRUE(column(TDTowary::StockPanelStatement(QStringLiteral("A"), QStringLiteral("-1"))).isEmpty());
    // The same empty caches with 1 as the second argument give the empty text: the limit is
    // lifted, whatever warehouses the user has.
    EXPECT_EQ(TDTowary::StockPanelWarehousesFrom(&none, 1), QString());
    TDTowary module;
    // An empty goods key ends in one message to the user and not in an exception.
    module.OpenStockPanel(QString());
    EXPECT_TRUE(services.Screen->Calls.filter(QStringLiteral("Brak klucza towaru.")).size() == 1);
}

// ------------------------------------------------------------------ cloning

TEST_F(GoodsCompanions, CloneRunsTheProcedureOncePerCopyAndAnswersTheLast)
{
    // The name has letters outside ASCII, so the comparison further down also shows that the copy
    // keeps the text intact.
    add(QStringLiteral("SRC"), QStringLiteral("nazwa = 'Źródło', cenazkpnet = 12"));
    // One sale row and one purchase row, so the copied price list must have two rows of different
    // kinds.
    price(QStringLiteral("SRC"), 0, 1, 0, 20);
    price(QStringLiteral("SRC"), 1, 0, 0, 12);
    // Needed before cloning: the procedure reads the session of the connection and refuses without
    // one, as the next test shows.
    loggedSession();
    TDTowary module;
    QStringList offered;
    // The hook takes the place of the choice of options. It receives the offered list by
    // reference, so what it leaves there is what will be copied; returning true without a change
    // accepts all of it.
    module.ChooseCloneOptions = [&offered](QStringList &options) {
        offered = options;
        return true;
    };
    services.Screen->Answers = {true};
    // Cleared so that the count below covers only the calls made by CloneTowar itself.
    Trace.clear();
    const QString last = module.CloneTowar(QStringLiteral("SRC"), 3);
    EXPECT_EQ(traced(QStringLiteral("zelto_towr_clone")), 3);
    EXPECT_EQ(offered, QStringList({"CENNIK", "TRANSL", "OFERTY"}));
    const QStringList copies = column(QStringLiteral("SELECT GUID FROM TowrNg WHERE GUID <> 'SRC' ORDER BY idn"));
    ASSERT_EQ(copies.size(), 3);
    // Ordered by idn the copies stand in the order they were made, so the returned GUID must be
    // the last of them.
    EXPECT_EQ(last, copies.last());
    // Each copy takes the next number after the symbol of the source, so three copies in one run
    // do not clash.
    EXPECT_EQ(column(QStringLiteral("SELECT symbol FROM TowrNg WHERE GUID <> 'SRC' ORDER BY idn")),
              QStringList({"SRC-K1", "SRC-K2", "SRC-K3"}));
    EXPECT_EQ(one(QStringLiteral("SELECT nazwa FROM TowrNg WHERE GUID = '%1'").arg(last)), QStringLiteral("Źródło"));
    // DISTINCT matters here: copied price rows need GUIDs of their own, and two rows sharing one
    // would count as 1.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(DISTINCT GUID) FROM cennik WHERE idntowr = '%1'").arg(last)),
              QStringLiteral("2"));
    // No to the question clones nothing.
    services.Screen->Answers = {false};
    EXPECT_TRUE(module.CloneTowar(QStringLiteral("SRC"), 2).isEmpty());
    // The source and its three copies; the refused run added nothing.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM TowrNg")), QStringLiteral("4"));
}

// Calls the procedures directly, without the module, because the right, the transaction and the
// symbol numbering have to hold for any caller.
TEST_F(GoodsCompanions, CloneOnTheServerNeedsTheRightAndKeepsTheCallersTransaction)
{
    add(QStringLiteral("SRC"));
    // No logged session: refused.
    EXPECT_THROW(exec("CALL zelto_towr_clone('CLONE.TOWR', 'SRC', 'CENNIK')"), Exception);
    loggedSession();
    // The session is in order now, so this refusal is about the source: an unknown GUID raises an
    // error and does not pass as a copy of nothing.
    EXPECT_THROW(exec("CALL zelto_towr_clone('CLONE.TOWR', 'NONE', '')"), Exception);
    // Inside the caller's transaction the copy goes with its rollback, and
    // the caller's own work is not committed by the call.
    exec("START TRANSACTION");
    exec("INSERT INTO TowrNg SET GUID = 'MINE', symbol = 'MINE'");
    exec("CALL zelto_towr_clone('CLONE.TOWR', 'SRC', '')");
    exec("ROLLBACK");
    // Only SRC is left. Had the procedure committed or opened a transaction of its own, MINE would
    // have survived the ROLLBACK, since starting a transaction commits the one that is open.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM TowrNg")), QStringLiteral("1"));
    EXPECT_THROW(exec("CALL _towr_clone_rows('kontrah', 'GUID', 'SRC', 'X', NULL, NULL)"), Exception);
    // Names that are no column of the table are refused; values are bound.
    EXPECT_THROW(exec("CALL _towr_clone_rows('TowrNg', 'GUID` = `GUID', 'SRC', 'X', NULL, NULL)"), Exception);
    EXPECT_THROW(exec("CALL _towr_clone_rows('TowrNg', 'GUID', 'SRC', 'X', '1 OR 1', 'a')"), Exception);
    // The whole quoted text is one GUID, and no card has it, so the call succeeds and copies
    // nothing. Pasted into the statement as text, the condition would be true for each row, SRC
    // would be copied and the next count would be 2.
    exec("CALL _towr_clone_rows('TowrNg', 'GUID', 'NONE'' OR ''1''=''1', 'X2', NULL, NULL)");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM TowrNg")), QStringLiteral("1"));

    // A second station copying the same card waits for the first one's
    // copy, then takes the next symbol.
    exec("START TRANSACTION");
    // This copy stays uncommitted while the second connection tries, and that is what makes the
    // other one wait.
    exec("CALL zelto_towr_clone('CLONE.TOWR', 'SRC', '')");
    TSQLConnection other;
    other.SetParams(conn->Params());
    other.Open();
    // One second in place of the server's long default, so the expected wait ends quickly. The
    // exception below is that timeout.
    other.ExecuteDirect(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    // The session row must be inserted through the second connection, because it stores that
    // connection's CONNECTION_ID().
    other.ExecuteDirect(QStringLiteral("INSERT INTO `%1_auth`._db_logons (session_key_sha, server_boot, "
                                       "connection_id, state, osobaGUID, login, last_seen) VALUES (SHA2(UUID(), 256), "
                                       "_sys_logon_boot(), CONNECTION_ID(), 'LOGGED', '%2', 'jan', NOW())")
                            .arg(Db().Name(), Me));
    EXPECT_THROW(other.ExecuteDirect(QStringLiteral("CALL zelto_towr_clone('CLONE.TOWR', 'SRC', '')")), Exception);
    exec("COMMIT");
    // The same call passes once the first copy is committed. It now sees SRC-K1 and takes SRC-K2.
    other.ExecuteDirect(QStringLiteral("CALL zelto_towr_clone('CLONE.TOWR', 'SRC', '')"));
    EXPECT_EQ(column(QStringLiteral("SELECT symbol FROM TowrNg ORDER BY idn")), QStringList({"SRC", "SRC-K1", "SRC-K2"}));
}

// ------------------------------------------------------------------ the card calculation and barcodes

TEST_F(GoodsCompanions, CardCalculationTakesTheEditedValuesAndWritesTheMinimumPrice)
{
    // The saved purchase price is 10 and the test edits it to 20. Counted from the saved card the
    // minimum would be 10 x 1.5 = 15, so 30.75 can come only from the edited values.
    add(QStringLiteral("A"), QStringLiteral("cenazkpnet = 10, narzut_min = 50"));
    TDTowary module;
    ASSERT_TRUE(module.ShellETowary->EditRecord(QStringLiteral("A"), TPersistentDataSetBrowseShell::saEdit));
    TDataSet *card = module.cdsETowary;
    card->Edit();
    card->FieldByName(QStringLiteral("cenazkpnet"))->SetAsFloat(20);
    card->FieldByName(QStringLiteral("akcyza"))->SetAsFloat(0.5);
    // Post puts the edits into the dataset's row but sends nothing to the server; RunEditCalc has
    // to carry them there itself.
    card->Post();
    module.RunEditCalc();
    // (20 + 0.5) x 1.5 = 30.75, on the card, not yet saved.
    EXPECT_DOUBLE_EQ(card->FieldByName(QStringLiteral("cena_minimalna"))->AsFloat(), 30.75);
    // The result exists only on the open card. The stored price stays 0 until the user saves.
    EXPECT_EQ(one(QStringLiteral("SELECT cena_minimalna FROM TowrNg WHERE GUID = 'A'")), QStringLiteral("0"));
    // The session table is gone afterwards.
    EXPECT_THROW(exec("SELECT * FROM t_calc_edit_towrNg"), Exception);
}

// First the text rule on its own, then the same rule and the status rule on a card that is edited
// and saved.
TEST_F(GoodsCompanions, CardTypingRulesDropTheBarcodePrefixAndClearTheMinimum)
{
    EXPECT_EQ(TDTowary::BarcodeText(QStringLiteral("#5901234123457")), QStringLiteral("5901234123457"));
    EXPECT_EQ(TDTowary::BarcodeText(QStringLiteral("5901234123457")), QStringLiteral("5901234123457"));
    // One leading # is dropped and no more, so a second one belongs to the code.
    EXPECT_EQ(TDTowary::BarcodeText(QStringLiteral("##1")), QStringLiteral("#1"));
    // 300 digits are left after the prefix is gone, and the text is then cut to 255.
    EXPECT_EQ(TDTowary::BarcodeText(QStringLiteral("#") + QString(300, u'7')).size(), 255);

    // Typed into the card, saved without the prefix; a withdrawn status
    // clears the minimum.
    add(QStringLiteral("A"), QStringLiteral("min_stan_alert = 4"));
    exec("INSERT IGNORE INTO status_zapisu (idn, nazwa, rodzaj, param1) VALUES (3, 'Wycofany', 0, '1')");
    // The INSERT IGNORE above changes nothing if status 3 already exists, so param1 is set once
    // more here for that case.
    exec("UPDATE status_zapisu SET param1 = '1' WHERE idn = 3 AND rodzaj = 0");
    Services::Install<IUser>(std::make_shared<FakeUser>(QStringLiteral("jan")));
    TDTowary module;
    ASSERT_TRUE(module.ShellETowary->EditRecord(QStringLiteral("A"), TPersistentDataSetBrowseShell::saEdit));
    TDataSet *card = module.cdsETowary;
    card->Edit();
    // SetText stands for typing into the field. One code has the prefix and the other has none, to
    // show that the second is left alone.
    card->FieldByName(QStringLiteral("kod_kreskowy"))->SetText(QStringLiteral("#5901234123457"));
    card->FieldByName(QStringLiteral("kod_kreskowy1"))->SetText(QStringLiteral("5901234123464"));
    card->FieldByName(QStringLiteral("promocja_status"))->SetAsInteger(3);
    card->Post();
    module.ShellETowary->ApplyChanges(0);
    // Read from the table after ApplyChanges: the first code without its prefix, the second
    // unchanged, and the minimum down from 4 to 0 although the test never touched that field.
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT(kod_kreskowy, '/', kod_kreskowy1, '/', min_stan_alert) FROM TowrNg")),
              QStringLiteral("5901234123457/5901234123464/0"));
}

// ------------------------------------------------------------------ price-list arithmetic

TEST_F(GoodsCompanions, MarginAndMarkUpSetThePriceFromThePurchasePrice)
{
    // The purchase price is 10.00 in each case. A margin is a share of the sale price: 10 / (1 -
    // 0.5) = 20. A mark-up is added to the purchase price: 10 x 1.5 = 15. A margin of 33,3 gives
    // 10 / 0.667 = 14.9925, rounded to 14.99. At 100 % the division would be by zero, so the
    // purchase price comes back; above that the answer is a refusal. Text that is no number counts
    // as 0 %.
    struct Case {
        const char *Name;
        QString Typed;
        bool Margin;
        bool Ok;
        double Price;
    } cases[] = {
        {"margin 50 %", "50", true, true, 20.00},   {"mark-up 50 %", "50", false, true, 15.00},
        {"margin 100 %", "100", true, true, 10.00}, {"margin as text", "abc", true, true, 10.00},
        {"margin 33,3 %", "33,3", true, true, 14.99}, {"margin above 100 %", "150", true, false, 0},
        {"mark-up as text", "x", false, true, 10.00},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const double m = EECenyMath::Percent(c.Typed);
        if (c.Margin) {
            double price = 0;
            EXPECT_EQ(EECenyMath::PriceFromMargin(10.00, m, price), c.Ok);
            // The price is compared only on success; after a refusal nothing is promised about the
            // output argument.
            if (c.Ok) {
                EXPECT_DOUBLE_EQ(price, c.Price);
            }
        } else {
            EXPECT_DOUBLE_EQ(EECenyMath::PriceFromMarkup(10.00, m), c.Price);
        }
    }
    // The new price over the old one: 12 / 10.
    EXPECT_DOUBLE_EQ(EECenyMath::Coefficient(12, 10), 1.2);
}

// The margin, the gross price, the coefficient and the rate all hang on the fields being edited.
// The test changes one field at a time and cancels after each group, so every check starts from
// the stored row.
TEST_F(GoodsCompanions, PriceListRowsCountMarginsFromTheirOwnGoodsAndTieTheCoefficient)
{
    add(QStringLiteral("A"), QStringLiteral("cenazkpnet = 10"));
    add(QStringLiteral("B"), QStringLiteral("cenazkpnet = 40"));
    price(QStringLiteral("A"), 0, 1, 0, 10);
    price(QStringLiteral("B"), 0, 1, 0, 50);
    TDTowary module;
    TShlEECeny *shell = module.ShlEECeny;
    shell->RefreshCycle(false);   // list mode: both goods
    TDataSet *ds = module.cdsEECeny;
    ASSERT_EQ(ds->RecordCount(), 2);
    ASSERT_TRUE(ds->Locate(QStringLiteral("idntowr"), QStringLiteral("B")));
    // (50 - 40) / 50 = 20 %, from B's own purchase price. With the 10 of A it would be 80 %.
    EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("marza_calc"))->AsFloat(), 20.0);
    // A typed margin counts from the row's own purchase price in list mode.
    ds->FieldByName(QStringLiteral("marza_calc"))->SetText(QStringLiteral("50"));
    // 40 / (1 - 0.5) = 80; counted from A's purchase price the result would be 20.
    EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("cena"))->AsFloat(), 80.0);
    ds->Cancel();
    ASSERT_TRUE(ds->Locate(QStringLiteral("idntowr"), QStringLiteral("A")));
    // 10 -> 12 with the previous price 10: coefficient 1.2.
    ds->Edit();
    ds->FieldByName(QStringLiteral("cena"))->SetAsFloat(12);
    EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("wsp"))->AsFloat(), 1.2);
    // 12 x 1.23: the card was added without a rate, and the list counts it with 23 %.
    EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("Brutto"))->AsFloat(), 14.76);
    // (12 - 10) / 12 is 16.66... %, a number without an exact decimal form, hence the tolerance.
    EXPECT_NEAR(ds->FieldByName(QStringLiteral("marza_calc"))->AsFloat(), 100.0 * 2 / 12, 1e-9);
    ds->Cancel();
    // In coefficient mode the price does not touch the coefficient.
    shell->CoefficientMode = true;
    ds->Edit();
    ds->FieldByName(QStringLiteral("cena"))->SetAsFloat(15);
    EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("wsp"))->AsFloat(), 0.0);
    // In this mode the coefficient drives the price: 10 x 1.5 = 15. It starts from the 10 of the
    // stored row and not from the 15 typed just before, which would have given 22.5.
    ds->FieldByName(QStringLiteral("wsp"))->SetAsFloat(1.5);
    EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("cena"))->AsFloat(), 15.0);
    ds->Cancel();
    // A foreign price counts in the home currency by the current rate; one
    // without a rate has no margins (never counted as 1).
    exec("INSERT INTO kursy_calc (idnwaluty1, idnwaluty2, idn_tab_kurs, kurs) VALUES (840, 0, 0, 4)");
    // Two rows with the same class and amount in different currencies; only 840 has a rate in the
    // table, 978 has none.
    price(QStringLiteral("A"), 0, 2, 840, 5);
    price(QStringLiteral("A"), 0, 2, 978, 5);
    // Closed and refreshed once more to read the two rows inserted while the list was open.
    shell->Close();
    shell->RefreshCycle(false);
    ASSERT_TRUE(ds->Locate(QStringLiteral("waluta"), 840));
    // 5 x 4 = 20 in the home currency against a purchase price of 10: half of it is margin.
    EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("marza_calc"))->AsFloat(), 50.0);
    ASSERT_TRUE(ds->Locate(QStringLiteral("waluta"), 978));
    // The missing rate stays null. Taken as 1 it would put 5 against 10 and show a margin of -100
    // %.
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("kurs"))->IsNull());
    EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("marza_calc"))->AsFloat(), 0.0);
    ds->Edit();
    ds->FieldByName(QStringLiteral("waluta"))->SetAsInteger(840);
    // Changing the currency brings in the new rate at once, before the row is posted.
    EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("kurs"))->AsFloat(), 4.0);
    ds->Cancel();
    ASSERT_TRUE(ds->Locate(QStringLiteral("idntowr;waluta"), VarArrayOf({QStringLiteral("A"), 0})));
    // A margin above 100 % is refused, the price stays.
    ds->FieldByName(QStringLiteral("marza_calc"))->SetText(QStringLiteral("120"));
    // A price of 10 after a typed 120 % shows that the refusal leaves the field alone; the user
    // hears of it in exactly one message.
    EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("cena"))->AsFloat(), 10.0);
    EXPECT_EQ(services.Screen->Calls.filter(EECenyMarginRefused).size(), 1);
}

// Single goods mode, where the shell and not the row says which goods a new price belongs to.
TEST_F(GoodsCompanions, RepeatedPriceRowIsRefusedAndANewRowTakesTheGoods)
{
    add(QStringLiteral("A"), QStringLiteral("cenazkpnet = 10, vat = 16"));
    price(QStringLiteral("A"), 0, 1, 0, 15);
    TDTowary module;
    TShlEECeny *shell = module.ShlEECeny;
    // Both fields are set before the refresh: SingleTowar switches the mode and the GUID limits
    // the rows and fills idntowr of new ones.
    shell->SingleTowar = true;
    shell->SingleTowarGUID = QStringLiteral("A");
    shell->RefreshCycle(false);
    // Loads the purchase price of the goods into the shell, as the next line checks; the margin
    // typed further down is counted from that price.
    shell->DoAfterRecordAction();
    EXPECT_DOUBLE_EQ(shell->PurchasePrice, 10.0);
    TDataSet *ds = module.cdsEECeny;
    ds->Append();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("idntowr"))->AsString(), QStringLiteral("A"));
    // A new row starts with class 1, which goods A already has, so posting it unchanged is a
    // repeated entry without further steps.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("klasa"))->AsInteger(), 1);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("vat"))->AsInteger(), 16);
    // EAbort stops the Post after the message has been shown.
    EXPECT_THROW(ds->Post(), EAbort);
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("Potwtórzony wpis do cennika")).size(), 1);
    // The row stays in insert state with its values, so the user can correct the class and post
    // again, as the next lines do.
    EXPECT_EQ(ds->State(), dsInsert);
    ds->FieldByName(QStringLiteral("klasa"))->SetAsInteger(2);
    ds->FieldByName(QStringLiteral("marza_calc"))->SetText(QStringLiteral("50"));
    ds->Post();
    EXPECT_EQ(shell->ApplyChanges(0), 0);
    // 10 / (1 - 0.5) = 20, stored under the corrected class.
    EXPECT_EQ(one(QStringLiteral("SELECT cena FROM cennik WHERE idntowr = 'A' AND klasa = 2")), QStringLiteral("20"));
    // The list shows the price classes next to the prices, yet saving must write to cennik alone,
    // so the three classes of SetUp are still all there are.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM klasycen")), QStringLiteral("3"));
}

// The same rule as in the price view, here for the shell that works on the price rows themselves:
// first with the purchase right, then without.
TEST_F(GoodsCompanions, PriceClassRowsFollowTheGroupsOfThePerson)
{
    add(QStringLiteral("A"));
    price(QStringLiteral("A"), 0, 1, 0, 10);
    price(QStringLiteral("A"), 0, 3, 0, 11);
    price(QStringLiteral("A"), 1, 0, 0, 7);
    TDTowary module;
    auto *ds = new TJSQLClientDataSet(&module);
    ds->SetSQLConnection(conn.get());
    module.ShlECennik->Setup(ds, ds->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("C"),
                             QStringLiteral("idn"));
    module.ShlECennik->RefreshCycle(false);
    QStringList classes = values(ds, "klasa");
    classes.sort();
    // Class 1 and the purchase row with class 0. Class 3 belongs to the other group and is
    // missing.
    EXPECT_EQ(classes, QStringList({"0", "1"}));
    clerk(0);
    // The list has to be closed and refreshed for the new level to count.
    module.ShlECennik->Close();
    module.ShlECennik->RefreshCycle(false);
    EXPECT_EQ(values(ds, "klasa"), QStringList({"1"}));
}

// ------------------------------------------------------------------ substitutes

TEST_F(GoodsCompanions, SubstitutePairsAreListedFromEitherGoodsByTheirType)
{
    add(QStringLiteral("A"));
    add(QStringLiteral("B"), QStringLiteral("nazwa = 'Bravo'"));
    add(QStringLiteral("C"));
    exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, zamowiono_OO) VALUES ('B', 2, 5, 1)");
    // The type decides the direction. A ZAMIENNIK pair holds both ways, so 'ba' is listed for A
    // although A stands second. An INNY pair holds only from its first goods, so 'ab' is listed
    // and 'ca' is not.
    exec("INSERT INTO zamienniki (idntowr, idntowr2, opis, priorytet, typ) VALUES ('A', 'B', 'ab', 2, 'INNY'), "
         "('B', 'A', 'ba', 1, 'ZAMIENNIK'), ('C', 'A', 'ca', 3, 'INNY')");
    TDTowary module;
    TShlZamienniki *shell = module.ShlZamienniki;
    shell->SetTowarGUID(QStringLiteral("A"));
    shell->Magazyn = 2;
    shell->RefreshCycle(false);
    TDataSet *ds = module.cdsZamienniki;
    // Ordered by priority, 1 before 2, and not by the order of insertion.
    EXPECT_EQ(values(ds, "opis"), QStringList({"ba", "ab"}));
    // GUID is the goods on the other side of the pair, so both rows show B whichever column it was
    // stored in.
    EXPECT_EQ(values(ds, "GUID"), QStringList({"B", "B"}));
    // In stock less reserved in warehouse 2: 5 - 1 = 4. The warehouse has to be set in the shell
    // before the refresh.
    EXPECT_EQ(values(ds, "Dostepne"), QStringList({"4", "4"}));
    // Symbol, dash and name; goods without a name leave the part after the dash empty.
    EXPECT_EQ(shell->TowarText(), QStringLiteral("A - "));
}

// A pair is written once, by the goods being edited, and must then be found, changed and deleted
// from the other goods of the pair.
TEST_F(GoodsCompanions, NewSubstituteIsBoundAndFoundFromBothGoods)
{
    add(QStringLiteral("A"));
    add(QStringLiteral("B"));
    TDTowary module;
    TShlEZamienniki *shell = module.ShlEZamienniki;
    shell->SetTowarGUID(QStringLiteral("A"));
    shell->RefreshCycle(false);
    TDataSet *ds = module.cdsEZamienniki;
    // Quotes, a backslash and the signs that end a statement must arrive as plain text. The text
    // has 43 characters, so the left(50) in the check below, there for the length of the column,
    // cuts nothing.
    const QString typed = QStringLiteral("O'Reilly \"x\" \\'); DROP TABLE zamienniki; --");
    ds->Append();
    // The first goods of the pair comes from SetTowarGUID; the user chooses only the second.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("idntowr"))->AsString(), QStringLiteral("A"));
    ds->FieldByName(QStringLiteral("idntowr2"))->SetAsString(QStringLiteral("B"));
    ds->FieldByName(QStringLiteral("opis"))->SetAsString(typed);
    ds->Post();
    shell->ApplyChanges(0);
    EXPECT_EQ(one(QStringLiteral("SELECT opis FROM zamienniki")), typed.left(50));
    // The type was never set by the test. This default is what makes the pair visible from B in
    // the next step.
    EXPECT_EQ(one(QStringLiteral("SELECT typ FROM zamienniki")), QStringLiteral("ZAMIENNIK"));
    shell->SetTowarGUID(QStringLiteral("B"));
    shell->Close();
    shell->RefreshCycle(false);
    ASSERT_EQ(ds->RecordCount(), 1);
    // A changed and a removed pair go to the pairs' table, nowhere else.
    ds->Edit();
    ds->FieldByName(QStringLiteral("opis"))->SetAsString(QStringLiteral("zmieniony"));
    ds->FieldByName(QStringLiteral("priorytet"))->SetAsInteger(7);
    ds->Post();
    shell->ApplyChanges(0);
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT(opis, '/', priorytet) FROM zamienniki")), QStringLiteral("zmieniony/7"));
    ds->Delete();
    shell->ApplyChanges(0);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM zamienniki")), QStringLiteral("0"));
    // The rows also show data of the goods, so this makes sure that deleting a pair removed
    // neither of the two cards.
    EXPECT_EQ(column(QStringLiteral("SELECT GUID FROM TowrNg ORDER BY GUID")), QStringList({"A", "B"}));
}

// ------------------------------------------------------------------ converters

TEST_F(GoodsCompanions, ConvertersOfOneGoodsAndOutputUnit)
{
    add(QStringLiteral("A"));
    exec("INSERT INTO przeliczniki (GUID, idntowr, jedn_wej, jedn_wyj, licz_L, licz_M) VALUES "
         "('{P1}', 'A', 2, 1, 1, 12), ('{P2}', 'A', 3, 5, 1, 6), ('{P3}', 'B', 2, 1, 1, 10)");
    TDTowary module;
    TShlPrzeliczniki *shell = module.ShlPrzeliczniki;
    // The goods and the output unit must be in the shell before the refresh, as they both limit
    // the list and fill new rows. {P2} drops out by its unit and {P3} by its goods.
    shell->TowarGUID = QStringLiteral("A");
    shell->JednWyj = 1;
    shell->RefreshCycle(false);
    EXPECT_EQ(values(module.cdsPrezliczniki, "GUID"), QStringList({"{P1}"}));
    module.cdsPrezliczniki->Append();
    module.cdsPrezliczniki->FieldByName(QStringLiteral("jedn_wej"))->SetAsInteger(4);
    module.cdsPrezliczniki->Post();
    shell->ApplyChanges(0);
    // The appended row was given only the input unit, so it is counted here only if it took the
    // goods and the output unit from the shell.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM przeliczniki WHERE idntowr = 'A' AND jedn_wyj = 1")),
              QStringLiteral("2"));
    // 1 of unit 2 makes 12 of unit 1.
    shell->LocateKeyValue(Variant(QStringLiteral("{P1}")));
    // 1 / 12 = 0.08333..., and 833 is that ratio in ten-thousandths as a whole number.
    EXPECT_EQ(shell->Factor(), 833);
    // A zero numerator or denominator is refused and nothing is stored.
    for (const char *field : {"licz_M", "licz_L"}) {
        module.cdsPrezliczniki->Append();
        // One field at a time is set to zero and the other keeps its default, so each refusal can
        // be put down to the field named in the message.
        module.cdsPrezliczniki->FieldByName(QString::fromLatin1(field))->SetAsFloat(0);
        EXPECT_THROW(module.cdsPrezliczniki->Post(), EAbort) << field;
        // A refused Post leaves the row in insert state; it is cancelled so that the next round
        // starts with a fresh one.
        module.cdsPrezliczniki->Cancel();
    }
    // Sends whatever is still pending, so the count that follows would find a refused row that had
    // stayed in the dataset.
    shell->ApplyChanges(0);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM przeliczniki WHERE licz_L <= 0 OR licz_M <= 0")), QStringLiteral("0"));
}

// ------------------------------------------------------------------ stock over a period

TEST_F(GoodsCompanions, StockOverAPeriodRunsEachWarehouseInTurn)
{
    add(QStringLiteral("A"));
    // Two documents with different counterparties; the split matters only for the filter on '{K2}'
    // near the end.
    exec("INSERT INTO opng (idn, GUID, rodzaj, kontrGUID) VALUES (901, '{D1}', 5, '{K1}'), (902, '{D2}', 6, '{K2}')");
    // Dated by arrival (datawplywu); a draft issue of 4 and its issue date
    // inside the period count for nothing.
    exec("INSERT INTO oppo (idnoper, idntowr, domagazynu, zmagazynu, ilosc, datawplywu, datawystaw, tymczasowa) VALUES "
         "(901, 'A', 1, 0, 10, '2026-01-05', '2026-03-01', 0), (901, 'A', 1, 0, 5, '2026-03-05', NULL, 0), "
         "(902, 'A', 0, 1, 3, '2026-03-10', NULL, 0), (902, 'A', 3, 0, 2, '2026-03-11', NULL, 0), "
         "(902, 'A', 0, 3, 1, '2026-12-11', NULL, 0), (902, 'A', 0, 1, 4, '2026-03-12', '2026-03-12', 1)");
    TDTowary module;
    TShlZestStan_mag_towaru *shell = module.ShlZestStan_mag_towaru;
    shell->TowarGUID = QStringLiteral("A");
    // The warehouse filter holds the IN list 1, 3.
    module.SetZestStanFilters({1, 3}, QDate(2026, 2, 1), QDate(2026, 6, 30));
    Trace.clear();
    shell->RefreshCycle(false);
    QStringList order;
    // Reduces each traced call to its first and third argument. CALL zelto_stan_mag_towaru('0',
    // 'A', 1, ...) becomes "0/1": the text between the first two quotes, a slash, and the part
    // after the second comma.
    for (const QString &s : Trace)
        if (s.contains(QStringLiteral("zelto_stan_mag_towaru")))
            order << s.section(u'\'', 1, 1) + u'/' + s.section(u',', 2, 2).trimmed();
    // The order is fixed: the tables are created once, then for each warehouse one call counts and
    // the next one copies the result away. The count goes through a single work table, so it must
    // be copied before the following warehouse is counted.
    EXPECT_EQ(order, QStringList({"CREATE_TABLE_FOR_MAGAZYNY/0", "0/1", "PRZEPISZ_REKORDY/0", "0/3",
                                  "PRZEPISZ_REKORDY/0"}));
    TDataSet *ds = module.cdsZestStan_mag_towaru;
    EXPECT_EQ(values(ds, "idnmag"), QStringList({"1", "3"}));
    // values() has just run to the end of the dataset, so the cursor is put back on warehouse 1.
    ds->First();
    // The receipt of 10 arrived in January, before the period, so it is the opening stock, though
    // its issue date lies inside the period.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("stanpocz"))->AsFloat(), 10.0);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("przyjeto"))->AsFloat(), 5.0);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("wydano"))->AsFloat(), 3.0);
    // 10 + 5 - 3 = 12. With the draft issue of 4 it would be 8.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("stan"))->AsFloat(), 12.0);
    ds->Next();
    // Warehouse 3 received 2 in March. The issue of 1 is dated December, after the end of the
    // period, and is not taken off.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("stan"))->AsFloat(), 2.0);
    // A counterparty limits the movements of the period.
    module.SetZestStanFilters({0}, QDate(2026, 2, 1), QDate(2026, 6, 30), QStringLiteral("{K2}"));
    shell->Close();
    shell->RefreshCycle(false);
    // Warehouse 0 stands for all of them together. Of the receipts in the period only the 2 on the
    // document of {K2} count; the 5 belong to {K1}.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("przyjeto"))->AsFloat(), 2.0);
    // No warehouse: the message and an empty table.
    module.SetZestStanFilters({}, QDate(2026, 2, 1), QDate(2026, 6, 30));
    shell->Close();
    shell->RefreshCycle(false);
    // With an empty list of warehouses the dataset is still opened, only without rows.
    EXPECT_TRUE(ds->IsEmpty());
    EXPECT_EQ(services.Screen->Calls.filter(TShlZestStan_mag_towaru::NoWarehouseMessage).size(), 1);
    // A date that is no date is refused by the server.
    EXPECT_THROW(exec("CALL zelto_stan_mag_towaru('0', 'A', 1, '2026-13-45', '', '', '', '', '', '')"), Exception);
}

// The statement against the movement rows the server keeps per warehouse
// (oppo_mag, written by the positions' triggers): generated receipts,
// issues, transfers, drafts and signed quantities over a year.
TEST_F(GoodsCompanions, StockOverAPeriodAgreesWithTheMovementRows)
{
    add(QStringLiteral("A"));
    exec("INSERT INTO opng (idn, GUID, rodzaj, kontrGUID) VALUES (901, '{D1}', 12, '{K1}')");
    // A fixed seed gives the same rows in each run, so a failure can be repeated. The engine's
    // sequence is set by the C++ standard, and the plain % keeps it so; the library's
    // distributions may differ between compilers.
    std::mt19937 rng(114);
    QStringList rows;
    for (int i = 0; i < 400; ++i) {
        // Warehouses 0 to 3, where 0 means none on that side. Receipts, issues and transfers all
        // come out of this, and so do rows with the same warehouse on both sides or none at all.
        const int to = int(rng() % 4), from = int(rng() % 4);
        // From -10 to 30, so corrections with a negative sign and zero quantities are covered too.
        const int qty = int(rng() % 41) - 10;
        rows << QStringLiteral("(CONCAT('{', UUID(), '}'), 901, 'A', %1, %2, %3, '2026-01-01' + INTERVAL %4 DAY, %5)")
                    .arg(to)
                    .arg(from)
                    .arg(qty)
                    .arg(int(rng() % 365))
                    .arg(rng() % 5 == 0 ? 1 : 0);
    }
    // All 400 rows go in one statement; the triggers fill oppo_mag for each of them, and that is
    // the data the result is compared with.
    exec(QStringLiteral("INSERT INTO oppo (GUID, idnoper, idntowr, domagazynu, zmagazynu, ilosc, datawplywu, "
                        "tymczasowa) VALUES %1").arg(rows.join(u',')));
    // The tables have to exist before the first counting call; within the module the shell does
    // this as its first step.
    exec("CALL zelto_stan_mag_towaru('CREATE_TABLE_FOR_MAGAZYNY', '', 0, '', '', '', '', '', '', '')");
    // Each warehouse and 0 for all of them, with three kinds of period: closed, without a start
    // and without an end.
    for (int magazyn : {0, 1, 2, 3})
        for (const auto &[od, do_] : {std::pair{"2026-04-01", "2026-09-30"}, std::pair{"", "2026-06-15"},
                                      std::pair{"2026-02-10", ""}}) {
            SCOPED_TRACE(QStringLiteral("warehouse %1, %2..%3").arg(magazyn).arg(od, do_).toStdString());
            exec(QStringLiteral("CALL zelto_stan_mag_towaru('0', 'A', %1, '%2', '%3', '', '', '', '', '')")
                     .arg(magazyn).arg(QString::fromLatin1(od), QString::fromLatin1(do_)));
            // The row becomes one text, so one comparison covers all five values. ROUND evens out
            // the number of decimals, and the '-' keeps a place for a missing date, which
            // CONCAT_WS would otherwise leave out.
            const QString shown = one(QStringLiteral(
                "SELECT CONCAT_WS('|', ROUND(stanpocz, 4), ROUND(przyjeto, 4), ROUND(wydano, 4), ROUND(stan, 4), "
                "IFNULL(datawplywu, '-')) FROM t_stan_mag_towaru_work"));
            // The counting call adds to the work table, so the row is removed; otherwise the next
            // round could read this one again.
            exec("DELETE FROM t_stan_mag_towaru_work");
            const QString inWarehouse = magazyn == 0 ? QStringLiteral("m.magazyn > 0")
                                                     : QStringLiteral("m.magazyn = %1").arg(magazyn);
            // An empty date becomes NULL, which the query below tests for: no start means no
            // opening stock, no end means no upper limit.
            const QString from = *od ? QStringLiteral("'%1'").arg(QString::fromLatin1(od)) : QStringLiteral("NULL");
            const QString to = *do_ ? QStringLiteral("'%1'").arg(QString::fromLatin1(do_)) : QStringLiteral("NULL");
            // Counts the same figures from the movement rows. The opening stock is the signed sum
            // before the start; receipts have przychod 1; issues are stored negative, so the minus
            // makes them positive; the closing stock is opening plus receipts less issues. The
            // last arrival is limited by the end but not by the start, so it may lie before the
            // period. arg() fills each repeated %2 and %3.
            const QString movements = one(
                QStringLiteral(
                    "SELECT CONCAT_WS('|', ROUND(pocz, 4), ROUND(przy, 4), ROUND(wyd, 4), ROUND(pocz + przy - wyd, 4), "
                    "IFNULL(ost, '-')) FROM (SELECT "
                    "IFNULL(SUM(IF(%2 IS NOT NULL AND o.datawplywu < %2, m.ilosc, 0)), 0) AS pocz, "
                    "IFNULL(SUM(IF(m.przychod = 1 AND (%2 IS NULL OR o.datawplywu >= %2), m.ilosc, 0)), 0) AS przy, "
                    "IFNULL(SUM(IF(m.przychod = 0 AND (%2 IS NULL OR o.datawplywu >= %2), -m.ilosc, 0)), 0) AS wyd, "
                    "MAX(IF(m.przychod = 1, o.datawplywu, NULL)) AS ost "
                    "FROM oppo_mag m JOIN oppo o ON o.GUID = m.guid "
                    "WHERE m.idntowr = 'A' AND m.tymczasowa = 0 AND %1 AND (%3 IS NULL OR o.datawplywu <= %3)) s")
                    .arg(inWarehouse, from, to));
            EXPECT_EQ(shown, movements);
        }
}

// ------------------------------------------------------------------ instances

TEST_F(GoodsCompanions, InstancesOfAWarehouseIncludeThoseOfNone)
{
    add(QStringLiteral("A"));
    // Magazyn -1 marks an instance tied to no warehouse. {I4} sits in warehouse 3 as well but
    // belongs to other goods, so it must not show up.
    exec("INSERT INTO towrng_instancje (guid, idntowr, magazyn, status, show_alert, uwagi, opis) VALUES "
         "('{I1}', 'A', 3, 0, 0, NULL, 'trzy'), ('{I2}', 'A', -1, 1, 1, 'Sprawdź plombę', 'wszędzie'), "
         "('{I3}', 'A', 2, 2, 0, NULL, 'dwa'), ('{I4}', 'B', 3, 0, 0, NULL, 'inny towar')");
    TDTowary module;
    TShellTowrInstancje *shell = module.ShellTowrInstancje;
    shell->TowarGUID = QStringLiteral("A");
    shell->MagazynFilter = 3;
    shell->RefreshCycle(false);
    QStringList found = values(module.cdsETowrng_instancje, "guid");
    found.sort();
    // {I1} lies in warehouse 3 and {I2} in none, so both are offered there; {I3} of warehouse 2 is
    // not.
    EXPECT_EQ(found, QStringList({"{I1}", "{I2}"}));
    ASSERT_TRUE(module.cdsETowrng_instancje->Locate(QStringLiteral("guid"), QStringLiteral("{I2}")));
    // The column stores a number; the field turns 1 into its name for display.
    EXPECT_EQ(module.cdsETowrng_instancje->FieldByName(QStringLiteral("status"))->DisplayText(), QStringLiteral("U klienta"));
    // As a filter -1 lifts the limit and does not select the instances without a warehouse, so all
    // three of goods A are listed.
    shell->MagazynFilter = -1;
    shell->Close();
    shell->RefreshCycle(false);
    EXPECT_EQ(module.cdsETowrng_instancje->RecordCount(), 3);
    EXPECT_EQ(InstancjaStatusText(3), QStringLiteral("Inny"));

    // An instance without notes answers true without a dialog; one with
    // notes has them.
    EXPECT_TRUE(ShowInstancjeAlertMsg(TEInstancjeAlertMsg::KindInstancja, QStringLiteral("{I1}"), true));
    TEInstancjeAlertMsg dialog;
    // False does not mean that nothing was loaded: the next line finds the notes of {I2} in the
    // dialog's dataset.
    EXPECT_FALSE(dialog.LoadNotes(TEInstancjeAlertMsg::KindInstancja, QStringLiteral("{I2}")));
    EXPECT_EQ(dialog.Notes()->FieldByName(QStringLiteral("Msg"))->AsString(), QStringLiteral("Sprawdź plombę"));
    EXPECT_FALSE(dialog.LoadNotes(TEInstancjeAlertMsg::KindTerminal, QString()));
    // With false as the last argument even an instance that has notes is answered with true.
    EXPECT_TRUE(ShowInstancjeAlertMsg(TEInstancjeAlertMsg::KindInstancja, QStringLiteral("{I2}"), false));
    dialog.show();
    EXPECT_TRUE(SavePicture(&dialog, QStringLiteral("goods_instance_notes.png")));
}

// ------------------------------------------------------------------ the outside warehouse system

TEST_F(GoodsCompanions, PositionsAreMarkedExportedOnlyWhenTheSystemTookThem)
{
    add(QStringLiteral("A"), QStringLiteral("obcyGUID = 'EXT-1', nazwa = 'Alfa'"));
    add(QStringLiteral("B"));
    exec("INSERT INTO opng (idn, GUID, rodzaj) VALUES (801, '{Z1}', 5), (802, '{F1}', 1)");
    // Only {O1} qualifies for May. Goods B of {O2} have no obcyGUID, {O3} is on a document of
    // another kind, and {O4} is dated July.
    exec("INSERT INTO oppo (GUID, idnoper, idntowr, ilosc, datawystaw) VALUES ('{O1}', 801, 'A', 3, '2026-05-05'), "
         "('{O2}', 801, 'B', 1, '2026-05-05'), ('{O3}', 802, 'A', 1, '2026-05-05'), ('{O4}', 801, 'A', 1, '2026-07-01')");
    EXPECT_EQ(column(TDTowary::SilosPositionsStatement(QDate(2026, 5, 1), QDate(2026, 5, 31))).size(), 1);
    QString message;
    RecordingSilos refusing(false);
    // The packet is sent and refused: the count of exported positions is 0 and the row keeps its
    // mark at 0, so the position can be sent again later.
    EXPECT_EQ(TDTowary::ExportPositions({QStringLiteral("{O1}")}, &refusing, message), 0);
    EXPECT_EQ(refusing.Sent.size(), 1);
    // The packet names the goods by obcyGUID, the key the outside system knows.
    EXPECT_TRUE(refusing.Sent.first().contains(QStringLiteral("EXT-1")));
    EXPECT_EQ(one(QStringLiteral("SELECT exported FROM oppo WHERE GUID = '{O1}'")), QStringLiteral("0"));
    RecordingSilos taking(true);
    // The same position once more with an exchange that accepts; the mark is set only after that
    // answer.
    EXPECT_EQ(TDTowary::ExportPositions({QStringLiteral("{O1}")}, &taking, message), 1);
    EXPECT_EQ(one(QStringLiteral("SELECT exported FROM oppo WHERE GUID = '{O1}'")), QStringLiteral("1"));
    // A marked position leaves the list, so it is not offered for sending twice.
    EXPECT_TRUE(column(TDTowary::SilosPositionsStatement(QDate(2026, 5, 1), QDate(2026, 5, 31))).isEmpty());

    // The folder exchange writes a packet and reads the system's answer.
    QTemporaryDir dir;
    TFolderSilosExchange folder(dir.path());
    EXPECT_TRUE(folder.ImportToSilos(QStringLiteral("<x/>")).Ok);
    // The test made no do_silosow folder, so the exchange has to create it when it writes the
    // first packet.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("do_silosow"))).entryList(QDir::Files).size(), 1);
    QString packet;
    // No answer has come yet and there is not even a folder for one: the result is not Ok, without
    // an exception.
    EXPECT_FALSE(folder.ExportFromSilos(packet).Ok);
    QDir(dir.path()).mkpath(QStringLiteral("z_silosow"));
    QFile answer(dir.filePath(QStringLiteral("z_silosow/a.xml")));
    ASSERT_TRUE(answer.open(QIODevice::WriteOnly));
    answer.write("<stan/>");
    // Closed before the exchange reads it, so that the bytes are in the file and not in the
    // buffer.
    answer.close();
    EXPECT_TRUE(folder.ExportFromSilos(packet).Ok);
    EXPECT_EQ(packet, QStringLiteral("<stan/>"));
    // An answer that was read turns up in odebrane, apart from the ones still waiting.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("z_silosow/odebrane/a.xml"))));
    // The root folder itself is not created: with a missing one the import reports failure.
    EXPECT_FALSE(TFolderSilosExchange(dir.filePath(QStringLiteral("brak"))).ImportToSilos(QString()).Ok);
}

// ------------------------------------------------------------------ vocabulary and links

TEST_F(GoodsCompanions, ListsTreeFilterAndLinksOfTheModule)
{
    add(QStringLiteral("A"), QStringLiteral("producent = 'Zeta', treenode = 'Narzędzia|Ręczne', jpkgtu = '06', "
                                            "nazwa_segment2 = 'Stal'"));
    add(QStringLiteral("B"), QStringLiteral("producent = 'Alfa', treenode = 'Narzędzia|Elektryczne', usluga = 1"));
    add(QStringLiteral("C"), QStringLiteral("producent = 'Alfa', treenode = 'Ogród'"));
    exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('A', 1, 3), ('C', 1, 0), ('C', 2, 4)");
    Services::Install<IUser>(std::make_shared<FakeUser>(QStringLiteral("jan")));
    TDTowary module;
    // The fixed lists are filled by the constructor; Prepare() comes only after these two checks.
    EXPECT_EQ(values(module.CDS_Jezyki, "Nazwa").last(), QStringLiteral("portugalski"));
    // value() gives an empty string beyond the end of the list, so a shorter list fails the check
    // and does not stop the program.
    EXPECT_EQ(values(module.cdsTypSymbolow, "Nazwa").value(4), QStringLiteral("Symbol alternatywny z oferty"));
    module.Prepare();
    // Alfa makes two of the goods and is listed once, in alphabetical order.
    EXPECT_EQ(values(module.cdsProducentDist, "producent"), QStringList({"Alfa", "Zeta"}));
    EXPECT_EQ(values(module.cdsTowrUsluga, "guid"), QStringList({"B"}));
    EXPECT_EQ(values(module.cdsJPKGTULK, "GUID"), QStringList({"A"}));
    QStringList kinds = values(module.cds_Uslugi, "Value");
    // Kind 6 is offered only with the setting below turned on. The list is built by
    // FillDictionaries(), so after a change of the setting that has to run again.
    EXPECT_FALSE(kinds.contains(QStringLiteral("6")));
    RegKelt()->WriteBoolForYear(0, QStringLiteral("Robocizna_Widoczne_w_Kart_Towr"), true, TowarySettingsPath);
    module.FillDictionaries();
    EXPECT_TRUE(values(module.cds_Uslugi, "Value").contains(QStringLiteral("6")));
    module.OpenTowaryDoEdycjiPozycji();
    EXPECT_EQ(values(module.cdsTowaryDoEdycjiPozycji, "GUID"), QStringList({"A"}));

    module.OpenNameSegmentLists();
    // The segment lists exist only between OpenNameSegmentLists() and FreeNameSegmentLists().
    // Outside that span the pointer is null, so it is checked before use.
    ASSERT_NE(module.NameSegmentList(2), nullptr);
    EXPECT_TRUE(values(module.NameSegmentList(2), "nazwa_segment2").contains(QStringLiteral("Stal")));
    module.FreeNameSegmentLists();
    EXPECT_EQ(module.NameSegmentList(2), nullptr);

    // The tree filter keeps the current card when it stays in sight.
    module.ShellTowary->OpenIfClosed(false);
    ASSERT_TRUE(module.cdsTowary->Locate(QStringLiteral("GUID"), QStringLiteral("B")));
    // The filter takes the beginning of the path and ignores case: 'narzędzia|' keeps both
    // branches under Narzędzia and drops Ogród.
    module.SetTreeNodeFilter(QStringLiteral("narzędzia|"));
    QStringList shown = values(module.cdsTowary, "GUID");
    shown.sort();
    EXPECT_EQ(shown, QStringList({"A", "B"}));
    // values() left the cursor at the end, so B is made current again; the narrower filter must
    // then stay on it.
    module.cdsTowary->Locate(QStringLiteral("GUID"), QStringLiteral("B"));
    module.SetTreeNodeFilter(QStringLiteral("Narzędzia|Elektryczne"));
    EXPECT_EQ(module.cdsTowary->FieldByName(QStringLiteral("GUID"))->AsString(), QStringLiteral("B"));
    module.SetTreeNodeFilter(QString());
    EXPECT_EQ(module.cdsTowary->RecordCount(), 3);

    // Unknown goods are answered with false; for known ones the price shell is switched to single
    // goods, which the check of SingleTowar confirms.
    EXPECT_FALSE(module.EditTowarPrices(QStringLiteral("NONE")));
    EXPECT_TRUE(module.EditTowarPrices(QStringLiteral("A")));
    EXPECT_TRUE(module.ShlEECeny->SingleTowar);
    module.ShowZyskTowaru(QStringLiteral("A"));
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("nie są jeszcze dostępne")).size(), 1);
}

// ------------------------------------------------------------------ the window

TEST_F(GoodsCompanions, GoodsNodeWindowOffersTheModulesCommands)
{
    // The symbol is given here, so add() does not put the GUID in its place.
    add(QStringLiteral("{W-1}"), QStringLiteral("symbol = 'MLEKO', nazwa = 'Mleko 3,2% 1 l', cenazkpnet = 2"));
    price(QStringLiteral("{W-1}"), 0, 1, 0, 3.69);
    Services::Install<IUser>(std::make_shared<FakeUser>(QStringLiteral("jan")));
    // The register of application modules takes the module over, so the pointer is only borrowed
    // and must not be deleted here.
    auto *module = static_cast<TDTowary *>(
        ApplicationModules().Adopt(std::make_unique<TDTowary>(), QStringLiteral("DTowary")));
    RegisterGoodsRegisterPlace();
    // A guard and not plain calls at the end, because a failed ASSERT leaves the function early.
    // It is declared before the window, and locals are destroyed in reverse order, so the window
    // goes first, while the module whose dataset it shows still exists. Within the guard the place
    // is released before the modules.
    const auto release = qScopeGuard([] {
        ReleaseGoodsRegisterPlace();
        ApplicationModules().DestroyAll();
    });
    TShellTowary *shell = module->ShellTowary;
    shell->OpenIfClosed(false);
    std::unique_ptr<TFDBChild> window(CreateBrowseWindow(
        GoodsRegisterSysId, shell->GetDataSet(), [] { return new TFDBCGoodsRegister(GoodsRegisterPlace()); },
        TFDBChild::bmClose, true, shell));
    // The factory returns the general window type; the cast proves that it built the goods
    // register and gives access to its actions.
    auto *goods = qobject_cast<TFDBCGoodsRegister *>(window.get());
    ASSERT_NE(goods, nullptr);
    // The window follows the dataset of the shell, so the only card is already current without any
    // click.
    EXPECT_EQ(goods->CurrentKey(), QStringLiteral("{W-1}"));
    for (QAction *a : {goods->ActionCennik, goods->ActionEECeny, goods->ActionStany, goods->ActionBraki,
                       goods->ActionZamienniki, goods->ActionPrzeliczniki, goods->ActionInstancje,
                       goods->ActionStanWOkresie, goods->ActionKlonuj, goods->ActionEksportSilosy})
        EXPECT_FALSE(a->text().isEmpty());
    window->resize(900, 400);
    window->show();
    EXPECT_TRUE(SavePicture(window.get(), QStringLiteral("goods_register_commands.png")));
    EXPECT_TRUE(SaveLargePicture(window.get(), QStringLiteral("goods_register_commands_large.png")));
}

}   // namespace
