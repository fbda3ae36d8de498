#pragma once
// TDSlowniki: the data module of general dictionaries. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DSlowniki";
// it has no components yet.

#include "ui/DataModule.h"

class TDSlowniki : public TDataModule {
public:
    explicit TDSlowniki(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDSlowniki *DSlowniki();
