/*
 * Names the data module DZlecKontrakt and looks it up under that same name.
 */
#include "ledger/D_ZlecKontrakt.h"

#include "appmodules/ModuleClasses.h"

TDZlecKontrakt::TDZlecKontrakt(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DZlecKontrakt")); }

TDZlecKontrakt *DZlecKontrakt() { return ModuleReference<TDZlecKontrakt>(QStringLiteral("DZlecKontrakt")); }
