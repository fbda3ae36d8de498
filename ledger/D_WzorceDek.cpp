/*
 * Names the data module DWzorceDek and looks it up under that same name.
 */
#include "ledger/D_WzorceDek.h"

#include "appmodules/ModuleClasses.h"

TDWzorceDek::TDWzorceDek(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DWzorceDek")); }

TDWzorceDek *DWzorceDek() { return ModuleReference<TDWzorceDek>(QStringLiteral("DWzorceDek")); }
