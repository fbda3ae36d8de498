/*
 * Ties the class TDTowary to its name for the module register.
 */
#include "goods/towary/GoodsTowaryModules.h"

#include "goods/towary/D_Towary.h"

#include "appmodules/ModuleClasses.h"

void RegisterGoodsTowaryModules() { RegisterModuleClass<TDTowary>(QStringLiteral("TDTowary")); }
