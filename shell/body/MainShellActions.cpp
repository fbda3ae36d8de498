/*
 * Builds the main window's own entries in its options and help menus and connects each to a
 * dialog, a service or a session call. The object name of an action is the link between the parts:
 * ComputeMenuRights answers by name, Find looks the name up among the window's children and
 * ApplyRights sets the state. Actions of modules are made here too, but what they run is looked up
 * in a shared map at the moment of the click. The handlers fetch their services afresh on each
 * call, and those that need a missing one return without doing anything.
 */
#include "body/MainShellActions.h"

#include "admin/E_DatyGraninczneDlg.h"
#include "admin/E_SetOwnerMail.h"
#include "admin/E_SqlDlg.h"
#include "admin/NewDatabase.h"
#include "body/F_MainApp.h"
#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "logon/D_Main.h"
#include "logon/E_ChangePswd.h"
#include "logon/JConnectionObj.h"
#include "services/AppServices.h"
#include "services/DbGuiSupport.h"
#include "services/ErrorReporting.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "sorvan/D_Sorvan.h"
#include "sorvan/ReportMail.h"
#include "user/IUser60.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

namespace {

// Null when nobody is logged on and also when the current user is of another class, so callers
// must test the result.
TIUser60 *shellActionsUser() { return dynamic_cast<TIUser60 *>(CurrentUser()); }

// Does nothing while there is no DSorvan module, so the handlers can call it at any moment of the
// session.
void refreshSession()
{
    if (TDSorvan *module = DSorvan())
        module->RefreshSession();
}

}   // namespace

// The window must already have its "Opcje" and "Pomoc" menus, because both are used here without a
// test. The window owns this object and the actions, so neither is deleted by hand.
TMainShellActions::TMainShellActions(TFMainApp *Window) : QObject(Window), m_window(Window)
{
    setObjectName(QStringLiteral("MainShellActions"));
    QMenu *options = Window->MenuOpcje();
    options->addSeparator();
    add(options, "ActionOdswiezUprawnienia", QStringLiteral("Odśwież uprawnienia i konfigurację"), refreshSession);

    MenuAdministrator = options->addMenu(QStringLiteral("Administrator.."));
    MenuAdministrator->setObjectName(QStringLiteral("MenuAdministrator"));
    QMenu *admin = MenuAdministrator;
    add(
        admin, "ActionAdminOn", QStringLiteral("Włącz tryb administratora"),
        [] {
            if (TDSorvan *module = DSorvan())
                module->AdministratorModeOn();
        },
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Home));
    add(
        admin, "ActionAdminOff", QStringLiteral("Wyłącz tryb administratora"),
        [] {
            if (TDSorvan *module = DSorvan())
                module->AdministratorModeOff();
            // Comes after the mode is switched off, so that the session is refreshed under the
            // user's ordinary rights.
            refreshSession();
        },
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_End));
    add(admin, "ActionAuthOn", QStringLiteral("Włącz Tryb Autoryzacji"), [] {
        if (TIUser60 *user = shellActionsUser())
            user->SetTrybMode(rmAuthorisation);
    });
    add(admin, "ActionAuthOff", QStringLiteral("Wyłącz Tryb Autoryzacji"), [] {
        if (TIUser60 *user = shellActionsUser())
            user->SetTrybMode(rmNormal);
        // Follows the return to rmNormal for the same reason of order, and runs even when there is
        // no TIUser60 to switch.
        refreshSession();
    });
    admin->addSeparator();
    // Shown to administrators by the rights update.
    add(admin, "ActionOwnerPackage", QStringLiteral("Ustaw właściciela pakietu"), ActionOwnerPackageExecute)
        ->setVisible(false);
    add(admin, "ActionNewDB", QStringLiteral("Tworzenie nowej bazy danych"), ActionNewDBExecute)->setVisible(false);
    admin->addSeparator();
    add(admin, "ActionChangePassword", QStringLiteral("Zmiana hasła"), ActionChangePasswordExecute);
    add(admin, "ActionOwnerMail", QStringLiteral("Ustaw e-mail dla zalogowanego użytkownika"),
        [] { ShowOwnerMailDialog(); });
    admin->addSeparator();
    add(admin, "ActionDatyGraniczne", QStringLiteral("Ust. granicznej daty edycji dokumentów"),
        [] { ShowBoundaryDatesDialog(); });
    add(admin, "ActionDataInicjalna", QStringLiteral("Ust. date inicjalną dokumentów"), ActionInitialDateExecute);

    QMenu *help = Window->MenuPomoc();
    help->addSeparator();
    add(help, "ActionFAQ", QStringLiteral("FAQ: Odpowiedzi na najczęstsze pytania (WWW)"), ActionFaqExecute);
    help->addSeparator();
    add(
        help, "ActionZrzutEkranuMail", QStringLiteral("Wyślij zrzut ekranu do pomocy technicznej"),
        [] {
            // The error guard is inside the timer's lambda because the menu handler has long
            // returned when the capture runs; a guard around singleShot would not see its
            // exceptions.
            QTimer::singleShot(ScreenCaptureDelayMs, [] { RunShowingException([] { SendScreenCaptureToSupport(); }); });
        },
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F12));
    add(
        help, "ActionZrzutEkranuPlik", QStringLiteral("Zapisz zrzut ekranu do pliku"),
        [] { QTimer::singleShot(ScreenCaptureDelayMs, [] { RunShowingException([] { SaveScreenCaptureFile(); }); }); },
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F9));
    help->addSeparator();
    add(help, "ActionVariablesTest", QStringLiteral("Variables test"), [] { ExecuteVariablesTest(); });
}

// Name must be unique among the window's actions, since Find returns a single match. Handler must
// not be empty, because it is called without a test.
QAction *TMainShellActions::add(QMenu *Menu, const char *Name, const QString &Caption, std::function<void()> Handler,
                                const QKeySequence &Shortcut)
{
    auto *action = new QAction(Caption, m_window);
    action->setObjectName(QString::fromLatin1(Name));
    // An action with a shortcut is also added to the window itself, so the keys do not depend on
    // the menu that holds it, and the application-wide context lets them work while another window
    // of the program is active.
    if (!Shortcut.isEmpty()) {
        action->setShortcut(Shortcut);
        action->setShortcutContext(Qt::ApplicationShortcut);
        m_window->addAction(action);
    }
    // With this object as the context the connection ends when it is destroyed, even if the action
    // lives longer. The lambda drops the checked flag that triggered carries.
    connect(action, &QAction::triggered, this, [Handler = std::move(Handler)] { Handler(); });
    Menu->addAction(action);
    return action;
}

// Searches nested children too and returns null for an unknown name; ApplyRights relies on that to
// skip rights that have no action.
QAction *TMainShellActions::Find(const QString &Name) const { return m_window->findChild<QAction *>(Name); }

// One map for the whole program, created at the first call, so a module can add its entry before
// any main window exists.
std::map<QString, std::function<void()>> &TMainShellActions::ModuleActions()
{
    static std::map<QString, std::function<void()>> actions;
    return actions;
}

QAction *TMainShellActions::AddModuleAction(QMenu *Menu, const char *Name, const QString &Caption)
{
    const QString name = QString::fromLatin1(Name);
    // Keeps the name and not the function, so a module may be installed after its action is made,
    // or be freed and installed again. A click with no entry, or with an empty one, does nothing.
    QAction *action = add(Menu, Name, Caption, [name] {
        const auto it = ModuleActions().find(name);
        if (it != ModuleActions().end() && it->second)
            it->second();
    });
    // Adding an entry to ModuleActions does not show the action by itself; it stays hidden until
    // the next ApplyRights.
    action->setVisible(false);
    m_moduleActions << name;
    return action;
}

// Actions not named in Rights keep their present state, except those of modules, which are decided
// again at each call. The pass over the modules must come second, because the first may have shown
// an action whose module is absent.
void TMainShellActions::ApplyRights(const TMenuRights &Rights)
{
    for (auto it = Rights.Visible.constBegin(); it != Rights.Visible.constEnd(); ++it)
        if (QAction *action = Find(it.key()))
            action->setVisible(it.value());
    // A module's action needs its module, whatever the rights.
    for (const QString &name : std::as_const(m_moduleActions))
        if (QAction *action = Find(name)) {
            // Uses find, since operator[] would leave an empty entry in the shared map for each
            // module not installed.
            const auto installed = ModuleActions().find(name);
            const bool present = installed != ModuleActions().end() && installed->second;
            // A name the rights do not mention counts as allowed: an installed module's action
            // then shows, while an explicit false hides it.
            action->setVisible(present && Rights.Visible.value(name, true));
        }
    for (auto it = Rights.Enabled.constBegin(); it != Rights.Enabled.constEnd(); ++it)
        if (QAction *action = Find(it.key()))
            action->setEnabled(it.value());
}

void TMainShellActions::ActionOwnerPackageExecute()
{
    IConnectSupport *work = ConnectSupport();
    IDbGuiSupport *gui = DbGuiSupport();
    const TIUser60 *user = shellActionsUser();
    // The user is tested here as well as by the menu's visibility, because the handler is public
    // and can be called without the menu.
    if (!work || !gui || !user || !user->IsAdministratorUser())
        return;
    auto rows = work->OpenQueryOwned(QStringLiteral(
        "SELECT GUID, symbol AS Symbol, nazwa AS Nazwa, NazwaMiasta AS Miasto FROM kontrah WHERE deleted = 0 "
        "ORDER BY symbol"));
    if (!rows ||
        !gui->ChoiceFromDataSet(QStringLiteral("Wybierz kontrahenta dla którego dokonujesz korekty"), rows.get(), 600,
                                500))
        return;
    // Read from the row the choice dialog left current, so the data set must stay open until here.
    // An empty GUID ends the action before the question is asked.
    const QString guid = rows->FieldByName(QStringLiteral("GUID"))->AsString();
    if (guid.isEmpty() || !ScreenQuestion(QStringLiteral("UWAGA!\rCzy napewnio zmienić właściciela pakietu?"), false))
        return;
    try {
        TParams p;
        p.CreateParam(ftString, QStringLiteral("g")).SetValue(Variant(guid));
        work->ExecuteWithParams(QStringLiteral("CALL _Owner_KontrGUID_Tools('SET', ?, '', '', '')"), &p);
    } catch (const Exception &e) {
        ScreenErrorReport(QStringLiteral("Właściciel pakietu nie został zmieniony."), &e);
    }
}

void TMainShellActions::ActionInitialDateExecute()
{
    TDSorvan *module = DSorvan();
    if (!module)
        return;
    const QDateTime today = QDateTime::currentDateTime();
    // Without a valid working date the dialog starts from the present moment.
    QDateTime current = module->WorkingDate.WorkingDate.isValid() ? module->WorkingDate.WorkingDate : today;
    TDateTime value = QDateTimeToDateTime(current);
    if (!Screen().ValueDialogs().ExecuteEditDate(QStringLiteral("Edycja daty inicjalnej..."), value))
        return;
    // Only the day is kept: 14:30 becomes the first moment of the same day, which startOfDay puts
    // later than 00:00 where a clock change skips midnight.
    const QDate date = DateTimeToQDateTime(value).date();
    // The program's own date needs no connection; the server gets the same day below only when
    // there is one. The second argument is the real current day, whatever the user chose.
    module->WorkingDate.Set(date.startOfDay(), today.date());
    if (IConnectSupport *work = ConnectSupport()) {
        TParams p;
        // The fixed pattern keeps the text independent of the station's regional settings.
        p.CreateParam(ftString, QStringLiteral("d")).SetValue(Variant(date.toString(QStringLiteral("yyyy-MM-dd"))));
        work->ExecuteWithParams(QStringLiteral("SET @session.erp.Get_Init_doc_date = ?"), &p);
    }
}

void TMainShellActions::ActionChangePasswordExecute()
{
    TDMain *main = DMain();
    TJConnectionObj *session = main ? main->Session() : nullptr;
    if (!session)
        return;
    // A refused change shows the dialog again; Cancel ends.
    for (;;) {
        // Declared inside the loop so that each new attempt starts with empty fields.
        QString oldPswd, newPswd, repeated;
        if (!ExecuteChangePassword(oldPswd, newPswd, repeated))
            return;
        if (session->ChangePassword(oldPswd, newPswd, repeated)) {
            ScreenInfo(QStringLiteral("Hasło zostało zmienione."));
            return;
        }
    }
}

void TMainShellActions::ActionFaqExecute()
{
    if (!ScreenQuestion(QStringLiteral("Odpowiedzi na najczęściej zadawane pytania \rotworzą się w domyślnej "
                                       "przeglądarce internetowej.\r\rCzy mam otworzyć ?"),
                        true))
        return;
    // A false result is the only sign of failure here, and it leads to the message about the
    // missing address.
    if (!OpenHelpWiki())
        ScreenMessageBox(QStringLiteral("Adres stron pomocy nie został ustawiony na tym stanowisku, "
                                        "więc strony nie mogą zostać otwarte.\r\n"
                                        "Adres ustawia zmienna środowiskowa TARNIK_HELP_WIKI."),
                         QString(), mbkInformation);
}
