// The statements of the stock rows and the price list (current stock in
// chosen warehouses, the same by goods-tree branch, the price-list
// statement), the stock data module's filters and gross value, and their
// windows, on the real server.

#include "goods/stan/D_Stan.h"
#include "goods/towary/D_Towary.h"
#include "goods/towary/ShlZestStan_mag_towaru.h"
#include "goods/register/windows/GoodsRegisterPlace.h"
#include "goods/register/windows/FDBCGoodsRegister.h"
#include "goods/towary/ShellTowary.h"
#include "goods/stan/C_Stan.h"
#include "goods/stan/windows/F_DBCAktualnyrStanWyborMag.h"
#include "goods/stan/windows/F_DBCStan.h"
#include "goods/stan/windows/F_DBCZestStan_mag_towaru.h"
#include "goods/towary/StatementSupport.h"
#include "goods/towary/StockMovement.h"
#include "goods/towary/ShellTowary.h"

#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "support/WorkFixture.h"

#include "appmodules/ModuleClasses.h"
#include "dictionaries/slowniki/DictionaryWindows.h"
#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"
#include "sorvan/AreaServices.h"
#include "user/IUser60.h"
#include "grids/JDBGrid.h"

#include "core/DateTime.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "ui/Form.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "settings/RegKelt.h"

#include <QComboBox>
#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QScopeGuard>

#include <cmath>
#include <random>

namespace {

// A user with chosen rights. An administrator has level 5 for every key; anyone else has the level
// given in the map, and 0 for a key that is not in it. The person GUID {P-ME} is the one the
// rights test enters in grupy_osob.
class StockUser : public TIUser60 {
public:
    StockUser(std::map<QString, int> levels, bool admin) : m_levels(std::move(levels))
    {
        SetLogin(QStringLiteral("jan"));
        SetPersonGUID(QStringLiteral("{P-ME}"));
        SetAdministrator(admin);
    }
    int GetLevel(const QString &key) const override
    {
        if (IsAdministratorUser())
            return 5;
        const auto it = m_levels.find(key);
        return it == m_levels.end() ? 0 : it->second;
    }
    bool IsAdministrator() const override { return IsAdministratorUser(); }

private:
    std::map<QString, int> m_levels;
};

// Runs each test on the real server with goods, stock, order lines, prices and settings emptied
// beforehand. A test fills Screen->Values (choices and dates) and Screen->Answers (yes or no)
// before a refresh, which takes them as the replies to its questions; Screen->Calls tells
// afterwards what was asked or said.
class CurrentStock : public WorkFixture {
public:
    static void SetUpTestSuite()
    {
        WorkFixture::SetUpTestSuite();
        TSQLConnection c;
        c.SetParams(ConnectionParams());
        c.Open();
        // INSERT IGNORE keeps rows that are already there, so the suite can start on a database
        // that has these warehouses.
        c.ExecuteDirect(QStringLiteral("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) VALUES (1, 'Główny'), "
                                       "(2, 'Gdynia'), (4, 'Hala')"));
    }

protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *sql : {"DELETE FROM TowrNg", "DELETE FROM TowrPo", "DELETE FROM zmpo", "DELETE FROM cennik",
                                "DELETE FROM IReg"})
            exec(sql);
        // Taken out before and after each test, so that settings held by one test's object do not
        // reach the next.
        Services::Install<IRegKelt>(nullptr);
        // The usual user is an administrator. Tests about rights install another one over it.
        Services::Install<IUser>(
            std::make_shared<StockUser>(std::map<QString, int>{{QStringLiteral("cennik|cenyzakupu"), 1}}, true));
        // The marks live outside the module, so a choice made in one test would otherwise still be
        // there in the next.
        StatementWarehouseMarks().clear();
    }
    void TearDown() override
    {
        Services::Install<IRegKelt>(nullptr);
        WorkFixture::TearDown();
    }

    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    QString probe(const QString &sql)
    {
        const std::unique_ptr<TSQLResult> r = conn->ExecuteQuery(sql);
        return r->RowCount() ? VarToStr(r->Value(0, 0)) : QStringLiteral("<none>");
    }
    // The GUID is also the symbol and part of the name, so a test can find its goods by one short
    // word. extra is plain SQL, such as "vat = 15, waga = 2", added to the SET list after a comma.
    void goods(const QString &guid, const QString &tree = QString(), const QString &extra = QString())
    {
        exec(QStringLiteral("INSERT INTO TowrNg SET GUID = '%1', symbol = '%1', nazwa = 'Towar %1', treenode = '%2'%3")
                 .arg(guid, tree, extra.isEmpty() ? QString() : QStringLiteral(", ") + extra));
    }
    // Adds the row of one warehouse, with zamowiono at 1 throughout. The price belongs to the
    // goods and not to the row, so a cena above zero sets cenazkpnet for all warehouses of the
    // goods; zero leaves it as it was.
    void stock(const QString &guid, int warehouse, double quantity, double reserved = 0, double cena = 0)
    {
        exec(QStringLiteral("INSERT INTO TowrPo SET IdnTowr = '%1', Magazyn = %2, ilosc = %3, zarezerwowano = %4, "
                            "zamowiono = 1")
                 .arg(guid)
                 .arg(warehouse)
                 .arg(quantity)
                 .arg(reserved));
        if (cena > 0)
            exec(QStringLiteral("UPDATE TowrNg SET cenazkpnet = %1 WHERE GUID = '%2'").arg(cena).arg(guid));
    }
    // A line counts as open while ilosc and zrealizowano differ, so done equal to ilosc makes a
    // finished line.
    void order(const QString &guid, int rodzaj, double ilosc, double done, const char *date)
    {
        exec(QStringLiteral("INSERT INTO zmpo SET idntowr = '%1', rodzaj = %2, ilosc = %3, zrealizowano = %4, "
                            "terminrealizacji = '%5'")
                 .arg(guid)
                 .arg(rodzaj)
                 .arg(ilosc)
                 .arg(done)
                 .arg(QString::fromLatin1(date)));
    }
    static QString text(TDataSet *ds, const char *field) { return ds->FieldByName(QString::fromLatin1(field))->AsString(); }
    // The text as the field displays it, which can differ from its value: an absent delivery date
    // is displayed as "(brak)".
    static QString shown(TDataSet *ds, const char *field)
    {
        return ds->FieldByName(QString::fromLatin1(field))->DisplayText();
    }
    static double number(TDataSet *ds, const char *field) { return ds->FieldByName(QString::fromLatin1(field))->AsFloat(); }
    // Reads the whole dataset from its first row and leaves the cursor at the end, so a check of a
    // single row has to Locate it afterwards.
    static QStringList column(TDataSet *ds, const char *field)
    {
        QStringList list;
        for (ds->First(); !ds->Eof(); ds->Next())
            list << text(ds, field);
        return list;
    }
};

// ------------------------------------------------------------------ current stock

TEST_F(CurrentStock, EachStockRowCountsOnceBesideSeveralOpenOrderLines)
{
    // A has a supplier whose czas_dostawy of 3 days goes into the delivery date. B has neither
    // supplier nor orders, and SVC is a service, which the statement must leave out even though it
    // has stock.
    goods(QStringLiteral("A"), QString(), QStringLiteral("dostawcaGUID = '{K-1}'"));
    goods(QStringLiteral("B"));
    goods(QStringLiteral("SVC"), QString(), QStringLiteral("usluga = 1"));
    exec("INSERT INTO kontrah SET GUID = '{K-1}', symbol = 'DOST', nazwa = 'Dostawca', czas_dostawy = 3");
    // Warehouse 1 holds 10 with 2 reserved, warehouse 4 holds 5. The 100 in warehouse 2 would show
    // at once in the totals if the choice of warehouses were not kept.
    stock(QStringLiteral("A"), 1, 10, 2);
    stock(QStringLiteral("A"), 4, 5);
    stock(QStringLiteral("A"), 2, 100);
    stock(QStringLiteral("B"), 1, 0);
    stock(QStringLiteral("SVC"), 1, 7);
    // Three open lines of the kinds of orders to suppliers, one done, one of another kind.
    order(QStringLiteral("A"), 28, 5, 0, "2026-03-10");
    order(QStringLiteral("A"), 74, 5, 1, "2026-02-20");
    order(QStringLiteral("A"), 28, 2, 0, "2026-04-01");
    order(QStringLiteral("A"), 28, 5, 5, "2026-01-01");
    order(QStringLiteral("A"), 1, 5, 0, "2025-12-01");
    TDStan module;
    TShellAktualnyrStanWyborMag *shell = module.ShellAktualnyStan;
    // The reply has one warehouse to a line, its number first. From it the shell makes the list "
    // 1, 4", which goes into the IN condition as it is.
    services.Screen->Values = {Variant(QStringLiteral("1 Główny\n4 Hala"))};
    shell->RefreshCycle(false);
    ASSERT_FALSE(shell->Aborted);
    EXPECT_EQ(shell->WarehouseList, QStringLiteral(" 1, 4"));
    EXPECT_TRUE(shell->DefaultSQL.contains(QStringLiteral("(P.magazyn in( 1, 4))"))) << qPrintable(shell->DefaultSQL);
    TDataSet *ds = module.cdsAktualnyrStanWyborMag;
    EXPECT_EQ(column(ds, "GUID"), QStringList({"A", "B"})) << "no service";
    ASSERT_TRUE(ds->Locate(QStringLiteral("GUID"), QStringLiteral("A")));
    // IloscAll is 10 + 5 and dostepne_1 is 10 - 2. The fields beginning with S are the footer's
    // sums over all rows; they equal A's own stock because B adds 0.
    const struct {
        const char *Field;
        double Value;
    } expected[] = {{"IloscAll", 15}, {"ilosc_1", 10}, {"dostepne_1", 8}, {"ilosc_4", 5},
                    {"dostepne_4", 5}, {"zamowiono_1", 1}, {"Silosc_1", 10}, {"Silosc_4", 5}};
    for (const auto &e : expected) {
        SCOPED_TRACE(e.Field);
        EXPECT_DOUBLE_EQ(number(ds, e.Field), e.Value);
    }
    // The nearest open line of kinds 28 and 74, plus the supplier's three days.
    EXPECT_EQ(text(ds, "terminrealizacji"), QStringLiteral("2026-02-20"));
    // 2026-02-20 comes from the line of kind 74, and three days later is 2026-02-23. The two
    // earlier dates must not win: 2026-01-01 is on a finished line and 2025-12-01 on a line of
    // kind 1.
    EXPECT_EQ(shown(ds, "datadostawy"), QStringLiteral("2026-02-23"));
    ASSERT_TRUE(ds->Locate(QStringLiteral("GUID"), QStringLiteral("B")));
    EXPECT_EQ(shown(ds, "datadostawy"), QStringLiteral("(brak)"));
    // A link names a column and the aggregate that belongs under it. The window takes its footer
    // from these pairs, so each warehouse column needs its own.
    EXPECT_TRUE(shell->AggLinks().contains(QStringLiteral("ilosc_4;Silosc_4")));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("dostepne_4"))->DisplayLabel(), QStringLiteral("Dostępne w mag. 4"));

    // The statement that joins the order lines repeats A's stock rows once per line.
    EXPECT_EQ(probe(QStringLiteral("SELECT SUM(P.ilosc) FROM TowrPo P LEFT JOIN zmpo Z ON Z.idntowr = P.idntowr AND "
                                   "Z.ilosc <> Z.zrealizowano AND Z.rodzaj IN (28, 74) WHERE P.idntowr = 'A' AND "
                                   "P.magazyn IN (1, 4)")),
              QStringLiteral("45"));

    // View 1 leaves out the goods whose stock in the warehouses is zero.
    module.SetAktualnyStanViewMode(1);
    // HAVING works on the total after grouping, so a goods is judged by all chosen warehouses
    // together: A stays with 15 and B goes with 0.
    EXPECT_TRUE(shell->DefaultSQL.contains(QStringLiteral("HAVING ABS(IloscAll)>0.001"))) << qPrintable(shell->DefaultSQL);
    EXPECT_EQ(column(ds, "GUID"), QStringList({"A"}));
    // 10 in stock with three open lines is 10: a stock of 0.0005 is hidden, one of 10 is not.
    exec("UPDATE TowrPo SET ilosc = 0.0005 WHERE IdnTowr = 'A' AND Magazyn = 4");
    exec("UPDATE TowrPo SET ilosc = 0 WHERE IdnTowr = 'A' AND Magazyn = 1");
    // An open statement would keep its earlier choice; once closed, the refresh asks for the
    // warehouses again and needs a new reply.
    shell->Close();
    services.Screen->Values = {Variant(QStringLiteral("1 Główny\n4 Hala"))};
    shell->RefreshCycle(false);
    EXPECT_EQ(column(ds, "GUID"), QStringList()) << "3 order lines would have made 0.0015 of 0.0005";
}

// Two ways to end up without warehouses: empty Values is a cancelled question, an empty string is
// an accepted one with nothing marked. Both must abort and leave the dataset closed. The message
// is counted after both refreshes, so exactly one of the two may show it.
TEST_F(CurrentStock, ChoiceCancelledOrEmptyStopsTheRefresh)
{
    TDStan module;
    TShellAktualnyrStanWyborMag *shell = module.ShellAktualnyStan;
    services.Screen->Values = {};
    shell->RefreshCycle(false);
    EXPECT_TRUE(shell->Aborted);
    services.Screen->Values = {Variant(QString())};
    shell->RefreshCycle(false);
    EXPECT_TRUE(shell->Aborted);
    EXPECT_TRUE(services.Screen->Calls.filter(TShellAktualnyrStanWyborMag::NoWarehouseMessage).size() == 1)
        << qPrintable(services.Screen->Calls.join(u'\n'));
    EXPECT_FALSE(module.cdsAktualnyrStanWyborMag->Active());
}

// OPEN has no group and so counts as 'ALL', to which the person belongs; BOARD is in a group the
// person is not in. With the setting on and a user who is no administrator, just OPEN may be left.
TEST_F(CurrentStock, RightsHideTheGoodsOfOtherGroups)
{
    goods(QStringLiteral("OPEN"));
    goods(QStringLiteral("BOARD"), QString(), QStringLiteral("ugrpGUID = '{G-BOARD}'"));
    stock(QStringLiteral("OPEN"), 1, 1);
    stock(QStringLiteral("BOARD"), 1, 1);
    // The groups of persons are kept in a second schema, named after the work database with
    // "_auth" added.
    const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
    exec(QStringLiteral("INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('{P-ME}', 'ALL')").arg(auth));
    // The administrator from SetUp has to be replaced, because StatementRightsPerson returns an
    // empty GUID for one and no condition would be added.
    Services::Install<IUser>(std::make_shared<StockUser>(std::map<QString, int>{}, false));
    RegKelt()->WriteBoolForYear(0, GoodsRightsSetting, true, TowarySettingsPath);
    TDStan module;
    services.Screen->Values = {Variant(QStringLiteral("1 Główny"))};
    module.ShellAktualnyStan->RefreshCycle(false);
    EXPECT_EQ(column(module.cdsAktualnyrStanWyborMag, "GUID"), QStringList({"OPEN"}));
    // The marker only holds a place in the statement. Left in the final SQL it would mean that the
    // condition was never put in.
    EXPECT_FALSE(module.ShellAktualnyStan->DefaultSQL.contains(TShellAktualnyrStanWyborMag::RightsMarker));
}

// ------------------------------------------------------------------ by branch

TEST_F(CurrentStock, BranchLevelsAreUnitedAndOrderedByBranch)
{
    // Depth 3 makes three selects, one for each level. Each is in parentheses, so that the ORDER
    // BY at the end sorts the united rows and not the last select alone. Depth 1 has nothing to
    // unite and begins without a parenthesis.
    const QString three = TShellAktualnyrStanWyborMagWgDrzewa::BuildStatement({1, 4}, 3);
    // The option lets ".*" run over the line breaks inside a select; without it a statement of
    // several lines would never match.
    static const QRegularExpression shape(QStringLiteral(
        "^\\(select .*\\) UNION \\(select .*\\) UNION \\(select .*\\) ORDER BY TN $"),
                                          QRegularExpression::DotMatchesEverythingOption);
    EXPECT_TRUE(shape.match(three).hasMatch()) << qPrintable(three);
    EXPECT_FALSE(TShellAktualnyrStanWyborMagWgDrzewa::BuildStatement({1}, 1).startsWith(u'('));

    // A treenode is a path of names parted by '|'. At depth 2 MLEKO and SER meet in
    // "Spożywcze|Nabiał". The leading '|' of MLOTEK stays in the name but is no level of its own,
    // so this goods too gives one row for each of the two levels.
    goods(QStringLiteral("MLEKO"), QStringLiteral("Spożywcze|Nabiał|Mleko"));
    goods(QStringLiteral("SER"), QStringLiteral("Spożywcze|Nabiał|Sery"));
    goods(QStringLiteral("CHLEB"), QStringLiteral("Spożywcze|Pieczywo"));
    goods(QStringLiteral("MLOTEK"), QStringLiteral("|Narzędzia|Ręczne"));
    stock(QStringLiteral("MLEKO"), 1, 10, 0, 2);
    stock(QStringLiteral("MLEKO"), 4, 5, 0, 2);
    stock(QStringLiteral("SER"), 1, 3, 0, 20);
    stock(QStringLiteral("CHLEB"), 4, 7, 0, 3);
    stock(QStringLiteral("MLOTEK"), 1, 1, 0, 50);
    TDStan module;
    TShellAktualnyrStanWyborMagWgDrzewa *shell = module.ShellAktualnyStanWgDrzewa;
    // Replies are taken in the order of the questions: the depth first, then the warehouses.
    services.Screen->Values = {Variant(2), Variant(QStringLiteral("1 Główny\n4 Hala"))};
    shell->RefreshCycle(false);
    ASSERT_FALSE(shell->Aborted);
    EXPECT_EQ(shell->TreeDepth, 2);
    TDataSet *ds = module.cdsAktualnyrStanWyborMagWgDrzewa;
    // The server's collation orders the branches ('|' after the letters).
    EXPECT_EQ(column(ds, "TN"), QStringList({"Spożywcze", "Spożywcze|Nabiał", "Spożywcze|Pieczywo", "|Narzędzia",
                                             "|Narzędzia|Ręczne"}));
    ASSERT_TRUE(ds->Locate(QStringLiteral("TN"), QStringLiteral("Spożywcze")));
    // 10 + 5 of MLEKO, 3 of SER and 7 of CHLEB, all below Spożywcze.
    EXPECT_DOUBLE_EQ(number(ds, "IloscAll"), 25);
    // Quantity times cenazkpnet for each goods: MLEKO 15 x 2, SER 3 x 20, CHLEB 7 x 3, together
    // 111.
    EXPECT_DOUBLE_EQ(number(ds, "wartoscAll"), 30 + 60 + 21);
    // 5 of MLEKO and 7 of CHLEB; SER has no row in warehouse 4.
    EXPECT_DOUBLE_EQ(number(ds, "ilosc_4"), 12);
    ASSERT_TRUE(ds->Locate(QStringLiteral("TN"), QStringLiteral("Spożywcze|Nabiał")));
    // In warehouse 1 alone, 10 x 2 of MLEKO and 3 x 20 of SER.
    EXPECT_DOUBLE_EQ(number(ds, "wartosc_1"), 80);
    EXPECT_TRUE(shell->AggLinks().contains(QStringLiteral("ilosc_1;Silosc_1")));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("wartosc_4"))->DisplayLabel(), QStringLiteral("4 - wartość w mag."));
    // The footer counts each goods item once, not once per level.
    EXPECT_DOUBLE_EQ(number(ds, "Silosc_1"), 14);
    // MLEKO, SER and MLOTEK in warehouse 1 make 130. A plain sum over the rows would give 260,
    // since the rows of each of the two levels already add up to 130.
    EXPECT_DOUBLE_EQ(number(ds, "Swartosc_1"), 20 + 60 + 50);

    // Cancelling the depth stops before the warehouses are asked.
    services.Screen->Values = {};
    shell->RefreshCycle(false);
    EXPECT_TRUE(shell->Aborted);
}

// Opens the branch statement with depth 2 and warehouse 1, then from its row "Spożywcze|Nabiał"
// the current stock in a second modal window. That window must take over warehouse 1 without
// asking, and show the goods on the branch and below it.
TEST_F(CurrentStock, BranchActionOpensTheCurrentStockOfTheBranchWithoutDialogs)
{
    goods(QStringLiteral("MLEKO"), QStringLiteral("Spożywcze|Nabiał|Mleko"));
    goods(QStringLiteral("CHLEB"), QStringLiteral("Spożywcze|Pieczywo"));
    // On the branch itself, and on a sibling whose name begins the same.
    goods(QStringLiteral("NABIAL"), QStringLiteral("Spożywcze|Nabiał"));
    goods(QStringLiteral("SER"), QStringLiteral("Spożywcze|Nabiał2|Ser"));
    stock(QStringLiteral("MLEKO"), 1, 10);
    stock(QStringLiteral("MLEKO"), 2, 8);
    stock(QStringLiteral("CHLEB"), 1, 7);
    stock(QStringLiteral("NABIAL"), 1, 2);
    stock(QStringLiteral("SER"), 1, 3);
    TDStan module;
    // A filter of an earlier opening is switched off.
    module.FCAktualnyrStanWyborMag->Filters()->ItemByName(QStringLiteral("SymbolTowaru"))->SetValueDown(Variant(
        QStringLiteral("X")));
    // Were this filter still on, symbol X would hide both goods the test expects.
    module.FCAktualnyrStanWyborMag->Filters()->ItemByName(QStringLiteral("SymbolTowaru"))->SetActive(true);
    services.Screen->Values = {Variant(2), Variant(QStringLiteral("1 Główny"))};
    QStringList rows;
    // Set inside the callback, so that a window which never opened fails the test instead of
    // skipping its checks unnoticed.
    bool branchWindow = false;
    // The branch window, then the current stock over it.
    WhenModalShown([&](QWidget *w) {
        auto *branch = w->findChild<TFDBCStan *>();
        ASSERT_NE(branch, nullptr);
        branchWindow = true;
        TDataSet *tree = module.cdsAktualnyrStanWyborMagWgDrzewa;
        // The action works on the current row of the branch statement, so the cursor has to be
        // placed before it is triggered.
        ASSERT_TRUE(tree->Locate(QStringLiteral("TN"), QStringLiteral("Spożywcze|Nabiał")));
        auto *action = branch->findChild<QAction *>(QStringLiteral("ActionAktualnyStanGalezi"));
        ASSERT_NE(action, nullptr);
        // The depth and the warehouses have been asked by now. The count must be the same inside
        // the second window.
        const int asked = int(services.Screen->Calls.size());
        // Has to be set up before the action is triggered, because the trigger does not return
        // until the inner window is closed.
        WhenModalShown(
            [&, asked](QWidget *inner) {
                auto *current = inner->findChild<TFDBCAktualnyrStanWyborMag *>();
                ASSERT_NE(current, nullptr);
                // Copied while the window is open and compared after both windows are gone.
                rows = column(module.cdsAktualnyrStanWyborMag, "GUID");
                EXPECT_EQ(module.ShellAktualnyStan->WarehouseList, QStringLiteral(" 1"));
                EXPECT_EQ(services.Screen->Calls.size(), asked) << "no dialog: "
                                                                << qPrintable(services.Screen->Calls.join(u'\n'));
                EXPECT_TRUE(SavePicture(current, QStringLiteral("goods_current_stock.png")));
                EXPECT_TRUE(SaveLargePicture(current, QStringLiteral("goods_current_stock_large.png")));
                // Ends the inner window, after which control returns to the lines behind
                // action->trigger().
                qobject_cast<TDialogForm *>(inner)->SetModalResult(mrCancel);
            },
            w);
        action->trigger();
        EXPECT_TRUE(SavePicture(branch, QStringLiteral("goods_stock_by_branch.png")));
        EXPECT_TRUE(SaveLargePicture(branch, QStringLiteral("goods_stock_by_branch_large.png")));
        qobject_cast<TDialogForm *>(w)->SetModalResult(mrCancel);
    });
    EXPECT_TRUE(ShowCurrentStockByBranch(&module));
    EXPECT_TRUE(branchWindow);
    // The order of the rows is not under test here, so they are sorted before the comparison.
    rows.sort();
    EXPECT_EQ(rows, QStringList({"MLEKO", "NABIAL"}));
    // The choice is reused for this one opening only. If the flag stayed on, a later refresh would
    // take the old warehouses without asking.
    EXPECT_FALSE(module.ShellAktualnyStan->ReuseWarehouseChoice);
}

// ------------------------------------------------------------------ price list

TEST_F(CurrentStock, PriceListShowsNetAndGrossByTheClassAndEmptyPricesWithoutOne)
{
    // The same 10.00 is read as gross in class 71 and as net in class 72. SetUp does not empty
    // klasycen here, so ON DUPLICATE KEY UPDATE sets the flag again on rows that are already
    // there.
    exec("INSERT INTO klasycen (idn, nazwa, czy_ceny_brt) VALUES (71, 'Brutto', 1), (72, 'Netto', 0) "
         "ON DUPLICATE KEY UPDATE czy_ceny_brt = VALUES(czy_ceny_brt)");
    goods(QStringLiteral("A"), QString(), QStringLiteral("vat = 15, waga = 2"));   // 23 %
    goods(QStringLiteral("B"), QString(), QStringLiteral("vat = 15"));
    goods(QStringLiteral("C"), QString(), QStringLiteral("promocja_status = 2"));
    // A has a sale price in both classes and a purchase price (czyzakup 1). B has a single sale
    // price, in class 72 and in currency 978, so it has none in class 71.
    exec("INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena) VALUES ('A', 0, 71, 0, 10.00), "
         "('A', 0, 72, 0, 10.00), ('A', 1, 71, 0, 6.00), ('B', 0, 72, 978, 2.00)");
    // Two rates for the same currency, in tables 0 and 1. The rate 9.99 is far off, so that
    // reading the wrong table or both of them shows in the result.
    exec("INSERT INTO kursy_calc (idnwaluty1, idnwaluty2, idn_tab_kurs, kurs) VALUES (978, 0, 0, 4.2551), "
         "(978, 0, 1, 9.99) ON DUPLICATE KEY UPDATE kurs = VALUES(kurs)");
    TDStan module;
    TShellZestawienieCennikow *shell = module.ShellZestawienieCennikow;
    int offered = 71;
    // Answers in place of the window that chooses a class. offered is captured by reference, so
    // the test can change the class between refreshes.
    shell->ChoosePriceClass = [&offered](int &priceClass) {
        priceClass = offered;
        return true;
    };
    TDataSet *ds = module.cdsZestawienieCennikow;
    // The question is whether purchase prices are wanted. With false the sale prices are shown,
    // and these need a class.
    services.Screen->Answers = {false};
    shell->RefreshCycle(false);
    ASSERT_FALSE(shell->Aborted);
    EXPECT_EQ(shell->PriceClass, 71);
    EXPECT_EQ(column(ds, "idntowr"), QStringList({"A", "B"})) << "one row a goods, without status 2";
    ASSERT_TRUE(ds->Locate(QStringLiteral("idntowr"), QStringLiteral("A")));
    EXPECT_DOUBLE_EQ(number(ds, "cenaBRT"), 10.00);
    // 10.00 / 1.23 is 8.1301, rounded to 8.13.
    EXPECT_DOUBLE_EQ(number(ds, "cenaNET"), 8.13);
    // The price 10.00 divided by the weight of 2.
    EXPECT_DOUBLE_EQ(number(ds, "cena_za_kg"), 5);
    EXPECT_EQ(text(ds, "czy_ceny_brt"), QStringLiteral("Tak"));
    EXPECT_EQ(text(ds, "nazwaklasy"), QStringLiteral("Brutto"));
    ASSERT_TRUE(ds->Locate(QStringLiteral("idntowr"), QStringLiteral("B")));
    // Without a price in the class the goods keeps its row, and its prices are null rather than 0,
    // which could be taken for a real price.
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("cena"))->IsNull());
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("cenaBRT"))->IsNull());
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("cenaNET"))->IsNull());

    // A net class in a foreign currency: the rate of the default table only.
    offered = 72;
    services.Screen->Answers = {false};
    shell->RefreshCycle(false);
    EXPECT_EQ(column(ds, "idntowr"), QStringList({"A", "B"}));
    ASSERT_TRUE(ds->Locate(QStringLiteral("idntowr"), QStringLiteral("B")));
    EXPECT_EQ(text(ds, "waluta"), QStringLiteral("EUR"));
    // 2.00 x 4.2551 is 8.5102, rounded to 8.51; the rate of table 1 would have given 19.98.
    EXPECT_DOUBLE_EQ(number(ds, "cenapln"), 8.51);
    EXPECT_DOUBLE_EQ(number(ds, "cenaNET"), 2.00);
    // Net and gross stay in the price's own currency: 2.00 x 1.23 is 2.46 EUR. Only cenapln is
    // converted.
    EXPECT_DOUBLE_EQ(number(ds, "cenaBRT"), 2.46);

    // Yes: the purchase prices, net.
    services.Screen->Answers = {true};
    shell->RefreshCycle(false);
    // Purchase prices are shown without a class, so the earlier 72 is reset to 0. A's purchase
    // price is found although its row is stored with class 71.
    EXPECT_EQ(shell->PriceClass, 0);
    ASSERT_TRUE(ds->Locate(QStringLiteral("idntowr"), QStringLiteral("A")));
    EXPECT_DOUBLE_EQ(number(ds, "cena"), 6.00);
    EXPECT_DOUBLE_EQ(number(ds, "cenaNET"), 6.00);
    // 6.00 x 1.23, as a purchase price is taken as net.
    EXPECT_DOUBLE_EQ(number(ds, "cenaBRT"), 7.38);
    EXPECT_EQ(text(ds, "czy_ceny_brt"), QStringLiteral("Nie"));

    // Without the purchase price right no purchase price leaves the server.
    Services::Install<IUser>(std::make_shared<StockUser>(std::map<QString, int>{}, false));
    // The same answer as before, now from a user without the right "cennik|cenyzakupu": the row
    // still comes, but its price is null.
    services.Screen->Answers = {true};
    shell->RefreshCycle(false);
    ASSERT_TRUE(ds->Locate(QStringLiteral("idntowr"), QStringLiteral("A")));
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("cena"))->IsNull());
}

// The server itself keeps symbol1 of a rate equal to the symbol in waluty. The insert gives no
// symbol and a direct change to 'XXX' does not last, while a new symbol in waluty reaches rates
// already stored.
TEST_F(CurrentStock, RateKeepsItsCurrencysSymbol)
{
    exec("INSERT INTO kursy_calc (idnwaluty1, idnwaluty2, idn_tab_kurs, kurs) VALUES (840, 0, 0, 3.9) "
         "ON DUPLICATE KEY UPDATE kurs = VALUES(kurs)");
    EXPECT_EQ(probe(QStringLiteral("SELECT symbol1 FROM kursy_calc WHERE idnwaluty1 = 840 AND idn_tab_kurs = 0")),
              QStringLiteral("USD"));
    exec("UPDATE kursy_calc SET symbol1 = 'XXX' WHERE idnwaluty1 = 840");
    EXPECT_EQ(probe(QStringLiteral("SELECT symbol1 FROM kursy_calc WHERE idnwaluty1 = 840 AND idn_tab_kurs = 0")),
              QStringLiteral("USD"));
    exec("UPDATE waluty SET Symbol = 'USX' WHERE IDN = 840");
    EXPECT_EQ(probe(QStringLiteral("SELECT symbol1 FROM kursy_calc WHERE idnwaluty1 = 840 AND idn_tab_kurs = 0")),
              QStringLiteral("USX"));
    // Puts the real symbol back, since waluty holds the currencies for other tests too and the
    // last check expects USD.
    exec("UPDATE waluty SET Symbol = 'USD' WHERE IDN = 840");
    // A session's table of the currencies' name changes nothing.
    exec("CREATE TEMPORARY TABLE waluty (IDN INT, Symbol VARCHAR(10))");
    // A temporary table hides the real one of the same name within its session. The update of the
    // rate that follows must still find USD and not FAK.
    exec("INSERT INTO waluty VALUES (840, 'FAK')");
    exec("UPDATE kursy_calc SET kurs = 4 WHERE idnwaluty1 = 840");
    // With TEMPORARY the statement can drop the session's table only, never the real waluty.
    exec("DROP TEMPORARY TABLE waluty");
    EXPECT_EQ(probe(QStringLiteral("SELECT symbol1 FROM kursy_calc WHERE idnwaluty1 = 840 AND idn_tab_kurs = 0")),
              QStringLiteral("USD"));
}

// ------------------------------------------------------------------ the module

TEST_F(CurrentStock, RestoredFiltersStartOnTheLastViewDays)
{
    // 7 is not the default of 31, so a container that ignored the setting would be noticed.
    RegKelt()->WriteIntegerForYear(0, QStringLiteral("ViewLastDni"), 7, TowarySettingsPath);
    TDStan module;
    const TDateTime today = DateOf(Now());
    int dates = 0;
    for (TFilterConteners *fc : {module.FCStanAll, module.FCStanLista, module.FCAktualnyrStanWyborMag,
                                 module.FCZestawienieCennikow}) {
        TFilterCollection *items = fc->Filters();
        // Every date item is first moved to 400 days ago. One that RestoreInitialProps left alone
        // would keep that date and fail below.
        for (int i = 0; i < items->Count(); ++i)
            if (items->Item(i)->FieldType() == ftDate)
                items->Item(i)->SetValueDown(Variant::FromDateTime(today - 400));
        fc->RestoreInitialProps();
        for (int i = 0; i < items->Count(); ++i) {
            TFilterItem *item = items->Item(i);
            if (item->FieldType() != ftDate)
                continue;
            ++dates;
            SCOPED_TRACE(qPrintable(item->Name()));
            EXPECT_EQ(item->ValueDown().ToDateTime(), today - 7);
            EXPECT_EQ(item->ValueUp().ToDateTime(), today);
        }
    }
    // Without this count the loop would also pass if it met no date item at all. FCStanAll and
    // FCStanLista give three each, the other two containers none.
    EXPECT_EQ(dates, 6) << "three date items of each movement statement";
}

// Filter items offer their values from lookup datasets. The product symbols must come sorted,
// since PRD-2 is inserted before PRD-1, and katcol6 must find the value stored under typ 0 and
// colnr 2.
TEST_F(CurrentStock, ProductItemLooksUpTheProductSymbolsAndCategoryItemsTheirValues)
{
    exec("INSERT INTO symbole_produktow (symbol, nazwa) VALUES ('PRD-2', 'Drugi'), ('PRD-1', 'Pierwszy')");
    exec("INSERT IGNORE INTO katcols (typ, colnr, klucz, valuex) VALUES (0, 2, 7, 'Hurt')");
    // Runs however the test ends, also when an ASSERT leaves it early. SetUp does not empty these
    // two tables.
    const auto cleanup = qScopeGuard([this] {
        exec("DELETE FROM symbole_produktow");
        exec("DELETE FROM katcols WHERE typ = 0 AND colnr = 2 AND klucz = 7");
    });
    TDStan module;
    TDataSet *symbols = module.FCStanAll->Filters()->ItemByName(QStringLiteral("symbol_produktu"))->GetLookUpDataSet();
    ASSERT_NE(symbols, nullptr);
    EXPECT_EQ(column(symbols, "symbol"), QStringList({"PRD-1", "PRD-2"}));
    TDataSet *values = module.FCAktualnyrStanWyborMag->Filters()->ItemByName(QStringLiteral("katcol6"))->GetLookUpDataSet();
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(column(values, "valuex"), QStringList({"Hurt"}));
}

// With IloscPrecision at 3 the issued 1.5 must be displayed as "1,500", with a decimal comma and
// filled up with zeros. The value itself would look right without the setting, so the displayed
// text is compared.
TEST_F(CurrentStock, NegativeStockShowsTheDocumentsQuantityDecimals)
{
    RegKelt()->WriteIntegerForYear(0, QStringLiteral("IloscPrecision"), 3, TowarySettingsPath);
    goods(QStringLiteral("A"));
    exec("INSERT INTO opng SET idn = 1, GUID = '{D1}', rodzaj = 1");
    // An issue from warehouse 1 with nothing received before it takes the running stock of A to
    // -1.5, which brings the goods into the statement of negative stock.
    exec("INSERT INTO oppo SET GUID = 'P1', IdnTowr = 'A', idnoper = 1, idnOperfin = 1, rodzaj = 1, zmagazynu = 1, "
         "ilosc = 1.5, datawplywu = CURDATE()");
    const auto cleanup = qScopeGuard([this] {
        exec("DELETE FROM oppo");
        exec("DELETE FROM opng");
    });
    TDStan module;
    const TDateTime today = DateOf(Now());
    // The replies in the order of the questions: the first day, the last day, then 0. The issue is
    // dated today and so falls within the period.
    services.Screen->Values = {Variant::FromDateTime(today - 5), Variant::FromDateTime(today), Variant(0)};
    module.MinusyNaDzienShell->RefreshCycle(false);
    ASSERT_TRUE(module.cdsMinusy->Active()) << qPrintable(services.Screen->Calls.join(u'\n'));
    ASSERT_TRUE(module.cdsMinusy->Locate(QStringLiteral("idntowr"), QStringLiteral("A")));
    module.cdsMinusy->Last();
    EXPECT_EQ(shown(module.cdsMinusy, "il_rozch"), QStringLiteral("1,500"));
}

// An unknown VAT id takes the first entry of the table, while a known id that occurs more than
// once takes its last entry. The two rules read opposite ends of the table, so its order matters.
TEST_F(CurrentStock, GrossValueTakesTheBuiltInRateOrTheFirstEntry)
{
    const std::vector<TVatRateEntry> &rates = BuiltInVatRates();
    ASSERT_FALSE(rates.empty());
    const int unknown = 987654;
    // Rate is a fraction, so the factor is 1 + rate: a rate of 0.23 would turn 100 into 123.
    const double first = rates.front().Rate.ToDouble();
    EXPECT_DOUBLE_EQ(TDStan::GrossStockValue(100, unknown), 100 * (1 + first));
    for (const TVatRateEntry &e : rates) {
        SCOPED_TRACE(e.Id);
        // The id's last entry, as the documents read it.
        Currency rate;
        // Searched from the end, so that the first match is the last entry with this id.
        for (auto it = rates.rbegin(); it != rates.rend(); ++it)
            if (it->Id == e.Id) {
                rate = it->Rate;
                break;
            }
        // The expected value is worked out in Currency, which keeps four decimals, because the
        // same sum in double could differ after the fourth. 123.4567 has exactly four, so nothing
        // is lost on the way in.
        EXPECT_DOUBLE_EQ(TDStan::GrossStockValue(123.4567, e.Id),
                         (Currency::FromDouble(123.4567) * (rate + Currency::FromInt(1))).ToDouble());
    }
    EXPECT_EQ(TDStan::StockViewModes(0), 0);
    EXPECT_EQ(TDStan::StockViewModes(1), 1);
}

// Checks that the calculated field gets the right inputs, the value 100 from the receipt and the
// VAT id from the goods. The expected figure comes from GrossStockValue itself, whose arithmetic
// has its own test.
TEST_F(CurrentStock, AllStockCarriesItsGrossValue)
{
    goods(QStringLiteral("A"), QString(), QStringLiteral("vat = 987654"));
    exec("INSERT INTO opng SET idn = 1, GUID = '{D1}', rodzaj = 5");
    exec("INSERT INTO oppo SET GUID = 'P1', IdnTowr = 'A', idnoper = 1, idnOperfin = 1, rodzaj = 5, domagazynu = 1, "
         "ilosc = 2, wartmag = 100, datawplywu = '2020-01-01'");
    TDStan module;
    module.ShellAll->RefreshCycle(false);
    ASSERT_TRUE(module.cdsAll->Active());
    ASSERT_TRUE(module.cdsAll->Locate(QStringLiteral("idntowr"), QStringLiteral("A")));
    EXPECT_DOUBLE_EQ(number(module.cdsAll, "wartosc_brt_r"), TDStan::GrossStockValue(100, 987654));
    exec("DELETE FROM oppo");
    exec("DELETE FROM opng");
}

// Without a choice of its own the price list asks the price classes'
// dictionary through the installed dictionaries' windows; with none installed
// it says so and opens nothing.
TEST_F(CurrentStock, PriceListChoosesItsClassThroughTheDictionariesWindows)
{
    // Plays the dictionaries' windows: it has a window for the price classes alone, notes every
    // request and always chooses class 72.
    struct TRecordedChoices : IDictionaryWindows {
        QStringList Asked;
        bool Has(int SysId) override { return SysId == TShellZestawienieCennikow::PriceClassesSysId; }
        bool Choose(int SysId, Variant &Key, const QString &Caption) override
        {
            // The key is noted before 72 replaces it, so Asked shows the class the window would
            // have opened on.
            Asked << QStringLiteral("%1 %2 %3").arg(SysId).arg(Key.ToInt()).arg(Caption);
            Key = Variant(72);
            return true;
        }
        bool EditRecord(TPersistentDataSetShell *, const QString &) override { return false; }
    };
    exec("INSERT INTO klasycen (idn, nazwa, czy_ceny_brt) VALUES (72, 'Netto', 0) "
         "ON DUPLICATE KEY UPDATE czy_ceny_brt = VALUES(czy_ceny_brt)");
    TDStan module;
    TShellZestawienieCennikow *shell = module.ShellZestawienieCennikow;
    {
        // Holds for this block only. The null service is a program in which no dictionaries'
        // windows are installed.
        const Services::TInstalled<IDictionaryWindows> none(nullptr);
        services.Screen->Answers = {false};
        shell->RefreshCycle(false);
        EXPECT_TRUE(shell->Aborted);
        EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(QStringLiteral("modułem Klas cenowych")))
            << services.Screen->Calls.join(u'\n').toStdString();
        EXPECT_FALSE(module.cdsZestawienieCennikow->Active());
    }
    auto choices = std::make_shared<TRecordedChoices>();
    const Services::TInstalled<IDictionaryWindows> installed(choices);
    // The class in use before the refresh must be handed over as the starting key; it is the 5 in
    // "5515 5 Klasy cenowe".
    shell->PriceClass = 5;
    services.Screen->Answers = {false};
    shell->RefreshCycle(false);
    ASSERT_FALSE(shell->Aborted);
    EXPECT_EQ(choices->Asked, QStringList({QStringLiteral("5515 5 Klasy cenowe")}));
    EXPECT_EQ(shell->PriceClass, 72);
    EXPECT_TRUE(module.cdsZestawienieCennikow->Active());
}

// ------------------------------------------------------------------ windows

TEST_F(CurrentStock, PriceListAndPeriodStockWindowsShowTheirStatements)
{
    goods(QStringLiteral("A"), QString(), QStringLiteral("vat = 15"));
    exec("INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena) VALUES ('A', 1, 1, 0, 6.00)");
    TDStan module;
    // The choice would be cancelled if it were asked. The answer true wants purchase prices, which
    // need no class, so the statement must open all the same.
    module.ShellZestawienieCennikow->ChoosePriceClass = [](int &) { return false; };
    services.Screen->Answers = {true};
    module.ShellZestawienieCennikow->RefreshCycle(false);
    ASSERT_TRUE(module.cdsZestawienieCennikow->Active());
    // The window is made without being run modally, so the test owns it, and shows and pictures it
    // without a callback.
    std::unique_ptr<TFDBChild> window(CreateBrowseWindow(
        2090, module.cdsZestawienieCennikow, [] { return new TFDBCStan(false); }, TFDBChild::bmClose, false,
        module.ShellZestawienieCennikow));
    window->resize(1000, 400);
    window->show();
    EXPECT_TRUE(SavePicture(window.get(), QStringLiteral("goods_price_list.png")));
    EXPECT_TRUE(SaveLargePicture(window.get(), QStringLiteral("goods_price_list_large.png")));

}

// Follows the user's way: on goods A in the register the action asks for a period and a warehouse,
// then opens the period's stock in a modal window. The closing stock there must be the 12 received
// three days ago.
TEST_F(CurrentStock, GoodsRegisterOpensThePeriodStockOfTheGoodsInItsWindow)
{
    goods(QStringLiteral("A"));
    exec("INSERT INTO opng SET idn = 1, GUID = '{D1}', rodzaj = 5");
    exec("INSERT INTO oppo SET GUID = 'P1', IdnTowr = 'A', idnoper = 1, idnOperfin = 1, rodzaj = 5, domagazynu = 1, "
         "ilosc = 12, datawystaw = CURDATE() - INTERVAL 3 DAY, datawplywu = CURDATE() - INTERVAL 3 DAY");
    const auto cleanup = qScopeGuard([this] {
        exec("DELETE FROM oppo");
        exec("DELETE FROM opng");
    });
    // The application's list of modules takes ownership, so this plain pointer is valid until
    // DestroyAll.
    auto *module = static_cast<TDTowary *>(
        ApplicationModules().Adopt(std::make_unique<TDTowary>(), QStringLiteral("DTowary")));
    RegisterGoodsRegisterPlace();
    // Locals are destroyed in reverse order. The window below is declared later and so goes first,
    // before this guard releases the place and the module whose dataset it shows; the tables are
    // emptied last.
    const auto release = qScopeGuard([] {
        ReleaseGoodsRegisterPlace();
        ApplicationModules().DestroyAll();
    });
    module->ShellTowary->OpenIfClosed(false);
    std::unique_ptr<TFDBChild> window(CreateBrowseWindow(
        GoodsRegisterSysId, module->ShellTowary->GetDataSet(),
        [] { return new TFDBCGoodsRegister(GoodsRegisterPlace()); }, TFDBChild::bmClose, true, module->ShellTowary));
    auto *goodsWindow = qobject_cast<TFDBCGoodsRegister *>(window.get());
    ASSERT_NE(goodsWindow, nullptr);
    // The action takes its goods from the register's current row, so A must be current before it
    // is triggered.
    ASSERT_TRUE(module->ShellTowary->LocateKey(Variant(QStringLiteral("A"))));
    for (QAction *a : {goodsWindow->ActionAktualnyStan, goodsWindow->ActionAktualnyStanWgDrzewa,
                       goodsWindow->ActionZestawienieCennikow})
        EXPECT_TRUE(goodsWindow->MenuDane->actions().contains(a)) << qPrintable(a->text());
    EXPECT_EQ(goodsWindow->ActionStanWOkresie->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F7));
    // The period (the two dates as offered) and warehouse 1.
    const TDateTime today = DateOf(Now());
    services.Screen->Values = {Variant::FromDateTime(today - 31), Variant::FromDateTime(today), Variant(QStringLiteral("1"))};
    // No stock here can be -1, so the check at the end fails if the window never opens or has no
    // row for warehouse 1.
    double closing = -1;
    WhenModalShown([&](QWidget *w) {
        auto *period = w->findChild<TFDBCZestStan_mag_towaru *>();
        ASSERT_NE(period, nullptr);
        TDataSet *ds = module->cdsZestStan_mag_towaru;
        ASSERT_TRUE(ds->Active());
        if (ds->Locate(QStringLiteral("idnmag"), Variant(1)))
            closing = number(ds, "stan");
        w->resize(900, 300);
        EXPECT_TRUE(SavePicture(w, QStringLiteral("goods_period_stock.png")));
        EXPECT_TRUE(SaveLargePicture(w, QStringLiteral("goods_period_stock_large.png")));
        qobject_cast<TDialogForm *>(w)->SetModalResult(mrCancel);
    });
    // Returns after the modal window is closed, by which time the callback has set closing.
    goodsWindow->ActionStanWOkresie->trigger();
    EXPECT_DOUBLE_EQ(closing, 12) << qPrintable(services.Screen->Calls.join(u'\n'));
}

}   // namespace

// Generated sales and purchases of one goods with corrections that lower
// and raise their quantities: the stock statement of all goods, the
// movement rows and the server's statement of a goods' stock count the
// goods received and issued as they came and went (a sale's lowered
// quantity comes back, its raised one goes out; a purchase's lowered
// quantity goes back to its supplier, its raised one comes in).
TEST_F(CurrentStock, CorrectionsCountWhereTheirGoodsWentInEveryStatement)
{
    // A document over quantity and one correction by change: above zero raises the quantity, below
    // zero lowers it. sale decides on which side of the document the warehouse stands.
    struct Case {
        const char *name;
        int kind, correction;   // the document's kind and its correction's
        bool sale;
        double quantity, change;
    };
    std::vector<Case> cases{{"sale raised", 1, 3, true, 2, 1}, {"sale lowered", 1, 3, true, 2, -1},
                            {"purchase raised", 5, 7, false, 3, 2}, {"purchase lowered", 5, 7, false, 3, -2}};
    // A fixed seed, so that a failing case comes back on the next run with the same library.
    std::mt19937 rng(1632);
    for (int i = 0; i < 12; ++i) {
        const bool sale = rng() % 2;
        const double q = double(std::uniform_int_distribution<int>(1, 9)(rng));
        // The range begins at -q, so a correction takes back the whole quantity at most. A change
        // of 0 would move nothing and is made 1.
        const double change = double(std::uniform_int_distribution<int>(-int(q), 6)(rng));
        cases.push_back({"generated", sale ? 1 : 5, sale ? 3 : 7, sale, q, change == 0 ? 1 : change});
    }
    for (const char *t : {"oppo", "opng"})
        exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    goods(QStringLiteral("A"));
    // The totals run on over all cases, as the documents stay in the tables until the end. Every
    // pass therefore checks the sum of all documents so far.
    double received = 0, issued = 0;
    int idn = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1: kind %2, %3 by %4").arg(QString::fromLatin1(c.name)).arg(c.kind).arg(c.quantity).arg(c.change).toStdString());
        // The document and its correction, its warehouses crossed.
        const int doc = ++idn, corr = ++idn;
        exec(QStringLiteral("INSERT INTO opng SET idn = %1, GUID = '{D%1}', rodzaj = %2").arg(doc).arg(c.kind));
        exec(QStringLiteral("INSERT INTO opng SET idn = %1, GUID = '{D%1}', rodzaj = %2").arg(corr).arg(c.correction));
        // A sale names warehouse 1 as zmagazynu and its correction names it as domagazynu; a
        // purchase does it the other way round. The correction's side alone does not tell where
        // the goods went, the sign of its ilosc counts too.
        const QString sides = c.sale ? QStringLiteral("zmagazynu = 1") : QStringLiteral("domagazynu = 1");
        const QString crossed = c.sale ? QStringLiteral("domagazynu = 1") : QStringLiteral("zmagazynu = 1");
        exec(QStringLiteral("INSERT INTO oppo SET GUID = 'P%1', IdnTowr = 'A', idnoper = %1, idnOperfin = %1, "
                            "rodzaj = %2, %3, ilosc = %4, datawplywu = '2020-01-01'")
                 .arg(doc)
                 .arg(c.kind)
                 .arg(sides)
                 .arg(c.quantity));
        // GUIDKorPO ties the correction to the position it corrects.
        exec(QStringLiteral("INSERT INTO oppo SET GUID = 'P%1', IdnTowr = 'A', idnoper = %1, idnOperfin = %1, "
                            "rodzaj = %2, %3, ilosc = %4, GUIDKorPO = 'P%5', datawplywu = '2020-01-02'")
                 .arg(corr)
                 .arg(c.correction)
                 .arg(crossed)
                 .arg(c.change)
                 .arg(doc));
        // The outside count: what left the warehouse and what came in.
        (c.sale ? issued : received) += c.quantity;
        // Goods leave when a sale is raised or a purchase is lowered, and come in otherwise. The
        // two sales give 2 + 1 + 2 = 5 issued and 1 received; the two purchases add 3 + 2 + 3
        // received and 2 issued, which makes 9 and 7 after the four named cases.
        if ((c.change > 0) == c.sale)
            issued += std::abs(c.change);
        else
            received += std::abs(c.change);

        // Issues are stored in oppo_mag as negative quantities, hence the minus. The cast to
        // DOUBLE drops trailing zeros of decimals, so that the text is "9/7" as QString writes it.
        EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(CAST(SUM(IF(przychod, ilosc, 0)) AS DOUBLE), '/', "
                                       "CAST(SUM(IF(przychod, 0, -ilosc)) AS DOUBLE)) FROM oppo_mag WHERE idntowr = 'A'")),
                  QStringLiteral("%1/%2").arg(received).arg(issued));
        // The first call makes the work table and the second fills it for A, so their order
        // matters. The result is read from t_stan_mag_towaru_work on the same connection.
        exec("CALL zelto_stan_mag_towaru('CREATE_TABLE_FOR_MAGAZYNY', '', 0, '', '', '', '', '', '', '')");
        exec("CALL zelto_stan_mag_towaru('0', 'A', 1, '', '', '', '', '', '', '')");
        EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(przyjeto, '/', wydano, '/', stan) FROM t_stan_mag_towaru_work")),
                  QStringLiteral("%1/%2/%3").arg(received).arg(issued).arg(received - issued));
        // A new module on each pass, so the statement is opened afresh and no rows of the case
        // before are left in its dataset.
        TDStan module;
        module.ShellAll->RefreshCycle(false);
        ASSERT_TRUE(module.cdsAll->Locate(QStringLiteral("idntowr"), QStringLiteral("A")));
        EXPECT_EQ(QStringLiteral("%1/%2/%3")
                      .arg(number(module.cdsAll, "il_przych"))
                      .arg(number(module.cdsAll, "il_rozch"))
                      .arg(number(module.cdsAll, "ilosc_r")),
                  QStringLiteral("%1/%2/%3").arg(received).arg(issued).arg(received - issued));
    }
    exec("DELETE FROM oppo");
    exec("DELETE FROM opng");
}

// The program's rule of what a position moves is the server's, and its
// correction kinds are the server's stock-moving corrections.
TEST_F(CurrentStock, TheProgramMovesAPositionAsTheServerDoes)
{
    // Every kind is tried with a quantity below, at and above zero, because the sign can turn the
    // direction of a movement, as it does for corrections.
    for (int kind = 0; kind < 112; ++kind)
        for (double q : {-2.5, 0.0, 3.25}) {
            SCOPED_TRACE(QStringLiteral("kind %1, quantity %2").arg(kind).arg(q).toStdString());
            // -2.5, 0 and 3.25 are exact in binary, so the two results can be compared without a
            // tolerance.
            EXPECT_EQ(probe(QStringLiteral("SELECT CAST(CAST(_oppo_ilosc_ruchu(%1, %2) AS DOUBLE) AS CHAR)").arg(kind).arg(q)).toDouble(),
                      StockMoved(kind, q));
        }
    // The server joins its kinds in ascending order, so StockCorrectionKinds must list the same
    // kinds in that order for the texts to match.
    QStringList program;
    for (int k : StockCorrectionKinds)
        program << QString::number(k);
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(rodzaj ORDER BY rodzaj) FROM `%1_auth`._opng_kinds WHERE klasa = 1 AND "
                                   "kierunek_mag IN (0, 2)").arg(Db().Name())),
              program.join(u','));
}
