#pragma once
// TDZlecKontrakt: the data module of cost orders and contracts. The
// application makes it at start-up (ModuleClasses registers it under its
// name) and keeps it under "DZlecKontrakt". It owns the cost orders' and
// the contracts' lists with their browse shells (keyed by GUID), bound and
// opened on the working connection when the module is made or, made
// before the logon, when Prepare is first called; the cost orders' list
// starts on the active view.

#include "ui/DataModule.h"

class TClientDataSetBrowseShell;
class TJSQLClientDataSet;

class TDZlecKontrakt : public TDataModule {
public:
    explicit TDZlecKontrakt(TComponent *Owner = nullptr);

    // Binds and opens the lists on the working connection once; false
    // while there is none.
    bool Prepare();

    // 0 all cost orders, 1 the active ones (TCostOrders::TView); the list
    // is read again.
    void SetView(int View);
    int View() const { return m_view; }

    // Owned by the module (its components).
    TJSQLClientDataSet *cdsZlec, *cdsKontrakty;
    TClientDataSetBrowseShell *ShellZlec, *ShellKontrakty;

private:
    int m_view = 1;
    bool m_prepared = false;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDZlecKontrakt *DZlecKontrakt();
