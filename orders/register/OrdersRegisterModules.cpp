/*
 * Registers TDZObrotyZamowien under its own name; it has no other effect.
 */
#include "orders/register/OrdersRegisterModules.h"

#include "orders/register/D_ZObrotyZamowien.h"

#include "appmodules/ModuleClasses.h"

void RegisterOrdersRegisterModules()
{
    RegisterModuleClass<TDZObrotyZamowien>(QStringLiteral("TDZObrotyZamowien"));
}
