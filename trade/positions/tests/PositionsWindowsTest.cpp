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

#include "trade/documents/QuantityPrecision.h"

#include "trade/corrections/ShellKorektaPo.h"
#include "trade/sales/windows/E_Sprzedaz.h"
#include "trade/sales/tests/SalesWindowSteps.h"
#include "trade/editors/windows/E_CalcFieldGL.h"
#include "trade/editors/windows/E_CalcRabatWstecz.h"
#include "trade/editors/windows/E_GetEditVaraiant.h"
#include "trade/editors/windows/E_HistCenZakupOferta.h"
#include "trade/editors/windows/E_zelto_uwagi.h"
#include "trade/editors/windows/TradeEditorsWindows.h"
#include "trade/positions/ClassicPositionDialogs.h"

#include "goods/towary/D_Towary.h"
#include "goods/towary/windows/DBPlacesPrzeliczniki.h"

#include "bases/DBPlaces.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "stored/JProfile.h"
#include "dialogs/DbGuiSupport.h"
#include "dialogs/EDBChoice.h"
#include "grids/JDBGrid.h"
#include "services/DbGuiSupport.h"
#include "ui/Button.h"
#include "ui/DataSetTableModel.h"

#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "support/WindowFit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QPushButton>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <random>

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

// A scanned code ("#" before it) in the symbol column names the goods of an
// instance (several of one code's beginning chosen with "Kod kreskowy
// instancji"), else of a barcode; a code nothing holds is told and leaves
// the position. The quantity typed in the secondary unit is converted by
// the goods' auxiliary unit. Enter moves on as Tab does, and Tab or
// Shift+Tab around the packages lands on them.
TEST_F(PositionsWindows, ScannedCodesTheSecondaryUnitAndEnterAsTab)
{
    exec("DELETE FROM towrng_instancje");
    exec("DELETE FROM Jednostki");
    exec("INSERT INTO Jednostki (idn, Nazwa, precyzja) VALUES (1, 'szt', 0), (3, 'opak', 2)");
    exec("UPDATE TowrNg SET jednostka = 1, jednostka_pom = 3, przelicznik_l = 1, przelicznik_m = 12 WHERE GUID = '{G1}'");
    exec("UPDATE TowrNg SET jednostka = 1, kod_Kreskowy = '5901234123457' WHERE GUID = '{Q1}'");
    exec("INSERT INTO towrng_instancje (guid, idntowr, idn, kod_kreskowy) VALUES ('{I1}', '{G1}', 7, '0000000070'), "
         "('{I2}', '{S1}', 8, '1111111180'), ('{I3}', '{S1}', 9, '1111111190')");
    createInvoice();
    openEditor();
    const auto scan = [&](const QString &text) {
        positions()->Append();
        type(editor->GL, "towrsymb", text);
        const QString goods = p("IdnTowr")->AsString();
        positions()->Cancel();
        return goods;
    };
    struct Case {
        const char *text;
        bool byInstance;
        const char *goods;   // written into the position ("" none)
        const char *told;    // the warning ("" none)
    };
    const Case cases[] = {
        {"#0000000070", false, "{G1}", ""},
        {"#0000000070", true, "{G1}", ""},
        {"#5901234123457", false, "{Q1}", ""},
        {"#5901234123457", true, "", "Błąd przy wyszukiwaniu egzemplarza."},
        {"#9999999999", false, "", "Brak podanego kodu w bazie."},
        {"#", false, "", "Brak podanego kodu w bazie."},
        {"#' OR 1=1 -- ", false, "", "Brak podanego kodu w bazie."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        editor->CBFindInstancje->setChecked(c.byInstance);
        services.Screen->Calls.clear();
        EXPECT_EQ(scan(QString::fromUtf8(c.text)), QString::fromUtf8(c.goods));
        EXPECT_EQ(services.Screen->Calls.filter(u"Warning"_s).join(u'|'),
                  *c.told ? u"Warning:"_s + QString::fromUtf8(c.told) + (c.byInstance ? u" "_s : QString()) : QString());
    }
    // Two instances of one code's beginning: chosen only by instance.
    editor->CBFindInstancje->setChecked(true);
    WhenModalShown([](QWidget *w) {
        auto *choice = qobject_cast<TEDBChoice *>(w);
        ASSERT_NE(choice, nullptr) << w->metaObject()->className();
        EXPECT_EQ(choice->GL->DataSet()->RecordCount(), 2);
        choice->SetModalResult(mrOk);
    });
    exec("UPDATE towrng_instancje SET kod_kreskowy_old = '1111111180' WHERE guid = '{I3}'");
    EXPECT_EQ(scan(u"#1111111180"_s), u"{S1}"_s) << shown().toStdString();

    // The secondary unit: 12 pieces a package.
    position("{G1}", 1, 10);
    for (const auto &[typed, quantity] : {std::pair{u"2"_s, 24.0}, {u"0,5"_s, 6.0}, {u"x"_s, 12.0}}) {
        editor->SetAuxQuantity(typed);
        positions()->Post();
        EXPECT_EQ(p("Ilosc")->AsFloat(), quantity) << typed.toStdString();
    }
    EXPECT_EQ(p("wartnet")->AsFloat(), 120) << "valued when posted";
    // A goods without a proper auxiliary unit: told, the quantity kept.
    exec("UPDATE TowrNg SET przelicznik_m = 0 WHERE GUID = '{G1}'");
    services.Screen->Calls.clear();
    editor->SetAuxQuantity(u"3"_s);
    EXPECT_EQ(services.Screen->Calls.filter(u"Nieprawidłowo zdefiniowany przelicznik"_s).size(), 1);
    EXPECT_EQ(p("Ilosc")->AsFloat(), 12.0);

    // Keys: Enter as Tab, Tab and Shift+Tab onto the packages.
    TDataSetTableModel *model = editor->GL->Model();
    const auto columnOf = [&](const char *field) {
        return model->ColumnOfField(positions()->FindField(QString::fromLatin1(field)));
    };
    const auto at = [&](const char *field) {
        editor->GL->setCurrentIndex(model->index(model->CurrentRow(), columnOf(field)));
    };
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(editor->GL, &event);
        return editor->GL->GetSelectedFieldName().toLower();
    };
    at("Ilosc");
    EXPECT_EQ(press(Qt::Key_Tab), u"ileopakowan"_s);
    at("IloscJednPom");
    EXPECT_EQ(press(Qt::Key_Backtab, Qt::ShiftModifier), u"ileopakowan"_s);
    at("Ilosc");
    EXPECT_EQ(press(Qt::Key_Return), u"ileopakowan"_s);
    EXPECT_EQ(press(Qt::Key_Return, Qt::ShiftModifier), u"ilosc"_s);
    EXPECT_EQ(press(Qt::Key_Return, Qt::ControlModifier), u"ilosc"_s) << "Ctrl+Enter stays Enter";
    // Enter in an open cell editor takes the value and moves on.
    at("cenanet");
    editor->GL->edit(model->index(model->CurrentRow(), columnOf("cenanet")));
    QCoreApplication::processEvents();
    QWidget *cellEditor = nullptr;
    for (QWidget *w : editor->GL->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            cellEditor = w;
    ASSERT_NE(cellEditor, nullptr);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(cellEditor, &enter);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->GL->GetSelectedFieldName().toLower(), u"rabat"_s);
    // Past the last cell of the last position a new one begins; a new one
    // still without goods takes no further one.
    for (QWidget *w : editor->GL->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->isVisible()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(w, &escape);
        }
    QCoreApplication::processEvents();
    if (positions()->State() != dsBrowse)
        positions()->Post();
    positions()->Last();
    const int rows = model->rowCount();
    const auto atLastCell = [&] {
        const int last = editor->GL->horizontalHeader()->logicalIndex(model->ColumnCount() - 1);
        editor->GL->setCurrentIndex(model->index(model->CurrentRow(), last));
    };
    atLastCell();
    EXPECT_EQ(press(Qt::Key_Tab), u"towrsymb"_s);
    EXPECT_EQ(positions()->State(), dsInsert);
    EXPECT_EQ(model->rowCount(), rows + 1);
    atLastCell();
    press(Qt::Key_Return);
    EXPECT_EQ(model->rowCount(), rows + 1);
    positions()->Cancel();
}

// "Zmiana przypisanego symbolu" and "Ustaw kategorię kolumnową" write the
// tagged positions only; a category column without values says so. The
// counterparty's columns keep a chosen value only where the header leaves
// them to the positions (-1): otherwise every posted position takes the
// header's.
TEST_F(PositionsWindows, TheSymbolKindAndACategoryColumnGoToTheTaggedPositions)
{
    exec("DELETE FROM katcols");
    exec("INSERT INTO katcols (typ, colnr, klucz, valuex, descr, rok) VALUES (0, 2, 41, 'Hurt', '', 0), "
         "(0, 2, 42, 'Detal', '', 0), (1, 1, 51, 'Stal', '', 0), (0, 2, 43, 'Stary', '', 1990)");
    createInvoice();
    TDataSet *h = ctrl->GetDataSet();
    h->Edit();
    h->FieldByName(u"KatCol1"_s)->SetAsInteger(-1);
    h->Post();
    openEditor();
    position("{G1}", 1, 10);
    position("{G1}", 2, 10);
    position("{S1}", 1, 100);
    tagOnly({0, 2});
    services.Screen->Values = {Variant(3)};
    editor->ActionZmianaSymbolu->trigger();
    EXPECT_EQ(column("TypSymbolow"), (QStringList{u"3.00"_s, u"0.00"_s, u"3.00"_s})) << shown().toStdString();

    const auto category = [&](int index, int row) {
        QStringList offered;
        WhenModalShown([&](QWidget *w) {
            auto *choice = qobject_cast<TEDBChoice *>(w);
            ASSERT_NE(choice, nullptr) << w->metaObject()->className();
            TDataSet *rows = choice->GL->DataSet();
            for (rows->First(); !rows->Eof(); rows->Next())
                offered << rows->FieldByName(u"Wartość"_s)->AsString();
            rows->First();
            rows->MoveBy(row);
            choice->SetModalResult(mrOk);
        });
        QAction *entry = editor->MenuKategorie->findChild<QAction *>(u"mnukatcol%1"_s.arg(index));
        if (!entry)
            for (QAction *a : editor->MenuKategorie->actions())
                if (a->objectName() == u"mnukatcol%1"_s.arg(index))
                    entry = a;
        EXPECT_NE(entry, nullptr);
        if (entry)
            entry->trigger();
        return offered;
    };
    const auto texts = [&](const char *name) {
        QStringList values;
        for (positions()->First(); !positions()->Eof(); positions()->Next())
            values << positions()->FieldByName(QString::fromLatin1(name))->AsString();
        return values;
    };
    EXPECT_EQ(category(1, 1), (QStringList{u"Detal"_s, u"Hurt"_s})) << "another year's value is not offered";
    EXPECT_EQ(texts("kat1"), (QStringList{u"41"_s, QString(), u"41"_s}));
    EXPECT_EQ(category(5, 0), QStringList{u"Stal"_s});
    // The untagged position keeps what its goods gave it.
    EXPECT_EQ(texts("kat5"), (QStringList{u"51"_s, u"0"_s, u"51"_s}));
    services.Screen->Calls.clear();
    editor->MenuKategorie->actions().at(3)->trigger();
    EXPECT_EQ(services.Screen->Calls.filter(TEOppoZmpo::NoCategoryValuesText).size(), 1) << shown().toStdString();

    // The category columns show the value's name under the column's name
    // (a key of no value of the year shows as it is); a cell edits the key.
    positions()->Last();
    positions()->Edit();
    p("kat1")->SetAsString(u"43"_s);
    positions()->Post();
    // The two columns as the column editor shows them.
    editor->GL->Model()->SetColumnFieldNames({u"kat1"_s, u"kat5"_s});
    editor->GL->Model()->SetColumnTitles({});
    EXPECT_EQ(editor->GL->Model()->headerData(0, Qt::Horizontal).toString(), u"Kategoria kontrahenta 2"_s);
    EXPECT_EQ(editor->GL->Model()->headerData(1, Qt::Horizontal).toString(), u"Kategoria towaru 1"_s);
    const auto shownColumn = [&](const char *name) {
        QStringList cells;
        const int column = editor->GL->Model()->ColumnOfField(p(name));
        for (int row = 0; column >= 0 && row < editor->GL->Model()->rowCount(); ++row)
            cells << editor->GL->Model()->index(row, column).data().toString();
        return cells;
    };
    EXPECT_EQ(shownColumn("kat1"), (QStringList{u"Hurt"_s, QString(), u"43"_s}));
    EXPECT_EQ(shownColumn("kat5"), (QStringList{u"Stal"_s, u"0"_s, u"Stal"_s}));
    // A category cell offers its column's values of the year as it is
    // edited (an empty entry clears it, a key of no such value stays
    // offered) and stores the chosen one's key.
    const auto cellChoice = [&](const char *name, int row, const QString &choose) {
        const QModelIndex cell = editor->GL->Model()->index(row, editor->GL->Model()->ColumnOfField(p(name)));
        QAbstractItemDelegate *delegate = editor->GL->itemDelegateForIndex(cell);
        EXPECT_NE(delegate, editor->GL->itemDelegate()) << name;
        std::unique_ptr<QWidget> widget(delegate->createEditor(editor->GL->viewport(), QStyleOptionViewItem(), cell));
        auto *combo = qobject_cast<QComboBox *>(widget.get());
        QStringList offered;
        if (!combo)
            return offered;
        delegate->setEditorData(combo, cell);
        for (int i = 0; i < combo->count(); ++i)
            offered << (i == combo->currentIndex() ? u"*"_s : QString()) + combo->itemText(i);
        if (!choose.isNull()) {
            combo->setCurrentIndex(combo->findText(choose));
            delegate->setModelData(combo, editor->GL->Model(), cell);
            positions()->Post();
        }
        return offered;
    };
    positions()->First();
    EXPECT_EQ(cellChoice("kat1", 0, u"Detal"_s), (QStringList{QString(), u"Detal"_s, u"*Hurt"_s}));
    EXPECT_EQ(p("kat1")->AsString(), u"42"_s);
    positions()->Last();
    EXPECT_EQ(cellChoice("kat1", 2, QString()), (QStringList{QString(), u"Detal"_s, u"Hurt"_s, u"*43"_s}));
    EXPECT_EQ(cellChoice("kat5", 2, u""_s), (QStringList{QString(), u"*Stal"_s}));
    EXPECT_EQ(p("kat5")->AsString(), QString()) << "the empty entry clears the cell";
    // The list drops down in the cell as its editing starts, at both fonts.
    positions()->First();
    editor->show();
    for (const bool large : {false, true}) {
        if (large) {
            QFont font = editor->font();
            font.setPointSizeF(font.pointSizeF() * 1.5);
            editor->setFont(font);
            QApplication::processEvents();
            editor->resize(editor->sizeHint().expandedTo(editor->size()));
        }
        const QModelIndex cell = editor->GL->Model()->index(0, editor->GL->Model()->ColumnOfField(p("kat1")));
        editor->GL->setCurrentIndex(cell);
        editor->GL->edit(cell);
        QApplication::processEvents();
        auto *combo = editor->GL->viewport()->findChild<QComboBox *>(u"CategoryValues"_s);
        ASSERT_NE(combo, nullptr);
        EXPECT_TRUE(combo->view()->isVisible()) << "dropped down";
        const QString name = large ? u"positions_category_150.png"_s : u"positions_category_100.png"_s;
        EXPECT_TRUE(SavePicture(editor.get(), name));
        EXPECT_TRUE(SavePicture(combo->view()->window(), u"popup_"_s + name));
        combo->hidePopup();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(combo, &esc);
        QApplication::processEvents();
    }
    positions()->Cancel();
    positions()->First();
    EXPECT_EQ(p("kat1")->Text(), u"42"_s);
    // Closed, the editor leaves the fields as the document's window had them.
    editor.reset();
    EXPECT_EQ(p("kat1")->DisplayText(), u"42"_s);
    EXPECT_EQ(p("kat1")->DisplayLabel(), u"kat1"_s);
}

// The grid's columns as the user arranged them come back with the editor
// for the same kind of document; the document's window keeps its fields.
TEST_F(PositionsWindows, TheColumnsLayoutIsKeptInTheUsersProfile)
{
    auto profileStore = std::make_shared<TDProfile>();
    profileStore->SetUserIdn(u"1"_s);
    profileStore->SetOwnerGUID(u"{P1}"_s);
    Services::Install<IProfile>(profileStore);
    const auto noStore = qScopeGuard([] { Services::Install<IProfile>(nullptr); });
    createInvoice();
    const bool rabatVisible = p("rabat")->Visible();
    const QString symbolLabel = p("towrsymb")->DisplayLabel();
    openEditor();
    position("{G1}", 1, 10);
    TDataSetTableModel *model = editor->GL->Model();
    ASSERT_GE(model->ColumnOfField(p("rabat")), 0);
    EXPECT_TRUE(editor->ActionColumnEditor->isVisible());
    // The user hides the discount and names the symbol his way.
    p("rabat")->SetVisible(false);
    p("towrsymb")->SetDisplayLabel(u"Indeks"_s);
    editor->close();
    editor.reset();
    // The store writes its rows when it applies its updates (at the logoff).
    EXPECT_EQ(profileStore->ApplyUpdates(), 0) << profileStore->LastApplyError().toStdString();
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM profile WHERE IdStored = 'TEOppoZmpo_rodzaj_1'"_s), u"1"_s);
    EXPECT_EQ(p("rabat")->Visible(), rabatVisible) << "the document's window keeps its fields";
    EXPECT_EQ(p("towrsymb")->DisplayLabel(), symbolLabel);

    openEditor();
    model = editor->GL->Model();
    EXPECT_LT(model->ColumnOfField(p("rabat")), 0);
    const int symbol = model->ColumnOfField(p("towrsymb"));
    ASSERT_GE(symbol, 0);
    EXPECT_EQ(model->headerData(symbol, Qt::Horizontal, Qt::DisplayRole).toString(), u"Indeks"_s);
    EXPECT_GE(model->ColumnOfField(p("cenanet")), 0);
}

// The order lines the positions realise are listed under the grid; with
// none the panel and its command stay hidden.
TEST_F(PositionsWindows, TheLinkedOrderLinesAreShownUnderThePositions)
{
    exec("DELETE FROM zmpo");
    exec("DELETE FROM zmng");
    exec("INSERT INTO zmng (GUID, nrzamw, nrzamwkontr) VALUES ('{ZN}', 'ZO/7/2026', 'K-15')");
    exec("INSERT INTO zmpo (GUID, idnng, idntowr, ilosc, zrealizowano) VALUES ('{ZP}', '{ZN}', '{G1}', 10, 4), "
         "('{ZX}', '{ZN}', '{G1}', 3, 0)");
    createInvoice();
    openEditor();
    position("{G1}", 5, 10);
    editor->RefreshLinkedOrders();
    EXPECT_FALSE(editor->FRDP_GLZmPoSynch1->isVisibleTo(editor.get()));
    EXPECT_FALSE(editor->ActionShowZmPoSynch->isVisible());
    positions()->Edit();
    p("GUIDzm")->SetAsString(u"{ZP}"_s);
    positions()->Post();
    position("{G1}", 1, 10);
    editor->RefreshLinkedOrders();
    EXPECT_TRUE(editor->FRDP_GLZmPoSynch1->isVisibleTo(editor.get()));
    TDataSet *lines = editor->GLZmPoSynch->DataSet();
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->RecordCount(), 1);
    EXPECT_EQ(lines->FieldByName(u"nrzamw"_s)->AsString(), u"ZO/7/2026"_s);
    EXPECT_EQ(lines->FieldByName(u"zrealizowano"_s)->AsFloat(), 4);
    editor->ActionShowZmPoSynch->trigger();
    EXPECT_FALSE(editor->FRDP_GLZmPoSynch1->isVisibleTo(editor.get()));
}

TEST_F(PositionsWindows, TheCorrectionEditorTellsTheQuantityLimitAndDeletesOnlyZeroedRows)
{
    const QString invoice = savedInvoice();
    // The goods come in packages of 12 pieces.
    exec("DELETE FROM Jednostki");
    exec("INSERT INTO Jednostki (idn, Nazwa, precyzja) VALUES (1, 'szt', 0), (3, 'opak', 2)");
    exec("UPDATE TowrNg SET jednostka = 1, jednostka_pom = 3, przelicznik_l = 1, przelicznik_m = 12 WHERE GUID = '{G1}'");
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

                // Alt+Down on the quantity of "Jest": typed in packages of 12.
                corr->GLKorOryg->setCurrentCell(TESprzedazPozycjeCorr::rowJest, TCorrectionRowRules::colIlosc);
                services.Screen->Values = {Variant(0.5)};
                QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
                QApplication::sendEvent(corr->GLKorOryg, &altDown);
                EXPECT_EQ(rows->FieldByName(u"Ilosc"_s)->AsFloat(), 6) << shown().toStdString();
                EXPECT_EQ(rows->FieldByName(u"wartnet"_s)->AsFloat(), 60) << "valued";
                EXPECT_EQ(corr->GLKorOryg->item(TESprzedazPozycjeCorr::rowJest, TCorrectionRowRules::colIlosc)->text(),
                          QLocale(QLocale::Polish, QLocale::Poland).toString(6.0, 'f', OPNGInfo().IloscPrecision));
                corr->SetJestValue(TCorrectionRowRules::colIlosc, u"3"_s);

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

// The server's stored quantity ("1234.5600") as a list shows it: a space
// between thousands, the decimal comma, at least Decimals decimals and no
// trailing zeros beyond them.
static QString storedQuantityShown(QString stored, int decimals)
{
    QString whole = stored.section(u'.', 0, 0), fraction = stored.section(u'.', 1);
    while (fraction.size() > decimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    const bool negative = whole.startsWith(u'-');
    if (negative)
        whole.remove(0, 1);
    for (int i = int(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(i, u' ');
    return (negative ? u"-"_s : QString()) + whole + (fraction.isEmpty() ? QString() : u',' + fraction);
}

// Quantities typed in the positions editor's grid and in the document's
// window show what the server stores, with the quantity decimals; with
// "Dopusc_wieksza_precyzje" the window takes as many decimals as the server
// keeps. The server judges the rounding of every typed text.
TEST_F(PositionsWindows, QuantitiesShowWhatTheServerStoresWithAndWithoutMorePrecision)
{
    // Quantities of a fixed seed with 0..6 decimals, some in thousands.
    std::mt19937 random(154);
    QStringList typed;
    for (int i = 0; i < 9; ++i) {
        const int places = i % 7;
        const QString digits =
            QString::number(std::uniform_int_distribution<int>(1, 99999999)(random)).rightJustified(places + 1, u'0');
        typed << (places ? digits.left(digits.size() - places) + u',' + digits.right(places) : digits);
    }
    typed << u"0,00005"_s << u"2,34565"_s;   // halves at the fifth decimal
    exec("UPDATE TowrPo SET ilosc = 10000000000 WHERE IdnTowr = '{G1}'");
    const auto serverRounds = [&](const QString &text, int places) {
        return probe(u"SELECT CAST(CAST(ROUND(CAST('%1' AS DECIMAL(30,10)), %2) AS DECIMAL(19,4)) AS CHAR)"_s.arg(
            QString(text).replace(u',', u'.'), QString::number(places)));
    };
    const struct {
        int decimals;
        bool more;
    } cases[] = {{2, false}, {2, true}, {0, false}, {3, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "decimals " << c.decimals << (c.more ? ", more" : ""));
        OPNGInfo().IloscPrecision = c.decimals;
        reg().WriteBool(u"Dopusc_wieksza_precyzje"_s, c.more);
        createInvoice();
        const QString guid = ctrl->GetNgGUID();
        QStringList expected;   // what the server is to store, in the order of the positions
        // The grid takes the typed text as the server keeps it.
        openEditor();
        TField *quantity = p("Ilosc");
        const int gridColumn = editor->GL->Model()->ColumnOfField(quantity);
        ASSERT_GE(gridColumn, 0);
        QStringList before;
        for (const QString &text : typed) {
            editor->Commands().AppendGoods(u"{G1}"_s);
            type(editor->GL, "Ilosc", text);
            positions()->Post();
            before << editor->GL->Model()->index(editor->GL->Model()->CurrentRow(), gridColumn).data().toString();
            expected << serverRounds(text, StoredQuantityDecimals);
        }
        editor.reset();
        // The window's quantity takes the decimals it allows, no more.
        {
            TESprzedaz window(ctrl);
            const int places = c.more ? std::max(c.decimals, StoredQuantityDecimals) : c.decimals;
            EXPECT_EQ(window.EIlosc->decimals(), places);
            window.ETowar->setCurrentIndex(window.ETowar->findData(u"{G1}"_s));
            for (const QString &text : typed) {
                QString allowed = text.contains(u',') ? text.left(text.indexOf(u',') + 1 + places) : text;
                if (allowed.endsWith(u','))
                    allowed.chop(1);
                if (QString(allowed).remove(u'0').remove(u',').isEmpty())
                    continue;   // no quantity: no position
                auto *edit = window.EIlosc->findChild<QLineEdit *>();
                ASSERT_NE(edit, nullptr);
                edit->selectAll();
                QTest::keyClicks(edit, allowed);
                window.EIlosc->interpretText();
                window.BtnDodaj->click();
                expected << serverRounds(allowed, places);
            }
            const QAbstractItemModel *list = window.GridPozycje->model();
            for (int row = typed.size(); row < list->rowCount(); ++row)
                before << list->index(row, 3).data().toString();
        }
        ASSERT_TRUE(module->SaveDocument()) << shown().toStdString();
        module->ResetController();
        const QStringList stored =
            probe(u"SELECT GROUP_CONCAT(CAST(ilosc AS CHAR) ORDER BY lp SEPARATOR '|') FROM oppo WHERE GUIDNg = '%1'"_s.arg(guid))
                .split(u'|');
        EXPECT_EQ(stored, expected) << "the server keeps the typed quantities as it rounds them";
        QStringList shownByServer;
        for (const QString &value : stored)
            shownByServer << storedQuantityShown(value, c.decimals);
        EXPECT_EQ(before.join(u'|').replace(QChar(0xA0), u' '), shownByServer.join(u'|')) << "before the save";
        // Opened again, both windows show the stored quantities.
        ASSERT_TRUE(ctrl->ExecuteAction(18, Variant(guid), false)) << shown().toStdString();
        QStringList after;
        {
            TESprzedaz window(ctrl);
            const QAbstractItemModel *list = window.GridPozycje->model();
            for (int row = 0; row < list->rowCount(); ++row)
                after << list->index(row, 3).data().toString();
        }
        openEditor();
        for (int row = 0; row < editor->GL->Model()->rowCount(); ++row)
            after << editor->GL->Model()->index(row, editor->GL->Model()->ColumnOfField(p("Ilosc"))).data().toString();
        editor.reset();
        module->ResetController();
        EXPECT_EQ(after.join(u'|').replace(QChar(0xA0), u' '), (shownByServer + shownByServer).join(u'|'))
            << "opened again";
    }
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

    // "Przelicz ilość": the goods' converters into the position's unit; the
    // quantity through the chosen one (12 pieces a carton, 3 cartons), which
    // the position keeps; the typed numerator never reaches the converter.
    {
        TDTowary goods;
        Services::Install<TDBPlacesPrzeliczniki>(CreatePlace<TDBPlacesPrzeliczniki>(goods.ShlPrzeliczniki));
        const auto release = qScopeGuard([] { Services::Install<TDBPlacesPrzeliczniki>(nullptr); });
        positions()->First();
        const int unit = p("jednostka")->AsInteger();
        exec(QStringLiteral("INSERT INTO przeliczniki (GUID, idntowr, opis, jedn_wej, jedn_wyj, licz_L, licz_M) VALUES "
                            "('{PR-K}', '{G1}', 'Karton 12 szt.', 0, %1, 12, 1), ('{PR-P}', '{G1}', 'Paleta', 0, %1, 480, 1)")
                 .arg(unit));
        EXPECT_TRUE(editor->ActionPrzelicznik->isVisible());
        WhenModalShown([](QWidget *w) {
            auto *d = qobject_cast<TECalcFieldGL *>(w);
            ASSERT_NE(d, nullptr);
            TDataSet *conv = d->GL->DataSet();
            ASSERT_TRUE(conv->Locate(u"GUID"_s, Variant(u"{PR-K}"_s)));
            conv->Edit();
            conv->FieldByName(u"ilosc_L"_s)->SetAsFloat(3);
            conv->Post();
            EXPECT_TRUE(SavePicture(w, u"przelicz_ilosc.png"_s));
            EXPECT_TRUE(SaveLargePicture(w, u"przelicz_ilosc_large.png"_s));
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(d, &enter);
        });
        editor->ActionPrzelicznik->trigger();
        positions()->First();
        EXPECT_DOUBLE_EQ(p("Ilosc")->AsFloat(), 36.0);
        EXPECT_EQ(p("przelicznik_GUID")->AsString(), u"{PR-K}"_s);
        EXPECT_DOUBLE_EQ(p("przelicznik")->AsFloat(), 12.0);
        EXPECT_DOUBLE_EQ(p("ilosc_L_do_przeliczen")->AsFloat(), 3.0);
        EXPECT_EQ(goods.cdsPrezliczniki->ChangeCount(), 0);
        // A goods without converters is told so.
        exec("DELETE FROM przeliczniki WHERE idntowr = '{G1}'");
        editor->ActionPrzelicznik->trigger();
        EXPECT_TRUE(shown().contains(u"Towar nie ma przeliczników do jednostki tej pozycji."_s)) << shown().toStdString();
    }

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

// A document of many positions (the save hands new rows of a large batch to
// the server's routine) is saved from the sales window's positions and
// opened again with every row as the window showed it before the save, in
// the same order, and as the server stores it.
TEST_F(PositionsWindows, ADocumentOfManyPositionsOpensAgainWithEveryRowAsSaved)
{
    exec("UPDATE TowrPo SET ilosc = 100000");
    createInvoice();
    const QString guid = ctrl->GetNgGUID();
    openEditor();
    constexpr int Rows = 150;
    const char *goods[] = {"{G1}", "{S1}", "{Q1}"};
    for (int i = 0; i < Rows; ++i)
        position(goods[i % 3], 1 + (i * 7) % 13 + (i % 4) * 0.25, 2 + (i * 5) % 17, i % 5 == 0 ? 10 : 0);
    editor.reset();
    // Every row of the window's list, each cell as shown.
    const auto rows = [](const QAbstractItemModel *list) {
        QStringList out;
        for (int row = 0; row < list->rowCount(); ++row) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << list->index(row, c).data().toString();
            out << cells.join(u'|');
        }
        return out;
    };
    QStringList before;
    {
        TESprzedaz window(ctrl);
        before = rows(window.GridPozycje->model());
    }
    ASSERT_EQ(before.size(), Rows);
    ASSERT_TRUE(module->SaveDocument()) << shown().toStdString();
    module->ResetController();
    EXPECT_EQ(probe(u"SELECT CONCAT(COUNT(*), '|', COUNT(DISTINCT lp), '|', SUM(M.n)) FROM oppo P LEFT JOIN "
                    u"(SELECT guid, COUNT(*) AS n FROM oppo_mag GROUP BY guid) M ON M.guid = P.GUID WHERE P.GUIDNg = '%1'"_s
                        .arg(guid)),
              u"%1|%1|%1"_s.arg(Rows))
        << "every position stored once with its movement row out of the warehouse";
    ASSERT_TRUE(ctrl->ExecuteAction(18, Variant(guid), false)) << shown().toStdString();
    TESprzedaz window(ctrl);
    window.show();
    EXPECT_EQ(rows(window.GridPozycje->model()), before) << "opened again";
    QStringList typed;
    for (int i = 0; i < Rows; ++i)
        typed << u"%1|%2"_s.arg(QString::fromLatin1(goods[i % 3]))
                     .arg(1 + (i * 7) % 13 + (i % 4) * 0.25, 0, 'f', 2);
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(IdnTowr, '|', CAST(ilosc AS DECIMAL(9,2)) ORDER BY lp SEPARATOR ',') FROM oppo "
                    u"WHERE GUIDNg = '%1'"_s.arg(guid))
                  .split(u','),
              typed)
        << "stored in the order typed";
    EXPECT_TRUE(SavePicture(&window, u"sales_many_positions_100.png"_s));
    EXPECT_TRUE(SaveLargePicture(&window, u"sales_many_positions_150.png"_s));
    module->ResetController();
}
