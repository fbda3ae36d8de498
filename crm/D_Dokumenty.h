#pragma once
// TDDokumenty: the data module of documents of the CRM. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DDokumenty";
// it has no components yet.

#include "ui/DataModule.h"

class TDDokumenty : public TDataModule {
public:
    explicit TDDokumenty(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDDokumenty *DDokumenty();
