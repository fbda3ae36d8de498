/*
 * Names the module object and looks the running one up under that same name.
 */
#include "orders/documents/D_Dyspozytor.h"

#include "appmodules/ModuleClasses.h"

TDDyspozytor::TDDyspozytor(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DDyspozytor")); }

TDDyspozytor *DDyspozytor() { return ModuleReference<TDDyspozytor>(QStringLiteral("DDyspozytor")); }
