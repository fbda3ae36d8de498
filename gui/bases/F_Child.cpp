/*
 * Builds the window's commands, menus, toolbars, status bar and left panel, then adapts them to
 * how the window is used: on its own, merged into a main window, or inside a modal host. The
 * constructor assembles the parts once. Initialize() later runs the form's own setup, before the
 * first show, modal run or print command, whichever comes first. Placement and left-panel state go
 * to the window state store, while the two containers go to the profile store under StoreKey().
 * Reports run either from the classic buttons with one shared menu or, above
 * ClassicButtonsMaxEntries presenter entries, from presenter buttons that take over the classic
 * commands, keys and menu items.
 */
#include "bases/F_Child.h"

#include "bases/GuiLogging_p.h"
#include "bases/JActionFind.h"
#include "bases/LazyIcon.h"
#include "controls/ControlBox.h"
#include "controls/LeftMainPanel.h"
#include "controls/WinChldPanel.h"
#include "services/ScreenApplication.h"
#include "stored/JProfile.h"
#include "stored/PropsContainer.h"
#include "stored/StoredContainer.h"
#include "ui/AlignLayout.h"
#include "ui/Button.h"
#include "ui/Panel.h"
#include "ui/WindowPlacement.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QScopeGuard>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

// First part of the key that UpdatePlacementKey builds. Changing it means that placements already
// saved are no longer found.
const QString TFChild::PlacementRoot = QStringLiteral("FChild");

namespace {
// The form storage's values of the left panel, below the placement key.
const QString LMPVisibleKey = QStringLiteral("/LMP.Visible");
const QString LMPWidthKey = QStringLiteral("/LMP.Width");
const QString LMPCaptionKey = QStringLiteral("/LMP.Caption");
// The two texts saveLeftPanel writes. Reading is more tolerant: restoreLeftPanel also takes YES,
// Y, NO and N in either letter case.
const QByteArray TrueText = QByteArrayLiteral("TRUE");
const QByteArray FalseText = QByteArrayLiteral("FALSE");
// The width of the status bar's panels, in the proportions they share.
constexpr int StatusPanelWidths[] = {210, 150, 150, 280, 60};
// Set on a report menu item once its click reaches ReportMenuItemClick.
const char *const WiredProperty = "ReportMenuWired";
// Whether a report menu item is its menu's default (drawn bold).
void setDefaultItem(QAction *item, bool isDefault)
{
    QFont font = item->font();
    font.setBold(isDefault);
    item->setFont(font);
}

// The caption of a menu entry that runs a command of the window: the
// command's caption and, after a tab (drawn as the entry's keys), the keys
// the command itself answers to.
QString childMenuCaption(const QAction *command)
{
    const QKeySequence key = command->shortcut();
    // The result is a snapshot: for the print command it is "Drukuj...", a tab and "Ctrl+P". When
    // the command's key moves, the text must be built again, as setupPresenterButton does. The
    // entry gets no shortcut of its own, because Qt treats a key held by two actions of one window
    // as ambiguous and triggers neither.
    return key.isEmpty() ? command->text() : command->text() + u'\t' + key.toString(QKeySequence::PortableText);
}

// Gives the action its caption, tooltip and key and attaches it to the form. It returns the same
// pointer with its concrete type, so callers can create, register and store a command in one
// expression.
template <class A> A *windowAction(TFChild *form, A *action, const QString &caption, const QKeySequence &key = {})
{
    action->setText(caption);
    // QAction::toolTip() falls back to the caption without its mnemonic when no tooltip was set,
    // so "Wytnij" for "Wy&tnij" counts as unset. A different tooltip that the action already
    // brought along is kept.
    if (action->toolTip().isEmpty() || action->toolTip() == QString(caption).remove(QLatin1Char('&')))
        action->setToolTip(QString(caption).remove(QLatin1Char('&')));
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    // Attached to the form itself, so the key works even if the command sits in no visible menu or
    // toolbar.
    form->addAction(action);
    return action;
}
}   // namespace

// The build order is fixed: the menus and toolbars use the actions, and they also need the menu
// bar, toolbars and popup menus made by buildForm. AfterMergedChanged touches parts from all of
// these steps and so comes last.
TFChild::TFChild(QWidget *owner, Qt::WindowFlags flags) : TFormMerge(owner, flags)
{
    // The object name is also part of the placement path, so a window given another name keeps its
    // placement under another key.
    setObjectName(QStringLiteral("FChild"));
    SetCaption(QStringLiteral("FChild"));
    SetPosition(poScreenCenter);
    resize(780, 520);
    PresenterItems = new TPopupPresenterItems(Components());
    // Called when a presenter entry is run; PresenterExecute then reads the current number and
    // kind back from PresenterItems.
    PresenterItems->OnPresenterExecute = [this](QObject *) { PresenterExecute(); };
    StoredContainer = new TStoredContainer(Components());
    StoredContainer->setObjectName(QStringLiteral("StoredContainer1"));
    PropsContainer = new TPropsContainer(Components());
    PropsContainer->setObjectName(QStringLiteral("PropsContainer1"));
    // Its stored block is found again by the component's name.
    PropsContainer->SetName(PropsContainer->objectName());
    buildActions();
    buildForm();
    buildMenus();
    buildToolBars();

    // Registers the window's own menu, status bar and toolbar in its container. This has to follow
    // the build steps that create them.
    Contener().MainMenu = MainMenu;
    Contener().StatusBar = StatusBar;
    Contener().ToolBar = CB;
    SetOwnLeftPanel(LMP);
    // The left panel starts hidden; a stored "TRUE" or the left-panel command shows it later.
    LMP->hide();
    AfterMergedChanged();
}

TFChild::~TFChild()
{
    // An exception that left a destructor would end the program, so a failed save is only logged.
    // The child widgets are still alive here, since QWidget deletes them after this body, and so
    // the left panel can still be read.
    try {
        SavePlacement();
    } catch (const std::exception &e) {
        qCWarning(lcGui) << "Nie zapisano położenia okna" << objectName() << e.what();
    }
}

void TFChild::Initialize()
{
    if (m_initialized)
        return;
    // Set before the steps below, so a call that comes back here from InitChild returns at once
    // instead of starting the setup again.
    m_initialized = true;
    // The presenter buttons are set up here and again by FillReportMenus, after InitChild, so
    // entries that InitChild adds can still take the count over the limit.
    SetupPresenterButtons();
    WireReportMenu();
    InitChild();
    FillReportMenus();
    UpdatePresenterIcon();
}

// ---------------------------------------------------------------- the form

void TFChild::buildActions()
{
    ActionEditCopy = windowAction(this, new TXEditCopy(this), QStringLiteral("&Kopiuj"));
    ActionEditCut = windowAction(this, new TXEditCut(this), QStringLiteral("Wy&tnij"));
    ActionEditPaste = windowAction(this, new TXEditPaste(this), QStringLiteral("Wkl&ej"));
    ActionEditSelectAll = windowAction(this, new TXEditSelectAll(this), QStringLiteral("&Zaznacz wszystko"));
    ActionEditExport = windowAction(this, new TXEditExport(this), QStringLiteral("&Eksportuj dane jako..."));
    ActionEditFind = windowAction(this, new TXEditFind(this), QStringLiteral("&Znajdź... "));
    ActionEditFindNext = windowAction(this, new TXEditFindNext(this), QStringLiteral("Znajdź następny ..."));
    ActionEditRefreshAll = windowAction(this, new TXEditRefreshAll(this), QStringLiteral("Odśwież wszystko"));
    ActionEditRefreshF5 = windowAction(this, new TXEditRefreshF5(this), QStringLiteral("Odśwież"));
    ActionSortAZ = windowAction(this, new TXEditAZ(this), QStringLiteral("Ustaw rosnąco..."));
    ActionSortZA = windowAction(this, new TXEditZA(this), QStringLiteral("Ustaw malejąco..."));
    ActionCheck = windowAction(this, new TXCheck(this), QStringLiteral("Zaznacz"));
    ActionUnCheck = windowAction(this, new TXUnCheck(this), QStringLiteral("Odznacz"));
    ActionCheckAll = windowAction(this, new TXCheckAll(this), QStringLiteral("Zaznacz wszystkie"));
    ActionUnCheckAll = windowAction(this, new TXUnCheckAll(this), QStringLiteral("Odznacz wszystkie"));

    // The key is the visible left-panel command's (ActionFLMPShow): this one
    // stays hidden.
    ActionLMPShow = windowAction(this, new TActionVisible(this), QStringLiteral("Pokaż lewy panel"));
    ActionLMPShow->setVisible(false);
    // The panel is looked up when the action asks, because LMP does not exist yet while the
    // actions are built. A merged window offers no panel to this action.
    ActionLMPShow->OnGetControl = [this]() -> QWidget * { return Merged() ? nullptr : LMP; };
    ActionPanelBottomShow = windowAction(this, new TActionVisible(this), QStringLiteral("Pokaż dolny panel"),
                                         QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_D));
    ActionPanelBottomShow->OnGetControl = [this] { return DetailControl(); };
    // Hidden until SetDetailControl supplies a control; without one the command has nothing to
    // show.
    ActionPanelBottomShow->setVisible(false);

    // The editor commands share one action class and differ only in the type set here, which
    // selects what the command does.
    auto editor = [this](TDBGUIType type, const QString &caption, const QKeySequence &key = {}) {
        auto *a = windowAction(this, new TXGUIEditorAction(this), caption, key);
        a->SetDBGUIType(type);
        return a;
    };
    ActionEditorProperties =
        editor(gtEditorProperties, QStringLiteral("&Właściwości"), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_V));
    ActionEditorSort = editor(gtEditorSort, QStringLiteral("Sortowanie"), QKeySequence(Qt::CTRL | Qt::Key_F5));
    ActionEditorColumns =
        editor(gtEditorColumns, QStringLiteral("Wygląd - kolumny widoczne..."), QKeySequence(Qt::CTRL | Qt::Key_F6));
    ActionEditorDostosuj = editor(gtEditorDostosuj, QStringLiteral("Dostosuj"));
    ActionEditorDostosuj->setToolTip(QStringLiteral("Dostosuj wygląd"));
    ActionShowPulpit = editor(gtShowPulpit, QStringLiteral("Pokaz pulpit ..."));
    // Shift+Ctrl+V belongs to the properties: three commands under one key
    // would fire none of them.
    ActiongtFilter = editor(gtFilter, QStringLiteral("Filtruj"));
    ActiongtShowFilters = editor(gtShowFilters, QStringLiteral("Pokaż filtr"));

    auto present = [this](TGUIPresentType type, const QString &caption, const QKeySequence &key = {}) {
        return windowAction(this, new TGUIPresentAction(this, type), caption, key);
    };
    ActionvprNew = present(vprNew, QStringLiteral("Nowa pozycja..."), QKeySequence(Qt::CTRL | Qt::Key_N));
    ActionvptLoad = present(vptLoad, QStringLiteral("Otwórz"), QKeySequence(Qt::CTRL | Qt::Key_O));
    ActionvptSave = present(vptSave, QStringLiteral("Zachowaj"), QKeySequence(Qt::CTRL | Qt::Key_S));
    ActionvptSaveAs = present(vptSaveAs, QStringLiteral("Zachowaj jako..."));
    ActionvptEdit = present(vptEdit, QStringLiteral("Edytuj"), QKeySequence(Qt::CTRL | Qt::Key_Return));
    ActionvptDelete = present(vptDelete, QStringLiteral("Usuń"), QKeySequence(Qt::CTRL | Qt::Key_D));
    ActionvptDelete->setToolTip(QStringLiteral("Usuwanie pozycji"));
    ActionvptCopy = present(vptCopy, QStringLiteral("Utwórz kopię"));
    ActionvptPrint = present(vptPrint, QStringLiteral("Drukuj..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    ActionvptPrint->setToolTip(QStringLiteral("Wydruk"));
    ActionvptPreview =
        present(vptPreview, QStringLiteral("Podgląd wydruku"), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_P));
    ActionvptOptions = present(vptOptions, QStringLiteral("Opcje"));
    ActionvptTools = present(vptTools, QStringLiteral("Narzędzia i ustawienia"));
    ActionvptSummary = present(vptSummary, QStringLiteral("Podsumowanie"));

    ActionShowSysTree = windowAction(this, new QAction(this), QStringLiteral("Pokaż drzewo systemu"),
                                     QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_S));
    ActionShowSysTree->setCheckable(true);
    // The command flips the main window's setting, not one of this form. The click has already
    // toggled the check mark, so the mark is then set again from the state the main window really
    // has.
    connect(ActionShowSysTree, &QAction::triggered, this, [this] {
        if (TParentAppForm *main = MainAppForm())
            main->SetUseOwnLeftPanel(!main->UseOwnLeftPanel());
        updateSysTreeAction();
    });
    ActionFLMPShow = windowAction(this, new QAction(this), QStringLiteral("Pokaż lewy panel"),
                                  QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_L));
    ActionFLMPShow->setCheckable(true);
    connect(ActionFLMPShow, &QAction::triggered, this, [this] {
        SetShowOwnLeftPanel(!ShowOwnLeftPanel());
        // Read back after the change, so the check mark shows the state that resulted and not
        // merely the click.
        ActionFLMPShow->setChecked(ShowOwnLeftPanel());
    });
    ActionClose = windowAction(this, new QAction(this), QStringLiteral("Zam&knij"), QKeySequence(Qt::ALT | Qt::Key_X));
    connect(ActionClose, &QAction::triggered, this, [this] {
        // In a modal run the form is a child widget of the host dialog. Closing it would only hide
        // the form and leave the host waiting, so the modal result is set on the host instead.
        if (ShowingModal())
            SetModalResult(mrCancel);
        else
            close();
    });
    ActionURL = windowAction(this, new QAction(this), QStringLiteral("Dodatkowe informacje"));

    auto core = [this](const QString &caption, const QKeySequence &key = {}) {
        return windowAction(this, new TActionCore(this), caption, key);
    };
    ActionRename = core(QStringLiteral("Zmień nazwę"), QKeySequence(Qt::Key_F7));
    // Hidden from the start, though it is already placed in the edit menu and on the toolbar;
    // making the action visible shows it in both places.
    ActionRename->setVisible(false);
    connect(ActionRename, &QAction::triggered, this, [this] { ExecuteRename(); });
    ActionBtnSendMail = core(QStringLiteral("ActionBtnSendMail"));
    ActionBtnSendMail->setToolTip(QStringLiteral("Wyślij email"));
    // The presenter commands take the print and preview keys when the
    // presenter buttons replace the classic ones (SetupPresenterButtons);
    // the e-mail command has no key: Ctrl+N is the new-entry command's.
    ActionPaPrint = core(QStringLiteral("Drukuj..."));
    ActionPaPrint->setToolTip(QStringLiteral("Wydruki"));
    ActionPaPreview = core(QStringLiteral("Podgląd wydruku"));
    ActionPaPreview->setToolTip(QStringLiteral("Podgląd wydruków"));
    ActionPaSendMail = core(QStringLiteral("Wyślij pocztą e-mail"));
    ActionPaSendMail->setToolTip(QStringLiteral("Wysyłanie pocztą e-mail"));
    for (TActionCore *a : {ActionPaPrint, ActionPaPreview, ActionPaSendMail})
        a->setVisible(false);
    // Runs only while the command is shown and enabled. setupPresenterButton hides it when no
    // entry of its kind is available, and the same test guards the preview and mail commands.
    connect(ActionPaPrint, &QAction::triggered, this, [this] {
        if (ActionPaPrint->isVisible() && ActionPaPrint->isEnabled())
            ExecutePrint();
    });
    connect(ActionPaPreview, &QAction::triggered, this, [this] {
        if (ActionPaPreview->isVisible() && ActionPaPreview->isEnabled())
            ExecutePreview();
    });
    connect(ActionPaSendMail, &QAction::triggered, this, [this] {
        if (ActionPaSendMail->isVisible() && ActionPaSendMail->isEnabled())
            ExecuteSendMail();
    });
}

// Only a merged window with a main form has a system tree to switch, so the command is hidden
// otherwise. The check mark follows the main window's setting.
void TFChild::updateSysTreeAction()
{
    TParentAppForm *main = MainAppForm();
    ActionShowSysTree->setVisible(Merged() && main);
    if (Merged() && main)
        ActionShowSysTree->setChecked(main->UseOwnLeftPanel());
}

// Creates the window's frame and aligned panels. It relies on buildActions having run, since the
// left panel's handler updates ActionFLMPShow.
void TFChild::buildForm()
{
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    SetControlAlign(MenuBar, alTop);

    CB = new QToolBar(this);
    CB->setObjectName(QStringLiteral("CB"));
    CB->setMovable(false);
    // The three bars live as widgets inside CB, so showing, hiding or handing over CB moves them
    // all together.
    ToolBarMain = new QToolBar(QStringLiteral("Pasek narzędzi"), CB);
    ToolBarMain->setObjectName(QStringLiteral("ToolBarMain"));
    const QString barCaption = QStringLiteral("Pasek \"pokaż...\"");
    ToolBarShow = new QToolBar(barCaption, CB);
    ToolBarShow->setObjectName(QStringLiteral("ToolBar1"));
    ToolBarExtra = new QToolBar(barCaption, CB);
    ToolBarExtra->setObjectName(QStringLiteral("ToolBarExtra"));
    CB->addWidget(ToolBarMain);
    CB->addWidget(ToolBarShow);
    CB->addWidget(ToolBarExtra);
    SetControlAlign(CB, alTop);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar->setSizeGripEnabled(false);
    for (int width : StatusPanelWidths) {
        auto *panel = new QLabel(StatusBar);
        panel->setMinimumWidth(fontMetrics().averageCharWidth() * 4);
        // The number goes in as a stretch factor, not as pixels. The factors add up to 850, so the
        // first panel gets 210/850, about a quarter of the shared width, while the minimum of four
        // average characters keeps a narrow window's panels from vanishing.
        StatusBar->addWidget(panel, width);
    }
    SetControlAlign(StatusBar, alBottom);

    CBDialog = new TControlBox(this);
    CBDialog->setObjectName(QStringLiteral("CBDialog"));
    BtnOk = new TButton(QStringLiteral("OK"), mrOk, CBDialog);
    BtnOk->setDefault(true);
    BtnCancel = new TButton(QStringLiteral("Anuluj"), mrCancel, CBDialog);
    BtnCancel->SetCancel(true);
    auto *buttons = new QHBoxLayout(CBDialog);
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    // As high as its buttons need: the box is sized before it is shown.
    CBDialog->resize(CBDialog->width(), CBDialog->sizeHint().height());
    CBDialog->SetAlign(alBottom);
    // The button box appears only in modal use; UpdateCaptionPanel decides.
    CBDialog->hide();

    LMP = new TLeftMainPanel(this);
    LMP->setObjectName(QStringLiteral("LMP"));
    LMP->SetCaption(QStringLiteral("Panel ..."));
    LMP->SetHandlePosition(hpRight);
    LMP->SetSlideType(stLine);
    LMP->SetMinSize(8);
    // About thirty average characters wide until restoreLeftPanel finds a stored width.
    LMP->resize(fontMetrics().averageCharWidth() * 30, LMP->height());
    LMP->SetColor(palette().color(QPalette::Button));
    PanelLeft = new TPanel(LMP);
    PanelLeft->setObjectName(QStringLiteral("PanelLeft"));
    // Its caption names it; the panel's content covers it.
    PanelLeft->setAccessibleName(QStringLiteral("Lewy Panel"));
    PanelLeft->SetColor(palette().color(QPalette::Base));
    LMP->SetConteners(lcMain, PanelLeft);
    LMP->SetAlign(alLeft);
    // Keeps ShowOwnLeftPanel() and the menu's check mark in step when the panel itself changes its
    // visibility.
    LMP->OnVisibleChanging = [this](QObject *) { LMPVisibleChanging(); };

    PanelMain = new TPanel(this);
    PanelMain->setObjectName(QStringLiteral("PanelMain"));
    PanelMain->SetAlign(alClient);
    PanelTop = new TPanel(PanelMain);
    PanelTop->setObjectName(QStringLiteral("PanelTop"));
    PanelTop->SetAlign(alClient);
    // The caption bar of a merged window sits above the content.
    CaptionPanel()->setParent(PanelTop);
    SetControlAlign(CaptionPanel(), alTop);

    PopupMenuReports = new QMenu(this);
    PopupMenuReports->setObjectName(QStringLiteral("PopupMenuReports"));
    // The filter lets eventFilter notice items being added or removed, and lets it wire new items
    // just before the menu appears.
    PopupMenuReports->installEventFilter(this);
    PMpaPrint = new QMenu(this);
    PMpaPreview = new QMenu(this);
    PMpaSendMail = new QMenu(this);
    // The window icon may have changed since the menus were filled, so it is taken again before
    // each opening.
    for (QMenu *popup : {PMpaPrint, PMpaPreview, PMpaSendMail})
        connect(popup, &QMenu::aboutToShow, this, [this] { UpdatePresenterIcon(); });
}

// Fills the four top-level menus from the shared actions, then hangs them on the menu bar. A
// command placed in two menus, such as the new-entry one, is the same QAction, so its enabled and
// visible state agrees in both.
void TFChild::buildMenus()
{
    MainMenu = new TMainMenu(this);
    MenuPlik = new QMenu(QStringLiteral("Plik"), this);
    MenuPlik->addActions({ActionvprNew, ActionvptLoad, ActionvptSave, ActionvptSaveAs});
    MenuPlik->addSeparator();
    // The print and preview entries are separate actions that forward to the command. That lets
    // setupPresenterButton point the same entry at the presenter command later, while the classic
    // command is hidden.
    miPrint = MenuPlik->addAction(childMenuCaption(ActionvptPrint));
    miPrint->setObjectName(QStringLiteral("miPrint"));
    connect(miPrint, &QAction::triggered, ActionvptPrint, &QAction::trigger);
    miPreview = MenuPlik->addAction(childMenuCaption(ActionvptPreview));
    miPreview->setObjectName(QStringLiteral("miPreview"));
    connect(miPreview, &QAction::triggered, ActionvptPreview, &QAction::trigger);
    miSendMail = MenuPlik->addAction(QStringLiteral("Wyślij ..."));
    miSendMail->setObjectName(QStringLiteral("miSendMail"));
    // Nothing is connected to this entry yet; setupPresenterButton connects it and shows it once a
    // mail entry is available.
    miSendMail->setVisible(false);
    miPresent = MenuPlik->addMenu(QStringLiteral("Prezentacja, wyślij ..."));
    // These three submenus stay empty until FillReportMenus fills them.
    miPaPrint = miPresent->addMenu(QStringLiteral("Drukuj ..."));
    miPaPreview = miPresent->addMenu(QStringLiteral("Podgląd ..."));
    miPaSendMail = miPresent->addMenu(QStringLiteral("Wyślij ..."));
    connect(miPresent, &QMenu::aboutToShow, this, [this] { UpdatePresenterIcon(); });
    MenuPlik->addSeparator();
    MenuPlik->addAction(ActionClose);
    MainMenu->AddMenu(MenuPlik, 0);

    MenuEdycja = new QMenu(QStringLiteral("Edycja"), this);
    MenuEdycja->addActions({ActionvprNew, ActionvptEdit, ActionvptDelete, ActionvptCopy, ActionRename});
    MenuEdycja->addSeparator();
    MenuEdycja->addActions({ActionEditCopy, ActionEditCut, ActionEditPaste, ActionEditSelectAll});
    MenuEdycja->addSeparator();
    MenuEdycja->addActions({ActionEditFind, ActionEditFindNext, ActionEditExport});
    MenuEdycja->addSeparator();
    QMenu *checking = MenuEdycja->addMenu(QStringLiteral("Zaznaczanie pozycji..."));
    checking->addActions({ActionCheck, ActionUnCheck, ActionCheckAll, ActionUnCheckAll});
    MenuEdycja->addSeparator();
    MainMenu->AddMenu(MenuEdycja, 100);

    MenuWidok = new QMenu(QStringLiteral("Widok"), this);
    MenuWidok->addActions({ActionEditorProperties, ActionURL});
    MenuWidok->addSeparator();
    MenuWidok->addActions({ActionFLMPShow, ActionPanelBottomShow, ActionShowSysTree});
    MenuWidok->addSeparator();
    MenuWidok->addActions({ActionEditRefreshF5, ActionEditRefreshAll});
    MenuWidok->addSeparator();
    MenuWidok->addActions({ActionSortAZ, ActionSortZA, ActionEditorSort});
    MenuWidok->addSeparator();
    MenuWidok->addActions({ActionEditorColumns, ActionEditorDostosuj});
    MenuWidok->addSeparator();
    MenuWidok->addAction(ActionShowPulpit);
    MainMenu->AddMenu(MenuWidok, 100);

    MenuOpcje = new QMenu(QStringLiteral("Opcje"), this);
    MenuOpcje->addActions({ActionvptTools, ActionvptOptions});
    MainMenu->AddMenu(MenuOpcje, 100);

    // The menu bar shows the very same QMenu objects that MainMenu holds, so hiding a menu's
    // action in AfterMergedChanged affects both.
    for (QMenu *menu : MainMenu->Menus())
        MenuBar->addMenu(menu);
}

void TFChild::buildToolBars()
{
    // Makes a button by hand where a plain toolbar action is not enough: for a drop-down menu, or
    // for a button that starts without a command and gets one later.
    auto button = [this](QAction *action, QMenu *dropDown = nullptr) {
        auto *b = new QToolButton(ToolBarMain);
        if (action)
            b->setDefaultAction(action);
        if (dropDown) {
            b->setMenu(dropDown);
            b->setPopupMode(QToolButton::MenuButtonPopup);
        }
        // addWidget returns the action that stands for the widget on the bar. It is kept because
        // setToolVisible has to hide the button through it.
        m_toolItems.append(ToolBarMain->addWidget(b));
        return b;
    };
    // The bar shows pictures where the style has one, else the caption.
    const std::pair<QAction *, QStyle::StandardPixmap> pictures[] = {
        {ActionvprNew, QStyle::SP_FileIcon},
        {ActionvptLoad, QStyle::SP_DialogOpenButton},
        {ActionvptSave, QStyle::SP_DialogSaveButton},
        {ActionEditorProperties, QStyle::SP_FileDialogInfoView},
        {ActionvptEdit, QStyle::SP_FileDialogContentsView},
        {ActionURL, QStyle::SP_MessageBoxInformation},
        {ActionvptDelete, QStyle::SP_TrashIcon},
        {ActionEditRefreshF5, QStyle::SP_BrowserReload},
        {ActionSortAZ, QStyle::SP_ArrowUp},
        {ActionSortZA, QStyle::SP_ArrowDown},
    };
    // An icon that the action already has wins over the style's picture.
    for (const auto &[action, picture] : pictures)
        if (action->icon().isNull())
            action->setIcon(LazyStandardIcon(this, picture));
    ActionBtnSendMail->setIconText(QStringLiteral("Wyślij email"));
    ToolBarMain->addActions({ActionvprNew, ActionvptLoad, ActionvptSave, ActionEditorProperties, ActionRename,
                             ActionvptEdit, ActionURL, ActionvptDelete});
    paPrintBtn = button(nullptr);
    paPrintBtn->setObjectName(QStringLiteral("paPrintBtn"));
    paPreviewBtn = button(nullptr);
    paPreviewBtn->setObjectName(QStringLiteral("paPreviewBtn"));
    paSendMailBtn = button(nullptr);
    paSendMailBtn->setObjectName(QStringLiteral("paSendMailBtn"));
    // The presenter buttons have no command yet and stay off the bar until setupPresenterButton
    // assigns one.
    for (QToolButton *b : {paPrintBtn, paPreviewBtn, paSendMailBtn})
        setToolVisible(b, false);
    // The three classic buttons share one report menu; ReportMenuChangedNotify attaches or
    // detaches it for all of them.
    PrintBtn = button(ActionvptPrint, PopupMenuReports);
    PrintBtn->setObjectName(QStringLiteral("PrintBtn"));
    PreviewBtn = button(ActionvptPreview, PopupMenuReports);
    PreviewBtn->setObjectName(QStringLiteral("PreviewBtn"));
    SendMailBtn = button(ActionBtnSendMail, PopupMenuReports);
    SendMailBtn->setObjectName(QStringLiteral("SendMailBtn"));
    SendMailBtn->setToolTip(QStringLiteral("Wyślij email"));
    ToolButtonPreview = button(nullptr);
    ToolButtonPreview->setObjectName(QStringLiteral("ToolButtonPreview"));
    ToolButtonPreview->setText(QStringLiteral("Podgląd wydruku"));
    setToolVisible(ToolButtonPreview, false);
    // Which button dropped the classic report menu down tells the kind of
    // output its item runs.
    connect(PrintBtn, &QToolButton::pressed, this, [this] { LastReportButton = ReportButtonPrint; });
    connect(PreviewBtn, &QToolButton::pressed, this, [this] { LastReportButton = ReportButtonPreview; });
    connect(ToolButtonPreview, &QToolButton::pressed, this, [this] { LastReportButton = ReportButtonPreview; });
    connect(SendMailBtn, &QToolButton::pressed, this, [this] { LastReportButton = ReportButtonMail; });
    ToolBarMain->addSeparator();
    ToolBarMain->addActions({ActionEditCopy, ActionEditCut, ActionEditPaste, ActionEditFind, ActionEditFindNext,
                             ActionSortAZ, ActionSortZA, ActionEditRefreshF5});
    ToolBarShow->addActions({ActionShowSysTree, ActionFLMPShow, ActionPanelBottomShow});
    // Until the report menu has items the buttons drop nothing down.
    ReportMenuChangedNotify();
}

// A widget placed on a QToolBar must be shown or hidden through its toolbar action, because the
// bar's layout follows the action and not the widget's own setVisible. The action is found by
// comparing the widgets, and a button that did not come from the button helper in buildToolBars
// matches nothing.
void TFChild::setToolVisible(QToolButton *button, bool visible)
{
    for (QAction *item : std::as_const(m_toolItems))
        if (ToolBarMain->widgetForAction(item) == button)
            item->setVisible(visible);
}

// ---------------------------------------------------------------- placement and settings

QString TFChild::PlacementPath() const
{
    // With the name "FChild", SysId() 7 and version 2 the path is "FChild7VER2"; with version 0 it
    // is "FChild7". Raising the version therefore makes the window ignore the placements stored
    // before.
    const QString name = objectName();
    if (m_placementVersion != 0)
        return QStringLiteral("%1%2VER%3").arg(name).arg(SysId()).arg(m_placementVersion);
    return QStringLiteral("%1%2").arg(name).arg(SysId());
}

// With the path "FChild7VER2" the key becomes "FChild/FChild7VER2". It is rebuilt before each save
// and restore, because the object name, SysId() or the version may have changed since the last
// time.
void TFChild::UpdatePlacementKey() { SetPlacementKey(PlacementRoot + QLatin1Char('/') + PlacementPath()); }

void TFChild::SavePlacement()
{
    UpdatePlacementKey();
    // A merged window's geometry is the main window's business.
    if (isWindow() && !Merged())
        SaveWindowPlacement(this, PlacementKey());
    saveLeftPanel(PlacementKey());
}

void TFChild::RestorePlacement()
{
    UpdatePlacementKey();
    if (isWindow() && !Merged())
        RestoreWindowPlacement(this, PlacementKey());
    restoreLeftPanel(PlacementKey());
}

void TFChild::saveLeftPanel(const QString &key) const
{
    const TWindowStateStore &store = WindowStateStore();
    // Without a registered writer nothing is saved, and that is not an error.
    if (!store.Write)
        return;
    // The stored value is the setting ShowOwnLeftPanel(), not whether the panel is on screen right
    // now, which would be false for any hidden window.
    store.Write(key + LMPVisibleKey, ShowOwnLeftPanel() ? TrueText : FalseText);
    store.Write(key + LMPWidthKey, QByteArray::number(LMP->width()));
    store.Write(key + LMPCaptionKey, LMP->Caption().toUtf8());
}

// Each of the three values is optional and applied on its own, so a missing or unreadable one
// leaves the panel's present state alone.
void TFChild::restoreLeftPanel(const QString &key)
{
    const TWindowStateStore &store = WindowStateStore();
    if (!store.Read)
        return;
    bool ok = false;
    const int width = store.Read(key + LMPWidthKey).toInt(&ok);
    // Empty or non-numeric text leaves ok false. Zero and negative widths are refused too, as they
    // would leave a panel that cannot be seen.
    if (ok && width > 0)
        LMP->resize(width, LMP->height());
    const QByteArray caption = store.Read(key + LMPCaptionKey);
    if (!caption.isEmpty())
        LMP->SetCaption(QString::fromUtf8(caption));
    // Trimmed and upper-cased first, so " yes " counts as YES. Text that matches neither group
    // changes nothing.
    const QByteArray visible = store.Read(key + LMPVisibleKey).trimmed().toUpper();
    if (visible == TrueText || visible == "YES" || visible == "Y")
        LMP->setVisible(true);
    else if (visible == FalseText || visible == "NO" || visible == "N")
        LMP->setVisible(false);
}

// Runs on the first show only, so later shows keep what the user has set in the meantime.
void TFChild::LoadSettings()
{
    IProfile *store = Profiles();
    // Without a key every window would share one profile entry.
    if (!store || StoreKey().isEmpty())
        return;
    store->LoadLastUsed(StoredContainer);
    store->LoadLastUsed(PropsContainer);
}

// Writes the same two containers that LoadSettings reads, under the same conditions, at each real
// hide of the window.
void TFChild::SaveSettings()
{
    IProfile *store = Profiles();
    if (!store || StoreKey().isEmpty())
        return;
    store->SaveProfile(StoredContainer);
    store->SaveProfile(PropsContainer);
}

// Both containers take the key as their stored id, so the settings of one window stay together
// under one entry. The containers must already exist, which the constructor ensures before its
// build steps.
void TFChild::SetStoreKey(const QString &Key)
{
    TFormMerge::SetStoreKey(Key);
    StoredContainer->SetStored_IdStored(Key);
    PropsContainer->SetStored_IdStored(Key);
}

void TFChild::UpdateCaption()
{
    TFormMerge::UpdateCaption();
    // Each caption update also applies the stored placement again, under a key rebuilt at that
    // moment.
    RestorePlacement();
}

// ---------------------------------------------------------------- showing, merging, modal use

void TFChild::showEvent(QShowEvent *event)
{
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored, and must not run the setup steps again.
    if (!event->spontaneous()) {
        Initialize();
        // Settings are loaded after Initialize, so the form's own setup is complete when they
        // arrive, and before FirstShow, which can therefore rely on them.
        if (m_firstShow) {
            LoadSettings();
            FirstShow();
        }
        m_firstShow = false;
        UpdateCaptionPanel();
        if (ShowingModal())
            Shown();
    }
    TFormMerge::showEvent(event);
}

void TFChild::hideEvent(QHideEvent *event)
{
    // Minimising sends a spontaneous hide event, which saves nothing; only hiding by the program
    // does.
    if (!event->spontaneous())
        SaveSettings();
    TFormMerge::hideEvent(event);
}

void TFChild::UpdateCaptionPanel()
{
    TFormMerge::UpdateCaptionPanel();
    // The OK and cancel buttons belong to a modal run alone; a merged window never shows them.
    CBDialog->setVisible(!Merged() && ShowingModal());
}

// Brings menus, bars and the caption panel in line with the merged state. The constructor calls it
// too, to set the starting state of a window that stands alone.
void TFChild::AfterMergedChanged()
{
    updateSysTreeAction();
    MenuPlik->menuAction()->setVisible(!Merged());
    MenuOpcje->menuAction()->setVisible(!Merged());
    MenuBar->setVisible(!Merged());
    // Merging may have left the bars hidden, so they are shown again once the window stands alone.
    // While merged, their visibility is not touched here.
    if (!Merged()) {
        CB->show();
        StatusBar->show();
    }
    UpdateCaptionPanel();
}

void TFChild::LMPVisibleChanging()
{
    // isHidden() tells whether the panel itself was hidden. isVisible() would also be false while
    // the whole window is not shown, and the setting would be lost.
    SetShowOwnLeftPanel(!LMP->isHidden());
    ActionFLMPShow->setChecked(ShowOwnLeftPanel());
}

// Runs the form modally by moving it into a temporary dialog, then puts it back under its old
// parent with its old flags and size. The result is the one SetModalResult passed to the host.
int TFChild::ShowModal()
{
    // Done before the host reads the caption and icon, since InitChild may set them.
    Initialize();
    TDialogForm host(parentWidget() ? parentWidget()->window() : nullptr);
    host.SetCaption(Caption());
    host.setWindowIcon(windowIcon());
    host.SetPosition(poScreenCenter);
    UpdatePlacementKey();
    host.SetPlacementKey(PlacementKey());
    // Remembered before setParent, which changes both the parent and the window flags.
    QWidget *const oldParent = parentWidget();
    const Qt::WindowFlags oldFlags = windowFlags();
    const QSize oldSize = size();
    auto *frame = new QVBoxLayout(&host);
    frame->setContentsMargins(0, 0, 0, 0);
    setParent(&host, Qt::Widget);
    frame->addWidget(this);
    host.resize(oldSize);
    // From here SetModalResult reaches the host, so the pointer must be set before the form is
    // shown.
    m_modalHost = &host;
    // The guard is declared after the host and so runs before the host is destroyed, also when an
    // exception passes through. Without it the host, now the form's parent, would delete the form
    // along with its other children. The form is hidden when this returns.
    const auto back = qScopeGuard([&] {
        m_modalHost = nullptr;
        hide();
        frame->removeWidget(this);
        setParent(oldParent, oldFlags);
        resize(oldSize);
        UpdateCaptionPanel();
    });
    Activated();
    UpdateCaptionPanel();
    show();
    return host.ShowModal();
}

void TFChild::SetModalResult(int result)
{
    // Outside a ShowModal run there is no host, and the result is ignored.
    if (m_modalHost)
        m_modalHost->SetModalResult(result);
}

// ---------------------------------------------------------------- reports

void TFChild::SetDetailControl(QWidget *control)
{
    m_detailControl = control;
    // The action gets the control directly as well as through OnGetControl. Passing null withdraws
    // the command from the menu and toolbar.
    ActionPanelBottomShow->SetControl(control);
    ActionPanelBottomShow->setVisible(control != nullptr);
}

void TFChild::SetDefaultReportId(int id)
{
    // An unchanged id needs no new marking of the menu. Otherwise the flag makes WireReportMenu
    // move the bold font to the new default before the menu is next used.
    if (id == m_defaultReportId)
        return;
    m_defaultReportId = id;
    m_reportMenuChanged = true;
}

void TFChild::PresenterExecute()
{
    ExecuteReportById(PresenterItems->CurrentNo(), PresenterItems->CurrentKind(), Variant());
}

void TFChild::UpdatePresenterIcon() { PresenterItems->ChooserIcon = windowIcon().pixmap(32, 32); }

// Rebuilds two sets of menus from the same presenter entries: the drop-downs of the presenter
// buttons and the submenus of the file menu. Each menu is cleared first, so filling again does not
// double the entries.
void TFChild::FillReportMenus()
{
    SetupPresenterButtons();
    const std::pair<int, QMenu *> popups[] = {
        {pkPrintKind, PMpaPrint}, {pkPreviewKind, PMpaPreview}, {pkMailKind, PMpaSendMail}};
    const std::pair<int, QMenu *> items[] = {
        {pkPrintKind, miPaPrint}, {pkPreviewKind, miPaPreview}, {pkMailKind, miPaSendMail}};
    for (const auto &[kind, menu] : popups) {
        menu->clear();
        PresenterItems->FillMenu(kind, menu);
    }
    for (const auto &[kind, menu] : items) {
        menu->clear();
        PresenterItems->FillMenu(kind, menu);
    }
}

void TFChild::SetupPresenterButtons()
{
    // At or below the limit the classic buttons stay. Once the switch has happened,
    // m_presenterButtons remains set and UpdatePresentAction keeps the classic commands hidden.
    if (PresenterItems->Count() <= ClassicButtonsMaxEntries)
        return;
    m_presenterButtons = true;
    for (QToolButton *b : {PrintBtn, PreviewBtn, SendMailBtn})
        setToolVisible(b, false);
    for (QAction *a : {static_cast<QAction *>(ActionvptPrint), static_cast<QAction *>(ActionvptPreview),
                       static_cast<QAction *>(ActionBtnSendMail)})
        a->setVisible(false);
    // One command per key: the presenter commands take the print keys over
    // (once: the menus are filled again later and must not lose them).
    for (auto [from, to] : {std::pair<QAction *, QAction *>{ActionvptPrint, ActionPaPrint},
                            std::pair<QAction *, QAction *>{ActionvptPreview, ActionPaPreview}})
        if (!from->shortcut().isEmpty()) {
            // The key is copied before it is cleared. Ctrl+P moves from ActionvptPrint to
            // ActionPaPrint the first time; on a later call the source is empty and the block is
            // skipped, where an unconditional copy would wipe Ctrl+P from the presenter command.
            to->setShortcut(from->shortcut());
            from->setShortcut({});
        }
    for (QAction *a : {static_cast<QAction *>(ActionPaPrint), static_cast<QAction *>(ActionPaPreview)})
        a->setShortcutContext(Qt::WindowShortcut);
    // Follows the key transfer because the menu captions are built from the presenter commands'
    // shortcuts; done earlier, the entries would show no keys.
    setupPresenterButton(pkPrintKind, paPrintBtn, miPrint, PMpaPrint, ActionPaPrint);
    setupPresenterButton(pkPreviewKind, paPreviewBtn, miPreview, PMpaPreview, ActionPaPreview);
    setupPresenterButton(pkMailKind, paSendMailBtn, miSendMail, PMpaSendMail, ActionPaSendMail);
}

void TFChild::setupPresenterButton(int kind, QToolButton *button, QAction *menuItem, QMenu *popup,
                                   TActionCore *action)
{
    // The menu item runs the presenter command from now on.
    menuItem->disconnect(this);
    menuItem->disconnect(ActionvptPrint);
    menuItem->disconnect(ActionvptPreview);
    menuItem->setText(childMenuCaption(action));
    connect(menuItem, &QAction::triggered, action, &QAction::trigger);
    // The number of available entries decides the button's form: with 3 it gets a drop-down arrow,
    // with 1 it is a plain button, and with 0 the button, its command and the menu item are all
    // hidden.
    const int available = PresenterItems->CountAvailable(kind);
    action->setVisible(available > 0);
    if (available > 0) {
        button->setDefaultAction(action);
        button->setMenu(available >= 2 ? popup : nullptr);
        button->setPopupMode(available >= 2 ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
        setToolVisible(button, true);
        menuItem->setVisible(true);
    } else {
        button->setMenu(nullptr);
        button->setPopupMode(QToolButton::DelayedPopup);
        // A button that never had an entry available has no default action to remove. Removing the
        // action also ends its role as the button's default.
        if (button->defaultAction())
            button->removeAction(button->defaultAction());
        setToolVisible(button, false);
        menuItem->setVisible(false);
    }
}

void TFChild::UpdatePresentAction(QAction *Action, QObject *Sender, TGUIPresentType Type, bool Execute)
{
    // The base class may make the classic commands visible again while updating them, so hiding
    // them has to come after this call.
    TFormMerge::UpdatePresentAction(Action, Sender, Type, Execute);
    // The presenter buttons stand for the window's own print commands.
    if (!Execute && m_presenterButtons && (Action == ActionvptPrint || Action == ActionvptPreview))
        Action->setVisible(false);
}

void TFChild::ExecutePrint()
{
    // Printing can be requested before the window was ever shown, so the setup is made sure of
    // first; the entry count below depends on it.
    Initialize();
    // The same limit as in SetupPresenterButtons, so the command takes the path that matches the
    // buttons on the bar. Preview and mail follow the same pattern.
    if (PresenterItems->Count() > ClassicButtonsMaxEntries)
        PresenterItems->ChooseAndExecute(pkPrintKind);
    else
        TFormMerge::ExecutePrint();
}

void TFChild::ExecutePreview()
{
    Initialize();
    if (PresenterItems->Count() > ClassicButtonsMaxEntries)
        PresenterItems->ChooseAndExecute(pkPreviewKind);
    else
        TFormMerge::ExecutePreview();
}

void TFChild::ExecuteSendMail()
{
    Initialize();
    if (PresenterItems->Count() > ClassicButtonsMaxEntries)
        PresenterItems->ChooseAndExecute(pkMailKind);
    else
        TFormMerge::ExecuteSendMail();
}

bool TFChild::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PopupMenuReports) {
        switch (event->type()) {
        case QEvent::ActionAdded:
        case QEvent::ActionRemoved: ReportMenuChangedNotify(); break;
        case QEvent::Show:
            // The event arrives before the menu is painted, so new items are connected and the
            // default is bold by the time the user sees them.
            if (m_reportMenuChanged)
                WireReportMenu();
            break;
        default: break;
        }
    }
    // The filter only observes: the event goes on to the base class, so the menu still handles it.
    return TFormMerge::eventFilter(watched, event);
}

void TFChild::ReportMenuChangedNotify()
{
    // Only noted here; the wiring waits until the menu is shown or ChooseReport needs it, so
    // adding many items costs one pass.
    m_reportMenuChanged = true;
    const bool items = !PopupMenuReports->actions().isEmpty();
    for (QToolButton *b : {PrintBtn, PreviewBtn, SendMailBtn}) {
        // Items can arrive before buildToolBars has made the buttons.
        if (!b)
            continue;
        // An empty menu is detached and the popup mode reset, so the button loses its arrow and
        // acts as a plain one.
        b->setMenu(items ? PopupMenuReports : nullptr);
        b->setPopupMode(items ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
    }
}

namespace {
// Walks the menu tree depth first and calls leaf for each item that can be clicked. Separators are
// skipped, and an item whose submenu is empty counts as a leaf.
void wireLevel(const QMenu *menu, const std::function<void(QAction *)> &leaf)
{
    for (QAction *item : menu->actions()) {
        if (item->isSeparator())
            continue;
        if (QMenu *sub = item->menu(); sub && !sub->actions().isEmpty())
            wireLevel(sub, leaf);
        else
            leaf(item);
    }
}
}   // namespace

void TFChild::WireReportMenu()
{
    wireLevel(PopupMenuReports, [this](QAction *item) {
        // The property marks an item as connected. Wiring runs again after each change of the
        // menu, and a second connection would run the report twice for one click.
        if (!item->property(WiredProperty).toBool()) {
            item->setProperty(WiredProperty, true);
            connect(item, &QAction::triggered, this, [this, item] { ReportMenuItemClick(item); });
        }
        // Set on each pass, also for items wired before, so the old default loses its bold font.
        // With default id 12 only items whose data is 12 become bold; an item without data counts
        // as 0.
        setDefaultItem(item, item->data().toInt() == m_defaultReportId);
    });
    // Changing an item's font sends an ActionChanged event, which eventFilter ignores, so the pass
    // does not mark the menu as changed again.
    m_reportMenuChanged = false;
}

// Settles ChosenReportId and returns true, or returns false when the choice dialog does. The
// sources are tried in order: the report menu if it has items, then ReportListText, and the
// default id when both are empty.
bool TFChild::ChooseReport()
{
    const QPixmap icon = windowIcon().pixmap(32, 32);
    const QString title = QStringLiteral("Wybór raportu do wydruku...") + Caption();
    if (PopupMenuReports->actions().isEmpty()) {
        if (ReportListText.isEmpty()) {
            ChosenReportId = m_defaultReportId;
            return true;
        }
        // The dialog works on a copy, so ChosenReportId keeps its former value when no choice is
        // made.
        int number = ChosenReportId;
        if (!Screen().ValueDialogs().ChoosePrintReportFromText(number, ReportListText, icon.isNull() ? nullptr : &icon,
                                                               title))
            return false;
        ChosenReportId = number;
        return true;
    }
    // The dialog is handed the menu without the menu being shown, so the Show event that normally
    // triggers the wiring has not come.
    if (m_reportMenuChanged)
        WireReportMenu();
    // With a single entry there is nothing to ask, so the default id is taken without a dialog.
    if (PopupMenuReports->actions().size() == 1) {
        ChosenReportId = m_defaultReportId;
        return true;
    }
    int number = ChosenReportId;
    if (!Screen().ValueDialogs().ChoosePrintReport(number, PopupMenuReports, icon.isNull() ? nullptr : &icon, title))
        return false;
    ChosenReportId = number;
    return true;
}
