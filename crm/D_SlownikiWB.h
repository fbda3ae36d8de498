#pragma once
// TDSlownikiWB: the data module of dictionaries of the CRM. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DSlownikiWB";
// it has no components yet.

#include "ui/DataModule.h"

class TDSlownikiWB : public TDataModule {
public:
    explicit TDSlownikiWB(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDSlownikiWB *DSlownikiWB();
