/*
 * Opens the discount matrix and the discount classes as actions of the main window's places.
 * Registration stores both open functions in the dispatcher's map by id, and release erases the
 * same keys. Each function gets the prices module, brings its data up to date and then shows its
 * window; if it has to stop earlier, it shows a message, provided there is a screen object.
 */
#include "goods/places/DiscountPlaces.h"

#include "goods/D_CenyRabaty.h"
#include "goods/windows/E_KatRabat.h"
#include "goods/windows/E_KlasyRabatowe.h"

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
    // With no current user the answer is no; the level is looked up only for a user who is not an
    // administrator.
    return user && (user->IsAdministrator() || user->GetLevel(QString::fromLatin1(DiscountTableRightKey)) > 0);
}

void OpenDiscountTable()
{
    TScreenApplication *screen = ScreenApplication();
    if (!CanEditDiscountTable()) {
        if (screen)
            screen->Messages().ShowWarningHelp(TPlaceDispatcher::RightsMessage, QString());
        return;
    }
    TDCenyRabaty *module = DCenyRabaty();
    if (!module) {
        if (screen)
            screen->Messages().ShowInfoHelp(TPlaceDispatcher::NotBuiltMessage(QStringLiteral("Tabela rabatów")), QString());
        return;
    }
    try {
        // An exception from either step ends in the message below and the matrix stays closed, so
        // it is never opened after a failed reload. The window itself opens outside the try, so
        // its exceptions reach the caller.
        module->SyncDiscountTable();
        module->RefreshDiscountData();
    } catch (const std::exception &e) {
        if (screen)
            screen->Messages().ShowErrorHelp(QString::fromUtf8(e.what()), QString());
        return;
    }
    ShowDiscountClassMatrix(module);
}

void OpenDiscountClasses()
{
    TDCenyRabaty *module = DCenyRabaty();
    TScreenApplication *screen = ScreenApplication();
    if (!module) {
        if (screen)
            screen->Messages().ShowInfoHelp(TPlaceDispatcher::NotBuiltMessage(QStringLiteral("Klasy rabatowe")), QString());
        return;
    }
    try {
        module->SyncDiscountTable();
        module->RefreshDiscountData();
    } catch (const std::exception &e) {
        if (screen)
            screen->Messages().ShowErrorHelp(QString::fromUtf8(e.what()), QString());
        return;
    }
    ShowDiscountClasses(module);
}

void RegisterDiscountPlaces()
{
    // Assigning by key replaces an earlier action, so registering twice still leaves one entry per
    // id.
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
    // Both functions are passed on uncalled, as a pair: whatever the first adds, the second must
    // remove.
    AddPlaceRegistration(DiscountPlacesRow, RegisterDiscountPlaces, ReleaseDiscountPlaces);
}
