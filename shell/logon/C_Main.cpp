/*
 * Takes the program from start to a logged-on session: picks a database, checks the connection,
 * creates the user service, opens the settings store and sets the session variables.
 * ChooseDatabase gets the name from the registry or the connections file and reports a cancelled
 * choice through startAborted. TInitDMConnector keeps the connection and the chosen name between
 * the steps, so SetConnection has to come before CreateUser and SetSessionVariables. A start that
 * cannot go on ends with Abort or with a request to terminate.
 */
#include "logon/C_Main.h"
#include "logon/LogonLogging_p.h"

#include "services/AppServices.h"
#include "services/ApplicationSupport.h"
#include "connection/ConnectSupport.h"
#include "connection/ConnectionSettingsFile.h"
#include "connection/SqlWork.h"
#include "core/Exceptions.h"
#include "db/SqlConnection.h"
#include "dialogs/DefaultDBScreenApplication.h"
#include "logon/JConnectionObj.h"
#include "logon/Jdblogdlg.h"
#include "logon/StartupCheck.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "settings/RegistryWin.h"
#include "shells/ShellRights.h"
#include "stored/JProfile.h"
#include "user/IUser60.h"
#include "user/UserShellRights.h"
#include "user/c_User60.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
// Reset at each ChooseDatabase and set when the user cancels; SetConnection reads it right after
// the call.
bool startAborted = false;
bool showErrorMessages = false;

const QString DatabaseNameValue = QStringLiteral("DATABASE NAME");
const QString AllDatabaseNamesValue = QStringLiteral("ALL DATABASE NAME");
const QString ChoiceCaption = QStringLiteral("Wybierz bazę (serwer) danych: ");

// A stored list: names separated by ";" or one per line.
QStringList splitNames(const QString &text)
{
    QString t = text;
    // Each separator becomes a line feed, and the empty parts are dropped, so a CR LF pair yields
    // no extra name: "A;B\r\nC" gives A, B and C.
    t.replace(u';', u'\n').replace(u'\r', u'\n');
    QStringList names;
    for (const QString &n : t.split(u'\n', Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty())
            names << n;
    return names;
}

QString readStation(const QString &key, const QString &value, const QString &def = QString())
{
    return RegistryWin()->ReadString(HKEY_CURRENT_USER, key, value, def, false);
}
}   // namespace

bool StartAborted() { return startAborted; }

bool ShowErrorMessages() { return showErrorMessages; }

void SetShowErrorMessages(bool on) { showErrorMessages = on; }

// The key follows the executable's name: a program file shop.exe reads
// Software\shop\DBCONNECT\BDEINI, so a renamed program has its own list.
QString DatabaseListKey()
{
    return QStringLiteral("Software\\%1\\DBCONNECT\\BDEINI")
        .arg(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}

QString FamilyDatabaseListKey() { return QStringLiteral("Software\\SORVAN\\DBCONNECT\\BDEINI"); }

QString &ConnectionDriverName()
{
    static QString name;
    return name;
}

void ChooseDatabase(QString &Name)
{
    startAborted = false;
    const QStringList family = splitNames(readStation(FamilyDatabaseListKey(), AllDatabaseNamesValue));
    Name = readStation(DatabaseListKey(), DatabaseNameValue, NoDatabaseName);
    if (Name != NoDatabaseName) {
        QStringList names = splitNames(readStation(DatabaseListKey(), AllDatabaseNamesValue));
        // The program's own list wins; the shared one serves when the own list is empty.
        if (names.isEmpty())
            names = family;
        // With fewer than two names there is nothing to choose, and the stored name stands.
        if (names.size() < 2)
            return;
        int index = int(names.indexOf(Name));
        if (Screen().ValueDialogs().ExecuteRadioChoiceList(ChoiceCaption, names, index) < 0 || index >= names.size()) {
            startAborted = true;
            return;
        }
        // The chosen name moves to the front of the stored list: choosing C from A, B, C stores C,
        // A, B. The line breaks written below are ones that splitNames reads back.
        Name = names.takeAt(index);
        names.prepend(Name);
        RegistryWin()->WriteString(HKEY_CURRENT_USER, DatabaseListKey(), DatabaseNameValue, Name);
        RegistryWin()->WriteString(HKEY_CURRENT_USER, DatabaseListKey(), AllDatabaseNamesValue,
                                   names.join(QStringLiteral("\r\n")));
        if (ISplashScreen *splash = SplashScreen().get())
            splash->ResetProgress();
        return;
    }
    // No name is stored for this program, so the sections of the connections file are offered
    // instead. A choice made here is not written to the registry.
    QStringList sections;
    try {
        sections = TConnectionSettingsFile(ConnectionsFileName()).Sections();
    } catch (const Exception &e) {
        // One message that names the file; the start stops without blaming
        // the user for a choice he was never offered.
        ScreenError(ConnectionsFileProblemText(ConnectionsFileName(), e.Message()), QString());
        Abort();
    }
    if (sections.isEmpty()) {
        ScreenError(ConnectionsFileProblemText(ConnectionsFileName(),
                                               QStringLiteral("Plik nie istnieje, jest uszkodzony albo nie ma w nim "
                                                              "żadnego połączenia.")),
                    QString());
        Abort();
    }
    int index = 0;
    if (Screen().ValueDialogs().ExecuteRadioChoiceList(ChoiceCaption, sections, index) < 0 ||
        index >= sections.size()) {
        startAborted = true;
        return;
    }
    Name = sections[index];
}

// --- TInitDMConnector -------------------------------------------------------

TInitDMConnector::TInitDMConnector(TComponent *Owner) : TComponent(Owner) {}

TInitDMConnector::~TInitDMConnector() = default;

void TInitDMConnector::SetConnection(TSQLConnection *Connection)
{
    m_connection = Connection;
    if (!m_connection)
        return;
    // The connection is closed, with its own login prompt off, before another database is chosen.
    m_connection->SetLoginPrompt(false);
    m_connection->Close();
    ChooseDatabase(m_databaseName);
    if (startAborted) {
        ShowFatalError(QStringLiteral("Nastąpiła rezygnacja z rejestracji..."),
                       QStringLiteral("Program nie zostanie uruchomiony."));
        // Ends with an exception, so the connection check below is not reached after a cancelled
        // choice.
        AbortStart();
    }
    // A connection that cannot be used stops the start with its one message
    // (the silent abort ends the program cleanly, exit code 1).
    if (!CheckStartupConnection(m_databaseName))
        Abort();
}

std::shared_ptr<TIUser60> TInitDMConnector::NewUserObject()
{
    // A failure is reported here and becomes null, which CreateUser treats as the end of the
    // start.
    try {
        auto user = std::make_shared<TIUser60>();
        user->SetSessionObject(m_session);
        user->AskCredentials = [](QString &Login, QString &Password, const QString &Caption) {
            return ::AskCredentials(Login, Password, Caption);
        };
        return user;
    } catch (const Exception &e) {
        ScreenErrorReport(QStringLiteral("Wystąpił błąd tworzenia modułu weryfikacji użytkowników systemu"), &e);
        return nullptr;
    }
}

void TInitDMConnector::CreateUser()
{
    std::shared_ptr<TIUser60> user = NewUserObject();
    // Installed even when null, so no earlier user object stays in service after a failure.
    Services::Install<IUser>(user);
    if (!user) {
        ApplicationSupport()->Terminate();
        return;
    }
    Services::Install<IShellRights>(std::make_shared<TUserShellRights>());
    user->SetServerType(2);
    user->SetDatabase(m_databaseName);
    if (m_session)
        m_session->SetTechnicalAccount(DefaultDatabaseUser(), DefaultDatabasePassword());
    if (IConnectSupport *work = ConnectSupport())
        work->SetConnectionIfSQL(m_connection);
    if (ISplashScreen *splash = SplashScreen().get())
        splash->CloseSplash();
}

void TInitDMConnector::AbortStart()
{
    // The user service is withdrawn before the process is halted. Should HaltProcess return, Abort
    // still keeps the caller from going on.
    Services::Install<IUser>(nullptr);
    ApplicationSupport()->HaltProcess(10);
    Abort();
}

void TInitDMConnector::OpenSettingsStore()
{
    // An installed store is kept, so a repeated call changes nothing; without a factory the
    // program runs with no store.
    if (Profiles() || !ProfileFactory())
        return;
    std::shared_ptr<IProfile> store = ProfileFactory()();
    if (!store)
        return;
    Services::Install<IProfile>(store);
    // The store is tied to the logged-on user, so this belongs after the logon. With another kind
    // of user object, or none, it keeps its own defaults.
    if (auto *user = dynamic_cast<TIUser60 *>(CurrentUser())) {
        store->SetUserIdn(user->GetLogin());
        store->SetOwnerGUID(user->GetPersonGUID());
    }
}

void TInitDMConnector::CloseSettingsStore()
{
    IProfile *store = Profiles();
    if (!store)
        return;
    // Pending settings are written while the store is still installed. Removing the service may
    // free the object, so the pointer must not be used after that.
    store->ApplyUpdates();
    Services::Install<IProfile>(nullptr);
}

void TInitDMConnector::StoreDriverName()
{
    if (m_connection)
        ConnectionDriverName() = m_connection->ParamValue(QStringLiteral("DriverName"));
}

void TInitDMConnector::SetSessionVariables()
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !m_connection)
        return;
    work->SetConnectionIfSQL(m_connection);
    // Without a TIUser60 both stay empty but are still set below, which overwrites the values of
    // an earlier user.
    QString person, group;
    if (auto *user = dynamic_cast<TIUser60 *>(CurrentUser())) {
        person = user->GetPersonGUID();
        group = user->GetGroupGUID();
    }
    // One line per variable: a later connect replaces the values.
    QStringList &variables = work->GetSessionVariables();
    SetParamLine(variables, QStringLiteral("CurrOsobaGUID"), person);
    SetParamLine(variables, QStringLiteral("CurrugrpGUID"), group);
    TStabilityCheck::MarkDue();
    work->CheckStability();
    // The character set belongs to the server session and is lost with it, so it is sent along
    // with the variables.
    work->ExecSQL(QStringLiteral("Set names 'cp1250'"));
}
