#pragma once
// TDPimAdr: the data module of contact addresses. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DPimAdr";
// it has no components yet.

#include "ui/DataModule.h"

class TDPimAdr : public TDataModule {
public:
    explicit TDPimAdr(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDPimAdr *DPimAdr();
