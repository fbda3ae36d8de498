/*
 * Names the new module DPlannerProd and has the accessor look it up by that name.
 */
#include "production/D_PlannerProd.h"

#include "appmodules/ModuleClasses.h"

TDPlannerProd::TDPlannerProd(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DPlannerProd")); }

TDPlannerProd *DPlannerProd() { return ModuleReference<TDPlannerProd>(QStringLiteral("DPlannerProd")); }
