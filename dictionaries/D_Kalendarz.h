#pragma once
// TDKalendarz: the data module of calendar of working days and holidays. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DKalendarz";
// it has no components yet.

#include "ui/DataModule.h"

class TDKalendarz : public TDataModule {
public:
    explicit TDKalendarz(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDKalendarz *DKalendarz();
