#pragma once
// TDeDeklaracje: the data module of electronic declarations. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DeDeklaracje";
// it has no components yet.

#include "ui/DataModule.h"

class TDeDeklaracje : public TDataModule {
public:
    explicit TDeDeklaracje(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDeDeklaracje *DeDeklaracje();
