/*
 * Sets the module's object name and fetches the run's instance through ModuleReference under the
 * same name.
 */
#include "tax/D_GUI_Zelto_eDekl.h"

#include "appmodules/ModuleClasses.h"

TDGUI_Zelto_eDekl::TDGUI_Zelto_eDekl(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DGUI_Zelto_eDekl")); }

TDGUI_Zelto_eDekl *DGUI_Zelto_eDekl() { return ModuleReference<TDGUI_Zelto_eDekl>(QStringLiteral("DGUI_Zelto_eDekl")); }
