/*
 * The constructor sets the name DDokumenty, under which the accessor asks for the module.
 */
#include "crm/D_Dokumenty.h"

#include "appmodules/ModuleClasses.h"

TDDokumenty::TDDokumenty(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DDokumenty")); }

TDDokumenty *DDokumenty() { return ModuleReference<TDDokumenty>(QStringLiteral("DDokumenty")); }
