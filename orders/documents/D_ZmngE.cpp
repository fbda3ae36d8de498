/*
 * Names the data module DZmngE and finds the run's instance by it.
 */
#include "orders/documents/D_ZmngE.h"

#include "appmodules/ModuleClasses.h"

TDZmngE::TDZmngE(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DZmngE")); }

TDZmngE *DZmngE() { return ModuleReference<TDZmngE>(QStringLiteral("DZmngE")); }
