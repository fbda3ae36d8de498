// The positions editor and the correction position editor as a user meets
// them: opened from the sales document's window ("Pozycje...", and on a
// correction "Edytuj pozycje korekty..."), a symbol typed in the grid, a
// discount set on the tagged positions and the document saved; an invoice
// of warehouse documents keeps its goods and quantities; the zero-quantity
// question on closing; packages typed; the correction's quantity limit and
// its deletion rule; both windows fit the screen at both fonts.

#include "trade/positions/tests/PositionsEditorFixture.h"
#include "trade/positions/windows/E_SprzedazPozycjeCorr.h"
#include "trade/positions/CorrectionRowRules.h"
#include "trade/positions/PositionPanels.h"

#include "trade/corrections/ShellKorektaPo.h"
#include "trade/sales/windows/E_Sprzedaz.h"
#include "trade/sales/tests/SalesWindowSteps.h"
#include "trade/editors/windows/E_CalcRabatWstecz.h"
#include "trade/editors/windows/E_GetEditVaraiant.h"
#include "trade/editors/windows/E_HistCenZakupOferta.h"
#include "trade/editors/windows/E_zelto_uwagi.h"
#include "trade/editors/windows/TradeEditorsWindows.h"
#include "trade/positions/ClassicPositionDialogs.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "dialogs/DbGuiSupport.h"
#include "grids/JDBGrid.h"
#include "services/DbGuiSupport.h"
#include "ui/Button.h"
#include "ui/DataSetTableModel.h"

#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "support/WindowFit.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QPushButton>
#include <QDoubleSpinBox>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace {

class PositionsWindows : public PositionsEditorFixture {
protected:
    void SetUp() override
    {
        PositionsEditorFixture::SetUp();
        Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
    }
    void TearDown() override
    {
        Services::Install<IDbGuiSupport>(nullptr);
        PositionsEditorFixture::TearDown();
    }
    // A saved invoice of two positions: 5 and 2 of the goods at 10.
    QString savedInvoice()
    {
        createInvoice();
        const QString guid = ctrl->GetNgGUID();
        openEditor();
        position("{G1}", 5, 10);
        position("{G1}", 2, 10);
        editor.reset();
        EXPECT_TRUE(module->SaveDocument()) << shown().toStdString();
        module->ResetController();
        return guid;
    }
    // What the user types into a cell of the grid.
    static void type(TGridList *grid, const char *field, const QString &text)
    {
        const int column = grid->Model()->ColumnOfField(grid->DataSet()->FindField(QString::fromLatin1(field)));
        ASSERT_GE(column, 0) << field;
        const int row = grid->Model()->CurrentRow();
        EXPECT_TRUE(grid->Model()->setData(grid->Model()->index(row, column), text)) << field;
    }
};

class SuperUser : public IUser {
public:
    QString GetLogin() const override { return u"admin"_s; }
    int GetLevel(const QString &) const override { return 1; }
    bool IsAdministrator() const override { return true; }
};

}   // namespace

TEST_F(PositionsWindows, TheSalesWindowOpensThePositionsEditorAndItsChangesAreSavedWithTheDocument)
{
    TNgTransact params;
    params.Rodzaj = 1;
    params.AskKind = false;
    bool edited = false;
    WhenModalShown([&](QWidget *w) {
        auto *sales = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(sales, nullptr);
        PickSalesPartiesAndWarehouse(sales, u"ODB Odbiorca hurtowy"_s, u"MG Główny"_s);
        WhenModalShown(
            [&](QWidget *e) {
                auto *positionsEditor = qobject_cast<TEOppoZmpo *>(e);
                ASSERT_NE(positionsEditor, nullptr);
                EXPECT_EQ(positionsEditor->windowTitle(), TEOppoZmpo::EditorCaption);
                EXPECT_TRUE(positionsEditor->LKontrahent->text().startsWith(u"Odbiorca hurtowy (ODB)"_s))
                    << positionsEditor->LKontrahent->text().toStdString();
                // An unknown symbol is said and writes nothing; a known one
                // brings the goods with its price-list price.
                type(positionsEditor->GL, "towrsymb", u"NIE-MA"_s);
                EXPECT_TRUE(shown().contains(TEOppoZmpo::GoodsNotFoundText.arg(u"NIE-MA"_s))) << shown().toStdString();
                type(positionsEditor->GL, "towrsymb", u"G1"_s);
                type(positionsEditor->GL, "Ilosc", u"4"_s);
                // The window's own document, not the fixture's.
                TDataSet *po = positionsEditor->Controller()->GetPoDataSet();
                EXPECT_EQ(po->FieldByName(u"towrnazwa"_s)->AsString(), u"Gwoździe"_s);
                EXPECT_EQ(po->FieldByName(u"cenanet"_s)->AsFloat(), 10);
                po->Post();
                positionsEditor->ActionZaznaczWszystkie->trigger();
                services.Screen->Values = {Variant(10)};
                positionsEditor->ActionSetRabatForTag->trigger();
                EXPECT_EQ(po->FieldByName(u"wartnet"_s)->AsFloat(), 36);
                EXPECT_TRUE(positionsEditor->LSumy->text().contains(u"Netto: 36,00"_s))
                    << positionsEditor->LSumy->text().toStdString();
                positionsEditor->ActionShowStanTowarow->trigger();
                EXPECT_EQ(positionsEditor->GLStan->DataSet()->RecordCount(), 1) << "the stock of the goods";
                EXPECT_TRUE(SavePicture(positionsEditor, u"positions_editor_100.png"_s));
                EXPECT_TRUE(SaveLargePicture(positionsEditor, u"positions_editor_150.png"_s));
                positionsEditor->ApplyAndClose();
                EXPECT_FALSE(positionsEditor->isVisible()) << shown().toStdString();
                edited = true;
            },
            sales);
        sales->BtnPozycje->click();
        EXPECT_TRUE(sales->LSumy->text().contains(u"Netto: 36,00"_s)) << sales->LSumy->text().toStdString();
        sales->ApplyAndClose();
        EXPECT_FALSE(sales->isVisible()) << shown().toStdString();
    });
    EXPECT_TRUE(EditNewSalesDocument(params)) << shown().toStdString();
    EXPECT_TRUE(edited);
    EXPECT_EQ(probe(u"SELECT CONCAT(towrsymb, '|', CAST(ilosc AS DECIMAL(9,2)), '|', CAST(rabat AS DECIMAL(9,2)), "
                    "'|', CAST(wartnet AS DECIMAL(9,2))) FROM oppo"_s),
              u"G1|4.00|10.00|36.00"_s);
    EXPECT_EQ(probe(u"SELECT CONCAT(CAST(netto AS DECIMAL(9,2))) FROM opng WHERE deleted = 0"_s), u"36.00"_s);
}

TEST_F(PositionsWindows, AnInvoiceOfWarehouseDocumentsKeepsItsGoodsAndQuantitiesAReadOnlyDocumentEverything)
{
    createInvoice();
    openEditor();
    position("{G1}", 5, 10);
    editor.reset();
    TDataSet *h = ctrl->GetDataSet();
    h->Edit();
    h->FieldByName(u"fvrudowz"_s)->SetAsInteger(1);
    h->Post();
    openEditor();
    EXPECT_TRUE(editor->InvoicedFromWarehouse());
    for (const char *field : {"Ilosc", "towrsymb", "IleOpakowan"})
        EXPECT_FALSE(editor->GL->ColumnAccess().CanEdit(QString::fromLatin1(field))) << field;
    EXPECT_TRUE(editor->GL->ColumnAccess().CanEdit(u"rabat"_s));
    editor->UpdatePresentAction(editor->ActionvprNew, editor.get(), vprNew, false);
    EXPECT_FALSE(editor->ActionvprNew->isEnabled());
    editor->ExecuteNew();
    editor->ExecuteDelete();
    EXPECT_FALSE(editor->LookupGoodsBySymbol(u"G1"_s));
    services.Screen->Values = {Variant(3)};
    editor->ActionRozbijNaPozycje->trigger();
    EXPECT_EQ(positions()->RecordCount(), 1);
    EXPECT_EQ(column("Ilosc"), QStringList{u"5.00"_s});
    EXPECT_FALSE(editor->ActionRozbijNaPozycje->isVisible());

    // A document opened read-only: shown with its stock, changed by nothing.
    editor.reset();
    h->Edit();
    h->FieldByName(u"fvrudowz"_s)->SetAsInteger(0);
    h->Post();
    ctrl->SetSkipApply(true);
    openEditor();
    EXPECT_FALSE(editor->GL->HasOption(dgEditing));
    services.Screen->Values = {Variant(3)};
    editor->ActionRozbijNaPozycje->trigger();
    services.Screen->Values = {Variant(50)};
    editor->ActionZaznaczWszystkie->trigger();
    editor->ActionSetRabatForTag->trigger();
    EXPECT_FALSE(editor->LookupGoodsBySymbol(u"G1"_s));
    editor->ExecuteDelete();
    EXPECT_EQ(column("Ilosc"), QStringList{u"5.00"_s});
    EXPECT_EQ(column("rabat"), QStringList{u"0.00"_s});
    editor->ActionShowStanTowarow->trigger();
    EXPECT_TRUE(editor->FRDP1->isVisible());
    EXPECT_EQ(editor->GLStan->DataSet()->RecordCount(), 1);
    ctrl->SetSkipApply(false);
}

TEST_F(PositionsWindows, PackagesAndTheZeroQuantityQuestionOnClosing)
{
    createInvoice();
    openEditor();
    position("{G1}", 5, 10);
    positions()->Edit();
    p("ilewopakowaniu")->SetAsFloat(12);
    positions()->Post();
    for (const auto &[typed, quantity] : {std::pair{u"3"_s, 36.0}, {u"x"_s, 12.0}, {u""_s, 12.0}}) {
        editor->SetPackages(typed);
        positions()->Post();
        EXPECT_EQ(p("Ilosc")->AsFloat(), quantity) << typed.toStdString();
    }
    EXPECT_EQ(p("wartnet")->AsFloat(), 120) << "valued when posted";

    // Two positions of zero quantity, one of them ordered: asked once about it.
    position("{G1}", 0, 10);
    positions()->Edit();
    p("iloscdo")->SetAsFloat(4);
    positions()->Post();
    position("{G1}", 0, 10);
    services.Screen->Calls.clear();
    services.Screen->Answers = {false};
    editor->close();
    EXPECT_EQ(services.Screen->Calls.filter(u"W zestawie"_s),
              QStringList{u"Question:"_s + TEOppoZmpo::ZeroQuestion.arg(1)});
    EXPECT_EQ(positions()->RecordCount(), 3) << "No keeps them";

    openEditor();
    services.Screen->Answers = {true};
    editor->close();
    EXPECT_EQ(positions()->RecordCount(), 1) << shown().toStdString();
}

TEST_F(PositionsWindows, TheCorrectionEditorTellsTheQuantityLimitAndDeletesOnlyZeroedRows)
{
    const QString invoice = savedInvoice();
    // The user may issue sales documents (the correction is one).
    user->Levels.insert(u"opng|rodzaj|ST"_s, 9);
    bool edited = false;
    WhenModalShown([&](QWidget *w) {
        auto *sales = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(sales, nullptr);
        ASSERT_NE(sales->BtnKorPozycje, nullptr);
        WhenModalShown(
            [&](QWidget *e) {
                auto *corr = qobject_cast<TESprzedazPozycjeCorr *>(e);
                ASSERT_NE(corr, nullptr);
                TDataSet *rows = corr->DS->DataSet();
                ASSERT_EQ(rows->RecordCount(), 2);
                rows->First();
                EXPECT_EQ(corr->GLKorOryg->item(TESprzedazPozycjeCorr::rowBylo, TCorrectionRowRules::colIlosc)->text(),
                          QLocale(QLocale::Polish, QLocale::Poland).toString(5.0, 'f', OPNGInfo().IloscPrecision));
                EXPECT_TRUE(corr->IsEditableColumn(TCorrectionRowRules::colIlosc));
                EXPECT_FALSE(corr->IsEditableColumn(TCorrectionRowRules::colWartNet));
                EXPECT_FALSE(corr->GLKorOryg->item(TESprzedazPozycjeCorr::rowBylo, TCorrectionRowRules::colIlosc)
                                 ->flags()
                                 .testFlag(Qt::ItemIsEditable));

                // Below what was issued: told, and posted as typed.
                services.Screen->Calls.clear();
                corr->SetJestValue(TCorrectionRowRules::colIlosc, u"-1"_s);
                EXPECT_EQ(services.Screen->Calls.filter(u"przekroczona"_s).size(), 1) << shown().toStdString();
                EXPECT_EQ(rows->FieldByName(u"Ilosc"_s)->AsFloat(), -1);
                // Within it: nothing said; the difference shown.
                services.Screen->Calls.clear();
                corr->SetJestValue(TCorrectionRowRules::colIlosc, u"3"_s);
                EXPECT_EQ(services.Screen->Calls.filter(u"przekroczona"_s).size(), 0) << shown().toStdString();
                corr->ShowCurrentRow();
                EXPECT_EQ(corr->GLKorOryg->item(TESprzedazPozycjeCorr::rowZmiana, TCorrectionRowRules::colIlosc)->text(),
                          QLocale(QLocale::Polish, QLocale::Poland).toString(-2.0, 'f', OPNGInfo().IloscPrecision));
                EXPECT_EQ(corr->GLKorOryg->item(TESprzedazPozycjeCorr::rowZmiana, TCorrectionRowRules::colWartNet)->text(),
                          u"-20,00"_s);

                // A changed row stays for a user who is not an administrator.
                corr->ExecuteDelete();
                EXPECT_EQ(rows->RecordCount(), 2);
                // An administrator is asked; No keeps it.
                {
                    const Services::TInstalled<IUser> admin(std::make_shared<SuperUser>());
                    services.Screen->Answers = {false};
                    corr->ExecuteDelete();
                    EXPECT_EQ(rows->RecordCount(), 2);
                    EXPECT_EQ(services.Screen->Calls.filter(TCorrectionRowRules::NotZeroedQuestion).size(), 1);
                }
                // The unchanged row goes without a question.
                rows->Last();
                services.Screen->Calls.clear();
                corr->ExecuteDelete();
                EXPECT_EQ(rows->RecordCount(), 1);
                EXPECT_EQ(services.Screen->Calls.filter(u"Question"_s).size(), 0) << shown().toStdString();
                EXPECT_TRUE(SavePicture(corr, u"correction_positions_100.png"_s));
                EXPECT_TRUE(SaveLargePicture(corr, u"correction_positions_150.png"_s));
                corr->ApplyAndClose();
                EXPECT_FALSE(corr->isVisible()) << shown().toStdString();
                edited = true;
            },
            sales);
        sales->BtnKorPozycje->click();
        // A correction is saved with its reason.
        TDataSet *h = sales->Shell()->GetDataSet();
        if (h->State() == dsBrowse)
            h->Edit();
        h->FieldByName(u"korektatytulem"_s)->SetAsString(u"Zwrot części towaru"_s);
        h->Post();
        sales->ApplyAndClose();
        EXPECT_FALSE(sales->isVisible()) << shown().toStdString();
    });
    EXPECT_TRUE(EditNewCorrection(invoice)) << shown().toStdString();
    EXPECT_TRUE(edited);
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CAST(P.ilosc AS DECIMAL(9,2))) FROM oppo P JOIN opng N ON N.GUID = P.GUIDNg "
                    "WHERE N.korektaGUID <> ''"_s),
              u"-2.00"_s);
}

TEST_F(PositionsWindows, FitTheScreenAtBothFonts)
{
    const QString invoice = savedInvoice();
    ASSERT_TRUE(ctrl->ExecuteAction(18, Variant(invoice), false)) << shown().toStdString();
    TShellKorektaPo rows;
    TJSQLClientDataSet rowsData;
    rowsData.SetSQLConnection(conn.get());
    rows.SetDataSet(&rowsData);
    rows.OpenMode = TShellKorektaPo::omNewCorrection;
    rows.CorrectedGUID = invoice;
    rows.OpenData();
    ASSERT_FALSE(rowsData.IsEmpty());
    rows.Merging = false;
    const QList<TWindowSample> samples = {
        {"positions editor",
         [this] {
             auto w = std::make_unique<TEOppoZmpo>(ctrl, settings);
             w->SetShell(ctrl->Positions());
             w->BindData();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_positions_editor"},
        {"correction position editor",
         [this, &rows] {
             auto w = std::make_unique<TESprzedazPozycjeCorr>(&rows, ctrl, settings);
             w->SetShell(&rows);
             w->BindData();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_correction_positions"},
    };
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    ExpectEveryWindowClassOpened({QStringLiteral("trade/positions")}, opened);
}

TEST_F(PositionsWindows, ThePanelsShowThePricesOfTheUsersClassesWithoutPurchasePricesForAUserWithoutTheRight)
{
    exec("DELETE FROM klasycen");
    exec("DELETE FROM kursy WHERE idnwaluty = 0");
    // The rates' trigger keeps the current date in kursybiez.
    exec("INSERT INTO kursy (idnwaluty, data, kurs, idn_tab_kurs) VALUES (0, '2026-01-02', 1, 0)");
    exec("INSERT INTO klasycen (idn, nazwa, ugrpGUID) VALUES (1, 'Hurt', '{GR1}'), (2, 'Cudza', '{GR2}')");
    exec("INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena) VALUES ('{G1}', 0, 1, 0, 9), "
         "('{G1}', 0, 2, 0, 8)");
    exec(QStringLiteral("DELETE FROM `%1_auth`.grupy_osob WHERE osobaGUID = '{OS1}'").arg(Db().Name()));
    exec(QStringLiteral("INSERT INTO `%1_auth`.grupy_osob (osobaGUID, grupaGUID) VALUES ('{OS1}', '{GR1}')")
             .arg(Db().Name()));
    const auto prices = [](bool purchase) {
        QStringList list;
        auto ds = TPositionPanels::OpenPrices(u"{G1}"_s, u"{OS1}"_s, purchase, 0.23, false);
        for (ds->First(); !ds->Eof(); ds->Next())
            list << u"%1:%2:%3"_s.arg(ds->FieldByName(u"klasa"_s)->AsString(),
                                      ds->FieldByName(u"CenaPLN"_s)->AsString(),
                                      ds->FieldByName(u"CenaBrtPLN"_s)->AsString());
        list.sort();
        return list;
    };
    EXPECT_EQ(prices(false), (QStringList{u"0:10:12,3"_s, u"1:9:11,07"_s}));
    EXPECT_EQ(prices(true), (QStringList{u"0:10:12,3"_s, u"0:6:7,38"_s, u"1:9:11,07"_s}));
    // A person typed with quotes is only a value.
    EXPECT_EQ(TPositionPanels::OpenPrices(u"{G1}"_s, u"' OR 1=1 -- "_s, false, 0.23, false)->RecordCount(), 1);
    EXPECT_EQ(TPositionPanels::OpenStock(u"{G1}"_s, u"1,x) OR (1=1"_s)->RecordCount(), 1);
    EXPECT_EQ(TPositionPanels::OpenStock(u"{G1}"_s, u"2"_s)->RecordCount(), 0);
}

TEST_F(PositionsWindows, AStockTakingDocumentShowsBookAndCountedStockAndIsNotAskedAboutZeroQuantities)
{
    ctrl->NewParams = TNgTransact();
    ctrl->NewParams.AskKind = false;
    ctrl->NewParams.Rodzaj = 67;
    ctrl->NewParams.ZMagazynu = 1;
    ctrl->NewParams.DoMagazynu = 1;
    ASSERT_TRUE(ctrl->ExecuteAction(17, Variant(), false)) << shown().toStdString();
    openEditor();
    EXPECT_TRUE(editor->StockTaking());
    EXPECT_EQ(editor->GL->objectName(), u"GLInwen"_s);
    EXPECT_EQ(editor->windowTitle(), TEOppoZmpo::StockTakingCaption);
    QStringList titles;
    for (int c = 0; c < editor->GL->Model()->columnCount(); ++c)
        titles << editor->GL->Model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles.mid(1, 4), (QStringList{u"Symbol"_s, u"Ile było"_s, u"+/-"_s, u"Ile jest"_s}));
    EXPECT_FALSE(editor->GL->ColumnAccess().CanEdit(u"iloscbylo"_s));
    position("{G1}", 0, 10);
    positions()->Edit();
    p("iloscdo")->SetAsFloat(4);
    positions()->Post();
    services.Screen->Calls.clear();
    editor->close();
    EXPECT_EQ(services.Screen->Calls.filter(u"W zestawie"_s).size(), 0) << shown().toStdString();
    EXPECT_EQ(positions()->RecordCount(), 1);
}

// The position commands open the document editors' dialogs: the discount
// value input, the discount back-calculation, the remarks editor and the
// purchase price history; "Kreator wyboru dostaw" follows the kind.
TEST_F(PositionsWindows, ThePositionCommandsOpenTheDocumentEditorsDialogs)
{
    InstallClassicPositionDialogs();
    auto uninstall = qScopeGuard([] { Services::Install<IClassicPositionDialogs>(nullptr); });
    createInvoice();
    openEditor();
    position("{G1}", 5, 10);
    position("{S1}", 1, 100);
    tagOnly({0});

    // "Ustaw rabat" on the tagged position through the value input.
    WhenModalShown([](QWidget *w) {
        auto *d = qobject_cast<TEGetEditVaraiant *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), u"Ustaw rabat"_s);
        d->EditNum->setValue(15);
        d->BtnOK->click();
    });
    editor->ActionSetRabatForTag->trigger();
    EXPECT_EQ(column("rabat"), (QStringList{u"15.00"_s, u"0.00"_s}));

    // "Przelicz rabat wstecz...": a price after discount of 8.00 is 20 %.
    positions()->First();
    WhenModalShown([](QWidget *w) {
        auto *d = qobject_cast<TECalcRabatWstecz *>(w);
        ASSERT_NE(d, nullptr);
        d->ECenaPoRabacie->setValue(8);
        d->BtnOK->click();
    });
    editor->ActionCalcRabatWstecz->trigger();
    EXPECT_EQ(column("rabat"), (QStringList{u"20.00"_s, u"0.00"_s}));
    EXPECT_EQ(column("wartnet"), (QStringList{u"40.00"_s, u"100.00"_s})) << "valued when posted";
    // A key typed in the price after discount opens the same dialog.
    {
        TDataSetTableModel *model = editor->GL->Model();
        const int priceColumn = model->ColumnOfField(positions()->FindField(u"CenaNetWalzRab"_s));
        ASSERT_GE(priceColumn, 0);
        editor->GL->setCurrentIndex(model->index(model->CurrentRow(), priceColumn));
        WhenModalShown([](QWidget *w) {
            auto *d = qobject_cast<TECalcRabatWstecz *>(w);
            ASSERT_NE(d, nullptr);
            d->ECenaPoRabacie->setValue(9);
            d->BtnOK->click();
        });
        QKeyEvent press(QEvent::KeyPress, Qt::Key_9, Qt::NoModifier, u"9"_s);
        QApplication::sendEvent(editor->GL, &press);
        EXPECT_EQ(column("rabat"), (QStringList{u"10.00"_s, u"0.00"_s}));
    }

    // "Dodaj uwagę": the remarks editor; one trailing line break dropped.
    WhenModalShown([](QWidget *w) {
        auto *e = qobject_cast<TEZeltoUwagi *>(w);
        ASSERT_NE(e, nullptr);
        e->Memo1->setPlainText(u"Dostawa rano\n"_s);
        e->btnZapisz->click();
    });
    editor->ActionAddUwagi->trigger();
    EXPECT_EQ(p("uwagi")->AsString(), u"Dostawa rano"_s);

    // F12: the purchase prices of the goods, Cancel changes nothing.
    bool history = false;
    WhenModalShown([&history](QWidget *w) {
        auto *d = qobject_cast<TEHistCenZakupOferta *>(w);
        ASSERT_NE(d, nullptr);
        history = true;
        d->BtnAnuluj->click();
    });
    EXPECT_TRUE(editor->ActionHistCenZakupOfert->isVisible());
    editor->ActionHistCenZakupOfert->trigger();
    EXPECT_TRUE(history) << shown().toStdString();
    EXPECT_EQ(column("rabat"), (QStringList{u"10.00"_s, u"0.00"_s}));

    // The deliveries wizard: nothing for orders, the goods list for sales
    // and issues, the wizard for the rest.
    for (const auto &[kind, use] : {std::pair{27, TEOppoZmpo::dwNothing}, {108, TEOppoZmpo::dwNothing},
                                    {1, TEOppoZmpo::dwGoodsList}, {10, TEOppoZmpo::dwGoodsList},
                                    {3, TEOppoZmpo::dwWizard}, {5, TEOppoZmpo::dwWizard}, {70, TEOppoZmpo::dwWizard}})
        EXPECT_EQ(TEOppoZmpo::DeliveriesWizardUse(kind), use) << kind;
    emit editor->MenuPozycje->aboutToShow();
    EXPECT_TRUE(editor->ActionWizardWyborDostaw->isVisible());
    EXPECT_TRUE(editor->ActionSrchKodPartii->isVisible());
    EXPECT_FALSE(editor->ActionWpiszIloscPierwotnaZeZlecenia->isVisible()) << "the position realises no order line";
}
