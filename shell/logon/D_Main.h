#pragma once
// TDMain: the data module that owns the program's one SQL connection. Its
// creation chooses the database and prepares the connection without opening
// it, and creates the logged-user object; LogOn (called once while the
// application data module is made) runs the logon on the splash. Every
// connect prepares the parameters and sets the session's variables; closing
// the connection logs the session off on the server. The logon runs on the
// station's gate account; after it the connection is opened again with the
// session's own database account. The module also holds
// the last-resort exception handler and the ten-second stability mark.

#include "logon/SplashLogon.h"
#include "ui/DataModule.h"

#include <QDateTime>
#include <exception>
#include <functional>
#include <memory>

class QTimer;
class TSQLConnection;
class TJConnectionObj;
class TInitDMConnector;

class TDMain : public TDataModule {
    Q_OBJECT
public:
    // Chooses the database; an abandoned choice ends the program (exit code
    // 10) through TInitDMConnector. Installs the password-change dialog.
    explicit TDMain(TComponent *Owner = nullptr);
    // Closes the connection (the log-off calls) and the settings store.
    ~TDMain() override;

    // Starts the logon on the splash; it runs on the main event loop and
    // calls Finished once: true when logged on (the user's session data
    // read), false when the start must end (its one message already shown).
    // Without a splash that logs on, Finished(true) comes at once.
    void LogOn(std::function<void(bool)> Finished);
    // The message of an account locked by the server after wrong passwords:
    // who unlocks it, and the owner's command for the only administrator.
    static QString LockedAccountText();
    void OpenSettingsStore();

    // The connection's event handlers.
    void MainSQLConnectionBeforeConnect();
    void MainSQLConnectionAfterConnect();
    void MainSQLConnectionBeforeDisconnect();
    void MainSQLConnectionAfterDisconnect() {}
    // Sets the stability-check mark of the work object.
    void MarkStabilityDue();
    // An exception nobody handled: the exception box while ShowErrorMessages.
    static void ApplicationEvents1Exception(const std::exception &E);

    TSQLConnection *MainSQLConnection;   // owned by the module
    QTimer *StabilityTimer;                      // owned by the module (its Qt child)
    TJConnectionObj *Session() const { return m_session.get(); }
    TInitDMConnector *Connector() const { return m_connector; }

private:
    void ReportLogOnEnd(TLogonEnd End);
    // Reads the logged user's session data and prepares the session.
    void AfterLogOn();
    // The connection goes on with the session's own database account: it is
    // opened again with it (without the log-off) and takes the session over.
    void SwitchToSessionAccount();

    std::unique_ptr<TJConnectionObj> m_session;
    bool m_switchingAccount = false;
    TInitDMConnector *m_connector;   // owned by the module
};

// The SQL error log of a run: <Folder>/log/ErrLog_<yyyy-mm-dd_hh-nn>_<login>.sql,
// the login's ",", "-", ".", "/" and "\" turned into "_" and "SU" for none;
// the folder "log" is made when missing. When it cannot be made the name is
// "ErrLog_<time>.sql" in the current folder.
QString ErrorLogFileName(const QString &Login, const QDateTime &Now, const QString &Folder);

// The module of the run; nullptr outside its life.
TDMain *DMain();
