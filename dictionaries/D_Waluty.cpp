#include "dictionaries/D_Waluty.h"

#include "appmodules/ModuleClasses.h"

TDWaluty::TDWaluty(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DWaluty")); }

TDWaluty *DWaluty() { return ModuleReference<TDWaluty>(QStringLiteral("DWaluty")); }
