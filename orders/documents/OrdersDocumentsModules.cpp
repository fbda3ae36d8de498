/*
 * Binds each of three module classes to a text equal to its type name; renaming a class means
 * changing that text too.
 */
#include "orders/documents/OrdersDocumentsModules.h"

#include "orders/documents/D_Dyspozytor.h"
#include "orders/documents/D_NotatnikZam.h"
#include "orders/documents/D_Zamowienia.h"

#include "appmodules/ModuleClasses.h"

void RegisterOrdersDocumentsModules()
{
    RegisterModuleClass<TDZamowienia>(QStringLiteral("TDZamowienia"));
    RegisterModuleClass<TDNotatnikZam>(QStringLiteral("TDNotatnikZam"));
    RegisterModuleClass<TDDyspozytor>(QStringLiteral("TDDyspozytor"));
}
