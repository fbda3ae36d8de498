#include "goods/D_Zestawienia.h"

#include "appmodules/ModuleClasses.h"

TDZestawienia::TDZestawienia(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DZestawienia")); }

TDZestawienia *DZestawienia() { return ModuleReference<TDZestawienia>(QStringLiteral("DZestawienia")); }
