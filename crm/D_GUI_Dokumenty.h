#pragma once
// TDGUI_Dokumenty: the data module of places of CRM documents. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DGUI_Dokumenty";
// it has no components yet.

#include "ui/DataModule.h"

class TDGUI_Dokumenty : public TDataModule {
public:
    explicit TDGUI_Dokumenty(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDGUI_Dokumenty *DGUI_Dokumenty();
