#pragma once
// TDSprzedaz: the data module of classic editor of sales and purchase documents. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DSprzedaz";
// it has no components yet.

#include "ui/DataModule.h"

class TDSprzedaz : public TDataModule {
public:
    explicit TDSprzedaz(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDSprzedaz *DSprzedaz();
