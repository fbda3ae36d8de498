/*
 * Names the module "DSTrw", the same name its accessor asks for.
 */
#include "fixed_assets/D_STrw.h"

#include "appmodules/ModuleClasses.h"

TDSTrw::TDSTrw(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DSTrw")); }

TDSTrw *DSTrw() { return ModuleReference<TDSTrw>(QStringLiteral("DSTrw")); }
