#include "commaddr/D_PimAdr.h"

#include "appmodules/ModuleClasses.h"

TDPimAdr::TDPimAdr(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DPimAdr")); }

TDPimAdr *DPimAdr() { return ModuleReference<TDPimAdr>(QStringLiteral("DPimAdr")); }
