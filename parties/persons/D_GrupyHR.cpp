#include "persons/D_GrupyHR.h"

#include "appmodules/ModuleClasses.h"

TDGrupyHR::TDGrupyHR(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DGrupyHR")); }

TDGrupyHR *DGrupyHR() { return ModuleReference<TDGrupyHR>(QStringLiteral("DGrupyHR")); }
