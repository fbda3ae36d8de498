#pragma once
// TDTowary: the data module of goods and services. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DTowary". Every dataset is
// owned by the module, each with its shell:
//   cdsTowary             ShellTowary         the goods register (key "GUID", alias "T")
//   cdsETowary            ShellETowary        one goods card edited; its master is the register
//   cdsTowaryGrupujace    ShlTowaryGrupujace  the grouping cards
// Without a database connection the datasets stay closed.

#include "ui/DataModule.h"

class TClientDataSetBrowseShell;
class TJSQLClientDataSet;
class TShellETowary;
class TShellTowary;

class TDataSet;

class TDTowary : public TDataModule {
public:
    explicit TDTowary(TComponent *Owner = nullptr);

    // The register's columns as a list shows them: the card's symbol, name,
    // kind, unit, VAT, prices and status first, with their Polish labels;
    // the keys and marks hidden. The register applies them when it opens.
    static void ApplyRegisterColumns(TDataSet *ds);

    TJSQLClientDataSet *cdsTowary = nullptr;
    TJSQLClientDataSet *cdsETowary = nullptr;
    TJSQLClientDataSet *cdsTowaryGrupujace = nullptr;
    TShellTowary *ShellTowary = nullptr;
    TShellETowary *ShellETowary = nullptr;
    TClientDataSetBrowseShell *ShlTowaryGrupujace = nullptr;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDTowary *DTowary();
