#pragma once
// TDZleceniaProd: the data module of production orders. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DZleceniaProd";
// it has no components yet.

#include "ui/DataModule.h"

class TDZleceniaProd : public TDataModule {
public:
    explicit TDZleceniaProd(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDZleceniaProd *DZleceniaProd();
