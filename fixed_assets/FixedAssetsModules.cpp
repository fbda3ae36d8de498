/*
 * Ties the two data module classes to their class names, TDSTrw before TDGUI_STrw.
 */
#include "fixed_assets/FixedAssetsModules.h"

#include "fixed_assets/D_GUI_STrw.h"
#include "fixed_assets/D_STrw.h"

#include "appmodules/ModuleClasses.h"

void RegisterFixedAssetsModules()
{
    RegisterModuleClass<TDSTrw>(QStringLiteral("TDSTrw"));
    RegisterModuleClass<TDGUI_STrw>(QStringLiteral("TDGUI_STrw"));
}
