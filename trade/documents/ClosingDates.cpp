/*
 * Hands out the installed closing dates or else one shared local object, whose methods ask
 * OPNGInfo afresh at every call, so reloaded settings show.
 */
#include "trade/documents/ClosingDates.h"

#include "trade/documents/OPNGInfo.h"

TDateTime TSettingsClosingDates::General() { return OPNGInfo().DataZabrOper; }
TDateTime TSettingsClosingDates::Sales() { return OPNGInfo().DataZabrOperSprzedaz; }
TDateTime TSettingsClosingDates::Purchases() { return OPNGInfo().DataZabrOperZakupy; }

IClosingDates *ClosingDates()
{
    static TSettingsClosingDates local;
    IClosingDates *installed = Services::Get<IClosingDates>();
    return installed ? installed : &local;
}
