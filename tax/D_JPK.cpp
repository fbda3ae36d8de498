/*
 * Names the module and fetches its instance under that name.
 */
#include "tax/D_JPK.h"

#include "appmodules/ModuleClasses.h"

TDJPK::TDJPK(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DJPK")); }

TDJPK *DJPK() { return ModuleReference<TDJPK>(QStringLiteral("DJPK")); }
