#pragma once
// TDGrupyHR: the data module of groups of persons. The application makes it
// at start-up (ModuleClasses registers it under its name) and keeps it
// under "DGrupyHR". It holds the list of groups (TShellGrupyHR: every row
// of osoby with group_type 2, sorted by name), which the groups place
// browses; one group with its members is edited through a TGroupEdit
// (persons/GrupyHR.h) made per edit.

#include "ui/DataModule.h"

class TDescribedShell;
class TJSQLClientDataSet;

class TDGrupyHR : public TDataModule {
public:
    explicit TDGrupyHR(TComponent *Owner = nullptr);

    TJSQLClientDataSet *cdsGrupyHR = nullptr;
    TDescribedShell *ShellGrupyHR = nullptr;
};

// The class name of the groups list.
inline const QString ShellGrupyHRClass = QStringLiteral("TShellGrupyHR");

// The module of the run; nullptr until it is made or when its creation failed.
TDGrupyHR *DGrupyHR();
