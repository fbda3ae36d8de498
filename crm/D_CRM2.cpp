/*
 * Names the module DCRM2, the same string its accessor looks up.
 */
#include "crm/D_CRM2.h"

#include "appmodules/ModuleClasses.h"

TDCRM2::TDCRM2(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DCRM2")); }

TDCRM2 *DCRM2() { return ModuleReference<TDCRM2>(QStringLiteral("DCRM2")); }
