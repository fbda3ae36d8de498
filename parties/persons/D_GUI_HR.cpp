/*
 * Names the DGUI_HR data module and looks it up by that name.
 */
#include "parties/persons/D_GUI_HR.h"

#include "appmodules/ModuleClasses.h"

TDGUI_HR::TDGUI_HR(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DGUI_HR")); }

TDGUI_HR *DGUI_HR() { return ModuleReference<TDGUI_HR>(QStringLiteral("DGUI_HR")); }
