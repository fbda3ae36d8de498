/*
 * Guards a controller's record action by running one overridable step before it and one after it,
 * then reading the controller's Refused flag as the answer. Nothing here clears that flag, so a
 * refusal left from earlier still counts. A guard without a controller refuses everything.
 */
#include "trade/documents/RequestOBJ.h"

#include "trade/documents/INgPoCOM.h"
#include "trade/documents/OperKinds.h"

#include "services/ShellServices.h"
#include "shells/ShellRights.h"

TRequestOBJ_::TRequestOBJ_(QObject *parent) : QObject(parent) {}

int TRequestOBJ_::PendingAction() const
{
    if (!Controller)
        return 0;
    switch (Controller->CurrentAction) {
    case TPersistentDataSetBrowseShell::saInsert: return 17;
    case TPersistentDataSetBrowseShell::saEdit: return 18;
    case TPersistentDataSetBrowseShell::saDelete: return 19;
    default: return 0;
    }
}

void TRequestOBJ_::Refuse()
{
    if (Controller)
        Controller->Refused = true;
}

bool TRequestOBJ_::IsRefused() const { return !Controller || Controller->Refused; }

bool TRequestOBJ_::BeforeAction()
{
    if (!Controller)
        return false;
    // Only insert has its own branch; edit, delete and no pending action all take the edit step.
    if (PendingAction() == 17)
        InsertRequested();
    else
        EditRequested();
    return !IsRefused();
}

bool TRequestOBJ_::AfterAction()
{
    if (!Controller)
        return false;
    if (PendingAction() == 17)
        InsertStarted();
    else
        EditStarted();
    // When the step itself has refused, the rights check is skipped.
    if (!IsRefused() && !CheckKindRights())
        Refuse();
    return !IsRefused();
}

bool TRequestOBJ_::CheckKindRights()
{
    const QString key = RightsPathOfGrupa(GrupaOfRodzaj(Controller->GetRodzajNg()));
    if (key.isEmpty())
        return true;
    const IUser *user = CurrentUser();
    // With no current user the check runs with level 0.
    const int level = user ? user->GetLevel(key) : 0;
    return ShellRights()->CheckRecordRight(PendingAction(), level, !Controller->IsRecordOwner(), QString(), key,
                                           Controller);
}
