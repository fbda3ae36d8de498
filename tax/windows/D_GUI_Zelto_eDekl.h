#pragma once
// TDGUI_Zelto_eDekl: the data module of places of electronic declarations. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DGUI_Zelto_eDekl";
// it makes and publishes the tax offices' place (PlaceUS) and releases it when freed.

#include "ui/DataModule.h"

class TDGUI_Zelto_eDekl : public TDataModule {
public:
    explicit TDGUI_Zelto_eDekl(TComponent *Owner = nullptr);
    ~TDGUI_Zelto_eDekl() override;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDGUI_Zelto_eDekl *DGUI_Zelto_eDekl();
