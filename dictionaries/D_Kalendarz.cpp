/*
 * Sets the name DKalendarz on the module and looks it up by that string.
 */
#include "dictionaries/D_Kalendarz.h"

#include "appmodules/ModuleClasses.h"

TDKalendarz::TDKalendarz(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DKalendarz")); }

TDKalendarz *DKalendarz() { return ModuleReference<TDKalendarz>(QStringLiteral("DKalendarz")); }
