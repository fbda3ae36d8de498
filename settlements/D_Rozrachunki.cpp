#include "settlements/D_Rozrachunki.h"

#include "appmodules/ModuleClasses.h"

TDRozrachunki::TDRozrachunki(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DRozrachunki")); }

TDRozrachunki *DRozrachunki() { return ModuleReference<TDRozrachunki>(QStringLiteral("DRozrachunki")); }
