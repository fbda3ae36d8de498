#pragma once
// TDOpngE: the data module of document editor on server-side edit copies. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DOpngE";
// it has no components yet.

#include "ui/DataModule.h"

class TDOpngE : public TDataModule {
public:
    explicit TDOpngE(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDOpngE *DOpngE();
