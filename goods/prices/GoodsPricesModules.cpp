/*
 * Binds the text TDCenyRabaty to the class it spells.
 */
#include "goods/prices/GoodsPricesModules.h"

#include "goods/prices/D_CenyRabaty.h"

#include "appmodules/ModuleClasses.h"

void RegisterGoodsPricesModules() { RegisterModuleClass<TDCenyRabaty>(QStringLiteral("TDCenyRabaty")); }
