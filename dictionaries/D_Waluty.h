#pragma once
// TDWaluty: the data module of currencies and exchange rates. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DWaluty";
// it has no components yet.

#include "ui/DataModule.h"

class TDWaluty : public TDataModule {
public:
    explicit TDWaluty(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDWaluty *DWaluty();
