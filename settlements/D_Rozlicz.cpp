/*
 * Names the new module DRozlicz; its accessor asks for that same name.
 */
#include "settlements/D_Rozlicz.h"

#include "appmodules/ModuleClasses.h"

TDRozlicz::TDRozlicz(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DRozlicz")); }

TDRozlicz *DRozlicz() { return ModuleReference<TDRozlicz>(QStringLiteral("DRozlicz")); }
