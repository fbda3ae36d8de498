#pragma once
// TDStan: the data module of stock rows per warehouse. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DStan";
// it has no components yet.

#include "ui/DataModule.h"

class TDStan : public TDataModule {
public:
    explicit TDStan(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDStan *DStan();
