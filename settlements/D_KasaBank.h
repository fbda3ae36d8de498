#pragma once
// TDKasaBank: the data module of cash reports and bank statements. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DKasaBank";
// it has no components yet.

#include "ui/DataModule.h"

class TDKasaBank : public TDataModule {
public:
    explicit TDKasaBank(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDKasaBank *DKasaBank();
