#pragma once
// TDRozlicz: the data module of settlement of documents. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DRozlicz";
// it has no components yet.

#include "ui/DataModule.h"

class TDRozlicz : public TDataModule {
public:
    explicit TDRozlicz(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDRozlicz *DRozlicz();
