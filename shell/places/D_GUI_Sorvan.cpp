#include "places/D_GUI_Sorvan.h"

#include "appmodules/ModuleClasses.h"

TDGUI_Sorvan::TDGUI_Sorvan(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DGUI_Sorvan")); }

TDGUI_Sorvan *DGUI_Sorvan() { return ModuleReference<TDGUI_Sorvan>(QStringLiteral("DGUI_Sorvan")); }
