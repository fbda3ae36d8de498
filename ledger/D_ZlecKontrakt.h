#pragma once
// TDZlecKontrakt: the data module of job orders and contracts. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DZlecKontrakt";
// it has no components yet.

#include "ui/DataModule.h"

class TDZlecKontrakt : public TDataModule {
public:
    explicit TDZlecKontrakt(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDZlecKontrakt *DZlecKontrakt();
