/*
 * Registers the order edit copy's data module class under its name.
 */
#include "orders/editors/OrdersEditorsModules.h"

#include "orders/editors/D_ZmngE.h"

#include "appmodules/ModuleClasses.h"

void RegisterOrdersEditorsModules() { RegisterModuleClass<TDZmngE>(QStringLiteral("TDZmngE")); }
