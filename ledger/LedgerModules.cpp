/*
 * Registers the ledger's data module classes by name and then lets three window groups register
 * themselves. It must run before anything creates these modules by their names.
 */
#include "ledger/LedgerModules.h"

#include "ledger/D_Alokacja.h"
#include "ledger/D_AutomatycznaDekretacja.h"
#include "ledger/D_DzienikZapisow.h"
#include "ledger/D_GUI_FK.h"
#include "ledger/D_PlanKont.h"
#include "ledger/D_WzorceDek.h"
#include "ledger/D_ZapisyKsiegowe.h"
#include "ledger/balances/windows/BalancesWindows.h"
#include "ledger/cost_orders/D_ZlecKontrakt.h"
#include "ledger/cost_orders/windows/D_GUI_ZlecKontrakt.h"
#include "ledger/register/windows/EntriesRegisterWindows.h"

#include "appmodules/ModuleClasses.h"

void RegisterLedgerModules()
{
    // The text is written by hand beside the template argument, so renaming a class means changing
    // both. These names start with "TD", while the accessors look for the object names, such as
    // "DWzorceDek".
    RegisterModuleClass<TDWzorceDek>(QStringLiteral("TDWzorceDek"));
    RegisterModuleClass<TDGUI_FK>(QStringLiteral("TDGUI_FK"));
    RegisterModuleClass<TDPlanKont>(QStringLiteral("TDPlanKont"));
    RegisterModuleClass<TDZapisyKsiegowe>(QStringLiteral("TDZapisyKsiegowe"));
    RegisterModuleClass<TDAutomatycznaDekretacja>(QStringLiteral("TDAutomatycznaDekretacja"));
    RegisterModuleClass<TDZlecKontrakt>(QStringLiteral("TDZlecKontrakt"));
    RegisterModuleClass<TDGUI_ZlecKontrakt>(QStringLiteral("TDGUI_ZlecKontrakt"));
    RegisterModuleClass<TDDzienikZapisow>(QStringLiteral("TDDzienikZapisow"));
    RegisterModuleClass<TDAlokacja>(QStringLiteral("TDAlokacja"));
    // The register, balance and cost order windows are registered by their own functions, so a new
    // window of these groups needs no line here.
    RegisterEntriesRegisterWindows();
    RegisterBalancesWindows();
    RegisterCostOrdersWindows();
}
