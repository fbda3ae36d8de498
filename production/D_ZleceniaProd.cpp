/*
 * Names the new module DZleceniaProd and has the accessor look it up by that name.
 */
#include "production/D_ZleceniaProd.h"

#include "appmodules/ModuleClasses.h"

TDZleceniaProd::TDZleceniaProd(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DZleceniaProd")); }

TDZleceniaProd *DZleceniaProd() { return ModuleReference<TDZleceniaProd>(QStringLiteral("DZleceniaProd")); }
