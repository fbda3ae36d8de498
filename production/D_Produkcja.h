#pragma once
// TDProdukcja: the data module of recipes and their calculation. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DProdukcja";
// it has no components yet.

#include "ui/DataModule.h"

class TDProdukcja : public TDataModule {
public:
    explicit TDProdukcja(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDProdukcja *DProdukcja();
