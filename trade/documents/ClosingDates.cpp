#include "trade/documents/ClosingDates.h"

#include "trade/documents/OPNGInfo.h"

namespace {
std::shared_ptr<IClosingDates> &installedClosingDates()
{
    static std::shared_ptr<IClosingDates> dates;
    return dates;
}
}   // namespace

TDateTime TSettingsClosingDates::General() { return OPNGInfo().DataZabrOper; }
TDateTime TSettingsClosingDates::Sales() { return OPNGInfo().DataZabrOperSprzedaz; }
TDateTime TSettingsClosingDates::Purchases() { return OPNGInfo().DataZabrOperZakupy; }

IClosingDates *ClosingDates()
{
    static TSettingsClosingDates local;
    IClosingDates *installed = installedClosingDates().get();
    return installed ? installed : &local;
}

void SetClosingDates(std::shared_ptr<IClosingDates> Dates) { installedClosingDates() = std::move(Dates); }
