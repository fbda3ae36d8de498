#pragma once
// TDRozrachunki: the data module of receivables and payables. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DRozrachunki". It owns the list's
// client dataset and its shell (the settlements window browses them).

#include "ui/DataModule.h"

class TJSQLClientDataSet;
class TShellRozrachunki;

class TDRozrachunki : public TDataModule {
public:
    explicit TDRozrachunki(TComponent *Owner = nullptr);

    // Owned by the module (its components).
    TJSQLClientDataSet *cdsRozrachunki;
    TShellRozrachunki *ShellRozrachunki;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDRozrachunki *DRozrachunki();
