#pragma once
// TDGUI_ZlecKontrakt: the data module of the places of cost orders (5090)
// and contracts (5095). The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under
// "DGUI_ZlecKontrakt"; RegisterCostOrdersWindows gives the places their
// windows over TDZlecKontrakt's lists.

#include "ui/DataModule.h"

class TDGUI_ZlecKontrakt : public TDataModule {
public:
    explicit TDGUI_ZlecKontrakt(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDGUI_ZlecKontrakt *DGUI_ZlecKontrakt();

// Registers the windows of places 5090 and 5095 with the place dispatcher.
void RegisterCostOrdersWindows();
