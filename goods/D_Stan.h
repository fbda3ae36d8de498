#pragma once
// TDStan: the data module of the stock statements computed from warehouse
// movements. The application makes it at start-up (ModuleClasses registers
// it under its name) and keeps it under "DStan". It owns one client dataset
// and shell per statement: all stock (cdsAll, ShellAll), the stock list of
// chosen warehouses (cdsLista, ShellLista) and the negative stock on days
// (cdsMinusy, MinusyNaDzienShell).

#include "ui/DataModule.h"

class TJSQLClientDataSet;
class TShellAll;
class TShellLista;
class TMinusyNaDzienShell;

class TDStan : public TDataModule {
public:
    explicit TDStan(TComponent *Owner = nullptr);

    // Owned by the module (its components).
    TJSQLClientDataSet *cdsAll, *cdsLista, *cdsMinusy;
    TShellAll *ShellAll;
    TShellLista *ShellLista;
    TMinusyNaDzienShell *MinusyNaDzienShell;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDStan *DStan();
