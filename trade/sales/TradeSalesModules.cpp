/*
 * Makes the sales data module available under its class name.
 */
#include "trade/sales/TradeSalesModules.h"

#include "trade/sales/D_Sprzedaz.h"

#include "appmodules/ModuleClasses.h"

void RegisterTradeSalesModules() { RegisterModuleClass<TDSprzedaz>(QStringLiteral("TDSprzedaz")); }
