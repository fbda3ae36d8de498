#pragma once
// TDOperacje: the data module of operations register. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DOperacje";
// it has no components yet.

#include "ui/DataModule.h"

class TDOperacje : public TDataModule {
public:
    explicit TDOperacje(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDOperacje *DOperacje();
