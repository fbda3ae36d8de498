/*
 * Registers the tax area's GUI module class under its own name.
 */
#include "tax/windows/TaxWindows.h"

#include "tax/windows/D_GUI_Zelto_eDekl.h"

#include "appmodules/ModuleClasses.h"

void RegisterTaxWindows() { RegisterModuleClass<TDGUI_Zelto_eDekl>(QStringLiteral("TDGUI_Zelto_eDekl")); }
