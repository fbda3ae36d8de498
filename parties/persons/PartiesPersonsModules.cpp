#include "parties/persons/PartiesPersonsModules.h"

#include "parties/persons/D_GUI_HR.h"
#include "parties/persons/D_GrupyHR.h"
#include "parties/persons/D_HR.h"
#include "parties/persons/D_SlownikiHR.h"

#include "appmodules/ModuleClasses.h"

void RegisterPartiesPersonsModules()
{
    RegisterModuleClass<TDSlownikiHR>(QStringLiteral("TDSlownikiHR"));
    RegisterModuleClass<TDHR>(QStringLiteral("TDHR"));
    RegisterModuleClass<TDGrupyHR>(QStringLiteral("TDGrupyHR"));
    RegisterModuleClass<TDGUI_HR>(QStringLiteral("TDGUI_HR"));
}
