#include "commaddr/D_Kontakty.h"

#include "appmodules/ModuleClasses.h"

TDKontakty::TDKontakty(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DKontakty")); }

TDKontakty *DKontakty() { return ModuleReference<TDKontakty>(QStringLiteral("DKontakty")); }
