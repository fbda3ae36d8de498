#pragma once
// TDHR: the data module of persons and HR data. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DHR";
// it has no components yet.

#include "ui/DataModule.h"

class TDHR : public TDataModule {
public:
    explicit TDHR(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDHR *DHR();
