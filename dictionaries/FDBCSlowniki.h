#pragma once
// TFDBCSlowniki: the common browse window of the dictionaries ("Słowniki")
// and of the registers whose own window is not in the program yet. It is
// the register browse window over the place's shell; New, Edit and Delete
// go through the place (GUI_Edit), so that the place's editor, its delete
// check and its refresh after the edit apply. Delete shows only where the
// place allows deleting.

#include "bases/F_DBChild.h"

class IDBPlacesPersistant;

class TFDBCSlowniki : public TFDBChild {
    Q_OBJECT
public:
    // The place is not owned; it outlives the window.
    explicit TFDBCSlowniki(IDBPlacesPersistant *place, QWidget *owner = nullptr);

    void ExecuteNew() override;
    void ExecuteEdit() override;
    void ExecuteDelete() override;
    bool GetPresentEnabled(TGUIPresentType Type) const override;

    // "Pokaż LOG systemowy dla tej pozycji": the activity log of the current
    // record (for counterparties' bank accounts, of the account's
    // counterparty); shown for places 5220, 5910 and 5940 and for shells
    // that log their record actions.
    QAction *ActionShowLOGFrokKey;
    void ActionShowLOGFrokKeyExecute();

protected:
    void ShellChanged() override;

private:
    // Counterparties' bank accounts: New, Edit and Delete need levels 2, 3
    // and 5 of "K_RACHUNKI_BN" (disabled below them), and the grid shows
    // unverified accounts yellow, failed ones red, inactive ones struck out.
    bool isBankAccounts() const;
    bool allowedByBankRight(TGUIPresentType Type) const;

    IDBPlacesPersistant *m_place;
};
