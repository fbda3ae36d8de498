/*
 * Builds the application's main window and runs it from first show to close. The constructor makes
 * the actions first, because the menus and the tool bar are assembled from them, and the event
 * loop's idle signal then drives a timer that refreshes the active form and the modes of the
 * merged windows. The first show queues ActivateMain, which ends the splash, updates the nodes and
 * fills the window list. The system tree, the window list and the active form are kept in step by
 * the node's SysId. Closing asks once and lets CloseMain release the active form. m_activated and
 * m_closingFlag mark the two ends of that life, and the idle, timer and hint handlers do nothing
 * once the closing flag is set.
 */
#include "body/F_MainApp.h"

#include "explorer/TVExpl.h"
#include "places/DBPlacesOperPrinter.h"

#include "services/AppServices.h"
#include "services/ApplicationSupport.h"
#include "bases/AppCenter.h"
#include "bases/F_Child.h"
#include "bases/JAction.h"
#include "bases/LazyIcon.h"
#include "bases/Places.h"
#include "controls/JVclUtil.h"
#include "dialogs/ApplicationSupport_.h"
#include "dialogs/PrinterSetup.h"
#include "services/ScreenApplication.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QThread>
#include <QSet>
#include <QTimer>
#include <QToolButton>

namespace {
// Stretch factors rather than pixels: buildStatusBar passes each one to the bar. They add up to
// 960, so the first panel gets about 250/960, roughly 26% of the room the panels share.
constexpr int StatusPanelWidths[] = {250, 250, 120, 280, 60};
constexpr int ChildListRows = 28;
constexpr int LeftPanelMinimum = 8;
const QString ClosingCaption = QStringLiteral("Trwa zamykanie aplikacji");
const QString ClosingTitle = QStringLiteral("Do zobaczenia...");
const QString ClosingSaving = QStringLiteral("Trwa zachowywanie ustawień");
const QString ClosingStep = QStringLiteral("Zamykanie");
const QString NodesFailed = QStringLiteral("zgłasza EnabledFrameForSysId");
constexpr int ClosingAnimation = 0;

// The generic commands of the file and options menus.
struct TPresentEntry {
    const char *Name;
    const char *Caption;
    TGUIPresentType Type;
    QKeySequence Shortcut;
};
// buildActions makes one action of each row, and buildMenus finds them again by Name, so a renamed
// row must be renamed there too. Captions are read as UTF-8, names as Latin-1. A row with an empty
// QKeySequence gets no shortcut.
const TPresentEntry PresentEntries[] = {
    {"ActionNew", "Nowa pozycja...", vprNew, QKeySequence(Qt::CTRL | Qt::Key_N)},
    {"ActionLoad", "Otwórz", vptLoad, QKeySequence(Qt::CTRL | Qt::Key_O)},
    {"ActionSave", "Zachowaj", vptSave, QKeySequence(Qt::CTRL | Qt::Key_S)},
    {"ActionSaveAs", "Zachowaj jako...", vptSaveAs, QKeySequence()},
    {"ActionEdit", "Edytuj", vptEdit, QKeySequence(Qt::CTRL | Qt::Key_Return)},
    {"ActionDelete", "Usuń", vptDelete, QKeySequence(Qt::CTRL | Qt::Key_D)},
    {"ActionCopy", "Utwórz kopię", vptCopy, QKeySequence()},
    {"ActionPrint", "Drukuj...", vptPrint, QKeySequence(Qt::CTRL | Qt::Key_P)},
    {"ActionPreview", "Podgląd wydruku", vptPreview, QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_P)},
    {"ActionOptions", "Opcje", vptOptions, QKeySequence()},
    {"ActionTools", "Narzędzia i ustawienia", vptTools, QKeySequence()},
    {"ActionSummary", "Podsumowanie", vptSummary, QKeySequence()},
};

// The owner deletes the action. The shortcut does not work from ownership alone: the action must
// also be added to a widget or a menu, as the end of buildActions does for the window-wide ones.
QAction *makeAction(QObject *owner, const char *name, const QString &caption, const QKeySequence &shortcut = {})
{
    auto *action = new QAction(caption, owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}
}   // namespace

const QString TFMainApp::CloseQuestion = QStringLiteral("Czy chcesz zakończyć aplikację?");
const QString TFMainApp::PreparingCaption = QStringLiteral("(Przygotowanie okna głównego)");

// The tree, the list and the labels are made without a parent here and get one when they are
// placed in a panel or a bar. The order of the build calls matters: buildMenus and buildToolBar
// use the action pointers that buildActions sets.
TFMainApp::TFMainApp(QWidget *parent)
    : TParentAppForm(parent),
      m_tree(new TTVExpl),
      m_cbChild(new QComboBox),
      m_panelText(new QLabel),
      m_preparing(new QLabel(PreparingCaption)),
      m_parentTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("FMainApp"));
    // Kept as a replaceable function: showEvent and ActivateMain ask it whether the program is
    // already ending before they start anything.
    Terminating = [] { return TApplicationSupport_::Terminated(); };
    m_parentTimer->setObjectName(QStringLiteral("ParentTimer"));
    m_parentTimer->setInterval(ParentTimerMs);
    connect(m_parentTimer, &QTimer::timeout, this, &TFMainApp::ParentTimerTimer);

    // The client panel shows its caption until the first window merges.
    m_preparing->setObjectName(QStringLiteral("PanelChild"));
    m_preparing->setAlignment(Qt::AlignCenter);
    ClientPanel()->addWidget(m_preparing);

    buildActions();
    buildMenus();
    buildToolBar();
    buildStatusBar();

    // The left area: the explorer tree is the system tree.
    LeftContainer()->setToolTip(QStringLiteral("Nawigacja"));
    LeftContainer()->setMinimumWidth(LeftPanelMinimum);
    LeftContainer()->setBackgroundRole(QPalette::Button);
    LeftContainer()->setAutoFillBackground(true);
    m_tree->setFrameShape(QFrame::NoFrame);
    SetSystemTree(m_tree);
    SetUseOwnLeftPanel(true);
    ShowFormLeftPanel(false);
    ShowSystemTree(false);
    ShowSystemTree(true);
    // setChecked does not emit triggered, so the handler that flips UseOwnLeftPanel does not run
    // here; the check just takes over the current state.
    ActionShowSysTree->setChecked(UseOwnLeftPanel());

    // The idle moments of the event loop start the parent timer.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TFMainApp::ApplicationIdle);
}

// The idle, timer and hint handlers test this flag, so one that is still called during the
// teardown returns at once.
TFMainApp::~TFMainApp() { m_closingFlag = true; }

// Must run before the menus and the tool bar are built. ActionExit goes through close(), so it
// meets the same question in closeEvent as the window's own close button.
void TFMainApp::buildActions()
{
    ActionExit = makeAction(this, "ActionExit", QStringLiteral("Zam&knij"), QKeySequence(Qt::ALT | Qt::Key_X));
    connect(ActionExit, &QAction::triggered, this, &QWidget::close);
    ActionShowTree = makeAction(this, "ActionShowTree", QString(), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_T));
    connect(ActionShowTree, &QAction::triggered, this, [this] { ShowSystemTree(!ShowingSystemTree()); });
    ActionShowPanelLeft =
        makeAction(this, "ActionShowPanelLeft", QString(), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_L));
    connect(ActionShowPanelLeft, &QAction::triggered, this, [this] { ShowFormLeftPanel(!ShowingFormLeftPanel()); });
    ActionShowSysTree = makeAction(this, "ActionShowSysTree", QStringLiteral("Pokaż drzewo systemu"),
                                   QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_S));
    ActionShowSysTree->setCheckable(true);
    connect(ActionShowSysTree, &QAction::triggered, this, [this] {
        SetUseOwnLeftPanel(!UseOwnLeftPanel());
        // A click has already flipped the check of a checkable action by itself. Reading the state
        // back makes the check follow what the panel really uses, even if the setter did not take
        // the change.
        ActionShowSysTree->setChecked(UseOwnLeftPanel());
    });
    ActionPrevChild = makeAction(this, "ActionPrevChild", QStringLiteral("Poprzednie"));
    connect(ActionPrevChild, &QAction::triggered, this, &TParentAppForm::HistoryBack);
    ActionNextChild = makeAction(this, "ActionNextChild", QStringLiteral("Następne"));
    connect(ActionNextChild, &QAction::triggered, this, &TParentAppForm::HistoryForward);
    ActionGoHome = makeAction(this, "ActionGoHome", QStringLiteral("Strona główna aplikacji"),
                              QKeySequence(Qt::ALT | Qt::Key_Home));
    connect(ActionGoHome, &QAction::triggered, this, [this] { GoHome(); });
    ActionOpcje = makeAction(this, "ActionOpcje", QStringLiteral("&Ustawienia systemowe"));
    connect(ActionOpcje, &QAction::triggered, this, [this] { ShowOptions(); });
    ActionOSystemie = makeAction(this, "ActionOSystemie", QStringLiteral("O Systemie..."));
    connect(ActionOSystemie, &QAction::triggered, this, [this] { ShowAbout(); });
    ActionReLogin = makeAction(this, "ActionReLogin", QStringLiteral("Zaloguj się ponownie"));
    // After a new login the node visibility is applied before the list is refilled, because
    // RefreshChildList takes visible nodes only; the other way round the list would show the
    // previous user's places.
    connect(ActionReLogin, &QAction::triggered, this, [this] {
        ReLogin();
        ApplyNodeVisibility();
        RefreshChildList();
    });
    ActionPrinterSetup = makeAction(this, "ActionPrinterSetup", QStringLiteral("Ustawienie drukarki"));
    connect(ActionPrinterSetup, &QAction::triggered, this, [this] { ExecutePrinterSetup(this); });
    ActionPrinterSettingForDoc =
        makeAction(this, "ActionPrinterSettingForDoc", QStringLiteral("Ustawienie drukarek zdalnych"));
    connect(ActionPrinterSettingForDoc, &QAction::triggered, this, [] { PlaceOperPrinter()->EditPrinters(); });
    ActionHelp = makeAction(this, "ActionHelp", QStringLiteral("Pomo&c"), QKeySequence(Qt::CTRL | Qt::Key_F1));
    // The generic commands differ only in their present type, so they have no handler connected
    // here. m_presentActions keeps them in table order for the lookup in buildMenus.
    for (const TPresentEntry &entry : PresentEntries) {
        auto *action = new TGUIPresentAction(this, entry.Type);
        action->setObjectName(QString::fromLatin1(entry.Name));
        action->setText(QString::fromUtf8(entry.Caption));
        action->setShortcut(entry.Shortcut);
        m_presentActions << action;
    }
    // The shortcuts work wherever the focus is in the window.
    addActions({ActionExit, ActionShowTree, ActionShowPanelLeft, ActionShowSysTree, ActionGoHome, ActionHelp});
}

void TFMainApp::buildMenus()
{
    // Finds a generic command by its object name. An unknown name gives a null pointer that would
    // go straight into addActions, so the names used below must match PresentEntries exactly.
    auto present = [this](const char *name) {
        for (QAction *action : m_presentActions)
            if (action->objectName() == QLatin1String(name))
                return action;
        return static_cast<QAction *>(nullptr);
    };
    m_menuFile = new QMenu(QStringLiteral("&Plik"), this);
    m_menuFile->setObjectName(QStringLiteral("MenuPlik"));
    m_menuFile->addActions({present("ActionNew"), present("ActionLoad"), present("ActionSave"), present("ActionSaveAs")});
    m_menuFile->addSeparator();
    m_menuFile->addActions({present("ActionPrint"), present("ActionPreview"), ActionPrinterSetup});
    m_menuFile->addSeparator();
    m_menuFile->addActions({ActionGoHome, ActionReLogin});
    m_menuFile->addSeparator();
    m_menuFile->addAction(ActionExit);
    // Left empty here; copyNodeMenu adds the node entries when the main window is activated.
    m_menuNavigation = new QMenu(QStringLiteral("&Nawigacja"), this);
    m_menuNavigation->setObjectName(QStringLiteral("MenuNawigacja"));
    m_menuOptions = new QMenu(QStringLiteral("&Opcje"), this);
    m_menuOptions->setObjectName(QStringLiteral("MenuOpcje"));
    m_menuOptions->addActions({ActionOpcje, present("ActionOptions"), present("ActionTools")});
    m_menuOptions->addSeparator();
    m_menuOptions->addAction(ActionPrinterSettingForDoc);
    m_menuHelp = new QMenu(QStringLiteral("Pomo&c"), this);
    m_menuHelp->setObjectName(QStringLiteral("MenuPomoc"));
    m_menuHelp->addActions({ActionHelp, ActionOSystemie});
    // The group number fixes each menu's place: file 0, navigation 1, options 2, help 3.
    // MergeMenus follows once all four are registered.
    int group = 0;
    for (QMenu *menu : {m_menuFile, m_menuNavigation, m_menuOptions, m_menuHelp})
        MainMenu()->AddMenu(menu, group++);
    MergeMenus();
}

void TFMainApp::buildToolBar()
{
    QToolBar *bar = ToolBarContainer();
    bar->setObjectName(QStringLiteral("ToolBarMainApp"));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ActionPrevChild->setIcon(LazyStandardIcon(this, QStyle::SP_ArrowBack));
    ActionNextChild->setIcon(LazyStandardIcon(this, QStyle::SP_ArrowForward));
    ActionShowTree->setIcon(LazyStandardIcon(this, QStyle::SP_FileDialogListView));
    ActionShowTree->setToolTip(QStringLiteral("Drzewo systemu albo panel okna"));
    ActionShowPanelLeft->setIcon(LazyStandardIcon(this, QStyle::SP_FileDialogDetailedView));
    ActionShowPanelLeft->setToolTip(QStringLiteral("Lewy panel okna"));
    ActionShowSysTree->setIcon(LazyStandardIcon(this, QStyle::SP_DirIcon));
    ActionGoHome->setIcon(LazyStandardIcon(this, QStyle::SP_DirHomeIcon));
    ActionOpcje->setIcon(LazyStandardIcon(this, QStyle::SP_FileDialogInfoView));
    ActionOSystemie->setIcon(LazyStandardIcon(this, QStyle::SP_MessageBoxInformation));
    ActionHelp->setIcon(LazyStandardIcon(this, QStyle::SP_DialogHelpButton));

    m_prevMenu = new QMenu(this);
    m_nextMenu = new QMenu(this);
    // The history changes as the user moves between windows, so the menu is filled at the moment
    // it opens instead of being kept up to date. The forward menu below works the same way.
    connect(m_prevMenu, &QMenu::aboutToShow, this, [this] {
        History().FillBackMenu(m_prevMenu, [this](QAction *item) { HistoryItemClick(item); });
    });
    connect(m_nextMenu, &QMenu::aboutToShow, this, [this] {
        History().FillForwardMenu(m_nextMenu, [this](QAction *item) { HistoryItemClick(item); });
    });
    for (auto [action, menu] : {std::pair{ActionPrevChild, m_prevMenu}, std::pair{ActionNextChild, m_nextMenu}}) {
        auto *button = new QToolButton(bar);
        button->setDefaultAction(action);
        button->setMenu(menu);
        // Splits the button in two: its face triggers the default action, one step through the
        // history, and its arrow opens the menu with the entries to choose from.
        button->setPopupMode(QToolButton::MenuButtonPopup);
        bar->addWidget(button);
    }
    auto *place = new QLabel(QStringLiteral(" &Miejsce "), bar);
    // The buddy makes the label's mnemonic, Alt+M, move the focus to the list.
    place->setBuddy(m_cbChild);
    bar->addWidget(place);
    m_cbChild->setObjectName(QStringLiteral("CBChild"));
    m_cbChild->setMaxVisibleItems(ChildListRows);
    m_cbChild->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_cbChild->setMinimumContentsLength(24);
    // activated comes from a user's choice and not from setCurrentIndex, so code that moves the
    // selection does not set off a navigation.
    connect(m_cbChild, &QComboBox::activated, this, [this] { CBChildChange(); });
    bar->addWidget(m_cbChild);
    bar->addSeparator();
    bar->addActions({ActionShowTree, ActionShowPanelLeft, ActionShowSysTree});
    bar->addSeparator();
    bar->addActions({ActionGoHome, ActionOpcje, ActionOSystemie, ActionHelp});
    // The window's title at the bar's end.
    auto *spacer = new QWidget(bar);
    // The empty widget takes all the spare width and so pushes the title to the right end.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    m_panelText->setObjectName(QStringLiteral("PanelText"));
    // The bar sizes its widgets once: the title is there from the start.
    m_panelText->setText(QStringLiteral("  ") + ApplicationSupport()->GetTitle() + QStringLiteral("  "));
    bar->addWidget(m_panelText);
    bar->setMovable(false);
    bar->show();
}

void TFMainApp::buildStatusBar()
{
    QStatusBar *bar = StatusBar();
    bar->setObjectName(QStringLiteral("SB"));
    for (int width : StatusPanelWidths) {
        // The panels share the bar in the proportion of their widths, so a
        // narrow screen still holds the window. They are permanent: an action
        // hint shown in the bar hides only the title beside them.
        auto *panel = new QLabel(bar);
        // Ignored leaves the text's own width out of the layout: a long text is cut rather than
        // widening the panel, and the stretch factor alone decides the share.
        panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        panel->setFrameShape(QFrame::StyledPanel);
        bar->addPermanentWidget(panel, width);
        m_statusPanels << panel;
    }
}

// Panels are counted from 0, so with the five widths above 0 to 4 are valid. Any other index gives
// null, which the caller has to check.
QLabel *TFMainApp::StatusPanel(int Index) const
{
    return Index >= 0 && Index < m_statusPanels.size() ? m_statusPanels[Index] : nullptr;
}

// Called each time the event loop is about to wait. The isActive test matters: start() on a
// running timer begins its interval anew, so steady small events could put the timeout off without
// end. Before ActivateMain and after closing the timer is not started from here.
void TFMainApp::ApplicationIdle()
{
    if (!m_closingFlag && m_activated && !m_parentTimer->isActive())
        m_parentTimer->start();
}

void TFMainApp::ParentTimerTimer()
{
    if (m_closingFlag)
        return;
    // The timer repeats by default; stopping it makes each start good for one round. The next idle
    // moment starts it again, so the refresh recurs about every ParentTimerMs while the loop gets
    // to rest.
    m_parentTimer->stop();
    NotifyActiveForm();
    UpdateChildModeActions();
}

void TFMainApp::UpdateChildModeActions()
{
    // Forms that are not a TFChild have no mode actions to update, and the cast passes over them.
    for (TFormMerge *form : TFormMergeArray::Forms())
        if (auto *child = qobject_cast<TFChild *>(form))
            child->UpdateModeActions();
}

void TFMainApp::ShowActionHint(const QString &Hint)
{
    if (m_closingFlag)
        return;
    // Qt sends an empty tip when the pointer leaves an action; that clears the message and lets
    // what it covered show again.
    if (Hint.isEmpty()) {
        StatusBar()->clearMessage();
        return;
    }
    bool handled = false;
    StatusBarActionHint(Hint, StatusBar(), handled);
}

bool TFMainApp::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        ShowActionHint(static_cast<QStatusTipEvent *>(event)->tip());
        // Returning true ends the handling here, so the base class does not get the status tip as
        // well.
        return true;
    }
    return TParentAppForm::event(event);
}

// Lists the nodes that are visible and have a form for their SysId. The SysId is stored as the
// entry's data, which CBChildChange reads and AfterActivateForm searches. Without application
// items the list stays as it was.
void TFMainApp::RefreshChildList()
{
    const TAppItems *items = CurrentAppItems();
    if (!items)
        return;
    // Clearing and adding both move the current index; the blocker keeps those changes from
    // reaching listeners as if a choice had been made.
    const QSignalBlocker quiet(m_cbChild);
    m_cbChild->clear();
    for (int i = 0; i < items->Count(); ++i) {
        TAppNode *node = items->Items(i);
        if (!node->Visible() || !FindFormBySysId(node->SysId()))
            continue;
        // A node without a caption is listed under its action's caption, so no entry is blank for
        // lack of the first.
        m_cbChild->addItem(node->Icon16(), node->Caption().isEmpty() ? node->ActionCaption() : node->Caption(),
                           node->SysId());
    }
}

// Goes to the chosen window by way of the tree, so that tree and window move together. An index of
// -1 carries no data and would read as SysId 0, hence the test. Choosing the window that is
// already active does nothing.
void TFMainApp::CBChildChange()
{
    if (m_cbChild->view()->isVisible() || m_cbChild->currentIndex() < 0)
        return;
    const int sysId = m_cbChild->currentData().toInt();
    if (ActiveForm() && ActiveForm()->SysId() == sysId)
        return;
    m_tree->SelectNodeByTag(sysId, true);
}

void TFMainApp::ActiveFormChanged()
{
    TParentAppForm::ActiveFormChanged();
    if (TFormMerge *form = ActiveForm()) {
        // The two shared actions are handed to each form as it becomes active, so the same buttons
        // and keys serve whichever window is in front.
        form->SetTreeAction(ActionShowTree);
        form->SetPanelLeftAction(ActionShowPanelLeft);
    }
}

void TFMainApp::AfterActivateForm()
{
    TParentAppForm::AfterActivateForm();
    TFormMerge *form = ActiveForm();
    if (!form)
        return;
    // True for the first form only: once the label is removed, indexOf gives -1. Removing a widget
    // from the panel does not delete it, so it is hidden and stays a member.
    if (ClientPanel()->indexOf(m_preparing) >= 0) {
        ClientPanel()->removeWidget(m_preparing);
        m_preparing->hide();
    }
    m_tree->SelectNodeByTag(form->SysId(), false);
    const int entry = m_cbChild->findData(form->SysId());
    // findData gives -1 for a form that is not listed, for example one whose node is hidden; the
    // list then keeps its present choice.
    if (entry >= 0) {
        const QSignalBlocker quiet(m_cbChild);
        m_cbChild->setCurrentIndex(entry);
    }
    UpdateStatusBar();
}

void TFMainApp::MergedFormActivated(TFormMerge *form, bool activated)
{
    TParentAppForm::MergedFormActivated(form, activated);
    if (!form || !activated)
        return;
    // A merged window's action whose key the main window's own actions use
    // (Alt+X "Zamknij", Shift+Ctrl+L) would make the key ambiguous, and an
    // ambiguous key does nothing: inside the main window the main window's
    // action keeps the key.
    QSet<QKeySequence> own;
    for (const QAction *action : actions())
        if (!action->shortcut().isEmpty())
            own.insert(action->shortcut());
    // Searches the form's whole object tree. Suppose a merged window has its own Shift+Ctrl+L: the
    // key is in the set through ActionShowPanelLeft, so that action is cut down to WidgetShortcut
    // and answers only while a widget it was added to has the focus. Actions with other keys keep
    // their context.
    for (QAction *action : form->findChildren<QAction *>())
        if (!action->shortcut().isEmpty() && own.contains(action->shortcut()))
            action->setShortcutContext(Qt::WidgetShortcut);
}

void TFMainApp::showEvent(QShowEvent *event)
{
    TParentAppForm::showEvent(event);
    // The zero timer puts the activation off until the event loop runs again, after this show has
    // been handled. A window shown twice before then queues two calls, which is why the flag is
    // tested again inside.
    if (!m_activated && !Terminating())
        QTimer::singleShot(0, this, [this] {
            if (!m_activated)
                ActivateMain();
        });
}

// The splash may be absent; it is closed before the holder lets go of it.
void TFMainApp::closeSplash()
{
    if (ISplashScreen *splash = SplashScreen().get())
        splash->CloseSplash();
    DropSplashScreen();
}

// The navigation menu shares the node menu's own QAction objects, so a change to one shows in
// both. The separator is added only when there are already entries to part from.
void TFMainApp::copyNodeMenu()
{
    QMenu *nodes = m_nodeMenu;
    if (!nodes)
        return;
    m_tree->SetMenuItem(nodes);
    if (!m_menuNavigation->actions().isEmpty())
        m_menuNavigation->addSeparator();
    m_menuNavigation->addActions(nodes->actions());
}

void TFMainApp::ActivateMain()
{
    // Set first, so that a second queued call from showEvent finds it and does not activate again.
    // It also allows ApplicationIdle to start the timer.
    m_activated = true;
    if (Terminating()) {
        closeSplash();
        return;
    }
    // Closes the splash however the function is left from here on, an exception included, and on
    // the normal path only after the window is ready.
    const auto splashGone = qScopeGuard([this] { closeSplash(); });
    Screen().Busy().CloseBusy();
    Places().Broadcast(this, PlacesUpdateUprawnienia);
    // A failure while the nodes are updated is shown as a message and the start goes on, so the
    // user still gets a main window.
    try {
        if (TAppItems *items = CurrentAppItems())
            items->UpdateAll();
    } catch (...) {
        ShowCurrentExceptionMessage(NodesFailed);
    }
    m_panelText->setText(QStringLiteral("  ") + ApplicationSupport()->GetTitle() + QStringLiteral("  "));
    PrepareMainWindow();
    copyNodeMenu();
    RefreshChildList();
    if (m_cbChild->count() > 0)
        m_cbChild->setCurrentIndex(0);
    m_parentTimer->start();
    update();
}

// Does its work once; a repeated call returns at once. It leaves the window itself open:
// closeEvent passes the event to the base class afterwards.
void TFMainApp::CloseMain()
{
    if (std::exchange(m_closeMainRan, true))
        return;
    m_parentTimer->stop();
    TScreenApplication &screen = Screen();
    // Runs even when the release below throws: the busy window goes away and the closing flag is
    // set, so a further close event skips the question.
    const auto closed = qScopeGuard([this, &screen] {
        m_closingFlag = true;
        screen.Busy().CloseBusy();
    });
    screen.Busy().ShowBusyProgress(ClosingAnimation, ClosingTitle);
    screen.Busy().SetBusyCaption(ClosingCaption);
    screen.Busy().SetBusyText(ClosingSaving);
    // The release that follows keeps the event loop from running, so pending events are handled
    // now to let the busy window appear with its text.
    screen.Busy().ProcessMessages();
    // The merged windows save their settings and go back.
    ReleaseActiveForm();
    screen.Busy().SetBusyText(ClosingStep);
    screen.Busy().ProcessMessages();
}

void TFMainApp::closeEvent(QCloseEvent *event)
{
    // With the flag set the closing work is already done, and the event goes straight to the base
    // class without a second question.
    if (!m_closingFlag) {
        // A refusal ignores the event and leaves everything as it was, since neither the hook nor
        // CloseMain has run yet. After consent both finish before the base class sees the event.
        if (!ScreenQuestion(CloseQuestion, true)) {
            event->ignore();
            return;
        }
        CloseQueryHook();
        CloseMain();
    }
    TParentAppForm::closeEvent(event);
}
