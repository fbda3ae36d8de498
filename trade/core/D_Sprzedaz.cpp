#include "trade/core/D_Sprzedaz.h"

#include "appmodules/ModuleClasses.h"

TDSprzedaz::TDSprzedaz(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DSprzedaz")); }

TDSprzedaz *DSprzedaz() { return ModuleReference<TDSprzedaz>(QStringLiteral("DSprzedaz")); }
