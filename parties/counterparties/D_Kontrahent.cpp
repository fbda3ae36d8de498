#include "counterparties/D_Kontrahent.h"

#include "appmodules/ModuleClasses.h"

TDKontrahent::TDKontrahent(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DKontrahent")); }

TDKontrahent *DKontrahent() { return ModuleReference<TDKontrahent>(QStringLiteral("DKontrahent")); }
