/*
 * Names the new module DKasaBank and has its accessor ask for that name.
 */
#include "settlements/D_KasaBank.h"

#include "appmodules/ModuleClasses.h"

TDKasaBank::TDKasaBank(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DKasaBank")); }

TDKasaBank *DKasaBank() { return ModuleReference<TDKasaBank>(QStringLiteral("DKasaBank")); }
