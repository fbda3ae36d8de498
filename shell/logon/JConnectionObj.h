#pragma once
// The session object of the program: speaks the logon protocol with the
// server's logon procedures over the shared SQL connection. It reads the
// server's logon parameters, opens a server session for this workstation,
// authorises a login and password by digests bound to the server session,
// reads the logged user's session data and changes the user's password.
//
// The session's secret (the key the server answers when it opens the
// session) travels in no statement: calls name the session by its SHA-256
// and prove the secret for the call, the connection and a growing counter
// (services/SessionProof.h). The password's verifier is salted per account
// (Verifier); the password change sends the new verifier enciphered with the
// secret and the old verifier, with the new password's length and classes
// for the server's rules.
//
// A logon that reaches LOGGED answers the session's own database account
// (SessionDatabaseUser, SessionDatabasePassword, the password deciphered
// with the secret): the station's account in the connection settings is
// only the gate to the logon routines, and the program goes on with the
// session's account (TDMain).
//
// Only the current protocol (server logon version 2.15 and above) is spoken:
// the server sees digests, never a password. The older protocol, which put
// the password inside the statement text, is refused (LogOnLegacy sends
// nothing), also when the server's logon parameters cannot be read.
//
// Messages go through the screen service; the password-change dialog is the
// installed IChangePasswordDialog.

#include "services/ServiceRegistry.h"
#include "stored/JDBIntf.h"
#include "user/SessionCredentials.h"

#include <QString>
#include <memory>

class TSQLConnection;
class TDataSet;

// The password-change dialog (the main module installs it). Without one
// installed the change is cancelled.
class IChangePasswordDialog {
public:
    virtual ~IChangePasswordDialog() = default;
    // True on OK with the old, the new and the repeated password; false
    // when cancelled.
    virtual bool Ask(QString &Old, QString &New, QString &Repeated) = 0;
};
inline IChangePasswordDialog *ChangePasswordDialog() { return Services::Get<IChangePasswordDialog>(); }

// The file version of the running program as "%d.%d.%d.%d"; "Brak" for any
// other file and when the program has no version.
QString GetExeVersionText(const QString &FileName);

class TJConnectionObj : public TDBSessionPersist, public ISessionCredentials {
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
    // Asks the open workstation connection whether the server still holds
    // it; one the server ended is closed, for IsConnected to open again.
    void ReviveGate();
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
    // Authorize in the amCheck mode; Administrator from the server's answer.
    bool CheckCredentials(const QString &Login, const QString &Password, bool &Administrator) override;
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

    // The stored verifier of a password: SHA-256 of the database's salt,
    // ":", the login, ":" and MD5 of the password (Windows-1250 bytes).
    static QString Verifier(const QString &Salt, const QString &Login, const QString &Password);
    // The exclusive or of two values in hex, as lower-case hex.
    static QString XorHex(const QString &A, const QString &B);

    int LogonMode = lmProcedures;
    // Whether the last authorisation verified an administrator's account
    // (the server's answer; the administrator mode relies on it).
    bool VerifiedAdministrator = false;
    // The server's tries left after the last answer; 100 before any.
    int RemainingTries = 100;
    // The database account of the session the last logon opened; empty
    // before one, and from a server that makes none.
    QString SessionDatabaseUser;
    QString SessionDatabasePassword;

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
