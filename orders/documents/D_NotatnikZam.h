#pragma once
// TDNotatnikZam: the data module of supplier order notebook. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DNotatnikZam";
// it has no components yet.

#include "ui/DataModule.h"

class TDNotatnikZam : public TDataModule {
public:
    explicit TDNotatnikZam(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDNotatnikZam *DNotatnikZam();
