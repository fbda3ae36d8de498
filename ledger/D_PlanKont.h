#pragma once
// TDPlanKont: the data module of chart of accounts. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DPlanKont";
// it has no components yet.

#include "ui/DataModule.h"

class TDPlanKont : public TDataModule {
public:
    explicit TDPlanKont(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDPlanKont *DPlanKont();
