/*
 * Gives the module its object name; the accessor asks ModuleReference for the instance under the
 * same string.
 */
#include "tax/D_Rejestry_Deklaracje.h"

#include "appmodules/ModuleClasses.h"

TDRejestry_Deklaracje::TDRejestry_Deklaracje(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DRejestry_Deklaracje")); }

TDRejestry_Deklaracje *DRejestry_Deklaracje() { return ModuleReference<TDRejestry_Deklaracje>(QStringLiteral("DRejestry_Deklaracje")); }
