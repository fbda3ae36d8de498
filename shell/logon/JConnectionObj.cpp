/*
 * Carries one database connection through the logon: it opens the connection, reads the server's
 * logon parameters, authorises a login and password, and loads the user's record. ReadSystemInfo
 * has to run before Authorize and ChangePassword, because the salt it stores goes into their
 * digests. The start-up mode of Authorize obtains a session key and puts it in both User() and
 * SessionKey(); later checks, LoadUserInfo and ChangePassword build their handles and proofs from
 * it. Answers about the login are kept in Registration(), where the callers find the status and
 * message. Queries that return a row go through openRow, which gives null when there is none.
 */
#include "logon/JConnectionObj.h"
#include "logon/LogonLogging_p.h"

#include "services/ApplicationSupport.h"
#include "security/MessageDigest.h"
#include "services/SystemInfo.h"
#include "connection/VqSQLQuery.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "security/PasswordRules.h"
#include "services/ScreenApplication.h"
#include "services/SessionProof.h"
#include "services/ShellServices.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
// The application identifier: this prefix and the application title; the
// payroll program sends its code in place of its title. The server keeps
// the same identifiers in _db_applications.
const QString AppIdPrefix = QStringLiteral("TNKAPP");
const QString PayrollTitle = QStringLiteral("Welmar");
const QString PayrollCode = QStringLiteral("WLMPAY");

constexpr int MD5 = 2;

// Verify_Status values that send the start-up logon of Authorize into the password change.
const QString NeedChangeStatus = QStringLiteral("ERR.RODO.Need.Change.PSWD");
const QString EmptyPasswordStatus = QStringLiteral("ERR.Empty.PSWD");

// FieldByName's result is used without a test, so these two serve columns the answer has to carry.
// Columns that may be absent are looked up with FindField and tested for null.
QString fieldText(TDataSet &ds, const char *name) { return ds.FieldByName(QString::fromLatin1(name))->AsString(); }
int fieldInt(TDataSet &ds, const char *name) { return ds.FieldByName(QString::fromLatin1(name))->AsInteger(); }
}   // namespace

QString GetExeVersionText(const QString &FileName)
{
    const QString exe = QCoreApplication::applicationFilePath();
    // Canonical paths make a link to the program count as the program itself. A file that does not
    // exist has an empty canonical path, so it ends as "Brak".
    if (!FileName.isEmpty() && QFileInfo(FileName).canonicalFilePath() != QFileInfo(exe).canonicalFilePath())
        return QStringLiteral("Brak");
    QStringList parts = QCoreApplication::applicationVersion().split(u'.');
    // Splitting an empty version still gives one empty part, so first() is valid here and the test
    // catches that case.
    if (parts.size() > 4 || parts.first().isEmpty())
        return QStringLiteral("Brak");
    QStringList numbers;
    for (const QString &p : parts) {
        bool ok = false;
        const int n = p.toInt(&ok);
        if (!ok)
            return QStringLiteral("Brak");
        // Going through the number drops leading zeros: "05" becomes "5".
        numbers << QString::number(n);
    }
    while (numbers.size() < 4)
        numbers << QStringLiteral("0");
    return numbers.join(u'.');
}

// Connection may be null: IsConnected, Connect and ReviveGate test for it. The helper quoted()
// does not, so Authorize reaches it only after IsConnected has succeeded.
TJConnectionObj::TJConnectionObj(TSQLConnection *Connection) : m_connection(Connection) {}

// Only stores the account; it takes effect the next time Connect runs with Technical set.
void TJConnectionObj::SetTechnicalAccount(const QString &User, const QString &Password)
{
    m_technicalUser = User;
    m_technicalPassword = Password;
}

// More than a query: a closed connection is opened here with the technical account, and a failure
// to open shows an error box from Connect.
bool TJConnectionObj::IsConnected()
{
    if (!m_connection)
        return false;
    if (m_connection->Connected())
        return true;
    return Connect(true, QString(), QString());
}

// With Technical set, Login and Password are ignored and the stored technical account is used. A
// failed opening is logged and shown here, so the caller only needs the result.
bool TJConnectionObj::Connect(bool Technical, const QString &Login, const QString &Password)
{
    if (!m_connection)
        return false;
    QString failure = QStringLiteral("Połączenie do bazy nie powiodło się!");
    if (Technical) {
        m_connection->SetParamValue(QStringLiteral("User_Name"), m_technicalUser);
        m_connection->SetParamValue(QStringLiteral("Password"), m_technicalPassword);
    } else {
        m_connection->SetParamValue(QStringLiteral("User_Name"), Login);
        m_connection->SetParamValue(QStringLiteral("Password"), Password);
        // The hint about a wrong name or password is added only for a typed login; the technical
        // account is not something the user entered.
        failure += QStringLiteral("\r\nNiewłaściwa nazwa użytkownika lub niepoprawne hasło.");
    }
    // The name and password are already set as parameters, so the connection must not ask for them
    // itself.
    m_connection->SetLoginPrompt(false);
    try {
        m_connection->Open();
    } catch (const std::exception &) {
        LogIgnoredError(lcLogon(), QStringLiteral("TJConnectionObj.Connect"));
        ScreenError(failure);
    }
    return m_connection->Connected();
}

void TJConnectionObj::ReviveGate()
{
    // The server ends a workstation connection idle for a few seconds (the
    // login frame waits for the user), so it is asked first; a lost one is
    // found so and opened again by IsConnected.
    if (!m_connection || !m_connection->Connected())
        return;
    // DO 0 returns no rows and costs one round trip, enough to find out whether the server still
    // holds the connection.
    try {
        m_connection->ExecuteDirect(QStringLiteral("DO 0"));
    } catch (const std::exception &) {
        // An error on a connection that is still open is a real one and goes on to the caller. If
        // the connection dropped, the error is swallowed and the following IsConnected opens it
        // again.
        if (m_connection->Connected())
            throw;
    }
}

void TJConnectionObj::FillStationInfo()
{
    TSessionRegistrationPersist *r = Registration();
    r->ComputerName = GetLocalComputerNameText();
    r->IPAddress = GetLocalIPAddress();
    r->MACAddress = GetFirstMACAddress(QString());
    r->ApplicationName = ApplicationSupport()->GetTitle();
    r->ProgramVersion = GetExeVersionText(QCoreApplication::applicationFilePath());
    // Resets the status, so that a call which gets no answer does not leave the status of an
    // earlier one.
    r->Status = QStringLiteral("?");
}

void TJConnectionObj::ReadSystemInfo()
{
    TSessionRegistrationPersist *r = Registration();
    // Defaults for every failing path: with no connection, no row or an exception, the version
    // stays "0", which LogonVersionNumber reads as 0.0.
    r->LogonVersion = QStringLiteral("0");
    r->InputSaltDigest = QStringLiteral("X");
    try {
        if (!IsConnected())
            return;
        FillStationInfo();
        auto ds = openRow(QStringLiteral("CALL _system_select('INIT', '', '')"), QStringLiteral("qrSystemInfo"));
        if (!ds)
            return;
        // All three columns are read before the first is stored, so an exception over one of them
        // leaves the defaults whole instead of a mix.
        const QString salt = fieldText(*ds, "Sys_INPUT_SALT_Hash");
        const QString owner = fieldText(*ds, "Sys_Owner");
        const QString version = fieldText(*ds, "Sys_Logon_Ver");
        r->InputSaltDigest = salt;
        r->SystemOwner = owner;
        r->LogonVersion = version;
    } catch (const std::exception &) {
        LogIgnoredError(lcLogon(), QStringLiteral("TJConnectionObj.ReadSystemInfo"));
    }
}

// Accepts a decimal comma as well as a point: "2,15" gives 2.15. Text that is not a number gives
// 0.0.
double TJConnectionObj::LogonVersionNumber()
{
    bool ok = false;
    const double v = Registration()->LogonVersion.trimmed().replace(u',', u'.').toDouble(&ok);
    return ok ? v : 0.0;
}

// The title "Welmar" gives "TNKAPPWLMPAY"; any other title follows the prefix unchanged.
QString TJConnectionObj::ApplicationIdentifier() const
{
    const QString title = ApplicationSupport()->GetTitle();
    return AppIdPrefix + (title == PayrollTitle ? PayrollCode : title);
}

// Administrator is cleared before the call, so it is false after a refusal and also when Authorize
// throws.
bool TJConnectionObj::CheckCredentials(const QString &Login, const QString &Password, bool &Administrator)
{
    Administrator = false;
    const bool found = Authorize(Login, Password, amCheck);
    Administrator = found && VerifiedAdministrator;
    return found;
}

// amSession and amCheck verify against the session key already held; amLogOn asks the server for a
// new session, may lead through a password change and shows the messages itself. All three
// overwrite the login and password in Registration(). No answer row counts as a refusal.
bool TJConnectionObj::Authorize(const QString &Login, const QString &Password, int Mode, const QString &)
{
    if (Mode != amLogOn && Mode != amSession && Mode != amCheck)
        return false;
    if (Mode == amLogOn)
        ReviveGate();
    if (!IsConnected())
        return false;
    FillStationInfo();
    TSessionRegistrationPersist *r = Registration();
    r->Login = Login;
    r->Password = Password;
    const QString appId = ApplicationIdentifier();
    const QString salt = r->InputSaltDigest;

    // The fields every authorisation answer carries.
    QString warningText;
    int isWarning = 0;
    bool result = false;
    auto readAnswer = [&](TDataSet &ds) {
        warningText = fieldText(ds, "Msg_Warning");
        isWarning = fieldInt(ds, "IS_Warning");
        RemainingTries = fieldInt(ds, "logon_tries");
        r->Status = fieldText(ds, "Verify_Status");
        result = fieldInt(ds, "Verify_OK") != 0;
        r->AdditionalMessage = fieldText(ds, "Msg");
        r->Login = fieldText(ds, "log_USER");
        r->UserGUID = fieldText(ds, "log_USER_GUID");
        // This column may be missing, which means no administrator. The result must be read before
        // this point, since a refused login never counts as an administrator.
        const TField *admin = ds.FindField(QStringLiteral("log_USER_ADMIN"));
        VerifiedAdministrator = result && admin && admin->AsInteger() != 0;
    };
    // Cleared before the call, so that a missing answer does not leave the value of an earlier
    // check.
    VerifiedAdministrator = false;
    // The parameter text gets the proof of the session's secret for this
    // call on this connection; the secret itself is never sent.
    auto authorization = [&](const QString &action, const QString &secret, const QString &sessionArg,
                             const QString &params) {
        // The proof covers params exactly as passed and is appended last, so params must be
        // complete by now. The connection id is read at the moment of the call because a reopened
        // connection has another one.
        const QString proven = params + SessionProof(secret, action, m_connection->ConnectionId(), params);
        return openRow(QStringLiteral("CALL _authorization('%1', %2, %3, '', '', '', '', '<select>')")
                           .arg(action, sessionArg, quoted(proven)),
                       QStringLiteral("qrAuthorization"));
    };
    // The digests of a login and a password within the session of secret s.
    auto loginDigest = [&](const QString &s) { return md5(salt + s + md5(Login)); };
    // The verifier is the same in every session; hashing it again with the session's secret makes
    // the digest differ from one session to the next.
    auto passwordDigest = [&](const QString &s) { return Sha256Hex(salt + s + Verifier(salt, Login, Password)); };
    // The login's MD5 enciphered with the session's secret: the server keys
    // the tries of a login no account has by it.
    auto loginKey = [&](const QString &s) {
        // The MD5 has 32 hex digits and the SHA-256 key 64. XorHex keeps the length of its first
        // argument, so the 32 zeros bring the result to 64 digits.
        return XorHex(md5(Login) + QString(32, u'0'), Sha256Hex(s + QStringLiteral("|login|")));
    };

    if (Mode == amSession) {
        const QString s = SessionKey();
        const QString h = SessionHandle(s);
        auto ds = authorization(QStringLiteral("AUTH.SESSION:#Login,#Pswd"), s, quoted(h),
                                QStringLiteral("&S.ID=%1&U.L#=%2&U.P#=%3&U.X#=%4")
                                    .arg(h, loginDigest(s), passwordDigest(s), loginKey(s)));
        if (ds)
            readAnswer(*ds);
        // Returns without showing anything; the text stays in AdditionalMessage for the caller.
        return result;
    }
    if (Mode == amCheck) {
        // No session argument (NULL, not an empty text); the digests are
        // those of the logged session of this connection.
        const QString s = SessionKey();
        auto ds = authorization(
            QStringLiteral("AUTH:#Login,#Pswd"), s, QStringLiteral("NULL"),
            QStringLiteral("&U.L#=%1&U.P#=%2&S.ID=%3&U.X#=%4")
                .arg(loginDigest(s), passwordDigest(s), SessionHandle(s), loginKey(s)));
        if (ds)
            readAnswer(*ds);
        return result;
    }

    // Start-up logon: a new session of this station.
    SessionDatabaseUser.clear();
    // Both are emptied first, so that a refused logon does not leave the database account of an
    // earlier session.
    SessionDatabasePassword.clear();
    // The session's database account, its password enciphered with the
    // session's secret.
    auto readAccount = [&](TDataSet &ds, const QString &secret) {
        const TField *user = ds.FindField(QStringLiteral("log_DB_USER"));
        const TField *password = ds.FindField(QStringLiteral("log_DB_PSWD"));
        // An answer without an account leaves the members as they are, so after a password change
        // the account from the first answer stays unless the second brings one.
        if (!user || !password || user->AsString().isEmpty())
            return;
        SessionDatabaseUser = user->AsString();
        // XOR with the same key undoes the enciphering. The user name is part of the key, so it
        // has to be stored first.
        SessionDatabasePassword =
            XorHex(password->AsString(), Sha256Hex(secret + QStringLiteral("|db|") + SessionDatabaseUser));
    };
    const QString station =
        QStringLiteral("&log_HOST=%1&log_HOST_NAME=%2&log_MACADDRESS=%3&log_APPNAME=%4&log_APP_ID=%5"
                       "&log_APP_VER=%6&")
            .arg(r->IPAddress, r->ComputerName, r->MACAddress, r->ApplicationName, appId, r->ProgramVersion);
    QString s;
    {
        auto ds = openRow(QStringLiteral("CALL _sessions_APP('NEW', '', '', '', '', '', %1);")
                              .arg(quoted(QStringLiteral("<select>") + station)),
                          QStringLiteral("qrSessionNew"));
        s = ds ? fieldText(*ds, "GUID") : QString();
    }
    // Two copies are kept: LoadUserInfo reads the one in User(), while ChangePassword and the
    // other modes of Authorize read SessionKey().
    User()->SessionKey = s;
    SessionKey() = s;
    const QString t = salt + s;
    const QString h = SessionHandle(s);
    const QString aid = md5(t + appId);
    QString sessionForNext;
    {
        auto ds = authorization(QStringLiteral("LOG:#Login,#Pswd"), s, quoted(h),
                                QStringLiteral("&S.ID=%1&U.L#=%2&U.P#=%3&A.ID#=%4&U.X#=%5")
                                    .arg(h, loginDigest(s), passwordDigest(s), aid, loginKey(s)));
        if (ds) {
            readAnswer(*ds);
            readAccount(*ds, s);
            // Needed only after a password change, as the secret of the second logon.
            sessionForNext = fieldText(*ds, "GUID");
        }
    }

    // The server wants a new password before it lets the user in. The first answer therefore
    // counts as a refusal until the change and a second logon succeed.
    if (r->Status == NeedChangeStatus || r->Status == EmptyPasswordStatus) {
        ScreenWarning(r->AdditionalMessage);
        // Already shown, so it is cleared to keep the end of the method from showing it again.
        r->AdditionalMessage.clear();
        result = false;
        bool changed = false;
        try {
            // Repeats until a change is accepted or the dialog is cancelled; ChangePassword itself
            // tells the user about differing new passwords.
            for (;;) {
                QString oldPswd, newPswd, repeated;
                IChangePasswordDialog *dialog = ChangePasswordDialog();
                if (!dialog || !dialog->Ask(oldPswd, newPswd, repeated))
                    break;
                if (ChangePassword(oldPswd, newPswd, repeated)) {
                    changed = true;
                    break;
                }
            }
        } catch (const std::exception &e) {
            Screen().Errors().ShowException(e);
            return false;
        }
        // The second logon goes by the user's GUID, because the Password argument still holds the
        // old password and its digest would no longer match.
        if (changed) {
            const QString ug = md5(t + md5(r->UserGUID));
            const QString next = SessionHandle(sessionForNext);
            auto ds = authorization(QStringLiteral("LOG:#UserGUID"), sessionForNext, quoted(next),
                                    QStringLiteral("&S.ID=%1&U.G#=%2&A.ID#=%3").arg(next, ug, aid));
            if (ds) {
                result = fieldInt(*ds, "Verify_OK") == 1;
                warningText = fieldText(*ds, "Msg_Warning");
                isWarning = fieldInt(*ds, "IS_Warning");
                r->Status = fieldText(*ds, "Verify_Status");
                r->AdditionalMessage = fieldText(*ds, "Msg");
                readAccount(*ds, sessionForNext);
            }
        }
    }

    // A refusal without a text (a cancelled change) shows no empty box.
    if (!result && !r->AdditionalMessage.isEmpty())
        ScreenError(r->AdditionalMessage);
    else if (result && !r->AdditionalMessage.isEmpty())
        ScreenInfo(r->AdditionalMessage);
    // Independent of the result: a warning can come with an accepted logon as well as with a
    // refused one.
    if (isWarning > 0)
        ScreenWarning(warningText);
    return result;
}

// Sends nothing to the server: it explains the refusal, quoting the version the server gave, and
// returns false.
bool TJConnectionObj::LogOnLegacy(const QString &, const QString &)
{
    ScreenError(
        QStringLiteral("Serwer bazy danych nie podał parametrów logowania w wersji 2.15 lub nowszej (podał: %1).\r\n"
                       "Starszy sposób logowania, z hasłem w treści zapytania, nie jest używany.\r\n"
                       "Skontaktuj się z administratorem.")
            .arg(Registration()->LogonVersion),
        QString());
    return false;
}

// The counter holds the number of the coming try: it starts at 1 and stands at 3 after two calls
// of TryLogOn.
void TJConnectionObj::SetMaxTries(int n)
{
    m_allowedTries = n;
    m_tryCounter = 1;
}

bool TJConnectionObj::TryLogOn(const QString &Login, const QString &Password)
{
    if (TriesExhausted())
        return false;
    const bool ok = LogonMode == lmProcedures ? LogOnLegacy(Login, Password) : Connect(false, Login, Password);
    // A successful try is counted too; SetMaxTries starts the count again.
    ++m_tryCounter;
    return ok;
}

// Returns whether the tries have run out, and shows nothing while some are left. With Terminate
// set it also asks the application to end, after the second message.
bool TJConnectionObj::ReportTriesExhausted(bool Terminate)
{
    if (!TriesExhausted())
        return false;
    ScreenWarning(QStringLiteral("Weryfikacja nie powiodła się.\r\nKonto użytkownika może być teraz "
                                 "zablokowane.\r\nProblem ten może rozwiązać administrator systemu"),
                  QString());
    if (Terminate) {
        ScreenInfo(
            QStringLiteral("Weryfikacja nie powiodła się.\r\nProgram zostanie zatrzymany.\r\n\r\nProblem ten może "
                           "prawdopodobnie rozwiązać użytkownik mający\r\nuprawnienia nadzorcy.\r\n\r\nW przypadku "
                           "kłopotów administratora skontaktuj się z dostawcą\r\noprogramowania."),
            QString());
        ApplicationSupport()->Terminate();
    }
    return true;
}

// Needs the session key that the start-up logon left in User(). Without an answer row the user's
// data stay unchanged.
void TJConnectionObj::LoadUserInfo()
{
    FillStationInfo();
    TSessionUserPersist *u = User();
    const QString action = QStringLiteral("INFO");
    auto ds = openRow(QStringLiteral("CALL _sys_db_logons_Tools('%1', '%2', 0, '', '%3', '', '', '', '', '')")
                          .arg(action, SessionHandle(u->SessionKey),
                               SessionProof(u->SessionKey, action, m_connection->ConnectionId(), QString())),
                      QStringLiteral("qrUserInfo"));
    if (!ds)
        return;
    u->UserGUID = fieldText(*ds, "log_user_GUID");
    // Taken from Registration() because Authorize replaced the typed login there with the one the
    // server returned.
    u->Login = Registration()->Login;
    u->GroupGUID = fieldText(*ds, "UgrpGUID");
    u->DisplayName = fieldText(*ds, "User_Name");
    u->Surname = fieldText(*ds, "Nazwisko");
    u->FirstName = fieldText(*ds, "Imie1");
    u->SecondName = fieldText(*ds, "Imie2");
    u->FirstNames = fieldText(*ds, "Imiona");
    u->Position = fieldText(*ds, "Stanowisko");
    u->UserKind = fieldInt(*ds, "user_type");
    u->AdministratorLevel = fieldInt(*ds, "Administrator");
    u->Administrator = u->AdministratorLevel != 0;
    u->DepartmentText = fieldText(*ds, "Nazwa_Dzialu") + QStringLiteral("\r\n") + fieldText(*ds, "Dzial");
    // The answer carries the key to use from here on. It is stored only now, since the handle and
    // proof in the query above need the previous one, and SessionKey() is set with it to keep both
    // copies equal.
    u->SessionKey = fieldText(*ds, "GUID");
    u->ConnectionId = fieldText(*ds, "Con_ID");
    SessionKey() = u->SessionKey;
}

// True only when the server answers isOK with "1". A refusal with another value shows the server's
// message; no row, or an empty isOK, returns false silently.
bool TJConnectionObj::ChangePassword(const QString &Old, const QString &New, const QString &Repeated)
{
    if (New != Repeated) {
        ScreenError(QStringLiteral("Źle wprowadzone nowe hasło"));
        return false;
    }
    // The old password is proven, and the new verifier travels enciphered,
    // with what only this side and the server know: the session's secret
    // and the old verifier; the length and the classes of the new password
    // go along for the server's rules.
    const TSessionRegistrationPersist *r = Registration();
    const QString secret = SessionKey();
    const QString action = QStringLiteral("Change.pswd.check");
    // Taken once: the same number has to enter the key, the proof of the old password and the
    // session proof.
    const uint64_t n = NextSessionCounter();
    const QString oldVerifier = Verifier(r->InputSaltDigest, r->Login, Old);
    // The labels |key| and |old| keep the two digests apart. With one label, the OLD# value sent
    // below would equal the key that enciphers NEW#.
    const QString key = Sha256Hex(secret + QStringLiteral("|key|") + QString::number(n) + u'|' + oldVerifier);
    const QString params =
        QStringLiteral("&S.ID=%1&NEW#=%2&LEN=%3&CLS=%4&OLD#=%5")
            .arg(SessionHandle(secret), XorHex(Verifier(r->InputSaltDigest, r->Login, New), key))
            .arg(New.size())
            .arg(PasswordClasses(New),
                 Sha256Hex(secret + QStringLiteral("|old|") + QString::number(n) + u'|' + oldVerifier));
    const QString proven = params + SessionProof(secret, action, m_connection->ConnectionId(), n, params);
    auto ds = openRow(QStringLiteral("CALL _user_accounts_sys_cfg('%1', 0, %2, %3, '', '', '', '', '');")
                          .arg(action, quoted(r->UserGUID), quoted(proven)),
                      QStringLiteral("qrChangePassword"));
    if (!ds)
        return false;
    const QString isOk = fieldText(*ds, "isOK");
    if (isOk == QStringLiteral("1"))
        return true;
    if (!isOk.isEmpty())
        ScreenInfo(fieldText(*ds, "Msg"));
    return false;
}

// The caller owns the dataset, which is open and has at least one row. Null means no row; an
// exception from opening passes through to the caller.
std::unique_ptr<TDataSet> TJConnectionObj::openRow(const QString &Sql, const QString &Name)
{
    auto ds = std::make_unique<TVqSQLDataSetQuery>();
    ds->SetName(Name);
    ds->SetSQLConnection(m_connection);
    // The SQL holds colons in its texts, as in LOG:#Login, which a parameter scan could take for
    // named parameters.
    ds->SetParamCheck(false);
    ds->SetCommandText(Sql);
    ds->Open();
    if (!ds->Active() || ds->IsEmpty())
        return nullptr;
    return ds;
}

QString TJConnectionObj::quoted(const QString &Text) const { return m_connection->QuotedString(Text); }

QString TJConnectionObj::md5(const QString &Text) { return StringDigestHex(MD5, Text); }

// SHA-256 over salt, login and the password's MD5, joined by colons. The login is part of it, so
// one password gives different verifiers for two logins, and ChangePassword must use the login the
// server knows.
QString TJConnectionObj::Verifier(const QString &Salt, const QString &Login, const QString &Password)
{
    return Sha256Hex(Salt + u':' + Login + u':' + md5(Password));
}

// Its own inverse: applying the same B twice gives A back. The result is as long as A, with bytes
// beyond the end of B left unchanged: "0f0f" with "ff" gives "f00f".
QString TJConnectionObj::XorHex(const QString &A, const QString &B)
{
    const QByteArray a = QByteArray::fromHex(A.toLatin1());
    const QByteArray b = QByteArray::fromHex(B.toLatin1());
    QByteArray out(a.size(), '\0');
    for (qsizetype i = 0; i < a.size(); ++i)
        out[i] = char(a[i] ^ (i < b.size() ? b[i] : 0));
    return QString::fromLatin1(out.toHex());
}
