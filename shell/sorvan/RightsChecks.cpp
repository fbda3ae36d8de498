/*
 * Turns a right key, a document kind or a kind group into a level and a yes or no for one data
 * action. The kind checks read the kind's two keys from operdoc and keep the more restrictive one;
 * the group checks take level and key from TRightCaches instead. Checks with a shell then go
 * through checkLevel or checkRecord, unless an undefined key or a kind without a key settles them
 * sooner.
 */
#include "sorvan/RightsChecks.h"

#include "user/c_User60.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "shells/PersistentDataSetBrowseShell.h"

namespace {

constexpr int UndefinedSecondLevel = 5;

// Without a shell the action counts as an edit.
int actionOf(const TPersistentDataSetBrowseShell *Shell) { return Shell ? Shell->GetEditActionCode() : raEdit; }

// A refused check leaves the shell read-only.
bool holdIfRefused(bool allowed, TPersistentDataSetBrowseShell *Shell)
{
    // Only a refusal touches the flag. An allowed check does not clear what an earlier refusal
    // set, so several checks may run on one shell in any order.
    if (!allowed && Shell)
        Shell->SetSkipApply(true);
    return allowed;
}

bool checkLevel(TPersistentDataSetBrowseShell *Shell, int Level, const QString &Key)
{
    return holdIfRefused(CheckRightLevel(actionOf(Shell), Level, Key, QString()), Shell);
}

bool checkRecord(TPersistentDataSetBrowseShell *Shell, int Level, const QString &Key, bool OwnRecord)
{
    // The flag is turned round here: callers say whether the record is the user's own, this
    // argument is true when it is not.
    return holdIfRefused(CheckRecordRight(actionOf(Shell), Level, !OwnRecord, QString(), Key, Shell), Shell);
}

}   // namespace

bool GetKindRightKeys(int Kind, QString &FirstKey, QString &SecondKey)
{
    const auto ds =
        ConnectSupport()->OpenQueryOwned(QStringLiteral("SELECT upr_optyp, upr_rodzaj FROM operdoc WHERE rodzaj = %1 ").arg(Kind));
    // Without a row both keys keep what the caller had in them.
    if (!ds || ds->IsEmpty())
        return false;
    FirstKey = ds->FieldByName(QStringLiteral("upr_optyp"))->AsString();
    SecondKey = ds->FieldByName(QStringLiteral("upr_rodzaj"))->AsString();
    return true;
}

QString GetKindRightKey(IRightsReader &Rights, int Kind)
{
    QString first, second;
    if (!GetKindRightKeys(Kind, first, second))
        return QString();
    const int firstLevel = Rights.Level(first);
    const int secondLevel = Rights.Defined(second) ? Rights.Level(second) : UndefinedSecondLevel;
    // Levels 4 and 2 give the second key. Level 5 with an undefined second key compares 5 <= 5 and
    // gives the first.
    return firstLevel <= secondLevel ? first : second;
}

bool CanChangeKindStatus(IRightsReader &Rights, int Kind)
{
    QString first, second;
    if (!GetKindRightKeys(Kind, first, second))
        return false;
    const QString key = second + QStringLiteral("|status");
    // Defined has to be asked first: for an undefined key Level answers a default, which may be 0
    // and would turn the yes into a no.
    return !Rights.Defined(key) || Rights.Level(key) > 0;
}

bool CheckRightKey(IRightsReader &Rights, const QString &Key, int &Level)
{
    Level = Rights.Level(Key);
    return CheckRightLevel(raEdit, Level, Key, QString());
}

bool CheckShellRight(IRightsReader &Rights, TPersistentDataSetBrowseShell *Shell, const QString &Key, int &Level)
{
    Level = Rights.Level(Key);
    // Level is already set, so the caller gets the default level of an undefined key together with
    // the yes; the shell is left as it was.
    if (!Rights.Defined(Key))
        return true;
    return checkLevel(Shell, Level, Key);
}

bool CheckShellRecordRight(IRightsReader &Rights, TPersistentDataSetBrowseShell *Shell, const QString &Key,
                           bool OwnRecord, int &Level)
{
    Level = Rights.Level(Key);
    if (!Rights.Defined(Key))
        return true;
    return checkRecord(Shell, Level, Key, OwnRecord);
}

bool CheckOrderKindRight(IRightsReader &Rights, TPersistentDataSetBrowseShell *Order, int Kind, int &Level)
{
    const QString key = GetKindRightKey(Rights, Kind);
    if (key.isEmpty()) {
        Level = 0;
        return false;
    }
    Level = Rights.Level(key);
    return checkLevel(Order, Level, key);
}

bool CheckDocumentKindRight(IRightsReader &Rights, TPersistentDataSetBrowseShell *Document, bool OwnRecord, int Kind,
                            int &Level)
{
    const QString key = GetKindRightKey(Rights, Kind);
    if (key.isEmpty()) {
        Level = 0;
        return false;
    }
    Level = Rights.Level(key);
    return checkRecord(Document, Level, key, OwnRecord);
}

bool CheckOrderGroupRight(const TRightCaches &Caches, TPersistentDataSetBrowseShell *Order, int Group, int &Level)
{
    Level = Caches.GroupLevel(Group);
    return checkLevel(Order, Level, TRightCaches::GroupRightKey(Group));
}

bool CheckCashBankGroupRight(const TRightCaches &Caches, TPersistentDataSetBrowseShell *Document, bool OwnRecord,
                             int Group, int &Level)
{
    Level = Caches.GroupLevel(Group);
    return checkRecord(Document, Level, TRightCaches::GroupRightKey(Group), OwnRecord);
}
