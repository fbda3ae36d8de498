/*
 * Registers the orders classes under the exact text of their names, so renaming a class means
 * changing its string too, and lookups by the old name would then stop matching.
 */
#include "orders/OrdersModules.h"

#include "orders/D_Dyspozytor.h"
#include "orders/D_NotatnikZam.h"
#include "orders/D_ZObrotyZamowien.h"
#include "orders/D_Zamowienia.h"
#include "orders/D_ZmngE.h"

#include "appmodules/ModuleClasses.h"

void RegisterOrdersModules()
{
    RegisterModuleClass<TDZObrotyZamowien>(QStringLiteral("TDZObrotyZamowien"));
    RegisterModuleClass<TDZamowienia>(QStringLiteral("TDZamowienia"));
    RegisterModuleClass<TDNotatnikZam>(QStringLiteral("TDNotatnikZam"));
    RegisterModuleClass<TDDyspozytor>(QStringLiteral("TDDyspozytor"));
    RegisterModuleClass<TDZmngE>(QStringLiteral("TDZmngE"));
}
