#pragma once
// TDKasaBank: the one data module behind the cash register (node 2500) and
// the bank statements (node 2510). The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under
// "DKasaBank". It owns the register's client dataset, its shell and its
// filters, and the cash and bank document controller; SetRegisterMode
// switches all of them between cash and bank (the filters' profile of the
// mode left is saved, the other one's read).

#include "ui/DataModule.h"

#include <memory>

class TFilterConteners;
class TINgPoCOMKasaBank;
class TJSQLClientDataSet;
class TShellKasaBank;

class TDKasaBank : public TDataModule {
public:
    explicit TDKasaBank(TComponent *Owner = nullptr);
    ~TDKasaBank() override;

    // Owned by the module (its components).
    TJSQLClientDataSet *cdsKasaBank;
    TShellKasaBank *ShellKasaBank;
    // The register's filters, their profile kept apart for cash and bank.
    TFilterConteners *FC;
    // Owned by the module; null without a connection.
    [[nodiscard]] TINgPoCOMKasaBank *Controller() const { return m_controller.get(); }

    // Cash (true) or bank: the shell's and the controller's mode; the
    // register reopens when it was open in the other mode.
    void SetRegisterMode(bool Cash);
    [[nodiscard]] bool CashMode() const;

private:
    std::unique_ptr<TINgPoCOMKasaBank> m_controller;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDKasaBank *DKasaBank();
