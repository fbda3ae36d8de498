#pragma once
// TDGrupyHR: the data module of groups of persons and counterparties. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DGrupyHR";
// it has no components yet.

#include "ui/DataModule.h"

class TDGrupyHR : public TDataModule {
public:
    explicit TDGrupyHR(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDGrupyHR *DGrupyHR();
