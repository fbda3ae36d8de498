#pragma once
// TDWzorceDek: the data module of posting templates of documents. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DWzorceDek";
// it has no components yet.

#include "ui/DataModule.h"

class TDWzorceDek : public TDataModule {
public:
    explicit TDWzorceDek(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDWzorceDek *DWzorceDek();
