#include "startup/PartiesModules.h"

#include "commaddr/D_Kontakty.h"
#include "commaddr/D_PimAdr.h"
#include "counterparties/D_Kontrahent.h"
#include "persons/D_GUI_HR.h"
#include "persons/D_GrupyHR.h"
#include "persons/D_HR.h"
#include "persons/D_SlownikiHR.h"

#include "appmodules/ModuleClasses.h"

void RegisterPartiesModules()
{
    RegisterModuleClass<TDSlownikiHR>(QStringLiteral("TDSlownikiHR"));
    RegisterModuleClass<TDKontrahent>(QStringLiteral("TDKontrahent"));
    RegisterModuleClass<TDPimAdr>(QStringLiteral("TDPimAdr"));
    RegisterModuleClass<TDKontakty>(QStringLiteral("TDKontakty"));
    RegisterModuleClass<TDHR>(QStringLiteral("TDHR"));
    RegisterModuleClass<TDGrupyHR>(QStringLiteral("TDGrupyHR"));
    RegisterModuleClass<TDGUI_HR>(QStringLiteral("TDGUI_HR"));
}
