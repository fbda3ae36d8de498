#pragma once
// TDZamowienia: the data module of customer and supplier orders. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DZamowienia";
// it has no components yet.

#include "ui/DataModule.h"

class TDZamowienia : public TDataModule {
public:
    explicit TDZamowienia(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDZamowienia *DZamowienia();
