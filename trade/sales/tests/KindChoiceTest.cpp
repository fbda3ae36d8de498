// The kind choice "Wybór operacji" over the real server's operation types,
// with the warehouses, cash desks and bank accounts of the user's rights as
// the dictionaries give them: which pages it shows, what a page skipped for
// its single answer writes, what it returns on Finish and on Cancel; and
// every page as a picture at the normal and the large font.

#include "trade/sales/D_Sprzedaz.h"
#include "trade/sales/windows/E_Oppo_corr.h"
#include "trade/sales/windows/E_Sprzedaz.h"
#include "trade/sales/windows/E_WZPZAttach.h"
#include "trade/sales/ShlEOpPo.h"
#include "trade/corrections/ShellKorektaPo.h"
#include "trade/sales/windows/FSerialPrint.h"
#include "trade/sales/windows/E_OpngJPKDlg.h"
#include "trade/sales/windows/E_OpngSimpleEditDlg.h"
#include "trade/sales/windows/E_ZakupSimple.h"
#include "trade/sales/OpngSimpleEdit.h"
#include "trade/sales/MultiCheckedCodes.h"
#include "db/ClientDataSet.h"
#include "trade/documents/windows/FRodzajOperacjiDlg.h"
#include "trade/sales/INgPoCOMSprzed.h"

#include "trade/documents/OperKinds.h"
#include "trade/documents/tests/DocumentFixture.h"

#include "appmodules/ModuleClasses.h"
#include "dialogs/SmartWizard.h"
#include "dictionaries/slowniki/D_Slowniki.h"
#include "support/ModalDriver.h"
#include "support/WindowFit.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {

// Feeds the kind choice dialog from small in-memory dictionaries and checks its pages, lists and
// results. The fixture swaps the dialog's source function for one that returns its own datasets,
// so a test adds its rows before it prepares a dialog. Some tests build the dialog and inspect it
// directly; others call the modal function, which blocks until the dialog closes, so the button
// presses are registered with WhenModalShown beforehand. The last test builds sample windows of
// the sales module and checks that they fit the screen.
struct Warehouse {
    int idn;
    const char *opis;
    int issue, receipt, offBalance;
};

class KindChoice : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        ResetOperKinds();
        exec("DELETE FROM operdoc_typy");
        // Kind 1 gets two types in use and one disabled, kind 10 a single one. The number of types
        // in use decides whether the types page is asked.
        exec("INSERT INTO operdoc_typy (rodzaj, typ, nazwa, opis, disabled) VALUES "
             "(1, 0, 'Zwykła', 'Faktura sprzedaży', 0), (1, 1, 'Zaliczkowa', 'Faktura zaliczkowa', 0), "
             "(1, 2, 'Wyłączona', 'Typ wyłączony', 1), (10, 0, 'Zwykłe', 'Wydanie zewnętrzne', 0)");
        warehouses = std::make_unique<TClientDataSet>();
        warehouses->FieldDefs().Add(QStringLiteral("IdnMagazynu"), ftInteger);
        warehouses->FieldDefs().Add(QStringLiteral("Opis"), ftString, 50);
        warehouses->FieldDefs().Add(QStringLiteral("symbol"), ftString, 10);
        warehouses->FieldDefs().Add(QStringLiteral("upr_roz"), ftFloat);
        warehouses->FieldDefs().Add(QStringLiteral("upr_prz"), ftFloat);
        warehouses->FieldDefs().Add(QStringLiteral("pozabilans"), ftInteger);
        // The columns must all be defined before this call, and the same order is what
        // AppendRecord relies on for the desks and accounts below.
        warehouses->CreateDataSet();
        cash = std::make_unique<TClientDataSet>();
        cash->FieldDefs().Add(QStringLiteral("idn"), ftInteger);
        cash->FieldDefs().Add(QStringLiteral("NazwaKasy"), ftString, 50);
        cash->FieldDefs().Add(QStringLiteral("nieaktywna"), ftInteger);
        cash->CreateDataSet();
        banks = std::make_unique<TClientDataSet>();
        banks->FieldDefs().Add(QStringLiteral("Idn"), ftInteger);
        banks->FieldDefs().Add(QStringLiteral("NazwaKonta"), ftString, 50);
        banks->FieldDefs().Add(QStringLiteral("NazwaBanku"), ftString, 50);
        banks->FieldDefs().Add(QStringLiteral("Konto"), ftString, 50);
        banks->FieldDefs().Add(QStringLiteral("Waluta"), ftInteger);
        banks->FieldDefs().Add(QStringLiteral("nieaktywna"), ftInteger);
        banks->CreateDataSet();
        currencies = std::make_unique<TJSQLClientDataSet>();
        currencies->SetSQLConnection(conn.get());
        // Unlike the three lists above, the currencies are read from the test database.
        currencies->SetCommandText(QStringLiteral("SELECT IDN, Symbol, Opis FROM waluty ORDER BY IDN"));
        currencies->Open();
        // Kept before the replacement, both for TearDown and for the test that wants the program's
        // own sources.
        saved = KindChoiceSources();
        // Hands out plain pointers; the fixture keeps ownership. The function captures this, so it
        // must not stay installed after the fixture is gone.
        KindChoiceSources() = [this] {
            TKindChoiceSources s;
            s.Warehouses = warehouses.get();
            s.CashDesks = cash.get();
            s.BankAccounts = banks.get();
            s.Currencies = currencies.get();
            // Reads the two texts at the time of the call, so a test can change a desk condition
            // halfway and the next dialog follows it.
            s.CashDeskCondition = [this](bool receipt) { return receipt ? receiptDesks : paymentDesks; };
            return s;
        };
    }
    void TearDown() override
    {
        KindChoiceSources() = saved;
        DocumentController::TearDown();
    }
    // The rights go in as numbers, not as yes or no: in these tests 5 is enough to be offered,
    // while 0, and a receipt right of 1, are not.
    void addWarehouses(std::initializer_list<Warehouse> rows)
    {
        for (const Warehouse &w : rows) {
            warehouses->Append();
            warehouses->FieldByName(QStringLiteral("IdnMagazynu"))->SetAsInteger(w.idn);
            warehouses->FieldByName(QStringLiteral("Opis"))->SetAsString(QString::fromUtf8(w.opis));
            warehouses->FieldByName(QStringLiteral("symbol"))->SetAsString(QStringLiteral("M%1").arg(w.idn));
            warehouses->FieldByName(QStringLiteral("upr_roz"))->SetAsFloat(w.issue);
            warehouses->FieldByName(QStringLiteral("upr_prz"))->SetAsFloat(w.receipt);
            warehouses->FieldByName(QStringLiteral("pozabilans"))->SetAsInteger(w.offBalance);
            warehouses->Post();
        }
    }
    void addCashDesk(int idn, const char *name, int inactive = 0)
    {
        // The values go by position, so they must follow the order of the field definitions in
        // SetUp.
        cash->AppendRecord({Variant(idn), Variant(QString::fromUtf8(name)), Variant(inactive)});
    }
    // The currency is a number: 0 is used for the złoty account and 978 for the euro one.
    void addBank(int idn, const char *name, int waluta, int inactive = 0)
    {
        banks->AppendRecord({Variant(idn), Variant(QString::fromUtf8(name)), Variant(QStringLiteral("PKO BP")),
                             Variant(QStringLiteral("12 1020 0000 0000 0000 0000 00%1").arg(idn)), Variant(waluta),
                             Variant(inactive)});
    }
    // Reads the kind number stored as user data in the first column, in the order shown, so tests
    // compare numbers and not translated captions.
    static QList<int> kinds(QTreeWidget *view)
    {
        QList<int> out;
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            out << view->topLevelItem(i)->data(0, Qt::UserRole).toInt();
        return out;
    }
    // An empty set is passed elsewhere to mean no narrowing; a filled one limits the list to its
    // members.
    static TKindSet kindSet(std::initializer_list<int> list)
    {
        TKindSet s;
        for (int k : list)
            s.set(size_t(k));
        return s;
    }
    // Gives page numbers, so {1, 5, 6} reads as kinds, issuing warehouse, receiving warehouse.
    static QList<int> enabledPages(TFRodzajOperacjiDlg &dlg)
    {
        QList<int> out;
        for (int p = 0; p < TFRodzajOperacjiDlg::PageCount; ++p)
            if (dlg.PageEnabled(p))
                out << p;
        return out;
    }
    // Presses a button of the modal dialog by its object name.
    static void press(QWidget *dialog, const char *button)
    {
        // The search goes by object name, so renaming a button in the dialog breaks the tests that
        // press it; there is no check for a button not found.
        dialog->findChild<QPushButton *>(QString::fromLatin1(button))->click();
    }

    std::unique_ptr<TClientDataSet> warehouses, cash, banks;
    std::unique_ptr<TJSQLClientDataSet> currencies;
    // Filter texts over the desk numbers: cash may be taken into desks 1 and 2 but paid out of
    // desk 2 only. Desk 3 is in neither.
    QString receiptDesks = QStringLiteral("(Idn=1 OR Idn=2)"), paymentDesks = QStringLiteral("(Idn=2)");
    std::function<TKindChoiceSources()> saved;
};

// Turns group numbers into a bit mask, one bit for each: numbers 0 and 2 give 1 + 4 = 5. Numbers
// must stay below 32, the width of the mask.
constexpr TGroupSet groups(std::initializer_list<int> list)
{
    TGroupSet s = 0;
    for (int g : list)
        s |= 1u << g;
    return s;
}

TEST_F(KindChoice, PagesFollowTheGroupsKindsAndListsOffered)
{
    // The second warehouse may receive but not issue, so a sale has one warehouse left to choose
    // and needs no page for it.
    addWarehouses({{1, "Główny", 5, 5, 0}, {2, "Hurtownia", 0, 5, 0}});
    TNgTransact params;
    params.Rodzaj = 1;

    {
        SCOPED_TRACE("one group: the kinds page first, the types of kind 1 asked, one warehouse skipped");
        TFRodzajOperacjiDlg dlg;
        dlg.PrepareFull(params, groups({kgST}), TKindSet());
        EXPECT_FALSE(dlg.PageEnabled(TFRodzajOperacjiDlg::pgGrupaOperacji));
        EXPECT_EQ(dlg.CurrentPage(), TFRodzajOperacjiDlg::pgOperacje);
        // Page 1 is the kinds and page 2 the types. The disabled third type does not count, and no
        // warehouse page appears.
        EXPECT_EQ(enabledPages(dlg), QList<int>({1, 2})) << "two types that are not switched off";
        EXPECT_EQ(dlg.LWybrano->text(), QStringLiteral("Wybrano: ST FV, (Faktura VAT)"));
        EXPECT_TRUE(kinds(dlg.LVOperacje).contains(3)) << "kind 1's own correction stays";
        EXPECT_FALSE(kinds(dlg.LVOperacje).contains(4));
        EXPECT_TRUE(kinds(dlg.LVOperacje).contains(105));
    }
    {
        SCOPED_TRACE("kind 0 passed in: only its own correction (4) of group 0 stays");
        // Same lists, another kind passed in: which of the corrections 3 and 4 stays depends on
        // the kind the dialog starts from.
        params.Rodzaj = 0;
        TFRodzajOperacjiDlg dlg;
        dlg.PrepareFull(params, groups({kgST, kgZT}), TKindSet());
        // With two groups there is something to choose, so the group page comes back and the
        // dialog opens on it.
        EXPECT_TRUE(dlg.PageEnabled(TFRodzajOperacjiDlg::pgGrupaOperacji));
        EXPECT_EQ(dlg.CurrentPage(), TFRodzajOperacjiDlg::pgGrupaOperacji);
        EXPECT_FALSE(kinds(dlg.LVOperacje).contains(3));
        EXPECT_TRUE(kinds(dlg.LVOperacje).contains(4));
        EXPECT_EQ(dlg.LVGrupy->topLevelItemCount(), 2);
    }
    {
        SCOPED_TRACE("kind 69 passed in keeps kind 3 too");
        params.Rodzaj = 69;
        TFRodzajOperacjiDlg dlg;
        dlg.PrepareFull(params, groups({kgST}), TKindSet());
        EXPECT_TRUE(kinds(dlg.LVOperacje).contains(3));
    }
    {
        SCOPED_TRACE("two kinds of two groups given: only they, no group page");
        params.Rodzaj = 1;
        TFRodzajOperacjiDlg dlg;
        // A given kind set decides the list by itself: 1 and 5 are shown in that order, and the
        // group page goes although two groups were passed.
        dlg.PrepareFull(params, groups({kgST, kgZT}), kindSet({1, 5}));
        EXPECT_EQ(kinds(dlg.LVOperacje), QList<int>({1, 5}));
        EXPECT_FALSE(dlg.PageEnabled(TFRodzajOperacjiDlg::pgGrupaOperacji));
        EXPECT_EQ(dlg.CurrentPage(), TFRodzajOperacjiDlg::pgOperacje);
    }
    {
        SCOPED_TRACE("group 1 lists the purchase invoice but not kind 6, which is not valid");
        QTreeWidget view;
        // Takes a single group number, whereas FillGroupList below takes a mask of several groups.
        TD98_Decl::FillKindList(&view, kgZT);
        // An empty list would also lack kind 6, so the list is first proved to be filled.
        ASSERT_GT(view.topLevelItemCount(), 0);
        EXPECT_TRUE(kinds(&view).contains(5));
        EXPECT_FALSE(kinds(&view).contains(6));
        TD98_Decl::SelectKindItem(&view, 5);
        // The first column shows the name and the second the group and symbol.
        EXPECT_EQ(view.currentItem()->text(0), QStringLiteral("Faktura VAT"));
        EXPECT_EQ(view.currentItem()->text(1), QStringLiteral("ZT FV"));
        TD98_Decl::FillGroupList(&view, groups({kgST, kgMG}));
        ASSERT_EQ(view.topLevelItemCount(), 2);
        EXPECT_EQ(view.topLevelItem(0)->text(0), QStringLiteral("Sprzedaż towarów i usług"));
        EXPECT_EQ(view.topLevelItem(1)->text(0), QStringLiteral("Operacja Magazynowa"));
        // The item carries the group number itself, not its bit in the mask.
        EXPECT_EQ(view.topLevelItem(1)->data(0, Qt::UserRole).toInt(), kgMG);
    }
}

TEST_F(KindChoice, AWarehouseTransferOffersOnlyWarehousesOfItsBalanceSide)
{
    // Each row but the second fails as a receiver for its own reason: 1 is the one issuing, 3 is
    // off balance, 4 has no right at all and 5 has a receipt right of only 1.
    addWarehouses({{1, "Główny", 5, 5, 0},
                   {2, "Hurtownia", 0, 5, 0},
                   {3, "Depozyt obcy", 5, 5, 1},
                   {4, "Bez prawa", 0, 0, 0},
                   {5, "Sklep", 5, 1, 0}});
    TNgTransact params;
    params.Rodzaj = 9;
    TFRodzajOperacjiDlg dlg;
    dlg.PrepareFull(params, groups({kgMG}), TKindSet());
    EXPECT_EQ(enabledPages(dlg), QList<int>({1, 5, 6}));
    // Goes from page 1 straight to page 5, since the pages between are not enabled.
    dlg.Wizard()->GoNext();
    ASSERT_EQ(dlg.CurrentPage(), TFRodzajOperacjiDlg::pgMagFrom);
    // Warehouses 1, 3 and 5 have an issue right of 5; 2 and 4 have 0. The balance side does not
    // matter yet.
    EXPECT_EQ(dlg.cdsMagFrom()->RecordCount(), 3) << "the warehouses with the issue right";
    dlg.Wizard()->GoNext();
    ASSERT_EQ(dlg.CurrentPage(), TFRodzajOperacjiDlg::pgMagTo);
    // The cursor was never moved, so leaving the page took the first row, warehouse 1, into the
    // working copy.
    EXPECT_EQ(dlg.WorkingCopy().ZMagazynu, 1);
    // The receiving list depends on the issuing warehouse, so it can be checked only after that
    // page has been left.
    ASSERT_EQ(dlg.cdsMagTo()->RecordCount(), 1) << "not the issuing one, not off balance, not without the right";
    EXPECT_EQ(dlg.cdsMagTo()->FieldByName(QStringLiteral("IdnMagazynu"))->AsInteger(), 2);
    // Finishes without a modal loop, so the result can be read directly from the dialog.
    dlg.Wizard()->DoFinish();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    TNgTransact out;
    // Copies the choices into the caller's parameters and returns the kind; until then they are
    // held in the dialog's working copy.
    EXPECT_EQ(dlg.FinishFull(out), 9);
    EXPECT_EQ(out.ZMagazynu, 1);
    EXPECT_EQ(out.DoMagazynu, 2);

    // An internal order offers every warehouse to issue from.
    TNgTransact order;
    order.Rodzaj = 91;
    TFRodzajOperacjiDlg all;
    all.PrepareFull(order, groups({kgZM}), TKindSet());
    // Even warehouse 4, with both rights at 0, is listed for this kind.
    EXPECT_EQ(all.cdsMagFrom()->RecordCount(), 5);
}

TEST_F(KindChoice, FinishWritesTheChoicesAndCancelLeavesTheParameters)
{
    // A single warehouse means its page is never shown, yet its number must still arrive in the
    // parameters.
    addWarehouses({{7, "Jedyny", 5, 5, 0}});
    TNgTransact params;
    params.Rodzaj = 11;
    // Rate 0 and currency 978 are inputs that Finish has to change, so the checks below cannot
    // pass on untouched values.
    params.Kurs = 0;
    params.Waluta = 978;

    // One page to show: Finish at once; the one warehouse is written, the
    // rate 0 comes back as 1, a kind in złoty only (RW) drops the currency.
    WhenModalShown([](QWidget *w) { press(w, "BtnZakoncz"); });
    EXPECT_EQ(ExecuteRodzajOperacjiDlg(params, groups({kgMG}), TKindSet()), 11);
    EXPECT_EQ(params.ZMagazynu, 7);
    EXPECT_EQ(params.Kurs, 1.0);
    EXPECT_EQ(params.Waluta, 0);
    EXPECT_EQ(params.RodzajTyp, 0) << "one type: no type page";

    TNgTransact before;
    before.Rodzaj = 1;
    before.Kurs = 0;
    before.ZMagazynu = 3;
    // Rate 0 and warehouse 3 differ from the 1 and 7 that Finish wrote above, so anything the
    // cancelled dialog leaked into the parameters would show.
    TNgTransact kept = before;
    WhenModalShown([](QWidget *w) { press(w, "BtnAnuluj"); });
    EXPECT_EQ(ExecuteRodzajOperacjiDlg(kept, groups({kgST}), TKindSet()), -1);
    EXPECT_EQ(kept.Kurs, 0.0);
    EXPECT_EQ(kept.ZMagazynu, 3);
    EXPECT_EQ(kept.Rodzaj, 1);

    // A type chosen on the types page comes back.
    WhenModalShown([](QWidget *w) {
        auto *dlg = static_cast<TFRodzajOperacjiDlg *>(w);
        press(w, "BtnNastepny");
        // Choosing a type means moving the cursor of the types dataset; Finish takes the current
        // row.
        dlg->cdsTypy()->Locate(QStringLiteral("typ"), Variant(1));
        press(w, "BtnZakoncz");
    });
    TNgTransact typed;
    typed.Rodzaj = 1;
    EXPECT_EQ(ExecuteRodzajOperacjiDlg(typed, groups({kgST}), TKindSet()), 1);
    EXPECT_EQ(typed.RodzajTyp, 1);
}

TEST_F(KindChoice, CashDesksAndBankAccountsAreChosenOrRefused)
{
    addCashDesk(1, "Kasa główna");
    addCashDesk(2, "Kasa sklepu");
    // Desk 3 is kept out twice: it is marked inactive and neither filter text names it.
    addCashDesk(3, "Kasa zamknięta", 1);
    addBank(1, "Rachunek PLN", 0);
    addBank(2, "Rachunek EUR", 978);

    TNgTransact params;
    params.Rodzaj = 20;
    {
        SCOPED_TRACE("a receipt: the desks the user may take cash into");
        TFRodzajOperacjiDlg dlg;
        dlg.PrepareFull(params, groups({kgKS}), TKindSet());
        EXPECT_TRUE(dlg.PageEnabled(TFRodzajOperacjiDlg::pgKasy));
        // Desks 1 and 2 pass the receipt condition, so there is a choice to make and the page is
        // enabled.
        EXPECT_EQ(dlg.cdsKasy()->RecordCount(), 2);
        EXPECT_EQ(dlg.LKasy->text(), QStringLiteral("Wybierz kasę"));
    }
    {
        SCOPED_TRACE("a payment: one desk, its page skipped and written");
        // Only desk 2 passes the payment condition, so Finish can be pressed at once and the
        // number 2 is written without a question.
        params.Rodzaj = 21;
        params.Waluta = 978;
        WhenModalShown([](QWidget *w) { press(w, "BtnZakoncz"); });
        EXPECT_EQ(ExecuteRodzajOperacjiDlg(params, groups({kgKS}), TKindSet()), 21);
        EXPECT_EQ(params.NrKasy, 2);
        EXPECT_EQ(params.Waluta, 0) << "a cash document comes back in złoty";
    }
    {
        SCOPED_TRACE("no desk with the right: refused, the parameters untouched");
        // An empty condition stands for no desk at all, not for no filter; reading it the other
        // way would offer every desk.
        paymentDesks.clear();
        TNgTransact refused;
        refused.Rodzaj = 21;
        // No desk has number 9, so finding it unchanged shows that nothing was written.
        refused.NrKasy = 9;
        services.Screen->Calls.clear();
        // Finish is pressed, not Cancel: the refusal has to come from the dialog, which still
        // returns -1.
        WhenModalShown([](QWidget *w) { press(w, "BtnZakoncz"); });
        EXPECT_EQ(ExecuteRodzajOperacjiDlg(refused, groups({kgKS}), TKindSet()), -1);
        EXPECT_EQ(refused.NrKasy, 9);
        EXPECT_EQ(refused.Kurs, 0.0);
        EXPECT_TRUE(shown().contains(QStringLiteral("Nie posiadasz uprawnień do żadnej kasy."))) << shown().toStdString();
    }
    {
        SCOPED_TRACE("a bank statement takes the chosen account's currency");
        TNgTransact bank;
        bank.Rodzaj = 36;
        WhenModalShown([](QWidget *w) {
            auto *dlg = static_cast<TFRodzajOperacjiDlg *>(w);
            press(w, "BtnNastepny");
            // Bank accounts share the page of the cash desks; the label tells which list is shown.
            ASSERT_EQ(dlg->CurrentPage(), TFRodzajOperacjiDlg::pgKasy);
            EXPECT_EQ(dlg->LKasy->text(), QStringLiteral("Wybierz bank"));
            dlg->cdsBanki()->Locate(QStringLiteral("Idn"), Variant(2));
            press(w, "BtnZakoncz");
        });
        EXPECT_EQ(ExecuteRodzajOperacjiDlg(bank, groups({kgBN}), TKindSet()), 36);
        // The account number is returned in the same field as a desk number, and the currency
        // comes from the account's row.
        EXPECT_EQ(bank.NrKasy, 2);
        EXPECT_EQ(bank.Waluta, 978);
    }
}

TEST_F(KindChoice, TheNarrowedChoiceOffersTheSetAndTheCurrencyOfAnExport)
{
    addWarehouses({{1, "Główny", 5, 5, 0}, {2, "Hurtownia", 5, 5, 0}});
    TNgTransact params;
    // The parameters carry kind 27 while the separate argument says 50, so the test can tell which
    // of the two the dialog starts from.
    params.Rodzaj = 27;
    int kind = 50;
    {
        TFRodzajOperacjiDlg dlg;
        dlg.PrepareFromSet(params, kind, kindSet({0, 1, 2, 10, 50, 80}));
        EXPECT_EQ(kinds(dlg.LVOperacje), QList<int>({0, 1, 2, 10, 50, 80}));
        // Page 3 is the currency. Two warehouses with full rights exist, yet this way of preparing
        // the dialog asks for none.
        EXPECT_EQ(enabledPages(dlg), QList<int>({1, 3})) << "an export asks the currency, no warehouse";
    }
    WhenModalShown([](QWidget *w) {
        auto *dlg = static_cast<TFRodzajOperacjiDlg *>(w);
        EXPECT_EQ(dlg->LVOperacje->currentItem()->data(0, Qt::UserRole).toInt(), 50)
            << "the order's own kind is not in the list: the kind passed in stays chosen";
        // The second item of the list 0, 1, 2, 10, 50, 80 is kind 1.
        dlg->LVOperacje->setCurrentItem(dlg->LVOperacje->topLevelItem(1));
        press(w, "BtnZakoncz");
    });
    // The chosen kind comes back three ways: as the result, in the argument and in the parameters,
    // where it replaces 27.
    EXPECT_EQ(ExecuteRodzajOperacjiFromSetDlg(params, kind, kindSet({0, 1, 2, 10, 50, 80})), 1);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(params.Rodzaj, 1);

    int untouched = 50;
    WhenModalShown([](QWidget *w) { press(w, "BtnAnuluj"); });
    EXPECT_EQ(ExecuteRodzajOperacjiFromSetDlg(params, untouched, kindSet({50, 80})), -1);
    // Cancel returns -1 but leaves the caller's kind as it was, so callers must test the result
    // and not the argument.
    EXPECT_EQ(untouched, 50);
}

// The lists read from the general dictionaries as the program holds them:
// the firm's bank accounts of the dictionaries module, the inactive one left out.
TEST_F(KindChoice, TheDictionariesModuleGivesTheBankAccounts)
{
    exec("DELETE FROM banki");
    exec("INSERT INTO banki (Idn, NazwaKonta, NazwaBanku, Konto, Waluta, nieaktywna) VALUES "
         "(1, 'Rachunek bieżący', 'PKO BP', '12 1020 0000', 0, 0), (2, 'Rachunek walutowy', 'mBank', '34 1140 0000', 978, 0), "
         "(3, 'Zamknięty', 'ING', '56 1050 0000', 840, 1)");
    // Puts the program's own sources back in place of the fixture's datasets, so the accounts must
    // come from the module adopted next.
    KindChoiceSources() = saved;
    ApplicationModules().Adopt(std::make_unique<TDSlowniki>(), QStringLiteral("DSlowniki"));
    // Destroys the module when the test body ends, before TearDown runs, also after a failed
    // ASSERT.
    auto drop = qScopeGuard([] { ApplicationModules().DestroyAll(); });
    TNgTransact bank;
    bank.Rodzaj = 37;
    WhenModalShown([](QWidget *w) {
        auto *dlg = static_cast<TFRodzajOperacjiDlg *>(w);
        press(w, "BtnNastepny");
        // Three accounts were inserted and the third is marked inactive.
        EXPECT_EQ(dlg->cdsBanki()->RecordCount(), 2);
        dlg->cdsBanki()->Locate(QStringLiteral("Idn"), Variant(2));
        press(w, "BtnZakoncz");
    });
    EXPECT_EQ(ExecuteRodzajOperacjiDlg(bank, groups({kgBN}), TKindSet()), 37);
    EXPECT_EQ(bank.NrKasy, 2);
    EXPECT_EQ(bank.Waluta, 978);
}

// Every page of the wizard at the normal and the large font.
TEST_F(KindChoice, EveryPageFitsTheScreen)
{
    addWarehouses({{1, "Magazyn główny", 5, 5, 0}, {2, "Hurtownia Kraków", 5, 5, 0}, {3, "Sklep firmowy", 5, 5, 0}});
    addCashDesk(1, "Kasa główna");
    addCashDesk(2, "Kasa sklepu");
    reg().WriteBool(QStringLiteral("PytajoWalutePrzyDokKrajowym"), true, TOPNGInfo::SettingsPath);
    // Returns a factory and not a window: the dialog is built only when the sample is opened, with
    // the page number captured by value.
    const auto make = [this](int page) {
        return [this, page] {
            TNgTransact params;
            // Cash desk page uses kind 20, the two warehouse pages kind 9 and the others kind 1.
            // The cash desk test must come first, because its page number is 7 and would also
            // satisfy page >= 5.
            params.Rodzaj = page == TFRodzajOperacjiDlg::pgKasy ? 20 : page >= 5 ? 9 : 1;
            const TGroupSet set = page == TFRodzajOperacjiDlg::pgKasy ? groups({kgKS})
                                  : page >= 5                         ? groups({kgST, kgMG})
                                                                      : groups({kgST, kgZT, kgMG, kgSI, kgZP});
            auto dlg = std::make_unique<TFRodzajOperacjiDlg>();
            dlg->PrepareFull(params, set, TKindSet());
            // Sets the page directly and not through the Next button, so a page the wizard would
            // skip can be shown too.
            dlg->NoteBook->setCurrentIndex(page);
            if (page == TFRodzajOperacjiDlg::pgInternational)
                dlg->RBWaluta->setChecked(true);
            return std::unique_ptr<QWidget>(std::move(dlg));
        };
    };
    // Shared by several samples and captured by reference, so it is declared before them and
    // outlives their windows.
    TDSprzedaz sales;
    // The document {FIT1} is what the simplified corrections and the JPK window open by its GUID.
    exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, nrdokfin, kontrnazwa, brutto, datawystaw) VALUES "
         "(901, '{FIT1}', 1, 0, 'FV 901/2026', 'Przedsiębiorstwo Handlowo-Usługowe', 1230.5, CURDATE())");
    TJSQLClientDataSet serialData;
    serialData.SetSQLConnection(conn.get());
    std::unique_ptr<TClientDataSetBrowseShell> serialShell = CreateSerialPrintShell(&serialData);
    const std::unique_ptr<TClientDataSet> gtu = NewGtuCodes();
    // Owns the data of both simplified correction windows, which get only a plain pointer. The
    // second read frees the first copy, so the two windows must not be open together.
    std::unique_ptr<TClientDataSet> simpleData;
    // Two correction rows, the long name as goods names run.
    TClientDataSet corrData;
    for (const char *name : {"GUID", "towrsymb", "towrnazwa", "towrnazwa_bylo", "pkwiu", "pkwiu_bylo"})
        corrData.FieldDefs().Add(QString::fromLatin1(name), ftString, 250);
    // Each number gets a twin ending in _Bylo for the value before the correction, so the eight
    // names make sixteen columns.
    for (const char *name : {"Ilosc", "cenanet", "Rabat", "wartnet", "wartvat", "wartbrt", "cenabrt", "wartnetWal"}) {
        corrData.FieldDefs().Add(QString::fromLatin1(name), ftFloat, 0);
        corrData.FieldDefs().Add(QString::fromLatin1(name) + QStringLiteral("_Bylo"), ftFloat, 0);
    }
    for (const char *name : {"idnvat", "idnvat_Bylo", "Rodzaj_Przeliczenia"})
        corrData.FieldDefs().Add(QString::fromLatin1(name), ftInteger, 0);
    corrData.CreateDataSet();
    for (int i = 0; i < 2; ++i) {
        corrData.Append();
        corrData.FieldByName(QStringLiteral("towrsymb"))->SetAsString(QStringLiteral("GWOZDZIE-%1").arg(i));
        corrData.FieldByName(QStringLiteral("towrnazwa"))->SetAsString(QStringLiteral("Gwoździe stalowe ocynkowane 3,1 x 90 mm"));
        corrData.FieldByName(QStringLiteral("towrnazwa_bylo"))->SetAsString(QStringLiteral("Gwoździe stalowe ocynkowane 3,1 x 90 mm"));
        // The quantity falls from 1250 to 1000, four fifths, and the gross value with it:
        // 153750.25 becomes 123000.20. The long amounts also test the width of the columns.
        corrData.FieldByName(QStringLiteral("Ilosc_Bylo"))->SetAsFloat(1250);
        corrData.FieldByName(QStringLiteral("Ilosc"))->SetAsFloat(1000);
        corrData.FieldByName(QStringLiteral("wartbrt_Bylo"))->SetAsFloat(153750.25);
        corrData.FieldByName(QStringLiteral("wartbrt"))->SetAsFloat(123000.2);
        corrData.FieldByName(QStringLiteral("idnvat"))->SetAsInteger(15);
        corrData.FieldByName(QStringLiteral("idnvat_Bylo"))->SetAsInteger(15);
        corrData.FieldByName(QStringLiteral("Rodzaj_Przeliczenia"))->SetAsInteger(4);
        corrData.Post();
    }
    TShellKorektaPo corrRows;
    corrRows.SetDataSet(&corrData);
    // A new invoice for warehouse documents, as "Edytuj pozycje..." opens the list.
    const auto attach = [&sales](bool readOnly) {
        return [&sales, readOnly] {
            // Replaces the controller of the sample before, so a window built on that one must be
            // closed by now.
            sales.ResetController();
            TINgPoCOMSprzed *ctrl = sales.Controller();
            ctrl->NewParams = TNgTransact();
            ctrl->NewParams.Rodzaj = 1;
            ctrl->NewParams.AskKind = false;
            ctrl->NewParams.FvRuDoWz = 1;
            EXPECT_TRUE(ctrl->ExecuteAction(17, Variant(), false));
            TWZPZAttach::TParams p;
            // The GUID belongs to the invoice just created, so it can be read only after the
            // action has run.
            p.InvoiceGUID = ctrl->GetNgGUID();
            p.PartnerGUID = QStringLiteral("{FITK}");
            p.Rodzaj = 1;
            p.ReadOnly = readOnly;
            return std::unique_ptr<QWidget>(
                std::make_unique<TEWZPZAttach>(p, dynamic_cast<TShlEOpPo *>(ctrl->Positions())));
        };
    };
    // Each sample gives a name for messages, the factory that builds the window and the name of
    // its picture.
    const QList<TWindowSample> samples = {
        {"kind choice: groups", make(0), "fit_wybor_operacji_grupy"},
        {"kind choice: kinds", make(1), "fit_wybor_operacji_rodzaje"},
        {"kind choice: types", make(2), "fit_wybor_operacji_typy"},
        {"kind choice: currency", make(3), "fit_wybor_operacji_waluta"},
        {"kind choice: attachment", make(4), "fit_wybor_operacji_zalacznik"},
        {"kind choice: issuing warehouse", make(5), "fit_wybor_operacji_mag_rozchod"},
        {"kind choice: receiving warehouse", make(6), "fit_wybor_operacji_mag_przychod"},
        {"kind choice: cash desk", make(7), "fit_wybor_operacji_kasa"},
        {"sales document",
         [&sales] {
             // A new invoice, as the kind choice opens it.
             sales.ResetController();
             TINgPoCOMSprzed *ctrl = sales.Controller();
             ctrl->NewParams = TNgTransact();
             ctrl->NewParams.Rodzaj = 1;
             ctrl->NewParams.AskKind = false;
             EXPECT_TRUE(ctrl->ExecuteAction(17, Variant(), false));
             return std::unique_ptr<QWidget>(std::make_unique<TESprzedaz>(ctrl));
         },
         "fit_sprzedaz"},
        {"warehouse documents to attach", attach(false), "fit_wzpz_attach"},
        {"warehouse documents of a read-only invoice", attach(true), "fit_wzpz_attach_readonly"},
        {"simplified purchase",
         [&sales] {
             // A new registry-office purchase, as the registry office opens it.
             sales.ResetController();
             TINgPoCOMSprzed *ctrl = sales.Controller();
             ctrl->NewParams = TNgTransact();
             ctrl->NewParams.Rodzaj = 104;
             ctrl->NewParams.AskKind = false;
             EXPECT_TRUE(ctrl->ExecuteAction(17, Variant(), false));
             return std::unique_ptr<QWidget>(std::make_unique<TEZakupSimple>(ctrl));
         },
         "fit_zakup_prosty"},
        {"simplified correction",
         [&simpleData] {
             simpleData = TOpngSimpleEdit::Read(QStringLiteral("{FIT1}"));
             // The flag is the only difference from the dates sample below, which passes true for
             // the same document.
             return std::unique_ptr<QWidget>(std::make_unique<TEOpngSimpleEditDlg>(simpleData.get(), false));
         },
         "fit_korekta_uproszczona"},
        {"simplified correction of dates",
         [&simpleData] {
             simpleData = TOpngSimpleEdit::Read(QStringLiteral("{FIT1}"));
             return std::unique_ptr<QWidget>(std::make_unique<TEOpngSimpleEditDlg>(simpleData.get(), true));
         },
         "fit_korekta_uproszczona_dat"},
        {"banded correction rows",
         [&corrRows] {
             auto w = std::make_unique<TEOppo_corr>(&corrRows, nullptr, TCalcSettings());
             // The shell is set before BindData, which connects the window's controls to the rows.
             w->SetShell(&corrRows);
             w->BindData();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_pozycje_korekty_pasma"},
        {"JPK data",
         [&sales] {
             // The document's additional JPK data, as "Dane do JPK..." opens it.
             return std::unique_ptr<QWidget>(std::make_unique<TEOpngJPKDlg>(sales.OpenDocumentExt(QStringLiteral("{FIT1}"))));
         },
         "fit_dane_jpk"},
        {"GTU codes",
         [&gtu] {
             // The codes already ticked are passed as one text separated by semicolons.
             return std::unique_ptr<QWidget>(std::make_unique<TEMultiCheckedDlg>(QStringLiteral("GTU_06;GTU_12"), gtu.get()));
         },
         "fit_kody_gtu"},
        {"serial printing",
         [&serialData, &serialShell] {
             // The list is refreshed before the window is created over it; both dataset and shell
             // belong to the test, not to the window.
             serialShell->Refresh(false);
             return std::unique_ptr<QWidget>(CreateBrowseWindow(TFDBCWydrukSeryjny::SysId, &serialData,
                                                                [] { return new TFDBCWydrukSeryjny; },
                                                                TFDBChild::bmClose, false, serialShell.get()));
         },
         "fit_wydruk_seryjny"},
    };
    // Collects what the samples opened. The closing check reads it to find window classes that no
    // sample covers, so a new window in these two folders needs a sample here.
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    {
        // The sales window opens within 800 pixels at the normal font.
        const auto sale = std::find_if(samples.cbegin(), samples.cend(), [](const TWindowSample &w) {
            // Finds the sample by its name; renaming it in the list ends the test at the ASSERT
            // below.
            return QString::fromLatin1(w.Name) == QStringLiteral("sales document");
        });
        ASSERT_NE(sale, samples.cend());
        std::unique_ptr<QWidget> window = sale->Make();
        window->show();
        EXPECT_LE(window->width(), 800);
        // The shown width alone is not enough: a larger minimum from the layout would still force
        // the window wider.
        EXPECT_LE(window->minimumSizeHint().width(), 800);
    }
    // The edit copy's windows are checked with its own tests, the
    // registers' with theirs.
    ExpectEveryWindowClassOpened({QStringLiteral("trade/documents"), QStringLiteral("trade/sales")}, opened);
}

}   // namespace
