#pragma once
// TDZestawienia: the data module of stock statements. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DZestawienia";
// it has no components yet.

#include "ui/DataModule.h"

class TDZestawienia : public TDataModule {
public:
    explicit TDZestawienia(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDZestawienia *DZestawienia();
