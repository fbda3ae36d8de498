#pragma once
// The edit copy's dialogs as a test answers them: each answer a test sets,
// and false for the ones it leaves empty.

#include "trade/editors/EditCopyWindows.h"

#include <QString>
#include <functional>

class EditCopyWindowsStub : public IEditCopyWindows {
public:
    std::function<bool(TDataSet *Rows, bool ListOnly)> OnShortages;
    std::function<bool(const QString &Caption, int &Warehouse)> OnChooseWarehouse;
    std::function<bool(const QString &Caption, TPersistentDataSetShell *Shell)> OnChooseChecked;
    std::function<bool(TNgEWizard &Wizard)> OnWizard;

    bool Shortages(TDataSet *Rows, bool ListOnly) override { return OnShortages && OnShortages(Rows, ListOnly); }
    bool ChooseWarehouse(const QString &Caption, int &Warehouse) override
    {
        return OnChooseWarehouse && OnChooseWarehouse(Caption, Warehouse);
    }
    bool ChooseChecked(const QString &Caption, TPersistentDataSetShell *Shell) override
    {
        return OnChooseChecked && OnChooseChecked(Caption, Shell);
    }
    bool NewDocumentWizard(TNgEWizard &Wizard) override { return OnWizard && OnWizard(Wizard); }
};
