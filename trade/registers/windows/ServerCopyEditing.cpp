/*
 * Both functions end in the same edit-copy window; the kind change first runs its own steps and
 * goes on to the window only when they succeed.
 */
#include "trade/registers/windows/ServerCopyEditing.h"

#include "trade/registers/RegistryKindChange.h"
#include "trade/registers/windows/F_KorektaLataOpng.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/windows/E_OpngE.h"

#include "ui/Form.h"

using namespace Qt::StringLiterals;

bool EditOnServerCopy(const QString &Guid)
{
    // An empty GUID never reaches InitEdit; any result of it other than 0 means no copy to show.
    if (Guid.isEmpty() || TShellOpngE::InitEdit(Guid, u"EDIT"_s) != 0)
        return false;
    // The window drops the copy however it is left.
    ExecuteEditCopyWindow(Guid);
    return true;
}

bool ChangeRegistryDocumentKind(const QString &Guid)
{
    TRegistryKindChange change;
    if (!ChangeRegistryDocumentKindSteps(Guid, change, ChooseCorrectedDocumentNow))
        return false;
    return EditOnServerCopy(Guid);
}
