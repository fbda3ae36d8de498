/*
 * Names the new module DGUI_Produkcja and lets callers fetch it by that same name.
 */
#include "production/D_GUI_Produkcja.h"

#include "appmodules/ModuleClasses.h"

TDGUI_Produkcja::TDGUI_Produkcja(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DGUI_Produkcja")); }

TDGUI_Produkcja *DGUI_Produkcja() { return ModuleReference<TDGUI_Produkcja>(QStringLiteral("DGUI_Produkcja")); }
