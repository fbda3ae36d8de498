#include "trade/registers/windows/ServerCopyEditing.h"

#include "trade/registers/RegistryKindChange.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/windows/ENgEDocument.h"

#include "ui/Form.h"

using namespace Qt::StringLiterals;

bool EditOnServerCopy(const QString &Guid)
{
    if (Guid.isEmpty() || TShellOpngE::InitEdit(Guid, u"EDIT"_s) != 0)
        return false;
    TENgEDocument window(Guid);
    // A saved document has applied and dropped its copy; any other end
    // drops it here.
    if (window.ShowModal() != mrOk)
        TShellOpngE::Let(u"Clear"_s, Guid, QString(), QString());
    return true;
}

bool ChangeRegistryDocumentKind(const QString &Guid)
{
    TRegistryKindChange change;
    if (!ChangeRegistryDocumentKindSteps(Guid, change))
        return false;
    return EditOnServerCopy(Guid);
}
