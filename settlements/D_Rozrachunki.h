#pragma once
// TDRozrachunki: the data module of receivables and payables. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DRozrachunki";
// it has no components yet.

#include "ui/DataModule.h"

class TDRozrachunki : public TDataModule {
public:
    explicit TDRozrachunki(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDRozrachunki *DRozrachunki();
