/*
 * Makes the five data modules and the sub-main window of the CRM known by class name. These
 * strings keep the leading T, while the accessors ask for object names such as DCRM2 or FSubCRM.
 */
#include "crm/CrmModules.h"

#include "crm/D_CRM2.h"
#include "crm/D_Dokumenty.h"
#include "crm/D_GUI_CRM.h"
#include "crm/D_GUI_Dokumenty.h"
#include "crm/D_SlownikiWB.h"
#include "crm/F_CRM2SubMain.h"

#include "appmodules/ModuleClasses.h"

void RegisterCrmModules()
{
    RegisterModuleClass<TDDokumenty>(QStringLiteral("TDDokumenty"));
    RegisterModuleClass<TDSlownikiWB>(QStringLiteral("TDSlownikiWB"));
    RegisterModuleClass<TDCRM2>(QStringLiteral("TDCRM2"));
    RegisterModuleClass<TFCRM2SubMain>(QStringLiteral("TFCRM2SubMain"));
    RegisterModuleClass<TDGUI_Dokumenty>(QStringLiteral("TDGUI_Dokumenty"));
    RegisterModuleClass<TDGUI_CRM>(QStringLiteral("TDGUI_CRM"));
}
