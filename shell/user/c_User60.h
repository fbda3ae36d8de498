#pragma once
// The rights checks of data actions (new, edit, delete) with their denial
// messages, and the registration of new right keys in the rights dictionary.
// Denials never raise: they show their message and answer false.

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
