#include "trade/registers/windows/D_GUI_Zelto.h"

#include "appmodules/ModuleClasses.h"

TDGUI_Zelto::TDGUI_Zelto(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DGUI_Zelto")); }

TDGUI_Zelto *DGUI_Zelto() { return ModuleReference<TDGUI_Zelto>(QStringLiteral("DGUI_Zelto")); }
