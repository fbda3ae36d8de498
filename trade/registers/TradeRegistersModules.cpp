/*
 * Enters two classes in the module class registry, each under a text key equal to its C++ class
 * name.
 */
#include "trade/registers/TradeRegistersModules.h"

#include "trade/registers/D_GUI_Zelto.h"
#include "trade/registers/D_GUI_Zelto_Operacje.h"

#include "appmodules/ModuleClasses.h"

void RegisterTradeRegistersModules()
{
    RegisterModuleClass<TDGUI_Zelto_Operacje>(QStringLiteral("TDGUI_Zelto_Operacje"));
    RegisterModuleClass<TDGUI_Zelto>(QStringLiteral("TDGUI_Zelto"));
}
