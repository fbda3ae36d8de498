#pragma once
// TDPlannerProd: the data module of production planner. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DPlannerProd";
// it has no components yet.

#include "ui/DataModule.h"

class TDPlannerProd : public TDataModule {
public:
    explicit TDPlannerProd(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDPlannerProd *DPlannerProd();
