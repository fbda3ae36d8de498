#pragma once
// TFDBCSlowniki: the common browse window of the dictionaries ("Słowniki")
// and of the registers whose own window is not in the program yet. It is
// the register browse window over the place's shell; New, Edit and Delete
// go through the place (GUI_Edit), so that the place's editor, its delete
// check and its refresh after the edit apply. Delete shows only where the
// place allows deleting. RunDataAction is the one handler of the data
// commands, which routes each by the dictionary shown and the user's rights.

#include "bases/F_DBChild.h"

class IDBPlacesPersistant;

class TFDBCSlowniki : public TFDBChild {
    Q_OBJECT
public:
    // The place is not owned; it outlives the window.
    explicit TFDBCSlowniki(IDBPlacesPersistant *place, QWidget *owner = nullptr);

    // The codes of the data commands RunDataAction takes.
    enum TDataActionCode : int { daNew = 17, daEdit = 18, daDelete = 19, daApply = 26, daCancel = 27 };
    // Nothing without a dataset. New, Edit and Delete open the place's
    // editor in the command's mode (3, 2, 1): counterparties' bank accounts
    // only from the command's level of "K_RACHUNKI_BN" on (below it nothing
    // happens), the chart of accounts (5600) never deletes from here, a
    // read-only dictionary never edits. Apply sends the dataset's cached
    // changes and reads it again; Cancel drops them.
    void RunDataAction(int Code);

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
    // A register command under a right key: allowed unless the key is
    // defined for the user and the user's level of it is 0 (never without a
    // user).
    static bool CommandAllowedUnlessDenied(const QString &key);

private:
    // Counterparties' bank accounts: New, Edit and Delete need levels 2, 3
    // and 5 of "K_RACHUNKI_BN" (disabled below them), and the grid shows
    // unverified accounts yellow, failed ones red, inactive ones struck out.
    bool isBankAccounts() const;
    bool allowedByBankRight(TGUIPresentType Type) const;
    // The chart of accounts' place: New and Edit only.
    static constexpr int AccountsPlaceId = 5600;

    IDBPlacesPersistant *m_place;
};
