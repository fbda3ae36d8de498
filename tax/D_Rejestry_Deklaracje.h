#pragma once
// TDRejestry_Deklaracje: the data module of VAT registers and declarations. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DRejestry_Deklaracje";
// it has no components yet.

#include "ui/DataModule.h"

class TDRejestry_Deklaracje : public TDataModule {
public:
    explicit TDRejestry_Deklaracje(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDRejestry_Deklaracje *DRejestry_Deklaracje();
