/*
 * Runs the register window of orders: the list, the current order's positions and realising
 * documents docked below it, the choice of view, and the menu commands for the current or checked
 * orders. The window reads the current row from the module's cdsZmNg. After a change
 * refreshChanged reads the list anew and starts m_idle; when that timer runs out, RefreshDetails
 * fills the lower grids. m_positionsOf and m_documentsOf remember what those grids show, so
 * clearing the first forces a new read. MakeOrdersRegister joins module, shell and window.
 */
#include "orders/register/windows/F_DBCZamowienia.h"

#include "orders/documents/D_Zamowienia.h"
#include "orders/documents/OrderEditorWindow.h"
#include "orders/documents/OrderEditingRules.h"
#include "orders/documents/ShlZamowienia.h"
#include "orders/editors/C_ZmngE.h"
#include "orders/editors/windows/E_ZamowieniaRealizowalnosc.h"
#include "orders/realisation/windows/E_CreateDokOczekZamDlg.h"
#include "orders/realisation/windows/FDBCRealizujMM.h"
#include "orders/realisation/windows/MMZbiorcza.h"
#include "orders/realisation/OrderStandingRealisation.h"
#include "orders/realisation/windows/RealizujZamowienie.h"
#include "orders/register/OrdersClose.h"
#include "orders/register/windows/E_ZmngSimpleEditDlg.h"
#include "trade/editors/windows/E_OpngE.h"
#include "orders/prodplan/windows/E_PlanToZlecenieWizard.h"
#include "orders/tranches/windows/E_Zm_Transze_Wizard.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"

#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "controls/LeftHeaderPanel.h"
#include "grids/FR_DP.h"
#include "ui/Panel.h"
#include "grids/F_GridList.h"
#include "grids/JDBGrid.h"
#include "leftpanel/FLP_Default.h"
#include "leftpanel/FLP_Filters.h"
#include "leftpanel/LeftPanelSlides.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "services/DbGuiSupport.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "services/screen/ValueDialogs.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "sorvan/SorvanLog.h"
#include "stored/PropsContainer.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcOrdersRegister, "tarnik.orders.register")

constexpr int OrdersRegisterRow = 156;

// Gives 0 for a missing data set, a missing field and a null value alike, so callers can test a
// flag or a kind without checking first. The price is that an absent field cannot be told from a
// stored 0.
int zmField(TDataSet *ds, const char *name)
{
    const TField *f = ds ? ds->FindField(QString::fromLatin1(name)) : nullptr;
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

}   // namespace

// Returns a reference to a function kept in a static, so code elsewhere can assign another action
// and RealiseCurrent will call that one. The default ignores its second argument, the side. The
// three accessors below follow the same pattern.
std::function<bool(const QString &, int)> &TFDBCZamowienia::IssueDocument()
{
    // The order's document on the trade documents' edit copy.
    static std::function<bool(const QString &, int)> issue = [](const QString &Guid, int) {
        return RealizujZamowienie(Guid);
    };
    return issue;
}

std::function<bool(const QString &, TDataSet *, bool)> &TFDBCZamowienia::IssueTransfer()
{
    // The transfer and the order's issue note on the trade documents' edit copy.
    static std::function<bool(const QString &, TDataSet *, bool)> issue =
        [](const QString &Guid, TDataSet *PackList, bool CarryNotes) { return RealizujPrzezMM(Guid, PackList, CarryNotes); };
    return issue;
}

std::function<bool(const QString &)> &TFDBCZamowienia::IssuePartial()
{
    static std::function<bool(const QString &)> issue = [](const QString &Guid) { return RealizujCzesciowo(Guid); };
    return issue;
}

// The default turns the number returned by RealizujPermanentne into a yes or no; a count of 0
// leaves the list unrefreshed in RealisePermanent.
std::function<bool(const QList<TStandingOrder> &)> &TFDBCZamowienia::RealiseStanding()
{
    static std::function<bool(const QList<TStandingOrder> &)> realise = [](const QList<TStandingOrder> &Orders) {
        return RealizujPermanentne(Orders) > 0;
    };
    return realise;
}

// The order of the steps matters. The view widgets and the actions come first because buildPanels
// moves LBView into the left panel and hands ActionRealizujZm to the task page. The lower grids
// exist only after buildPanels, so the handlers that touch them must not run before it.
TFDBCZamowienia::TFDBCZamowienia(TDZamowienia *Module, QWidget *owner) : TFDBChild(owner), m_module(Module)
{
    setObjectName(u"FDBCZamowienia"_s);
    SetCaption(Title);
    setToolTip(HintText);
    EnableEditPresents();

    CBView = new QComboBox(this);
    CBView->setObjectName(u"CBView"_s);
    CBView->setToolTip(u"Widok zamówień"_s);
    CBView->setMinimumWidth(230);
    // Created without a parent; buildPanels later gives it one.
    LBView = new QListWidget;
    LBView->setObjectName(u"LBView"_s);
    {
        const QScopedValueRollback raised(m_viewChanging, true);
        // Both widgets get the same entries in the same order, so one index means the same view in
        // either. ChangeView relies on that when it copies the index across.
        for (int i = 0; i < TShlZamowienia::ViewCount; ++i) {
            CBView->addItem(TShlZamowienia::IndentedViewName(i));
            LBView->addItem(TShlZamowienia::IndentedViewName(i));
        }
        CBView->setCurrentIndex(m_module->View());
        LBView->setCurrentRow(m_module->View());
    }
    // The views' drop-down in a bar of its own above the list, seen at any width.
    auto *bar = new TPanel(PanelTop);
    bar->setObjectName(u"ToolBarZm"_s);
    bar->SetAlign(alTop);
    auto *line = new QHBoxLayout(bar);
    line->setContentsMargins(4, 2, 4, 2);
    auto *label = new QLabel(u"&Widok:"_s, bar);
    label->setBuddy(CBView);
    CBView->setParent(bar);
    line->addWidget(label);
    line->addWidget(CBView);
    line->addStretch();
    // The activated signal comes from the user's choice alone, while currentRowChanged below also
    // fires when code sets the row. That is why ChangeView needs its own guard against being
    // called back.
    connect(CBView, &QComboBox::activated, this, [this](int index) {
        ChangeView(index);
        GL->setFocus();
    });
    connect(LBView, &QListWidget::currentRowChanged, this, [this](int row) { ChangeView(row); });

    // Every start begins the 120 ms again, so quick movement through the list reads details once.
    // Three moves 50 ms apart give a single timeout, 120 ms after the third.
    m_idle = new QTimer(this);
    m_idle->setSingleShot(true);
    m_idle->setInterval(120);
    connect(m_idle, &QTimer::timeout, this, [this] { RefreshDetails(); });
    DS->OnDataChange = [this](TDataSource *, TField *) { m_idle->start(); };
    // A temporary order is drawn in the layout's first status colour.
    GL->OnGetCellTextColor = [this](TGridList *grid, TField *, QColor &text) {
        // The colour number holds red in its lowest byte, then green, then blue, so it is taken
        // apart for QColor: 0x0000FF becomes red 255, green 0, blue 0. Rows that are not temporary
        // keep the colour they came with.
        if (zmField(grid->DataSet(), "Tymczasowa") != 0)
            text = QColor(FGL->ColorStatus1 & 0xFF, (FGL->ColorStatus1 >> 8) & 0xFF, (FGL->ColorStatus1 >> 16) & 0xFF);
    };

    // Makes one action and puts it both in the given menu and in the grid's context menu, so the
    // two share caption, shortcut and enabled state. The handler may take no argument or the
    // checked flag that triggered carries; the two show/hide commands below use the flag.
    auto command = [this](QMenu *menu, const QString &caption, const char *name, const QKeySequence &key, auto run) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        PopupMenuGrid->addAction(action);
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    ActionRealizujZm = command(MenuDane, u"Realizuj zamówienie"_s, "ActionRealizujZm", QKeySequence(Qt::Key_F9),
                               [this] { RealiseCurrent(); });
    ActionRealizujPrzezMM = command(MenuDane, u"Realizuj przez MM (lista pakowania)"_s, "ActionRealizujPrzezMM",
                                    QKeySequence(), [this] { RealiseCurrentThroughTransfer(); });
    ActionRealizujaCzesciowaPozycjiZamowienia =
        command(MenuDane, u"Realizacja częściowa zamówiena"_s, "ActionRealizujaCzesciowaPozycjiZamowienia",
                QKeySequence(), [this] {
                    const QString guid = currentGuid();
                    if (guid.isEmpty())
                        return;
                    // The answer is not looked at: the list is read again whether or not the
                    // partial realisation reports success.
                    IssuePartial()(guid);
                    refreshChanged(guid);
                });
    ActionRealizacjaZbiorczaZM = command(MenuDane, u"Realizacja zbiorcza  zamówień"_s, "ActionRealizacjaZbiorczaZM",
                                         QKeySequence(), [this] {
                                             const QString guid = currentGuid();
                                             if (guid.isEmpty())
                                                 return;
                                             RealizujZbiorczo(guid);
                                             refreshChanged(guid);
                                         });
    ActionEdycjaZbiorczaZM = command(MenuDane, u"Edycja zbiorcza pozycji zamówień"_s, "ActionEdycjaZbiorczaZM",
                                     QKeySequence(), [this] { EdytujZbiorczo(currentGuid()); });
    ActionCreateDokOczekZam = command(MenuDane, u"Tworzenie dok. oczekującego do zam."_s, "ActionCreateDokOczekZam",
                                      QKeySequence(), [this] {
                                          if (ExecuteCreateDokOczekZam())
                                              refreshChanged();
                                      });
    ActionMMZbiorcza = command(MenuDane, MMZbiorczaCaption, "ActionMMZbiorcza", QKeySequence(),
                               [this] { RealizujMMZbiorcza(TDZamowienia::Warehouses()); });
    ActionSprawdzRealizowalnosc = command(MenuDane, u"Sprawdź realizowalność zamówienia"_s, "ActionSprawdzRealizowalnosc",
                                          QKeySequence(), [this] {
                                              const QString guid = currentGuid();
                                              if (!guid.isEmpty())
                                                  ShowOrderRealizowalnosc(guid, this);
                                          });
    ActionKorektaUproszczona = command(MenuDane, u"Uproszczona korekta danych..."_s, "ActionKorektaUproszczona",
                                       QKeySequence(), [this] {
                                           if (ExecuteZmngSimpleEdit(currentGuid()))
                                               refreshChanged(currentGuid());
                                       });
    ActionRealizujZmPermanentne = command(MenuDane, u"Realizuj zamówienia permanentne"_s, "ActionRealizujZmPermanentne",
                                          QKeySequence(), [this] { RealisePermanent(); });
    // The day's orders of the current order's customer split into tranches.
    ActionZm_Transze = command(MenuDane, u"Tworzenie zamówienia z transzami"_s, "ActionZm_Transze",
                               QKeySequence(Qt::Key_F11), [this] {
                                   // A closed or empty list gives the wizard an empty customer
                                   // instead of stopping the command.
                                   const TField *kontr = m_module->cdsZmNg->Active()
                                                             ? m_module->cdsZmNg->FindField(u"kontrGUID"_s)
                                                             : nullptr;
                                   if (ShowTranchesWizard(kontr && !m_module->cdsZmNg->IsEmpty() ? kontr->AsString()
                                                                                                  : QString()))
                                       refreshChanged(currentGuid());
                               });
    // The production order's preview for the current customer's order; the
    // production orders themselves are not made in this version.
    ActionBudujZlecenieProd = command(MenuDane, u"Buduj zlecenie produkcyjne z zamówienia"_s, "ActionBudujZlecenieProd",
                                      QKeySequence(), [this] {
                                          const QString guid = currentGuid();
                                          if (guid.isEmpty())
                                              return;
                                          TProdOrderBuilder builder;
                                          QString target;
                                          if (BuildProdOrderFromOrder(builder, guid, target, false))
                                              ScreenInfo(ProdOrderMissingMessage.arg(qsizetype(builder.Rows().size()))
                                                             .arg(builder.DueDate));
                                      });
    QMenu *closing = MenuDane->addMenu(u"Zamykanie"_s);
    closing->setObjectName(u"MenuZamykanie"_s);
    ActionZamknijZamowienia = command(closing, u"Zamknij zamowienie"_s, "ActionZamknijZamowienia",
                                      QKeySequence(Qt::SHIFT | Qt::Key_F8), [this] { CloseCurrent(); });
    ActionZamknijDlaZaznaczonych = command(closing, u"Zamknij zaznaczone zamówienia"_s, "ActionZamknijDlaZaznaczonych",
                                           QKeySequence(), [this] { CloseChecked(); });
    ActionZamknijOferty = command(closing, u"Zamknij zaznaczone oferty (Aktywny -> Zamknięty)"_s,
                                  "ActionZamknijOferty", QKeySequence(), [this] { CloseCheckedOffers(); });
    ActionZamknijZamowienieIdn = command(closing, u"Zamknij zamówienie (skaner - IDN)"_s, "ActionZamknijZamowienieIdn",
                                         QKeySequence(Qt::Key_F8), [this] {
                                             if (OrdersCloseByScanner(m_module->CurrentInt(u"idn"_s)))
                                                 refreshChanged();
                                         });
    ActionShowUwagi = command(MenuDane, u"Pokaż uwagi"_s, "ActionShowUwagi", QKeySequence(Qt::CTRL | Qt::Key_W),
                              [this] {
                                  const QString guid = currentGuid();
                                  if (!guid.isEmpty())
                                      ScreenMessage(u"Uwagi do zamówienia\r\r"_s + TDZamowienia::OrderRemarks(guid) +
                                                    u"\r"_s);
                              });
    ActionUnlockRecord = command(MenuDane, u"Odblokuj dokument"_s, "ActionUnlockRecord", QKeySequence(), [this] {
        const QString guid = currentGuid();
        // Without another user's edit there is nothing to unlock, so the question is not even
        // shown.
        if (guid.isEmpty() || !TDZamowienia::EditedElsewhere(guid))
            return;
        if (!ScreenQuestion(u"Dokument jest edytowany przez innego użytkownika!\rCzy napewno odblokować ten dokument?"_s,
                            false))
            return;
        if (TShellZmngE::Let(u"Clear"_s, guid, QString(), QString()))
            refreshChanged(guid);
    });
    ActionShowLOGFrokKey = command(MenuDane, u"Pokaż LOG systemowy dla tego zamówienia"_s, "ActionShowLOGFrokKey",
                                   QKeySequence(), [this] {
                                       const QString guid = currentGuid();
                                       if (TSorvanLog *log = SorvanLog(); log && !guid.isEmpty())
                                           log->ShowRecordLog(PlaceId, guid);
                                   });
    ActionSetStatus = command(MenuDane, u"Zmień status dokumentu"_s, "ActionSetStatus", QKeySequence(Qt::CTRL | Qt::Key_L),
                              [this] { SetStatus(false); });
    ActionSetStatusForChecked = command(MenuDane, u"Zmień status zaznaczonym dok."_s, "ActionSetStatusForChecked",
                                        QKeySequence(), [this] { SetStatus(true); });
    ActionPrzejdzDoKontrah = command(MenuDane, u"Przejdź na kartę kontrahenta"_s, "ActionPrzejdzDoKontrah",
                                     QKeySequence(), [this] {
                                         // The list may be closed or empty when the command runs,
                                         // and FieldByName needs an open set, hence the test
                                         // before the read. An empty result ends the command
                                         // quietly.
                                         const QString kontr = m_module->cdsZmNg->Active() && !m_module->cdsZmNg->IsEmpty()
                                                                   ? m_module->cdsZmNg->FieldByName(u"KontrGUID"_s)->AsString()
                                                                   : QString();
                                         if (kontr.isEmpty())
                                             return;
                                         TDBPlacesKontrahent *place = PlaceKontrahent();
                                         if (!place) {
                                             ScreenInfo(TPlaceDispatcher::NotBuiltMessage(u"Teczka kontrahentów"_s));
                                             return;
                                         }
                                         place->GUI_ShowPosition(Variant(kontr));
                                     });
    ActionZerujMagazynPrzychodowy =
        command(MenuDane, u"Zerowanie magazynu przychodowego"_s, "ActionZerujMagazynPrzychodowy", QKeySequence(), [this] {
            const QString guid = currentGuid();
            const int kind = m_module->CurrentInt(u"rodzaj"_s);
            // The same two kinds enable the action in updateActions. They are tested again because
            // the enabled state dates from the last time a menu opened or the window was
            // activated.
            if (guid.isEmpty() || (kind != 28 && kind != 91))
                return;
            if (!ScreenQuestion(u"Czy wyzerować magazyn przychodowy w tym dokumencie?"_s, false))
                return;
            // A returned value is the text of a refusal; the list is refreshed after it as well.
            if (const auto refused = TDZamowienia::ClearReceivingWarehouse(guid))
                ScreenError(*refused);
            refreshChanged(guid);
        });
    ActionDepozyt = command(MenuDane, u"Stwórz depozyt"_s, "ActionDepozyt", QKeySequence(), [this] { CreateDeposit(); });
    // The baskets' commands stay hidden: their wizard is not part of the program.
    ActionKoszeWydaniaZwroty = command(MenuDane, u"Wydania/Zwroty koszy"_s, "ActionKoszeWydaniaZwroty",
                                       QKeySequence(Qt::CTRL | Qt::Key_F9), [this] { OpenBasketDocuments(false); });
    ActionKoszeBO = command(MenuDane, u"Bilans otwarcia koszy"_s, "ActionKoszeBO",
                            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F9), [this] { OpenBasketDocuments(true); });
    // Qt also disables an invisible action, so the two shortcuts do nothing either.
    ActionKoszeWydaniaZwroty->setVisible(false);
    ActionKoszeBO->setVisible(false);
    ActionTymczasoweNaNormalne = command(MenuDane, u"Tymczasowe -> Normalne"_s, "ActionTymczasoweNaNormalne",
                                         QKeySequence(Qt::CTRL | Qt::Key_G), [this] { ConvertTemporaryToNormal(); });
    ActionShowPozycje = command(MenuDane, u"Pokaż pozycje"_s, "ActionShowPozycje", QKeySequence(), [this](bool on) {
        FGLDPPozycje->setVisible(on);
        FFRDPZamowienia1->ArrangeItems();
    });
    ActionShowPozycje->setCheckable(true);
    // setChecked does not emit triggered, so the handler above stays quiet here. It has to,
    // because FGLDPPozycje is created later, in buildPanels.
    ActionShowPozycje->setChecked(true);
    ActionShowOpNgForZmPo = command(MenuDane, u"Pokaż dokumenty realizujące"_s, "ActionShowOpNgForZmPo", QKeySequence(),
                                    [this](bool on) {
                                        FGLDPOpNgForZmPo->setVisible(on);
                                        FFRDPZamowienia1->ArrangeItems();
                                    });
    ActionShowOpNgForZmPo->setCheckable(true);
    ActionShowOpNgForZmPo->setChecked(true);
    buildCopyCommands();
    buildPlanningCommands();
    buildPrintCommands();
    // Enabled states are worked out when a menu opens or the window is activated, not on each move
    // in the list. A shortcut can therefore meet the state of an earlier row, so commands such as
    // CreateDeposit check the row themselves.
    connect(MenuDane, &QMenu::aboutToShow, this, [this] { updateActions(); });
    connect(PopupMenuGrid, &QMenu::aboutToShow, this, [this] { updateActions(); });
    // Must come after the commands, since the task page is given pointers to actions made above.
    buildPanels();
    SetStoreKey(u"FDBCZamowienia"_s);
}

// The lower grids show data sets that the module opened. They are detached here while the grids
// still exist, so that no grid is left holding a set during its own destruction.
TFDBCZamowienia::~TFDBCZamowienia()
{
    if (FGLDPPozycje)
        FGLDPPozycje->DS->SetDataSet(nullptr);
    if (FGLDPOpNgForZmPo)
        FGLDPOpNgForZmPo->DS->SetDataSet(nullptr);
}

// Builds the left panel with its two pages first and then the docked panel with the two lower
// lists. Called once from the constructor; RefreshDetails, Activated and the settings methods use
// the widgets made here.
void TFDBCZamowienia::buildPanels()
{
    auto *slidePanel = new QWidget;
    slidePanel->setObjectName(u"PanelSlides"_s);
    // Made with the shell known at construction time; ShellChanged hands over the one set later.
    m_pageWidoki = CreateLPFiltersPage(this, slidePanel, Shell());
    m_pageWidoki->SetCaption(u"Widoki filtrowane..."_s);
    m_pageZadania = CreateLPDefaultPage(this, slidePanel);
    m_pageZadania->SetCaption(u"Zadania i szczegóły"_s);
    m_pageZadania->AddTaskActions({ActionEditorProperties, ActionvprNew, ActionvptEdit, ActionvptDelete, ActionPaPrint,
                                   ActionRealizujZm},
                                  {});
    // The views' list fills the add-panel.
    auto *box = new QVBoxLayout(m_pageZadania->BoxAdd);
    box->setContentsMargins(2, 2, 2, 2);
    LBView->setParent(m_pageZadania->BoxAdd);
    box->addWidget(LBView);
    m_pageZadania->LHPAdd->setMinimumHeight(198);
    m_pageZadania->LHPSzczegoly->hide();
    m_pageZadania->SetIconAndTitle(GetLargeIcon(), u"Zamówienia\nZadania i szczegóły..."_s);
    // The second list gives the order of the pages, the last argument names one of them, and both
    // pages must exist before this call.
    m_slides = BuildLeftPanelSlides(this, slidePanel, {m_pageWidoki, m_pageZadania}, m_pageZadania);
    PlaceLeftPanelSlides(LMP, slidePanel, Title);

    FFRDPZamowienia1 = CreateFRDP(PanelTop, alBottom);
    FFRDPZamowienia1->setObjectName(u"FFRDPZamowienia1"_s);
    FFRDPZamowienia1->SetHeaderOrientation(TFRDP::hoVertical);
    FGLDPPozycje = new TFGridList(FFRDPZamowienia1);
    FGLDPPozycje->setObjectName(u"FGLDPPozycje"_s);
    // The two lists have different store keys, so the layout saved for one does not overwrite the
    // other's.
    FGLDPPozycje->SetStoreKey(u"GLDDPPozycje"_s, 0, false);
    FFRDPZamowienia1->AddGridList(FGLDPPozycje, u"Pozycje zamówienia   "_s);
    FGLDPOpNgForZmPo = new TFGridList(FFRDPZamowienia1);
    FGLDPOpNgForZmPo->setObjectName(u"FGLDPOpNgForZmPo"_s);
    FGLDPOpNgForZmPo->SetStoreKey(u"GLDPOpNgForZmPo"_s, 0, false);
    FFRDPZamowienia1->AddGridList(FGLDPOpNgForZmPo, u"Dokumenty realizujące   "_s);
    FFRDPZamowienia1->SetPresentMode(TFRDP::pmSideBySide);
    FFRDPZamowienia1->resize(FFRDPZamowienia1->width(), 200);
    // Arranged after both lists are added and the mode and height are set, so the arrangement
    // takes all of them into account.
    FFRDPZamowienia1->ArrangeItems();
    // The current position's documents follow the positions' row.
    FGLDPPozycje->DS->OnDataChange = [this](TDataSource *, TField *) { m_idle->start(); };
}

// MakeOrdersRegister sets the shell after construction, when the filters page already exists, so
// the page has to be told about it here. The test covers a call that comes before the page is
// made.
void TFDBCZamowienia::ShellChanged()
{
    TFDBChild::ShellChanged();
    if (m_pageWidoki)
        m_pageWidoki->SetShell(Shell());
}

QString TFDBCZamowienia::currentGuid() const { return m_module->CurrentGUID(); }

// Turns the checked bookmarks into GUIDs by visiting the rows one after another. Callers need keys
// because refreshChanged closes and reopens the list, after which the old bookmarks cannot be
// relied on. A closed list gives an empty result.
QStringList TFDBCZamowienia::checkedGuids()
{
    QStringList guids;
    TDataSet *ds = m_module->cdsZmNg;
    if (!ds->Active())
        return guids;
    // The visits move the list's own cursor, so the place is kept and restored at the end.
    const TBookmark here = ds->GetBookmark();
    for (const TBookmark &mark : CheckedBookmarks()) {
        ds->GotoBookmark(mark);
        guids << ds->FieldByName(u"GUID"_s)->AsString();
    }
    ds->GotoBookmark(here);
    return guids;
}

// Called after a change to bring the list, the footer sums and the lower grids up to date. An
// empty argument means the row that is current now.
void TFDBCZamowienia::refreshChanged(const QString &Locate)
{
    // The orders keep no change time of their own, so the list is read
    // anew and stands where it stood (or on the order named).
    TPersistentDataSetBrowseShell *shell = m_module->ShellZamowienia;
    // The key is read before Close, because a closed set has no current row to ask.
    const QString here = Locate.isEmpty() ? currentGuid() : Locate;
    if (m_module->cdsZmNg->Active()) {
        shell->Close();
        shell->Refresh(false);
    } else {
        m_module->EnsureListsOpen();
    }
    // An empty key, as from an empty list, is not searched for.
    if (!here.isEmpty())
        shell->LocateKey(Variant(here));
    // The list usually comes back to the same order, and RefreshDetails would then take the
    // positions for current. Clearing the remembered key makes the GUID differ and the positions
    // and documents be read again.
    m_positionsOf.clear();
    UpdateFooter();
    m_idle->start();
}

// Reads the sums and hands the grid a function that gives the text for a column. If the read fails
// the map stays as it is, the columns show no sums and the list itself goes on working.
void TFDBCZamowienia::UpdateFooter()
{
    QHash<QString, QString> texts;
    try {
        const QHash<QString, Currency> sums = m_module->ReadFooterSums();
        for (auto it = sums.begin(); it != sums.end(); ++it)
            texts.insert(it.key(), FormatCurr(u"#,##0.00"_s, it.value()));
    } catch (const Exception &e) {
        qCWarning(lcOrdersRegister) << "the list's footer sums were not read:" << e.Message();
    }
    // The map is captured by copy because the grid calls the function long after this method has
    // returned. Names are looked up in lower case, so the keys from ReadFooterSums must be lower
    // case too. A column without a sum gets an empty text.
    GL->SetColumnSummaries([texts](TField *f) { return f ? texts.value(f->FieldName().toLower()) : QString(); });
}

// Sets what the menus offer from the current row and the user's rights. It changes nothing but the
// actions, so it can be called as often as needed.
void TFDBCZamowienia::updateActions()
{
    TDataSet *ds = m_module->cdsZmNg;
    const bool any = ds->Active() && !ds->IsEmpty();
    // Stays 0 with no current row; the test of any then keeps the commands disabled.
    const int kind = any ? zmField(ds, "rodzaj") : 0;
    // Kinds 87 and 108 are shut out of this and the next three commands, which realise an order.
    // The four conditions are alike and have to be changed together.
    ActionRealizujZm->setEnabled(any && kind != 87 && kind != 108);
    ActionRealizujPrzezMM->setEnabled(any && kind != 87 && kind != 108);
    ActionRealizujaCzesciowaPozycjiZamowienia->setEnabled(any && kind != 87 && kind != 108);
    ActionRealizacjaZbiorczaZM->setEnabled(any && kind != 87 && kind != 108);
    ActionEdycjaZbiorczaZM->setEnabled(any);
    ActionKorektaUproszczona->setEnabled(any);
    ActionSprawdzRealizowalnosc->setEnabled(any);
    ActionZamknijZamowienia->setEnabled(any);
    // An order whose status is 8 cannot be closed through this command, while the one above stays
    // enabled for any row.
    ActionZamknijZamowienieIdn->setEnabled(any && zmField(ds, "status") != 8);
    ActionTymczasoweNaNormalne->setEnabled(any && zmField(ds, "Tymczasowa") != 0);
    ActionZerujMagazynPrzychodowy->setEnabled(any && (kind == 28 || kind == 91));
    // The same status that CreateDeposit demands; the two tests have to agree, or the command
    // would be offered and then do nothing.
    ActionDepozyt->setEnabled(any && zmField(ds, "status") == 2);
    const IUser *user = CurrentUser();
    // With no user the value is false, and the tests of the levels below are guarded in the same
    // way, so the commands bound to rights stay hidden.
    const bool administrator = user && user->IsAdministrator();
    ActionUnlockRecord->setVisible(administrator);
    // An administrator sees the command without holding the right; others need a level above 0.
    // Changing one order and changing the checked ones are separate rights.
    ActionSetStatus->setVisible(administrator || (user && user->GetLevel(u"Zmiana_statusu_zamowien"_s) > 0));
    ActionSetStatus->setEnabled(any);
    ActionSetStatusForChecked->setVisible(administrator || (user && user->GetLevel(u"ZM_ZmienStatusZaznDok"_s) > 0));
    ActionUnlockRecord->setEnabled(administrator && any);
}

// Carries one choice of view to the drop-down, the list and the module. It is reached from both
// widgets and from LoadSettings. An index outside the views is ignored, including the -1 that a
// list widget reports when it has no current row.
void TFDBCZamowienia::ChangeView(int Index)
{
    if (m_viewChanging || Index < 0 || Index >= TShlZamowienia::ViewCount)
        return;
    // setCurrentRow below emits currentRowChanged, which calls this method again. Choosing view 3
    // in the drop-down would so run SetView(3) twice; the raised flag makes the inner call return
    // at once. The rollback lowers the flag even when SetView raises.
    const QScopedValueRollback raised(m_viewChanging, true);
    CBView->setCurrentIndex(Index);
    LBView->setCurrentRow(Index);
    m_module->SetView(Index);
    // The new view may stand on the same order as before, so the remembered key is cleared to have
    // the details read again.
    m_positionsOf.clear();
    UpdateFooter();
    m_idle->start();
}

// Works in two steps, each skipped when its key has not changed: the positions follow the order's
// GUID, and the documents follow the idn of the current position. Moving within the positions
// therefore reads the documents alone.
void TFDBCZamowienia::RefreshDetails()
{
    // Nothing is read for a window or panel that is not seen. Activated starts the timer again
    // when the window comes back.
    if (!FFRDPZamowienia1 || !FFRDPZamowienia1->isVisible() || !isVisible())
        return;
    const QString guid = currentGuid();
    try {
        if (guid != m_positionsOf) {
            // Remembered before the read, so a read that fails is not repeated on every timeout
            // for the same order. Another row or refreshChanged brings a new attempt.
            m_positionsOf = guid;
            // An order without positions gives idn 0 below. Starting from -1 makes even that 0
            // count as a change, so the documents of the previous order are replaced.
            m_documentsOf = -1;
            // Both grids let go of their sets before the module opens them for another order, so
            // neither draws from a set that is being changed.
            FGLDPPozycje->DS->SetDataSet(nullptr);
            FGLDPOpNgForZmPo->DS->SetDataSet(nullptr);
            FGLDPPozycje->DS->SetDataSet(m_module->OpenPositions(guid, m_module->CurrentInt(u"wersja"_s),
                                                                 TDZamowienia::PurchasePricesVisible()));
        }
        TDataSet *positions = m_module->Positions();
        // 0 stands for no current position, whether the set is missing, closed or empty.
        const int idn = positions && positions->Active() && !positions->IsEmpty() ? zmField(positions, "idn") : 0;
        if (idn != m_documentsOf) {
            m_documentsOf = idn;
            FGLDPOpNgForZmPo->DS->SetDataSet(nullptr);
            FGLDPOpNgForZmPo->DS->SetDataSet(m_module->OpenDocuments(idn, TDZamowienia::PurchasePricesVisible()));
        }
    } catch (const Exception &e) {
        // This runs from a timer while the user moves through the list, so an error goes to the
        // log; a message box would interrupt them at each row.
        qCWarning(lcOrdersRegister) << "the order's details were not read:" << e.Message();
    }
}

// Opens the editor and then reads the list again whether the order was saved or not. The list
// stands on the same order afterwards and the grid has the focus.
bool TFDBCZamowienia::runEditor(const QString &Guid, int Kind)
{
    const bool saved = EditOrderInEditor(Guid, Kind, false);
    refreshChanged(Guid);
    GL->setFocus();
    return saved;
}

// Asks for the kind of the new order, opens the editor and refreshes the list when something was
// saved. Without a single kind to offer it ends before any dialog.
void TFDBCZamowienia::ExecuteNew()
{
    const std::vector<std::pair<int, QString>> kinds = TDZamowienia::NewOrderKinds();
    if (kinds.empty())
        return;
    QStringList names;
    int index = 0;
    // The current row's kind is offered first. When it is not among the kinds offered, index stays
    // 0 and the first one is preselected.
    const int current = m_module->CurrentInt(u"rodzaj"_s);
    for (size_t i = 0; i < kinds.size(); ++i) {
        names << kinds[i].second;
        if (kinds[i].first == current)
            index = int(i);
    }
    index = Screen().ValueDialogs().ExecuteRadioChoiceList(u"Nowe zamówienie - rodzaj"_s, names, index);
    // An index outside the list means that no kind was chosen. The upper bound also protects the
    // access to kinds that follows.
    if (index < 0 || index >= int(kinds.size()))
        return;
    // The empty GUID asks the editor for a new order; ExecuteEdit passes an existing one.
    if (!EditOrderInEditor(QString(), kinds[size_t(index)].first, false))
        return;
    // The editor saved a new order: the list reads it again.
    refreshChanged();
    GL->setFocus();
}

void TFDBCZamowienia::ExecuteEdit()
{
    const QString guid = currentGuid();
    if (!guid.isEmpty())
        runEditor(guid, m_module->CurrentInt(u"rodzaj"_s));
}

void TFDBCZamowienia::ExecuteDelete()
{
    const QString guid = currentGuid();
    if (guid.isEmpty())
        return;
    // Known obstacles are asked for before the question, so the user does not confirm a deletion
    // that would be turned down. DeleteOrder can still refuse afterwards, and that answer is shown
    // separately.
    if (const std::optional<QString> refusal = TDZamowienia::DeleteRefusal(guid)) {
        ScreenWarning(*refusal);
        return;
    }
    // Read while the row is still there, to name the order in the question.
    const QString number = m_module->cdsZmNg->FieldByName(u"nrzamw"_s)->AsString();
    if (!ScreenQuestion(u"UWAGA!\r\rCzy chcesz usunąć tę pozycję?\r%1"_s.arg(number), false))
        return;
    if (const std::optional<QString> refused = TDZamowienia::DeleteOrder(guid))
        ScreenError(*refused);
    // Runs after a refusal as well, so the list shows what the server holds now. No order is
    // named, because the current one may be gone.
    refreshChanged();
}

// Passes three gates before a document is issued: the order's kind, temporary flag and edit by
// others, then the realisability of its rows, and last the issuing function itself. A refusal at
// any gate ends the command without a refresh.
void TFDBCZamowienia::RealiseCurrent()
{
    TDataSet *ds = m_module->cdsZmNg;
    const QString guid = currentGuid();
    if (guid.isEmpty())
        return;
    if (const auto refusal = RealisationRefusal(zmField(ds, "rodzaj"), zmField(ds, "Tymczasowa"),
                                                TDZamowienia::EditedElsewhere(guid))) {
        ScreenWarning(*refusal);
        return;
    }
    // The side follows from the order's kind and is used twice: to open the rows for the check and
    // as the argument of the issuing function.
    const int side = TDZamowienia::RealisationSide(zmField(ds, "rodzaj"));
    std::unique_ptr<TClientDataSet> rows = TDZamowienia::OpenRealizowalnosc(guid, side);
    const TRealisabilityCheck check = TDZamowienia::CheckRealizowalnosc(rows.get(), guid);
    if (!check.Passed) {
        // The message, when there is one, goes on a line of its own under the error.
        ScreenError(check.Message.isEmpty() ? check.Error : check.Error + u"\r"_s + check.Message);
        return;
    }
    // A warning informs but does not stop; the document is issued after it.
    if (!check.Warning.isEmpty())
        ScreenWarning(check.Warning);
    if (IssueDocument()(guid, side))
        refreshChanged(guid);
}

// Realises the order through a warehouse transfer: the user edits the pack list, the typed
// quantities are checked, and the list goes to the issuing function. ilosc_zmpo may exceed
// Dostepne by no more than 0.00001, which absorbs rounding: 5.000005 against 5 passes, 5.1 ends
// the command.
void TFDBCZamowienia::RealiseCurrentThroughTransfer()
{
    TDataSet *ds = m_module->cdsZmNg;
    const QString guid = currentGuid();
    if (guid.isEmpty())
        return;
    if (const auto refusal = TransferRealisationRefusal(zmField(ds, "Tymczasowa"), zmField(ds, "idnmagazyn"),
                                                        zmField(ds, "magazynwys"), TDZamowienia::EditedElsewhere(guid))) {
        ScreenWarning(*refusal);
        return;
    }
    std::unique_ptr<TClientDataSet> rows = TDZamowienia::OpenPackList(guid);
    // A missing result and an empty one are treated alike: without rows there is nothing to pack.
    if (!rows || rows->IsEmpty()) {
        ScreenError(NoOrderPositionsText);
        return;
    }
    // Declared after rows, so it is destroyed before the data set it works on.
    TClientDataSetBrowseShell shell;
    shell.Setup(rows.get(), nullptr, TPersistentDataSetShell::kkPlain, u"P"_s, u"GUID"_s);
    QStringList remarks;
    if (!TFDBCRealizujMM::Realize(&shell, remarks))
        return;
    // The quantities typed stay within what is available.
    for (rows->First(); !rows->Eof(); rows->Next())
        if (rows->FieldByName(u"ilosc_zmpo"_s)->AsFloat() > rows->FieldByName(u"Dostepne"_s)->AsFloat() + 0.00001)
            return;
    // Built from the rows as they stand after editing, so the check judges the typed quantities
    // and not those first read. The order of the three values must match the members of
    // TRealisabilityRow.
    std::vector<TRealisabilityRow> checked;
    for (rows->First(); !rows->Eof(); rows->Next())
        checked.push_back({rows->FieldByName(u"ilosc_zmpo"_s)->AsFloat(), rows->FieldByName(u"DoRealizacji"_s)->AsFloat(),
                           rows->FieldByName(u"usluga"_s)->AsInteger()});
    const TRealisabilityCheck check = CheckRealizowalnosc(checked, false, ds->FieldByName(u"Magazyn"_s)->AsString());
    if (!check.Passed) {
        ScreenError(check.Message.isEmpty() ? check.Error : check.Error + u"\r"_s + check.Message);
        return;
    }
    if (!check.Warning.isEmpty())
        ScreenWarning(check.Warning);
    // The third argument says whether remarks were entered, not what they are; their text is not
    // passed here.
    if (IssueTransfer()(guid, rows.get(), !remarks.isEmpty()))
        refreshChanged(guid);
}

// Collects standing orders due in a period, lets the user tick some and has those realised. The
// right is tested here, since updateActions leaves this action alone and the command stays visible
// to everyone.
void TFDBCZamowienia::RealisePermanent()
{
    const IUser *user = CurrentUser();
    if (!user || (!user->IsAdministrator() && user->GetLevel(u"ZM_REALIZUJ_ZM_PERMANENTNE"_s) <= 0)) {
        ScreenWarning(u"Nie masz uprawnień do wykonania tej czynności\rUprawnienie: ZM_REALIZUJ_ZM_PERMANENTNE"_s);
        return;
    }
    // The period offered runs from one month back until today, for example 15 February to 15
    // March. Where the earlier month is shorter, Qt takes its last day, so 31 March gives the end
    // of February.
    TDateTime from = QDateToDateTime(QDate::currentDate().addMonths(-1));
    TDateTime to = QDateToDateTime(QDate::currentDate());
    // Leaving the first date dialog skips the second, because the condition stops at the first
    // false answer.
    if (!Screen().ValueDialogs().ExecuteEditDate(u"Termin realizacji począwszy od"_s, from) ||
        !Screen().ValueDialogs().ExecuteEditDate(u"Termin realizacji do..."_s, to))
        return;
    std::unique_ptr<TClientDataSet> rows = TDZamowienia::OpenOrdersToRealise(
        DateTimeToQDate(from), DateTimeToQDate(to), true, QString());
    if (!rows || rows->IsEmpty()) {
        ScreenMessage(u"Brak pozycji zamówień możliwych\rdo zrealizowania."_s);
        PokazProblemyRealizacji();
        return;
    }
    static const struct {
        const char16_t *Name, *Label;
    } labels[] = {{u"Nazwa", u"Kontrahent"},       {u"Symbol", u"Symb.Kontr."},     {u"terminrealizacji", u"Term.realizacji"},
                  {u"NrZamw", u"Nr zamów."},       {u"nrzamwkontr", u"Nr zamów.kontr."}, {u"datawystaw", u"Data wyst."}};
    // FindField lets a column be absent from the result; it then simply gets no heading. The
    // hiding loop below works in the same way.
    for (const auto &l : labels)
        if (TField *f = rows->FindField(QString::fromUtf16(l.Name)))
            f->SetDisplayLabel(QString::fromUtf16(l.Label));
    for (const char16_t *hidden : {u"Checked", u"GUID", u"DataZakonczUmowy"})
        if (TField *f = rows->FindField(QString::fromUtf16(hidden)))
            f->SetVisible(false);
    TClientDataSetBrowseShell shell;
    shell.Setup(rows.get(), nullptr, TPersistentDataSetShell::kkPlain, u"Z"_s, u"GUID"_s);
    // The choice window keeps its ticks in this field, and the loop after it reads the same field
    // to collect the chosen orders. The two names have to match.
    shell.CheckFieldName = u"Checked"_s;
    // Without the grid support service the list cannot be shown, so the command ends just as after
    // a cancelled choice.
    IDbGuiSupport *gui = DbGuiSupport();
    if (!gui || !gui->ChoiceChecked(u"Pozycje zamówień do realizacji"_s, &shell, 700, 400, nullptr, QString()))
        return;
    QList<TStandingOrder> chosen;
    for (rows->First(); !rows->Eof(); rows->Next())
        if (rows->FieldByName(u"Checked"_s)->AsString() != u"0")
            chosen.append({rows->FieldByName(u"GUID"_s)->AsString(), rows->FieldByName(u"NrZamw"_s)->AsString()});
    // Ticking nothing ends the command without calling the realisation.
    if (!chosen.isEmpty() && RealiseStanding()(chosen))
        refreshChanged();
}

// Makes a temporary order in an off-balance warehouse from the current one, after asking for a
// date and the warehouse. The status is tested again here because the menu's state may belong to
// an earlier row.
void TFDBCZamowienia::CreateDeposit()
{
    const QString guid = currentGuid();
    if (guid.isEmpty() || m_module->CurrentInt(u"status"_s) != 2)
        return;
    TDateTime day = QDateToDateTime(QDate::currentDate());
    if (!Screen().ValueDialogs().ExecuteEditDate(u"Wybór terminu realizacji:"_s, day))
        return;
    const std::vector<std::pair<int, QString>> warehouses = TDZamowienia::OffBalanceWarehouses();
    if (warehouses.empty()) {
        ScreenWarning(u"Brak magazynów pozabilansowych: depozytu nie ma gdzie utworzyć."_s);
        return;
    }
    QStringList names;
    for (const auto &w : warehouses)
        names << w.second;
    int index = 0;
    // names was filled from warehouses in the same order, so the answer is an index into both.
    index = Screen().ValueDialogs().ExecuteRadioChoiceList(u"Wybierz magazyn depozytu"_s, names, index);
    if (index < 0 || index >= int(warehouses.size()))
        return;
    QString made;
    if (const auto refused = TDZamowienia::CreateDeposit(guid, warehouses[size_t(index)].first, DateTimeToQDate(day), &made)) {
        ScreenError(*refused);
        return;
    }
    // The list returns to the source order, not to the deposit just made.
    refreshChanged(guid);
    ScreenInfo(u"Utworzono depozyt zamówienia (zamówienie tymczasowe w magazynie \"%1\")."_s.arg(names.at(index)));
}

// Opens the basket documents that exist for the current order. Their keys are computed from the
// row, so no search is needed: one key for the opening balance, otherwise two that differ in the
// prefix WYD or ZWR.
void TFDBCZamowienia::OpenBasketDocuments(bool OpeningBalance)
{
    TDataSet *ds = m_module->cdsZmNg;
    if (!ds->Active() || ds->IsEmpty())
        return;
    const auto text = [ds](const char16_t *Name) {
        TField *f = ds->FindField(QString::fromUtf16(Name));
        // The displayed text goes into the key, not the raw value. Changing a field's display
        // format, say of terminrealizacji, would thus give a different key and existing documents
        // would no longer be found.
        return f ? f->DisplayText() : QString();
    };
    QStringList keys;
    if (OpeningBalance) {
        keys << TDZamowienia::BasketDocumentKey(u"BO_KOSZE_"_s + text(u"KontrGUID"));
    } else {
        // The order of the four parts belongs to the key and must not change. A missing field adds
        // nothing.
        const QString common = text(u"terminrealizacji") + text(u"transza_zamow") + text(u"AkwizytorGUID") + text(u"KontrGUID");
        keys << TDZamowienia::BasketDocumentKey(u"WYD"_s + common) << TDZamowienia::BasketDocumentKey(u"ZWR"_s + common);
    }
    bool opened = false;
    for (const QString &key : keys)
        if (TDZamowienia::DocumentExists(key)) {
            // Both documents are opened when both exist; the message at the end appears only when
            // none was found.
            ExecuteEditCopyDocument(key, false);
            opened = true;
        }
    if (opened)
        return;
    if (OpeningBalance)
        ScreenWarning(u"Uwaga tworzysz dokument BO koszy dla klienta!"_s);
    ScreenInfo(u"Kreator dokumentów koszy nie jest dostępny w tej wersji programu."_s);
}

void TFDBCZamowienia::SetStatus(bool Checked)
{
    // With no current order the second branch gives a list of one empty text, not an empty list.
    // That is why the first entry is tested too.
    const QStringList guids = Checked ? checkedGuids() : QStringList{currentGuid()};
    if (guids.isEmpty() || guids.first().isEmpty())
        return;
    QStringList names;
    int index = 0;
    for (int status : TDZamowienia::StatusChoices()) {
        names << OrderStatusText(status);
        // The name has just been appended, so its position is the size less one: after the third
        // name the size is 3 and index becomes 2. A status that is not among the choices leaves
        // the first one preselected.
        if (status == m_module->CurrentInt(u"status"_s))
            index = int(names.size()) - 1;
    }
    index = Screen().ValueDialogs().ExecuteRadioChoiceList(u"Zmień status dokumentu"_s, names, index);
    if (index < 0 || index >= TDZamowienia::StatusChoices().size())
        return;
    const int status = TDZamowienia::StatusChoices().at(index);
    QStringList refused;
    for (const QString &guid : guids) {
        // An order that has the status already is left as it is.
        const TDZamowienia::TCloseAnswer answer = TDZamowienia::SetOrderStatus(guid, status);
        // Result 3 is reported in both modes, result 0 only for a single order. In a run over
        // checked orders a 0 passes without a message.
        if (answer.Result == 3 || (!Checked && answer.Result == 0))
            refused << answer.Message;
    }
    refreshChanged(currentGuid());
    // Orders refused for the same reason give the same text: five equal refusals show as one line.
    refused.removeDuplicates();
    if (!refused.isEmpty())
        ScreenWarning(refused.join(u"\r"_s));
}

// Makes a temporary order a normal one with the shipping warehouse the user picks. The flag is
// tested here because the shortcut works without a menu being opened first.
void TFDBCZamowienia::ConvertTemporaryToNormal()
{
    TDataSet *ds = m_module->cdsZmNg;
    const QString guid = currentGuid();
    if (guid.isEmpty() || zmField(ds, "Tymczasowa") == 0)
        return;
    const std::vector<std::pair<int, QString>> warehouses = TDZamowienia::Warehouses();
    QStringList names;
    int index = 0;
    for (size_t i = 0; i < warehouses.size(); ++i) {
        names << warehouses[i].second;
        // The order's present shipping warehouse is preselected; if it is not in the list, the
        // first one is.
        if (warehouses[i].first == zmField(ds, "magazynwys"))
            index = int(i);
    }
    index = Screen().ValueDialogs().ExecuteRadioChoiceList(u"Wybierz magazyn wysyłkowy"_s, names, index);
    if (index < 0 || index >= int(warehouses.size()))
        return;
    if (const auto refused = TDZamowienia::ConvertTemporaryToNormal(guid, warehouses[size_t(index)].first))
        ScreenError(*refused);
    // Reached after a refusal too, so the row shows the state the server holds.
    refreshChanged(guid);
}

void TFDBCZamowienia::CloseCurrent()
{
    const QString guid = currentGuid();
    if (guid.isEmpty())
        return;
    // The kind changes only the wording of the question; the closing call is the same.
    const bool job = m_module->CurrentInt(u"rodzaj"_s) == 73;
    if (!ScreenQuestion(job ? u"Czy chcesz zamknąć to zlecenie ?"_s : u"Czy chcesz zamknąć to zamówienie ?"_s, false))
        return;
    const TDZamowienia::TCloseAnswer answer = TDZamowienia::CloseOrder(guid);
    // Result 1 is silent, and any other result is shown when it brings a text.
    if (answer.Result != 1 && !answer.Message.isEmpty())
        ScreenWarning(answer.Message);
    refreshChanged(guid);
}

// Closes the checked orders one by one and gathers the refusals into a single message. A refused
// order does not stop the ones after it.
void TFDBCZamowienia::CloseChecked()
{
    const QStringList guids = checkedGuids();
    if (guids.isEmpty()) {
        ScreenMessage(u"Nie zaznaczono żadnego zamówienia."_s);
        return;
    }
    if (!ScreenQuestion(u"Czy chcesz zamknąć zaznaczone zamówienia ?"_s, true))
        return;
    // Taken before the loop, and declared before the guard, so it still exists when the guard
    // runs.
    const QString here = currentGuid();
    QStringList refused;
    // The guard refreshes on every way out. If CloseOrder raises in the middle, the orders closed
    // so far still show their new state. On the normal way the refresh comes after the warning.
    const auto refresh = qScopeGuard([&] { refreshChanged(here); });
    for (const QString &guid : guids) {
        const TDZamowienia::TCloseAnswer answer = TDZamowienia::CloseOrder(guid);
        // Other results are passed over without a message.
        if (answer.Result == 3)
            refused << answer.Message;
    }
    refused.removeDuplicates();
    if (!refused.isEmpty())
        ScreenWarning(refused.join(u"\r"_s));
}

// The counterpart of CloseChecked for offers: CloseOrder is told by its second argument to take
// offers. With nothing checked it ends silently, and here the list is refreshed before the
// refusals are shown.
void TFDBCZamowienia::CloseCheckedOffers()
{
    const QStringList guids = checkedGuids();
    if (guids.isEmpty())
        return;
    if (!ScreenQuestion(u"Czy na pewno zamknąć zaznaczone oferty ?"_s, true))
        return;
    const QString here = currentGuid();
    QStringList refused;
    for (const QString &guid : guids) {
        // Checked rows that are no open offers are left as they are.
        const TDZamowienia::TCloseAnswer answer = TDZamowienia::CloseOrder(guid, true);
        if (answer.Result == 3)
            refused << answer.Message;
    }
    refreshChanged(here);
    refused.removeDuplicates();
    if (!refused.isEmpty())
        ScreenWarning(refused.join(u"\r"_s));
}

void TFDBCZamowienia::Activated()
{
    TFDBChild::Activated();
    // The lists are opened first, because the action states and the footer sums below are taken
    // from them.
    m_module->EnsureListsOpen();
    updateActions();
    UpdateFooter();
    // RefreshDetails gives up while this panel is hidden, so it is shown before the timer starts.
    FFRDPZamowienia1->setVisible(true);
    m_idle->start();
}

// Restores the layouts of the lower lists, the view, and the docked panel's height and mode. Items
// are found by the widgets' object names, which SaveSettings uses too, so renaming a widget loses
// what was stored for it.
void TFDBCZamowienia::LoadSettings()
{
    TFDBChild::LoadSettings();
    FGLDPPozycje->LoadLayout();
    FGLDPOpNgForZmPo->LoadLayout();
    // An item marked CreatedHere is passed over, and the view the module already has stays.
    if (TPropsContainerItem *view = PropsContainer->ItemForName(CBView->objectName()); !view->CreatedHere)
        ChangeView(view->IndexA);
    if (TPropsContainerItem *dock = PropsContainer->ItemForName(FFRDPZamowienia1->objectName()); !dock->CreatedHere) {
        // A height of 0 is ignored, as it would leave the panel closed to nothing.
        if (dock->Height > 0)
            FFRDPZamowienia1->resize(FFRDPZamowienia1->width(), dock->Height);
        // The stored number is cast to the enum only if it is one of these two modes. Any other
        // value leaves the side-by-side mode set in buildPanels.
        if (dock->IndexA == TFRDP::pmSideBySide || dock->IndexA == TFRDP::pmTabs)
            FFRDPZamowienia1->SetPresentMode(TFRDP::TPresentMode(dock->IndexA));
    }
}

// Writes the same items that LoadSettings reads: the view's index, and the panel's height and
// mode.
void TFDBCZamowienia::SaveSettings()
{
    FGLDPPozycje->SaveLayout();
    FGLDPOpNgForZmPo->SaveLayout();
    PropsContainer->ItemForName(CBView->objectName())->IndexA = CBView->currentIndex();
    TPropsContainerItem *dock = PropsContainer->ItemForName(FFRDPZamowienia1->objectName());
    dock->Height = FFRDPZamowienia1->height();
    dock->IndexA = FFRDPZamowienia1->PresentMode();
    // Called after the items are filled, since the values set above have to be in them when they
    // are stored.
    PropsContainer->StoreProps();
    TFDBChild::SaveSettings();
}

// Makes the window for the place dispatcher. Without the module there is no data to show, so the
// answer is null and no window is created.
TFormMerge *MakeOrdersRegister(QWidget *Owner)
{
    TDZamowienia *module = DZamowienia();
    if (!module)
        return nullptr;
    auto *window = new TFDBCZamowienia(module, Owner);
    // The connection is given while the list is still closed; an open list keeps the one it has.
    if (IConnectSupport *work = ConnectSupport(); work && !module->cdsZmNg->Active())
        module->cdsZmNg->SetSQLConnection(work->GetConnection());
    // Set before the window is returned, so the list and the filters page have their shell by the
    // first Activated.
    window->SetShell(module->ShellZamowienia);
    window->SetSysId(TFDBCZamowienia::PlaceId);
    window->SetTitle(TFDBCZamowienia::Title);
    return window;
}

void RegisterOrdersRegisterWindows()
{
    // The first function enters the maker under the place's id and the second takes it out again.
    // Both must use the same id, or the entry would stay behind.
    AddPlaceRegistration(
        OrdersRegisterRow,
        [] { TPlaceDispatcher::PlaceWindows()[TFDBCZamowienia::PlaceId] = MakeOrdersRegister; },
        [] { TPlaceDispatcher::PlaceWindows().erase(TFDBCZamowienia::PlaceId); });
}
