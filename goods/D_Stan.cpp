#include "goods/D_Stan.h"

#include "appmodules/ModuleClasses.h"

TDStan::TDStan(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DStan")); }

TDStan *DStan() { return ModuleReference<TDStan>(QStringLiteral("DStan")); }
