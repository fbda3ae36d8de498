/*
 * Builds the program's main SQL connection, wires its events and carries the logon from the splash
 * to a working session. The constructor opens nothing itself; each later Open passes through the
 * before-connect and after-connect handlers, which fill in the credentials and set the session
 * variables. LogOn hands the session object to the splash and goes on in its callback, where
 * AfterLogOn changes to the session's own account and reads the user's data. Closing sends the
 * log-off calls, except while accounts are being switched.
 */
#include "logon/D_Main.h"
#include "logon/LogonLogging_p.h"

#include "services/AppServices.h"
#include "services/ApplicationSupport.h"
#include "connection/ConnectSupport.h"
#include "connection/SqlErrorLog.h"
#include "connection/SqlWork.h"
#include "core/Exceptions.h"
#include "db/SqlConnection.h"
#include "logon/C_Main.h"
#include "logon/E_ChangePswd.h"
#include "logon/JConnectionObj.h"
#include "logon/SplashLogon.h"
#include "services/ErrorReporting.h"
#include "services/ScreenApplication.h"
#include "services/SessionProof.h"
#include "services/ShellServices.h"
#include "user/IUser60.h"
#include "user/c_User60.h"

#include <QDir>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QTimer>

namespace {
TDMain *theModule = nullptr;

constexpr int StabilityMarkMs = 10000;

// Gives nullptr when there is no current user or it is of another type, so callers test the result
// before they use it.
TIUser60 *loggedUser() { return dynamic_cast<TIUser60 *>(CurrentUser()); }

class TChangePasswordWindow : public IChangePasswordDialog {
public:
    bool Ask(QString &Old, QString &New, QString &Repeated) override { return ExecuteChangePassword(Old, New, Repeated); }
};
}   // namespace

TDMain *DMain() { return theModule; }

TDMain::TDMain(TComponent *Owner)
    : TDataModule(Owner),
      MainSQLConnection(new TSQLConnection(this)),
      StabilityTimer(new QTimer(this)),
      m_connector(nullptr)
{
    setObjectName(QStringLiteral("DMain"));
    MainSQLConnection->SetName(QStringLiteral("MainSQLConnection"));
    MainSQLConnection->SetLoginPrompt(false);
    MainSQLConnection->SetParams({QStringLiteral("Database=*")});
    MainSQLConnection->BeforeConnect = [this](TCustomConnection *) { MainSQLConnectionBeforeConnect(); };
    MainSQLConnection->AfterConnect = [this](TCustomConnection *) { MainSQLConnectionAfterConnect(); };
    MainSQLConnection->BeforeDisconnect = [this](TCustomConnection *) { MainSQLConnectionBeforeDisconnect(); };
    MainSQLConnection->AfterDisconnect = [this](TCustomConnection *) { MainSQLConnectionAfterDisconnect(); };
    StabilityTimer->setInterval(StabilityMarkMs);
    connect(StabilityTimer, &QTimer::timeout, this, [this] { MarkStabilityDue(); });
    StabilityTimer->start();

    // The order matters: the session object needs the connection, and the connector gets both
    // before CreateUser runs. DMain() gives nullptr until the last line, so code called from this
    // constructor cannot reach the module through it.
    m_session = std::make_unique<TJConnectionObj>(MainSQLConnection);
    Services::Install<IChangePasswordDialog>(std::make_shared<TChangePasswordWindow>());
    m_connector = new TInitDMConnector(this);
    m_connector->SetConnection(MainSQLConnection);
    m_connector->SetSession(m_session.get());
    SetShowErrorMessages(true);
    m_connector->CreateUser();
    theModule = this;
}

TDMain::~TDMain()
{
    // The profiles are written while the session, and so its database
    // account, still lives; then the log-off calls run on the still open
    // connection.
    if (m_connector)
        m_connector->CloseSettingsStore();
    // Close runs the before-disconnect handler, which still reads the session key from the user
    // object; the pointers are therefore taken apart only after it. Nothing thrown here may leave
    // the destructor, hence the catch of everything.
    try {
        MainSQLConnection->Close();
    } catch (...) {
        LogIgnoredError(lcLogon(), QStringLiteral("Zamknięcie połączenia"));
    }
    // The work object lets go of the connection only if it still holds this one; a different
    // connection set in the meantime stays.
    if (IConnectSupport *work = ConnectSupport(); work && work->GetConnection() == MainSQLConnection)
        work->SetConnectionIfSQL(nullptr);
    // The user object holds a plain pointer to the session, so it is cleared before the session is
    // destroyed.
    if (TIUser60 *user = loggedUser(); user && user->GetSessionObject() == m_session.get())
        user->SetSessionObject(nullptr);
    m_session.reset();
    if (theModule == this)
        theModule = nullptr;
}

void TDMain::LogOn(std::function<void(bool)> Finished)
{
    ISplashScreen *splash = SplashScreen().get();
    if (splash)
        splash->ResetProgress();
    auto *splashLogon = dynamic_cast<ISplashLogon *>(splash);
    // A missing splash and one that cannot log on both end here, since the cast of a null pointer
    // is null. AfterLogOn is not run in this case.
    if (!splashLogon) {
        Finished(true);
        return;
    }
    splashLogon->BeginLogOn(m_session.get(), [this, Finished = std::move(Finished)](TLogonEnd End) {
        if (End != TLogonEnd::LoggedOn) {
            ReportLogOnEnd(End);
            Finished(false);
            return;
        }
        // An exception in AfterLogOn is shown and gives an end other than Done, so the start is
        // reported as failed even though the server accepted the logon.
        Finished(RunShowingException([this] { AfterLogOn(); }) == TWorkEnd::Done);
    });
}

void TDMain::ReportLogOnEnd(TLogonEnd End)
{
    switch (End) {
    case TLogonEnd::Cancelled:
        ScreenInfo(QStringLiteral("Nastąpiła rezygnacja z rejestracji...\r\nProgram nie zostanie uruchomiony."));
        break;
    case TLogonEnd::TriesExhausted: ScreenWarning(LockedAccountText()); break;
    case TLogonEnd::Failed:
    case TLogonEnd::LoggedOn: break;
    }
}

QString TDMain::LockedAccountText()
{
    return QStringLiteral("Konto zostało zablokowane po kolejnych nieudanych próbach logowania.\r\nProgram nie "
                          "zostanie uruchomiony.\r\n\r\nKonto odblokowuje administrator systemu. Gdy zablokowane "
                          "jest konto jedynego administratora, odblokowuje je właściciel bazy danych poleceniem "
                          "scripts/unlock-user (opis w pliku README).");
}

void TDMain::SwitchToSessionAccount()
{
    TIUser60 *user = loggedUser();
    // Without an account of its own the session simply stays on the connection it logged on with.
    if (!user || m_session->SessionDatabaseUser.isEmpty())
        return;
    // The account must reach the user object before Open, because the before-connect handler takes
    // the credentials from there.
    user->SetSessionAccount(m_session->SessionDatabaseUser, m_session->SessionDatabasePassword);
    m_session->SessionDatabasePassword.clear();
    {
        // The session stays: the gate connection closes without the log-off.
        QScopedValueRollback switching(m_switchingAccount, true);
        // The flag is set just for this Close and is put back even when Close throws, so a later
        // close logs off as usual.
        MainSQLConnection->Close();
    }
    MainSQLConnection->Open();
    // The connection id is read after Open, so the call carries the id of the new connection and
    // not of the closed one.
    MainSQLConnection->ExecuteDirect(StabilityCallSQL(MainSQLConnection->ConnectionId()));
}

void TDMain::AfterLogOn()
{
    // The switch comes first, so that the user's data is read over the connection that the session
    // will keep.
    SwitchToSessionAccount();
    m_session->LoadUserInfo();
    TIUser60 *user = loggedUser();
    if (user)
        user->LoadFromSession();
    // The session in which the user logged on carries his variables too.
    m_connector->SetSessionVariables();
    if (IConnectSupport *work = ConnectSupport(); work && MainSQLConnection->Connected())
        work->SetupSession();
    SQLErrorLogFileName() = ErrorLogFileName(user ? user->GetLogin() : QString(), QDateTime::currentDateTime(),
                                             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

void TDMain::OpenSettingsStore() { m_connector->OpenSettingsStore(); }

void TDMain::MainSQLConnectionBeforeConnect()
{
    PrepareConnectionParams(MainSQLConnection);
    if (TIUser60 *user = loggedUser())
        user->FillCredentials(MainSQLConnection->Params());
}

void TDMain::MainSQLConnectionAfterConnect()
{
    m_connector->StoreDriverName();
    m_connector->SetSessionVariables();
}

void TDMain::MainSQLConnectionBeforeDisconnect()
{
    // Logging off here would end the session that the reopened connection is about to take over.
    if (m_switchingAccount)
        return;
    TIUser60 *user = loggedUser();
    const QString sessionKey = user ? user->GetSessionGUID() : QString();
    try {
        // Both calls share one try block: when the first fails, the second is not sent.
        MainSQLConnection->ExecuteDirect(QStringLiteral(
            "CALL _sys_connection_Tool('tool/update _db_logons', 'LogOFF', '', '', '', '', '', '', '') "));
        // The same action text goes into the call and into its proof, so the two cannot differ.
        const QString action = QStringLiteral("LOG OFF");
        MainSQLConnection->ExecuteDirect(
            QStringLiteral("CALL _sys_db_logons_Tools('%1', '%2', 0, '', '%3', '', '', '', '', '')")
                .arg(action, SessionHandle(sessionKey),
                     SessionProof(sessionKey, action, MainSQLConnection->ConnectionId(), QString())));
    } catch (const Exception &) {
        // The connection closes whatever the server answered.
        LogIgnoredError(lcLogon(), QStringLiteral("Wylogowanie sesji"));
    }
}

void TDMain::MarkStabilityDue() { TStabilityCheck::MarkDue(); }

void TDMain::ApplicationEvents1Exception(const std::exception &E)
{
    if (!ShowErrorMessages())
        return;
    Screen().Errors().ShowException(E);
}

QString ErrorLogFileName(const QString &Login, const QDateTime &Now, const QString &Folder)
{
    const QString time = Now.toString(QStringLiteral("yyyy-MM-dd_hh-mm"));
    QString login = Login.isEmpty() ? QStringLiteral("SU") : Login;
    // A login "a.b-c" becomes "a_b_c". With the slashes replaced, the login cannot add a folder
    // level to the path.
    for (QChar c : {u',', u'-', u'.', u'/', u'\\'})
        login.replace(c, u'_');
    QDir dir(Folder);
    // An empty folder is tested separately, because QDir takes it as the current directory and
    // would make "log" there.
    if (Folder.isEmpty() || !dir.mkpath(QStringLiteral("log")))
        return QStringLiteral("ErrLog_%1.sql").arg(time);
    // Both values go into one arg call, so a "%1" inside the login is kept as text. The time ends
    // at the minute: two runs of one login within the same minute get the same name.
    return dir.filePath(QStringLiteral("log/ErrLog_%1_%2.sql").arg(time, login));
}
