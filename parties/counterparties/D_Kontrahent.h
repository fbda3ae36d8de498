#pragma once
// TDKontrahent: the data module of counterparties. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DKontrahent";
// it has no components yet.

#include "ui/DataModule.h"

class TDKontrahent : public TDataModule {
public:
    explicit TDKontrahent(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDKontrahent *DKontrahent();
