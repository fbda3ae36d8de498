/*
 * Names an otherwise empty data module and looks it up among the registered modules by that same
 * name.
 */
#include "trade/registers/windows/D_GUI_Zelto_Operacje.h"

#include "appmodules/ModuleClasses.h"

TDGUI_Zelto_Operacje::TDGUI_Zelto_Operacje(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DGUI_Zelto_Operacje")); }

TDGUI_Zelto_Operacje *DGUI_Zelto_Operacje() { return ModuleReference<TDGUI_Zelto_Operacje>(QStringLiteral("DGUI_Zelto_Operacje")); }
