#pragma once
// TDGUI_Zelto_Operacje: the data module of places of the operations register. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DGUI_Zelto_Operacje";
// it has no components yet.

#include "ui/DataModule.h"

class TDGUI_Zelto_Operacje : public TDataModule {
public:
    explicit TDGUI_Zelto_Operacje(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDGUI_Zelto_Operacje *DGUI_Zelto_Operacje();
