/*
 * Names the module DSlowniki and fetches the run's instance under that name.
 */
#include "dictionaries/D_Slowniki.h"

#include "appmodules/ModuleClasses.h"

TDSlowniki::TDSlowniki(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DSlowniki")); }

TDSlowniki *DSlowniki() { return ModuleReference<TDSlowniki>(QStringLiteral("DSlowniki")); }
