/*
 * Edits the positions of a document's edit copy: rows open from shells borrowed from a shared data
 * module, appear in the grid and go back to the server through SendPending, which also reads the
 * totals again and checks changed prices. Commands with business logic go through m_actions, and
 * most then read the totals again. m_priceChecks collects rows whose price may need checking,
 * while m_currency and m_kurs come from the last totals read. The constructor must put its hooks
 * on the shared datasets before it starts the timer. Leaving the window sends what is pending,
 * drops positions without goods and keeps the layout, and the destructor takes the hooks off
 * again.
 */
#include "trade/editors/windows/E_OppoE.h"

#include "trade/editors/OppoGrupy.h"
#include "trade/editors/windows/FR_GV_po_grup_e.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/D_OpngE.h"
#include "trade/editors/EditCopyCall.h"
#include "trade/editors/OppoEActions.h"
#include "trade/editors/windows/E_CalcRabatWstecz.h"
#include "trade/editors/windows/E_GetEditVaraiant.h"
#include "trade/editors/windows/E_PoGoodsSearch.h"
#include "trade/editors/windows/E_SelTowrInst.h"
#include "trade/editors/windows/G_OppoZmpo.h"
#include "trade/editors/windows/OppoELayout.h"

#include "trade/positions/PositionPanels.h"
#include "trade/documents/QuantityPrecision.h"

#include "goods/prices/PositionPrices.h"
#include "goods/towary/GoodsCodes.h"
#include "goods/towary/GoodsSearch.h"
#include "goods/towary/ShlEECeny.h"
#include "goods/towary/windows/FGL_TowrPo.h"
#include "trade/documents/OPNGInfo.h"
#include "trade/documents/VatRates.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "goods/zestawienia/windows/DBPlacesZObrotyTowaru.h"

#include "dictionaries/slowniki/C_Slowniki.h"
#include "dictionaries/slowniki/windows/DBPlacesMagazyny.h"
#include "dialogs/EDBChoice.h"
#include "grids/JDBGrid.h"

#include "collector/CollectorEvid.h"
#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/DbGuiSupport.h"
#include "services/ErrorReporting.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "stored/JProfile.h"
#include "stored/Upodobania.h"
#include "ui/Button.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <ranges>
#include <string_view>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The positions grid's columns (field, caption, width).
struct TOppoColumn {
    // Both point at literals, converted with QString::fromUtf16 where they are used. The name is
    // looked up with FindField, so a column the dataset lacks is skipped without an error.
    const char16_t *name, *label;
    int width;
};

// The order here is the order in the grid, since setupPositionColumns numbers the fields as it
// walks the table. rowChanged walks it too: a column added here is closed on a position taken over
// from another document unless its name is also in AttachedEditable.
const TOppoColumn PositionColumns[] = {
    {u"Tag", u"Zazn.", 4},
    {u"lp", u"Lp", 4},
    {u"towrsymb", u"Symbol", 14},
    {u"towrnazwa", u"Nazwa", 28},
    {u"ilosc", u"Ilość", 9},
    {u"jednostka", u"J.m.", 5},
    {u"cenanet", u"Cena netto", 11},
    {u"cenabrt", u"Cena brutto", 11},
    {u"rabat", u"Rabat", 7},
    {u"CenaNetWalzRab", u"Cena z rabat.", 11},
    {u"wartnetWal", u"Wart.Net.(wal.)", 12},
    {u"wartvat", u"Wart. VAT", 10},
    {u"wartnet", u"Wart. netto", 12},
    {u"wartbrt", u"Wart. brutto", 12},
    {u"pkwiu", u"PKWiU", 10},
    {u"towrnazwa2", u"Nazwa towaru/usługi 2", 20},
};

// The stock-taking grid's columns (kind 39): the quantity recorded, the
// difference and the quantity counted of each position.
const TOppoColumn StockTakingColumns[] = {
    {u"lp", u"Lp", 4},
    {u"towrsymb", u"Symbol", 14},
    {u"iloscbylo", u"Ile było", 9},
    {u"ilosc", u"+/-", 9},
    {u"iloscjest", u"Ile jest", 9},
    {u"cenanet", u"Cena zakupu", 11},
    {u"wartnetwal", u"Wart net wal", 12},
    {u"towrnazwa", u"Nazwa", 28},
    {u"nrDostawy", u"Nr dostawy", 12},
    {u"kod_partii", u"Kod partii", 10},
    {u"nrZlecenia", u"nr zlecenia", 12},
    {u"lokalizacja1", u"Lokalizacja 1", 12},
};
// Closed for typing on a stock-taking document. The quantities ilosc and iloscjest, the price and
// the value are absent from the list on purpose of rowChanged's loop, which closes just what is
// named here.
const QStringList StockTakingFixed = {u"towrsymb"_s,   u"iloscbylo"_s,  u"towrnazwa"_s,   u"nrDostawy"_s,
                                      u"kod_partii"_s, u"nrZlecenia"_s, u"lokalizacja1"_s};
constexpr int StockTakingKind = 39;

// The columns a position taken over from another document may still change.
const QStringList AttachedEditable = {u"idnvat"_s,     u"rabat"_s,   u"cenanet"_s, u"CenaNetWalzRab"_s, u"cenabrt"_s,
                                      u"wartnetWal"_s, u"wartnet"_s, u"wartbrt"_s, u"towrnazwa2"_s,     u"lp"_s};

// The place in the list is the value: RunBulk preselects by the row's Rodzaj_Przeliczenia and
// passes the chosen index on as a number, so the third entry goes out as "2". New kinds belong at
// the end; reordering would change the meaning of stored numbers.
const QStringList CalculationKinds = {u"Od ceny do wartości"_s,
                                      u"Od wartości do ceny"_s,
                                      u"Od wartości do rabatu"_s,
                                      u"Od brutto do netto (fiskalny)"_s,
                                      u"Od wartosci brutto do netto"_s,
                                      u"Od ceny brutto do netto "_s,
                                      u"Od wartości do ceny z edyt. vat"_s,
                                      u"Od ceny brutto do netto POS"_s};

// Indexed like CalculationKinds, here against the field TypSymbolow: the first entry is 0 and the
// last is 4.
const QStringList SymbolKinds = {u"Symbol z karty"_s, u"Symbol producenta "_s, u"Symbol producenta 2"_s,
                                 u"Symbol dla kontrahenta"_s, u"Symbol alternatywny z oferty"_s};

// The user's warehouses joined by ",", empty when he sees all of them.
QString oppoUserWarehouses()
{
    // OpenStock gets this result as its warehouse filter, so a user without a restriction is
    // served by the empty text instead of a full list.
    if (TPositionPanels::AllWarehousesVisible())
        return {};
    QString list;
    auto *place = dynamic_cast<TDBPlacesMagazyny *>(PlaceMagazyny());
    if (auto *shell = place ? dynamic_cast<TShlMagazyny *>(place->GetShell()) : nullptr)
        shell->GetWarehouseList(0, list);
    return list;
}

// Text of a field in the current row. A null, closed or empty dataset and a field that does not
// exist all give the empty text, so callers can test a GUID or goods key with isEmpty() and need
// no checks of their own.
QString rowText(TDataSet *ds, const QString &field)
{
    TField *f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(field) : nullptr;
    return f ? f->AsString() : QString();
}

}   // namespace

// Works in a fixed order: the dialogs, the borrowed shells and m_actions, the widgets and their
// signals, and only then the rows. Without a document GUID or positions it stops after the
// widgets, leaving a window with no data, no layout and no running timer; the other methods
// therefore test for null or for a closed dataset.
TEOppoE::TEOppoE(const QString &Guid, bool NewDocument, QWidget *owner)
    : TDialogForm(owner),
      Pages(new QTabWidget),
      GridPozycje(nullptr),
      GridEgzemplarze(nullptr),
      GLZmPoSynch(nullptr),
      LabelRazem(new QLabel),
      LabelWalidacja(new QLabel),
      BtnDlaZaznaczonych(new QToolButton),
      BtnZaznaczanie(new QToolButton),
      m_guid(Guid),
      m_source(std::make_unique<TDataSource>()),
      m_instancesSource(std::make_unique<TDataSource>()),
      m_ordersSource(std::make_unique<TDataSource>())
{
    setObjectName(u"EOppoE"_s);
    SetCaption(u"Pozycje dokumentu"_s);
    // The commands call these members and not the dialogs themselves, so another choice can be put
    // in their place without touching a command. Each returns false for a cancelled choice, and
    // the command then ends without a change.
    ChooseRecord = [](const QString &caption, TDataSet *rows) { return ExecuteDBChoice(caption, rows, 420, 360); };
    ChooseGoodsFor = [](const QString &text, QString &goods) { return TEPoGoodsSearch::Execute(text, goods); };
    FindGoodsOnServer = [](int warehouse, QString &goods) { return GoodsFindByPattern(goods, warehouse, true); };
    // The value is written back only after the dialog was accepted with something in it; on cancel
    // the caller's start value stays as it was.
    AskNumber = [](const QString &caption, double &value) {
        Variant v(value);
        if (ExecuteGetEditVariant(caption, u"Wartość rabatu:"_s, 6, v) != 1 || !v.HasValue())
            return false;
        value = v.ToDouble();
        return true;
    };
    BackCalculate = [](double &rabat, const QString &waluta, double cena, double kurs, double poRabacie) {
        return ExecuteCalcRabatWstecz(rabat, waluta, cena, kurs, poRabacie) == 1;
    };
    ChooseKontrahentFor = [](QString &kontr) {
        TDBPlacesKontrahent *place = PlaceKontrahent();
        if (!place) {
            ScreenWarning(u"Lista kontrahentów nie jest dostępna."_s);
            return false;
        }
        Variant key(kontr);
        if (!place->GUI_Choice(key, u"Wybierz kontrahenta"_s))
            return false;
        kontr = key.ToString();
        return true;
    };
    ChooseInstance = [](QString &row, QString &goodsOut, const QString &goods, int warehouse, const QString &kontr) {
        return TESelTowrInst::Execute(row, goodsOut, goods, 0, warehouse, kontr, -1, -1);
    };

    // The three shells are the module's, shared with whatever else works on the copy; the form
    // keeps plain pointers and does not delete them. With an empty GUID the module is not attached
    // at all.
    if (!m_guid.isEmpty()) {
        if (TDOpngE *module = DOpngE()) {
            module->Attach();
            m_header = module->Header;
            m_positions = module->Positions;
            m_instances = module->Instances;
        }
    }
    // Created even when the shells are null, because rowChanged and the commands call m_actions
    // without testing the pointer.
    m_actions = std::make_unique<TOppoEActions>(m_header, m_positions, m_instances);

    auto *layout = new QVBoxLayout(this);
    auto *tools = new QToolBar;
    tools->setObjectName(u"ToolBarPozycje"_s);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(tools);
    GridPozycje = new TGridList;
    GridPozycje->setObjectName(u"GVpo"_s);
    GridPozycje->SetOption(dgEditing, true);
    GridPozycje->SetSearchOnTyping(false);
    GridPozycje->SetEmptyText(u"<Brak danych>"_s);
    GridPozycje->SetDataSource(m_source.get());
    GridEgzemplarze = new TGridList;
    GridEgzemplarze->setObjectName(u"GVpoEg"_s);
    GridEgzemplarze->SetOption(dgRowSelect, true);
    GridEgzemplarze->SetEmptyText(u"<Brak danych>"_s);
    GridEgzemplarze->SetDataSource(m_instancesSource.get());
    Pages->setObjectName(u"PageControl"_s);
    auto *positionsPage = new QWidget;
    auto *positionsLayout = new QVBoxLayout(positionsPage);
    positionsLayout->setContentsMargins(0, 0, 0, 0);
    PanelGLZmPoSynch = new QWidget;
    PanelGLZmPoSynch->setObjectName(u"PanelGLZmPoSynch"_s);
    auto *ordersLayout = new QVBoxLayout(PanelGLZmPoSynch);
    ordersLayout->setContentsMargins(0, 0, 0, 0);
    ordersLayout->addWidget(new QLabel(u"Panel zamówień pozwiązanych"_s));
    GLZmPoSynch = new TGridList;
    GLZmPoSynch->setObjectName(u"GLZmPoSynch"_s);
    GLZmPoSynch->SetOption(dgRowSelect, true);
    GLZmPoSynch->SetDataSource(m_ordersSource.get());
    GLZmPoSynch->setMaximumHeight(110);
    ordersLayout->addWidget(GLZmPoSynch);
    PanelGLZmPoSynch->setVisible(false);
    positionsLayout->addWidget(PanelGLZmPoSynch);
    // The bottom panel: the goods module's frames of the current goods'
    // stock per warehouse and its prices.
    FRDP1 = new QWidget;
    FRDP1->setObjectName(u"FRDP1"_s);
    FGLTowrPo = new TFGLTowrPo(FRDP1);
    FGLTowrCennikPoz = new TFGLTowrCennik(FRDP1);
    FGLTowrCennikPoz->setObjectName(u"FGLTowrCennikPoz"_s);
    GridStan = FGLTowrPo->GL;
    GridStan->SetOption(dgRowSelect, true);
    GridStan->SetEmptyText(u"<Brak danych>"_s);
    FGLTowrCennikPoz->GL->SetOption(dgRowSelect, true);
    FGLTowrCennikPoz->GL->SetEmptyText(u"<Brak danych>"_s);
    FGLTowrCennikPoz->GL->Model()->SetColumnFieldNames(
        {u"KlasaStr"_s, u"CenaPLN"_s, u"CenaBrtPLN"_s, u"waluta"_s, u"cena"_s, u"waznoscdo"_s});
    FGLTowrCennikPoz->GL->Model()->SetColumnTitles({u"Klasa cenowa"_s, u"Cena netto PLN"_s, u"Cena brutto PLN"_s,
                                                    u"Waluta"_s, u"Cena w walucie"_s, u"Ważna do"_s});
    FGLTowrCennikPoz->GL->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    {
        auto *stockBox = new QVBoxLayout;
        stockBox->addWidget(new QLabel(u"Stan w magazynach"_s, FRDP1));
        stockBox->addWidget(FGLTowrPo, 1);
        auto *priceBox = new QVBoxLayout;
        priceBox->addWidget(new QLabel(u"Ceny towaru/usługi"_s, FRDP1));
        priceBox->addWidget(FGLTowrCennikPoz, 1);
        auto *panelRow = new QHBoxLayout(FRDP1);
        panelRow->setContentsMargins(0, 0, 0, 0);
        panelRow->addLayout(stockBox, 3);
        panelRow->addLayout(priceBox, 2);
    }
    // Hidden is more than looks: RefreshStock treats a stock grid that is not visible as "no
    // goods", so a closed panel costs no stock or price queries while the user moves through the
    // rows.
    FRDP1->setVisible(false);
    auto *split = new QSplitter(Qt::Vertical);
    split->setObjectName(u"SplitterStan"_s);
    split->addWidget(GridPozycje);
    split->addWidget(FRDP1);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    positionsLayout->addWidget(split, 1);
    LabelWalidacja->setObjectName(u"c_valid"_s);
    LabelWalidacja->setWordWrap(true);
    LabelWalidacja->setVisible(false);
    positionsLayout->addWidget(LabelWalidacja);
    Pages->addTab(positionsPage, u"  &1 Pozycje"_s);
    Pages->addTab(GridEgzemplarze, u"&2 Egzemplarze"_s);
    layout->addWidget(Pages, 1);
    LabelRazem->setObjectName(u"LabelRazem"_s);
    layout->addWidget(LabelRazem);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *close = new TButton(u"&Zamknij"_s, mrOk, this);
    close->setObjectName(u"BtnZamknij"_s);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // Must come before the tool bars and menus below, which take the action pointers it fills in.
    // In the same way buildBulkMenu has to run before its menu is given to the button.
    buildActions();
    for (QAction *a : {ActionNowa, ActionUsun, ActionChoiceTowar})
        tools->addAction(a);
    MenuZaznaczanie = new QMenu(u"Zaznaczanie"_s, this);
    MenuZaznaczanie->setObjectName(u"MenuZaznaczanie"_s);
    MenuZaznaczanie->addActions({ActionCheck, ActionUnCheck, ActionCheckAll, ActionUnCheckAll});
    BtnZaznaczanie->setObjectName(u"BtnZaznaczanie"_s);
    BtnZaznaczanie->setText(u"Zaznaczanie"_s);
    BtnZaznaczanie->setMenu(MenuZaznaczanie);
    BtnZaznaczanie->setPopupMode(QToolButton::InstantPopup);
    tools->addWidget(BtnZaznaczanie);
    buildBulkMenu();
    BtnDlaZaznaczonych->setObjectName(u"BtnDlaZaznaczonych"_s);
    BtnDlaZaznaczonych->setText(u"Dla zaznacz."_s);
    BtnDlaZaznaczonych->setMenu(MenuDlaZaznaczonych);
    BtnDlaZaznaczonych->setPopupMode(QToolButton::InstantPopup);
    tools->addWidget(BtnDlaZaznaczonych);
    tools->addAction(ActionGetInstancje);
    // What the form shows sits beside the pages' tabs, so that the commands'
    // tool bar keeps every button on a small screen at a large font.
    auto *view = new QToolBar;
    view->setObjectName(u"ToolBarWidok"_s);
    view->setToolButtonStyle(Qt::ToolButtonTextOnly);
    view->addAction(ActionPokazDolnyPanel);
    // Creates BtnWidok, so it has to run before the button is added to the tool bar. The button's
    // visibility is then set on the QAction that addWidget returns, because a QToolBar shows and
    // hides its widgets through their actions.
    buildLayoutActions();
    // Layouts live in the user's profile: without it there is nothing to keep.
    view->addWidget(BtnWidok)->setVisible(Profiles() != nullptr);
    Pages->setCornerWidget(view, Qt::TopRightCorner);

    // With this policy Qt builds the grid's context menu from the actions added to the grid, in
    // the order they are added, so the list below is also the menu's order.
    GridPozycje->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction *a :
         {ActionChoiceTowar, ActionChoiceTowrFromServer, ActionGetInstancje, ActionInsertInstancjeFromCollector,
          ActionAddUwagi, ActionCalcRabatWstecz,
          ActionRozbijNaPozycje, ActionPrzesortujLP, ActionEdittowrnazwa2, ActionOdepnij, ActionShowObrotyForTowar,
          ActionObrotyTowarKontrah, ActionChoiceKontrahent, ActionCheckNurkowanie})
        GridPozycje->addAction(a);
    GridPozycje->addAction(MenuDlaZaznaczonych->menuAction());

    GridPozycje->OnGetCellParams = [this](TGridList *, TField *, QColor &background, QFont &) {
        TDataSet *ds = Positions();
        TField *tag = ds ? ds->FindField(u"Tag"_s) : nullptr;
        if (tag && tag->AsInteger() > 0)
            background = QColor(0xDF, 0xDF, 0xDF);
    };
    // Dark blue marks rows whose FullEditing is null or 0. When the dataset has no such field the
    // colour is left alone.
    GridPozycje->OnGetCellTextColor = [this](TGridList *, TField *, QColor &text) {
        TDataSet *ds = Positions();
        TField *full = ds ? ds->FindField(u"FullEditing"_s) : nullptr;
        if (full && (full->IsNull() || full->AsInteger() == 0))
            text = QColor(Qt::darkBlue);
    };
    // Alt+Down is tried first, for entry in an auxiliary unit; only a key still unhandled is
    // offered to typedIntoGoods. Setting handled keeps the grid from also using the key as the
    // start of ordinary cell typing.
    GridPozycje->OnKeyPress = [this](TGridList *, QKeyEvent *e, bool &handled) {
        if (!handled && e->key() == Qt::Key_Down && e->modifiers() == Qt::AltModifier)
            handled = AuxUnitInput();
        if (!handled && typedIntoGoods(e->key(), e->text()))
            handled = true;
    };
    m_source->OnDataChange = [this](TDataSource *, TField *field) {
        // A change without a field means that the row or the whole dataset changed, so the column
        // access, validation text and stock are worked out again. A change with a field is an edit
        // of one value and falls through to the price bookkeeping.
        if (!field) {
            rowChanged();
            return;
        }
        // A price, discount, goods or price list the user changed: the
        // position's price is checked against its cost once it reached the
        // server (which prices new goods).
        static const QStringList priced = {u"cenanet"_s, u"rabat"_s, u"idntowr"_s, u"idncennik"_s};
        TDataSet *ds = Positions();
        if (ds && (ds->State() == dsEdit || ds->State() == dsInsert) &&
            priced.contains(field->FieldName(), Qt::CaseInsensitive)) {
            // Remembered by GUID and not by row position: by the time the row has reached the
            // server, another row may be current. A set also makes several changes to one position
            // a single check.
            const QString guid = rowText(ds, u"GUID"_s);
            if (!guid.isEmpty())
                m_priceChecks.insert(guid);
        }
    };

    m_postTimer = new QTimer(this);
    m_postTimer->setInterval(400);
    // The rows typed in the grid go to the server while the user pauses,
    // so that their values show at once: a row whose cells were left (by
    // Return or another cell) is posted and sent; never a cell still being
    // typed.
    connect(m_postTimer, &QTimer::timeout, this, [this] {
        TDataSet *ds = Positions();
        TClientDataSet *cds = m_positions ? m_positions->GetClientDataSet() : nullptr;
        // A cell editor open in the grid holds the focus.
        QWidget *focus = QApplication::focusWidget();
        // The grid itself holding the focus is not typing; a focused child widget inside it is the
        // open cell editor. Without the difference the timer would either post half-typed values
        // or send nothing while the grid is in use.
        const bool typing = focus && focus != GridPozycje && GridPozycje->isAncestorOf(focus);
        if (!ds || !ds->Active() || !cds || typing)
            return;
        // Two cases are sent: a row still in edit with changes, and posted rows not yet sent. A
        // row in insert state is left alone by the timer and waits for an explicit SendPending.
        if (ds->State() == dsEdit && ds->Modified())
            SendPending();
        else if (ds->State() == dsBrowse && cds->ChangeCount() > 0)
            SendPending();
    });
    connect(Pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1 && m_instances && m_instances->GetDataSet() && m_instances->GetDataSet()->Active())
            guarded([this] { m_instances->RefreshKeepPosition(); });
        // The grouping page shows the server's groups of what was sent; the
        // positions read again when it is left carry their groups.
        static constexpr int NoPage = -1;
        // The grouping page is created only for documents that allow it, later in the constructor,
        // so its index is looked up at each switch. NoPage (-1) ends the handler when the page
        // does not exist.
        const int grouping = PanelGrupowanie ? Pages->indexOf(PanelGrupowanie) : NoPage;
        if (grouping == NoPage)
            return;
        if (page == grouping) {
            // Pending rows go first, because the groups are read from the server and would
            // otherwise miss what was just typed.
            guarded([this] {
                SendPending();
                FRGV_po_grup_e->Refresh();
            });
        } else if (m_groupingShown) {
            // The frame is unbound before the positions are read again. m_groupingShown limits
            // this to really leaving the grouping page: going from page 1 to page 0 does not read
            // the list again.
            FRGV_po_grup_e->Unbind();
            guarded([this] { m_positions->RefreshKeepPosition(); });
        }
        m_groupingShown = page == grouping;
    });
    resize(1000, 560);

    // The window stays usable as an empty shell from here. The timer has not been started and
    // m_source has no dataset, which is how the destructor knows that there is nothing to restore.
    if (!m_positions || m_guid.isEmpty())
        return;
    // A failure in this block is shown by guarded and the constructor goes on, hence the test for
    // an active dataset right after it.
    guarded([this] {
        std::unique_ptr<TClientDataSet> head = EditCopyWork().OpenQueryOwned(
            u"SELECT fvrudowz, rodzaj FROM opng_e WHERE GUID = %1"_s.arg(TEditCopyCall::Quoted(m_guid)));
        if (head->IsEmpty())
            throw Exception(u"Dokument nie ma kopii edycyjnej."_s);
        // The kind and the flag are set before the rows are opened and are needed again below:
        // Rodzaj selects the columns and the page title, FvRuDoWz decides whether a new document
        // gets its first row.
        m_positions->Header = m_header;
        m_positions->FvRuDoWz = head->FieldByName(u"fvrudowz"_s)->AsInteger();
        m_positions->Rodzaj = head->FieldByName(u"rodzaj"_s)->AsInteger();
        if (m_header)
            m_header->OpenPositions(0, m_guid);
        else
            m_positions->DocumentGuid = m_guid;
        // The marks live in the rows' Tag field, the same field the marking commands name and the
        // row background reads.
        m_positions->CheckMode = TPersistentDataSetShell::ckmCheckField;
        m_positions->CheckFieldName = u"Tag"_s;
    });
    if (!Positions() || !Positions()->Active())
        return;
    if (m_positions->Rodzaj == StockTakingKind)
        Pages->setTabText(0, u"  &1 Inwentaryzacja"_s);
    // The rows in the order of their numbers (a split position's copies
    // after it), which the renumbering follows.
    if (TClientDataSet *cds = m_positions->GetClientDataSet()) {
        // The index is the shared dataset's, so the previous one is kept for the destructor. With
        // "lp;idn" the rows (2, 15), (1, 10), (2, 11) appear as (1, 10), (2, 11), (2, 15): by
        // number first, rows of equal number by idn.
        m_positionsIndex = cds->IndexFieldNames();
        cds->SetIndexFieldNames(u"lp;idn"_s);
    }
    setupPositionColumns();
    // The earlier handler is kept and called first, then the columns are set up again, since each
    // opening may bring the fields back without the form's labels and widths. The lambda holds
    // this form's pointer, so the destructor must put the old handler back before the form is
    // gone.
    m_positionsAfterOpen = Positions()->AfterOpen;
    Positions()->AfterOpen = [this](TDataSet *ds) {
        if (m_positionsAfterOpen)
            m_positionsAfterOpen(ds);
        setupPositionColumns();
    };
    // Set only after the index and the handler have been replaced: the destructor takes a dataset
    // in m_source as the sign that both must be restored. The instances and m_instancesSource
    // below follow the same rule.
    m_source->SetDataSet(Positions());
    if (m_instances && m_instances->GetDataSet() && m_instances->GetDataSet()->Active()) {
        setupInstanceColumns();
        m_instancesAfterOpen = m_instances->GetDataSet()->AfterOpen;
        m_instances->GetDataSet()->AfterOpen = [this](TDataSet *ds) {
            if (m_instancesAfterOpen)
                m_instancesAfterOpen(ds);
            setupInstanceColumns();
        };
        m_instancesSource->SetDataSet(m_instances->GetDataSet());
    }
    // The orders the positions realise.
    if (TDOpngE *module = DOpngE()) {
        guarded([module] { module->LoadLinkedOrders(); });
        // The panel was created hidden and appears only when there are linked orders to show, so a
        // document without them keeps the room for its positions.
        if (module->cdsZmPoSynch && !module->cdsZmPoSynch->IsEmpty()) {
            const TOppoColumn widths[] = {{u"nrzamw", u"Nr zamów.", 14},
                                          {u"nrzamwkontr", u"Nr zamów. kontrahenta", 18},
                                          {u"terminrealizacji", u"Termin realiz.", 11},
                                          {u"Ilosc", u"Ilość", 9},
                                          {u"zrealizowano", u"Zrealizowano", 10}};
            for (const TOppoColumn &c : widths)
                if (TField *f = module->cdsZmPoSynch->FindField(QString::fromUtf16(c.name)))
                    f->SetDisplayWidth(c.width);
            m_ordersSource->SetDataSet(module->cdsZmPoSynch.get());
            PanelGLZmPoSynch->setVisible(true);
        }
    }
    // Starts as false, so a failed check shows its message and simply leaves the document without
    // the grouping page.
    bool grouping = false;
    guarded([this, &grouping] { grouping = TOppoGrupy::AllowedFor(m_guid); });
    if (grouping) {
        PanelGrupowanie = new QWidget;
        PanelGrupowanie->setObjectName(u"PanelGrupowanie"_s);
        Pages->addTab(PanelGrupowanie, u"&3 Grupowane"_s);
        FRGV_po_grup_e = new TFRGV_po_grup_e;
        FRGV_po_grup_e->BindToPanel(m_guid, PanelGrupowanie, m_positions, true);
    }
    // Has to follow setupPositionColumns, because it takes the arrangement found in the dataset as
    // the starting point of the layout.
    LoadLayout();
    m_gui = new TGUI_EOppoZmpo(this);
    m_gui->PositionsDataSet = Positions();
    // The first row is offered only for a new document that is really empty and whose FvRuDoWz is
    // 0; any other document opens on what it already holds.
    if (NewDocument && Positions()->IsEmpty() && m_positions->FvRuDoWz == 0)
        ExecuteNew();
    ReloadTotals();
    rowChanged();
    // Started last, so that no tick sends rows while the form is still being put together.
    // ExecuteNew above may already have called SendPending, which restarts the timer only if it
    // was running.
    m_postTimer->start();
}

// The datasets outlive the form, so their handlers and index are given back first. Only then are
// the grids, frames and sources detached, so that nothing is left pointing at objects that die
// with the form.
TEOppoE::~TEOppoE()
{
    if (m_source->DataSet()) {
        Positions()->AfterOpen = m_positionsAfterOpen;
        if (TClientDataSet *cds = m_positions->GetClientDataSet())
            cds->SetIndexFieldNames(m_positionsIndex);
    }
    if (m_instancesSource->DataSet())
        m_instances->GetDataSet()->AfterOpen = m_instancesAfterOpen;
    GridPozycje->SetDataSource(nullptr);
    GridEgzemplarze->SetDataSource(nullptr);
    FGLTowrPo->SetDataSet(nullptr);
    FGLTowrCennikPoz->SetDataSet(nullptr);
    GLZmPoSynch->SetDataSource(nullptr);
    m_ordersSource->SetDataSet(nullptr);
    m_source->SetDataSet(nullptr);
    m_instancesSource->SetDataSet(nullptr);
}

TDataSet *TEOppoE::Positions() const { return m_positions ? m_positions->GetDataSet() : nullptr; }

// Gives null for a name the bulk menu does not have.
QAction *TEOppoE::BulkAction(const QString &Name) const { return m_bulk.value(Name); }

// Runs a piece of work so that a failure does not leave the event handler: EAbort ends it
// silently, another Exception is shown as text. Types outside these two pass through. The caller
// continues after a failure, so code that depends on the work must test its result, as the
// constructor does with the opened dataset.
void TEOppoE::guarded(const std::function<void()> &Work)
{
    try {
        Work();
    } catch (const EAbort &) {
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
    }
}

void TEOppoE::buildActions()
{
    // Builds one command. Adding the action to the form itself is what makes its shortcut work
    // when it sits in no visible menu or tool bar, and running the work through guarded gives
    // every command made here the same handling of errors.
    const auto make = [this](const QString &text, const QKeySequence &keys, const QString &name,
                             std::function<void()> work) {
        auto *a = new QAction(text, this);
        a->setObjectName(name);
        if (!keys.isEmpty())
            a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, [this, work] { guarded(work); });
        return a;
    };
    ActionNowa = make(u"Nowa pozycja"_s, QKeySequence(Qt::Key_Insert), u"ActionvprNew"_s, [this] { ExecuteNew(); });
    ActionUsun =
        make(u"Usuń"_s, QKeySequence(Qt::CTRL | Qt::Key_Delete), u"ActionvptDelete"_s, [this] { ExecuteDelete(); });
    ActionChoiceTowar = make(u"Lista &towarów"_s, QKeySequence(Qt::ALT | Qt::Key_F), u"ActionChoiceTowar"_s,
                             [this] { ChooseGoods(QString()); });
    ActionChoiceTowrFromServer =
        make(u"Szukaj na serwerze"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), u"ActionChoiceTowrFromServer"_s,
             [this] { ChooseGoodsFromServer(); });
    ActionCheckNurkowanie = make(u"Sprawdź czy ceny są wyższe od cen zakupu"_s, QKeySequence(),
                                 u"ActionCheckNurkowanie"_s, [this] { CheckAllPricesBelowCost(); });
    ActionCheck = make(u"Zaznacz"_s, QKeySequence(Qt::CTRL | Qt::Key_T), u"ActionCheck"_s, [this] {
        if (m_positions && Positions() && !Positions()->IsEmpty())
            m_positions->CheckRow(TPersistentDataSetShell::ckmCheckField, u"Tag"_s, true);
    });
    ActionUnCheck = make(u"Odznacz"_s, QKeySequence(Qt::CTRL | Qt::Key_U), u"ActionUnCheck"_s, [this] {
        if (m_positions && Positions() && !Positions()->IsEmpty())
            m_positions->UncheckRow(TPersistentDataSetShell::ckmCheckField, u"Tag"_s, true);
    });
    ActionCheckAll =
        make(u"Zaznacz wszystkie"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T), u"ActionCheckAll"_s, [this] {
            if (m_positions && Positions() && !Positions()->IsEmpty())
                m_positions->CheckAllRows(TPersistentDataSetShell::ckmCheckField, u"Tag"_s);
        });
    ActionUnCheckAll =
        make(u"Odznacz wszystkie"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U), u"ActionUnCheckAll"_s, [this] {
            if (m_positions && Positions() && !Positions()->IsEmpty())
                m_positions->UncheckAllRows(TPersistentDataSetShell::ckmCheckField, u"Tag"_s);
        });
    CollectorDevice = &TestCollectorDevice();
    ActionInsertInstancjeFromCollector =
        make(u"Wstaw egzemplarze z kolektora danych"_s, QKeySequence(Qt::Key_F4),
             u"ActionInsertInstancjeFromCollector"_s, [this] { InsertFromCollector(); });
    ActionGetInstancje = make(u"Dodaj instancje"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I),
                              u"ActionGetInstancje"_s, [this] { AddInstance(); });
    ActionPrzesortujLP = make(u"Ustaw lp wg aktualnego sortowania pozycji"_s, QKeySequence(), u"ActionPrzesorujLP"_s,
                              [this] { RenumberByView(); });
    ActionAddUwagi = make(u"Dodaj uwagę"_s, QKeySequence(Qt::CTRL | Qt::Key_W), u"ActionAddUwagi"_s, [this] {
        if (m_gui && Positions() && !Positions()->IsEmpty() && m_gui->EditPozycjaUwagi())
            SendPending();
    });
    ActionCalcRabatWstecz =
        make(u"Przelicz rabat wstecz..."_s, QKeySequence(), u"ActionCalcRabatWstecz"_s, [this] { CalcRabatWstecz(); });
    ActionPokazDolnyPanel = make(u"Stan w magazynach"_s, QKeySequence(), u"Pokadolnypanel1"_s, [this] {
        // The visibility must change first, since RefreshStock looks at it: switched on, it loads
        // the current goods' stock and prices; switched off, it lets them go.
        FRDP1->setVisible(ActionPokazDolnyPanel->isChecked());
        RefreshStock();
    });
    ActionPokazDolnyPanel->setCheckable(true);
    // The goods' turnover, and its turnover with the document's counterparty.
    ActionShowObrotyForTowar =
        make(u"Pokaż obroty towaru..."_s, QKeySequence(Qt::Key_F7), u"ActionShowObrotyForTowar"_s, [this] {
            const QString goods = rowText(Positions(), u"IdnTowr"_s);
            if (!goods.isEmpty())
                PlaceZObrotyTowaru()->ShowForGoods(goods, true);
        });
    const IUser *user = Services::Get<IUser>();
    // Open to administrators and to users with a level above 0 for the goods' turnover. With no
    // user service at all the command stays disabled.
    ActionShowObrotyForTowar->setEnabled(user && (user->IsAdministrator() || user->GetLevel(u"Obroty_Towaru"_s) > 0));
    ActionObrotyTowarKontrah = make(u"Obroty kontrahenta dla tego towaru"_s, QKeySequence(Qt::SHIFT | Qt::Key_F11),
                                    u"ActionObrotyTowarKontrah"_s, [this] {
                                        const QString goods = rowText(Positions(), u"IdnTowr"_s);
                                        if (goods.isEmpty())
                                            return;
                                        QString kontr;
                                        // Read from the copy when the command runs, because the
                                        // counterparty can be changed while this window is open.
                                        EditCopyWork().GetString(u"SELECT kontrGUID FROM opng_e WHERE GUID = "_s +
                                                                     TEditCopyCall::Quoted(m_guid),
                                                                 u"kontrGUID"_s, kontr);
                                        PlaceZObrotyTowaru()->ShowForGoodsAndCounterparty(goods, kontr, 0, true);
                                    });
    ActionRozbijNaPozycje = make(u"Rozbij na pozycje"_s, QKeySequence(), u"ActionRozbijNaPozycje"_s, [this] {
        TDataSet *ds = Positions();
        if (!ds || !ds->Active() || ds->IsEmpty())
            return;
        int count = 1;
        if (!Screen().ValueDialogs().ExecuteEditInteger(count, u"Rozbij na pozycje"_s, u"Na ile pozycji:"_s))
            return;
        m_actions->Multiply(rowText(ds, u"GUID"_s), count);
        ReloadTotals();
    });
    ActionEdittowrnazwa2 = make(u"Edytuj wartość pola towrnazwa2"_s, QKeySequence(), u"ActionEdittowrnazwa2"_s, [this] {
        TDataSet *ds = Positions();
        if (!ds || ds->IsEmpty())
            return;
        QString name = ds->FieldByName(u"towrnazwa2"_s)->AsString();
        if (!Screen().ValueDialogs().ExecuteEditMemo(name, u"Podaj drugą nazwę towaru"_s))
            return;
        // The memo may hold several lines but the field is one line: "A\r\nB" becomes "A B". The
        // result is cut to its first 250 characters; a shorter text is kept whole.
        name.remove(u'\r');
        name.replace(u'\n', u' ');
        if (ds->State() != dsEdit && ds->State() != dsInsert)
            ds->Edit();
        ds->FieldByName(u"towrnazwa2"_s)->SetAsString(name.left(250));
        ds->Post();
        SendPending();
    });
    ActionChoiceKontrahent = make(u"Wybierz kontrahenta"_s, QKeySequence(), u"ActionChoiceKontrahent"_s,
                                  [this] { ChooseKontrahent(); });
    ActionOdepnij =
        make(u"Odepnij pozycję od zamówienia/zlecenia"_s, QKeySequence(), u"ActionOdepnijPozODZamZlec"_s, [this] {
            TDataSet *ds = Positions();
            // Only a position that holds a GUIDzm has something to detach. Clearing that field is
            // the whole change, and it is sent at once.
            if (!ds || ds->IsEmpty() || rowText(ds, u"GUIDzm"_s).isEmpty())
                return;
            if (ds->State() != dsEdit && ds->State() != dsInsert)
                ds->Edit();
            ds->FieldByName(u"GUIDzm"_s)->SetAsString(QString());
            ds->Post();
            SendPending();
        });
}

void TEOppoE::buildBulkMenu()
{
    MenuDlaZaznaczonych = new QMenu(u"Dla zaznacz."_s, this);
    MenuDlaZaznaczonych->setObjectName(u"MenuDlaZaznaczonych"_s);
    // The name does double duty: it is the key for BulkAction and the action RunBulk passes on to
    // RunForTagged. A changed name here therefore changes what is executed, not just how the menu
    // item is called.
    const auto add = [this](const QString &name, const QString &caption) {
        QAction *a = MenuDlaZaznaczonych->addAction(caption);
        a->setObjectName(u"Bulk_"_s + name);
        m_bulk.insert(name, a);
        connect(a, &QAction::triggered, this, [this, name] { guarded([this, name] { RunBulk(name); }); });
    };
    add(u"SetRabatForTag"_s, u"Ustaw rabat"_s);
    add(u"ZwiekszRabatO"_s, u"Zwiększ rabat o (+/-) ..."_s);
    add(u"ZwiekszRabatRazy"_s, u"Zwiększ rabat (+/-) razy..."_s);
    add(u"ZmienaRabatOdCenyZRabat"_s, u"Zmiana rabatu od ceny z rabat. (+/-)"_s);
    add(u"SetVatForTag"_s, u"Ustaw VAT "_s);
    add(u"rodzaj_przeliczenia"_s, u"Ustaw rodzaj przeliczenia dla zaznaczonych"_s);
    add(u"rodzaj_przeliczenia.all"_s, u"Ustaw rodzaj przeliczenia dla wszystkich"_s);
    add(u"ZmianaIdnCennika"_s, u"Ustaw klase cenową"_s);
    add(u"ZmianaSymbolu"_s, u"Zmiana przypisanego symbolu"_s);
    add(u"Nalicz_Ceny_i_Rabat"_s, u"Nalicz cene i rabat"_s);
    MenuDlaZaznaczonych->addSeparator();
    add(u"delete.for.tag"_s, u"Usuń Zaznaczone"_s);
    add(u"delete.for.untag"_s, u"Usuń Niezaznaczone"_s);
    add(u"DeleteAllIloscIsZero"_s, u"Usuń wszystkie zerowe pozycje"_s);
    MenuDlaZaznaczonych->addSeparator();
    MenuKategorie = MenuDlaZaznaczonych->addMenu(u"Ustaw kategorię kolumnową"_s);
    MenuKategorie->setObjectName(u"MenuKategorie"_s);
    // Ten items over two groups of five: c = 0 to 4 are the counterparty's categories 1 to 5, c =
    // 5 to 9 the goods' categories 1 to 5. So c = 7 reads "Kategoria towaru 3". SetCategory splits
    // the same number in the same way, and both must change together.
    for (int c = 0; c < 10; ++c) {
        const QString caption = c < 5 ? u"Kategoria kontrahenta %1"_s.arg(c + 1) : u"Kategoria towaru %1"_s.arg(c - 4);
        QAction *a = MenuKategorie->addAction(caption);
        a->setObjectName(u"mnukatcol%1"_s.arg(c));
        connect(a, &QAction::triggered, this, [this, c] { guarded([this, c] { SetCategory(c); }); });
    }
}

// Runs at construction and after each opening of the positions. It hides all fields, shows those
// of the kind's table, sets the number formats and lays the user's arrangement over the result;
// that last step must stay last, or the form's own widths and order would overwrite it.
void TEOppoE::setupPositionColumns()
{
    TDataSet *ds = Positions();
    for (TField *f : ds->Fields())
        f->SetVisible(false);
    int index = 0;
    const bool stockTaking = m_positions->Rodzaj == StockTakingKind;
    // The two tables are arrays of different length, so they are reduced to a pair of pointers and
    // walked by one loop. Numbering only the fields that were found keeps the indexes without
    // gaps.
    const auto begin = stockTaking ? std::begin(StockTakingColumns) : std::begin(PositionColumns);
    const auto end = stockTaking ? std::end(StockTakingColumns) : std::end(PositionColumns);
    for (const TOppoColumn &c : std::ranges::subrange(begin, end))
        if (TField *f = ds->FindField(QString::fromUtf16(c.name))) {
            f->SetIndex(index++);
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf16(c.label));
            f->SetDisplayWidth(c.width);
        }
    // Prices and values with their grosze, as the totals show them.
    for (const char16_t *name : {u"cenabrt", u"wartvat", u"wartnet", u"wartbrt"})
        if (auto *f = dynamic_cast<TNumericField *>(ds->FindField(QString::fromUtf16(name))))
            f->SetDisplayFormat(name == std::u16string_view(u"cenabrt") ? u"###,###,##0.00##"_s
                                                                       : u"###,###,##0.00"_s);
    // Quantities with the document settings' quantity decimals, as the
    // classic editors show them (the prices keep the form's own texts).
    ApplyQuantityPrecision(ds, -1);
    // The currency amounts of a foreign-currency document show its symbol.
    for (const char16_t *name : {u"cenanet", u"CenaNetWalzRab", u"wartnetWal"})
        if (TField *f = ds->FindField(QString::fromUtf16(name)))
            f->OnGetText = [this](TField *field, QString &text, bool display) {
                if (field->IsNull()) {
                    text.clear();
                    return;
                }
                // The cell and its editor get different texts: 12.5 in a document in EUR is
                // displayed with two decimals and the symbol, as 12.50 EUR, while the editor gets
                // the bare number 12.5, which can be read back. Up to four decimals are kept in
                // both. m_currency is read at each call, so a currency found later by ReloadTotals
                // needs no new setup of the columns.
                text = FormatFloat(display ? u"###,###,##0.00##"_s : u"0.####"_s, field->AsFloat());
                if (display && !m_currency.isEmpty() && m_currency != u"PLN"_s)
                    text += u' ' + m_currency;
            };
    // The user's own arrangement over the form's columns, again after each read.
    if (m_layout && m_layoutLoaded)
        m_layout->ApplyToDataSet();
    // The column access and the validation text belong to the current row, which may be another
    // one after a new read.
    rowChanged();
}

// Shows only the listed fields. No index is set here, so the columns keep the dataset's own order
// and not the order of this table.
void TEOppoE::setupInstanceColumns()
{
    TDataSet *ds = m_instances->GetDataSet();
    for (TField *f : ds->Fields())
        f->SetVisible(false);
    const TOppoColumn shown[] = {{u"Grp", u"Towar/Usługa", 30},
                                 {u"Kod_Kreskowy", u"Kod kreskowy", 16},
                                 {u"nr_seryjny", u"Nr seryjny", 16},
                                 {u"uwagi", u"Uwagi", 20},
                                 {u"NazwiskoImiona", u"Nazwisko Imiona", 20}};
    for (const TOppoColumn &c : shown)
        if (TField *f = ds->FindField(QString::fromUtf16(c.name))) {
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf16(c.label));
            f->SetDisplayWidth(c.width);
        }
}

void TEOppoE::rowChanged()
{
    // The goods symbol is chosen, never typed; the PLN net value follows.
    TGridColumnAccess &access = GridPozycje->ColumnAccess();
    // The access depends on the kind and on the current row, so it is built from nothing each
    // time. Without the clearing, the limits of a taken-over position would stay on the next
    // ordinary one.
    access.Clear();
    access.Set(u"towrsymb"_s, false, true);
    access.Set(u"wartnet"_s, false, true);
    access.Set(u"Tag"_s, false, true);
    access.Set(u"CenaNetWalzRab"_s, false, true);
    if (m_positions && m_positions->Rodzaj == StockTakingKind) {
        for (const QString &name : StockTakingFixed)
            access.Set(name, false, false);
    } else if (m_actions->CurrentIsAttached()) {
        // AttachedEditable only spares a column from this loop; it does not open it.
        // CenaNetWalzRab and wartnet are on that list and still stay closed through the settings
        // above.
        for (const TOppoColumn &c : PositionColumns) {
            const QString name = QString::fromUtf16(c.name);
            if (!AttachedEditable.contains(name, Qt::CaseInsensitive))
                access.Set(name, false, true);
        }
    }
    showValidation();
    RefreshStock();
}

// Keeps the stock and price panel on the current row's goods. It is called on each row change, so
// it returns early whenever the goods are the same.
void TEOppoE::RefreshStock()
{
    TDataSet *ds = Positions();
    // A hidden grid counts as no goods, which frees the datasets below. isVisibleTo is asked
    // relative to the form, so the answer is right even before the window itself is on the screen.
    const QString goods = GridStan->isVisibleTo(this) ? rowText(ds, u"IdnTowr"_s) : QString();
    // The same goods are skipped only when their stock is really loaded. If the last query failed,
    // m_stock is null and the next call tries again.
    if (goods == m_stockGoods && (m_stock || goods.isEmpty()))
        return;
    m_stockGoods = goods;
    // The frames let go of the datasets before these are destroyed; the other order would leave
    // the grids with pointers to deleted data.
    FGLTowrPo->SetDataSet(nullptr);
    FGLTowrCennikPoz->SetDataSet(nullptr);
    m_stock.reset();
    m_prices.reset();
    if (goods.isEmpty())
        return;
    // The stock is assigned before the prices are asked for, so a failure with the prices still
    // lets the stock be shown below. Without a VAT field the gross prices are worked out with the
    // rate 0.
    guarded([this, &goods, ds] {
        m_stock = TPositionPanels::OpenStock(goods, oppoUserWarehouses());
        // The prices in PLN, net and gross by the position's VAT rate.
        TField *vat = ds->FindField(u"idnvat"_s);
        const double rate = vat ? VatRateOfIdVat(vat->AsInteger()).ToDouble() : 0.0;
        m_prices = TPositionPanels::OpenPrices(goods, LoggedPersonGUID(), TPositionPanels::PurchasePricesVisible(), rate,
                                               OPNGInfo().CenyBruttoWCenniku);
        if (m_prices)
            for (const char16_t *name : {u"CenaPLN", u"CenaBrtPLN", u"cena"})
                if (auto *price = dynamic_cast<TNumericField *>(m_prices->FindField(QString::fromUtf16(name))))
                    price->SetDisplayFormat(u"###,###,##0.00"_s);
        FGLTowrCennikPoz->SetDataSet(m_prices.get());
    });
    if (!m_stock)
        return;
    for (TField *f : m_stock->Fields())
        f->SetVisible(false);
    const TOppoColumn shown[] = {{u"IdnMagazynu", u"Mag.", 5},
                                 {u"Opis", u"Magazyn", 24},
                                 {u"ilosc", u"Stan", 10},
                                 {u"zarezerwowano", u"Zarezerw.", 10},
                                 {u"Dostepne", u"Dostępne", 10},
                                 {u"zamowiono", u"Zamówiono", 10},
                                 {u"Potencjalnie", u"Potencjalnie", 10},
                                 {u"Minimalnie", u"Minimum", 9},
                                 {u"Braki", u"Braki", 9},
                                 {u"Zamowic", u"Zamówić", 9}};
    int index = 0;
    for (const TOppoColumn &c : shown)
        if (TField *f = m_stock->FindField(QString::fromUtf16(c.name))) {
            f->SetIndex(index++);
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf16(c.label));
            f->SetDisplayWidth(c.width);
        }
    FGLTowrPo->SetDataSet(m_stock.get());
}

// Shows the messages the current row carries: with error "A" and warning "B" the label reads
// "Błędy:", A, "Ostrzeżenia:", B on separate lines. With neither, it is hidden and leaves its room
// to the grid.
void TEOppoE::showValidation()
{
    TDataSet *ds = Positions();
    const QString errors = rowText(ds, u"c_valid_err"_s), warnings = rowText(ds, u"c_valid_msg"_s);
    QString text;
    if (!errors.isEmpty())
        text += u"Błędy: \n"_s + errors + u"\n"_s;
    if (!warnings.isEmpty())
        text += u"Ostrzeżenia: \n"_s + warnings;
    LabelWalidacja->setText(text.trimmed());
    LabelWalidacja->setVisible(!text.isEmpty());
}

// Decides whether a key pressed in the grid opens a dialog in place of cell typing. True means the
// key was used up; false hands it back to the grid, which is also the answer after a refusal or a
// cancelled choice of goods.
bool TEOppoE::typedIntoGoods(int key, const QString &text)
{
    // The price after discount is not typed: a key there asks for it and
    // gives the discount.
    if (GridPozycje->GetSelectedFieldName().compare(u"CenaNetWalzRab"_s, Qt::CaseInsensitive) == 0 &&
        (key == Qt::Key_Backspace || (!text.isEmpty() && text.at(0).unicode() > 31))) {
        guarded([this] { CalcRabatWstecz(); });
        return true;
    }
    if (GridPozycje->GetSelectedFieldName().compare(u"towrsymb"_s, Qt::CaseInsensitive) != 0)
        return false;
    const bool backspace = key == Qt::Key_Backspace;
    // Codes up to 31 are control characters: "a" (97) starts the choice, Return (13) and Tab (9)
    // do not. Backspace is a control character too (8), so it is recognised by its key.
    if (!backspace && (text.isEmpty() || text.at(0).unicode() <= 31))
        return false;
    if (m_actions->CurrentIsAttached()) {
        ScreenWarning(QString::fromUtf8(TOppoEActions::AttachedGoodsRefusal));
        return false;
    }
    bool used = false;
    // The typed character becomes the first text of the search, so no keystroke is lost; Backspace
    // opens the choice with an empty text. If the choice ends in an error, used stays false.
    guarded([&] { used = ChooseGoods(backspace ? QString() : text); });
    return used;
}

// Returns true once goods were chosen, even if setting them was then refused with a message from
// putGoods. False means that there was nothing to work on, the position is taken over, or the user
// cancelled.
bool TEOppoE::ChooseGoods(const QString &Text)
{
    TDataSet *ds = Positions();
    if (!ds || !ds->Active())
        return false;
    if (m_actions->CurrentIsAttached()) {
        ScreenWarning(QString::fromUtf8(TOppoEActions::AttachedGoodsRefusal));
        return false;
    }
    QString goods;
    if (!ChooseGoodsFor(Text, goods))
        return false;
    putGoods(goods);
    return true;
}

void TEOppoE::putGoods(const QString &goods)
{
    // The goods are set on the current position, so an empty list first needs one.
    if (Positions()->IsEmpty())
        m_positions->InsertPosition();
    QString refusal;
    // A false answer with an empty text is passed over without a message; only a refusal that
    // gives its reason is shown.
    if (!m_actions->SetGoods(goods, refusal) && !refusal.isEmpty())
        ScreenError(refusal);
    ReloadTotals();
    checkChangedPrices();
}

void TEOppoE::ChooseGoodsFromServer()
{
    TDataSet *ds = Positions();
    if (!ds || !ds->Active())
        return;
    if (m_actions->CurrentIsAttached()) {
        ScreenWarning(QString::fromUtf8(TOppoEActions::AttachedGoodsRefusal));
        return;
    }
    // The warehouse the copy's state names for the document's goods.
    int warehouse = 0;
    std::unique_ptr<TClientDataSet> state = EditCopyWork().OpenQueryOwned(
        TEditCopyCall(u"_ng_e_rec_do"_s).Text(u"select"_s).Text(m_guid).Text(QString()).Text(QString()).Sql());
    if (TField *f = !state->IsEmpty() ? state->FindField(u"IdnMagazynuByTwTyp"_s) : nullptr)
        warehouse = f->AsInteger();
    QString goods;
    if (!FindGoodsOnServer(warehouse, goods) || goods.isEmpty())
        return;
    putGoods(goods);
}

void TEOppoE::CheckAllPricesBelowCost()
{
    TDataSet *ds = Positions();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    // What is still being typed has to be in the rows before they are compared with the costs.
    SendPending();
    const TBookmark start = ds->GetBookmark();
    bool passed = true;
    {
        // The grid follows once, to the first position below its cost,
        // which stays current.
        ds->DisableControls();
        auto show = qScopeGuard([ds] { ds->EnableControls(); });
        passed = CheckPricesBelowCost(ds, true);
        // The cursor goes back to where the user was only when all positions passed. After a hit
        // it stays on the position found, since that is the one to correct.
        if (passed && ds->BookmarkValid(start))
            ds->GotoBookmark(start);
    }
    if (!passed)
        return;
    ScreenMessage(u"Żadna pozycja nie ma ceny po rabacie niższej od ceny zakupu ani od ceny minimalnej."_s);
}

// Checks the positions gathered by the data-change handler. It does nothing while a row is being
// edited, because moving to another row would disturb the edit; the GUIDs stay in the set and wait
// for the next call.
void TEOppoE::checkChangedPrices()
{
    TDataSet *ds = Positions();
    if (m_priceChecks.isEmpty() || !ds || !ds->Active() || ds->State() != dsBrowse)
        return;
    // The set is emptied before the checks start. A call that arrives while one of them is showing
    // a message finds nothing left to do, so no position is reported twice.
    const QSet<QString> guids = std::exchange(m_priceChecks, {});
    const QString here = rowText(ds, u"GUID"_s);
    for (const QString &guid : guids) {
        if (guid.compare(here, Qt::CaseInsensitive) == 0) {
            CheckPricesBelowCost(ds, false);
            continue;
        }
        // Another row posted meanwhile: checked where it is, the grid
        // staying on the current one.
        const TBookmark mark = ds->GetBookmark();
        ds->DisableControls();
        // Runs at the end of each pass and also on an exception. The row is restored before the
        // controls are enabled, so the grid never shows the jump.
        auto back = qScopeGuard([ds, &mark] {
            if (ds->BookmarkValid(mark))
                ds->GotoBookmark(mark);
            ds->EnableControls();
        });
        // A position deleted since its price was changed is not found and is passed over.
        if (ds->Locate(u"GUID"_s, Variant(guid)))
            CheckPricesBelowCost(ds, false);
    }
}

void TEOppoE::ExecuteNew()
{
    if (!m_positions || !Positions())
        return;
    // The row being typed (a quantity or a price left by Return) goes to the
    // server first: the new row reads the list again, which would drop it.
    SendPending();
    m_positions->InsertPosition();
    if (m_instances && m_instances->GetDataSet() && m_instances->GetDataSet()->Active())
        m_instances->RefreshKeepPosition();
    Pages->setCurrentIndex(0);
    GridPozycje->setFocus();
    // With the symbol column selected, the next character typed goes through typedIntoGoods
    // straight into the choice of goods.
    GridPozycje->SelectColumnByFieldName(u"towrsymb"_s);
    ReloadTotals();
}

void TEOppoE::ExecuteDelete()
{
    // On the instances page the same command removes the current instance; on the others it
    // removes a position.
    if (Pages->currentIndex() == 1) {
        TDataSet *rows = m_instances ? m_instances->GetDataSet() : nullptr;
        if (!rows || !rows->Active() || rows->IsEmpty())
            return;
        m_actions->DeleteInstance(rows->FieldByName(u"GUID"_s)->AsString());
        return;
    }
    TDataSet *ds = Positions();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    if (m_actions->CurrentIsAttached()) {
        ScreenWarning(QString::fromUtf8(TOppoEActions::AttachedDeleteRefusal));
        return;
    }
    // A row still being inserted has not been posted, so cancelling it is enough and the totals
    // have not changed.
    if (ds->State() == dsInsert) {
        ds->Cancel();
        return;
    }
    ds->Delete();
    ReloadTotals();
}

void TEOppoE::AddInstance()
{
    TDataSet *ds = Positions();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    const QString goods = rowText(ds, u"IdnTowr"_s);
    // The dialog chooses among the instances of given goods, so the position must have its goods
    // first.
    if (goods.isEmpty()) {
        ScreenWarning(u"Pozycja nie ma towaru: najpierw wybierz towar."_s);
        return;
    }
    m_actions->PostPending();
    // The source warehouse wins and the target is used only when the source is 0: from 3 and to 5
    // give 3, from 0 and to 5 give 5.
    const int from = ds->FieldByName(u"zmagazynu"_s)->AsInteger();
    const int warehouse = from != 0 ? from : ds->FieldByName(u"domagazynu"_s)->AsInteger();
    QString kontr;
    EditCopyWork().GetString(u"SELECT kontrGUID FROM opng_e WHERE GUID = "_s + TEditCopyCall::Quoted(m_guid),
                             u"kontrGUID"_s, kontr);
    QString row, goodsOut;
    if (!ChooseInstance(row, goodsOut, goods, warehouse, kontr))
        return;
    // A substitute's instance belongs to another card: the position keeps its goods.
    if (row.isEmpty() || goodsOut.compare(goods, Qt::CaseInsensitive) != 0)
        return;
    m_actions->AddInstance(rowText(ds, u"GUID"_s), row);
}

// Turns the collector's codes into positions. Each record makes its own position, with no merging
// of equal codes here. Codes not found and goods refused are gathered and told once at the end, so
// one bad code does not stop the rest.
void TEOppoE::InsertFromCollector()
{
    TDataSet *ds = Positions();
    if (!m_positions || !ds || !ds->Active())
        return;
    TCollectorEvidCodeQuantity evid;
    evid.Device = CollectorDevice;
    if (!evid.ReadFromDevice())
        return;
    TClientDataSet *records = evid.Data();
    if (records->IsEmpty()) {
        ScreenMessage(u"Kolektor danych nie zawiera żadnych kodów."_s);
        return;
    }
    // Sent before the first insert, because a new position reads the list again and a row still
    // being typed would be lost.
    SendPending();
    int added = 0;
    QStringList missing, refused;
    // What was added stays on the copy also when a later code fails; the
    // totals and the price check follow what is there.
    auto finish = qScopeGuard([this] {
        ReloadTotals();
        checkChangedPrices();
    });
    for (records->First(); !records->Eof(); records->Next()) {
        const QString code = records->FieldByName(u"Code"_s)->AsString().trimmed();
        if (code.isEmpty())
            continue;
        QString goods, instance;
        // The code is tried as an instance's barcode first, which gives both the goods and the
        // instance. Only then is it tried as the barcode of goods, which leaves instance empty and
        // so decides the quantity below.
        if (const std::optional<TGoodsInstanceHit> hit = GoodsFindInstanceByBarcode(code, false)) {
            goods = hit->GoodsGUID;
            instance = hit->InstanceGUID;
        } else if (!GoodsFindByBarcode(code, goods)) {
            missing << code;
            continue;
        }
        // The GUID of the new position is kept, and the row is found by it in each later step
        // instead of relying on it still being the current one.
        const QString position = m_positions->InsertPosition();
        QString refusal;
        if (!m_actions->SetGoods(goods, refusal)) {
            refused << (refusal.isEmpty() ? code : code + u": "_s + refusal);
            // A position whose goods were refused is taken out again, otherwise it would stay on
            // the copy without goods.
            if (ds->Locate(u"GUID"_s, Variant(position)))
                ds->Delete();
            m_actions->PostPending();
            continue;
        }
        // An instance is one piece, whatever the collector counted: a record with quantity 5 gives
        // 5 for a goods code and 1 for an instance's code.
        const double quantity = instance.isEmpty() ? records->FieldByName(u"Quantity"_s)->AsFloat() : 1.0;
        if (ds->Locate(u"GUID"_s, Variant(position))) {
            ds->Edit();
            ds->FieldByName(u"ilosc"_s)->SetAsFloat(quantity);
            ds->Post();
            m_actions->PostPending();
        }
        if (!instance.isEmpty())
            m_actions->AddInstance(position, instance);
        // Reached only by accepted goods: of five codes with one unknown and one refused the
        // report says 3, and it comes as a warning listing the other two.
        ++added;
    }
    QString report = u"Wstawiono pozycji z kolektora danych: %1."_s.arg(added);
    if (!missing.isEmpty())
        report += u"\nBrak w bazie kodów: "_s + missing.join(u", "_s) + u'.';
    if (!refused.isEmpty())
        report += u"\nNie wstawiono: "_s + refused.join(u"; "_s) + u'.';
    if (missing.isEmpty() && refused.isEmpty())
        ScreenMessage(report);
    else
        ScreenWarning(report);
}

// Asks for the values an action needs and passes it on. Every cancelled question returns before
// RunForTagged, so nothing has changed by then. An action without a branch here, such as
// "Nalicz_Ceny_i_Rabat", goes through at once with empty values.
void TEOppoE::RunBulk(const QString &Name)
{
    TDataSet *ds = Positions();
    if (!ds || !ds->Active())
        return;
    const auto number = [&](const QString &caption, double start, QString &out) {
        double value = start;
        if (!AskNumber(caption, value))
            return false;
        out = TOppoEActions::Number(value);
        return true;
    };
    // The current row's discount is only the number the dialogs start with, 0 for an empty list;
    // the action itself works on more than this row.
    const double rabat = ds->IsEmpty() ? 0.0 : ds->FieldByName(u"rabat"_s)->AsFloat();
    QString v1, v2;
    QString action = Name;
    if (Name == u"SetRabatForTag"_s) {
        if (!number(u"Ustaw rabat"_s, rabat, v1))
            return;
    } else if (Name == u"ZwiekszRabatO"_s) {
        if (!number(u"Zwiększ rabat o (+/-) ..."_s, rabat, v1))
            return;
    } else if (Name == u"ZwiekszRabatRazy"_s) {
        if (!number(u"Zwiększ rabat (+/-) razy..."_s, rabat, v1))
            return;
    } else if (Name == u"ZmienaRabatOdCenyZRabat"_s) {
        if (!number(u"Zmiana rabatu (+/-) od ceny z rabatem ..."_s, rabat, v1))
            return;
    } else if (Name == u"SetVatForTag"_s) {
        std::unique_ptr<TClientDataSet> rows = EditCopyWork().OpenQueryOwned(
            u"SELECT ID AS idn, shortname AS Stawka, name AS Nazwa FROM v_erp_vat WHERE visible = 1 ORDER BY IdOrder, ID"_s);
        if (rows->IsEmpty() || !ChooseRecord(u"Wybierz stawkę VAT"_s, rows.get()))
            return;
        // The choice dialog leaves the chosen record current, so the key is read from the same
        // dataset after it closes.
        v1 = QString::number(rows->FieldByName(u"idn"_s)->AsInteger());
    } else if (Name == u"rodzaj_przeliczenia"_s || Name == u"rodzaj_przeliczenia.all"_s) {
        int index = ds->IsEmpty() ? 0 : ds->FieldByName(u"Rodzaj_Przeliczenia"_s)->AsInteger();
        if (Screen().ValueDialogs().ExecuteRadioChoiceList(u"Wybierz rodzaj przeliczenia"_s, CalculationKinds, index) <
                0 ||
            index < 0)
            return;
        // The ".all" ending exists only in the menu. The action goes out under its plain name and
        // the second value tells the two apart: the third kind for all rows is sent as "2" and
        // "1", for the marked rows as "2" and an empty text.
        action = u"rodzaj_przeliczenia"_s;
        v1 = QString::number(index);
        if (Name == u"rodzaj_przeliczenia.all"_s)
            v2 = u"1"_s;
    } else if (Name == u"ZmianaIdnCennika"_s) {
        std::unique_ptr<TClientDataSet> rows =
            EditCopyWork().OpenQueryOwned(u"SELECT idn, nazwa AS Nazwa FROM klasycen ORDER BY idn"_s);
        if (rows->IsEmpty() || !ChooseRecord(u"Wybierz klase cenową "_s, rows.get()))
            return;
        v1 = QString::number(rows->FieldByName(u"idn"_s)->AsInteger());
    } else if (Name == u"ZmianaSymbolu"_s) {
        int index = ds->IsEmpty() ? 0 : ds->FieldByName(u"TypSymbolow"_s)->AsInteger();
        if (Screen().ValueDialogs().ExecuteRadioChoiceList(u"Zmiana symbolu..."_s, SymbolKinds, index) < 0 || index < 0)
            return;
        v1 = QString::number(index);
    } else if (Name.startsWith(u"delete"_s) || Name == u"DeleteAllIloscIsZero"_s) {
        // This branch only asks. The deletion happens in RunForTagged below, under the same name.
        if (!ScreenQuestion(Name == u"delete.for.tag"_s         ? u"Czy usunąć zaznaczone pozycje?"_s
                                : Name == u"delete.for.untag"_s ? u"Czy usunąć niezaznaczone pozycje?"_s
                                                                : u"Czy usunąć wszystkie pozycje o zerowej ilości?"_s,
                            false))
            return;
    }
    m_actions->RunForTagged(action, v1, v2);
    ReloadTotals();
}

void TEOppoE::SetCategory(int Column)
{
    // Splits the menu's number for the query: 7 gives type 1 and column 3. SetCategoryColumn
    // further down gets the unsplit 7.
    const int type = Column < 5 ? 0 : 1;
    const int column = Column % 5 + 1;
    // Grouping gives one line for each key even when several records share it, with MAX choosing
    // the texts to show. ORDER BY 2 sorts by the value the user reads, then by key.
    std::unique_ptr<TClientDataSet> rows = EditCopyWork().OpenQueryOwned(
        u"SELECT klucz, MAX(valuex) AS `Wartość`, MAX(descr) AS Opis FROM katcols WHERE typ = %1 AND colnr = %2 "
        "AND nieaktywna = 0 GROUP BY klucz ORDER BY 2, klucz"_s.arg(type)
            .arg(column));
    if (rows->IsEmpty()) {
        ScreenMessage(u"Ta kategoria kolumnowa nie ma wartości do wyboru."_s);
        return;
    }
    if (!ChooseRecord(QString(), rows.get()))
        return;
    m_actions->SetCategoryColumn(Column, QString::number(rows->FieldByName(u"klucz"_s)->AsInteger()));
    ReloadTotals();
}

// The rows are sent only when RenumberLp answers true. The dataset is indexed by lp and idn, so
// the new numbers also decide the order the grid shows afterwards.
void TEOppoE::RenumberByView()
{
    if (!ScreenQuestion(u"Czy na pewno chcesz ustawienie kolejności pozycji według aktualnego stanu ?"_s, true))
        return;
    if (m_actions->RenumberLp())
        m_positions->SendAfterPost();
}

void TEOppoE::CalcRabatWstecz()
{
    TDataSet *ds = Positions();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    // Goes in as the present discount and comes back as the calculated one. Only the discount is
    // written to the row; the price after discount is not set here.
    double rabat = ds->FieldByName(u"rabat"_s)->AsFloat();
    if (!BackCalculate(rabat, m_currency, ds->FieldByName(u"cenanet"_s)->AsFloat(), m_kurs,
                       ds->FieldByName(u"CenaNetWalzRab"_s)->AsFloat()))
        return;
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
    ds->FieldByName(u"rabat"_s)->SetAsFloat(rabat);
    ds->Post();
    SendPending();
}

// Changes the counterparty on the copy's header, not on a position. The server is asked first
// whether it allows the change, then the user whether the prices should follow.
void TEOppoE::ChooseKontrahent()
{
    if (m_guid.isEmpty())
        return;
    // The list is read again at the end, which would drop a row not yet sent.
    SendPending();
    QString previous, rodzaj;
    EditCopyWork().GetString(u"SELECT kontrGUID FROM opng_e WHERE GUID = "_s + TEditCopyCall::Quoted(m_guid),
                             u"kontrGUID"_s, previous);
    EditCopyWork().GetString(u"SELECT rodzaj FROM opng_e WHERE GUID = "_s + TEditCopyCall::Quoted(m_guid), u"rodzaj"_s,
                             rodzaj);
    QString next = previous;
    // Choosing the same counterparty, compared without regard to letter case, is no change and
    // asks nothing.
    if (!ChooseKontrahentFor(next) || next.isEmpty() || next.compare(previous, Qt::CaseInsensitive) == 0)
        return;
    guarded([&] {
        // The server may stop the change (a document bound to its
        // counterparty): the copy keeps its own.
        if (TShellOpngE::CheckNewKontrahent(m_guid, next, rodzaj.toInt()))
            return;
        // The question marks are filled in the order the parameters are created, so the
        // counterparty must be created before the document's GUID.
        TParams p;
        p.CreateParam(ftString, u"k"_s).SetValue(next);
        p.CreateParam(ftString, u"g"_s).SetValue(m_guid);
        EditCopyWork().ExecuteWithParams(u"UPDATE opng_e SET kontrGUID = ? WHERE GUID = ?"_s, &p);
        if (ScreenQuestion(u"Przypisano kontrahenta lub się on zmienił\nCzy przeliczyć dla niego ceny?"_s, true))
            EditCopyWork().ExecSQLText(TEditCopyCall(u"oppo_E_Let_Update"_s)
                                           .Text(u"when.kontrguid.changed.from_opng_e"_s)
                                           .Text(QString())
                                           .Text(m_guid)
                                           .Text(QString())
                                           .Text(QString())
                                           .Sql());
        // Read again whatever the answer about the prices was, so the grid shows the server's rows
        // in both cases.
        if (m_positions)
            m_positions->RefreshKeepPosition();
    });
    ReloadTotals();
}

// True means that the key was meant for this method, even when the dialog was cancelled or failed;
// Alt+Down is then not passed on to the grid. In other columns it returns false and the grid gets
// the key.
bool TEOppoE::AuxUnitInput()
{
    TDataSet *ds = Positions();
    const QString column = GridPozycje->GetSelectedFieldName();
    const bool quantity = column.compare(u"ilosc"_s, Qt::CaseInsensitive) == 0;
    const bool price = column.compare(u"cenanet"_s, Qt::CaseInsensitive) == 0;
    if (!ds || !ds->Active() || ds->IsEmpty() || (!quantity && !price))
        return false;
    bool changed = false;
    guarded([&] {
        changed = quantity ? GoodsAskAuxUnitQuantity(ds, u"IdnTowr"_s, u"ilosc"_s)
                           : GoodsAskAuxUnitPrice(ds, u"IdnTowr"_s, u"cenanet"_s);
        if (changed)
            SendPending();
    });
    return true;
}

// The one way typed rows reach the server during editing: it posts the open row, sends the
// changes, then brings the totals and the price checks up to date. With nothing to send it returns
// early, so calling it before any command costs no server call.
void TEOppoE::SendPending()
{
    TDataSet *ds = Positions();
    TClientDataSet *cds = m_positions ? m_positions->GetClientDataSet() : nullptr;
    if (!ds || !ds->Active() || !cds)
        return;
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Post();
    if (cds->ChangeCount() == 0)
        return;
    // The timer stands still while the rows are sent, so no tick can start a second send, for
    // instance while a message is open. It is started again only if it ran before: not during
    // construction, not from a nested call, and not once the window is closing.
    const bool timing = m_postTimer->isActive();
    m_postTimer->stop();
    auto restart = qScopeGuard([this, timing] {
        if (timing && !m_dropped)
            m_postTimer->start();
    });
    // A failed send is shown and the method goes on, so the totals are still read from what the
    // server really holds.
    guarded([this] { m_positions->SendAfterPost(); });
    ReloadTotals();
    guarded([this] { checkChangedPrices(); });
}

// Besides the label it refreshes m_currency and m_kurs, which the column texts and the
// back-calculated discount use. A document whose waluta is 0 joins no currency and gets 'PLN'.
void TEOppoE::ReloadTotals()
{
    if (m_guid.isEmpty())
        return;
    std::unique_ptr<TClientDataSet> head;
    // Totals are only information, so a failed read says nothing and leaves the previous label,
    // currency and rate in place.
    try {
        head = EditCopyWork().OpenQueryOwned(
            u"SELECT h.netto, h.vat, h.brutto, h.ilepoz, h.kurs, IFNULL(w.Symbol, 'PLN') AS Symbol FROM opng_e h "
            "LEFT JOIN waluty w ON w.IDN = h.waluta AND h.waluta <> 0 WHERE h.GUID = %1"_s.arg(
                TEditCopyCall::Quoted(m_guid)));
    } catch (const Exception &) {
        return;
    }
    if (head->IsEmpty())
        return;
    const auto money = [&head](const char *f) {
        return CurrToStrF(head->FieldByName(QLatin1String(f))->AsCurrency(), ffNumber, 2);
    };
    m_currency = head->FieldByName(u"Symbol"_s)->AsString();
    m_kurs = head->FieldByName(u"kurs"_s)->AsFloat();
    // A rate of 0 or less is replaced by 1, so the discount dialog is not given a rate it cannot
    // calculate with.
    if (m_kurs <= 0)
        m_kurs = 1.0;
    LabelRazem->setText(u"Pozycji: %1    Netto: %2    VAT: %3    Brutto: %4 (PLN)"_s.arg(
        head->FieldByName(u"ilepoz"_s)->AsString(), money("netto"), money("vat"), money("brutto")));
}

// Runs once on the way out, though both closeEvent and done call it. What is pending goes to the
// server first, then positions without goods are deleted, then the list is read again so that the
// shared dataset no longer holds them.
void TEOppoE::DropEmptyPositions()
{
    if (m_dropped || !m_positions || m_guid.isEmpty())
        return;
    // Set before any work, which stops a repeated call and also keeps SendPending from starting
    // the timer again.
    m_dropped = true;
    m_postTimer->stop();
    guarded([this] {
        TDataSet *ds = Positions();
        if (ds && ds->Active() && (ds->State() == dsEdit || ds->State() == dsInsert))
            ds->Post();
        TClientDataSet *cds = m_positions->GetClientDataSet();
        if (cds && cds->ChangeCount() > 0)
            m_positions->SendAfterPost();
    });
    m_actions->DeleteEmptyGoods();
    guarded([this] {
        if (Positions() && Positions()->Active())
            m_positions->RefreshKeepPosition();
    });
}

// The order counts: SaveLayout takes its save as the final one only when m_dropped is already set.
void TEOppoE::closeEvent(QCloseEvent *event)
{
    DropEmptyPositions();
    SaveLayout();
    TDialogForm::closeEvent(event);
}

// A dialog ended with a result need not pass through closeEvent, so the same steps are repeated
// here; a second call finds the work done.
void TEOppoE::done(int result)
{
    DropEmptyPositions();
    SaveLayout();
    TDialogForm::done(result);
}

// --- The columns' layout ----------------------------------------------------

void TEOppoE::buildLayoutActions()
{
    MenuWidok = new QMenu(u"Widok"_s, this);
    MenuWidok->setObjectName(u"MenuWidok"_s);
    const auto add = [this](const QString &text, const QString &name, std::function<void()> work) {
        QAction *a = MenuWidok->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, work] { guarded(work); });
        return a;
    };
    // A change of the arrangement is kept at once.
    ActionEditorColumns = add(u"Wygląd - kolumny widoczne..."_s, u"ActionEditorColumns"_s, [this] {
        IDbGuiSupport *support = DbGuiSupport();
        if (!m_layout || !support)
            return;
        // Collected first, so the dialog starts from what the grid shows now, including widths
        // changed with the mouse.
        m_layout->CollectFromDataSet();
        if (support->FieldProperties(Positions(), m_layout->GetFields(), m_layout->GetAggFields())) {
            m_layout->CollectFromDataSet();
            // From here on setupPositionColumns applies the layout after each read; without the
            // flag the next read would bring the form's own columns back.
            m_layoutLoaded = true;
            SaveLayout();
        }
    });
    ActionDSLayout = add(u"Szczegóły profilu kolumn"_s, u"ActionDSLayout"_s, [this] {
        IProfile *store = Profiles();
        if (!m_layout || !store)
            return;
        m_layout->CollectFromDataSet();
        store->ShowProfileDialog(m_layout.get());
        m_layout->ApplyToDataSet();
        m_layoutLoaded = true;
        SaveLayout();
    });
    ActionDSLayoutWriteAs = add(u"Zapisz wzorzec wyglądu jako..."_s, u"ActionDSLayoutWriteAs"_s, [this] {
        IProfile *store = Profiles();
        if (!m_layout || !store)
            return;
        m_layout->CollectFromDataSet();
        store->SaveAsTemplatePrompt(m_layout.get());
    });
    ActionDSLayoutChoiceWzorzec = add(u"Wybierz wzorzec wyglądu"_s, u"ActionDSLayoutChoiceWzorzec"_s, [this] {
        IProfile *store = Profiles();
        if (!m_layout || !store || !store->ManageTemplates(m_layout.get()))
            return;
        m_layout->ApplyToDataSet();
        m_layoutLoaded = true;
    });
    BtnWidok = new QToolButton;
    BtnWidok->setObjectName(u"BtnWidok"_s);
    BtnWidok->setText(u"Widok"_s);
    BtnWidok->setMenu(MenuWidok);
    BtnWidok->setPopupMode(QToolButton::InstantPopup);
}

void TEOppoE::LoadLayout()
{
    TDataSet *ds = Positions();
    IProfile *store = Profiles();
    if (!ds || !m_positions)
        return;
    m_layout = std::make_unique<TOppoELayout>();
    // The class name and the document kind together identify the layout, so the arrangement of a
    // stock-taking, with its different columns, is not mixed with that of other documents.
    m_layout->SetKind(QString::fromLatin1(metaObject()->className()), m_positions->Rodzaj);
    m_layout->SetDataSet(ds);
    // What the form shows is the layout's starting point.
    m_layout->CollectFromDataSet();
    // Without a profile store the layout object still exists, but nothing is loaded and
    // m_layoutLoaded is not set.
    if (!store)
        return;
    guarded([&] {
        store->LoadLastUsed(m_layout.get());
        m_layoutLoaded = true;
        m_preferences = std::make_unique<TUpodobania>();
        m_preferences->SetStored_Name(UpodobaniaDefaultName);
        m_preferences->SetStored_Type(upkEditor);
        m_preferences->SetStored_IdStored(QString::fromLatin1(metaObject()->className()));
        store->LoadLastUsed(m_preferences.get());
        const bool stock = m_preferences->GetSupport()->ReadBoolDef(u"StanTowaruWMag_dolny"_s, false);
        // setChecked does not emit triggered, so the action's own handler does not run and the
        // panel is shown by hand. The stock is then loaded by the rowChanged call at the end of
        // the constructor. With nothing stored the panel stays closed.
        ActionPokazDolnyPanel->setChecked(stock);
        FRDP1->setVisible(stock);
    });
}

void TEOppoE::SaveLayout()
{
    IProfile *store = Profiles();
    if (!store || !m_layout || !Positions() || !Positions()->Active() || m_layoutSaved)
        return;
    // While the window is open the flag stays false and each change of the arrangement can be
    // saved. During closing m_dropped is true, so the first save is the last: when closeEvent is
    // followed by done, the second call returns at once.
    m_layoutSaved = m_dropped;
    try {
        m_layout->CollectFromDataSet();
        store->SaveProfile(m_layout.get());
        if (m_preferences) {
            m_preferences->GetSupport()->WriteBool(u"StanTowaruWMag_dolny"_s, ActionPokazDolnyPanel->isChecked());
            store->SaveProfile(m_preferences.get());
        }
    } catch (const std::exception &e) {
        // A layout not kept never stops the form.
        ScreenError(u"Błąd zapisu profilu: "_s + QString::fromUtf8(e.what()));
    }
}
