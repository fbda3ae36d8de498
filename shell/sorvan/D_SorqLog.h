#pragma once
// TDSorqLog: the data module of the activity-log browser. The application
// makes it at start-up and keeps it under "DSorqLog"; the log browser
// window fills it.

#include "ui/DataModule.h"

class TDSorqLog : public TDataModule {
public:
    explicit TDSorqLog(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDSorqLog *DSorqLog();
