#pragma once
// TDGUI_ZlecKontrakt: the data module of places of job orders and contracts. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DGUI_ZlecKontrakt";
// it has no components yet.

#include "ui/DataModule.h"

class TDGUI_ZlecKontrakt : public TDataModule {
public:
    explicit TDGUI_ZlecKontrakt(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDGUI_ZlecKontrakt *DGUI_ZlecKontrakt();
