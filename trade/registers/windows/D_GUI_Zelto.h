#pragma once
// TDGUI_Zelto: the data module of places of the trade module. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DGUI_Zelto";
// it has no components yet.

#include "ui/DataModule.h"

class TDGUI_Zelto : public TDataModule {
public:
    explicit TDGUI_Zelto(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDGUI_Zelto *DGUI_Zelto();
