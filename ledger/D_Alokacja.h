#pragma once
// TDAlokacja: the data module of allocation of costs. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DAlokacja";
// it has no components yet.

#include "ui/DataModule.h"

class TDAlokacja : public TDataModule {
public:
    explicit TDAlokacja(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDAlokacja *DAlokacja();
