/*
 * Names the module object and has the accessor look it up through ModuleReference by that name.
 */
#include "ledger/D_GUI_ZlecKontrakt.h"

#include "appmodules/ModuleClasses.h"

TDGUI_ZlecKontrakt::TDGUI_ZlecKontrakt(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DGUI_ZlecKontrakt")); }

TDGUI_ZlecKontrakt *DGUI_ZlecKontrakt() { return ModuleReference<TDGUI_ZlecKontrakt>(QStringLiteral("DGUI_ZlecKontrakt")); }
