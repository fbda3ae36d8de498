#pragma once
// TDJPK: the data module of JPK control files. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DJPK";
// it has no components yet.

#include "ui/DataModule.h"

class TDJPK : public TDataModule {
public:
    explicit TDJPK(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDJPK *DJPK();
