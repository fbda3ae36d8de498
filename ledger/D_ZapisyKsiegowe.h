#pragma once
// TDZapisyKsiegowe: the data module of ledger entries. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DZapisyKsiegowe";
// it has no components yet.

#include "ui/DataModule.h"

class TDZapisyKsiegowe : public TDataModule {
public:
    explicit TDZapisyKsiegowe(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDZapisyKsiegowe *DZapisyKsiegowe();
