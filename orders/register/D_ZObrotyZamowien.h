#pragma once
// TDZObrotyZamowien: the data module of turnover of orders. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DZObrotyZamowien";
// it has no components yet.

#include "ui/DataModule.h"

class TDZObrotyZamowien : public TDataModule {
public:
    explicit TDZObrotyZamowien(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDZObrotyZamowien *DZObrotyZamowien();
