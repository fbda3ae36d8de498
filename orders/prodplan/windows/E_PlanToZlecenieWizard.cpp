/*
 * Leads from a production plan, one goods or a customer's order to the rows of a production order.
 * The entry functions at the end each make a wizard for one mode and give it its source GUID.
 * InitWizard switches pages on or off by mode, ActivatePage fills a page on entry, and
 * NextButtonClick keeps its choices when it is left. The rows live in the caller's
 * TProdOrderBuilder, which BuildProdOrderPreview clears and refills before Finish accepts them.
 * The warehouse numbers are statics shared by the wizards of the process.
 */
#include "orders/prodplan/windows/E_PlanToZlecenieWizard.h"

#include "orders/prodplan/PlanToZlecenie.h"

#include "grids/JDBGrid.h"

#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "ui/Button.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Hides every field of the data set, then brings back the listed ones with label, width and
// position in list order. A name the data set does not have is skipped without leaving a gap in
// the positions.
void showColumns(TDataSet *Ds, const QList<std::tuple<QString, QString, int>> &Shown)
{
    for (int i = 0; i < Ds->FieldCount(); ++i)
        Ds->Fields()[i]->SetVisible(false);
    int index = 0;
    for (const auto &[name, label, width] : Shown)
        if (TField *f = Ds->FindField(name)) {
            f->SetDisplayLabel(label);
            f->SetDisplayWidth(width);
            f->SetVisible(true);
            f->SetIndex(index++);
        }
}

// The grid becomes a child of Page but is not put in its layout; the caller adds it. Rows are
// selected whole because these grids serve to pick or view a record, not to edit cells.
TGridList *readOnlyGrid(QWidget *Page, const char *Name, TDataSource *Source)
{
    auto *grid = new TGridList(Page);
    grid->setObjectName(QString::fromLatin1(Name));
    grid->SetOption(dgRowSelect, true);
    grid->SetOption(dgEditing, false);
    grid->SetDataSource(Source);
    return grid;
}

}   // namespace

// The warehouse whose stock the plan's quantities are compared with. It is handed out by reference
// to one static, so the choice made in NextButtonClick is preselected when the next wizard opens
// in the same run of the program; it starts at 1.
int &TEPlanToZlecenieWizard::StockWarehouse()
{
    static int warehouse = 1;
    return warehouse;
}

// The warehouse number passed to the builder in all three modes. Like StockWarehouse it is one
// static for the whole process, starting at 1, and BuildProdOrderFromPlan reports it back to its
// caller.
int &TEPlanToZlecenieWizard::RawWarehouse()
{
    static int warehouse = 1;
    return warehouse;
}

// Builder is borrowed and must outlive the wizard, which fills it and never deletes it. The pages
// are built here without data; InitWizard and ActivatePage load that later, so a wizard can be
// made first and given its GUID afterwards.
TEPlanToZlecenieWizard::TEPlanToZlecenieWizard(TProdOrderBuilder *Builder, TMode Mode, bool Silent, QWidget *owner)
    : TEWizardPersist(owner),
      m_builder(Builder),
      m_mode(Mode),
      m_distinguishersSource(std::make_unique<TDataSource>()),
      m_warehousesSource(std::make_unique<TDataSource>()),
      m_planRowsSource(std::make_unique<TDataSource>()),
      m_previewSource(std::make_unique<TDataSource>()),
      m_openOrdersSource(std::make_unique<TDataSource>())
{
    setObjectName(u"EPlanToZlecenieWizard"_s);
    SetCaption(WizardCaption);
    buildPages();
    SetupPageButtons(true);
    // The pages' titles say where the user is; the grids get the width.
    SetRouteMapVisible(false);
    // Within the wizard Silent changes nothing but this caption. Running without a window is
    // decided in BuildProdOrderFromOrder.
    ButtonFinish->setText(Silent ? u"OK"_s : u"Buduj zlec."_s);
    // Finish without a due date keeps the wizard open.
    disconnect(ButtonFinish, &QPushButton::clicked, this, nullptr);
    // Connected after the disconnect above, which would otherwise remove this handler too. The
    // rows are checked before the date, so pressing Finish while the builder is still empty
    // reports that there are no positions. The modal result is set only when both checks pass; a
    // refusal just returns and leaves the window open.
    connect(ButtonFinish, &QPushButton::clicked, this, [this] {
        if (m_builder->Rows().empty()) {
            ScreenError(NoPositions);
            return;
        }
        if (!dueDateGiven()) {
            ScreenError(FillDueDate);
            ETerminRealizacji->setFocus();
            return;
        }
        SetModalResult(mrOk);
    });
    resize(860, 520);
}

// Detaches the sources while the data sets still exist, so that no source is left pointing at a
// freed data set, whichever of the members is destroyed first.
TEPlanToZlecenieWizard::~TEPlanToZlecenieWizard()
{
    for (TDataSource *s : {m_distinguishersSource.get(), m_warehousesSource.get(), m_planRowsSource.get(),
                           m_previewSource.get(), m_openOrdersSource.get()})
        s->SetDataSet(nullptr);
}

// The pages must be added in the order of the Page constants, because SetPageEnabled, CurrentPage
// and NextButtonClick address them by index. A page that a mode does not need is still added and
// is switched off in InitWizard, which keeps the indexes the same in every mode.
void TEPlanToZlecenieWizard::buildPages()
{
    auto *wyroznik = new QWidget;
    auto *wl = new QVBoxLayout(wyroznik);
    wl->addWidget(new QLabel(u"Wyróżnik zlecenia"_s));
    GridWyroznik = readOnlyGrid(wyroznik, "GridWyroznik", m_distinguishersSource.get());
    wl->addWidget(GridWyroznik, 1);
    AddPage(wyroznik, u"Wybierz wyróżnik planu"_s);

    auto *stan = new QWidget;
    auto *sl = new QVBoxLayout(stan);
    sl->addWidget(new QLabel(u"Wybierz magazyn dla którego sprawdzasz aktualną ilość produktów"_s));
    GridMagazyny = readOnlyGrid(stan, "GridMagazyny", m_warehousesSource.get());
    sl->addWidget(GridMagazyny, 1);
    auto *mode = new QGroupBox(u"Ilość produkcji inicjuj jako  ..."_s);
    auto *ml = new QVBoxLayout(mode);
    RBRoznica = new QRadioButton(u"&1 różnicę ilości na planie i stanu w magazynie"_s);
    RBRoznica->setObjectName(u"RBRoznica"_s);
    RBPlan = new QRadioButton(u"&2 ilość z planu produkcji"_s);
    RBPlan->setObjectName(u"RBPlan"_s);
    ml->addWidget(RBRoznica);
    ml->addWidget(RBPlan);
    sl->addWidget(mode);
    AddPage(stan, u"Stan w magazynie"_s);

    // One page serves two modes: the quantity box for a single goods and the grid for a plan.
    // InitWizard shows the one that fits, and in order mode the page is switched off.
    auto *dane = new QWidget;
    auto *dl = new QVBoxLayout(dane);
    auto *qty = new QFormLayout;
    LIlosc = new QLabel(u"Podaj ilość towaru:"_s);
    EIlosc = new QDoubleSpinBox;
    EIlosc->setObjectName(u"EIlosc"_s);
    // The box rounds to four decimals and clamps to its range, so a Quantity of 2.34567 becomes
    // 2.3457 and a negative one becomes 0. The upper limit has to be set, as the box would
    // otherwise stop at 99.99.
    EIlosc->setDecimals(4);
    EIlosc->setRange(0, 999999999);
    qty->addRow(LIlosc, EIlosc);
    dl->addLayout(qty);
    GridPlanRows = new TGridList(dane);
    GridPlanRows->setObjectName(u"GridPlanRows"_s);
    GridPlanRows->SetOption(dgEditing, true);
    GridPlanRows->SetDataSource(m_planRowsSource.get());
    dl->addWidget(GridPlanRows, 1);
    // The copy actions belong to the wizard but are added to the grid, and their shortcuts work
    // only while the focus is in the grid or its children. The same list of actions also makes up
    // the grid's context menu.
    auto *copy = new QAction(u"Przepisz ilość z różnicy planu i stanu mag."_s, this);
    copy->setObjectName(u"ActionPrzepisz"_s);
    copy->setShortcut(QKeySequence(Qt::Key_F6));
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, [this] { CopyPlanQuantity(false); });
    auto *copyAll = new QAction(u"Dla wszystkich - przepisz ilość z różnicy planu i stanu mag."_s, this);
    copyAll->setObjectName(u"ActionPrzepiszWszystkie"_s);
    copyAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6));
    copyAll->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copyAll, &QAction::triggered, this, [this] { CopyPlanQuantity(true); });
    GridPlanRows->addActions({copy, copyAll});
    GridPlanRows->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Keeps the action texts in step with CopyPlanQuantity, which reads the same radio button to
    // choose its source column.
    const auto rename = [copy, copyAll, this] {
        const bool difference = RBRoznica->isChecked();
        copy->setText(difference ? u"Przepisz ilość z różnicy planu i stanu mag."_s : u"Przepisz ilość z planu."_s);
        copyAll->setText(difference ? u"Dla wszystkich - przepisz ilość z różnicy planu i stanu mag."_s
                                    : u"Dla wszystkich - przepisz ilość z planu."_s);
    };
    // Watching one button is enough: the two share a parent and exclude each other, so choosing
    // RBPlan toggles RBRoznica off.
    connect(RBRoznica, &QRadioButton::toggled, this, rename);
    AddPage(dane, u"Edycja zestawu danych"_s);

    auto *surowce = new QWidget;
    auto *rl = new QVBoxLayout(surowce);
    rl->addWidget(new QLabel(u"Wybierz magazyn surowców dla zlecenia produkcyjnego "_s));
    rl->addStretch();
    AddPage(surowce, u"Wybór magazynu surowców"_s);

    auto *test = new QWidget;
    auto *tl = new QVBoxLayout(test);
    LSubtitle = new QLabel(u"Postać zlecenia produkcyjnego"_s);
    LSubtitle->setObjectName(u"LSubtitle"_s);
    LSubtitle->setWordWrap(true);
    tl->addWidget(LSubtitle);
    auto *bar = new QHBoxLayout;
    CBFiltr = new QComboBox;
    CBFiltr->setObjectName(u"CBFiltr"_s);
    // The positions matter: applyFilter reads index 1 as the issue rows and index 2 as the receipt
    // rows, and shows everything for any other index.
    CBFiltr->addItems({u"Wszystkie"_s, u"Tylko rozchodowe"_s, u"Tylko przychodowe"_s});
    connect(CBFiltr, &QComboBox::currentIndexChanged, this, [this] { applyFilter(); });
    CBTymczasowe = new QCheckBox(u"Kreuj zlecenie jako tymczasowe"_s);
    CBTymczasowe->setObjectName(u"CBTymczasowe"_s);
    LLiczba = new QLabel(u"(Brak pozycji)"_s);
    LLiczba->setObjectName(u"LLiczba"_s);
    bar->addWidget(CBFiltr);
    bar->addWidget(CBTymczasowe);
    bar->addStretch();
    bar->addWidget(LLiczba);
    tl->addLayout(bar);
    GridPreview = readOnlyGrid(test, "GridPreview", m_previewSource.get());
    tl->addWidget(GridPreview, 1);
    AddPage(test, u"Zlecenie produkcyjne"_s);

    auto *podlacz = new QWidget;
    auto *pl = new QVBoxLayout(podlacz);
    pl->addWidget(new QLabel(u"Czy kreować nowe zlecenie, czy uzupełnić istniejące."_s));
    auto *due = new QFormLayout;
    ETerminRealizacji = new QLineEdit;
    ETerminRealizacji->setObjectName(u"ETerminRealizacji"_s);
    ETerminRealizacji->setPlaceholderText(u"rrrr-mm-dd"_s);
    ETerminRealizacji->setMaxLength(10);
    due->addRow(u"Termin realizacji:"_s, ETerminRealizacji);
    pl->addLayout(due);
    CBDodajDoZlecenia =
        new QCheckBox(u"&Dopisz do istniejącego zlecenia! Czy uzupełnić istniejące zlecenie? (wybór z listy zleceń)"_s);
    CBDodajDoZlecenia->setObjectName(u"CBDodajDoZlecenia"_s);
    pl->addWidget(CBDodajDoZlecenia);
    GridOpenOrders = readOnlyGrid(podlacz, "GridOpenOrders", m_openOrdersSource.get());
    GridOpenOrders->hide();
    pl->addWidget(GridOpenOrders, 1);
    pl->addStretch();
    // The open orders are read on the first tick and kept, so ticking again costs no query. If the
    // load itself throws, m_openOrders stays empty and the next tick tries again. The error is
    // caught here because an exception must not leave a slot into Qt's event loop.
    connect(CBDodajDoZlecenia, &QCheckBox::toggled, this, [this](bool on) {
        if (on && !m_openOrders) {
            try {
                m_openOrders = PlanToZlecenie::LoadOpenProdOrders();
                showColumns(m_openOrders.get(), {{u"nrzamw"_s, u"Nr zamowienia"_s, 20},
                                                 {u"nrzamwkontr"_s, u"Nr zam. kontrah."_s, 16},
                                                 {u"datawystaw"_s, u"Data wystawienia"_s, 12},
                                                 {u"kontrsymbol"_s, u"Kontrahent"_s, 14},
                                                 {u"Uwagi"_s, u"Uwagi"_s, 30}});
                // Puts the cursor on the order the caller proposed, so FinishWizard takes that one
                // unless the user moves to another row.
                if (!TargetOrderGUID.isEmpty())
                    m_openOrders->Locate(u"GUID"_s, TargetOrderGUID);
                m_openOrdersSource->SetDataSet(m_openOrders.get());
            } catch (const Exception &e) {
                ScreenError(e.Message());
            }
        }
        GridOpenOrders->setVisible(on);
    });
    AddPage(podlacz, u"Kreowanie, uzupełnianie istniejącego zlecenia"_s);
}

// Prepares the wizard for its mode and opens the first enabled page: the preview for an order, the
// quantity page for a goods, and for a plan the distinguishers or, with fewer than two of them,
// the stock warehouse. A failed load is shown and answered with false.
bool TEPlanToZlecenieWizard::InitWizard()
{
    RBRoznica->setChecked(true);
    try {
        if (m_mode == pmPlan)
            LoadPlanDistinguishers();
        if (m_mode == pmPlan) {
            m_warehouses = PlanToZlecenie::LoadWarehouses();
            showColumns(m_warehouses.get(), {{u"IdnMagazynu"_s, u"ID"_s, 6}, {u"Opis"_s, u"Nazwa"_s, 30}});
            m_warehouses->Locate(u"IdnMagazynu"_s, StockWarehouse());
            m_warehousesSource->SetDataSet(m_warehouses.get());
        }
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    // Needs the count set by LoadPlanDistinguishers above. With none or one there is nothing to
    // choose, and LoadPlanRowsForOrder then takes the plan's rows without that restriction.
    SetPageEnabled(PageWyroznik, m_mode == pmPlan && m_distinguisherCount >= 2);
    SetPageEnabled(PageStanMag, m_mode == pmPlan);
    SetPageEnabled(PageZestawDanych, m_mode != pmOrder);
    SetPageEnabled(PageMagSurowcow, false);
    LIlosc->setVisible(m_mode == pmGoods);
    EIlosc->setVisible(m_mode == pmGoods);
    EIlosc->setValue(Quantity);
    GridPlanRows->setVisible(m_mode == pmPlan);
    SetupPageButtons(false);
    for (int i = 0; i < PageCount(); ++i)
        if (IsPageEnabled(i)) {
            SetCurrentPage(i);
            break;
        }
    return true;
}

void TEPlanToZlecenieWizard::LoadPlanDistinguishers()
{
    // The source lets go first, because the assignment below frees the data set loaded before. The
    // other loaders here keep the same order: detach, replace, set up the columns, attach.
    m_distinguishersSource->SetDataSet(nullptr);
    m_distinguishers = PlanToZlecenie::LoadPlanDistinguishers(PlanGUID);
    m_distinguisherCount = m_distinguishers->RecordCount();
    showColumns(m_distinguishers.get(), {{u"wyroznik_zlecenia_Str"_s, u"Wyróżnik zlecenia"_s, 30}});
    m_distinguishersSource->SetDataSet(m_distinguishers.get());
}

// Reads the plan's rows with the quantity proposed for production, by the warehouse and radio
// button chosen on the page before. In difference mode 50 planned with 30 in stock proposes 20,
// while 20 planned with 30 in stock proposes the plan's 20.
void TEPlanToZlecenieWizard::LoadPlanRowsForOrder()
{
    QString chosen;
    const bool many = m_distinguisherCount >= 2 && m_distinguishers && !m_distinguishers->IsEmpty();
    if (many)
        chosen = m_distinguishers->FieldByName(u"wyroznik_zlecenia"_s)->AsString();
    m_planRowsSource->SetDataSet(nullptr);
    // A null pointer means no restriction by distinguisher. The chosen text is passed only when
    // there were at least two to choose from.
    m_planRows = PlanToZlecenie::LoadPlanRowsForOrder(PlanGUID, StockWarehouse(), RBRoznica->isChecked(),
                                                      many ? &chosen : nullptr);
    showColumns(m_planRows.get(), {{u"towrsymb"_s, u"Symbol"_s, 12}, {u"TowrNazwa"_s, u"Nazwa"_s, 30},
                                   {u"IloscMag"_s, u"W magazynie"_s, 10}, {u"IloscPlan"_s, u"Na planie"_s, 10},
                                   {u"IloscDelta"_s, u"Różnica"_s, 10}, {u"Ilosc"_s, u"Ilość"_s, 10}});
    // The grid itself allows editing, so the fields restrict it: all but Ilosc are read-only.
    for (int i = 0; i < m_planRows->FieldCount(); ++i)
        m_planRows->Fields()[i]->SetReadOnly(m_planRows->Fields()[i]->FieldName() != u"Ilosc"_s);
    m_planRowsSource->SetDataSet(m_planRows.get());
    if (m_planRows->IsEmpty()) {
        LSubtitle->setText(NoPositions);
        GridPlanRows->hide();
        ScreenInfo(NoPositions);
    } else {
        LSubtitle->setText(u"Edycja ilości przed zbudowaniem zlecenia. Liczba produktów: %1."_s.arg(m_planRows->RecordCount()));
        GridPlanRows->show();
    }
}

// Overwrites Ilosc with the difference or the planned quantity, in the current row or, with All,
// in every row. This replaces what the user typed there. Without rows it does nothing.
void TEPlanToZlecenieWizard::CopyPlanQuantity(bool All)
{
    TDataSet *ds = m_planRows.get();
    if (!ds || ds->IsEmpty())
        return;
    const QString from = RBRoznica->isChecked() ? u"IloscDelta"_s : u"IloscPlan"_s;
    const auto copyRow = [&] {
        ds->Edit();
        ds->FieldByName(u"Ilosc"_s)->SetAsFloat(ds->FieldByName(from)->AsFloat());
        ds->Post();
    };
    if (!All) {
        copyRow();
        return;
    }
    // The loop ends behind the last row; the bookmark takes the user back to the row they were on.
    const TBookmark at = ds->GetBookmark();
    for (ds->First(); !ds->Eof(); ds->Next())
        copyRow();
    ds->GotoBookmark(at);
}

// Keeps what was chosen on the page being left and never holds the user back. The warehouse has to
// be stored here, before ActivatePage loads the plan's rows with it.
bool TEPlanToZlecenieWizard::NextButtonClick(int index)
{
    if (index == PageStanMag && m_warehouses && !m_warehouses->IsEmpty())
        StockWarehouse() = m_warehouses->FieldByName(u"IdnMagazynu"_s)->AsInteger();
    // A quantity still being edited is posted, so that the preview built from these rows counts
    // it.
    if (index == PageZestawDanych && m_planRows && (m_planRows->State() == dsEdit || m_planRows->State() == dsInsert))
        m_planRows->Post();
    return true;
}

void TEPlanToZlecenieWizard::ActivatePage()
{
    try {
        switch (CurrentPage()) {
        case PageWyroznik:
            GridWyroznik->setFocus();
            break;
        case PageStanMag:
            GridMagazyny->setFocus();
            break;
        case PageZestawDanych:
            // The plan's rows are loaded again on each activation, since the warehouse or the
            // radio button may have changed. Quantities edited on an earlier visit are replaced
            // along with the old rows.
            if (m_mode == pmPlan) {
                LoadPlanRowsForOrder();
                GridPlanRows->setFocus();
            } else {
                EIlosc->setFocus();
            }
            break;
        case PageTestZlecenia:
            // The order's due date is proposed on each activation of this page and replaces a date
            // typed on the last page before going back. In the other modes the field is left to
            // the user.
            if (m_mode == pmOrder)
                ETerminRealizacji->setText(PlanToZlecenie::OrderDueDate(OrderGUID));
            BuildProdOrderPreview();
            GridPreview->setFocus();
            break;
        case PagePodlaczDo:
            if (CBDodajDoZlecenia->isChecked())
                GridOpenOrders->setFocus();
            else
                CBDodajDoZlecenia->setFocus();
            break;
        default:
            break;
        }
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
}

// Narrows only what the grid shows; the builder keeps all its rows, so Finish hands over the whole
// order whatever is selected here. The old filter is switched off before the new expression is
// set.
void TEPlanToZlecenieWizard::applyFilter()
{
    if (!m_preview)
        return;
    const int f = CBFiltr->currentIndex();
    m_preview->SetFiltered(false);
    if (f == 1 || f == 2) {
        m_preview->SetFilter(f == 1 ? u"Status = 0"_s : u"Status = 1"_s);
        m_preview->SetFiltered(true);
    }
}

// Rebuilds the builder's rows and the preview from the current inputs. The builder appends, so
// without Clear a second visit to the page would double the order. Errors pass through to the
// caller: ActivatePage and the silent path of BuildProdOrderFromOrder show them.
void TEPlanToZlecenieWizard::BuildProdOrderPreview()
{
    m_builder->Draft = CBTymczasowe->isChecked();
    CBFiltr->hide();
    LLiczba->setText(u"(Brak pozycji)"_s);
    m_previewSource->SetDataSet(nullptr);
    m_preview.reset();
    m_builder->Clear();
    // Lets the window repaint between recipes during a long build. User input stays excluded, so a
    // click cannot start a second build or close the wizard in the middle of this one.
    m_builder->OnProgress = [](const QString &, int, int) { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    // Whatever happens, the filter and its box come back and the callback goes.
    const auto cleanup = qScopeGuard([this] {
        m_builder->OnProgress = nullptr;
        applyFilter();
        CBFiltr->show();
    });
    switch (m_mode) {
    case pmGoods:
        m_builder->AddFromGoods(GoodsGUID, EIlosc->value(), RawWarehouse());
        break;
    case pmPlan:
        // Relies on LoadPlanRowsForOrder having run, which the quantity page, enabled in plan mode
        // and placed before this one, does when it is activated.
        m_builder->AddFromRows(m_planRows.get(), RawWarehouse());
        break;
    case pmOrder:
        // For example, a line of 25 with 5 realised leaves 20. With a recipe that makes 10 from 5
        // of flour and 3 of water, that gives a receipt of 20 and issues of 10 and 6.
        m_builder->AddFromOrder(OrderGUID, RawWarehouse());
        break;
    }
    // Done before the preview is made, so that the grid and the rows handed to the caller agree.
    m_builder->DropZeroProdRows();
    m_preview = PlanToZlecenie::BuildPreview(m_builder->Rows());
    // These handlers change the displayed text only; the values stay numeric, so the filter on
    // Status keeps working. A receipt shows as "1,00" and an issue as an empty cell.
    if (TField *f = m_preview->FindField(u"Status"_s))
        f->OnGetText = [](TField *Sender, QString &Text, bool) {
            Text = Sender->AsFloat() == 0 ? QString() : FormatFloat(u"###,##0.00"_s, Sender->AsFloat());
        };
    if (TField *f = m_preview->FindField(u"Ilosc"_s))
        f->OnGetText = [](TField *Sender, QString &Text, bool) {
            Text = Sender->AsFloat() == 0 ? u"-"_s : FormatFloat(u"###,##0.######"_s, Sender->AsFloat());
        };
    // A row without a stock record and one with a stock of 0 read the same here.
    if (TField *f = m_preview->FindField(u"Ilosc_W_Magazynie"_s))
        f->OnGetText = [](TField *Sender, QString &Text, bool) {
            Text = Sender->IsNull() || Sender->AsFloat() == 0 ? u"(brak)"_s
                                                              : FormatFloat(u"###,##0.######"_s, Sender->AsFloat());
        };
    // Null is passed on as null, so a row without stock data gets no sign. A stock of 4 against 10
    // needed shows -6, and 30 against 20 shows "+".
    if (TField *f = m_preview->FindField(u"Braki"_s))
        f->OnGetText = [](TField *Sender, QString &Text, bool) {
            Text = PlanToZlecenie::ShortageText(Sender->IsNull() ? Variant::Null() : Variant(Sender->AsFloat()));
        };
    showColumns(m_preview.get(), {{u"Status"_s, u"Status"_s, 6},
                                  {u"Symbol"_s, u"Symbol towaru"_s, 12},
                                  {u"Nazwa"_s, u"Nazwa towaru"_s, 22},
                                  {u"Ilosc"_s, u"Ilość"_s, 10},
                                  {u"Jednostka"_s, u"Jedn."_s, 6},
                                  {u"Ilosc_W_Magazynie"_s, u"W magazynie"_s, 10},
                                  {u"Braki"_s, u"Braki?"_s, 8},
                                  {u"Opis"_s, u"Magazyn"_s, 16},
                                  {u"Zamowiono"_s, u"Zamówiono"_s, 10}});
    m_previewSource->SetDataSet(m_preview.get());
    if (m_preview->IsEmpty()) {
        LSubtitle->setText(NoPositions);
    } else {
        // Counted before the scope guard puts the filter back, so the label gives the whole order
        // even when the grid then shows only issues or only receipts.
        LLiczba->setText(u"Łączna pozycji na zleceniu: %1"_s.arg(m_preview->RecordCount()));
        // The first row exists, as the preview made from these rows is not empty. Only its recipe
        // is described, even when the order is made from several.
        const QString recipe = PlanToZlecenie::RecipeDescription(m_builder->Rows().front().RcNgGuid);
        LSubtitle->setText(u"Postać zlecenia produkcyjnego"_s + (recipe.isEmpty() ? QString() : u"\n"_s + recipe));
    }
}

// Accepts a real calendar date in the form yyyy-MM-dd, ignoring blanks around it: 2027-02-30 or an
// empty field is refused. A date in the past is accepted.
bool TEPlanToZlecenieWizard::dueDateGiven() const
{
    return QDate::fromString(ETerminRealizacji->text().trimmed(), u"yyyy-MM-dd"_s).isValid();
}

// Hands the results over: the trimmed due date goes to the builder, and the picked order to
// TargetOrderGUID, where the entry functions read it. Without the tick, or with no open orders
// listed, TargetOrderGUID keeps the value it had.
bool TEPlanToZlecenieWizard::FinishWizard()
{
    const QString due = ETerminRealizacji->text().trimmed();
    if (!dueDateGiven()) {
        ScreenError(FillDueDate);
        return false;
    }
    if (CBDodajDoZlecenia->isChecked() && m_openOrders && !m_openOrders->IsEmpty())
        TargetOrderGUID = m_openOrders->FieldByName(u"GUID"_s)->AsString();
    m_builder->DueDate = due;
    return true;
}

namespace {

// True only when the wizard was accepted and there is something to produce. After a cancel the
// builder may still hold the rows of the last preview, so callers must go by this result and not
// by the rows.
bool runWizard(TEPlanToZlecenieWizard &Wizard, TProdOrderBuilder &Builder)
{
    if (!Wizard.Execute())
        return false;
    return !Builder.Rows().empty();
}

}   // namespace

bool BuildProdOrderFromPlan(TProdOrderBuilder &Builder, const QString &PlanGUID, bool OkCaption, int &RawWarehouse)
{
    TEPlanToZlecenieWizard wizard(&Builder, TEPlanToZlecenieWizard::pmPlan, OkCaption);
    wizard.PlanGUID = PlanGUID;
    const bool built = runWizard(wizard, Builder);
    // Written after a cancel as well, so the caller's variable is always overwritten.
    RawWarehouse = TEPlanToZlecenieWizard::RawWarehouse();
    return built;
}

// TargetOrderGUID is output only: its incoming value is not read, and it is replaced even when the
// user cancels.
bool BuildProdOrderFromGoods(TProdOrderBuilder &Builder, const QString &GoodsGUID, double Quantity, bool OkCaption,
                             QString &TargetOrderGUID)
{
    TEPlanToZlecenieWizard wizard(&Builder, TEPlanToZlecenieWizard::pmGoods, OkCaption);
    wizard.GoodsGUID = GoodsGUID;
    wizard.Quantity = Quantity;
    const bool built = runWizard(wizard, Builder);
    TargetOrderGUID = wizard.TargetOrderGUID;
    return built;
}

// TargetOrderGUID goes both ways: it preselects an open order in the list and returns the one
// picked.
bool BuildProdOrderFromOrder(TProdOrderBuilder &Builder, const QString &OrderGUID, QString &TargetOrderGUID, bool Silent)
{
    TEPlanToZlecenieWizard wizard(&Builder, TEPlanToZlecenieWizard::pmOrder, Silent);
    wizard.OrderGUID = OrderGUID;
    wizard.TargetOrderGUID = TargetOrderGUID;
    // No window is shown: the preview is run just to fill the builder. InitWizard and FinishWizard
    // are not called from here, so Builder.DueDate and TargetOrderGUID stay as the caller passed
    // them.
    if (Silent) {
        try {
            wizard.BuildProdOrderPreview();
        } catch (const Exception &e) {
            ScreenError(e.Message());
            return false;
        }
        return !Builder.Rows().empty();
    }
    const bool built = runWizard(wizard, Builder);
    TargetOrderGUID = wizard.TargetOrderGUID;
    return built;
}
