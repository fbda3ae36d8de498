#include "persons/D_SlownikiHR.h"

#include "appmodules/ModuleClasses.h"

TDSlownikiHR::TDSlownikiHR(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DSlownikiHR")); }

TDSlownikiHR *DSlownikiHR() { return ModuleReference<TDSlownikiHR>(QStringLiteral("DSlownikiHR")); }
