#include "trade/core/TradeCoreModules.h"

#include "trade/core/D_98_Decl.h"
#include "trade/core/D_Operacje.h"
#include "trade/core/D_Sprzedaz.h"

#include "appmodules/ModuleClasses.h"

void RegisterTradeCoreModules()
{
    RegisterModuleClass<TD98_Decl>(QStringLiteral("TD98_Decl"));
    RegisterModuleClass<TDOperacje>(QStringLiteral("TDOperacje"));
    RegisterModuleClass<TDSprzedaz>(QStringLiteral("TDSprzedaz"));
}
