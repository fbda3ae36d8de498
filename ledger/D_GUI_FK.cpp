#include "ledger/D_GUI_FK.h"

#include "appmodules/ModuleClasses.h"

TDGUI_FK::TDGUI_FK(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DGUI_FK")); }

TDGUI_FK *DGUI_FK() { return ModuleReference<TDGUI_FK>(QStringLiteral("DGUI_FK")); }
