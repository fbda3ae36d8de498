/*
 * Names the module "DGUI_STrw" and looks it up by that same name.
 */
#include "fixed_assets/D_GUI_STrw.h"

#include "appmodules/ModuleClasses.h"

TDGUI_STrw::TDGUI_STrw(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DGUI_STrw")); }

TDGUI_STrw *DGUI_STrw() { return ModuleReference<TDGUI_STrw>(QStringLiteral("DGUI_STrw")); }
