#pragma once
// TD98_Decl: the data module of document declarations. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "D98_Decl";
// it has no components yet.

#include "ui/DataModule.h"

class TD98_Decl : public TDataModule {
public:
    explicit TD98_Decl(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TD98_Decl *D98_Decl();
