#pragma once
// The rights checks of data actions on documents, orders and other records
// by right key, document kind and kind group. Each answers the decision and,
// where it reads one, the level; a refusal shows the denial message
// (c_User60) and, where a shell is given, makes the shell read-only (its
// skip-apply flag), so that what the user types is never applied. The data
// action is the shell's record action (GetEditActionCode: new 17, edit 18,
// delete 19, viewing 4).
//
// The application data module (TDSorvan) offers them for the logged user;
// these forms take the rights to read, so that they can be checked alone.

#include "sorvan/RightCaches.h"

#include <QString>

class TPersistentDataSetBrowseShell;

// The two keys of a document kind in operdoc (upr_optyp, upr_rodzaj); false
// when the kind has no row. Read through the connection work object.
bool GetKindRightKeys(int Kind, QString &FirstKey, QString &SecondKey);
// Of the two keys of the kind, the one with the lower level (the second
// counts as 5 while the rights do not define it; the first on a tie); empty
// when the kind has no row.
QString GetKindRightKey(IRightsReader &Rights, int Kind);
// Whether the user may change the status of documents of the kind: false
// for a kind without a row; true when the kind's second key with "|status"
// appended is not defined, else when its level is above 0.
bool CanChangeKindStatus(IRightsReader &Rights, int Kind);

// Level := the user's level of the key; then the check of an edit.
bool CheckRightKey(IRightsReader &Rights, const QString &Key, int &Level);
// True when the rights do not define the key; else the check of the shell's
// data action at the key's level.
bool CheckShellRight(IRightsReader &Rights, TPersistentDataSetBrowseShell *Shell, const QString &Key, int &Level);
// The same with the check of one record (an own record, or another user's).
bool CheckShellRecordRight(IRightsReader &Rights, TPersistentDataSetBrowseShell *Shell, const QString &Key,
                           bool OwnRecord, int &Level);
// False for a kind without keys; else the check of the order's data action
// at the level of the kind's key (GetKindRightKey).
bool CheckOrderKindRight(IRightsReader &Rights, TPersistentDataSetBrowseShell *Order, int Kind, int &Level);
// The same with the check of one record.
bool CheckDocumentKindRight(IRightsReader &Rights, TPersistentDataSetBrowseShell *Document, bool OwnRecord, int Kind,
                            int &Level);
// The check of the order's data action at the kind group's level and key.
bool CheckOrderGroupRight(const TRightCaches &Caches, TPersistentDataSetBrowseShell *Order, int Group, int &Level);
// The same with the check of one record, for cash and bank documents.
bool CheckCashBankGroupRight(const TRightCaches &Caches, TPersistentDataSetBrowseShell *Document, bool OwnRecord,
                             int Group, int &Level);
