/*
 * Gives the notebook module its object name and finds the module by that name.
 */
#include "orders/documents/D_NotatnikZam.h"

#include "appmodules/ModuleClasses.h"

TDNotatnikZam::TDNotatnikZam(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DNotatnikZam")); }

TDNotatnikZam *DNotatnikZam() { return ModuleReference<TDNotatnikZam>(QStringLiteral("DNotatnikZam")); }
