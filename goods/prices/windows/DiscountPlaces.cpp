/*
 * Hooks two nodes of the main window to the discount windows: registration stores one action per
 * node id in the dispatcher's map, and release erases the same two ids. Both actions go through
 * syncedModule, so the matrix and the class list open on data synchronised and reloaded just
 * before. Only the table action checks a right here, ahead of that step.
 */
#include "goods/prices/windows/DiscountPlaces.h"

#include "goods/prices/D_CenyRabaty.h"
#include "goods/prices/windows/E_KatRabat.h"
#include "goods/prices/windows/E_KlasyRabatowe.h"

#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"

namespace {
constexpr int DiscountPlacesRow = 27;
}

bool CanEditDiscountTable()
{
    const IUser *user = CurrentUser();
    return user && (user->IsAdministrator() || user->GetLevel(QString::fromLatin1(DiscountTableRightKey)) > 0);
}

namespace {
// The discounts module with its class table in step with the classes, or
// null after telling the user why the window named by Caption cannot open.
TDCenyRabaty *syncedModule(const QString &Caption)
{
    TDCenyRabaty *module = DCenyRabaty();
    if (!module) {
        ScreenInfo(TPlaceDispatcher::NotBuiltMessage(Caption));
        return nullptr;
    }
    // The reload comes second so that the datasets show the table as the synchronising left it. An
    // exception from either step is shown and ends in null, which both callers take as "do not
    // open".
    try {
        module->SyncDiscountTable();
        module->RefreshDiscountData();
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()), QString());
        return nullptr;
    }
    return module;
}
} // namespace

void OpenDiscountTable()
{
    // Tested before the module is touched, so a user without the right starts no synchronising.
    if (!CanEditDiscountTable()) {
        ScreenWarning(TPlaceDispatcher::RightsMessage);
        return;
    }
    if (TDCenyRabaty *module = syncedModule(QStringLiteral("Tabela rabatów")))
        ShowDiscountClassMatrix(module);
}

void OpenDiscountClasses()
{
    if (TDCenyRabaty *module = syncedModule(QStringLiteral("Klasy rabatowe")))
        ShowDiscountClasses(module);
}

void RegisterDiscountPlaces()
{
    TPlaceDispatcher::PlaceActions()[DiscountTableSysId] = [] { OpenDiscountTable(); };
    TPlaceDispatcher::PlaceActions()[DiscountClassesSysId] = [] { OpenDiscountClasses(); };
}

void ReleaseDiscountPlaces()
{
    TPlaceDispatcher::PlaceActions().erase(DiscountTableSysId);
    TPlaceDispatcher::PlaceActions().erase(DiscountClassesSysId);
}

void AddDiscountPlaceRegistrations()
{
    AddPlaceRegistration(DiscountPlacesRow, RegisterDiscountPlaces, ReleaseDiscountPlaces);
}
