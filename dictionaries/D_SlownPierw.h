#pragma once
// TDSlownPierw: the data module of primary dictionaries. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DSlownPierw";
// it has no components yet.

#include "ui/DataModule.h"

class TDSlownPierw : public TDataModule {
public:
    explicit TDSlownPierw(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDSlownPierw *DSlownPierw();
