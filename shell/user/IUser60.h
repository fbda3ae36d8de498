#pragma once
// The logged user: who is logged on (login, name, person and group GUID,
// position, department, user type, administrator flag, session GUID,
// connection id), what he may do (the rights of TUprawnieniaList) and the
// switches between his normal rights, the administrator mode and the
// authorisation mode in which another user's rights apply.
//
// The administrator mode lasts while it is confirmed: IsAdminMode renews it,
// and a check that finds more than AdminModeTimeoutMs since the last
// confirmation ends it. Ending a mode gives back the logged user's own
// identity (login, person GUID, administrator flag) and his rights.

#include "services/ShellServices.h"
#include "user/UprawnieniaList.h"

#include <QStringList>
#include <functional>
#include <memory>

class TSQLConnection;
class TDBSessionPersist;

inline constexpr qint64 AdminModeTimeoutMs = 2000;

// The administrator mode.
class ITrybAdmin {
public:
    virtual ~ITrybAdmin() = default;
    // True for an administrator; else the mode after CheckAdminTimeout,
    // renewed when it is still on.
    virtual bool IsAdminMode() = 0;
    virtual bool IsAdminCredentials(const QString &Login, const QString &Password) = 0;
    virtual void EnterAdminMode() = 0;
    virtual void LeaveAdminMode() = 0;
    // Ends the administrator mode when it was not confirmed in time.
    virtual void CheckAdminTimeout() = 0;
    [[nodiscard]] virtual QString GetAdminModeLogin() const = 0;
};

class TIUser60 : public TUprawnieniaList, public IUser, public ITrybAdmin {
    Q_OBJECT
public:
    TIUser60();
    ~TIUser60() override;

    // --- Identity (the getters answer, the setters store)
    QString GetLogin() const override { return m_login; }
    void SetLogin(const QString &Login) { m_login = Login; }
    QString GetUserName() const { return m_userName; }
    void SetUserName(const QString &Name) { m_userName = Name; }
    QString GetPersonGUID() const { return m_personGUID; }
    void SetPersonGUID(const QString &GUID) { m_personGUID = GUID; }
    QString GetGroupGUID() const { return m_groupGUID; }
    void SetGroupGUID(const QString &GUID) { m_groupGUID = GUID; }
    int GetUserType() const { return m_userType; }
    void SetUserType(int Type) { m_userType = Type; }
    QString GetPosition() const { return m_position; }
    void SetPosition(const QString &Position) { m_position = Position; }
    // The department's name, CR LF, its code.
    QString GetDepartment() const { return m_department; }
    void SetDepartment(const QString &Department) { m_department = Department; }
    TDateTime GetUserDate() const { return m_userDate; }
    void SetUserDate(TDateTime Date) { m_userDate = Date; }
    QString GetSpareText1() const { return m_spare1; }
    void SetSpareText1(const QString &Text);
    QString GetSpareText2() const { return m_spare2; }
    void SetSpareText2(const QString &Text);
    QString GetSessionGUID() const { return m_sessionGUID; }
    void SetSessionGUID(const QString &GUID) { m_sessionGUID = GUID; }
    QString GetConnectionId() const { return m_connectionId; }
    void SetConnectionId(const QString &Id) { m_connectionId = Id; }
    int GetServerType() const { return m_serverType; }
    void SetServerType(int Type) { m_serverType = Type; }
    // The logged user's own administrator flag, whatever the mode.
    bool IsAdministratorUser() const { return m_administrator; }
    void SetAdministrator(bool On);

    // --- The database and the private connection
    // The connection (database) name: a section of the connections file.
    QString GetDatabase() const { return m_database; }
    // Nothing for the current name. Otherwise closes the private connection,
    // takes the section's parameters and the database account, and opens
    // the connection; when it cannot, the exception box shows "Serwer danych
    // jest niedostępny." and ServerUnavailable answers true.
    void SetDatabase(const QString &Name);
    // Sets "User_Name" and "Password" of the parameters to the account of
    // the server type: 0 "root" without a password, 4 "sysdba" (its password
    // from the section's "SysdbaPassword", "masterkey" by default), any other
    // the technical account, which the section of the connections file gives
    // (DefaultDatabaseUser, DefaultDatabasePassword).
    // After the logon, server type 2 takes the session's own database
    // account (SetSessionAccount) instead of the technical one, which only
    // opens the gate to the logon routines.
    void FillCredentials(QStringList &Params);
    // The logged session's database account, which every later connection
    // of the program (reconnects too) takes; empty texts return to the
    // technical account.
    void SetSessionAccount(const QString &User, const QString &Password)
    {
        m_sessionUser = User;
        m_sessionPassword = Password;
    }
    void CheckDatabaseParam(QStringList &) {}
    // The private connection (owned by the user object; never nil).
    TSQLConnection *GetConnection() const { return m_connection.get(); }
    // Its parameters as "name=value" lines.
    QString GetConnectionParamsText() const;
    void Disconnect();
    bool ServerUnavailable() const { return m_serverUnavailable; }
    // The account last filled by FillCredentials.
    QString GetDatabaseUser() const { return m_databaseUser; }

    // --- The server session
    // Not owned; set by the start-up, cleared when the session object is freed.
    TDBSessionPersist *GetSessionObject() const { return m_session; }
    void SetSessionObject(TDBSessionPersist *Session) { m_session = Session; }
    // After the logon: copies the session's user record (login, name, person
    // and group GUID, user type, administrator flag, position, department,
    // session key, connection id) and closes the private connection.
    // ReIdentify then loads the rights.
    void LoadFromSession();

    // --- IUser of the foundation
    // The level of a key (5 for an administrator identity), no message.
    int GetLevel(const QString &RightsKey) const override;
    bool IsAdministrator() const override { return TUprawnieniaList::IsAdministrator(); }

    // --- Logon through the persons table
    // Keeps the pair (also for the return to the normal mode) and verifies it
    // on the connection (the work object's when nil). A refusal answers false.
    bool LoginWith(QString &Login, QString &Password, TSQLConnection *Connection = nullptr);
    // The logon dialog (AskCredentials) with the description, then the
    // verification of the pair: Status 0 accepted, 1 cancelled, 2 refused or
    // no server; true when accepted. The Retry form reports a refusal as 1.
    bool LoginDialog(const QString &Description, int &Status);
    bool LoginDialogRetry(const QString &Description, int &Status);
    // Whether the pair names an active user of the persons table (password
    // digest of 21 rounds, else the plain one); the second also asks that he
    // be an administrator.
    bool CredentialsValid(const QString &Login, const QString &Password);
    bool IsAdminCredentials(const QString &Login, const QString &Password) override;

    // Whether the update script of that GUID was applied; when not, an error
    // box and, with Terminate, the end of the program.
    bool CheckSqlPre(const QString &GUID, bool Terminate);
    // Whether the user's person is a member of the group.
    bool IsInGroup(const QString &GroupGUID);
    // The parent groups (GUID, uGrpGUID, Nazwisko) as the XML text of a data
    // packet; with Restrict only those of the logins the setting names.
    void GetParentGroupsList(bool Restrict, QString &Text);

    // --- Modes
    // 0 normal, 1 administrator, 2 authorisation. Modes 1 and 2 ask for
    // credentials (cancel: no change); a refused pair shows
    // AdminVerificationFailedMessage and keeps the mode.
    void SetTrybMode(int Mode);
    bool IsAdminMode() override;
    void EnterAdminMode() override { SetTrybMode(rmAdministrator); }
    void LeaveAdminMode() override { SetTrybMode(rmNormal); }
    void CheckAdminTimeout() override;
    QString GetAdminModeLogin() const override { return m_adminModeLogin; }

    // SetIdentity with the logged user's own login, person GUID and
    // administrator flag.
    void ReIdentify() override;

    // The milliseconds of a steady clock (the system's by default).
    std::function<qint64()> TickSource;
    // Asks for a login and a password under the caption; false when
    // cancelled. By default two value dialogs of the screen service.
    std::function<bool(QString &Login, QString &Password, const QString &Caption)> AskCredentials;

private:
    bool verify(const QString &Login, const QString &Password, TSQLConnection *Connection);
    // The credentials of the modes checked by the server's authorisation in
    // the logged session; -1 server failure, 0 refused, 1 verified.
    int findCredentials(const QString &Login, const QString &Password, bool &Administrator);
    void writeLogonLog(TSQLConnection &Connection, const QString &Login, const QString &Station, const QString &Info);

    TDBSessionPersist *m_session = nullptr;
    std::unique_ptr<TSQLConnection> m_connection;
    QString m_database;
    QString m_databaseUser, m_databasePassword;
    QString m_sessionUser, m_sessionPassword;
    bool m_serverUnavailable = false;
    QString m_login;
    QString m_userName;
    QString m_personGUID;
    QString m_groupGUID;
    int m_userType = 0;
    QString m_position;
    QString m_department;
    TDateTime m_userDate = 0;
    QString m_spare1, m_spare2;
    QString m_sessionGUID;
    QString m_connectionId;
    int m_serverType = 0;
    bool m_administrator = false;
    QString m_storedLogin, m_storedPassword;
    QString m_typedPassword;
    bool m_adminMode = false;
    qint64 m_adminModeTick = 0;
    qint64 m_currentTick = 0;
    QString m_adminModeLogin;
};
