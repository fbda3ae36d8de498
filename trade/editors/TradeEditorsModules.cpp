/*
 * Registers the document module class under its own name with the module registry, at the moment
 * the function is called.
 */
#include "trade/editors/TradeEditorsModules.h"

#include "trade/editors/D_OpngE.h"

#include "appmodules/ModuleClasses.h"

void RegisterTradeEditorsModules()
{
    RegisterModuleClass<TDOpngE>(QStringLiteral("TDOpngE"));
}
