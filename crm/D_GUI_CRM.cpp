/*
 * Gives the module the name DGUI_CRM, which its accessor passes to ModuleReference.
 */
#include "crm/D_GUI_CRM.h"

#include "appmodules/ModuleClasses.h"

TDGUI_CRM::TDGUI_CRM(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DGUI_CRM")); }

TDGUI_CRM *DGUI_CRM() { return ModuleReference<TDGUI_CRM>(QStringLiteral("DGUI_CRM")); }
