#pragma once
// TDGUI_STrw: the data module of places of the fixed-assets module. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DGUI_STrw";
// it has no components yet.

#include "ui/DataModule.h"

class TDGUI_STrw : public TDataModule {
public:
    explicit TDGUI_STrw(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDGUI_STrw *DGUI_STrw();
