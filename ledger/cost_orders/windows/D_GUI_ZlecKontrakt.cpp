/*
 * Ties two place numbers to factories that build the browsing windows of the cost orders and the
 * contracts. RegisterCostOrdersWindows passes registerPlace and releasePlace on; once
 * registerPlace has run, the dispatcher's map holds both factories. Each factory gets its data
 * module from module(), opens its list and wraps it in a window, or returns nullptr when no module
 * is ready.
 */
#include "ledger/cost_orders/windows/D_GUI_ZlecKontrakt.h"

#include "ledger/cost_orders/CostOrders.h"
#include "ledger/cost_orders/D_ZlecKontrakt.h"
#include "ledger/cost_orders/windows/F_DBCKontrakty.h"
#include "ledger/cost_orders/windows/F_DBCZlecenie.h"

#include "appmodules/ModuleClasses.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <memory>

namespace {

constexpr int CostOrdersPlaceRow = 262;

std::unique_ptr<TDZlecKontrakt> &ownModule()
{
    // Being local to the function, the pointer is created on first use and shared by module() and
    // releasePlace().
    static std::unique_ptr<TDZlecKontrakt> own;
    return own;
}

// The module of the run, or one made for the places when the start-up made
// none (kept until the places are released); nullptr without a connection.
TDZlecKontrakt *module()
{
    TDZlecKontrakt *m = DZlecKontrakt();
    if (!m) {
        if (!ownModule())
            ownModule() = std::make_unique<TDZlecKontrakt>();
        m = ownModule().get();
    }
    // Prepare() runs on every call, so a window asked for after a failed attempt gets a new try.
    return m->Prepare() ? m : nullptr;
}

TFormMerge *makeZlecWindow(QWidget *owner)
{
    TDZlecKontrakt *m = module();
    if (!m)
        return nullptr;
    m->ShellZlec->OpenIfClosed(false);
    TFDBCZlecenie *window = TFDBCZlecenie::CreateBrowsing(m, TFDBChild::bmClose, owner);
    window->SetSysId(TCostOrders::PlaceZlec);
    window->SetTitle(TFDBCZlecenie::Title);
    return window;
}

TFormMerge *makeKontraktyWindow(QWidget *owner)
{
    TDZlecKontrakt *m = module();
    if (!m)
        return nullptr;
    m->ShellKontrakty->OpenIfClosed(false);
    m->ShellKontrakty->Refresh(false);
    TFDBCKontrakty *window = TFDBCKontrakty::CreateBrowsing(m, TFDBChild::bmClose, owner);
    window->SetSysId(TCostOrders::PlaceKontrakty);
    window->SetTitle(TFDBCKontrakty::Title);
    return window;
}

void registerPlace()
{
    TPlaceDispatcher::PlaceWindows()[TCostOrders::PlaceZlec] = makeZlecWindow;
    TPlaceDispatcher::PlaceWindows()[TCostOrders::PlaceKontrakty] = makeKontraktyWindow;
}

void releasePlace()
{
    // The factories leave the map before the module goes, so none is left there that could make it
    // anew.
    TPlaceDispatcher::PlaceWindows().erase(TCostOrders::PlaceZlec);
    TPlaceDispatcher::PlaceWindows().erase(TCostOrders::PlaceKontrakty);
    ownModule().reset();
}

}   // namespace

TDGUI_ZlecKontrakt::TDGUI_ZlecKontrakt(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DGUI_ZlecKontrakt")); }

TDGUI_ZlecKontrakt *DGUI_ZlecKontrakt() { return ModuleReference<TDGUI_ZlecKontrakt>(QStringLiteral("DGUI_ZlecKontrakt")); }

void RegisterCostOrdersWindows() { AddPlaceRegistration(CostOrdersPlaceRow, registerPlace, releasePlace); }
