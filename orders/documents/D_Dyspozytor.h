#pragma once
// TDDyspozytor: the data module of order dispatcher. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DDyspozytor";
// it has no components yet.

#include "ui/DataModule.h"

class TDDyspozytor : public TDataModule {
public:
    explicit TDDyspozytor(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDDyspozytor *DDyspozytor();
