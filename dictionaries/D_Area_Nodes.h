#pragma once
// TDArea_Nodes: the data module of ERP areas and the organisation schema. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DArea_Nodes";
// it has no components yet.

#include "ui/DataModule.h"

class TDArea_Nodes : public TDataModule {
public:
    explicit TDArea_Nodes(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDArea_Nodes *DArea_Nodes();
