// The stock statements over warehouse movements (all stock, the stock list
// of chosen warehouses, negative stock on days) and the goods turnover
// (modes, views, price and profit rights, related operations, the delivery
// choice), on the real server.

#include "goods/towary/windows/GoodsTowaryWindows.h"
#include "goods/stan/D_Stan.h"
#include "goods/zestawienia/D_Zestawienia.h"
#include "goods/stan/C_Stan.h"
#include "goods/stan/windows/F_DBCStan.h"
#include "goods/towary/StatementSupport.h"
#include "goods/towary/ShellTowary.h"
#include "goods/zestawienia/C_ZObrotyTowaru.h"
#include "goods/zestawienia/windows/DBPlacesZObrotyTowaru.h"
#include "goods/zestawienia/windows/F_DBCZObrotyTowaru.h"
#include "goods/towary/D_Towary.h"
#include "goods/register/windows/GoodsRegisterPlace.h"
#include "goods/register/windows/FDBCGoodsRegister.h"

#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "support/StubPresentRep.h"
#include "support/WorkFixture.h"

#include "sorvan/FiscalYear.h"
#include "user/IUser60.h"
#include "grids/JDBGrid.h"

#include "ui/Button.h"
#include "core/DateTime.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/AggregateField.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "settings/RegKelt.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "stored/JProfile.h"
#include "appmodules/ModuleClasses.h"
#include "parties/kontrah/D_Kontrahent.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "db/ClientDataSet.h"
#include "services/FiltersEditor.h"
#include "body/F_MainZelto.h"
#include "mainwin/F_ZeltoHome.h"
#include "mainwin/PlaceDispatcher.h"

#include <QComboBox>
#include <QDialog>
#include <QScopeGuard>
#include <QRandomGenerator>

namespace {

// Keys used in the inserted rows: two persons and a group. The row rights test depends on Me and
// AllMember having no group in common.
const QString Me = QStringLiteral("{P-ME}");
const QString AllMember = QStringLiteral("{P-ALL}");
const QString Sales = QStringLiteral("{G-SALES}");

// A logged person who is not an administrator (unless said), with levels by key.
class PersonUser : public TIUser60 {
public:
    // The person key given here is what the membership rows of SetUpTestSuite refer to; a person
    // without such rows would belong to no group in the row rights tests.
    PersonUser(const QString &person, std::map<QString, int> levels, bool admin = false) : m_levels(std::move(levels))
    {
        SetLogin(QStringLiteral("jan"));
        SetPersonGUID(person);
        SetAdministrator(admin);
    }
    // An administrator gets 5 for every key, whatever the map holds. For anyone else a key missing
    // from the map gives 0, so a test can take a right away either by setting its level to 0 or by
    // leaving the key out.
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

// Every level that shows prices, profit and purchases.
std::map<QString, int> seeingAll()
{
    // Returns a new map on every call, so a test can lower one level in its own copy: with
    // ProfitRightKey at 0 the other two stay at 1, and a changed result can be put down to that
    // one right.
    return {{TShellZObrotyTowaru::PriceRightKey, 1},
            {TShellZObrotyTowaru::ProfitRightKey, 1},
            {TShellZObrotyTowaru::PurchasesRightKey, 1}};
}

// Common ground of the stock, turnover and window tests. The suite's set-up adds memberships and
// warehouses, and SetUp empties the tables that the tests fill. A test then builds its scene from
// goods, documents and positions that name both, refreshes a shell and reads the shell's dataset
// back.
class MovementStatements : public WorkFixture {
public:
    // A static step that runs before any test object exists, so it cannot use the conn member that
    // exec works on and opens a connection of its own.
    static void SetUpTestSuite()
    {
        WorkFixture::SetUpTestSuite();
        TSQLConnection c;
        c.SetParams(ConnectionParams());
        c.Open();
        const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
        // Me is put into a group of its own and into Sales, but not into 'ALL'; AllMember is in
        // 'ALL' alone. That is why rows without a special group are hidden from Me once row rights
        // are on, while AllMember sees them.
        c.ExecuteDirect(QStringLiteral("INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('%2', '%2'), "
                                       "('%2', '%3'), ('%4', 'ALL')")
                            .arg(auth, Me, Sales, AllMember));
        // IGNORE lets rows that already have these numbers stand. Tests choose warehouses by
        // number or by position in the list, counted from 0: position 2 gives warehouse 3. Adding
        // or removing a warehouse here can shift those positions.
        c.ExecuteDirect(QStringLiteral("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) VALUES (1, 'Główny'), "
                                       "(2, 'Gdynia'), (3, 'Sopot'), (4, 'Hala'), (5, 'Rampa')"));
    }

protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        // Goods, positions, documents and IReg start empty in each test, so the short keys such as
        // 'A', 'T' or 'P1' can be used again and expected lists can name every row.
        for (const char *sql : {"DELETE FROM TowrNg", "DELETE FROM oppo", "DELETE FROM opng", "DELETE FROM IReg"})
            exec(sql);
        // Drops the installed settings service so that values it holds from an earlier test do not
        // reach this one. TearDown drops it again before the base class takes its own things down.
        Services::Install<IRegKelt>(nullptr);
        // The default user is not an administrator but sees prices, profit and purchases. Tests
        // about a right install another user before they open the statement.
        user(Me, seeingAll());
    }
    void TearDown() override
    {
        Services::Install<IRegKelt>(nullptr);
        WorkFixture::TearDown();
    }

    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    // Replaces the installed user at once, also in the middle of a test; a statement opened
    // afterwards is built for the new one. The levels are moved into the user, so the caller's map
    // is not shared.
    void user(const QString &person, std::map<QString, int> levels, bool admin = false)
    {
        Services::Install<IUser>(std::make_shared<PersonUser>(person, std::move(levels), admin));
    }
    // Writes under year 0. It has to be called before the statement that should obey the setting
    // is opened.
    void setting(const QString &key, bool on) { RegKelt()->WriteBoolForYear(0, key, on, TowarySettingsPath); }
    // The GUID doubles as the symbol, which keeps expected lists readable. Without a group
    // argument the goods belong to 'ALL', which Me is not a member of.
    void goods(const QString &guid, const QString &group = QStringLiteral("ALL"))
    {
        exec(QStringLiteral("INSERT INTO TowrNg SET GUID = '%1', symbol = '%1', nazwa = 'Towar %1', ugrpGUID = '%2'")
                 .arg(guid, group));
    }
    // The key is made from the number, so document 2 gets '{D2}'. The extra text is added as
    // further assignments of the same INSERT, for example "tymczasowa = 1", and must therefore be
    // valid SQL by itself.
    void document(int idn, int rodzaj, int grupaoper, const QString &extra = QString())
    {
        exec(QStringLiteral("INSERT INTO opng SET idn = %1, GUID = '{D%1}', rodzaj = %2, grupaoper = %3, nrdokfin = "
                            "'FV %1'%4")
                 .arg(idn)
                 .arg(rodzaj)
                 .arg(grupaoper)
                 .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra));
    }
    // A position of the document: into warehouse `in`, out of `out` (0: none).
    void position(const QString &guid, const QString &goodsGUID, int doc, int rodzaj, int in, int out, double ilosc,
                  const QString &extra = QString())
    {
        // The default date is left out when the extra text brings its own, as the negative stock
        // test does; otherwise the INSERT would assign datawplywu twice.
        const QString date = extra.contains(QStringLiteral("datawplywu")) ? QString()
                                                                          : QStringLiteral(", datawplywu = '2025-03-01'");
        // The position has a kind of its own, which need not be that of its document: several
        // tests put a receipt or a transfer under a sale's or a purchase's document. The same
        // document number goes into both idnoper and idnOperfin.
        exec(QStringLiteral("INSERT INTO oppo SET GUID = '%1', IdnTowr = '%2', idnoper = %3, idnOperfin = %3, rodzaj "
                            "= %4, domagazynu = %5, zmagazynu = %6, ilosc = %7%8%9")
                 .arg(guid, goodsGUID)
                 .arg(doc)
                 .arg(rodzaj)
                 .arg(in)
                 .arg(out)
                 .arg(ilosc)
                 .arg(date, extra.isEmpty() ? QString() : QStringLiteral(", ") + extra));
    }
    static QString text(TDataSet *ds, const char *field) { return ds->FieldByName(QString::fromLatin1(field))->AsString(); }
    static double number(TDataSet *ds, const char *field) { return ds->FieldByName(QString::fromLatin1(field))->AsFloat(); }
    // Walks the dataset to its end and leaves the cursor there. A test that reads fields of a row
    // afterwards has to call First or Locate again.
    static QStringList column(TDataSet *ds, const char *field)
    {
        QStringList list;
        for (ds->First(); !ds->Eof(); ds->Next())
            list << text(ds, field);
        return list;
    }
    // Used where the statement's row order is not part of what is tested; a plain column()
    // comparison also checks the order.
    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }
};

// ------------------------------------------------------------------ stock per warehouse

TEST_F(MovementStatements, StockListCountsATransferInBothChosenWarehousesAndKeepsTheTotal)
{
    for (const char *g : {"A", "B", "C", "D"})
        goods(QString::fromLatin1(g));
    document(1, 5, 1);
    document(2, 9, 2);
    document(3, 1, 0);
    // The three positions of A trace one stock: 10 enter warehouse 1, 4 of them move from 1 to 4,
    // and 3 leave 4. Warehouse 1 ends with 10 - 4 = 6 and warehouse 4 with 4 - 3 = 1, 7 together.
    position(QStringLiteral("P1"), QStringLiteral("A"), 1, 5, 1, 0, 10, QStringLiteral("wartmag = 100, wartnet = 100"));
    position(QStringLiteral("P2"), QStringLiteral("A"), 2, 9, 4, 1, 4, QStringLiteral("wartmag = 40"));
    position(QStringLiteral("P3"), QStringLiteral("A"), 3, 1, 0, 4, 3, QStringLiteral("wartmag = 30, wartnet = 45"));
    // B lies in warehouse 2, which is not chosen, so it must be missing from the list but present
    // in the statement of all warehouses.
    position(QStringLiteral("P4"), QStringLiteral("B"), 1, 5, 2, 0, 5);
    // C comes in and goes out in full, so its stock is exactly 0; D keeps 0.001, the edge of what
    // view 1 hides. Both are still listed in the first view.
    position(QStringLiteral("P5"), QStringLiteral("C"), 1, 5, 1, 0, 10);
    position(QStringLiteral("P6"), QStringLiteral("C"), 3, 1, 0, 1, 10);
    position(QStringLiteral("P7"), QStringLiteral("D"), 1, 5, 1, 0, 0.001);
    TDStan module;
    TShellLista *shell = module.ShellLista;
    // The answer to the warehouse question, one chosen warehouse on each line. The numbers at the
    // start of the lines, 1 and 4, are what the condition checked below is made of.
    services.Screen->Values = {Variant(QStringLiteral("1 Główny\n4 Hala"))};
    shell->RefreshCycle(false);
    ASSERT_FALSE(shell->Aborted);
    EXPECT_TRUE(shell->DefaultSQL.contains(QStringLiteral("(om.magazyn in ( 1, 4))")));
    TDataSet *ds = module.cdsLista;
    EXPECT_EQ(sorted(column(ds, "idntowr")), QStringList({"A", "C", "D"}));
    ASSERT_TRUE(ds->Locate(QStringLiteral("idntowr"), QStringLiteral("A")));
    // The transfer of 4 counts as an issue of warehouse 1 and as a receipt of warehouse 4, so the
    // totals have 14 in and 7 out, not the 10 and 3 that crossed the border of the two. The
    // difference stays 7. The values follow: 140 in, 70 out, 70 left. The net value 45 comes from
    // the sale alone and so appears under warehouse 4.
    const struct {
        const char *Field;
        double Value;
    } expected[] = {{"il_przych_1", 10}, {"il_rozch_1", 4}, {"ilosc_1", 6},   {"wartosc_1", 60},
                    {"il_przych_4", 4},  {"il_rozch_4", 3}, {"ilosc_4", 1},   {"wartosc_4", 10},
                    {"il_przych", 14},   {"il_rozch", 7},   {"ilosc_r", 7},   {"wartosc_r", 70},
                    {"w_przych", 140},   {"w_rozch", 70},   {"wartnet_r1", 0}, {"wartnet_r4", 45}};
    for (const auto &e : expected) {
        SCOPED_TRACE(e.Field);
        EXPECT_DOUBLE_EQ(number(ds, e.Field), e.Value);
    }
    // The footer sums, linked under their columns.
    EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("Silosc_r"))->AsFloat(), 7.001);
    EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("SUMilosc_4"))->AsFloat(), 1);
    EXPECT_TRUE(shell->AggLinks().contains(QStringLiteral("ilosc_4;SUMilosc_4")));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("ilosc_4"))->DisplayLabel(), QStringLiteral("Ilość w mag. 4"));

    // All warehouses together agree on the goods' stock.
    module.ShellAll->RefreshCycle(false);
    ASSERT_TRUE(module.cdsAll->Locate(QStringLiteral("idntowr"), QStringLiteral("A")));
    EXPECT_DOUBLE_EQ(number(module.cdsAll, "il_przych"), 14);
    EXPECT_DOUBLE_EQ(number(module.cdsAll, "il_rozch"), 7);
    EXPECT_DOUBLE_EQ(number(module.cdsAll, "ilosc_r"), 7);

    // View 1 hides the stock within 0.001 of zero; an open statement keeps its warehouses.
    shell->SetViewMode(1, true);
    EXPECT_EQ(column(ds, "idntowr"), QStringList({"A"}));
    module.ShellAll->SetViewMode(1, true);
    EXPECT_EQ(sorted(column(module.cdsAll, "idntowr")), QStringList({"A", "B"}));
    // The question was asked once, at the first refresh. Changing the view reopened the statement
    // with the warehouses already chosen; asking again would add a second call here.
    EXPECT_TRUE(services.Screen->Calls.filter(QStringLiteral("CheckList:")).size() == 1);
}

// A category key named for every year (0) and for the active year gives the
// goods one row with the active year's name, not one row per name.
TEST_F(MovementStatements, ACategoryNamedForTwoYearsDoesNotRepeatTheStock)
{
    goods(QStringLiteral("A"));
    exec("UPDATE TowrNg SET katcol0 = 5 WHERE GUID = 'A'");
    exec(QStringLiteral("INSERT INTO katcols (typ, colnr, klucz, valuex, rok) VALUES (1, 1, 5, 'Ogólna', 0), "
                        "(1, 1, 5, 'Roczna', %1)")
             .arg(ActiveFiscalYear()));
    // SetUp does not empty katcols, so the names have to be removed here. The guard also runs when
    // an assertion leaves the test early, which keeps the key 5 from reaching other tests.
    const auto dropNames = qScopeGuard([this] { exec("DELETE FROM katcols WHERE typ = 1 AND colnr = 1 AND klucz = 5"); });
    document(1, 5, 1);
    position(QStringLiteral("P1"), QStringLiteral("A"), 1, 5, 1, 0, 10);
    TDStan module;
    module.ShellAll->RefreshCycle(false);
    // If both names were joined, A would appear twice and its 10 would be counted in each row. One
    // row with the yearly name shows that the name of year 0 gives way.
    EXPECT_EQ(column(module.cdsAll, "idntowr"), QStringList({"A"}));
    EXPECT_DOUBLE_EQ(number(module.cdsAll, "il_przych"), 10);
    EXPECT_EQ(text(module.cdsAll, "katcol0"), QStringLiteral("Roczna"));
    services.Screen->Values = {Variant(QStringLiteral("1 Główny"))};
    module.ShellLista->RefreshCycle(false);
    EXPECT_EQ(column(module.cdsLista, "idntowr"), QStringList({"A"}));
    EXPECT_DOUBLE_EQ(number(module.cdsLista, "ilosc_1"), 10);
}

TEST_F(MovementStatements, StockListStopsWhenTheChoiceIsCancelledOrEmpty)
{
    TDStan module;
    // No answer stands for a cancelled dialog; the second refresh below gets an answer with no
    // warehouse in it. Both must set Aborted before anything is opened, since there is no
    // warehouse number for the condition of the statement.
    services.Screen->Values = {};
    module.ShellLista->RefreshCycle(false);
    EXPECT_TRUE(module.ShellLista->Aborted);
    services.Screen->Values = {Variant(QString())};
    module.ShellLista->RefreshCycle(false);
    EXPECT_TRUE(module.ShellLista->Aborted);
    EXPECT_FALSE(module.cdsLista->Active());
}

TEST_F(MovementStatements, RowRightsFollowTheGroupsUnlessAdministratorOrSwitchedOff)
{
    goods(QStringLiteral("OPEN"), QString());                 // no group: 'ALL'
    goods(QStringLiteral("SALES"), Sales);
    // These goods belong to 'ALL', but their only position lies in a document of the group
    // G-BOARD, which neither person is in. They tell goods rights from document rights: AllMember
    // sees them under the first and not under the second.
    goods(QStringLiteral("BOARDDOC"));
    document(1, 5, 1);
    document(2, 5, 1, QStringLiteral("ugrpGUID = '{G-BOARD}'"));
    position(QStringLiteral("P1"), QStringLiteral("OPEN"), 1, 5, 1, 0, 1);
    position(QStringLiteral("P2"), QStringLiteral("SALES"), 1, 5, 1, 0, 1);
    position(QStringLiteral("P3"), QStringLiteral("BOARDDOC"), 2, 5, 1, 0, 1);
    struct Case {
        const char *Name;
        QString Person;
        bool Admin, GoodsRights, DocumentRights;
        QStringList Seen;
    } cases[] = {
        {"rights off", Me, false, false, false, {"BOARDDOC", "OPEN", "SALES"}},
        {"goods rights, sales member", Me, false, true, false, {"SALES"}},
        {"goods rights, ALL member", AllMember, false, true, false, {"BOARDDOC", "OPEN"}},
        {"goods rights, administrator", Me, true, true, true, {"BOARDDOC", "OPEN", "SALES"}},
        {"document rights, sales member", Me, false, false, true, {}},
        {"document rights, ALL member", AllMember, false, false, true, {"OPEN", "SALES"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        user(c.Person, seeingAll(), c.Admin);
        setting(GoodsRightsSetting, c.GoodsRights);
        setting(DocumentRightsSetting, c.DocumentRights);
        // The module is made anew in each case, after the user and the two settings are in place,
        // so nothing read under the previous case can be carried over.
        TDStan module;
        module.ShellAll->RefreshCycle(false);
        EXPECT_EQ(sorted(column(module.cdsAll, "idntowr")), c.Seen);
        // The turnover follows the same rights.
        TDZestawienia turnover;
        // Without a counterparty the turnover covers every position, so its goods can be compared
        // with the same expected list. There is one position for each item, hence no repeats.
        turnover.ShellZObroty->ShowForCounterparty(QString());
        EXPECT_EQ(sorted(column(turnover.cdsZObrotyTowaru, "idntowr")), c.Seen);
    }
}

// ------------------------------------------------------------------ negative stock

TEST_F(MovementStatements, NegativeStockStartsAtTheLastOpeningBalanceAndRunsPerGoods)
{
    goods(QStringLiteral("N"));
    goods(QStringLiteral("M"));
    document(1, 51, 1);
    document(2, 1, 0);
    // The opening balance of N is 5 on the 10th. From there the stock of warehouse 1 runs 5 - 8 =
    // -3 on the 12th and -3 + 2 - 1 = -2 on the 13th; both movements of the 13th fall into one
    // row.
    position(QStringLiteral("BO"), QStringLiteral("N"), 1, 51, 1, 0, 5, QStringLiteral("datawplywu = '2025-01-10'"));
    position(QStringLiteral("I1"), QStringLiteral("N"), 2, 1, 0, 1, 8, QStringLiteral("datawplywu = '2025-01-12'"));
    position(QStringLiteral("R2"), QStringLiteral("N"), 2, 5, 1, 0, 2, QStringLiteral("datawplywu = '2025-01-13'"));
    position(QStringLiteral("I2"), QStringLiteral("N"), 2, 1, 0, 1, 1, QStringLiteral("datawplywu = '2025-01-13'"));
    // An issue from warehouse 2 on the same day. If the statement mixed warehouses, the 13th would
    // end at -52 instead of -2.
    position(QStringLiteral("OTHER"), QStringLiteral("N"), 2, 1, 0, 2, 50, QStringLiteral("datawplywu = '2025-01-13'"));
    // M has no opening balance and moves before the first day asked for, so it must show just its
    // carried stock of 3. It also shows that the running sum starts again with each goods item: N
    // does not begin at 3.
    position(QStringLiteral("M1"), QStringLiteral("M"), 2, 5, 1, 0, 3, QStringLiteral("datawplywu = '2025-01-11'"));
    TDStan module;
    TMinusyNaDzienShell *shell = module.MinusyNaDzienShell;

    // A day before the last opening balance: the message, nothing opened.
    services.Screen->Values = {Variant(EncodeDate(2025, 1, 9))};
    shell->RefreshCycle(false);
    EXPECT_TRUE(shell->Aborted);
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("Data początkowa jest mniejsza od ostatniego BO (2025-01-10)"))
                  .size(),
              1);
    EXPECT_FALSE(module.cdsMinusy->Active());

    // From the day after it, warehouse 1 (the first of the list).
    services.Screen->Values = {Variant(EncodeDate(2025, 1, 12)), Variant(EncodeDate(2025, 1, 31)), Variant(0)};
    shell->RefreshCycle(false);
    ASSERT_FALSE(shell->Aborted);
    TDataSet *ds = module.cdsMinusy;
    QStringList rows;
    for (ds->First(); !ds->Eof(); ds->Next())
        rows << QStringLiteral("%1 %2 %3").arg(text(ds, "idntowr"), text(ds, "datawplywu").trimmed(), text(ds, "stan"));
    // The rows without a date hold the stock before the first day and come ahead of the item's
    // days. They are needed because the sum of the 12th starts from them.
    EXPECT_EQ(rows, QStringList({"M - 3", "N - 5", "N 2025-01-12 -3", "N 2025-01-13 -2"}));
    EXPECT_EQ(ds->Filter(), TMinusyNaDzienShell::NegativeFilter);
    // The shell only sets the filter text; switched on, it leaves the two rows below zero, -3 and
    // -2.
    ds->SetFiltered(true);
    EXPECT_EQ(ds->RecordCount(), 2);

    // The first day equal to the opening balance's runs.
    services.Screen->Values = {Variant(EncodeDate(2025, 1, 10)), Variant(EncodeDate(2025, 1, 31)), Variant(0)};
    shell->RefreshCycle(false);
    EXPECT_FALSE(shell->Aborted);
}

TEST_F(MovementStatements, RunningStockAgreesWithTheServersRunningSum)
{
    // Generated days of generated goods: the client's running sum against
    // the server's window sum over the same exact quantities.
    exec("CREATE TEMPORARY TABLE t_days (idntowr VARCHAR(38), datawplywu CHAR(12), il_przych DECIMAL(19,4), "
         "il_rozch DECIMAL(19,4))");
    // The fixed seed gives the same quantities in every run, so a failure can be repeated.
    QRandomGenerator random(80);
    // 40 goods with 25 days each make 1000 rows. Receipts stay below 100 and issues below 120, so
    // many sums fall below zero, and all have four decimals like the table's columns.
    QStringList values;
    for (int g = 0; g < 40; ++g)
        for (int d = 0; d < 25; ++d)
            values << QStringLiteral("('G%1', '2025-02-%2', %3, %4)")
                          .arg(g)
                          .arg(d + 1, 2, 10, QLatin1Char('0'))
                          .arg(double(random.bounded(1000000)) / 10000, 0, 'f', 4)
                          .arg(double(random.bounded(1200000)) / 10000, 0, 'f', 4);
    exec(QStringLiteral("INSERT INTO t_days VALUES ") + values.join(u','));
    TJSQLClientDataSet ds;
    // A temporary table is visible only to the connection that made it, so the dataset must read
    // through conn as well.
    ds.SetSQLConnection(conn.get());
    ds.SetCommandText(QStringLiteral("select idntowr, datawplywu, il_przych, il_rozch, _varDOUBLE(0) as stan from "
                                     "t_days order by idntowr, datawplywu"));
    ds.Open();
    TMinusyNaDzienShell::ComputeRunningStock(&ds);
    // The rows are compared by position, so this query has to use the same order as the dataset's,
    // goods first and then day. The partition starts the sum again for every goods item, as the
    // client has to.
    auto server = conn->ExecuteQuery(QStringLiteral(
        "select sum(il_przych - il_rozch) over (partition by idntowr order by datawplywu) from t_days order by "
        "idntowr, datawplywu"));
    ASSERT_EQ(server->RowCount(), ds.RecordCount());
    int row = 0;
    // The client's sum is a double and the server's a decimal. Both are turned into Currency
    // before they are compared, so tiny binary remainders do not count as a difference. The loop
    // stops at the first wrong row and names it.
    for (ds.First(); !ds.Eof(); ds.Next(), ++row)
        ASSERT_EQ(Currency::FromDouble(number(&ds, "stan")), Currency::FromDouble(server->Value(row, 0).ToDouble()))
            << text(&ds, "idntowr").toStdString() << " " << text(&ds, "datawplywu").toStdString();
}

// ------------------------------------------------------------------ the turnover

class Turnover : public MovementStatements {
protected:
    // Gives every turnover test the same three positions of the goods T, 10 pieces each in
    // warehouse 1: a receipt and two issues. With a net value of 100 and a stock value of 80, an
    // issue earns 100 - 80 = 20, the profit the tests expect.
    void SetUp() override
    {
        MovementStatements::SetUp();
        goods(QStringLiteral("T"));
        document(1, 5, 1);    // a purchase
        document(2, 1, 0);    // a sale
        document(3, 10, 2);   // kind 10
        const QString values = QStringLiteral("cenanet = 10, wartnet = 100, wartbrt = 123, wartmag = 80, cenamag = 8");
        position(QStringLiteral("PZ"), QStringLiteral("T"), 1, 5, 1, 0, 10, values);
        position(QStringLiteral("FV"), QStringLiteral("T"), 2, 1, 0, 1, 10, values);
        position(QStringLiteral("K10"), QStringLiteral("T"), 3, 10, 0, 1, 10, values);
    }
    // Opens the statement for T with no counterparty and warehouse 0, meaning none named. The
    // tests read its result without a further refresh, whereas they refresh after ShowForGoods
    // themselves.
    TDataSet *open(TDZestawienia &module)
    {
        module.ShellZObroty->ShowForGoodsAndCounterparty(QStringLiteral("T"), QString(), 0);
        return module.cdsZObrotyTowaru;
    }
};

// Notes the goods presenter's requests of the turnover window.
class TurnoverLabelPresenter : public StubPresentRep {
public:
    // The list belongs to the factory below, so the notes outlive the presenter, but the factory
    // must outlive every presenter it makes.
    explicit TurnoverLabelPresenter(QStringList *Notes) : m_notes(Notes) {}
    bool PresentForGUID(const QString &Scenario, const QString &GUID, TPresentMode Mode, const Variant &,
                        const Variant &B, const QString &) override
    {
        *m_notes << QStringLiteral("%1|%2|%3|%4").arg(Scenario, GUID).arg(int(Mode)).arg(VarToStr(B));
        return true;
    }

private:
    QStringList *m_notes;
};

// Stands in for the printing area. It records the kind asked for and gives the caller a presenter
// to own; what that presenter is asked goes into Notes here, where the test can read it after the
// presenter is gone.
class TurnoverLabelPresenters : public IPresentReps {
public:
    std::unique_ptr<IPresentRep> Make(const QString &Kind) override
    {
        Kinds << Kind;
        return std::make_unique<TurnoverLabelPresenter>(&Notes);
    }
    QStringList Kinds, Notes;
};

TEST_F(Turnover, PurchasePricesAreZeroOnTheServerForAUserWhoMayNotSeeThem)
{
    struct Case {
        const char *Name;
        // The last number is the net price expected for the purchase. The values follow from it:
        // at 10 they are 10 * 10 = 100 net and 10 * 8 = 80 in stock value, at 0 both are 0.
        int Level;
        double Purchase;
    } cases[] = {{"hidden", 0, 0}, {"visible", 1, 10}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        auto levels = seeingAll();
        levels[TShellZObrotyTowaru::PriceRightKey] = c.Level;
        user(Me, levels);
        TDZestawienia module;
        TDataSet *ds = open(module);
        ASSERT_TRUE(ds->Locate(QStringLiteral("GUID"), QStringLiteral("PZ")));
        EXPECT_DOUBLE_EQ(number(ds, "cenanet"), c.Purchase);
        EXPECT_DOUBLE_EQ(number(ds, "wartnet_p"), c.Purchase * 10);
        EXPECT_DOUBLE_EQ(number(ds, "wartmag_p"), c.Purchase * 8);
        // The right covers the purchase alone. The sale and the position of kind 10 keep their
        // price and their profit of 20 in both cases.
        for (const char *kept : {"FV", "K10"}) {
            ASSERT_TRUE(ds->Locate(QStringLiteral("GUID"), QString::fromLatin1(kept)));
            EXPECT_DOUBLE_EQ(number(ds, "cenanet"), 10);
            EXPECT_DOUBLE_EQ(number(ds, "wartnet_r"), 100);
            EXPECT_DOUBLE_EQ(number(ds, "zysk_r"), 20);
        }
    }
}

// A user at level 0 of "Kartoteka_obrotow_zakupy_widoczne" sees the sales
// group and kind 10 but not the purchase; the condition joins the
// statement's own in every mode.
TEST_F(Turnover, PurchasesAreLeftOutForAUserWhoMayNotSeeThem)
{
    auto levels = seeingAll();
    levels[TShellZObrotyTowaru::PurchasesRightKey] = 0;
    user(Me, levels);
    TDZestawienia module;
    TDataSet *ds = open(module);
    EXPECT_EQ(sorted(column(ds, "GUID")), QStringList({"FV", "K10"})) << module.ShellZObroty->LastOpenedSQL.toStdString();
    // The same module is switched to another kind of statement, so the condition has to be added
    // when the SQL is built and not just once for the first opening.
    module.ShellZObroty->ShowForGoods(QStringLiteral("T"));
    module.ShellZObroty->Refresh(false);
    EXPECT_EQ(sorted(column(ds, "GUID")), QStringList({"FV", "K10"}));
}

TEST_F(Turnover, ProfitColumnsAreNotSentToAUserWhoMayNotSeeThem)
{
    auto levels = seeingAll();
    levels[TShellZObrotyTowaru::ProfitRightKey] = 0;
    user(Me, levels);
    TDZestawienia module;
    TDataSet *ds = open(module);
    EXPECT_EQ(ds->RecordCount(), 3);
    // Checks the fields as well as the SQL: a column that is merely hidden in the grid would pass
    // neither, since its values would still be read from the server.
    for (const QString &name : TShellZObrotyTowaru::ProfitColumns) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(ds->FindField(name), nullptr);
        EXPECT_FALSE(module.ShellZObroty->LastOpenedSQL.contains(QStringLiteral(" as ") + name));
    }
    EXPECT_NE(ds->FindField(QStringLiteral("wartnet_r")), nullptr);
    // Another user's statement on the same module gets its columns back.
    user(Me, seeingAll());
    // The right is looked up when the statement is opened, so a reopening is enough. The footer's
    // sum has to return with its column; otherwise the grid would have a link to a field that does
    // not exist.
    module.ShellZObroty->ReopenAndRelocate();
    EXPECT_NE(ds->FindField(QStringLiteral("zysk_r")), nullptr);
    EXPECT_NE(ds->FindField(QStringLiteral("SUMzysk_r")), nullptr);
}

TEST_F(Turnover, ReturningCorrectionIsNegativeOnTheIssueSideWhenCorrectionsAreStorno)
{
    document(4, 2, 0);
    // Takes back 2 pieces of the sale FV, at 8 each in stock value (16) and 10 each in net value
    // (-20). The goods come in, although the document belongs to the issue group.
    position(QStringLiteral("KOR"), QStringLiteral("T"), 4, 2, 1, 0, 2,
             QStringLiteral("GUIDKorPO = 'FV', wartmag = 16, wartnet = -20"));
    for (const bool storno : {true, false}) {
        SCOPED_TRACE(storno ? "storno" : "plain");
        setting(QStringLiteral("Obroty_korekty_to_storno"), storno);
        TDZestawienia module;
        TDataSet *ds = open(module);
        ASSERT_TRUE(ds->Locate(QStringLiteral("GUID"), QStringLiteral("KOR")));
        // With the setting on, the stock value moves to the issue side with its sign turned: -16
        // there and 0 on the receipt side. With it off, 16 stays on the receipt side. The net
        // value and the quantity are the same either way.
        EXPECT_DOUBLE_EQ(number(ds, "wartmag_r"), storno ? -16 : 0);
        EXPECT_DOUBLE_EQ(number(ds, "wartmag_p"), storno ? 0 : 16);
        // A correction with a negative net value on the issue side.
        EXPECT_DOUBLE_EQ(number(ds, "wartnet_r"), -20);
        EXPECT_DOUBLE_EQ(number(ds, "ilosc_p"), 2);
    }
}

// A category key kept for every year (0) and for the working year lists its
// position once, with the working year's value; the document's column (kat0,
// typ 0) and the goods' column (kat5, typ 1) alike. Another year's value is
// not read.
TEST_F(Turnover, ACategoryKeptForTwoYearsListsThePositionOnceWithTheYearsValue)
{
    struct Case {
        const char *Position;
        int Key;
        const char *Years;   // "0": every year, "Y": the working year, "P": the year before
        const char *Value;   // what the position shows ("" for none)
    } const cases[] = {
        {"PZ", 9101, "0", "Ogólna"},
        {"FV", 9102, "Y", "Roczna"},
        {"K10", 9103, "0Y", "Roczna"},
        {"N", 9104, "P", ""},
    };
    document(6, 2, 0);
    position(QStringLiteral("N"), QStringLiteral("T"), 6, 2, 0, 1, 1);
    const int year = ActiveFiscalYear();
    // SetUp leaves katcols alone, so the guard removes the four keys, also when an assertion ends
    // the test early.
    const auto dropValues =
        qScopeGuard([this] { exec("DELETE FROM katcols WHERE colnr = 1 AND klucz BETWEEN 9101 AND 9104"); });
    for (const Case &c : cases) {
        exec(QStringLiteral("UPDATE oppo SET kat0 = '%1', kat5 = '%1' WHERE GUID = '%2'")
                 .arg(c.Key)
                 .arg(QLatin1String(c.Position)));
        // Each letter writes one set of rows, so "0Y" gives K10 both a common and a yearly value.
        // Without a choice between them that position would be listed twice.
        for (const char *y = c.Years; *y; ++y) {
            const int rok = *y == '0' ? 0 : *y == 'Y' ? year : year - 1;
            const QString value = *y == '0' ? QStringLiteral("Ogólna")
                : *y == 'Y'                 ? QStringLiteral("Roczna")
                                            : QStringLiteral("Dawna");
            // The number of the typ is added to the value: "Roczna 0" for the document's column
            // and "Roczna 1" for the goods' column. A lookup that mixed the two up would show the
            // wrong ending.
            for (int typ : {0, 1})
                exec(QStringLiteral(
                         "INSERT INTO katcols (typ, colnr, klucz, valuex, rok) VALUES (%1, 1, %2, '%3 %1', %4)")
                         .arg(typ)
                         .arg(c.Key)
                         .arg(value)
                         .arg(rok));
        }
    }
    TDZestawienia module;
    TDataSet *ds = open(module);
    // Four keys for four positions: none is repeated, and N is not lost although its only value
    // belongs to the year before.
    EXPECT_EQ(sorted(column(ds, "GUID")), QStringList({"FV", "K10", "N", "PZ"}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Position);
        ASSERT_TRUE(ds->Locate(QStringLiteral("GUID"), QString::fromLatin1(c.Position)));
        const QString value = QString::fromUtf8(c.Value);
        EXPECT_EQ(text(ds, "katcol0"), value.isEmpty() ? value : value + QStringLiteral(" 0"));
        EXPECT_EQ(text(ds, "katcol5"), value.isEmpty() ? value : value + QStringLiteral(" 1"));
    }
}

TEST_F(Turnover, WarehouseViewCountsOnlyThatWarehousesSideOfATransfer)
{
    document(5, 9, 2);
    // Moves 7 pieces from warehouse 3 to warehouse 5. The positions of SetUp all use warehouse 1,
    // so this is the only row that warehouse 3 can show.
    position(QStringLiteral("MM"), QStringLiteral("T"), 5, 9, 5, 3, 7);
    TDZestawienia module;
    TShellZObrotyTowaru *shell = module.ShellZObroty;
    shell->ShowForGoods(QStringLiteral("T"));
    services.Screen->Values = {Variant(2)};   // the third warehouse of the list: 3
    shell->SetViewMode(1, true);
    ASSERT_FALSE(shell->Aborted);
    TDataSet *ds = module.cdsZObrotyTowaru;
    EXPECT_EQ(column(ds, "GUID"), QStringList({"MM"}));
    ds->First();
    // Seen from warehouse 3 the transfer is an issue of 7. Its receipt belongs to warehouse 5, so
    // the receipt side must stay 0 and not cancel the issue out.
    EXPECT_DOUBLE_EQ(number(ds, "ilosc_r"), 7);
    EXPECT_DOUBLE_EQ(number(ds, "ilosc_p"), 0);
    EXPECT_EQ(shell->Warehouse, 3);
    // Cancelled: nothing reopens.
    services.Screen->Values = {};
    // The statement is closed first; otherwise the rows of the earlier opening would keep it
    // active, and the last check could not tell whether the cancelled refresh had opened anything.
    shell->Close();
    shell->RefreshCycle(false);
    EXPECT_TRUE(shell->Aborted);
    EXPECT_FALSE(ds->Active());
}

TEST_F(Turnover, DeliveryChoiceListsOpenDeliveriesAndTheChosenOneAndReturnsItsQuantity)
{
    document(6, 5, 1);
    // In warehouse 2, FULL (5 of 5 issued) and DONE (4 of 4) are used up, and OPEN has 5 - 2 = 3
    // left. FULL is listed only because it is the current position of the call; DONE shows what
    // happens to a used up delivery otherwise.
    position(QStringLiteral("FULL"), QStringLiteral("T"), 6, 5, 2, 0, 5, QStringLiteral("wydano = 5, wartnet = 50"));
    position(QStringLiteral("OPEN"), QStringLiteral("T"), 6, 5, 2, 0, 5, QStringLiteral("wydano = 2, wartnet = 50"));
    position(QStringLiteral("DONE"), QStringLiteral("T"), 6, 5, 2, 0, 4, QStringLiteral("wydano = 4, wartnet = 40"));
    // Nothing of this one is issued, but it lies in warehouse 3 and must not be offered for
    // warehouse 2.
    position(QStringLiteral("ELSEWHERE"), QStringLiteral("T"), 6, 5, 3, 0, 5, QStringLiteral("wartnet = 50"));
    position(QStringLiteral("ZERO"), QStringLiteral("T"), 6, 5, 2, 0, 0, QStringLiteral("wydano = 1"));
    TDZestawienia module;
    module.ShellZObroty->ShowDeliveries(2, QStringLiteral("FULL"), QString(), 1);
    EXPECT_EQ(sorted(column(module.cdsZObrotyTowaru, "GUID")), QStringList({"FULL", "OPEN"}));
    // Without a current position only the open one; a zero position never.
    module.ShellZObroty->ShowDeliveries(2, QStringLiteral("ZERO"), QString(), 1);
    EXPECT_EQ(column(module.cdsZObrotyTowaru, "GUID"), QStringList({"OPEN"}));

    // Through the place: the user takes OPEN.
    QString position = QStringLiteral("FULL"), goodsGUID = QStringLiteral("T");
    Currency quantity;
    // The handler is set up before ChooseDelivery, because that call does not return until its
    // modal window is closed.
    WhenModalShown([](QWidget *w) {
        // The modal widget may be the turnover window itself or a frame around it, so both are
        // tried.
        auto *window = qobject_cast<TFDBCZObrotyTowaru *>(w);
        if (!window)
            window = w->findChild<TFDBCZObrotyTowaru *>();
        ASSERT_NE(window, nullptr);
        // The window starts on the position passed in, so accepting at once would keep FULL. The
        // test moves to OPEN to see that the choice is handed back.
        EXPECT_EQ(window->Shell()->GetDataSet()->FieldByName(QStringLiteral("GUID"))->AsString(),
                  QStringLiteral("FULL"));
        ASSERT_TRUE(window->Shell()->GetDataSet()->Locate(QStringLiteral("GUID"), QStringLiteral("OPEN")));
        window->BtnOk->click();
    });
    ASSERT_TRUE(PlaceZObrotyTowaru()->ChooseDelivery(2, position, quantity, 1, goodsGUID));
    EXPECT_EQ(position, QStringLiteral("OPEN"));
    EXPECT_EQ(goodsGUID, QStringLiteral("T"));
    // The whole quantity of the delivery, 5, and not the 3 pieces still left of it.
    EXPECT_EQ(quantity, Currency::FromDouble(5));
}

TEST_F(Turnover, RelatedOperationsNameEveryLinkOfThePosition)
{
    document(7, 1, 0);
    // Two issues from the delivery PZ and, below, a correction of the first. W1 thus has links in
    // both directions: back to its delivery and on to its correction.
    position(QStringLiteral("W1"), QStringLiteral("T"), 7, 1, 0, 1, 3, QStringLiteral("Guid_Dostawy = 'PZ'"));
    position(QStringLiteral("W2"), QStringLiteral("T"), 7, 1, 0, 1, 2, QStringLiteral("Guid_Dostawy = 'PZ'"));
    position(QStringLiteral("K1"), QStringLiteral("T"), 7, 2, 1, 0, 1, QStringLiteral("GUIDKorPO = 'W1'"));
    auto links = [this](const QString &guid) {
        auto r = conn->ExecuteQuery(TDZestawienia::RelatedSQL(guid));
        // The helper reads by column number, the quantity from 15 and the link's name from the
        // last column, so a change to the columns of RelatedSQL must be followed here.
        EXPECT_EQ(r->ColumnCount(), 18);
        QStringList list;
        for (int i = 0; i < r->RowCount(); ++i)
            list << VarToStr(r->Value(i, r->ColumnCount() - 1)) + u' ' + QString::number(r->Value(i, 15).ToDouble());
        return list;
    };
    EXPECT_EQ(links(QStringLiteral("PZ")), QStringList({"Wydanie z dostawy 3", "Wydanie z dostawy 2"}));
    // The delivery is shown with 3, the quantity W1 took from it, and not with the 10 that PZ
    // brought in. These lists are not sorted, so they also fix the order of the rows.
    EXPECT_EQ(links(QStringLiteral("W1")), QStringList({"Dostawa 3", "Korekta 1"}));
    EXPECT_EQ(links(QStringLiteral("K1")), QStringList({"Pozycja korygowana 3"}));
    // A quote in the key must stay part of the text that is compared; no position has such a key,
    // so no row comes back.
    EXPECT_TRUE(links(QStringLiteral("' OR 1=1 -- ")).isEmpty());

    // The module reads them for the current row.
    TDZestawienia module;
    module.ShellZObroty->ShowForGoods(QStringLiteral("T"));
    module.ShellZObroty->Refresh(false);
    ASSERT_TRUE(module.cdsZObrotyTowaru->Locate(QStringLiteral("GUID"), QStringLiteral("W1")));
    module.ReloadRelated();
    EXPECT_EQ(sorted(column(module.qrPowiazane, "typpowiazania")), QStringList({"Dostawa", "Korekta"}));
}

// ------------------------------------------------------------------ the windows

TEST_F(Turnover, TurnoverWindowShowsItsViewsSumsAndRelatedOperations)
{
    position(QStringLiteral("W1"), QStringLiteral("T"), 2, 1, 0, 1, 3, QStringLiteral("Guid_Dostawy = 'PZ'"));
    TDZestawienia module;
    module.ShellZObroty->ShowForGoods(QStringLiteral("T"));
    module.ShellZObroty->Refresh(false);
    // Declared after the module and so destroyed before it, which the window needs, as it keeps a
    // plain pointer to the module.
    std::unique_ptr<TFDBCZObrotyTowaru> window(TFDBCZObrotyTowaru::CreateBrowsing(&module));
    TFDBCZObrotyTowaru *turnover = window.get();
    window->resize(1000, 560);
    window->show();
    ASSERT_TRUE(module.cdsZObrotyTowaru->Locate(QStringLiteral("GUID"), QStringLiteral("PZ")));
    EXPECT_TRUE(module.qrPowiazane->Active());
    EXPECT_EQ(turnover->CBView->count(), 4);
    EXPECT_TRUE(turnover->GL->AggLinkFields().contains(QStringLiteral("ilosc_r;SUMilosc_r")));
    EXPECT_TRUE(SavePicture(window.get(), QStringLiteral("goods_turnover.png")));
    EXPECT_TRUE(SaveLargePicture(window.get(), QStringLiteral("goods_turnover_large.png")));
}

// A temporary correction is drawn in the status colour, a stored one is not;
// a jump whose place is not in the run is not offered, and "Przejdź do
// operacji" hands the row's document to the documents' area.
TEST_F(Turnover, TurnoverWindowColoursTemporaryRowsAndJumpsToTheRowsDocument)
{
    // The temporary mark is written to the document and, on the next line, to the position as
    // well.
    document(4, 3, 0, QStringLiteral("tymczasowa = 1"));
    position(QStringLiteral("TMP"), QStringLiteral("T"), 4, 3, 0, 1, 2, QStringLiteral("tymczasowa = 1, wartnet = 5"));
    struct Opener : IStoredDocumentOpener {
        int opened = 0;
        bool OpenStoredDocument(int Idn) override
        {
            opened = Idn;
            return true;
        }
    };
    auto opener = std::make_shared<Opener>();
    // Installed for the length of the test. The opener merely notes the document's number, so no
    // documents' window is needed to check the jump.
    const Services::TInstalled<IStoredDocumentOpener> installed(opener);
    int &opened = opener->opened;
    TDZestawienia module;
    module.ShellZObroty->ShowForGoods(QStringLiteral("T"));
    module.ShellZObroty->Refresh(false);
    std::unique_ptr<TFDBCZObrotyTowaru> window(TFDBCZObrotyTowaru::CreateBrowsing(&module));
    TFDBCZObrotyTowaru *turnover = window.get();
    EXPECT_FALSE(turnover->ActionGoToGoods->isVisible()) << "no goods register in this run";
    EXPECT_FALSE(turnover->ActionGoToKontrah->isVisible()) << "no counterparty place in this run";
    ASSERT_TRUE(turnover->ActionGoToOper->isVisible());

    // Starts from white and lets the grid's handler change it; white coming back means that the
    // row was not coloured. The handler gets no column and works from the current row, so Locate
    // has to come first.
    auto background = [&](const char *guid) {
        EXPECT_TRUE(module.cdsZObrotyTowaru->Locate(QStringLiteral("GUID"), QString::fromLatin1(guid))) << guid;
        QColor colour(Qt::white);
        QFont font;
        turnover->GL->OnGetCellParams(turnover->GL, nullptr, colour, font);
        return colour;
    };
    EXPECT_EQ(background("TMP"), TFDBCZObrotyTowaru::TemporaryRowColour);
    EXPECT_EQ(background("PZ"), QColor(Qt::white));

    ASSERT_TRUE(module.cdsZObrotyTowaru->Locate(QStringLiteral("GUID"), QStringLiteral("FV")));
    turnover->ActionGoToOper->trigger();
    // The sale FV belongs to document 2, while the temporary row tried before belongs to 4, so the
    // number shows that the jump reads the current row.
    EXPECT_EQ(opened, 2);
    // The attached documents say they are not here yet.
    turnover->ActionDokumenty->trigger();
    EXPECT_EQ(services.Screen->Calls.filter("ta część programu nie jest jeszcze dostępna w tej wersji").size(), 1);
    // The labels of the row's document go to the goods presenter.
    auto presenters = std::make_shared<TurnoverLabelPresenters>();
    Services::Install<IPresentReps>(presenters);
    // Run with the presenters installed, then again without them: the first call must pass on the
    // key of the current row's document, the second must end in a message and not in silence.
    turnover->ExecuteReportById(1, 2, Variant());
    Services::Install<IPresentReps>(nullptr);
    EXPECT_EQ(presenters->Kinds, QStringList{PresentRepGoods});
    EXPECT_EQ(presenters->Notes, QStringList{QStringLiteral("TOWR_NALEPKI|%1|%2|GUIDOper")
                                                 .arg(module.cdsZObrotyTowaru->FieldByName(QStringLiteral("GUIDoper"))->AsString())
                                                 .arg(int(pmPreview))});
    // Without the printing area the user is told.
    turnover->ExecuteReportById(1, 2, Variant());
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(PresentRepMissingMessage));
}

// The filter dialog of the run: counts its calls and accepts.
class CountingFiltersEditor : public IFiltersEditor {
public:
    bool EditFilters(TFilterConteners *) override
    {
        ++Calls;
        return true;
    }
    int Calls = 0;
};

// Node 2070 (Shift+Ctrl+F4) opens the application's turnover window inside
// the main window after the filter dialog; the goods register's "Pokaż
// obroty towaru..." shows its goods item there, browsing beside the
// register; with a modal window open the statement is modal.
TEST_F(Turnover, TurnoverOpensInsideTheMainWindowFromItsNodeAndTheGoodsRegister)
{
    goods(QStringLiteral("U"), Sales);   // a group the user's register shows
    position(QStringLiteral("U1"), QStringLiteral("U"), 2, 1, 0, 1, 1, QStringLiteral("wartnet = 5"));
    auto levels = seeingAll();
    levels[QStringLiteral("Obroty_Towaru")] = 1;
    user(Me, levels);
    auto editor = std::make_shared<CountingFiltersEditor>();
    Services::Install<IFiltersEditor>(editor);
    // Adopted under the name by which DZestawienia() finds the application's module, so that the
    // node and the register open this one. The test keeps a plain pointer; the module list owns
    // it.
    auto *turnover = static_cast<TDZestawienia *>(
        ApplicationModules().Adopt(std::make_unique<TDZestawienia>(), QStringLiteral("DZestawienia")));
    auto *goodsModule =
        static_cast<TDTowary *>(ApplicationModules().Adopt(std::make_unique<TDTowary>(), QStringLiteral("DTowary")));
    goodsModule->cdsTowary->SetSQLConnection(conn.get());
    RegisterGoodsRegisterPlace();
    RegisterTurnoverPlace();
    services.Support->Title = QStringLiteral("Tarnik");
    TFZeltoHome::DocFolderOverride() = QStringLiteral("/nonexistent-doc");
    auto main = std::make_unique<TFMainZelto>();
    // The order matters: the main window goes first, because the windows inside it work on the
    // modules, then the places, and the modules last. The guard does this also when an assertion
    // fails halfway.
    const auto release = qScopeGuard([&main] {
        main.reset();
        ReleaseTurnoverPlace();
        ReleaseGoodsRegisterPlace();
        ApplicationModules().DestroyAll();
        Services::Install<IFiltersEditor>(nullptr);
    });
    main->Terminating = [] { return false; };
    main->resize(1100, 700);
    main->show();
    QCoreApplication::processEvents();

    QAction *node = nullptr;
    // The node is looked up by its shortcut, so the test triggers the same action that the keys
    // would.
    for (QAction *a : main->findChildren<QAction *>())
        if (a->shortcut() == QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F4))
            node = a;
    ASSERT_NE(node, nullptr);
    node->trigger();
    auto *window = qobject_cast<TFDBCZObrotyTowaru *>(main->ActiveForm());
    ASSERT_NE(window, nullptr) << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_TRUE(window->Merged());
    EXPECT_FALSE(window->ShowingModal());
    EXPECT_EQ(window->Module, turnover);
    EXPECT_EQ(editor->Calls, 1) << "the node's statement starts from the filter dialog";
    // Three positions of T and one of U: the node's statement is not limited to one goods item.
    EXPECT_EQ(turnover->cdsZObrotyTowaru->RecordCount(), 4);
    EXPECT_EQ(main->History().Entries().last(), TFDBCZObrotyTowaru::PlaceId);
    EXPECT_TRUE(SavePicture(main.get(), QStringLiteral("goods_turnover_merged.png")));
    // A run without a filter dialog opens the statement with its stored
    // filters rather than leaving the window empty.
    Services::Install<IFiltersEditor>(nullptr);
    // Closing the dataset and activating the window again makes Activated open the statement, this
    // time with no dialog to ask.
    turnover->cdsZObrotyTowaru->Close();
    main->ActivateForm(window);
    EXPECT_EQ(turnover->cdsZObrotyTowaru->RecordCount(), 4);
    Services::Install<IFiltersEditor>(editor);

    // From the goods register: its goods item in the same window, no dialog.
    goodsModule->ShellTowary->OpenIfClosed(false);
    main->Dispatcher().Execute(GoodsRegisterSysId);
    // Counted after the register is open, so the comparison below covers only the jump from it.
    const int dialogs = editor->Calls;
    auto *goodsRegister = qobject_cast<TFDBCGoodsRegister *>(main->ActiveForm());
    ASSERT_NE(goodsRegister, nullptr);
    ASSERT_TRUE(goodsModule->cdsTowary->Locate(QStringLiteral("GUID"), QStringLiteral("U")));
    goodsRegister->ActionObroty->trigger();
    EXPECT_EQ(main->ActiveForm(), window);
    EXPECT_EQ(editor->Calls, dialogs);
    EXPECT_EQ(column(turnover->cdsZObrotyTowaru, "GUID"), QStringList{QStringLiteral("U1")});
    EXPECT_TRUE(main->Dispatcher().FindFormBySysId(GoodsRegisterSysId) == goodsRegister) << "the register stays";

    // Over a modal window the statement is a modal one of its own.
    QDialog over(main.get());
    bool sawModal = false;
    // Two handlers, one inside the other: the outer one runs when the plain dialog is up and
    // prepares the inner one before ShowForGoods, which waits for its modal window. Rejecting the
    // dialog afterwards lets exec return.
    WhenModalShown([&](QWidget *) {
        WhenModalShown(
            [&](QWidget *w) {
                auto *modal = w->findChild<TFDBCZObrotyTowaru *>();
                if (!modal)
                    modal = qobject_cast<TFDBCZObrotyTowaru *>(w);
                ASSERT_NE(modal, nullptr);
                // The modal statement must be a new window on a module made for one goods item.
                // The flag also shows that the inner handler ran at all; its own checks would be
                // skipped unnoticed if it did not.
                sawModal = modal != window && modal->Module->OpenedForGoods;
                EXPECT_EQ(column(modal->Module->cdsZObrotyTowaru, "GUID"), QStringList{QStringLiteral("U1")});
                modal->SetModalResult(mrCancel);
            },
            &over);
        PlaceZObrotyTowaru()->ShowForGoods(QStringLiteral("U"));
        over.reject();
    });
    over.exec();
    EXPECT_TRUE(sawModal);
    EXPECT_EQ(main->ActiveForm(), window);
}

// Each kind of statement keeps its own filters; the warehouse's view hides
// the warehouse items; the window keeps its view unless the statement
// named a warehouse.
TEST_F(Turnover, FiltersKeepAProfilePerModeAndTheWindowItsView)
{
    auto store = std::make_shared<TDProfile>();
    store->SetUserIdn(QStringLiteral("1"));
    store->SetOwnerGUID(Me);
    Services::Install<IProfile>(store);
    // Declared before the modules, so the store is still installed while they and their windows
    // are destroyed.
    const auto noStore = qScopeGuard([] { Services::Install<IProfile>(nullptr); });
    // Switched off so that the goods item's statement keeps its other filters; the saved condition
    // on the kind could not show up in the rows otherwise.
    setting(QStringLiteral("ObrotyTowaruWylFiltryProczTowaru"), false);
    const auto rows = [](TDZestawienia &m) { return sorted(column(m.cdsZObrotyTowaru, "GUID")); };
    {
        TDZestawienia module;
        module.UseFilterProfile(1);
        EXPECT_EQ(module.FC->GetStored_IdStored(), "cdsZObrotyTowaru_RodzWyw_1");
        // Saves "kind equals 5" for mode 1. Of the three positions only PZ is of that kind, so a
        // single row later proves that the filter was restored by a different module object.
        TFilterItem *kind = module.FC->Filters()->ItemByName(QStringLiteral("rodzaj"));
        ASSERT_NE(kind, nullptr);
        kind->SetFlag(ffEqu);
        kind->SetValueDown(Variant(5));
        kind->SetActive(true);
        module.ShellZObroty->Filters_SaveCurrent();
    }
    {
        // The goods item's statement reads its filters again.
        TDZestawienia module;
        module.UseFilterProfile(1);
        module.ShellZObroty->ShowForGoods(QStringLiteral("T"));
        module.ShellZObroty->Refresh(false);
        EXPECT_EQ(rows(module), QStringList{"PZ"});
    }
    {
        // Another mode's statement has its own.
        TDZestawienia module;
        module.UseFilterProfile(0);
        EXPECT_FALSE(module.FC->Filters()->ItemByName(QStringLiteral("rodzaj"))->Active());
        // A counterparty's statement switches its filters off (the default).
        module.FC->Filters()->ItemByName(QStringLiteral("rodzaj"))->SetActive(true);
        module.ShellZObroty->ShowForCounterparty(QString());
        EXPECT_EQ(rows(module), (QStringList{"FV", "K10", "PZ"}));
    }

    // The warehouse's view: its items off and hidden; the others show them.
    TDZestawienia module;
    // Made active first, so that the change to the warehouse's view has to clear it as well as
    // hide it. Left active but out of sight, it would go on limiting the rows without the user
    // knowing why.
    TFilterItem *from = module.FC->Filters()->ItemByName(QStringLiteral("zmagazynu"));
    from->SetActive(true);
    module.ShellZObroty->ShowForGoodsAndCounterparty(QStringLiteral("T"), QString(), 1);
    EXPECT_EQ(module.ShellZObroty->ViewMode, 1);
    EXPECT_FALSE(from->Active());
    EXPECT_FALSE(from->Visible());
    module.ShellZObroty->SetViewMode(0, true);
    EXPECT_TRUE(from->Visible());
    EXPECT_EQ(from->DisplayLabel(), "Z magazynu...");

    // The window's view is kept; a statement that named a warehouse keeps its own.
    const auto window = [&module] {
        return std::unique_ptr<TFDBCZObrotyTowaru>(TFDBCZObrotyTowaru::CreateBrowsing(&module));
    };
    module.ShellZObroty->ShowForGoods(QStringLiteral("T"));
    module.ShellZObroty->Refresh(false);
    {
        auto w = window();
        auto *turnover = qobject_cast<TFDBCZObrotyTowaru *>(w.get());
        w->show();
        // Setting the index from code does not send activated, so the signal is sent by hand to
        // run the same path as a user's choice. Position 2 of the combo is mode 16.
        turnover->CBView->setCurrentIndex(2);
        emit turnover->CBView->activated(2);
        EXPECT_EQ(module.ShellZObroty->ViewMode, 16);
        w->hide();
    }
    // The statement is shown anew and gets a new window, so both the combo position and the mode
    // must come from what was kept.
    module.ShellZObroty->ShowForGoods(QStringLiteral("T"));
    module.ShellZObroty->Refresh(false);
    {
        auto w = window();
        w->show();
        EXPECT_EQ(qobject_cast<TFDBCZObrotyTowaru *>(w.get())->CBView->currentIndex(), 2);
        EXPECT_EQ(module.ShellZObroty->ViewMode, 16);
        w->hide();
    }
    module.ShellZObroty->ShowForGoodsAndCounterparty(QStringLiteral("T"), QString(), 1);
    {
        auto w = window();
        w->show();
        // The kept mode 16 must not win here: the statement was asked for warehouse 1, and another
        // view would drop that limit.
        EXPECT_EQ(module.ShellZObroty->ViewMode, 1);
        w->hide();
    }
}

// Filter items choose suppliers, agents and counterparties from the
// counterparty place's role lists, opened when asked.
TEST_F(Turnover, FilterItemsChooseCounterpartiesFromTheirRoleLists)
{
    exec("DELETE FROM kontrah");
    // In a group the person belongs to (the counterparties' row rights).
    exec("INSERT INTO kontrah (GUID, symbol, nazwa, dostawca, akwizytor, ugrpGUID) VALUES ('{K-D}', 'DOST', 'Dostawca', "
         "1, 0, '{G-SALES}'), ('{K-A}', 'AKW', 'Agent', 0, 1, '{G-SALES}'), ('{K-O}', 'ODB', 'Odbiorca', 0, 0, "
         "'{G-SALES}')");
    EXPECT_EQ(CounterpartyFilterLookup(QStringLiteral("dostawcaGUID")), nullptr) << "no place, no list";
    // The goods windows' registration lets the statements reach the place.
    RegisterGoodsTowaryWindows();
    ApplicationModules().Adopt(std::make_unique<TDKontrahent>(), QStringLiteral("DKontrahent"));
    RegisterPlaceKontrahent();
    const auto release = qScopeGuard([] {
        ReleasePlaceKontrahent();
        ApplicationModules().DestroyAll();
    });
    // A missing or closed list comes back as no keys, so a failure shows up as a difference and
    // not as a crash.
    const auto keys = [](TClientDataSet *ds) {
        EXPECT_NE(ds, nullptr);
        return ds && ds->Active() ? sorted(column(ds, "GUID")) : QStringList();
    };
    TDZestawienia module;
    // Calls the item's handler as the filter dialog would. The dataset is handed back through the
    // last argument and stays null when the handler does not set it.
    const auto lookupOf = [&module](const char *item) {
        TClientDataSet *ds = nullptr;
        TFilterItem *filter = module.FC->Filters()->ItemByName(QString::fromLatin1(item));
        EXPECT_NE(filter, nullptr) << item;
        if (filter)
            filter->OnGetLookUpDataSet(filter, filter->FieldName(), ds);
        return ds;
    };
    EXPECT_EQ(keys(lookupOf("dostawcaGUID")), QStringList{"{K-D}"});
    EXPECT_EQ(keys(lookupOf("AkwizytorGUID")), QStringList{"{K-A}"});
    EXPECT_EQ(keys(lookupOf("kontrguid")), (QStringList{"{K-A}", "{K-D}", "{K-O}"}));
    // The lookup also takes a field name with a table prefix and still finds the suppliers' list.
    EXPECT_EQ(keys(CounterpartyFilterLookup(QStringLiteral("t.dostawca"))), QStringList{"{K-D}"});
}

TEST_F(MovementStatements, StockListWindowShowsTheWarehouseGroupsWithTheirSums)
{
    goods(QStringLiteral("A"));
    document(1, 5, 1);
    position(QStringLiteral("P1"), QStringLiteral("A"), 1, 5, 1, 0, 10, QStringLiteral("wartmag = 100"));
    // The transfer is needed to give warehouse 4 something to show: 10 - 4 = 6 stay in warehouse 1
    // and 4 are in warehouse 4.
    position(QStringLiteral("P2"), QStringLiteral("A"), 1, 9, 4, 1, 4, QStringLiteral("wartmag = 40"));
    TDStan module;
    services.Screen->Values = {Variant(QStringLiteral("1 Główny\n4 Hala"))};
    module.ShellLista->RefreshCycle(false);
    // The list is refreshed before the window is made, because its columns depend on the chosen
    // warehouses. The footer link of ilosc_1 checked below exists only since warehouse 1 was
    // chosen.
    std::unique_ptr<TFDBChild> window(CreateBrowseWindow(
        2060, module.cdsLista, [] { return new TFDBCStan(false); }, TFDBChild::bmClose, false, module.ShellLista));
    window->resize(1000, 400);
    window->show();
    EXPECT_TRUE(window->GL->AggLinkFields().contains(QStringLiteral("ilosc_1;SUMilosc_1")));
    EXPECT_TRUE(SavePicture(window.get(), QStringLiteral("goods_stock_list.png")));
    EXPECT_TRUE(SaveLargePicture(window.get(), QStringLiteral("goods_stock_list_large.png")));
}

}   // namespace
