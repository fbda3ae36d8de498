/*
 * Binds three module types to their name strings in one call.
 */
#include "appmodules/windows/ShellModules.h"
#include "appmodules/ModuleClasses.h"

#include "places/D_GUI_Sorvan.h"
#include "sorvan/D_SorqLog.h"
#include "sorvan/D_Sorvan.h"

void RegisterShellModules()
{
    // The compiler does not compare string and type, so a misspelt name still builds.
    RegisterModuleClass<TDSorvan>(QStringLiteral("TDSorvan"));
    RegisterModuleClass<TDSorqLog>(QStringLiteral("TDSorqLog"));
    RegisterModuleClass<TDGUI_Sorvan>(QStringLiteral("TDGUI_Sorvan"));
}
