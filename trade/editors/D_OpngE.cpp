#include "trade/editors/D_OpngE.h"

#include "appmodules/ModuleClasses.h"

TDOpngE::TDOpngE(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DOpngE")); }

TDOpngE *DOpngE() { return ModuleReference<TDOpngE>(QStringLiteral("DOpngE")); }
