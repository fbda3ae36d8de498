#pragma once
// TDGUI_FK: the data module of places of the bookkeeping module. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DGUI_FK";
// it has no components yet.

#include "ui/DataModule.h"

class TDGUI_FK : public TDataModule {
public:
    explicit TDGUI_FK(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDGUI_FK *DGUI_FK();
