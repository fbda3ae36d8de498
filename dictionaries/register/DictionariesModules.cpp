/*
 * Files five module classes in the module registry, each under a text equal to its class name, so
 * that start-up code can find a class by that text once the single function here has run.
 */
#include "dictionaries/register/DictionariesModules.h"

#include "dictionaries/erp/D_Area_Nodes.h"
#include "dictionaries/calendar/D_Kalendarz.h"
#include "dictionaries/slownpierw/D_SlownPierw.h"
#include "dictionaries/slowniki/D_Slowniki.h"
#include "dictionaries/currencies/D_Waluty.h"

#include "appmodules/ModuleClasses.h"

void RegisterDictionariesModules()
{
    RegisterModuleClass<TDWaluty>(QStringLiteral("TDWaluty"));
    RegisterModuleClass<TDSlowniki>(QStringLiteral("TDSlowniki"));
    RegisterModuleClass<TDSlownPierw>(QStringLiteral("TDSlownPierw"));
    RegisterModuleClass<TDKalendarz>(QStringLiteral("TDKalendarz"));
    RegisterModuleClass<TDArea_Nodes>(QStringLiteral("TDArea_Nodes"));
}
