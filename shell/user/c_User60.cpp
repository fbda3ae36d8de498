/*
 * Answers whether a rights level permits an action, shows the denial, adds keys to the rights
 * dictionary, and completes a connection's parameters before it opens. The checks share the denial
 * fragments and the key of the last record visited at level 3. The connection functions share the
 * technical account and the remembered schema, which last for the run. PrepareConnectionParams
 * leads that part and calls ChooseServerDatabase for the database "*"; the technical account must
 * be set by then, as the listing logs on with it.
 */
#include "user/c_User60.h"
#include "user/UserLogging_p.h"

#include "services/ApplicationSupport.h"
#include "connection/ConnectSupport.h"
#include "connection/ConnectionSettingsFile.h"
#include "connection/SqlConnectionMy.h"
#include "core/Exceptions.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "shells/PersistentDataSetShell.h"
#include "sql/SQLText.h"
#include "user/IUser60.h"

#include <mysqld_error.h>

const QString AdminVerificationFailedMessage =
    QStringLiteral("Weryfikacja nie powiodła się.\r\nNie masz uprawnień administratora.");
// Must stay below the message it is built from: within one source file such objects are
// initialised in order of definition, so the reverse order would read a string not yet
// constructed.
const QString InvalidLoginMessage =
    AdminVerificationFailedMessage + QStringLiteral(" Niewłaściwa nazwa użytkownika lub niepoprawne hasło.");

namespace {
// What the needed level would have allowed, by level.
const char *const DeniedFragments[] = {"do przetwarzania tych danych.", "do oglądania tych pozycji.",
                                       "do tworzenia tych danych.",     "do modyfikowania swoich danych.",
                                       "do modyfikowania tych danych.", "do usuwania tych danych."};

// The key of the record last reported as another user's.
QString &lastForeignKey()
{
    // One value for the whole process, shared by all shells. It starts empty, so a record with an
    // empty key text gives no message at first.
    static QString key;
    return key;
}
}   // namespace

QString RightLevelNames()
{
    // A line's position is its level number, so the order must follow TRightLevel: the third line,
    // "Wprowadzanie", is level 2.
    return QStringLiteral(
        "Nieaktywana\r\nTylko oglądanie\r\nWprowadzanie\r\nEdycja poz.własnych\r\nEdycja\r\nUsuwanie");
}

void RegisterRightKey(const QString &Key, const QString &Description, int Kind)
{
    // Without a work object the key is silently left unregistered.
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    int count = 0;
    // A key already present keeps its row, so a changed description or kind does not reach the
    // dictionary from here.
    if (work->GetInteger(QStringLiteral("SELECT COUNT(*) AS aCount FROM uprawnienia_dict WHERE miejsce = '%1'")
                             .arg(EscapeQuotes(Key)),
                         QStringLiteral("aCount"), count) &&
        count > 0)
        return;
    // Kind 0 stores the level names as the value list; any other kind stores an empty one.
    work->ExecSQL(QStringLiteral("INSERT INTO uprawnienia_dict SET  miejsce = '%1', rodzaj = %2, opis = '%3', "
                                 "ValueList = '%4' ")
                      .arg(EscapeQuotes(Key))
                      .arg(Kind)
                      .arg(EscapeQuotes(Description), EscapeQuotes(Kind == 0 ? RightLevelNames() : QString())));
}

void ShowRightDenied(int Index, const QString &Key, const QString &Prefix)
{
    // The clamp keeps the index inside the six fragments: 7 would show the text of 5.
    const QString text =
        Prefix + QStringLiteral("Nie masz uprawnień ") + QString::fromUtf8(DeniedFragments[qBound(0, Index, 5)]);
    const QString detail = Key.isEmpty() ? QString() : QStringLiteral("Miejsce uprawnienia:\r\n\"%1\"").arg(Key);
    Screen().Messages().ShowMessageFlags(text, detail, MessageKindFlags(mbkWarning));
}

bool CheckRightLevel(int Action, int Level, const QString &Key, const QString &Prefix)
{
    // -1 means that nothing is lacking. The test for level 1 comes first, so a delete at level 0
    // reports 1, while a delete at level 4 reports 5. An edit at level 1 passes here;
    // CheckRecordRight is what makes it read-only.
    int needed = -1;
    if (Level < 1)
        needed = 1;
    else if (Action == raNew && Level < 2)
        needed = 2;
    else if (Action == raDelete && Level < 5)
        needed = 5;
    if (needed < 0)
        return true;
    ShowRightDenied(needed, Key, Prefix);
    return false;
}

bool CheckRecordRight(int Action, int Level, bool ForeignRecord, const QString &Prefix, const QString &Key,
                      TPersistentDataSetShell *Shell)
{
    if (Level < 1) {
        ShowRightDenied(1, Key, Prefix);
        return false;
    }
    // An edit from level 1 up is never refused: the answer is true and the read-only state travels
    // in the shell's flag. Without a shell, levels 1 and 2 give just the message.
    if (Action == raEdit) {
        if (Level <= 2) {
            if (Shell)
                Shell->SetSkipApply(true);
            ScreenMessage(QStringLiteral("Brak uprawnień do zmiany zapisów (%1) - możesz wyłącznie przeglądać "
                                     "wprowadzone wcześniej dane")
                          .arg(Key));
        } else if (Level == 3 && Shell) {
            // The flag is set both ways, so going from a foreign record to an own one makes the
            // shell writable again.
            Shell->SetSkipApply(ForeignRecord);
            const QString recordKey = Shell->GetKeyValueText();
            if (Shell->SkipApply() && recordKey != lastForeignKey())
                ScreenMessage(QStringLiteral("Możesz tylko przeglądać dane - operacja innego użytkownika!"));
            // Stored for own records too, so the message is held back only while the same record
            // is checked repeatedly. Foreign A, then A again: one message. Foreign A, own B, then
            // A: two messages.
            lastForeignKey() = recordKey;
        }
        return true;
    }
    if (Action == raNew) {
        if (Level < 2) {
            ShowRightDenied(2, Key, Prefix);
            return false;
        }
        // A flag left by an earlier read-only edit in this shell would otherwise carry over to the
        // new record.
        if (Shell)
            Shell->SetSkipApply(false);
    }
    return true;
}

// --- The program's database account and the connection's parameters ------

namespace {
// Both stay empty until SetDefaultDatabaseAccount is called.
QString defaultDatabaseUser;
QString defaultDatabasePassword;
QString rememberedServerDatabase = QStringLiteral("*");

// A connection that carries this parameter keeps its own parameters.
const QString OwnParamsMarker = QStringLiteral("UId");
const QString ServerChoiceCaption = QStringLiteral("Wybierz bazę (serwer) danych: ");

// Ends the program with the code; should the installed support return (tests),
// the start stops with the silent abort.
[[noreturn]] void haltWith(int code)
{
    ApplicationSupport()->HaltProcess(code);
    Abort();
}

void fillCredentials(TSQLConnection *connection)
{
    // With no user object of this type the parameters stay as they are.
    if (auto *user = dynamic_cast<TIUser60 *>(CurrentUser()))
        user->FillCredentials(connection->Params());
}
}   // namespace

const QString &DefaultDatabaseUser() { return defaultDatabaseUser; }

const QString &DefaultDatabasePassword() { return defaultDatabasePassword; }

void SetDefaultDatabaseAccount(const QString &user, const QString &password)
{
    defaultDatabaseUser = user;
    defaultDatabasePassword = password;
}

const QString &RememberedServerDatabase() { return rememberedServerDatabase; }

void ForgetServerDatabase() { rememberedServerDatabase = QStringLiteral("*"); }

QString &ConnectionsFileName()
{
    // The default name is worked out on the first call. The result is a reference, so assigning to
    // it switches the file for later reads.
    static QString name = TConnectionSettingsFile::DefaultFileName();
    return name;
}

QStringList ConnectionSectionParams(const QString &Name)
{
    try {
        return TConnectionSettingsFile(ConnectionsFileName()).Params(Name);
    } catch (const Exception &) {
        // The error is logged and not passed on; the caller gets an empty list, the same type of
        // answer as for a section without parameters.
        LogIgnoredError(lcUser(), QStringLiteral("Parametry połączenia \"%1\"").arg(Name));
        return {};
    }
}

void PrepareConnectionParams(TSQLConnection *Connection)
{
    if (!Connection)
        return;
    // The order matters: the section's parameters go in first, then the credentials, and
    // "Database" is read last because the section may be what supplies it.
    if (Connection->ParamValue(OwnParamsMarker).isEmpty())
        Connection->SetParams(ConnectionSectionParams(Connection->ConnectionName()));
    fillCredentials(Connection);
    if (Connection->ParamValue(QStringLiteral("Database")) == QStringLiteral("*")) {
        const QString text = ChooseServerDatabase(Connection);
        // A listing that failed leaves the parameters as they were: the connect
        // then fails on the database "*" instead of reaching another server.
        if (!text.isEmpty())
            Connection->SetParams(text.split(QStringLiteral("\n"), Qt::SkipEmptyParts));
    }
}

QString ChooseServerDatabase(TSQLConnection *Connection)
{
    // A separate connection does the listing, so the caller's own is neither opened nor changed
    // here.
    TSQLConnection temp;
    temp.SetConnectionName(Connection->ConnectionName());
    const QString driver = Connection->ParamValue(QStringLiteral("DriverName"));
    QStringList params;
    if (!driver.isEmpty())
        params << QStringLiteral("DriverName=") + driver;
    // information_schema exists on every MySQL server, so the logon works before a program schema
    // is known.
    params << QStringLiteral("Database=information_schema") << QStringLiteral("User_Name=") + DefaultDatabaseUser()
           << QStringLiteral("Password=") + DefaultDatabasePassword();
    // The server's address: the host, and the port and socket through which
    // a host is reached here.
    for (const char *name : {"HostName", "Port", "Socket", "LocaleCode"}) {
        const QString value = Connection->ParamValue(QString::fromLatin1(name));
        if (!value.isEmpty())
            params << QString::fromLatin1(name) + u'=' + value;
    }
    ApplyDriverSettings(&temp, driver, &params);
    temp.SetLoginPrompt(false);
    QStringList schemas;
    try {
        temp.Open();
        // The program's databases: those whose settings table the account
        // sees, and those whose logon it may run (a station's gate account
        // sees no table).
        auto r = temp.ExecuteQuery(QStringLiteral(
            "select table_schema  from information_schema.TABLES WHERE table_name='IReg' "
            "union select routine_schema from information_schema.ROUTINES WHERE routine_name='_sessions_APP' "
            "and routine_type='PROCEDURE' order by 1"));
        // The union drops duplicates, so a schema with both the table and the procedure is listed
        // once. A null result leaves the list empty.
        for (int i = 0; r && i < r->RowCount(); ++i)
            schemas << VarToStr(r->Value(i, 0));
    } catch (const ESQLError &e) {
        // Only a refused account ends the program. Other failures answer an empty text, which
        // PrepareConnectionParams takes as leaving the parameters alone.
        if (e.ErrorCode() == ER_ACCESS_DENIED_ERROR || e.ErrorCode() == ER_DBACCESS_DENIED_ERROR) {
            ScreenError(QStringLiteral("Nie masz uprawnień do wyboru bazy na serwerze! Skoryguj plik "
                                       "<dbxconnections.ini>."),
                        QString());
            haltWith(1);
        }
        LogIgnoredError(lcUser(), QStringLiteral("Lista baz serwera"));
        return QString();
    } catch (const Exception &) {
        LogIgnoredError(lcUser(), QStringLiteral("Lista baz serwera"));
        return QString();
    }
    // The listing above runs even when a schema is remembered; only the question is skipped. A
    // listing that fails therefore returns before the remembered schema is used.
    if (rememberedServerDatabase != QStringLiteral("*")) {
        temp.SetParamValue(QStringLiteral("Database"), rememberedServerDatabase);
    } else {
        int index = 0;
        const QString caption =
            ServerChoiceCaption + QStringLiteral(" [%1] ").arg(Connection->ParamValue(QStringLiteral("HostName")));
        // An empty list counts as a cancel even if the dialog is confirmed: index 0 is not below
        // size 0. As haltWith does not return, the lines below never index an empty list.
        if (Screen().ValueDialogs().ExecuteRadioChoiceList(caption, schemas, index) < 0 || index >= schemas.size()) {
            ScreenError(QStringLiteral("Anulowanie uruchamiania."));
            haltWith(1);
        }
        temp.SetParamValue(QStringLiteral("Database"), schemas[index]);
        rememberedServerDatabase = schemas[index];
    }
    temp.Close();
    // The caller replaces its parameters with this list and does not merge them, so whatever the
    // real connection needs must have been put into the temporary one.
    return temp.Params().join(u'\n');
}
