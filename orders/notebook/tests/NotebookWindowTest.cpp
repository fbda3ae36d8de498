// The notebook's window over the real server: it fits the small screen at
// both fonts with its wizard, opens the default notebook at its first
// activation, computes, filters and walks the non-zero rows, and builds the
// supplier orders as the user marks them.

#include "orders/notebook/windows/F_DBCNotatnikZam.h"
#include "orders/notebook/windows/NotebookModel.h"

#include "support/Picture.h"
#include "support/WindowFit.h"
#include "support/WorkFixture.h"
#include "trade/registers/tests/ServerRights.h"

#include "services/ShellServices.h"
#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"

#include <QComboBox>
#include <QLabel>
#include <QScopeGuard>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// Fixed answers for the window's questions about its user: level 5 for any name asked, and no
// administrator shortcut.
class WindowUser : public IUser {
public:
    QString GetLogin() const override { return u"jan"_s; }
    int GetLevel(const QString &) const override { return 5; }
    bool IsAdministrator() const override { return false; }
};

// Fixture that opens the real window over three goods from two suppliers. Tests drive it through
// its public members and replace its dialogs with the MarkOrders, AskWarehouse, ChooseSupplier and
// ChoosePrice callbacks.
class NotebookWindow : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *t : {"zmng", "zmpo", "zmng_vat", "TowrPo", "TowrNg", "cennik", "IReg"})
            conn->ExecuteDirect(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        conn->ExecuteDirect(u"DELETE FROM kontrah WHERE GUID IN ('{W1}', '{W2}')"_s);
        conn->ExecuteDirect(u"INSERT INTO kontrah (GUID, Symbol, Nazwa) VALUES ('{W1}', 'HURT', 'Hurtownia "
                            "Spożywcza Kaszuby Spółka z ograniczoną odpowiedzialnością'), ('{W2}', 'MET', 'Metal')"_s);
        conn->ExecuteDirect(u"INSERT INTO TowrNg (GUID, idn, symbol, nazwa, vat, DostawcaGUID, ilewopakowaniu, "
                            "ilewopakowaniu_zbiorczym_d) VALUES ('{A}', 1, 'MLK-3.2', 'Mleko 3,2% 1 l w kartonie', 15, "
                            "'{W1}', 12, 12), ('{B}', 2, 'CHL-500', 'Chleb żytni 500 g', 16, '{W1}', 1, 1), "
                            "('{C}', 3, 'BLA-ST-2', 'Blacha stalowa 2 mm', 15, '{W2}', 1, 1)"_s);
        // In warehouse 1 the milk {A} is 25 below its minimum and the steel {C} 3 below, while the
        // bread {B} has 40 against 10. The proposal test depends on these figures.
        conn->ExecuteDirect(u"INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, stan_minimalny, sr365) VALUES "
                            "('{A}', 1, 5, 30, 60), ('{B}', 1, 40, 10, 30), ('{C}', 1, 0, 3, 0)"_s);
        conn->ExecuteDirect(u"INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena) VALUES ('{A}', 1, 0, 0, "
                            "2.35), ('{B}', 1, 0, 0, 3.1), ('{C}', 1, 0, 0, 7.8)"_s);
        // The session's person sees the purchase prices the server sends.
        LogProgramSession();
        GrantServerRight(*conn, Db().Name(), u"E"_s, u"GlobWidocznoscCenZakupu"_s, 1);
        Services::Install<IRegKelt>(std::make_shared<TDRegKelt>());
        Services::Install<IUser>(std::make_shared<WindowUser>());
        // The window comes last, after the data, the price right and both services, so whatever it
        // looks up while being built is already in place.
        window = std::make_unique<TFDBCNotatnikZam>();
        window->Initialize();
        window->resize(1000, 560);
    }
    void TearDown() override
    {
        // The window goes first, so that its destructor still finds the services and the
        // connection.
        window.reset();
        DropServerRights(*conn, Db().Name(), u"E"_s);
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IUser>(nullptr);
        WorkFixture::TearDown();
    }
    // Returns the recorder's own list, not a copy, so calls().clear() really starts a new record.
    QStringList &calls() { return services.Screen->Calls; }
    std::unique_ptr<TFDBCNotatnikZam> window;
};

}   // namespace

TEST_F(NotebookWindow, TheWindowAndItsWizardFitTheSmallScreenAtBothFonts)
{
    // No filter is passed: the first activation picks it. The tests that choose a filter call
    // OpenNotebook instead.
    window->Activated();
    ASSERT_EQ(window->Notebook.Rows.size(), 3) << "the first activation opens the default notebook";
    window->CalculateProposals();
    window->GridTowary->setCurrentIndex(window->GridTowary->model()->index(0, 2));
    ASSERT_TRUE(SavePicture(window.get(), u"notebook.png"_s));
    ASSERT_TRUE(SaveLargePicture(window.get(), u"notebook_large.png"_s));
    // Each sample is a factory, so the fit check can build its own windows. The wizard gets a long
    // warehouse name to show that its list copes with one.
    const QList<TWindowSample> samples{
        {"TFDBCNotatnikZam", [] { return std::unique_ptr<QWidget>(new TFDBCNotatnikZam()); }, "fit_notatnik"},
        {"TENotatnikZamowienWizard",
         [] {
             const QList<TNotebookChoice> warehouses{{u"1"_s, u"1 - Magazyn główny w Gdańsku"_s}};
             return std::unique_ptr<QWidget>(new TENotatnikZamowienWizard(TNotebookFilter{}, warehouses,
                                                                          {{u"0"_s, u"PLN"_s}}, {}));
         },
         "fit_notatnik_rodzaj"},
    };
    // Filled by the fit check and then read by the class check, so both must receive the same
    // object and in this order.
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    ExpectEveryWindowClassOpened({u"orders/notebook"_s}, opened);
}

TEST_F(NotebookWindow, ProposalsNonZeroRowsAndSupplierOrdersAsMarked)
{
    TNotebookFilter f;
    f.Kind = nkBraki;
    f.Warehouse = 1;
    ASSERT_TRUE(window->OpenNotebook(f));
    // Kind 3: MLK short by 25 (package 12 -> 36), BLA by 3; CHL covered.
    ASSERT_EQ(window->Notebook.Rows.size(), 2);
    window->CalculateProposals();
    // Rows are in symbol order, so the steel comes first. It is short by 3 with a package of 1, so
    // the proposal is 3.
    EXPECT_DOUBLE_EQ(window->Notebook.Rows[0].Ile, 3);    // BLA-ST-2
    // 30 - 5 = 25 is a little over two packages of 12, and the proposal goes up to three, 36.
    EXPECT_DOUBLE_EQ(window->Notebook.Rows[1].Ile, 36);   // MLK-3.2
    // Computed proposals count as unsaved work, and the summary line must say so.
    EXPECT_TRUE(window->LSuma->text().contains(u"niezapisany"_s));

    // The last non-zero row reports that there is no next one and stays.
    window->GridTowary->setCurrentIndex(window->GridTowary->model()->index(1, 0));
    calls().clear();
    window->GoToNextNonZero();
    EXPECT_EQ(calls(), QStringList{u"Info:"_s + TFDBCNotatnikZam::NoNonZeroText});
    // The current row must not move or wrap round to the top when there is nothing further down.
    EXPECT_EQ(window->CurrentRow(), 1);
    // Written straight into the notebook and not through the model, so the filter is switched on
    // afterwards, when the zero is already there.
    window->Notebook.Rows[0].Ile = 0;
    window->ShowNonZeroOnly(true);
    // VisibleRows gives indexes into Notebook.Rows and not positions on the screen, which is why
    // the result can go straight to ProductionList.
    EXPECT_EQ(window->VisibleRows(), QList<int>{1});
    EXPECT_EQ(window->Notebook.ProductionList(window->VisibleRows()).size(), 1);
    window->ShowNonZeroOnly(false);
    // The quantity is put back so that both suppliers have something to order below.
    window->Notebook.Rows[0].Ile = 3;

    // "Pomiń" on every order registers none.
    window->MarkOrders = [](const QList<TNotebookSupplierOrder> &orders) {
        EXPECT_EQ(orders.size(), 2);
        return QList<int>{};
    };
    // The callback gets two orders, one per supplier, and returns the indexes to register. An
    // empty list must write nothing to the server.
    EXPECT_EQ(window->BuildSupplierOrders(), 0);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zmng"_s), u"0"_s);
    // The second only: one order of its supplier, in the notebook's warehouse.
    window->MarkOrders = [](const QList<TNotebookSupplierOrder> &) { return QList<int>{1}; };
    EXPECT_EQ(window->BuildSupplierOrders(), 1);
    // The table was empty before, so the join gives a single row for the one order with its one
    // line. Its number must be the one the window kept in Registered.
    EXPECT_EQ(probe(u"SELECT CONCAT_WS(':', Z.rodzaj, Z.kontrGUID, Z.idnmagazyn, Z.nrzamw, ROUND(P.ilosc, 2)) FROM zmng Z "
                    "JOIN zmpo P ON P.idnNG = Z.GUID"_s),
              u"28:{W2}:1:%1:3.00"_s.arg(window->Registered.value(0)));

    // An all-warehouses notebook without a warehouse chosen builds nothing
    // and keeps its own warehouse.
    f.Warehouse = AllWarehouses;
    ASSERT_TRUE(window->OpenNotebook(f));
    window->CalculateProposals();
    // Returning false means that the user closed the question without choosing.
    window->AskWarehouse = [](int &) { return false; };
    calls().clear();
    EXPECT_EQ(window->BuildSupplierOrders(), 0);
    EXPECT_EQ(calls(), QStringList{u"Warning:"_s + TFDBCNotatnikZam::NoWarehouseText});
    EXPECT_EQ(window->Notebook.Filter.Warehouse, AllWarehouses);
    // Still the one order registered earlier in this test.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zmng"_s), u"1"_s);
}

// The left panel's sales sums and the orders dock show, for every row
// walked, what the server stores for that item; the rows' commands change
// the notebook only, and an order built after the supplier change is
// registered for the new supplier by the server.
TEST_F(NotebookWindow, TheDetailsPanelsShowTheStoredFiguresOfEveryRowAndTheRowCommandsWork)
{
    // Status 6 is special (5 to 8), 908 a withdrawn one (struck out).
    conn->ExecuteDirect(u"DELETE FROM status_zapisu WHERE idn IN (6, 908)"_s);
    // The guard also runs when an ASSERT leaves the test early, so the statuses do not stay in the
    // shared table.
    const auto statuses = qScopeGuard([this] { conn->ExecuteDirect(u"DELETE FROM status_zapisu WHERE idn IN (6, 908)"_s); });
    conn->ExecuteDirect(u"INSERT INTO status_zapisu (idn, nazwa, rodzaj, styl) VALUES (6, 'Specjalny', 0, 0), "
                        "(908, 'Wycofany', 0, 8)"_s);
    conn->ExecuteDirect(u"UPDATE TowrNg SET promocja_status = 6 WHERE GUID = '{B}'"_s);
    conn->ExecuteDirect(u"UPDATE TowrNg SET promocja_status = 908 WHERE GUID = '{C}'"_s);
    conn->ExecuteDirect(u"UPDATE TowrPo SET sr7 = 3, sr14 = 6.5, sr30 = 12.25, sr31_60 = 9, sr365 = 61 WHERE IdnTowr = "
                        "'{A}'"_s);
    // A second warehouse for the milk, so a panel that read only one stock row would show wrong
    // sums. For sr7 the expected figure is (3 + 1.5) * 7 / 30 = 1.05.
    conn->ExecuteDirect(u"INSERT INTO TowrPo (IdnTowr, Magazyn, sr7, sr365) VALUES ('{A}', 2, 1.5, 30)"_s);
    // Two open positions of one supplier order of {A} (equal quantities),
    // one realised, one of an older version, one customer order.
    conn->ExecuteDirect(u"INSERT INTO zmng (GUID, idn, rodzaj, kontrGUID, wersja, nrzamw, datawystaw, terminrealizacji, "
                        "idnmagazyn) VALUES ('{O1}', 1, 28, '{W1}', 2, 'ZM DD/1', '2026-12-01', '2026-12-20', 1), "
                        "('{O2}', 2, 27, '{W1}', 1, 'ZM OO/1', '2026-12-02', '2026-12-21', 1)"_s);
    // Only P1 and P2 count as open: 4 against 0 and 4 against 1. P3 is fully realised, P4 has
    // version 1 under an order of version 2, and P5 belongs to an order of kind 27.
    conn->ExecuteDirect(u"INSERT INTO zmpo (GUID, idn, idnNG, idntowr, ilosc, zrealizowano, wersja, rodzaj) VALUES "
                        "('{P1}', 1, '{O1}', '{A}', 4, 0, 2, 28), ('{P2}', 2, '{O1}', '{A}', 4, 1, 2, 28), "
                        "('{P3}', 3, '{O1}', '{A}', 5, 5, 2, 28), ('{P4}', 4, '{O1}', '{A}', 7, 0, 1, 28), "
                        "('{P5}', 5, '{O2}', '{A}', 9, 0, 1, 27)"_s);
    window->Activated();
    ASSERT_EQ(window->Notebook.Rows.size(), 3);
    for (int row = 0; row < 3; ++row) {
        // Moving the current row is what makes the panels load, so each item is selected before
        // its figures are read.
        window->GridTowary->setCurrentIndex(window->GridTowary->model()->index(row, TNotebookModel::cIle));
        const QString goods = window->Notebook.Rows[row].GUID;
        SCOPED_TRACE(goods.toStdString());
        // The expected count is asked from the server with the same conditions: matching version,
        // something left to realise, and a supplier kind of order.
        EXPECT_EQ(window->FGLZamowienia1->model()->rowCount(),
                  probe(u"SELECT COUNT(*) FROM zmng Z JOIN zmpo P ON P.idnNG = Z.GUID AND P.wersja = Z.wersja WHERE "
                        "P.idntowr = '%1' AND P.ilosc > P.zrealizowano AND Z.rodzaj IN (28, 74)"_s.arg(goods))
                      .toInt());
        const QString stored = probe(u"SELECT CONCAT_WS('|', ROUND(SUM(sr7 * 7 / 30), 2), ROUND(SUM(sr14 * 14 / 30), 2), "
                                     "ROUND(SUM(sr30), 2), ROUND(SUM(sr31_60), 2), ROUND(SUM(sr365 * 365 / 30), 2)) "
                                     "FROM TowrPo WHERE IdnTowr = '%1'"_s.arg(goods));
        QStringList shown;
        // The labels show numbers in the local format. Turning the comma into a point and removing
        // the no-break spaces makes them comparable with the server's text.
        for (QLabel *l : window->LSprzedaz)
            shown << QString(l->text()).replace(QChar(u','), QChar(u'.')).remove(QChar(0xa0));
        EXPECT_EQ(shown.join(u'|'), stored);
    }
    // With the three goods in symbol order the milk is the last row, index 2.
    window->GridTowary->setCurrentIndex(window->GridTowary->model()->index(2, TNotebookModel::cIle));   // MLK-3.2
    EXPECT_EQ(window->FGLZamowienia1->model()->rowCount(), 2);
    ASSERT_TRUE(SavePicture(window.get(), u"notebook_details.png"_s));
    ASSERT_TRUE(SaveLargePicture(window.get(), u"notebook_details_large.png"_s));
    window->resize(1024, 600);
    ASSERT_TRUE(SavePicture(window.get(), u"notebook_details_1024.png"_s));
    window->resize(1000, 560);

    // The withdrawn goods hidden and shown again; the tree branch.
    window->ActionBezWycofanych->trigger();
    EXPECT_EQ(window->VisibleRows().size(), 2);
    window->ActionBezWycofanych->trigger();
    EXPECT_EQ(window->VisibleRows().size(), 3);

    // Zero rows of a special status: "no" keeps them, "yes" removes CHL-500 only.
    services.Screen->Answers = {false};
    EXPECT_EQ(window->DeleteZeroAndStatusRows(), 0);
    EXPECT_EQ(window->Notebook.Rows.size(), 3);
    services.Screen->Answers = {true};
    calls().clear();
    // The steel is at zero too, but 908 lies outside the range 5 to 8, and the milk has no special
    // status, so just the bread is removed.
    EXPECT_EQ(window->DeleteZeroAndStatusRows(), 1);
    EXPECT_EQ(window->Notebook.Rows.size(), 2);
    EXPECT_TRUE(calls().contains(u"Info:Usunięto 1 pozycji."_s)) << calls().join(u'\n').toStdString();
    calls().clear();
    // No row qualifies any more, and the message must be the first thing recorded.
    EXPECT_EQ(window->DeleteZeroAndStatusRows(), 0);
    EXPECT_EQ(calls().value(0), u"Info:"_s + TFDBCNotatnikZam::NothingToDeleteText);

    // The marked rows get the chosen supplier; the price history's choice
    // writes its supplier and price into the current row.
    calls().clear();
    EXPECT_EQ(window->ChangeSupplierOfChecked(), 0);
    EXPECT_EQ(calls().value(0), u"Info:"_s + TFDBCNotatnikZam::NoCheckedText);
    // Two rows remain, so the steel is at 1 - milk wherever the milk stands.
    const int milk = window->Notebook.Rows[0].TowrSymbol == u"MLK-3.2"_s ? 0 : 1;
    // The mark is a check box in the symbol column, set through the model just as a click would
    // set it.
    window->GridTowary->model()->setData(window->GridTowary->model()->index(milk, TNotebookModel::cSymbol), Qt::Checked,
                                         Qt::CheckStateRole);
    // The parameter works both ways: it arrives with the current supplier and leaves with the
    // chosen one. Returning true confirms the choice.
    window->ChooseSupplier = [](QString &guid) {
        EXPECT_EQ(guid, u"{W1}"_s) << "opens on the current row's supplier";
        guid = u"{W2}"_s;
        return true;
    };
    window->GridTowary->setCurrentIndex(window->GridTowary->model()->index(milk, TNotebookModel::cIle));
    EXPECT_EQ(window->ChangeSupplierOfChecked(), 1);
    EXPECT_EQ(window->Notebook.Rows[milk].KontrSymbol, u"MET"_s);
    EXPECT_EQ(window->Notebook.Rows[1 - milk].DostawcaGUID, u"{W2}"_s) << "the steel is Metal's already";
    // The goods come in, and the supplier and price go out through the references. Both must reach
    // the row, so the milk returns to HURT at 2.05.
    window->ChoosePrice = [](const QString &goods, QString &kontr, double &price) {
        EXPECT_EQ(goods, u"{A}"_s);
        kontr = u"{W1}"_s;
        price = 2.05;
        return true;
    };
    window->PriceHistory();
    EXPECT_EQ(window->Notebook.Rows[milk].KontrSymbol, u"HURT"_s);
    EXPECT_DOUBLE_EQ(window->Notebook.Rows[milk].Cena, 2.05);
    window->ChooseSupplier = [](QString &guid) {
        guid = u"{W2}"_s;
        return true;
    };
    // The milk's mark from earlier is still set, so the change applies to it again and it ends
    // with {W2}.
    EXPECT_EQ(window->ChangeSupplierOfChecked(), 1);

    // The order built from it goes to the new supplier, saved by the server.
    window->GridTowary->model()->setData(window->GridTowary->model()->index(milk, TNotebookModel::cIle), 6.0,
                                         Qt::EditRole);
    // Both rows now belong to {W2}, so a quantity on the steel would bring a second line into the
    // result.
    window->Notebook.Rows[1 - milk].Ile = 0;
    window->MarkOrders = [](const QList<TNotebookSupplierOrder> &orders) {
        EXPECT_EQ(orders.size(), 1);
        return QList<int>{0};
    };
    // Answers the warehouse question with 1 and confirms it.
    window->AskWarehouse = [](int &w) {
        w = 1;
        return true;
    };
    // zmng already holds the two orders inserted above, so the test compares with the count taken
    // before.
    const QString before = probe(u"SELECT COUNT(*) FROM zmng"_s);
    EXPECT_EQ(window->BuildSupplierOrders(), 1);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zmng"_s).toInt(), before.toInt() + 1);
    // Found by its registered number, as other orders are in the table. The quantity typed by hand
    // stays 6 and is not raised to the package of 12.
    EXPECT_EQ(probe(u"SELECT CONCAT_WS(':', Z.kontrGUID, P.idntowr, ROUND(P.ilosc, 2)) FROM zmng Z JOIN zmpo P ON "
                    "P.idnNG = Z.GUID WHERE Z.nrzamw = '%1'"_s.arg(window->Registered.value(0))),
              u"{W2}:{A}:6.00"_s);

    // F8 and the period shortcuts answer, none silently.
    calls().clear();
    window->ActionObrowyKwartalne1->trigger();
    EXPECT_EQ(calls().value(0), u"Info:"_s + TFDBCNotatnikZam::PeriodsNotYetText);
    EXPECT_TRUE(window->ActionShowZamowienia->isEnabled());
}

TEST_F(NotebookWindow, TheProposalsThresholdIsReadFromTheSettingAtEachOpening)
{
    // MLK-3.2 in warehouse 1: short of 25 by the minimum, package 12.
    TNotebookFilter f;
    f.Kind = nkBraki;
    f.Warehouse = 1;
    ASSERT_TRUE(window->OpenNotebook(f));
    EXPECT_DOUBLE_EQ(window->Threshold, 0.3) << "the default";
    // Written while the window is already open. The next OpenNotebook must pick it up, so the
    // value cannot be read just once when the window is built.
    RegKelt()->WriteFloat(TFDBCNotatnikZam::ThresholdKey, 0.9);
    ASSERT_TRUE(window->OpenNotebook(f));
    EXPECT_DOUBLE_EQ(window->Threshold, 0.9);
    RegKelt()->WriteFloat(TFDBCNotatnikZam::ThresholdKey, 0.3);
}
