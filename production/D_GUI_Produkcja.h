#pragma once
// TDGUI_Produkcja: the data module of places of the production module. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DGUI_Produkcja";
// it has no components yet.

#include "ui/DataModule.h"

class TDGUI_Produkcja : public TDataModule {
public:
    explicit TDGUI_Produkcja(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDGUI_Produkcja *DGUI_Produkcja();
