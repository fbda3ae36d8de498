#pragma once
// TDCRM2: the data module of events, tasks and contracts of the CRM. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DCRM2";
// it has no components yet.

#include "ui/DataModule.h"

class TDCRM2 : public TDataModule {
public:
    explicit TDCRM2(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDCRM2 *DCRM2();
