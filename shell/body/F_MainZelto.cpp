/*
 * Builds the program's main window on the frame: it turns the node table into actions and menus,
 * hooks up the place dispatcher, the timers and the option entries, and narrows them all by the
 * user's rights. A chosen node travels from the node centre through AppCenter1AppItemsExecute to
 * the dispatcher, which opens the place. The constructor makes the nodes before the shell actions,
 * because these hang an entry in a menu that buildNodes creates. RightsChanged computes
 * m_menuRights, and the shell actions and the node visibility are then derived from it. While the
 * program runs, the frame's parent timer drives idleRefresh; an accepted close stores the
 * placement and ends the event loop.
 */
#include "body/F_MainZelto.h"
#include "sorvan/FiscalYear.h"

#include "services/AppServices.h"
#include "services/ApplicationSupport.h"
#include "bases/AppCenter.h"
#include "bases/LazyIcon.h"
#include "connection/ConnectSupport.h"
#include "connection/StabilityCheck.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "languages/AppLanguagesDB.h"
#include "mainwin/F_ZeltoHome.h"
#include "body/MainShellActions.h"
#include "grids/DBExportService.h"
#include "appdata/F_About.h"
#include "mainwin/MainNodes.h"
#include "mainwin/MainTimers.h"
#include "mainwin/MyThread.h"
#include "services/DbGuiSupport.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "settings/CommandLine.h"
#include "sorvan/C_Sorvan.h"
#include "sorvan/D_SorqLog.h"
#include "sorvan/D_Sorvan.h"
#include "sorvan/windows/F_DBCSorqLog.h"
#include "sorvan/SorvanLog.h"
#include "sorvan/windows/F_Update.h"
#include "sorvan/VersionCheck.h"
#include "logon/C_Main.h"
#include "logon/JConnectionObj.h"
#include "ui/WindowPlacement.h"
#include "user/IUser60.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <tuple>
#include <utility>
#include <vector>

namespace {
constexpr int InitialWidth = 900;
constexpr int InitialHeight = 600;
constexpr int UserPanel = 0;
constexpr int DatabaseIdPanel = 3;
constexpr int InitialDatePanel = 4;
constexpr int HomeSysId = 0;
constexpr int LanguageChoiceWidth = 400;
constexpr int LanguageChoiceHeight = 300;
constexpr int ActivityLogSysId = 60001;

// Nodes hidden as the window is made (herd, steel certificates, deliveries,
// price notebook).
constexpr int HiddenAtCreation[] = {5968, 5967, 3007, 100118, 100119};

// The node menu's branches: the first node id of each, in order; node 0
// stands above them.
struct TBranch {
    // The lowest node id of the branch; the range runs up to the next entry's From, which it
    // excludes.
    int From;
    const char *Caption;
};
// Keep the entries in ascending order of From: buildNodes takes the last entry whose From does not
// exceed the node's id. Id 2510 passes 1000, 1200 and 2500 but not 3000, so it lands in "Kasa,
// &bank i księgowość". The index of an entry is also the index of its menu in buildNodes.
constexpr TBranch Branches[] = {
    {1000, "&Kartoteki"},
    {1200, "&Dokumenty i obroty"},
    {2500, "Kasa, &bank i księgowość"},
    {3000, "&Zamówienia"},
    {4000, "&Rozrachunki, logistyka i serwis"},
    {5000, "&Słowniki"},
    {8100, "&CRM"},
    {10500, "Słowniki &kontrahentów i zestawienia"},
    {44000, "D&eklaracje i sprawozdania"},
    {60000, "&Pozostałe"},
};
// Must equal the From of one entry in Branches. buildNodes finds the dictionaries' menu by this
// value and adds the groups to it without a null check.
constexpr int DictionariesFrom = 5000;
// The group of the goods dictionaries, where "Grupy towarowe" stands too.
constexpr const char *GoodsDictionariesCaption = "&Towary, ceny i magazyny";
constexpr int GoodsSysId = 1100;

// The node shortcuts of the main window.
const struct {
    int SysId;
    QKeyCombination Key;
} NodeShortcuts[] = {
    {0, Qt::CTRL | Qt::Key_0},           {1000, Qt::CTRL | Qt::Key_1},
    {1100, Qt::CTRL | Qt::Key_2},        {3000, Qt::CTRL | Qt::Key_3},
    {2000, Qt::CTRL | Qt::Key_4},        {2500, Qt::CTRL | Qt::Key_5},
    {2510, Qt::CTRL | Qt::Key_6},        {4000, Qt::CTRL | Qt::Key_7},
    {2600, Qt::CTRL | Qt::Key_8},        {3005, Qt::CTRL | Qt::Key_9},
    {3002, Qt::SHIFT | Qt::CTRL | Qt::Key_3}, {2070, Qt::SHIFT | Qt::CTRL | Qt::Key_F4},
    {2080, Qt::SHIFT | Qt::CTRL | Qt::Key_F5}, {3007, Qt::SHIFT | Qt::CTRL | Qt::Key_F9},
};

// The dictionaries are many: they are grouped into submenus by subject, so
// that the menu fits a small screen. A dictionary node missing here goes
// into the last group.
struct TDictionaryGroup {
    const char *Caption;
    // Node ids that go into this group even when their range points to another branch. For
    // example, 42120 falls in the range from 10500 by its number, but being listed under "&Kadry i
    // organizacja" it is shown there.
    std::vector<int> Nodes;
};
// The order matters twice: the submenus appear in it, and the last group receives the dictionary
// nodes that are listed nowhere. An id listed in two groups would end up in the later one, since
// the insert into the hash replaces the earlier menu.
const TDictionaryGroup DictionaryGroups[] = {
    {"&Ogólne", {5165, 5000, 5100, 5101, 5102, 5017, 5120, 5180, 5164, 5173}},
    {"&Finanse i banki", {5610, 5615, 5700, 5710, 5800, 5210, 5220, 5300, 5910, 5600, 5601, 5602, 5545, 5555, 5099, 5090, 5095}},
    {GoodsDictionariesCaption, {5500, 5515, 5520, 5525, 5535, 5900, 5920, 5930, 5330, 6000, 6001, 5022, 5023}},
    {"&Produkcja", {5590, 5591, 5595, 5597, 5940, 5941}},
    {"Środki &trwałe", {5911, 5950, 5955, 5960, 5965, 5967, 5968, 5975, 5980, 5990, 5995, 5996, 5997}},
    {"&Kadry i organizacja", {5015, 5016, 5021, 42120, 51016, 5014, 5052, 5195, 5400, 5057, 5161, 5162, 5167, 5163}},
    {"&Zgłoszenia i zadania", {5030, 5040, 5050, 5060, 5070, 5080}},
};

// A menu shows when one of its entries (or of its submenus') shows.
bool anyVisible(const QMenu *menu)
{
    // Works depth first and changes the submenus' entries on the way, so the loop must run to its
    // end. Returning at the first visible entry would leave later submenus with an outdated
    // visibility. An empty menu, or one with nothing but separators, counts as hidden.
    bool any = false;
    for (QAction *entry : menu->actions()) {
        if (QMenu *sub = entry->menu()) {
            // Set before the entry itself is tested below, so a submenu whose entries are all
            // hidden does not keep its parent visible.
            entry->setVisible(anyVisible(sub));
        }
        any = any || (entry->isVisible() && !entry->isSeparator());
    }
    return any;
}

// Empty when nobody is logged on or the user object is not a TIUser60; callers have to cope with
// the empty text.
QString databaseId()
{
    const auto *user = dynamic_cast<const TIUser60 *>(CurrentUser());
    return user ? user->GetDatabase() : QString();
}
}   // namespace

// Ties the save in closeEvent to the restore in showEvent. With another value the placements
// already stored on the stations would no longer be found.
const QString TFMainZelto::PlacementKey = QStringLiteral("FMainZelto");
const QString TFMainZelto::LockCaption = QStringLiteral("Zablokuj program");
const QString TFMainZelto::TranslationLanguageCaption = QStringLiteral("Zmień język tłumaczeń");

TFMainZelto::TFMainZelto(QWidget *parent)
    : TFMainApp(parent), m_appCenter(new TAppCenter()), m_popupMenu(new QMenu(this)), m_dispatcher(this),
      m_timers(new TMainTimers(this))
{
    setObjectName(QStringLiteral("FMainZelto"));
    setWindowTitle(ApplicationSupport()->GetTitle());
    resize(InitialWidth, InitialHeight);
    if (const auto *user = dynamic_cast<const TIUser60 *>(CurrentUser())) {
        QLabel *panel = StatusPanel(UserPanel);
        panel->setToolTip(QStringLiteral("Użytkownik: %1 (%2), baza danych: %3")
                              .arg(user->GetUserName(), user->GetLogin(), user->GetDatabase()));
        StatusPanel(UserPanel + 1)->setText(QStringLiteral("Baza danych: %1").arg(user->GetDatabase()));
    }

    // The dispatcher: no home page with "-linux"; everything leads home
    // while the program is locked.
    m_dispatcher.NoHomePage = FindSwitch(SwitchLinux) > 0;
    // Asked at the time of the call, not now, so the dispatcher sees the current state of the
    // lock. The same holds for the node captions below, which are looked up in the node list on
    // demand.
    m_dispatcher.Locked = [this] { return Locked(); };
    m_dispatcher.HomePage = [this](QWidget *owner) -> TFormMerge * {
        auto *home = new TFZeltoHome(owner);
        home->ShowAbout = [this] { ShowAbout(); };
        return home;
    };
    m_dispatcher.NodeCaption = [this](int SysId) { return m_appCenter->AppItems()->GetCaptionBySysId(SysId); };
    // Node 60001: the whole activity log, where its module was made.
    if (DSorqLog())
        TPlaceDispatcher::PlaceActions()[ActivityLogSysId] = [] { ShowActivityLog(0, Variant()); };
    // Has to come before TMainShellActions is made: it sets m_goodsDictionaries, and without that
    // menu the "Grupy towarowe" entry is left out.
    buildNodes();

    // The timers and the idle lock.
    m_timers->GoHome = [this] { GoHome(); };
    // While locked nothing of the program's data shows behind the dialog.
    m_timers->LockChanged = [this](bool locked) {
        // Hides the contents on locking and brings them back on unlocking; the window's frame,
        // menu and tool bar are not part of the central widget and stay.
        if (QWidget *contents = centralWidget())
            contents->setVisible(!locked);
    };
    m_timers->LoginDialog = [](QString &Login, QString &Password) {
        return TMainTimers::LockLoginDialog(databaseId(), Login, Password);
    };
    ActionZablokuj = new QAction(LockCaption, this);
    ActionZablokuj->setObjectName(QStringLiteral("ActionZablokuj"));
    ActionZablokuj->setShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Z));
    ActionZablokuj->setShortcutContext(Qt::ApplicationShortcut);
    connect(ActionZablokuj, &QAction::triggered, m_timers, &TMainTimers::ActionZablokujExecute);
    // Besides its menu entry the action is attached to the window itself, so the shortcut does not
    // depend on the menu. The application-wide context lets it work while another window of the
    // program is active.
    addAction(ActionZablokuj);
    MenuPlik()->addSeparator();
    MenuPlik()->addAction(ActionZablokuj);
    ActionJezykTlumaczen = new QAction(TranslationLanguageCaption, this);
    ActionJezykTlumaczen->setObjectName(QStringLiteral("ActionJezykTlumaczen"));
    connect(ActionJezykTlumaczen, &QAction::triggered, this, &TFMainZelto::ActionJezykTlumaczenExecute);
    MenuOpcje()->addAction(ActionJezykTlumaczen);
    // The active fiscal year, chosen through the bookkeeping area's wizard;
    // offered only where that area is installed.
    ActionOkresObrachunkowy = new QAction(YearChoiceCaption, this);
    ActionOkresObrachunkowy->setObjectName(QStringLiteral("ActionOkresObrachunkowy"));
    // The service is looked up at the click, so the area may register it after this window was
    // made; without it the click does nothing.
    connect(ActionOkresObrachunkowy, &QAction::triggered, this, [this] {
        if (IFiscalYearChoice *choice = Services::Get<IFiscalYearChoice>())
            choice->ChooseActiveYear(this);
    });
    MenuOpcje()->addAction(ActionOkresObrachunkowy);
    // The year tasks of the same wizard: a year's dates, a new year, a
    // chart's copy, the templates' copy.
    QList<QAction *> yearTasks;
    // The number is the mode handed to RunYearTask, so it must match what the service expects. It
    // is captured as m = mode because a structured binding cannot be captured by name before
    // C++20.
    for (const auto &[mode, text, name] : {std::tuple{1, "Modyfikacja okresu obrachunkowego...", "ActionModyfikujOkres"},
                                           std::tuple{2, "Nowy okres obrachunkowy...", "ActionNowyOkres"},
                                           std::tuple{3, "Kopiowanie planu kont...", "ActionKopiujPlanKont"},
                                           std::tuple{4, "Kopiowanie wzorców dekretacji...", "ActionKopiujWzorce"}}) {
        auto *task = new QAction(QString::fromUtf8(text), this);
        task->setObjectName(QString::fromLatin1(name));
        connect(task, &QAction::triggered, this, [this, m = mode] {
            if (IFiscalYearTasks *tasks = Services::Get<IFiscalYearTasks>())
                tasks->RunYearTask(this, m);
        });
        MenuOpcje()->addAction(task);
        yearTasks << task;
    }
    // Both services are looked up again at each opening of the menu. The list of tasks is captured
    // by value, as the local variable is gone once the constructor returns; the actions it points
    // to belong to the window.
    connect(MenuOpcje(), &QMenu::aboutToShow, this, [this, yearTasks] {
        ActionOkresObrachunkowy->setVisible(Services::Get<IFiscalYearChoice>() != nullptr);
        for (QAction *task : yearTasks)
            task->setVisible(Services::Get<IFiscalYearTasks>() != nullptr);
    });
    // The dictionary of the user interface's translations, to browse and edit.
    auto *dictionary = new QAction(QStringLiteral("Słownik tłumaczeń..."), this);
    dictionary->setObjectName(QStringLiteral("ActionSlownikTlumaczen"));
    connect(dictionary, &QAction::triggered, this,
            [] { Screen().ValueDialogs().EditTranslation(QStringLiteral("Browse"), QString()); });
    MenuOpcje()->addAction(dictionary);
    connect(ActionHelp, &QAction::triggered, this, &TFMainZelto::ActionHelpExecute);
    ActionOSystemie->setShortcuts({QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F10)});
    ActionOSystemie->setShortcutContext(Qt::ApplicationShortcut);
    addAction(ActionOSystemie);
    auto *showRights = new QAction(QStringLiteral("Pokaż uprawnienia użytkownika"), this);
    showRights->setObjectName(QStringLiteral("ActionPokazUprawnienia"));
    connect(showRights, &QAction::triggered, this, [] {
        if (TDSorvan *module = DSorvan())
            module->ShowUserRights();
    });
    MenuOpcje()->addAction(showRights);
    m_shellActions = new TMainShellActions(this);
    if (m_goodsDictionaries)
        m_shellActions->AddModuleAction(m_goodsDictionaries, "ActionGrupyTowarowe", QStringLiteral("Grupy towarowe"));
    MenuOpcje()->addSeparator();
    // Whether an exception nobody handled shows its box, and the two switches
    // of the new position edit tables; the menu shows their state when opened.
    struct Switch {
        // One on/off option: the action's object name, its text, and the pair of functions that
        // read and store the state. The state lives behind these functions, and the action merely
        // mirrors it.
        const char *Name;
        const char *Caption;
        bool (*Get)();
        void (*Set)(bool);
    };
    static const Switch switches[] = {
        {"ActionPokazujKomunikaty", "Pokazuj komunikaty o błędach", ShowErrorMessages, SetShowErrorMessages},
        {"ActionNoweTabelePozycji", "Nowe tabele edycji pozycji dokumentów", NewOppoTables, SetNewOppoTables},
        {"ActionNoweTabeleKorekt", "Nowe tabele edycji pozycji korekt", NewOppoTablesCorrection,
         SetNewOppoTablesCorrection},
    };
    for (const Switch &sw : switches) {
        auto *action = new QAction(QString::fromUtf8(sw.Caption), this);
        action->setObjectName(QString::fromLatin1(sw.Name));
        action->setCheckable(true);
        // Set before the connection below, so showing the initial state does not call the setter.
        action->setChecked(sw.Get());
        connect(action, &QAction::toggled, this, [set = sw.Set](bool on) { set(on); });
        // Picks up a state that was changed elsewhere since the last opening. If the mark changes
        // here, toggled fires and the setter stores the value that was just read, which leaves the
        // state as it is.
        connect(MenuOpcje(), &QMenu::aboutToShow, action, [action, get = sw.Get] { action->setChecked(get()); });
        MenuOpcje()->addAction(action);
    }

    m_tbUpdate = new QToolButton(this);
    m_tbUpdate->setObjectName(QStringLiteral("TBUpdate"));
    m_tbUpdate->setText(QStringLiteral("Aktualizator"));
    m_tbUpdate->setToolTip(QStringLiteral("Sprawdź czy jest dostępna nowsza wersja wersja"));
    m_tbUpdate->setIcon(LazyStandardIcon(this, QStyle::SP_BrowserReload));
    if (QToolBar *bar = findChild<QToolBar *>(QStringLiteral("ToolBarMainApp")))
        bar->addWidget(m_tbUpdate);
    connect(m_tbUpdate, &QToolButton::clicked, this, [] { CheckNewVersion(false); });
    // A second receiver of the timer, beside the frame's own tick: the refresh follows the
    // application's idle moments and needs no timer of its own.
    connect(ParentTimer(), &QTimer::timeout, this, &TFMainZelto::idleRefresh);

    // Without connection support the window is still complete, but the timers are not started, the
    // input is not watched, and neither the status request nor the log entry is made.
    if (ConnectSupport()) {
        // The language service reads the database from now on.
        InstallAppLanguagesDB();
        m_timers->Start();
        m_timers->InstallInputWatch();
        // The worker's one request; it frees itself when it ends.
        TMyThread::StartStatusRequest(nullptr);
        // Which program file and build runs, in the activity log.
        if (TSorvanLog *log = SorvanLog()) {
            const QString program = QCoreApplication::applicationFilePath();
            log->LogText(LogPlaceApplication, slaLogOn, QString(),
                         QStringLiteral("Program: %1 Wersja: %2 Plik przygotowano: %3")
                             .arg(program, GetExeVersionText(program), GetCompileInfo(QStringLiteral("CVS_DATE"))),
                         QString());
        }
    }
}

TFMainZelto::~TFMainZelto()
{
    // Clears the shared pointer before the list it names is deleted. The comparison matters when
    // another main window has made its own list current meanwhile: that one must stay.
    if (CurrentAppItems() == m_appCenter->AppItems())
        SetCurrentAppItems(nullptr);
    TPlaceDispatcher::PlaceActions().erase(ActivityLogSysId);
    // The nodes forget their actions before the window's actions go.
    delete m_appCenter;
}

// Fills the node list first, then gives each node its action and its place in the menu, and
// publishes the list as the current one at the end, when the actions are bound.
void TFMainZelto::buildNodes()
{
    TAppItems *items = m_appCenter->AppItems();
    FillMainNodes(items);
    m_appCenter->AppItemsExecute = [this](TAppCenter *, int SysId) { AppCenter1AppItemsExecute(SysId); };

    // One action per node, each in the node menu's branch of its id (the
    // second node of an id belongs to other menus and stays out).
    QList<QMenu *> branches;
    for (const TBranch &branch : Branches) {
        QMenu *menu = m_popupMenu->addMenu(QString::fromUtf8(branch.Caption));
        branches << menu;
    }
    QHash<int, QMenu *> dictionaryMenus;
    QMenu *dictionaries = nullptr;
    for (qsizetype b = 0; b < branches.size(); ++b)
        if (Branches[b].From == DictionariesFrom)
            dictionaries = branches[b];
    QMenu *lastGroup = nullptr;
    for (const TDictionaryGroup &group : DictionaryGroups) {
        lastGroup = dictionaries->addMenu(QString::fromUtf8(group.Caption));
        // Compared by text, with the same constant that names the group in the table. If no
        // caption matched, m_goodsDictionaries would stay null and the constructor would skip the
        // goods groups' entry.
        if (qstrcmp(group.Caption, GoodsDictionariesCaption) == 0)
            m_goodsDictionaries = lastGroup;
        for (const int sysId : group.Nodes)
            dictionaryMenus.insert(sysId, lastGroup);
    }
    QHash<int, bool> seen;
    for (int i = 0; i < items->Count(); ++i) {
        TAppNode *node = items->Items(i);
        auto *action = new QAction(node->Caption(), this);
        action->setObjectName(QStringLiteral("Action") + node->Name());
        node->SetAction(action);
        // The first time, operator[] inserts false, exchange returns it and stores true; a second
        // node with the same id gets true and is skipped. It already has its own action by then,
        // but gets no shortcut and no entry in this menu.
        if (std::exchange(seen[node->SysId()], true))
            continue;
        for (const auto &shortcut : NodeShortcuts)
            if (shortcut.SysId == node->SysId()) {
                action->setShortcut(QKeySequence(shortcut.Key));
                action->setShortcutContext(Qt::ApplicationShortcut);
                addAction(action);
            }
        if (node->SysId() == HomeSysId) {
            // Inserted before the first branch, so home heads the menu wherever it stands in the
            // node list.
            m_popupMenu->insertAction(m_popupMenu->actions().value(0), action);
            continue;
        }
        // The starting value catches ids below the first From. The loop does not stop at a match,
        // so the highest matching branch wins: 1100 passes 1000 but not 1200 and stays in
        // "&Kartoteki".
        QMenu *target = branches.first();
        for (qsizetype b = 0; b < branches.size(); ++b)
            if (node->SysId() >= Branches[b].From)
                target = branches[b];
        // A dictionary goes into its group, whatever the range of its id.
        if (QMenu *group = dictionaryMenus.value(node->SysId()))
            target = group;
        else if (target == dictionaries)
            target = lastGroup;
        target->addAction(action);
    }
    // An id that the node list does not contain is passed over. The same list is applied again in
    // ApplyNodeVisibility, which would otherwise show these nodes at the first rights broadcast.
    for (const int sysId : HiddenAtCreation)
        if (TAppNode *node = items->FindBySysId(sysId))
            node->SetVisible(false);
    SetCurrentAppItems(items);
}

bool TFMainZelto::Locked() const
{
    return m_timers->Locked();
}

void TFMainZelto::AppCenter1AppItemsExecute(int SysId)
{
    m_dispatcher.Execute(SysId);
}

TFormMerge *TFMainZelto::FindFormBySysId(int SysId)
{
    return m_dispatcher.FindFormBySysId(SysId);
}

void TFMainZelto::PrepareMainWindow()
{
    // First, so that the rights have already narrowed the node menu when it is handed to the frame
    // and when the home page opens.
    RightsChanged();
    SetNodePopupMenu(m_popupMenu);
    m_dispatcher.OpenPlaceWindow(HomeSysId);
}

// The leading colons select the free function. Without them the name would resolve to this member,
// which takes no argument.
void TFMainZelto::ShowAbout() { ::ShowAbout(this); }

void TFMainZelto::GoHome()
{
    m_appCenter->DispatchSysId(HomeSysId);
}

// Computes the visibility anew on each call instead of adjusting the present one, so nodes hidden
// by earlier rights can come back. The defaults are laid over each other by id, and for an id in
// several lists the last step decides; nodes that share an id get the same answer.
void TFMainZelto::ApplyNodeVisibility()
{
    TFMainApp::ApplyNodeVisibility();
    TAppItems *items = m_appCenter->AppItems();
    QHash<int, bool> initial;
    for (const TMainNodeDef &def : MainNodeTable())
        initial.insert(def.SysId, def.Visible);
    for (const int sysId : HiddenAtCreation)
        initial[sysId] = false;
    for (const int sysId : AlwaysHiddenNodes)
        initial[sysId] = false;
    // A node that only some databases have shows where its area bound it.
    for (const int sysId : RegisteredOnlyNodes)
        initial[sysId] = TPlaceDispatcher::PlaceActions().count(sysId) > 0;
    for (int i = 0; i < items->Count(); ++i) {
        TAppNode *node = items->Items(i);
        // All three conditions must hold: the default, the user's rights and a place that can be
        // opened. An id missing from the first two maps counts as allowed there, so such a node
        // depends on the dispatcher alone.
        node->SetVisible(initial.value(node->SysId(), true) && m_menuRights.Nodes.value(node->SysId(), true)
                         && m_dispatcher.CanOpenPlace(node->SysId()));
    }
    // A branch without a visible entry is hidden as well.
    anyVisible(m_popupMenu);
}

void TFMainZelto::UpdateStatusBar()
{
    if (auto *user = dynamic_cast<TIUser60 *>(CurrentUser())) {
        const bool adminMode = !user->IsAdministratorUser() && user->GetMode() == rmAdministrator;
        StatusPanel(UserPanel)->setText(
            QStringLiteral("%1: %2").arg(adminMode ? QStringLiteral("Tryb administratora") : QStringLiteral("Użytkownik"),
                                         user->GetUserName()));
    }
    // The two later panels are written if the status bar has them; with no user the id is shown as
    // empty quotes.
    if (DatabaseIdPanel < StatusPanelCount())
        StatusPanel(DatabaseIdPanel)->setText(QStringLiteral(" Id Bazy: \"%1\"").arg(databaseId()));
    // In the date format two single quotes stand for one literal quote, so 1 March 2024 appears as
    // '2024-03-01' with the quotes. Without the module the panel keeps its text.
    if (InitialDatePanel < StatusPanelCount())
        if (TDSorvan *module = DSorvan())
            StatusPanel(InitialDatePanel)
                ->setText(QStringLiteral("%1: %2").arg(
                    QStringLiteral("Data inicjalna dok"),
                    module->WorkingDate.WorkingDate.date().toString(QStringLiteral("''yyyy-MM-dd''"))));
}

void TFMainZelto::RightsChanged()
{
    TFMainApp::RightsChanged();
    IUser *current = CurrentUser();
    auto *user = dynamic_cast<TIUser60 *>(current);
    if (current) {
        TMenuRightsReader reader;
        // Two different questions are asked here: IsAdministratorUser concerns the account, while
        // IsAdministrator is what the plain interface offers, and the level reader below uses the
        // latter.
        reader.AccountAdministrator = user ? user->IsAdministratorUser() : current->IsAdministrator();
        // A user object without a rights table answers every key as held.
        reader.Level = [current, user](const QString &Key, int Default) {
            // An administrator gets level 5 for each key, before the rights table is consulted.
            // For others a key that the table lacks yields the caller's default; the condition
            // groups as (no TIUser60, or key present), then the stored level.
            if (current->IsAdministrator())
                return 5;
            return !user || user->HasKey(Key) ? current->GetLevel(Key) : Default;
        };
        reader.Defined = [user](const QString &Key) { return !user || user->HasKey(Key); };
        m_menuRights = ComputeMenuRights(reader);
    } else {
        // Nobody logged on (a window made without the logon): nothing narrowed.
        m_menuRights = TMenuRights();
        // Switched on explicitly, so that export does not depend on what default-made rights
        // contain.
        m_menuRights.DataExport = true;
    }
    SetDataExportAllowed(m_menuRights.DataExport);
    UpdateStatusBar();
    // The actions first: a node menu's group shows while any entry does.
    m_shellActions->ApplyRights(m_menuRights);
    ApplyNodeVisibility();
    // The goods groups wear the goods register's icon.
    if (QAction *groups = m_shellActions->Find(QStringLiteral("ActionGrupyTowarowe")))
        if (TAppNode *goods = m_appCenter->AppItems()->FindBySysId(GoodsSysId); goods && goods->Action())
            groups->setIcon(goods->Action()->icon());
    // Until the window is visible and its first activation has run, the combo of open windows is
    // left alone.
    if (isVisible() && Activated())
        RefreshChildList();
}

void TFMainZelto::idleRefresh()
{
    // A tick may still arrive after the closing sequence; from then on neither the connection nor
    // the status bar is touched.
    if (ClosingFlag())
        return;
    // The next stability check of the connection may send its call.
    TStabilityCheck::RequestCall();
    UpdateStatusBar();
    // A negative number leaves the button as it is; 80 shows it pressed and other values release
    // it.
    const int image = m_timers->UpdateButtonImage();
    if (image >= 0)
        m_tbUpdate->setDown(image == 80);
}

void TFMainZelto::ActionJezykTlumaczenExecute()
{
    // The data set is owned here and freed on return, so the dialog must be finished with it by
    // then. A missing data set or dialog service ends the command silently.
    std::unique_ptr<TClientDataSet> languages = TAppLanguagesDB::ActiveLanguages();
    IDbGuiSupport *choice = DbGuiSupport();
    if (!languages || !choice)
        return;
    // The id is read from the row the data set stands on after the dialog; when the choice is
    // cancelled the language stays unchanged.
    if (choice->ChoiceFromDataSet(QStringLiteral("Wybór języka"), languages.get(), LanguageChoiceWidth,
                                  LanguageChoiceHeight))
        GoodsTranslationLanguage() = languages->FieldByName(QStringLiteral("lang_id"))->AsString();
}

void TFMainZelto::ActionHelpExecute()
{
    if (OpenHelpWiki())
        return;
    ScreenMessageBox(QStringLiteral("Adres stron pomocy nie został ustawiony na tym stanowisku, "
                                    "więc pomoc nie może zostać otwarta.\r\n"
                                    "Adres ustawia zmienna środowiskowa TARNIK_HELP_WIKI."),
                     QString(), mbkInformation);
}

void TFMainZelto::showEvent(QShowEvent *event)
{
    TFMainApp::showEvent(event);
    // Placed at the first show, when the window's frame is known.
    if (std::exchange(m_placed, true))
        return;
    // Reached once per window, as m_placed is set by then; later shows keep the geometry the user
    // gave it. The fallback serves a station with no stored placement.
    if (!RestoreWindowPlacement(this, PlacementKey))
        FitWindow(this, poScreenCenter);
}

void TFMainZelto::ActivateMain()
{
    TFMainApp::ActivateMain();
    // The function is tested before it is called, since calling an empty std::function throws.
    // When the program is terminating, neither the title nor the home page is touched.
    if (Terminating && Terminating())
        return;
    // The first activation ends on the home page; the caption names the
    // database.
    const QString database = databaseId();
    // With the database id ABC the title becomes "(ABC)  " followed by the program's title; an
    // empty id gives the plain title instead of empty brackets.
    setWindowTitle(database.isEmpty() ? ApplicationSupport()->GetTitle()
                                      : QStringLiteral("(%1)  %2").arg(database, ApplicationSupport()->GetTitle()));
    GoHome();
}

// The change event arrives both on gaining and on losing activation; the test for the active
// window keeps a window that has just lost it from claiming the node list.
void TFMainZelto::changeEvent(QEvent *event)
{
    TFMainApp::changeEvent(event);
    // The node list is the active main window's.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        SetCurrentAppItems(m_appCenter->AppItems());
}

void TFMainZelto::closeEvent(QCloseEvent *event)
{
    TFMainApp::closeEvent(event);
    // The frame's handler has asked the closing question by now. A refused close leaves the event
    // ignored, and going on would end the program against the user's answer.
    if (!event->isAccepted())
        return;
    SaveWindowPlacement(this, PlacementKey);
    // Ends the event loop explicitly, so the program does not linger because another window is
    // still open.
    QCoreApplication::exit(0);
}
