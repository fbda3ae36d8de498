#pragma once
// TDAlokacja: the data module of allocation of costs. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DAlokacja";
// it gives the allocation templates' register its runs (IAllocationCommands)
// over the program's connection and the active fiscal year, and the entries
// register its command "Automatyczne przeksięgowania (alokacje)...".

#include "ui/DataModule.h"

#include <memory>

class TAllocationCommands;

class TDAlokacja : public TDataModule {
public:
    explicit TDAlokacja(TComponent *Owner = nullptr);
    ~TDAlokacja() override;

private:
    std::shared_ptr<TAllocationCommands> m_commands;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDAlokacja *DAlokacja();
