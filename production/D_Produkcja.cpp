/*
 * Names the new module DProdukcja; the accessor looks it up by that name.
 */
#include "production/D_Produkcja.h"

#include "appmodules/ModuleClasses.h"

TDProdukcja::TDProdukcja(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DProdukcja")); }

TDProdukcja *DProdukcja() { return ModuleReference<TDProdukcja>(QStringLiteral("DProdukcja")); }
