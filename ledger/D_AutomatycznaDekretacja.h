#pragma once
// TDAutomatycznaDekretacja: the data module of automatic posting of documents. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DAutomatycznaDekretacja";
// it has no components yet.

#include "ui/DataModule.h"

class TDAutomatycznaDekretacja : public TDataModule {
public:
    explicit TDAutomatycznaDekretacja(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDAutomatycznaDekretacja *DAutomatycznaDekretacja();
