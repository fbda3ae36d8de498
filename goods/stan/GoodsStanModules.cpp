/*
 * Makes TDStan known to the module registry under its class name.
 */
#include "goods/stan/GoodsStanModules.h"

#include "goods/stan/D_Stan.h"

#include "appmodules/ModuleClasses.h"

void RegisterGoodsStanModules() { RegisterModuleClass<TDStan>(QStringLiteral("TDStan")); }
