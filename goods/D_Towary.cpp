#include "goods/D_Towary.h"

#include "appmodules/ModuleClasses.h"

TDTowary::TDTowary(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DTowary")); }

TDTowary *DTowary() { return ModuleReference<TDTowary>(QStringLiteral("DTowary")); }
