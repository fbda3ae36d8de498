#pragma once
// TDKontakty: the data module of contact media. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DKontakty";
// it has no components yet.

#include "ui/DataModule.h"

class TDKontakty : public TDataModule {
public:
    explicit TDKontakty(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDKontakty *DKontakty();
