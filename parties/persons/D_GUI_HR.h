#pragma once
// TDGUI_HR: the data module of places of persons. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DGUI_HR";
// it has no components yet.

#include "ui/DataModule.h"

class TDGUI_HR : public TDataModule {
public:
    explicit TDGUI_HR(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDGUI_HR *DGUI_HR();
