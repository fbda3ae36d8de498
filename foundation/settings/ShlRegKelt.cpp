/*
 * Sets up the browse shell for the settings cache and keeps ApplyRecord from calling the base
 * class when the cache is absent, closed or unchanged.
 */
#include "settings/ShlRegKelt.h"

#include "db/ClientDataSet.h"

TShlRegKelt::TShlRegKelt(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    SetName(QStringLiteral("ShlRegKelt"));
    BaseSQL = DefaultStatement;
    ChangeTimeFieldName = QStringLiteral("alocaltime");
    PlaceNumber = RegKeltPlace;
    LogActions = true;
}

int TShlRegKelt::ApplyRecord(int maxErrors)
{
    const TClientDataSet *cds = GetClientDataSet();
    if (!cds || !cds->Active() || cds->ChangeCount() == 0)
        return 0;
    return TClientDataSetBrowseShell::ApplyRecord(maxErrors);
}
