#pragma once
// What the edit copy's engine asks of its windows: the shortage dialog, the
// warehouse choice, the check-mark choice over a list and the new
// document's wizard. The edit copy's
// windows install it (RegisterTradeEditorsWindows); while none is installed
// nothing is chosen and a shortage is not accepted.

#include "services/ServiceRegistry.h"

class QString;
class TDataSet;
class TPersistentDataSetShell;
class TNgEWizard;

class IEditCopyWindows {
public:
    virtual ~IEditCopyWindows() = default;
    // The shortage dialog over the shortage rows: the list only, or with the
    // repair; true on OK.
    virtual bool Shortages(TDataSet *Rows, bool ListOnly) = 0;
    // The choice of a warehouse (caption, the current number in, the chosen
    // one out); false when cancelled.
    virtual bool ChooseWarehouse(const QString &Caption, int &Warehouse) = 0;
    // The check-mark choice over a shell's rows (its CheckFieldName); true
    // on OK.
    virtual bool ChooseChecked(const QString &Caption, TPersistentDataSetShell *Shell) = 0;
    // The new document's wizard over its object; true when it ended with OK.
    virtual bool NewDocumentWizard(TNgEWizard &Wizard) = 0;
};

// The installed windows; nullptr when none are.
inline IEditCopyWindows *EditCopyWindows() { return Services::Get<IEditCopyWindows>(); }
