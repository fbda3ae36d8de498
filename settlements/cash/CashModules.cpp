/*
 * Registers the cash and bank module class under its own name.
 */
#include "settlements/cash/CashModules.h"

#include "settlements/cash/D_KasaBank.h"

#include "appmodules/ModuleClasses.h"

void RegisterSettlementsCashModules() { RegisterModuleClass<TDKasaBank>(QStringLiteral("TDKasaBank")); }
