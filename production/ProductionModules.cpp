/*
 * Registers the four production module classes for creation by name; each string repeats its
 * template argument, and the compiler does not notice when the two differ.
 */
#include "production/ProductionModules.h"

#include "production/D_GUI_Produkcja.h"
#include "production/D_PlannerProd.h"
#include "production/D_Produkcja.h"
#include "production/D_ZleceniaProd.h"

#include "appmodules/ModuleClasses.h"

void RegisterProductionModules()
{
    RegisterModuleClass<TDProdukcja>(QStringLiteral("TDProdukcja"));
    RegisterModuleClass<TDPlannerProd>(QStringLiteral("TDPlannerProd"));
    RegisterModuleClass<TDZleceniaProd>(QStringLiteral("TDZleceniaProd"));
    RegisterModuleClass<TDGUI_Produkcja>(QStringLiteral("TDGUI_Produkcja"));
}
