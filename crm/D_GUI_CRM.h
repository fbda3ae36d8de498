#pragma once
// TDGUI_CRM: the data module of places of the CRM module. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DGUI_CRM";
// it has no components yet.

#include "ui/DataModule.h"

class TDGUI_CRM : public TDataModule {
public:
    explicit TDGUI_CRM(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDGUI_CRM *DGUI_CRM();
