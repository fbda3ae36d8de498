#pragma once
// TDSlownikiHR: the data module of HR dictionaries. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DSlownikiHR";
// it has no components yet.

#include "ui/DataModule.h"

class TDSlownikiHR : public TDataModule {
public:
    explicit TDSlownikiHR(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDSlownikiHR *DSlownikiHR();
