/*
 * Names the module at construction and looks it up under that same name.
 */
#include "goods/D_CenyRabaty.h"

#include "appmodules/ModuleClasses.h"

TDCenyRabaty::TDCenyRabaty(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DCenyRabaty")); }

TDCenyRabaty *DCenyRabaty() { return ModuleReference<TDCenyRabaty>(QStringLiteral("DCenyRabaty")); }
