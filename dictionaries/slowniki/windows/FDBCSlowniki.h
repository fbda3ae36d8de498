#pragma once
// TFDBCSlowniki: the browse window of the dictionaries ("Słowniki") and of
// the registers whose own window is not in the program yet: the register
// window of the framework with the dictionaries' own rules (a read-only
// dictionary, counterparties' bank accounts, the chart of accounts).

#include "places/FDBCRegister.h"

class TFDBCSlowniki : public TFDBCRegister {
    Q_OBJECT
public:
    // The place is not owned; it outlives the window. A dictionary place
    // marked ReadOnly makes the window browse only.
    explicit TFDBCSlowniki(IDBPlacesPersistant *place, QWidget *owner = nullptr);

protected:
    // Counterparties' bank accounts: New, Edit and Delete need levels 2, 3
    // and 5 of "K_RACHUNKI_BN" (disabled below them); the chart of accounts
    // (5600) never deletes from here; an edit-only dictionary makes nothing new.
    [[nodiscard]] bool CommandAllowed(TGUIPresentType Type) const override;
    // Also the bank accounts (5220) and places 5910 and 5940.
    [[nodiscard]] bool LogsRecords() const override;
    // For counterparties' bank accounts, the account's counterparty.
    [[nodiscard]] QString LogRecordKey() const override;

private:
    bool isBankAccounts() const;
    // The chart of accounts' place: New and Edit only.
    static constexpr int AccountsPlaceId = 5600;
};
