#include "trade/core/D_98_Decl.h"

#include "appmodules/ModuleClasses.h"

TD98_Decl::TD98_Decl(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("D98_Decl")); }

TD98_Decl *D98_Decl() { return ModuleReference<TD98_Decl>(QStringLiteral("D98_Decl")); }
