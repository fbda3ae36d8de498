#pragma once
// The session object of the program: speaks the logon protocol with the
// server's logon procedures over the shared SQL connection. It reads the
// server's logon parameters, opens a server session for this workstation,
// authorises a login and password by salted digests (MD5 of the
// Windows-1250 bytes, lower-case hex), reads the logged user's session data
// and changes the user's password.
//
// Only the current protocol (server logon version 2.15 and above) is spoken:
// the server sees digests, never a password. The older protocol, which put
// the password inside the statement text, is refused (LogOnLegacy sends
// nothing), also when the server's logon parameters cannot be read.
//
// Messages go through the screen service; the password-change dialog is the
// one installed in ChangePasswordDialog().

#include "stored/JDBIntf.h"

#include <QString>
#include <functional>
#include <memory>

class TSQLConnection;
class TDataSet;

// The password-change dialog: true on OK with the old, the new and the
// repeated password; false when cancelled. Without one installed the change
// is cancelled.
using TChangePasswordDialog = std::function<bool(QString &Old, QString &New, QString &Repeated)>;
TChangePasswordDialog &ChangePasswordDialog();

// The file version of the running program as "%d.%d.%d.%d"; "Brak" for any
// other file and when the program has no version.
QString GetExeVersionText(const QString &FileName);

class TJConnectionObj : public TDBSessionPersist {
public:
    // Logon modes: through the server's logon procedures, or by connecting
    // with the typed login as the database account.
    enum TLogonMode : int { lmProcedures = 1, lmDatabaseAccount = 0 };
    // Modes of Authorize.
    enum TAuthorizeMode : int { amLogOn = 0, amSession = 1, amCheck = 2 };

    // The connection is shared, not owned; it must outlive the object.
    explicit TJConnectionObj(TSQLConnection *Connection);

    TSQLConnection *Connection() const { return m_connection; }
    // The technical database account of the program (from the station's
    // connection settings file, never from the code).
    void SetTechnicalAccount(const QString &User, const QString &Password);

    // False without a connection; true when open; otherwise connects with the
    // technical account.
    bool IsConnected();
    // Opens the connection with the technical account or the given login;
    // a failure shows the failure text in the error box. Answers whether open.
    bool Connect(bool Technical, const QString &Login, const QString &Password);
    void FillStationInfo();
    // The salt, owner and logon version of the server; any failure leaves
    // "X" and "0" (and is logged).
    void ReadSystemInfo();
    // The logon version as a number ("." the decimal point); 0 when unread.
    double LogonVersionNumber();
    // Whether the server speaks the current protocol (2.15 or higher).
    bool ServerSpeaksCurrentProtocol() { return LogonVersionNumber() >= 2.15 - 1e-9; }

    // amLogOn opens a session and logs on (a password that must be changed
    // runs the change loop first); amSession re-authorises the current
    // session; amCheck checks a login and password without a session. Errors
    // of the server calls propagate, except in the change loop.
    bool Authorize(const QString &Login, const QString &Password, int Mode, const QString &Unused = QString());
    // The older protocol is refused: shows why and answers false without a
    // statement.
    bool LogOnLegacy(const QString &Login, const QString &Password);

    void SetMaxTries(int n);
    bool TriesExhausted() const { return m_allowedTries < m_tryCounter; }
    // False once the tries are exhausted; otherwise LogOnLegacy (logon mode 1)
    // or Connect with the login; then counts the try.
    bool TryLogOn(const QString &Login, const QString &Password);
    bool ReportTriesExhausted(bool Terminate);

    void LoadUserInfo();
    // Changes the password of the registration's user; new and repeated must
    // be equal ("Źle wprowadzone nowe hasło", no call).
    bool ChangePassword(const QString &Old, const QString &New, const QString &Repeated);

    // The application identifier the server checks: the prefix and the
    // application title (the payroll program's code for its title).
    QString ApplicationIdentifier() const;

    int LogonMode = lmProcedures;
    // The server's tries left after the last answer; 100 before any.
    int RemainingTries = 100;

private:
    // Runs a statement that answers one row; nullptr without a row. The
    // dataset is owned by the caller.
    std::unique_ptr<TDataSet> openRow(const QString &Sql, const QString &Name);
    QString quoted(const QString &Text) const;
    static QString md5(const QString &Text);

    TSQLConnection *m_connection = nullptr;
    QString m_technicalUser;
    QString m_technicalPassword;
    int m_allowedTries = 3;
    int m_tryCounter = 1;
};
