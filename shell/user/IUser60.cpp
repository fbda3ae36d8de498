/*
 * Holds the identity of the logged user, checks logons and switches between normal, administrator
 * and authorisation mode. The identity is either copied from a session by LoadFromSession or read
 * from the osoby table by LoginWith; ReIdentify then hands it to the rights list. A mode change
 * asks for credentials, has the session check them and makes the rights list work for that person.
 * The login, person GUID and administrator flag kept here stay those of the logged user meanwhile,
 * and returning to normal mode restores the rights from them. Administrator mode lasts only while
 * IsAdminMode is called often enough.
 */
#include "user/IUser60.h"
#include "user/SessionCredentials.h"
#include "user/UserLogging_p.h"
#include "user/c_User60.h"

#include "services/ApplicationSupport.h"
#include "security/MessageDigest.h"
#include "services/SystemInfo.h"
#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/SqlConnection.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"
#include "stored/JDBIntf.h"
#include "sql/SQLText.h"

#include <QElapsedTimer>

namespace {
const QString ServerFailureMessage = QStringLiteral("Błąd komunikacji z serwerem danych\r");

void showException(const QString &text) { ScreenErrorReport(text); }

// Reads the first row only and gives an empty string for an unknown column or an empty result.
// Converted to a number, that empty string counts as 0.
QString cell(const TSQLResult &r, const char *column)
{
    const int c = r.IndexOf(QString::fromLatin1(column));
    return c < 0 || r.RowCount() == 0 ? QString() : VarToStr(r.Value(0, c));
}

// Milliseconds since the first call, so only the difference between two readings has a meaning.
qint64 steadyTicks()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

// The second question is asked only if the first was confirmed. Cancelling the second may leave
// login already changed, so callers pass a local copy and use it only on true.
bool askWithValueDialogs(QString &login, QString &password, const QString &caption)
{
    return Screen().ValueDialogs().ExecuteEditString(login, caption, false) &&
        Screen().ValueDialogs().ExecuteEditString(password, caption, true);
}
}   // namespace

namespace {
// The name the user object starts with, before the start-up gives the chosen one.
const QString PlaceholderDatabase = QStringLiteral("(Brak bazy danych)");
}   // namespace

// TickSource and AskCredentials start with the real clock and dialogs and can be replaced from
// outside. The connection is only configured here; SetDatabase opens it.
TIUser60::TIUser60()
    : TickSource(steadyTicks),
      AskCredentials(askWithValueDialogs),
      m_connection(std::make_unique<TSQLConnection>()),
      m_database(PlaceholderDatabase)
{
    m_connection->SetName(QStringLiteral("UserSQLConnection"));
    m_connection->SetLoginPrompt(false);
    m_connection->SetLoadParamsOnConnect(true);
    m_connection->SetKeepConnection(false);
    // The parameters are prepared just before each connect. The cast holds because the handler is
    // set on this one connection, which is a TSQLConnection.
    m_connection->BeforeConnect = [](TCustomConnection *c) {
        PrepareConnectionParams(static_cast<TSQLConnection *>(c));
    };
}

TIUser60::~TIUser60() = default;

// Naming the current database again does nothing, not even a reconnect. A new name closes the
// connection, takes the parameters of that database and tries to open it. A failure is reported
// and kept in m_serverUnavailable; an Exception is not passed to the caller.
void TIUser60::SetDatabase(const QString &Name)
{
    if (Name == m_database)
        return;
    m_connection->Close();
    m_database = Name;
    // A session's account belongs to its database.
    m_sessionUser.clear();
    m_sessionPassword.clear();
    m_connection->SetConnectionName(Name);
    if (!Name.isEmpty()) {
        m_connection->SetLoadParamsOnConnect(false);
        m_connection->SetParams(ConnectionSectionParams(Name));
        m_connection->SetLoadParamsOnConnect(true);
    }
    // Comes after the new name and parameters are set: it looks up the section by m_database and
    // overwrites the account in the parameters, which SetParams would otherwise replace.
    FillCredentials(m_connection->Params());
    m_serverUnavailable = false;
    // An empty name leaves the connection closed and does not count as an unavailable server.
    if (Name.isEmpty() || m_connection->Connected())
        return;
    try {
        m_connection->Open();
    } catch (const Exception &e) {
        m_serverUnavailable = true;
        ScreenErrorReport(QStringLiteral("Serwer danych jest niedostępny."), &e);
    }
}

// Chooses the account for the current server type, keeps it in the fields and writes it into
// Params. Types 0 and 4 have fixed user names; for the others a session's account goes before the
// default one.
void TIUser60::FillCredentials(QStringList &Params)
{
    // The station's connections file holds the technical account.
    QString user, password;
    const QStringList section = ConnectionSectionParams(m_database);
    auto value = [&section](const QString &name) { return ParamLineValue(section, name); };
    // The default account is replaced only if the section names a user. Without one the default
    // set earlier stays in force.
    if (!value(QStringLiteral("User_Name")).isEmpty()) {
        SetDefaultDatabaseAccount(value(QStringLiteral("User_Name")), value(QStringLiteral("Password")));
    }
    if (m_serverType == 0) {
        user = QStringLiteral("root");
    } else if (m_serverType == 4) {
        user = QStringLiteral("sysdba");
        password = value(QStringLiteral("SysdbaPassword"));
        if (password.isEmpty())
            password = QStringLiteral("masterkey");
    } else if (!m_sessionUser.isEmpty()) {
        // SetDatabase clears this account, so after a change of database the default one below is
        // used until a session's account is set again.
        user = m_sessionUser;
        password = m_sessionPassword;
    } else {
        user = DefaultDatabaseUser();
        password = DefaultDatabasePassword();
    }
    m_databaseUser = user;
    m_databasePassword = password;
    SetParamLine(Params, QStringLiteral("User_Name"), user);
    SetParamLine(Params, QStringLiteral("Password"), password);
}

QString TIUser60::GetConnectionParamsText() const { return m_connection->Params().join(u'\n'); }

void TIUser60::Disconnect() { m_connection->Close(); }

void TIUser60::SetSpareText1(const QString &Text)
{
    if (Text != m_spare1)
        m_spare1 = Text;
}

void TIUser60::SetSpareText2(const QString &Text)
{
    if (Text != m_spare2)
        m_spare2 = Text;
}

// The flag of the logged user follows only in normal mode, so a change made during another mode
// does not alter it. The rights list learns of the new value through ReIdentify.
void TIUser60::SetAdministrator(bool On)
{
    m_administrator = On;
    if (GetMode() == rmNormal)
        m_loggedAdministrator = On;
}

// An administrator gets the highest level for every key, even an unknown one. The question goes to
// the rights list and not to m_administrator, so it concerns the person of the current mode: with
// szef confirmed, jan's unknown key gives 5 instead of 0.
int TIUser60::GetLevel(const QString &RightsKey) const
{
    return TUprawnieniaList::IsAdministrator() ? int(rlDelete) : TableLevel(RightsKey);
}

// To be called after the login, person or administrator flag was changed through the setters,
// which alone do not reload the rights.
void TIUser60::ReIdentify() { SetIdentity(m_login, m_personGUID, m_administrator); }

// Without a session the present identity stays as it is. Otherwise the fields are copied, and the
// administrator flag goes through its setter so that the logged user's flag follows in normal
// mode.
void TIUser60::LoadFromSession()
{
    if (!m_session)
        return;
    const TSessionUserPersist &user = *m_session->User();
    m_login = user.Login;
    m_userName = user.DisplayName;
    m_personGUID = user.UserGUID;
    m_userType = user.UserKind;
    m_groupGUID = user.GroupGUID;
    SetAdministrator(user.Administrator);
    m_position = user.Position;
    m_department = user.DepartmentText;
    m_sessionGUID = user.SessionKey;
    m_connectionId = user.ConnectionId;
    m_connection->Close();
}

// --- Logon through the persons table -----------------------------------------

void TIUser60::writeLogonLog(TSQLConnection &Connection, const QString &Login, const QString &Station,
                             const QString &Info)
{
    // The activity log is a record only: a logon is not refused for it.
    try {
        // Every entry written here has miejsce 0 and czynnosc -1; the login, the station text and
        // the info tell them apart. The texts are escaped here, so callers pass them raw.
        Connection.ExecuteDirect(
            QStringLiteral(
                "INSERT INTO log SET useridn='%1', miejsce=%2, czynnosc=%3, guidlink='%4',ip='%5',info='%6' ")
                .arg(Connection.EscapeString(Login))
                .arg(0)
                .arg(-1)
                .arg(QString(), Connection.EscapeString(Station), Connection.EscapeString(Info)));
    } catch (...) {
        LogIgnoredError(lcUser(), QStringLiteral("Wpis logowania do dziennika"));
    }
}

// The typed login and password are remembered before the check and stay after a refusal.
// LoginDialog relies on this and offers the last typed login in its next question.
bool TIUser60::LoginWith(QString &Login, QString &Password, TSQLConnection *Connection)
{
    m_login = Login;
    m_typedPassword = Password;
    m_storedLogin = Login;
    m_storedPassword = Password;
    return verify(Login, Password, Connection);
}

// Works in two steps so that an unknown login and a wrong password are logged differently. Only an
// accepted logon fills the identity fields; a refusal returns false, and so does an Exception,
// after it is reported.
bool TIUser60::verify(const QString &Login, const QString &Password, TSQLConnection *Connection)
{
    TSQLConnection *conn = Connection;
    // The caller's connection goes first and the program's shared one is the fallback. With
    // neither, the failure is shown and nothing is checked.
    if (!conn && ConnectSupport())
        conn = ConnectSupport()->GetConnection();
    if (!conn) {
        showException(ServerFailureMessage);
        return false;
    }
    try {
        conn->ExecuteDirect(QStringLiteral(" set names 'cp1250' "));
        // This escaped form is for the queries below. The log calls get the original Login,
        // because writeLogonLog escapes it itself and would otherwise do it twice.
        const QString login = conn->EscapeString(Login);
        // Deleted persons, groups (rodzaj 0) and empty logins all count as unknown here, before
        // the password matters.
        auto known = conn->ExecuteQuery(QStringLiteral("SELECT GUID FROM osoby WHERE deleted = 0 and idnuser = '%1' AND "
                                                       "rodzaj = 1 AND user_type = 1 and length(idnuser) > 0 ")
                                            .arg(login));
        const QString computer = GetLocalComputerNameText();
        const QString ip = GetLocalIPAddress();
        const QString mac = GetMACAddressText(QString());
        // There is no person whose error counter could be raised, so this case leaves only a log
        // entry.
        if (!known || known->RowCount() == 0) {
            writeLogonLog(*conn, Login, QStringList{computer, ip, mac}.join(u' '),
                          QStringLiteral("Logowanie nieznanym loginem: \"%1\"").arg(Login));
            return false;
        }
        // The digest of the password is part of the condition, so an empty result means a wrong
        // password: the login itself was found just above. The contact columns are wrapped in
        // ifnull to give empty text when a person has none.
        auto user = conn->ExecuteQuery(
            QStringLiteral("SELECT O.idnuser, O.Nazwisko, O.Imie1, O.GUID, O.user_type, O.ugrpGUID, O.Administrator, "
                           "O.stanowisko, O.Nazwa_Dzialu, O.Dzial,   ifnull((select Left(Group_Concat(adres),150) from kontakty where  "
                           "typ_medium = 3 and nieaktywny = 0 and osobaGUID = O.GUID), '') as User_Mail,   "
                           "ifnull((select Left(Group_Concat(adres),150) from kontakty where  typ_medium in (0,2) and "
                           "nieaktywny = 0 and osobaGUID = O.GUID), '') as User_Telefon FROM osoby O WHERE "
                           "O.deleted = 0 and O.idnuser = '%1' AND O.datas = '%2' AND O.rodzaj = 1 AND "
                           "O.user_type = 1 ")
                .arg(login, StringDigestHex(2, Password)));
        if (!user || user->RowCount() == 0) {
            // Adds one to the person's run of wrong passwords, for instance from 0 to 1; the next
            // accepted logon sets it back to 0.
            conn->ExecuteDirect(
                QStringLiteral(" Update osoby set err_logon_count = err_logon_count+1 where idnuser = '%1' ")
                    .arg(login));
            writeLogonLog(*conn, Login, QStringList{computer, computer, ip, mac, mac}.join(u' '),
                          QStringLiteral("Błędne hasło "));
            return false;
        }
        conn->ExecuteDirect(QStringLiteral(" Update osoby set err_logon_count = 0 where idnuser = '%1' ").arg(login));
        const TSQLResult &row = *user;
        // From here on the login is spelled as stored in the table, which may differ from what was
        // typed.
        m_login = cell(row, "idnuser");
        QStringList name;
        // Empty parts are skipped so that no stray space remains: Kowalski and Jan give "Kowalski
        // Jan", while Nowak without a first name gives "Nowak".
        for (const char *part : {"Nazwisko", "Imie1"})
            if (const QString p = cell(row, part); !p.isEmpty())
                name << p;
        m_userName = name.join(u' ');
        m_personGUID = cell(row, "GUID");
        m_userType = cell(row, "user_type").toInt();
        m_groupGUID = cell(row, "ugrpGUID");
        // An empty or missing value converts to 0, so it never makes an administrator.
        SetAdministrator(cell(row, "Administrator").toInt() != 0);
        m_position = cell(row, "stanowisko");
        m_department = cell(row, "Nazwa_Dzialu") + QStringLiteral("\r\n") + cell(row, "Dzial");
        return true;
    } catch (const Exception &e) {
        ScreenErrorReport(ServerFailureMessage, &e);
        return false;
    }
}

// Sets Status to 0 for an accepted logon, 1 for a cancelled question and 2 for a refusal or a
// missing connection, and returns true only for 0.
bool TIUser60::LoginDialog(const QString &Description, int &Status)
{
    IConnectSupport *work = ConnectSupport();
    // Checked before asking, so the user does not type a password that could not be verified.
    if (!work || !work->GetConnection() || !work->GetConnection()->Connected()) {
        Status = 2;
        return false;
    }
    m_typedPassword.clear();
    // The question works on a copy, so cancelling it leaves the stored login untouched.
    QString login = m_login;
    if (!AskCredentials || !AskCredentials(login, m_typedPassword, Description)) {
        Status = 1;
        return false;
    }
    QString password = m_typedPassword;
    Status = LoginWith(login, password) ? 0 : 2;
    return Status == 0;
}

// Reports a refusal, and a missing connection too, as 1, the status of a cancelled question. An
// accepted logon keeps 0.
bool TIUser60::LoginDialogRetry(const QString &Description, int &Status)
{
    const bool accepted = LoginDialog(Description, Status);
    if (Status == 2)
        Status = 1;
    return accepted;
}

// Returns 1 for valid credentials, 0 for wrong ones and -1 if they could not be checked. In the
// last case the error has already been shown, so callers need no message of their own.
// Administrator matters only together with 1.
int TIUser60::findCredentials(const QString &Login, const QString &Password, bool &Administrator)
{
    // The server's authorisation decides, within the logged session: the
    // persons table, which every workstation may write, proves nothing.
    Administrator = false;
    // The cast also gives null when no session is set, so both cases end with -1.
    auto *session = dynamic_cast<ISessionCredentials *>(m_session);
    if (!session) {
        showException(ServerFailureMessage);
        return -1;
    }
    TSessionRegistrationPersist *r = m_session->Registration();
    // The check runs inside the logged user's session and may write to its registration. The copy
    // is put back after a result and after an Exception, so the session goes on describing the
    // logged user.
    const TSessionRegistrationPersist kept = *r;
    try {
        const bool found = session->CheckCredentials(Login, Password, Administrator);
        *r = kept;
        return found ? 1 : 0;
    } catch (const Exception &e) {
        *r = kept;
        ScreenErrorReport(ServerFailureMessage, &e);
        return -1;
    }
}

// Wrong credentials and a check that could not be made both give false here.
bool TIUser60::CredentialsValid(const QString &Login, const QString &Password)
{
    bool administrator = false;
    return findCredentials(Login, Password, administrator) > 0;
}

bool TIUser60::IsAdminCredentials(const QString &Login, const QString &Password)
{
    bool administrator = false;
    return findCredentials(Login, Password, administrator) > 0 && administrator;
}

// --- Server checks ------------------------------------------------------------

bool TIUser60::CheckSqlPre(const QString &GUID, bool Terminate)
{
    // Stays 0 when there is no connection, so that case ends like a missing script: with the
    // message and false.
    int count = 0;
    if (IConnectSupport *work = ConnectSupport())
        work->GetInteger(
            QStringLiteral("select count(*) as ile from sqlzmiany_log where guid='%1' ").arg(EscapeQuotes(GUID)),
            QStringLiteral("ile"), count);
    if (count < 1) {
        Screen().Messages().ShowMessageFlags(
            QStringLiteral("Nie znaleziono SQL_pre: %1").arg(GUID),
            QStringLiteral("Uruchamianie programu przerwane do momentu uzupełnienia braków."),
            MessageKindFlags(mbkError));
        // The message appears in either case; this argument only decides whether the program is
        // asked to end.
        if (Terminate)
            if (IApplicationSupport *support = ApplicationSupport())
                support->Terminate();
    }
    return count > 0;
}

// Asks the server on each call, and always about the logged person, also while a mode works for
// somebody else. Without a connection the answer is false.
bool TIUser60::IsInGroup(const QString &GroupGUID)
{
    int count = 0;
    if (IConnectSupport *work = ConnectSupport())
        work->GetInteger(QStringLiteral("select COUNT(*) AS C from grupy_osob Where osobaGUID='%1' and grupaGUID='%2' ")
                             .arg(EscapeQuotes(m_personGUID), EscapeQuotes(GroupGUID)),
                         QStringLiteral("C"), count);
    return count > 0;
}

// Lists the groups that persons name as their own, with the group's name taken from its row in the
// same table. Without a connection Text is left as it was.
void TIUser60::GetParentGroupsList(bool Restrict, QString &Text)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    QString sql = QStringLiteral("SELECT o.uGrpGUID as GUID,o.uGrpGUID, o2.Nazwisko  FROM osoby o  JOIN osoby o2 ON "
                                 "o.uGrpGUID=o2.GUID  WHERE o.uGrpGUID<>'' ");
    if (Restrict) {
        // The setting is a list of quoted logins written by the firm's
        // administrator; it goes in as it stands.
        const QString logins = RegKelt()->ReadStringForYear(
            0, QStringLiteral("GrupyMacierzystePlace"), QStringLiteral(" 'GE', 'PL' "), QStringLiteral("Welmar"), 0);
        sql += QStringLiteral("AND o.idnuser IN (%1) ").arg(logins);
    }
    // Several persons can share a group, and grouping leaves one row for each.
    sql += QStringLiteral(" GROUP BY o.uGrpGUID ");
    work->GetXMLText(sql, Text);
}

// --- Modes ----------------------------------------------------------------

void TIUser60::SetTrybMode(int Mode)
{
    // Asking for the current mode again brings up no question and does not renew the administrator
    // mode's time.
    if (Mode == GetMode())
        return;
    QString login, password;
    // Going back to normal mode needs no credentials, so it counts as found from the start.
    bool found = Mode == rmNormal, administrator = false;
    if (Mode != rmNormal) {
        const QString caption = Mode == rmAdministrator ? QStringLiteral("Ustawianie trybu Administratora... ")
                                                        : QStringLiteral("Ustawianie trybu autoryzacji... ");
        // A cancelled question keeps the current mode and shows nothing.
        if (!AskCredentials || !AskCredentials(login, password, caption))
            return;
        const int r = findCredentials(login, password, administrator);
        // findCredentials has already shown its error, so leaving here avoids a second message
        // about a failed verification.
        if (r < 0)
            return;
        found = r > 0;
    }
    // A valid user without the administrator flag, such as jan, is refused administrator mode but
    // accepted for authorisation. A wrong password fails both.
    const bool proceed =
        Mode == rmNormal || (Mode == rmAdministrator && found && administrator) || (Mode == rmAuthorisation && found);
    if (!proceed) {
        showException(AdminVerificationFailedMessage);
        return;
    }
    if (Mode == rmAdministrator) {
        // The time limit belongs to this mode alone, so only this branch notes the start;
        // authorisation lasts until it is switched off. The person GUID is passed empty because
        // only the login is known here.
        m_adminMode = true;
        m_adminModeTick = TickSource();
        m_adminModeLogin = login;
        SetMode(Mode, login, administrator, QString());
    } else if (Mode == rmAuthorisation) {
        SetMode(Mode, login, administrator, QString());
    } else {
        // Back to the logged user's own identity and rights.
        m_adminMode = false;
        // These fields were not touched by the switch into the mode, so they still describe the
        // logged user.
        SetMode(rmNormal, m_login, m_administrator, m_personGUID);
    }
}

// The mode ends only when the gap is greater than the limit; a gap equal to it still passes. The
// reading is kept in m_currentTick because IsAdminMode uses it again.
void TIUser60::CheckAdminTimeout()
{
    if (!m_adminMode)
        return;
    m_currentTick = TickSource();
    if (m_currentTick - m_adminModeTick > AdminModeTimeoutMs)
        LeaveAdminMode();
}

// A logged user who is an administrator himself always gets true, with no time limit. For others
// the limit is checked first, and an expired mode is left within this call.
bool TIUser60::IsAdminMode()
{
    if (m_administrator)
        return true;
    CheckAdminTimeout();
    if (!m_adminMode)
        return false;
    // Each confirmed call starts the limit anew, so calls 1000 ms apart keep the mode alive for
    // any length of time. The tick is fresh because the timeout check has just read it.
    m_adminModeTick = m_currentTick;
    return true;
}
