// The price windows on the real server: the multi-price editor (margins,
// mark-ups, the coefficient, the left filter, "Nalicz ceny"), the discounts
// editor (its views, new rows, target kinds, rights and activity log) and
// the price components editor (goods or node, the value texts), with tree
// nodes whose names hold "%", "_" and "\".

#include "goods/prices/D_CenyRabaty.h"
#include "goods/towary/D_Towary.h"
#include "goods/towary/ShlEECeny.h"
#include "goods/prices/windows/PriceWindowPlaces.h"
#include "goods/prices/PriceFlags.h"
#include "goods/prices/ShlMatRab.h"
#include "goods/prices/ShlSkladnikiCen.h"
#include "goods/prices/windows/E_MultiCeny.h"
#include "goods/prices/windows/E_Rabaty.h"
#include "goods/prices/windows/E_Skladniki_cen.h"

#include "support/Picture.h"
#include "support/WorkFixture.h"

#include "appmodules/ModuleClasses.h"
#include "bases/Places.h"
#include "grids/F_GridList.h"
#include "parties/kontrah/KontrahServices.h"
#include "mainwin/PlaceDispatcher.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"
#include "shells/ActivityLog.h"
#include "user/IUser60.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QScopeGuard>
#include <QTableWidget>

namespace {

// The two values tie the rights together: SetUpTestSuite puts this person into this group, and the
// price classes inserted in SetUp carry the same group as a literal '{G-SALES}' in ugrpGUID.
// Change the constant and that literal together, or the classes no longer belong to the user's
// group.
const QString PricePerson = QStringLiteral("{P-ME}");
const QString PriceGroup = QStringLiteral("{G-SALES}");

// A signed-in user who is not an administrator, so what he may do in a test rests on the levels
// handed in here.
class PriceWindowsUser : public TIUser60 {
public:
    explicit PriceWindowsUser(QHash<QString, int> levels) : m_levels(std::move(levels))
    {
        SetLogin(QStringLiteral("jan"));
        SetPersonGUID(PricePerson);
        SetAdministrator(false);
    }
    // A key missing from the map reads as level 0, so a test grants just what it lists.
    int GetLevel(const QString &key) const override { return m_levels.value(key, 0); }

private:
    QHash<QString, int> m_levels;
};

struct PriceWindowsLogEntry {
    int Place, Action;
    QString Link, Info, Table;
};

// Collects the direct log entries in memory so a test can count them and read their fields. Data
// set changes are accepted and dropped, so the size of Entries reflects LogAction calls alone.
class PriceWindowsLog : public IActivityLog {
public:
    void LogAction(int Place, int Action, const QString &GUIDLink, const QString &Info, const QString &TableLink) override
    {
        Entries.push_back({Place, Action, GUIDLink, Info, TableLink});
    }
    void LogDataSetChanges(int, int, const QString &, TClientDataSet *, const QString &) override {}
    std::vector<PriceWindowsLogEntry> Entries;
};

class PriceWindows : public WorkFixture {
public:
    // Runs once for the whole suite, after the base has done its own suite setup. The membership
    // row goes into the separate "_auth" database, whose name is built from the test database's
    // name. SetUp does not list that table among those it empties, so one insert serves all the
    // tests.
    static void SetUpTestSuite()
    {
        WorkFixture::SetUpTestSuite();
        TSQLConnection c;
        c.SetParams(ConnectionParams());
        c.Open();
        const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
        c.ExecuteDirect(QStringLiteral("INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('%2', '%3')")
                            .arg(auth, PricePerson, PriceGroup));
    }

protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        // The tests compare whole result sets and row counts, so a row left by an earlier test
        // would break them. A test that starts writing to another price table needs that table
        // added to this list.
        for (const char *t : {"TowrNg", "cennik", "klasycen", "matrab", "kontrah", "skladniki_cen", "skladniki_dict",
                              "klasyrabatowe", "IReg"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        exec("INSERT INTO klasycen (idn, nazwa, ugrpGUID) VALUES (1, 'Detal', '{G-SALES}'), (2, 'Hurt', '{G-SALES}')");
        // Default rights for a test: purchase prices and discount editing both at level 1. A test
        // that needs something else calls user() again before it opens its editor.
        user({{QStringLiteral("cennik|cenyzakupu"), 1}, {QString::fromLatin1(TERabaty::RightKey), 1}});
        Services::Install<IActivityLog>(log);
    }
    // The log is withdrawn and the adopted modules are destroyed while the fixture still stands;
    // the base goes last. Modules such as DTowary are therefore built anew by the next test that
    // asks for them, with no shell state carried over.
    void TearDown() override
    {
        Services::Install<IActivityLog>(nullptr);
        ApplicationModules().DestroyAll();
        WorkFixture::TearDown();
    }
    // Installs a new user in place of the former one. The levels are replaced, not merged, so a
    // key granted earlier and not repeated here falls back to 0.
    void user(QHash<QString, int> levels)
    {
        Services::Install<IUser>(std::make_shared<PriceWindowsUser>(std::move(levels)));
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    QString one(const char *sql) { return probe(QString::fromUtf8(sql)); }
    // Writes one goods whose GUID also serves as its symbol. The server reads a backslash in a
    // string literal as an escape, so each one in the node is doubled: the node 50%_off\| is sent
    // as 50%_off\\| and stored with a single backslash. The other texts are not escaped, so pass
    // plain ones.
    void goods(const QString &guid, const QString &node, double purchase)
    {
        exec(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, treenode, cenazkpnet, vat) VALUES "
                            "('%1', '%1', 'Towar %1', '%2', %3, 15)")
                 .arg(guid, QString(node).replace(u'\\', QStringLiteral("\\\\")))
                 .arg(purchase));
    }
    // Writes one price row: czyzakup 1 is a purchase price, which the tests give class 0, and
    // czyzakup 0 is a sale price in class 1 or 2. The server makes the GUID, so tests find rows by
    // goods, kind and class.
    void price(const QString &guid, int czyzakup, int klasa, double cena, double wsp = 0)
    {
        exec(QStringLiteral("INSERT INTO cennik (GUID, idntowr, czyzakup, klasa, waluta, cena, wsp) VALUES "
                            "(CONCAT('{', UUID(), '}'), '%1', %2, %3, 0, %4, %5)")
                 .arg(guid)
                 .arg(czyzakup)
                 .arg(klasa)
                 .arg(cena)
                 .arg(wsp));
    }
    // Creates the goods module on first use and hands its ownership to the application's modules.
    // The returned pointer is borrowed and stays valid until TearDown destroys them.
    TDTowary *goodsModule()
    {
        if (!DTowary())
            ApplicationModules().Adopt(std::make_unique<TDTowary>(), QStringLiteral("DTowary"));
        return DTowary();
    }
    // The multi-price editor over the goods (empty: list mode), shown on its own.
    std::unique_ptr<TEMultiCeny> multiCeny(const QString &goodsGUID)
    {
        // The shell belongs to the goods module and outlives each editor, so a test that opens one
        // goods and then list mode meets the state of its first pass. The mode, the goods and the
        // tree filter are therefore all set afresh, before the shell is closed and refreshed.
        TShlEECeny *shell = goodsModule()->ShlEECeny;
        shell->SingleTowar = !goodsGUID.isEmpty();
        shell->SingleTowarGUID = goodsGUID;
        shell->ListTreeNode.clear();
        shell->Close();
        shell->RefreshCycle(false);
        shell->DoAfterRecordAction();
        auto editor = std::make_unique<TEMultiCeny>();
        // Not modal, so that Execute returns with the editor open and the test can go on to drive
        // it.
        editor->Modal = false;
        editor->Execute(Variant(goodsGUID), TEData::ModeEdit, shell);
        // The unique_ptr owns the editor. If closing the window deleted it as well, the object
        // would be destroyed twice.
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        return editor;
    }
    static double f(TDataSet *ds, const char *name) { return ds->FieldByName(QString::fromLatin1(name))->AsFloat(); }
    // Collects one column over all rows, sorted, so a comparison does not depend on the order the
    // server returned. The sort is by text, which puts "10" before "5". The cursor is left at the
    // end, so locate a row again before reading its fields.
    static QStringList keys(TDataSet *ds, const char *name)
    {
        QStringList list;
        for (ds->First(); !ds->Eof(); ds->Next())
            list << ds->FieldByName(QString::fromLatin1(name))->AsString();
        list.sort();
        return list;
    }
    // Opens the discounts editor on its own matrix shell. Init comes before Execute because it
    // sets the view and the goods or counterparty whose rows are to be listed. As in multiCeny,
    // the window is not modal and the unique_ptr stays its sole owner.
    std::unique_ptr<TERabaty> rabaty(int view, const QString &goodsGUID, const QString &goodsNode,
                                     const QString &kontrNode, const QString &kontrGUID)
    {
        auto editor = std::make_unique<TERabaty>();
        editor->Modal = false;
        editor->Init(view, goodsGUID, goodsNode, kontrNode, kontrGUID);
        editor->Execute(Variant(), TEData::ModeEdit, editor->MatrixShell);
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        return editor;
    }
    // Takes ready VALUES tuples in the column order below: GUID, goods node, goods GUID,
    // counterparty node, counterparty GUID, percent. The text reaches the server as given, so a
    // backslash must already be doubled for SQL, which makes four in a C++ literal.
    void matrab(const QString &values)
    {
        exec(QStringLiteral("INSERT INTO matrab (GUID, towar, GuidT, kontrahent, GuidK, procent) VALUES ") + values);
    }

    // Google Test builds a new fixture object for each test, so Entries starts empty every time.
    // The pointer is shared because the service registry holds the log while the test reads it.
    std::shared_ptr<PriceWindowsLog> log = std::make_shared<PriceWindowsLog>();
};

// ------------------------------------------------------------------ multi-price editor

// p = 80, k = 1, c = 100: margin 20, mark-up 25, profit 20; margin 20 or
// mark-up 25 typed gives 100.00, margin 100 gives p, a margin above 100 is
// refused; in list mode each row counts from its own goods' purchase price.
TEST_F(PriceWindows, MarginsAndMarkupsCountFromTheRowsPurchasePrice)
{
    goods(QStringLiteral("A"), QStringLiteral("N|"), 80);
    goods(QStringLiteral("B"), QStringLiteral("N|"), 40);
    price(QStringLiteral("A"), 0, 1, 100);
    price(QStringLiteral("B"), 0, 1, 100);
    for (const QString &mode : {QStringLiteral("A"), QString()}) {
        SCOPED_TRACE(mode.isEmpty() ? "list mode" : "one goods");
        auto editor = multiCeny(mode);
        TDataSet *ds = editor->DS->DataSet();
        ASSERT_TRUE(ds->Locate(QStringLiteral("idntowr"), QStringLiteral("A")));
        EXPECT_NEAR(f(ds, "marza_calc"), 20, 1e-9);
        EXPECT_NEAR(f(ds, "narzut_calc"), 25, 1e-9);
        EXPECT_NEAR(f(ds, "zysknetto"), 20, 1e-9);
        // With the purchase price 80, margin 20 gives 80 / 0.8 = 100, mark-up 25 gives 80 × 1.25 =
        // 100 and margin 50 gives 80 / 0.5 = 160. Margin 100 would divide by zero and gives the
        // purchase price instead. The cases run on one pending edit and their order matters: the
        // refused 120 must leave the 160 set just before it.
        const struct {
            const char *Field, *Typed;
            double Price;
        } cases[] = {{"marza_calc", "20", 100.00}, {"narzut_calc", "25", 100.00}, {"marza_calc", "100", 80.00},
                     {"marza_calc", "50", 160.00}, {"marza_calc", "120", 160.00}};
        for (const auto &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 = %2").arg(QString::fromLatin1(c.Field), QString::fromLatin1(c.Typed)).toStdString());
            ds->FieldByName(QString::fromLatin1(c.Field))->SetText(QString::fromLatin1(c.Typed));
            EXPECT_DOUBLE_EQ(f(ds, "cena"), c.Price);
        }
        // Drops the 160.00 still pending on goods A before the cursor moves to B.
        ds->Cancel();
        if (mode.isEmpty()) {
            ASSERT_TRUE(ds->Locate(QStringLiteral("idntowr"), QStringLiteral("B")));
            ds->FieldByName(QStringLiteral("marza_calc"))->SetText(QStringLiteral("20"));
            // B was bought for 40, so margin 20 gives 40 / 0.8 = 50. Counting from A's purchase
            // price would give 100.
            EXPECT_DOUBLE_EQ(f(ds, "cena"), 50.00);
            ds->Cancel();
        }
    }
    // The screen's calls add up over the whole test: one refusal of margin 120 in each of the two
    // modes.
    EXPECT_EQ(services.Screen->Calls.filter(EECenyMarginRefused).size(), 2);
}

// p = 0: profit k × c and margin 100, the mark-up and the promotional
// values stay; old price 50, new price 60: coefficient 1.2; with the switch
// on, coefficient 1.5 gives 75.00.
TEST_F(PriceWindows, ZeroPurchasePriceAndTheCoefficient)
{
    goods(QStringLiteral("Z"), QStringLiteral("N|"), 0);
    price(QStringLiteral("Z"), 0, 1, 50);
    exec("UPDATE cennik SET narzut = 7, cena_promocyjna = 40 WHERE idntowr = 'Z'");
    auto editor = multiCeny(QStringLiteral("Z"));
    EXPECT_EQ(services.Screen->Calls.filter(EECenyZeroPurchase).size(), 1);
    TDataSet *ds = editor->DS->DataSet();
    ds->Edit();
    // These two values are set before the price, so the checks below can tell whether the price
    // change overwrote them. A mark-up on a purchase price of 0 would divide by zero, which is why
    // 7 has to survive.
    ds->FieldByName(QStringLiteral("narzut_calc"))->SetAsFloat(7);
    ds->FieldByName(QStringLiteral("marza_promocja"))->SetAsFloat(3);
    ds->FieldByName(QStringLiteral("cena"))->SetAsFloat(60);
    EXPECT_DOUBLE_EQ(f(ds, "zysknetto"), 60);
    EXPECT_DOUBLE_EQ(f(ds, "marza_calc"), 100);
    EXPECT_DOUBLE_EQ(f(ds, "narzut_calc"), 7);
    EXPECT_DOUBLE_EQ(f(ds, "marza_promocja"), 3);
    // The coefficient is the new price over the old one: 60 / 50 = 1.2.
    EXPECT_DOUBLE_EQ(f(ds, "wsp"), 1.2);
    ds->Cancel();
    // The switch turns the calculation round, so that the coefficient sets the price. The Cancel
    // above has brought back the old price 50, hence 50 × 1.5 = 75.
    editor->ActionPrzelicznik->setChecked(true);
    EXPECT_TRUE(goodsModule()->ShlEECeny->CoefficientMode);
    ds->Edit();
    ds->FieldByName(QStringLiteral("wsp"))->SetAsFloat(1.5);
    EXPECT_DOUBLE_EQ(f(ds, "cena"), 75.00);
    ds->Cancel();
    // The mode is held in the shell, not in the editor, so it is switched off again before the
    // editor goes.
    editor->ActionPrzelicznik->setChecked(false);
}

// The left list: every goods once, "<Wszystkie towary> (n)" first, sorted
// by classification or symbol; its goods and the kind filter the rows.
TEST_F(PriceWindows, LeftPanelListsTheGoodsAndFiltersTheRows)
{
    // Symbols and nodes are crossed on purpose: by classification B comes first, by symbol A does.
    // Each sort order can thus be told from the other by the first goods row.
    goods(QStringLiteral("B"), QStringLiteral("A|"), 10);
    goods(QStringLiteral("A"), QStringLiteral("B|"), 10);
    for (const char *g : {"A", "B"}) {
        price(QString::fromLatin1(g), 1, 0, 8);
        price(QString::fromLatin1(g), 0, 1, 12);
        price(QString::fromLatin1(g), 0, 2, 11);
    }
    // All goods with all kinds gives an empty expression, which means no filter. Otherwise each
    // restriction adds its own bracketed condition, as the next check shows.
    EXPECT_EQ(TEMultiCeny::FilterExpression(TEMultiCeny::AllGoodsGUID, TEMultiCeny::pkAll), QString());
    EXPECT_EQ(TEMultiCeny::FilterExpression(QStringLiteral("A"), TEMultiCeny::pkPurchase),
              QStringLiteral("(TowarGUID = 'A') and  (czyzakup = 1)"));
    auto editor = multiCeny(QString());
    TDataSet *ds = editor->DS->DataSet();
    // Two goods and the "all goods" entry, which keeps row 0 under either sort order.
    ASSERT_EQ(editor->Goods().size(), 3u);
    EXPECT_EQ(editor->LVTowary->item(0, 1)->text(), QStringLiteral(" <Wszystkie towary> (2) "));
    EXPECT_EQ(editor->LVTowary->item(1, 0)->text(), QStringLiteral("B"));   // by classification: A| first
    editor->SortGoods(false);
    EXPECT_EQ(editor->LVTowary->item(1, 0)->text(), QStringLiteral("A"));
    EXPECT_TRUE(editor->ActionSortSymbol->isChecked());
    // The list is now sorted by symbol, so row 2 is B; under the classification order it would be
    // A. With the sale kind chosen, B's two rows of classes 1 and 2 remain out of six.
    editor->LVTowary->setCurrentCell(2, 0);   // B
    editor->CBKind->setCurrentIndex(TEMultiCeny::pkSale);
    EXPECT_EQ(ds->RecordCount(), 2);
    for (ds->First(); !ds->Eof(); ds->Next()) {
        EXPECT_EQ(ds->FieldByName(QStringLiteral("idntowr"))->AsString(), QStringLiteral("B"));
        EXPECT_EQ(ds->FieldByName(QStringLiteral("czyzakup"))->AsInteger(), 0);
    }
    editor->LVTowary->setCurrentCell(0, 0);
    editor->CBKind->setCurrentIndex(TEMultiCeny::pkAll);
    EXPECT_EQ(ds->RecordCount(), 6);
    editor->resize(1000, 500);
    editor->show();
    EXPECT_TRUE(SavePicture(editor.get(), QStringLiteral("multi_ceny.png")));
    EXPECT_TRUE(SaveLargePicture(editor.get(), QStringLiteral("multi_ceny_large.png")));
}

// "Nalicz ceny" on a purchase row writes the goods' sale prices from the
// components in the ticked classes and shows them, in both modes.
TEST_F(PriceWindows, NaliczCenyWritesAndRereadsTheSalePrices)
{
    goods(QStringLiteral("A"), QStringLiteral("N|"), 80);
    goods(QStringLiteral("B"), QStringLiteral("N|"), 40);
    // Sale prices start at 1, far from any computed result, so a row that was written can be told
    // from one left alone.
    for (const char *g : {"A", "B"}) {
        price(QString::fromLatin1(g), 1, 0, 80);
        price(QString::fromLatin1(g), 0, 1, 1);
    }
    exec("INSERT INTO skladniki_dict (idn, nazwa, typ) VALUES (1, 'Marża', 0)");
    // The components add 25 percent in class 1 and 50 percent in class 2. From the purchase row's
    // 80 that makes 100 and 120.
    exec("INSERT INTO skladniki_cen (lp, skladnik, wartosc, treenode, guid, klasa) VALUES (1, 1, 25, 'N|', '', 1), "
         "(1, 1, 50, 'N|', '', 2)");
    auto *prices = static_cast<TDCenyRabaty *>(
        ApplicationModules().Adopt(std::make_unique<TDCenyRabaty>(), QStringLiteral("DCenyRabaty")));
    // Answers every question with "yes to all", so the computation runs without a person at the
    // screen.
    prices->AskYesNoAll = [](const QString &, const QString &, int) { return int(TDCenyRabaty::ansYesToAll); };
    for (const QString &mode : {QStringLiteral("A"), QString()}) {
        SCOPED_TRACE(mode.isEmpty() ? "list mode" : "one goods");
        // Puts the table back to its starting state, since the first pass has changed the class 1
        // price and added a class 2 row. Without this the list mode pass could succeed on the
        // results of the first one.
        exec("UPDATE cennik SET cena = 1 WHERE czyzakup = 0");
        exec("DELETE FROM cennik WHERE klasa = 2");
        auto editor = multiCeny(mode);
        // Stands in for the class dialog: the choice is passed through the module's
        // SalePriceClasses, and true means it was confirmed.
        editor->ChooseClasses = [prices] {
            prices->SalePriceClasses = {1, 2};
            return true;
        };
        TDataSet *ds = editor->DS->DataSet();
        ASSERT_TRUE(ds->Locate(QStringLiteral("idntowr;czyzakup"), VarArrayOf({QStringLiteral("A"), 0})));
        EXPECT_FALSE(editor->NaliczCeny());   // a sale row computes nothing
        ASSERT_TRUE(ds->Locate(QStringLiteral("idntowr;czyzakup"), VarArrayOf({QStringLiteral("A"), 1})));
        // Remembered because computing rereads the rows, and the cursor must come back to the
        // purchase row the user stood on.
        const QString purchaseRow = ds->FieldByName(QStringLiteral("GUID"))->AsString();
        ASSERT_TRUE(editor->NaliczCeny());
        EXPECT_EQ(services.Screen->Calls.filter(TEMultiCeny::PricesComputedMessage).size(), mode.isEmpty() ? 2 : 1);
        EXPECT_EQ(ds->FieldByName(QStringLiteral("GUID"))->AsString(), purchaseRow);
        // A gets both ticked classes, the second as a new row. B keeps its 1.00 even in list mode,
        // because only the goods of the current row is computed.
        EXPECT_EQ(one("SELECT GROUP_CONCAT(CONCAT(idntowr, klasa, '=', ROUND(cena, 2)) ORDER BY idntowr, klasa) "
                      "FROM cennik WHERE czyzakup = 0"),
                  QStringLiteral("A1=100.00,A2=120.00,B1=1.00"));
        // The editor shows what the server holds, the new class-2 row too.
        ASSERT_TRUE(ds->Locate(QStringLiteral("idntowr;czyzakup;klasa"), VarArrayOf({QStringLiteral("A"), 0, 1})));
        EXPECT_DOUBLE_EQ(f(ds, "cena"), 100.0);
        EXPECT_TRUE(ds->Locate(QStringLiteral("idntowr;czyzakup;klasa"), VarArrayOf({QStringLiteral("A"), 0, 2})));
        // The new prices are already on the server and were read back, so none of them may count
        // as a pending change.
        EXPECT_EQ(dynamic_cast<TClientDataSet *>(ds)->ChangeCount(), 0);
    }
}

// ------------------------------------------------------------------ discounts editor

// View 1 for a goods in A|B| lists its own rows and the rows of A| (and
// A|B|) without a goods; none of another goods or branch. A node named
// "50%_off\" lists only its own rows.
TEST_F(PriceWindows, GoodsViewListsItsRowsAndThoseOfItsBranches)
{
    // M7 lies on the branch A| but names another goods, so it must stay out of G1's list. P2 and
    // P3 test the wildcards: taken as LIKE patterns, 5_%| and 50%| would both match the node
    // 50%_off\|, yet neither is a branch of it.
    matrab("('{M1}', 'A|', '', '', '', 1), ('{M2}', 'A|B|', '', '', '', 2), ('{M3}', '', 'G1', '', '', 3), "
           "('{M4}', '', 'G2', '', '', 4), ('{M5}', 'A|C|', '', '', '', 5), ('{M6}', 'X|', '', '', '', 6), "
           "('{M7}', 'A|', 'G2', '', '', 7), ('{P1}', '50%_off\\\\|', '', '', '', 8), "
           "('{P2}', '5_%|', '', '', '', 9), ('{P3}', '50%|', '', '', '', 10)");
    auto editor = rabaty(dvGoods, QStringLiteral("G1"), QStringLiteral("A|B|"), QString(), QString());
    EXPECT_EQ(keys(editor->cdsMatRab, "GUID"), (QStringList{"{M1}", "{M2}", "{M3}"}));
    editor = rabaty(dvGoods, QStringLiteral("G9"), QStringLiteral("50%_off\\|"), QString(), QString());
    EXPECT_EQ(keys(editor->cdsMatRab, "GUID"), (QStringList{"{P1}"}));
    editor = rabaty(dvAll, QString(), QString(), QString(), QString());
    EXPECT_EQ(editor->cdsMatRab->RecordCount(), 10);
    // Rows written without the editor get a GUID and the kinds their columns show.
    exec("INSERT INTO matrab (towar, procent) VALUES ('Q|', 1)");
    exec("INSERT INTO matrab (klasarabattowar, GuidK) VALUES (4, 'K1')");
    // Each group reads goods kind, counterparty kind, GUID length. The first row has a goods node
    // and no counterparty: 1, 0, 38. The second has a goods class and one counterparty: 2, 0, 38.
    // A GUID in braces is 38 characters long, and its hex digits never include M or P, so the LIKE
    // conditions drop just the rows inserted above.
    EXPECT_EQ(one("SELECT GROUP_CONCAT(CONCAT(rodzaj_rabatu_dla_t, rodzaj_rabatu_dla_k, LENGTH(GUID)) ORDER BY idn) "
                  "FROM matrab WHERE GUID NOT LIKE '{M%' AND GUID NOT LIKE '{P%'"),
              QStringLiteral("1038,2038"));
}

// View 2 for a counterparty lists its rows and those of the branches above
// its node; a new row there asks the goods target kind and takes the
// counterparty; applying writes one activity-log entry linked to him.
TEST_F(PriceWindows, CounterpartyViewAndItsActivityLogEntry)
{
    exec("INSERT INTO kontrah (GUID, symbol, nazwa, treenode) VALUES ('K1', 'ABC', 'ABC sp. z o.o.', 'H|W|')");
    exec("INSERT INTO klasyrabatowe (idn, nazwa, typ) VALUES (4, 'Chemia', 'T')");
    // K1 hangs on the branch H| above the counterparty's node and K2 names him directly, so both
    // belong to his view. K3 names someone else and K4 sits on a sibling branch.
    matrab("('{K1}', '', '', 'H|', '', 1), ('{K2}', '', '', '', 'K1', 2), ('{K3}', '', '', '', 'K2', 3), "
           "('{K4}', '', '', 'H|X|', '', 4)");
    auto editor = rabaty(dvKontrah, QString(), QString(), QStringLiteral("H|W|"), QStringLiteral("K1"));
    EXPECT_EQ(keys(editor->cdsMatRab, "GUID"), (QStringList{"{K1}", "{K2}"}));
    editor->ChooseGoodsClass = [](int &idn) {
        idn = 4;
        return true;
    };
    // The answer must be queued before Append, because the new row asks for its target kind while
    // it is being created. Kind 2 is a goods class, which then comes from ChooseGoodsClass as 4.
    services.Screen->Values.push_back(Variant(2));
    editor->cdsMatRab->Append();
    EXPECT_EQ(services.Screen->Calls.filter(TERabaty::TargetKindCaption).size(), 1);
    TDataSet *ds = editor->cdsMatRab;
    EXPECT_EQ(ds->FieldByName(QStringLiteral("GuidK"))->AsString(), QStringLiteral("K1"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("klasarabattowar"))->AsInteger(), 4);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("StatusT"))->DisplayText(), QStringLiteral("dla klasy rab.: Chemia"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("StatusK"))->DisplayText(), QStringLiteral("dla kontrahenta: ABC"));
    ds->FieldByName(QStringLiteral("procent"))->SetAsFloat(7.5);
    ds->Post();
    ASSERT_TRUE(editor->ApplyUpdates());
    ASSERT_EQ(log->Entries.size(), 1u);
    EXPECT_EQ(log->Entries[0].Place, 6000);
    EXPECT_EQ(log->Entries[0].Action, 5);
    EXPECT_EQ(log->Entries[0].Link, QStringLiteral("K1"));
    EXPECT_EQ(log->Entries[0].Info, TERabaty::LogText);
    EXPECT_EQ(one("SELECT CONCAT(rodzaj_rabatu_dla_t, ':', klasarabattowar, ':', GuidK, ':', procent) FROM matrab "
                  "WHERE GUID NOT LIKE '{K%'"),
              QStringLiteral("2:4:K1:7.5"));
    // Applying with nothing pending writes no entry.
    ASSERT_TRUE(editor->ApplyUpdates());
    EXPECT_EQ(log->Entries.size(), 1u);
    editor->resize(900, 600);
    editor->show();
    EXPECT_TRUE(SavePicture(editor.get(), QStringLiteral("rabaty_kontrahenta.png")));
    EXPECT_TRUE(SaveLargePicture(editor.get(), QStringLiteral("rabaty_kontrahenta_large.png")));
}

// A new row of view 0 asks the target kind (cancelled: no row); of view 1
// it does not and takes the goods, its node and kind 0. Switching a row
// from one goods to a goods class clears the goods. View 0 writes no log.
TEST_F(PriceWindows, NewRowsAndTargetKinds)
{
    goods(QStringLiteral("G1"), QStringLiteral("A|B|"), 0);
    exec("INSERT INTO klasyrabatowe (idn, nazwa, typ) VALUES (4, 'Chemia', 'T')");
    auto all = rabaty(dvAll, QString(), QString(), QString(), QString());
    TDataSet *ds = all->cdsMatRab;
    all->ChooseGoods = [](QString &guid, QString &symbol) {
        guid = QStringLiteral("G1");
        symbol = QStringLiteral("G1");
        return true;
    };
    all->ChooseGoodsClass = [](int &idn) {
        idn = 4;
        return true;
    };
    // No answer is queued, so the question counts as cancelled and Append throws before any row
    // exists. The question was still shown, which is why the count after the next Append is 2.
    EXPECT_THROW(ds->Append(), EAbort);   // no answer: cancelled
    EXPECT_EQ(ds->RecordCount(), 0);
    services.Screen->Values.push_back(Variant(0));
    ds->Append();
    EXPECT_EQ(services.Screen->Calls.filter(TERabaty::TargetKindCaption).size(), 2);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("GuidT"))->AsString(), QStringLiteral("G1"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("cennik"))->AsInteger(), 1);
    ds->Post();
    // Changes the kind of a row that is already posted. The goods GUID and its node must both go,
    // or the row would name a goods and a goods class at once.
    all->ApplyTargetKind(2);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("GuidT"))->AsString(), QString());
    EXPECT_EQ(ds->FieldByName(QStringLiteral("towar"))->AsString(), QString());
    EXPECT_EQ(ds->FieldByName(QStringLiteral("klasarabattowar"))->AsInteger(), 4);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("rodzaj_rabatu_dla_t"))->AsInteger(), 2);
    ds->Post();
    ASSERT_TRUE(all->ApplyUpdates());
    EXPECT_TRUE(log->Entries.empty());

    auto single = rabaty(dvGoods, QStringLiteral("G1"), QStringLiteral("A|B|"), QString(), QString());
    // Calls from the first editor are still in the list, so the count is taken here and compared
    // instead of expecting zero.
    const int asked = int(services.Screen->Calls.filter(TERabaty::TargetKindCaption).size());
    single->cdsMatRab->Append();
    EXPECT_EQ(services.Screen->Calls.filter(TERabaty::TargetKindCaption).size(), asked);
    EXPECT_EQ(single->cdsMatRab->FieldByName(QStringLiteral("GuidT"))->AsString(), QStringLiteral("G1"));
    EXPECT_EQ(single->cdsMatRab->FieldByName(QStringLiteral("towar"))->AsString(), QStringLiteral("A|B|"));
    EXPECT_EQ(single->cdsMatRab->FieldByName(QStringLiteral("rodzaj_rabatu_dla_t"))->AsInteger(), 0);
    // The window is never shown in this test, so plain isVisible would be false for any child.
    // isVisibleTo tells whether the box would appear once its window did.
    EXPECT_FALSE(single->BoxTowary->isVisibleTo(single.get()));
    single->cdsMatRab->Cancel();
}

// Level 0 of "Edycja_Rabatow_Hierarchicznych" makes the editor read-only.
TEST_F(PriceWindows, DiscountsEditorIsReadOnlyWithoutTheRight)
{
    matrab("('{M1}', 'A|', '', '', '', 1)");
    // Replaces the rights given in SetUp, and has to come before the editor is opened.
    user({{QString::fromLatin1(TERabaty::RightKey), 0}});
    auto editor = rabaty(dvAll, QString(), QString(), QString(), QString());
    EXPECT_FALSE(editor->Editable());
    EXPECT_TRUE(editor->IsShellReadOnly());
    // The refusal must come from the data set itself, not only from disabled buttons.
    EXPECT_THROW(editor->cdsMatRab->Edit(), std::exception);
    EXPECT_FALSE(editor->BChoiceTowar->isEnabled());
}

// ------------------------------------------------------------------ price components editor

// For a goods only its rows and "Odśwież" disabled; for the node A|B| the
// rows of A| and A|B|, a new row with that node and no goods; a node named
// "50%_off\" only its own rows. Type 2 shows an amount, the others a percent.
TEST_F(PriceWindows, ComponentsOfAGoodsOrOfANode)
{
    goods(QStringLiteral("G1"), QStringLiteral("A|B|"), 10);
    exec("INSERT INTO skladniki_dict (idn, nazwa, typ) VALUES (1, 'Marża', 0), (3, 'Transport', 2)");
    // The values serve as row names in the checks below. Two rows share the value 5: the goods'
    // own, of type 0, and the one on A|, of type 2, so their display texts "5,00 %" and "5,00"
    // tell them apart.
    exec("INSERT INTO skladniki_cen (lp, skladnik, wartosc, treenode, guid, klasa) VALUES "
         "(1, 1, 5, '', 'G1', 1), (1, 3, 5, 'A|', '', 1), (2, 1, 6, 'A|B|', '', 1), (1, 1, 7, 'A|C|', '', 1), "
         "(1, 1, 8, 'X|', '', 1), (1, 1, 9, '50%_off\\\\|', '', 1), (1, 1, 10, '5_%|', '', 1)");
    EXPECT_EQ(TESkladniki_cen::ValueText(5, 2), QStringLiteral("5,00"));
    EXPECT_EQ(TESkladniki_cen::ValueText(5, 0), QStringLiteral("5,00 %"));
    {
        // This editor lives in its own block, so it is gone before the one for the node opens.
        TESkladniki_cen editor;
        editor.Modal = false;
        editor.Init(QStringLiteral("G1"), QStringLiteral("A|B|"));
        editor.Execute(Variant(), TEData::ModeEdit, editor.ComponentsShell);
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_EQ(keys(editor.cdsSkladniki_cen, "wartosc"), (QStringList{"5"}));
        EXPECT_FALSE(editor.ActionRefresh->isEnabled());
        EXPECT_EQ(editor.LSymbol->text(), QStringLiteral("Symbol towaru: G1"));
        EXPECT_EQ(editor.cdsSkladniki_cen->FieldByName(QStringLiteral("wartosc"))->DisplayText(), QStringLiteral("5,00 %"));
    }
    TESkladniki_cen editor;
    editor.Modal = false;
    editor.Init(QString(), QStringLiteral("A|B|"));
    editor.Execute(Variant(), TEData::ModeEdit, editor.ComponentsShell);
    editor.setAttribute(Qt::WA_DeleteOnClose, false);
    TDataSet *ds = editor.cdsSkladniki_cen;
    // The 5 here is the Transport row of A|, and the 6 is the node's own row. The goods' row has
    // no node, and A|C| and X| are not above A|B|.
    EXPECT_EQ(keys(ds, "wartosc"), (QStringList{"5", "6"}));
    EXPECT_TRUE(editor.ActionRefresh->isEnabled());
    ASSERT_TRUE(ds->Locate(QStringLiteral("skladnik"), 3));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("wartosc"))->DisplayText(), QStringLiteral("5,00"));
    ds->Append();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("treenode"))->AsString(), QStringLiteral("A|B|"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("guid"))->AsString(), QString());
    EXPECT_EQ(ds->FieldByName(QStringLiteral("lp"))->AsInteger(), 1);
    ds->FieldByName(QStringLiteral("skladnik"))->SetAsInteger(3);
    ds->FieldByName(QStringLiteral("wartosc"))->SetAsFloat(2.5);
    ds->Post();
    // A refresh with pending changes is refused.
    editor.RefreshNode();
    // The row just posted is still only in the editor, and reading another node would lose it.
    // After ApplyUpdates below, the same call goes through.
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("Zanim odświeżysz zestaw")).size(), 1);
    ASSERT_TRUE(editor.ApplyUpdates());
    EXPECT_EQ(one("SELECT COUNT(*) FROM skladniki_cen WHERE treenode = 'A|B|' AND guid = '' AND wartosc = 2.5"),
              QStringLiteral("1"));
    // Another node through "Odśwież".
    editor.ChooseNode = [](QString &path) {
        path = QStringLiteral("50%_off\\|");
        return true;
    };
    editor.RefreshNode();
    // The value 10 sits on 5_%|, which would match this node as a LIKE pattern, so its absence
    // shows that names are compared literally.
    EXPECT_EQ(keys(ds, "wartosc"), (QStringList{"9"}));
    editor.resize(820, 520);
    editor.show();
    EXPECT_TRUE(SavePicture(&editor, QStringLiteral("skladniki_cen.png")));
    EXPECT_TRUE(SaveLargePicture(&editor, QStringLiteral("skladniki_cen_large.png")));
    // No node chosen: the editor does not open.
    TESkladniki_cen none;
    // With neither goods nor node given, Init asks for a node. Declining marks the editor as
    // cancelled, and no Execute is needed to find that out.
    none.ChooseNode = [](QString &) { return false; };
    none.Init(QString(), QString());
    EXPECT_TRUE(none.Cancelled());
}

// The main window's nodes and the counterparty register reach the editors.
TEST_F(PriceWindows, NodesAndTheCounterpartyHookAreRegistered)
{
    RegisterPriceWindowPlaces();
    // Releases the places even when a check ends the test early. On the normal path the explicit
    // release below has already run, so releasing twice must do no harm.
    const auto release = qScopeGuard([] { ReleasePriceWindowPlaces(); });
    for (int id : {DiscountsEditorSysId, PriceComponentsSysId, PriceComponentsDictSysId})
        EXPECT_TRUE(TPlaceDispatcher::PlaceActions().count(id)) << id;
    ReleasePriceWindowPlaces();
    // The hook is gone after the release, so opening a counterparty's discounts ends in the
    // "missing" message instead of a window.
    OpenKontrahDiscounts(QStringLiteral("K1"));
    EXPECT_EQ(services.Screen->Calls.filter(KontrahDiscountsMissingMessage).size(), 1);
}

// The firm's discount settings hold from the start of the session and are
// read again when the settings change, whether or not a discounts window
// was ever opened.
TEST_F(PriceWindows, DiscountSettingsAreReadAtStartAndWhenTheSettingsChange)
{
    auto store = std::make_shared<TDRegKelt>();
    Services::Install<IRegKelt>(store);
    // PriceFlags() hands out shared settings by reference, so a copy is kept and written back at
    // the end; otherwise later tests would run with the values set here. Guards run in reverse
    // order, so the places are released before the flags and the settings store are put back.
    const TPriceFlags saved = PriceFlags();
    const auto restore = qScopeGuard([saved] {
        PriceFlags() = saved;
        Services::Install<IRegKelt>(nullptr);
    });
    const QString section = QStringLiteral("Rabaty");
    const QString validity = QStringLiteral("Rabaty hierarchiczne uzywaj daty waznosci");
    // Both settings are written before the registration, which is what reads them for the first
    // time.
    static_cast<IRegKelt &>(*store).WriteIntegerForYear(0, QStringLiteral("RabatyHierarchiczne"), 0, section);
    static_cast<IRegKelt &>(*store).WriteBoolForYear(0, validity, true, section);
    RegisterPriceWindowPlaces();
    const auto release = qScopeGuard([] { ReleasePriceWindowPlaces(); });
    EXPECT_FALSE(PriceFlags().HierarchicalDiscounts);
    EXPECT_TRUE(PriceFlags().MatrixValidityFilter);
    // Both values are turned round, so the checks after the broadcast cannot pass on what was read
    // at the start.
    static_cast<IRegKelt &>(*store).WriteIntegerForYear(0, QStringLiteral("RabatyHierarchiczne"), 1, section);
    static_cast<IRegKelt &>(*store).WriteBoolForYear(0, validity, false, section);
    Places().Broadcast(nullptr, PlacesUpdateRegSettings);
    EXPECT_TRUE(PriceFlags().HierarchicalDiscounts);
    EXPECT_FALSE(PriceFlags().MatrixValidityFilter);
    // Released, the place no longer hears the message.
    ReleasePriceWindowPlaces();
    static_cast<IRegKelt &>(*store).WriteIntegerForYear(0, QStringLiteral("RabatyHierarchiczne"), 0, section);
    Places().Broadcast(nullptr, PlacesUpdateRegSettings);
    // The store now says 0, but the flag keeps the 1 read earlier, since no registered place is
    // left to read it again.
    EXPECT_TRUE(PriceFlags().HierarchicalDiscounts);
}

}   // namespace
