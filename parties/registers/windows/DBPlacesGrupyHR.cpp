/*
 * Routes the edits of person groups: New and Edit open the group editor, while Delete is handed to
 * a separately installed service. After a success an active list is read again.
 */
#include "parties/registers/windows/DBPlacesGrupyHR.h"

#include "parties/registers/windows/DBPlacesPartiesRegisters.h"

#include "parties/registers/windows/EGrupyHR.h"

#include "services/ScreenApplication.h"
#include "shells/DescribedShell.h"

TDBPlacesGrupyHR::TDBPlacesGrupyHR(TDescribedShell *Shell) : TDBPlacesSlowniki(PlaceSysId, Shell, Caption, false)
{
    setObjectName(QStringLiteral("DBPlacesGrupyHR"));
}

bool TDBPlacesGrupyHR::GUI_Edit(const Variant &Key, int Mode, const Variant &, int)
{
    if (Mode == pemDelete) {
        const QString key = IsEmptyPlaceKey(Key) ? VarToStr(GetCurrentKey()) : VarToStr(Key);
        if (key.isEmpty())
            return false;
        IPersonGroupDeletion *deletion = PersonGroupDeletion();
        // Tested after the key, so Delete on an empty list ends without a message.
        if (!deletion) {
            ScreenInfo(DeleteMissingMessage);
            return false;
        }
        if (!deletion->DeleteGroup(key))
            return false;
        if (TPersistentDataSetBrowseShell *shell = BrowseShell(); shell && shell->IsActive())
            shell->ReopenAndRelocate();
        return true;
    }
    if (Mode != pemNew && Mode != pemEdit)
        return false;
    QString key;
    if (Mode == pemEdit) {
        key = IsEmptyPlaceKey(Key) ? VarToStr(GetCurrentKey()) : VarToStr(Key);
        if (key.isEmpty())
            return false;
    }
    if (!ExecuteGrupyHR(key))
        return false;
    if (TPersistentDataSetBrowseShell *shell = BrowseShell(); shell && shell->IsActive()) {
        // Reopened before locating, since a new group is not among the rows read earlier.
        shell->ReopenAndRelocate();
        if (!key.isEmpty())
            shell->LocateKeyValue(Variant(key));
    }
    return true;
}

TDBPlacesGrupyHR *PlaceGrupyHR()
{
    // Null also when the place registered under this id is of another class.
    return dynamic_cast<TDBPlacesGrupyHR *>(PartiesRegisterPlace(TDBPlacesGrupyHR::PlaceSysId));
}
