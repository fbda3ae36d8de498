// The notebook's window over the real server: it fits the small screen at
// both fonts with its wizard, opens the default notebook at its first
// activation, computes, filters and walks the non-zero rows, and builds the
// supplier orders as the user marks them.

#include "orders/notebook/windows/F_DBCNotatnikZam.h"

#include "support/Picture.h"
#include "support/WindowFit.h"
#include "support/WorkFixture.h"
#include "trade/registers/tests/ServerRights.h"

#include "services/ShellServices.h"
#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"

#include <QComboBox>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

class WindowUser : public IUser {
public:
    QString GetLogin() const override { return u"jan"_s; }
    int GetLevel(const QString &) const override { return 5; }
    bool IsAdministrator() const override { return false; }
};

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
        conn->ExecuteDirect(u"INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, stan_minimalny, sr365) VALUES "
                            "('{A}', 1, 5, 30, 60), ('{B}', 1, 40, 10, 30), ('{C}', 1, 0, 3, 0)"_s);
        conn->ExecuteDirect(u"INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena) VALUES ('{A}', 1, 0, 0, "
                            "2.35), ('{B}', 1, 0, 0, 3.1), ('{C}', 1, 0, 0, 7.8)"_s);
        // The session's person sees the purchase prices the server sends.
        LogProgramSession();
        GrantServerRight(*conn, Db().Name(), u"E"_s, u"GlobWidocznoscCenZakupu"_s, 1);
        Services::Install<IRegKelt>(std::make_shared<TDRegKelt>());
        Services::Install<IUser>(std::make_shared<WindowUser>());
        window = std::make_unique<TFDBCNotatnikZam>();
        window->Initialize();
        window->resize(1000, 560);
    }
    void TearDown() override
    {
        window.reset();
        DropServerRights(*conn, Db().Name(), u"E"_s);
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IUser>(nullptr);
        WorkFixture::TearDown();
    }
    QStringList &calls() { return services.Screen->Calls; }
    std::unique_ptr<TFDBCNotatnikZam> window;
};

}   // namespace

TEST_F(NotebookWindow, TheWindowAndItsWizardFitTheSmallScreenAtBothFonts)
{
    window->Activated();
    ASSERT_EQ(window->Notebook.Rows.size(), 3) << "the first activation opens the default notebook";
    window->CalculateProposals();
    window->GridTowary->setCurrentIndex(window->GridTowary->model()->index(0, 2));
    ASSERT_TRUE(SavePicture(window.get(), u"notebook.png"_s));
    ASSERT_TRUE(SaveLargePicture(window.get(), u"notebook_large.png"_s));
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
    EXPECT_DOUBLE_EQ(window->Notebook.Rows[0].Ile, 3);    // BLA-ST-2
    EXPECT_DOUBLE_EQ(window->Notebook.Rows[1].Ile, 36);   // MLK-3.2
    EXPECT_TRUE(window->LSuma->text().contains(u"niezapisany"_s));

    // The last non-zero row reports that there is no next one and stays.
    window->GridTowary->setCurrentIndex(window->GridTowary->model()->index(1, 0));
    calls().clear();
    window->GoToNextNonZero();
    EXPECT_EQ(calls(), QStringList{u"Info:"_s + TFDBCNotatnikZam::NoNonZeroText});
    EXPECT_EQ(window->CurrentRow(), 1);
    window->Notebook.Rows[0].Ile = 0;
    window->ShowNonZeroOnly(true);
    EXPECT_EQ(window->VisibleRows(), QList<int>{1});
    EXPECT_EQ(window->Notebook.ProductionList(window->VisibleRows()).size(), 1);
    window->ShowNonZeroOnly(false);
    window->Notebook.Rows[0].Ile = 3;

    // "Pomiń" on every order registers none.
    window->MarkOrders = [](const QList<TNotebookSupplierOrder> &orders) {
        EXPECT_EQ(orders.size(), 2);
        return QList<int>{};
    };
    EXPECT_EQ(window->BuildSupplierOrders(), 0);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zmng"_s), u"0"_s);
    // The second only: one order of its supplier, in the notebook's warehouse.
    window->MarkOrders = [](const QList<TNotebookSupplierOrder> &) { return QList<int>{1}; };
    EXPECT_EQ(window->BuildSupplierOrders(), 1);
    EXPECT_EQ(probe(u"SELECT CONCAT_WS(':', Z.rodzaj, Z.kontrGUID, Z.idnmagazyn, Z.nrzamw, ROUND(P.ilosc, 2)) FROM zmng Z "
                    "JOIN zmpo P ON P.idnNG = Z.GUID"_s),
              u"28:{W2}:1:%1:3.00"_s.arg(window->Registered.value(0)));

    // An all-warehouses notebook without a warehouse chosen builds nothing
    // and keeps its own warehouse.
    f.Warehouse = AllWarehouses;
    ASSERT_TRUE(window->OpenNotebook(f));
    window->CalculateProposals();
    window->AskWarehouse = [](int &) { return false; };
    calls().clear();
    EXPECT_EQ(window->BuildSupplierOrders(), 0);
    EXPECT_EQ(calls(), QStringList{u"Warning:"_s + TFDBCNotatnikZam::NoWarehouseText});
    EXPECT_EQ(window->Notebook.Filter.Warehouse, AllWarehouses);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zmng"_s), u"1"_s);
}
