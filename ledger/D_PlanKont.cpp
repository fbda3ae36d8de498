#include "ledger/D_PlanKont.h"

#include "appmodules/ModuleClasses.h"

TDPlanKont::TDPlanKont(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DPlanKont")); }

TDPlanKont *DPlanKont() { return ModuleReference<TDPlanKont>(QStringLiteral("DPlanKont")); }
