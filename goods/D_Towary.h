#pragma once
// TDTowary: the data module of goods and services. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DTowary";
// it has no components yet.

#include "ui/DataModule.h"

class TDTowary : public TDataModule {
public:
    explicit TDTowary(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDTowary *DTowary();
