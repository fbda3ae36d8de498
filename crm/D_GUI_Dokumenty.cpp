/*
 * Ties the module to the name DGUI_Dokumenty, set on construction and used again by the accessor.
 */
#include "crm/D_GUI_Dokumenty.h"

#include "appmodules/ModuleClasses.h"

TDGUI_Dokumenty::TDGUI_Dokumenty(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DGUI_Dokumenty")); }

TDGUI_Dokumenty *DGUI_Dokumenty() { return ModuleReference<TDGUI_Dokumenty>(QStringLiteral("DGUI_Dokumenty")); }
