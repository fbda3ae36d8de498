#pragma once
// The rights checks of data actions (new, edit, delete) with their denial
// messages, and the registration of new right keys in the rights dictionary.
// Denials never raise: they show their message and answer false.

#include "db/SqlConnection.h"

#include <QString>

class TPersistentDataSetShell;

// The data actions of the checks (the codes of the dataset shells).
enum TRightAction : int { raNew = 17, raEdit = 18, raDelete = 19 };

// The six level names, joined by CR LF: the value list of a key of kind 0.
QString RightLevelNames();
// The refusal of an authorisation, for modules that report one.
extern const QString InvalidLoginMessage;
// The refusal of a mode's credentials.
extern const QString AdminVerificationFailedMessage;

// Adds the key to uprawnienia_dict unless it is there (kind 0 with the level
// names as its value list). A failed count read leads to the insert; a
// server error of the insert reaches the caller.
void RegisterRightKey(const QString &Key, const QString &Description, int Kind);
// The warning box: Prefix + "Nie masz uprawnień " + the fragment of the
// needed level, with "Miejsce uprawnienia:" and the quoted key when a key
// is given.
void ShowRightDenied(int Index, const QString &Key, const QString &Prefix);
// Any action needs level 1, a new record 2, a delete 5; a denial answers false.
bool CheckRightLevel(int Action, int Level, const QString &Key, const QString &Prefix);
// The check of one record. Level 0 is denied. An edit at levels 1 and 2 opens
// the record read-only (the shell's skip-apply flag and a message); at level
// 3 a foreign record opens read-only, with a message once per record key. A
// new record needs level 2 and clears the shell's skip-apply flag. The shell
// must be given for new records and edits at level 3.
bool CheckRecordRight(int Action, int Level, bool ForeignRecord, const QString &Prefix, const QString &Key,
                      TPersistentDataSetShell *Shell);

// --- The program's database account and the connection's parameters

class TSQLConnection;

// The program's technical database account. The station's connection
// settings file fills them (FillCredentials of the user object); no account
// lives in the code.
const QString &DefaultDatabaseUser();
const QString &DefaultDatabasePassword();
void SetDefaultDatabaseAccount(const QString &user, const QString &password);
// The schema chosen on the server for a connection whose "Database" is "*";
// "*" until the first choice of the run, which later connects reuse.
// ForgetServerDatabase makes the next connect ask again.
const QString &RememberedServerDatabase();
void ForgetServerDatabase();

// The station's connections file (one section per connection name); by
// default TConnectionSettingsFile::DefaultFileName(), settable for tests.
QString &ConnectionsFileName();
// The parameters of a connection name from the connections file ("name=value"
// lines); none for an unknown name or a file that may not be read (logged).
QStringList ConnectionSectionParams(const QString &Name);

// Before a connect: the parameters of the connection's section when it does
// not carry its own ("UId" empty), the user object's database account, and
// the schema chosen on the server when "Database" is "*".
void PrepareConnectionParams(TSQLConnection *Connection);
// Lists the schemas of the server that hold table IReg, through a temporary
// connection with the technical account, lets the user choose one (once a
// run) and answers the parameters for the real connection as text. A cancel
// ends the program with exit code 1 ("Anulowanie uruchamiania."), as does a
// refused technical account; other failures answer an empty text.
QString ChooseServerDatabase(TSQLConnection *Connection);
