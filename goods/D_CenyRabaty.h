#pragma once
// TDCenyRabaty: the data module of prices and discounts. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DCenyRabaty";
// it has no components yet.

#include "ui/DataModule.h"

class TDCenyRabaty : public TDataModule {
public:
    explicit TDCenyRabaty(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDCenyRabaty *DCenyRabaty();
