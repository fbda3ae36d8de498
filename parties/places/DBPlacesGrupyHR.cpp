/*
 * Opens the group editor for a new or existing group and refreshes the browse list after a save.
 */
#include "places/DBPlacesGrupyHR.h"

#include "places/DBPlacesPartiesRegisters.h"

#include "windows/EGrupyHR.h"

#include "shells/DescribedShell.h"

TDBPlacesGrupyHR::TDBPlacesGrupyHR(TDescribedShell *Shell) : TDBPlacesSlowniki(PlaceSysId, Shell, Caption, false)
{
    setObjectName(QStringLiteral("DBPlacesGrupyHR"));
}

bool TDBPlacesGrupyHR::GUI_Edit(const Variant &Key, int Mode, const Variant &, int)
{
    if (Mode != pemNew && Mode != pemEdit)
        return false;
    QString key;
    if (Mode == pemEdit) {
        // An empty key means the list's current group; if that is empty too, nothing opens.
        key = IsEmptyPlaceKey(Key) ? VarToStr(GetCurrentKey()) : VarToStr(Key);
        if (key.isEmpty())
            return false;
    }
    if (!ExecuteGrupyHR(key))
        return false;
    // A list that is not open is left closed; otherwise it is reread and a known key located
    // again.
    if (TPersistentDataSetBrowseShell *shell = BrowseShell(); shell && shell->IsActive()) {
        shell->ReopenAndRelocate();
        if (!key.isEmpty())
            shell->LocateKeyValue(Variant(key));
    }
    return true;
}

TDBPlacesGrupyHR *PlaceGrupyHR()
{
    return dynamic_cast<TDBPlacesGrupyHR *>(PartiesRegisterPlace(TDBPlacesGrupyHR::PlaceSysId));
}
