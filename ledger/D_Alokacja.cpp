#include "ledger/D_Alokacja.h"

#include "appmodules/ModuleClasses.h"

TDAlokacja::TDAlokacja(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DAlokacja")); }

TDAlokacja *DAlokacja() { return ModuleReference<TDAlokacja>(QStringLiteral("DAlokacja")); }
