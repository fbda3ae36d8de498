/*
 * Captions the window CRM and names it FSubCRM, the string its accessor looks up.
 */
#include "crm/F_CRM2SubMain.h"

#include "appmodules/ModuleClasses.h"

TFCRM2SubMain::TFCRM2SubMain(QWidget *Owner) : TForm(Owner)
{
    setObjectName(QStringLiteral("FSubCRM"));
    SetCaption(QStringLiteral("CRM"));
}

TFCRM2SubMain *FSubCRM() { return ModuleReference<TFCRM2SubMain>(QStringLiteral("FSubCRM")); }
