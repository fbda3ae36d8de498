/*
 * Turns a place id from a menu, tool bar or tree into an action, a window or a message. Execute
 * checks the lock and the place's visibility, records the id in the history, runs the action and
 * then opens or activates the window. Actions and window makers come from two tables shared by all
 * dispatchers, while the opened windows are remembered per dispatcher. A message about missing
 * rights or an unavailable module appears only when no window was found.
 */
#include "mainwin/PlaceDispatcher.h"

#include "services/ApplicationSupport.h"
#include "bases/JGuiApp.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "sorvan/D_Sorvan.h"
#include "user/UprawnieniaList.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcDispatch, "tarnik.shell.dispatch")

constexpr int HomeSysId = 0;
constexpr int UserStatementsSysId = 20001;
constexpr int MailContentsSysId = 25250;
constexpr int JpkSysId = 44019;
constexpr int IpsSysId = 44005;
constexpr int SshSysId = 5163;
constexpr int DiscountClassesSysId = 5520;
constexpr int HierarchicalDiscountsDefault = 1;

// The mail contents place is registered by its area at start-up.
bool mailContentsRegistered = false;
}   // namespace

const QString TPlaceDispatcher::UserStatementsKey = QStringLiteral("ZestawieniaUsera");
const QString TPlaceDispatcher::JpkKey = QStringLiteral("JPK|Execute");
const QString TPlaceDispatcher::IpsKey = QStringLiteral("IPS|Execute");
const QString TPlaceDispatcher::SshKey = QStringLiteral("SSH|Execute");
const QString TPlaceDispatcher::HierarchicalDiscountsKey = QStringLiteral("Edycja_Rabatow_Hierarchicznych");
const QString TPlaceDispatcher::MailContentsMissing = QStringLiteral("Nie zainicjowany moduł MailContents.");
const QString TPlaceDispatcher::RightsMessage = QStringLiteral("Nie masz uprawnień do wykonania tej operacji.");

QString TPlaceDispatcher::NotBuiltMessage(const QString &Caption)
{
    if (Caption.isEmpty())
        return QStringLiteral("Ten moduł nie jest jeszcze dostępny w tej wersji programu.");
    return QStringLiteral("Moduł „%1” nie jest jeszcze dostępny w tej wersji programu.").arg(Caption);
}

std::map<int, TPlaceDispatcher::TAction> &TPlaceDispatcher::PlaceActions()
{
    // Created on first use, so an area can register its places without depending on the order in
    // which static objects are initialised.
    static std::map<int, TAction> actions;
    return actions;
}

std::map<int, TPlaceDispatcher::TWindowMaker> &TPlaceDispatcher::PlaceWindows()
{
    static std::map<int, TWindowMaker> windows;
    return windows;
}

bool TPlaceDispatcher::MailContentsRegistered() { return mailContentsRegistered; }

void TPlaceDispatcher::SetMailContentsRegistered(bool Registered) { mailContentsRegistered = Registered; }

TPlaceDispatcher::TPlaceDispatcher(TParentAppForm *Main) : m_main(Main)
{
    CanOpen = [](int SysId) {
        TDSorvan *module = DSorvan();
        // Without the module every place counts as visible.
        return !module || module->IsPlaceVisible(SysId);
    };
    Level = [](const QString &Key) {
        const IUser *user = CurrentUser();
        return user ? user->GetLevel(Key) : 0;
    };
    Defined = [](const QString &Key) {
        const auto *list = dynamic_cast<const TUprawnieniaList *>(CurrentUser());
        // False also when there is no user or the user object is of another type, as the cast then
        // gives null.
        return list && list->HasKey(Key);
    };
    UnderDebugger = [] {
        IApplicationSupport *support = ApplicationSupport();
        return support && support->IsDebuggerPresent();
    };
}

bool TPlaceDispatcher::CanOpenPlace(int SysId) const
{
    return !CanOpen || CanOpen(SysId);
}

TFormMerge *TPlaceDispatcher::FindFormBySysId(int SysId) const
{
    // Hides even a home window that is already in the map, so Execute neither finds nor activates
    // it.
    if (SysId == HomeSysId && NoHomePage)
        return nullptr;
    const auto it = m_windows.find(SysId);
    // An entry may hold null, which reads the same as no entry and lets OpenPlaceWindow make the
    // window anew.
    return it == m_windows.end() ? nullptr : it->second.data();
}

void TPlaceDispatcher::OpenPlaceWindow(int SysId)
{
    try {
        // One window per place: an existing one is left for Execute to activate.
        if (!CanOpenPlace(SysId) || FindFormBySysId(SysId))
            return;
        TWindowMaker maker;
        if (SysId == HomeSysId) {
            if (NoHomePage)
                return;
            maker = HomePage;
        } else if (const auto it = PlaceWindows().find(SysId); it != PlaceWindows().end()) {
            maker = it->second;
        }
        // Covers both a place without a maker and one registered with an empty function, which
        // would throw if called.
        if (!maker)
            return;
        // Only a window really made is remembered, so after a null result the next call tries
        // again.
        if (TFormMerge *form = maker(m_main))
            m_windows[SysId] = form;
    } catch (const std::exception &e) {
        qCWarning(lcDispatch) << "the window of place" << SysId << "was not made:" << e.what();
    }
}

// A case that breaks out of the switch has passed its own check and goes on to the registered
// action; one that returns has settled the result itself.
TPlaceDispatcher::TActionResult TPlaceDispatcher::runAction(int SysId)
{
    auto level = [this](const QString &key) { return Level ? Level(key) : 0; };
    switch (SysId) {
    case UserStatementsSysId:
        if (!ShowUserStatements)
            break;
        if (level(UserStatementsKey) <= 0)
            return TActionResult::Refused;
        ShowUserStatements();
        return TActionResult::Ran;
    case MailContentsSysId:
        if (!MailContentsRegistered()) {
            ScreenInfo(MailContentsMissing);
            // Counts as run, because the user has already been told and Execute should not add a
            // second message.
            return TActionResult::Ran;
        }
        break;
    case JpkSysId:
        // The key must be defined for the user unless a debugger is present; the level below must
        // be positive in both cases.
        if (!(Defined && Defined(JpkKey)) && !(UnderDebugger && UnderDebugger()))
            return TActionResult::Refused;
        if (level(JpkKey) <= 0)
            return TActionResult::Refused;
        break;
    case IpsSysId:
        if (level(IpsKey) <= 0)
            return TActionResult::Refused;
        break;
    case SshSysId:
        if (level(SshKey) <= 0)
            return TActionResult::Refused;
        break;
    case DiscountClassesSysId: {
        const IUser *user = CurrentUser();
        const auto *list = dynamic_cast<const TUprawnieniaList *>(user);
        // A rights list without this key gives 1 and passes, while a key present with level 0 is
        // refused. A user object without such a list is judged by Level alone.
        const int value = list && !list->HasKey(HierarchicalDiscountsKey) ? HierarchicalDiscountsDefault
                                                                           : level(HierarchicalDiscountsKey);
        if (value <= 0)
            return TActionResult::Refused;
        break;
    }
    default:
        break;
    }
    // An entry holding an empty function counts as no action.
    if (const auto it = PlaceActions().find(SysId); it != PlaceActions().end() && it->second) {
        it->second();
        return TActionResult::Ran;
    }
    return TActionResult::NoAction;
}

void TPlaceDispatcher::Execute(int SysId)
{
    // While locked, any id leads to the home page; the requested place is neither run nor added to
    // the history.
    if (Locked && Locked()) {
        OpenPlaceWindow(HomeSysId);
        if (TFormMerge *home = FindFormBySysId(HomeSysId); home && m_main)
            m_main->ActivateForm(home);
        return;
    }
    if (!CanOpenPlace(SysId))
        return;
    // Added before the action runs, so a place whose action is refused is in the history too.
    if (m_main)
        m_main->History().Add(SysId);
    const TActionResult action = runAction(SysId);
    if (HideNoBookkeepingMenus)
        HideNoBookkeepingMenus();
    // Comes after the action, so a window the action has already registered for this place can be
    // found below.
    OpenPlaceWindow(SysId);
    if (TFormMerge *form = FindFormBySysId(SysId); form && m_main) {
        m_main->ActivateForm(form);
        return;
    }
    // Never silently nothing: a node refused by its own right key says so,
    // and a node whose area has neither an action nor a window yet says that.
    if (action == TActionResult::Refused) {
        ScreenWarning(RightsMessage);
        return;
    }
    const bool hasWindow = SysId == HomeSysId || PlaceWindows().count(SysId) > 0;
    // An action that ran counts as an answer even without a window, so no message follows it.
    if (action == TActionResult::NoAction && !hasWindow)
        ScreenInfo(NotBuiltMessage(NodeCaption ? NodeCaption(SysId) : QString()), QString());
}
