#include "trade/documents/D_Operacje.h"

#include "appmodules/ModuleClasses.h"

TDOperacje::TDOperacje(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DOperacje")); }

TDOperacje *DOperacje() { return ModuleReference<TDOperacje>(QStringLiteral("DOperacje")); }
