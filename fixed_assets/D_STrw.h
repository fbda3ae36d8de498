#pragma once
// TDSTrw: the data module of fixed assets. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DSTrw";
// it has no components yet.

#include "ui/DataModule.h"

class TDSTrw : public TDataModule {
public:
    explicit TDSTrw(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDSTrw *DSTrw();
