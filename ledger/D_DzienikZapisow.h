#pragma once
// TDDzienikZapisow: the data module of journal of entries. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DDzienikZapisow";
// it has no components yet.

#include "ui/DataModule.h"

class TDDzienikZapisow : public TDataModule {
public:
    explicit TDDzienikZapisow(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDDzienikZapisow *DDzienikZapisow();
