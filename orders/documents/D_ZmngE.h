#pragma once
// TDZmngE: the data module of order editor on server-side edit tables. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DZmngE";
// it has no components yet.

#include "ui/DataModule.h"

class TDZmngE : public TDataModule {
public:
    explicit TDZmngE(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDZmngE *DZmngE();
