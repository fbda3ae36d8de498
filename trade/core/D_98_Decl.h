#pragma once
// TD98_Decl: the data module of document declarations. The application makes
// it at start-up (ModuleClasses registers it under its name) and keeps it
// under "D98_Decl". Its creation brings the built-in kinds table in line with
// operdoc (the data module's form of the synchronisation) and loads the
// document settings; either one raising ends the creation, which the
// application reports.

#include "ui/DataModule.h"

class TD98_Decl : public TDataModule {
public:
    explicit TD98_Decl(TComponent *Owner = nullptr);

    // OperKinds from and to operdoc; the number of rows added.
    int SyncKinds();
};

// The module of the run; nullptr until it is made or when its creation failed.
TD98_Decl *D98_Decl();
