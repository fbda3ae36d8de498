#pragma once
// TERachBankowe: "Edycja rachunków bankowych", the editor of counterparties'
// bank accounts over the accounts' edit shell of the general dictionaries
// (TShlERachBankowe on cdsERachBankowe): the list of accounts with the
// detail of the current one, and a panel of banks that filters the list.
//
// Typing a number checks it (TRachBankowe::IsValidAccountNumber) and
// recognises the bank from its settlement number; "Wybierz bank" chooses
// the bank of a number that is not a complete national one. An account
// that documents name and that was verified keeps its number, bank and
// kind; new accounts need level 2 of "K_RACHUNKI_BN", changes of stored
// ones level 3, deletes level 5. Saving checks that no other counterparty
// owns a changed number, applies, then has every changed account with a
// valid number verified on the company-data service (TBankAccountVerifier,
// a busy window with a cancel) and reads the accounts again.
//
// Grid colours: never verified yellow, verified without "OK" red, inactive
// struck out.

#include "bases/EData.h"

#include <functional>
#include <memory>

class QLabel;
class QWidget;
class TButton;
class TClientDataSet;
class TDataSource;
class TDBEdit;
class TDBInstantCheckBox;
class TGridList;
class TShlERachBankowe;

class TERachBankowe : public TEData {
    Q_OBJECT
public:
    // The row of the bank panel that stands for every bank.
    static inline const QString AllBanksGUID = QStringLiteral("{5DBFF4A0-AE77-11D5-BBF3-00304F0596A6}");

    explicit TERachBankowe(QWidget *owner = nullptr);
    ~TERachBankowe() override;

    TGridList *GLRachunki;      // the accounts
    TGridList *GLBanki;         // the bank panel
    QWidget *PanelBanki;
    TDBEdit *ENazwaKonta, *ENrRachunku, *ESWIFT;
    QWidget *ERodzaj, *EWaluta;
    TDBInstantCheckBox *CBNieaktywny;
    QLabel *LBank, *LDataWeryfikacji, *LStatusWeryfikacji;
    TButton *BWybierzBank;
    QAction *ActionPokazBanki, *ActionWybierzBank, *ActionPokazLog;

    // The bank panel's list (a copy of the banks and the all-banks row).
    TClientDataSet *BankList() const { return m_banks.get(); }
    // Filters the accounts by the bank of the panel's row (the all-banks
    // row removes the filter).
    void FilterByBank(const QString &BankGUID);
    // The number of the current row was typed: checks it and recognises
    // its bank.
    void NumberChanged(const QString &Number);
    // Chooses the bank of the current account; true when one was chosen.
    bool ChooseBank();
    // Saving as the class comment says; false when it stopped.
    bool SaveAccounts();
    // Whether the current row may be changed by this user now.
    bool CurrentRowEditable() const;

    // The bank choice (the bank definitions' place by default): the chosen
    // GUID in Key; false when cancelled.
    std::function<bool(QString &Key)> OnChooseBank;
    // Accounts verified by the last save.
    int VerifiedCount() const { return m_verified; }

    void ExecuteNew() override;
    void ExecuteDelete() override;

protected:
    void BindData() override;
    bool ApplyUpdates() override;
    void CancelUpdates() override;
    void UpdateActions() override;

private:
    TDataSet *accounts() const;
    void currentRowChanged();
    void loadBanks();
    void setBank(const QString &GUID);

    std::unique_ptr<TClientDataSet> m_banks;
    TDataSource *m_banksSource;
    QString m_shownNumber;
    QString m_bankFilter;
    int m_verified = 0;
    bool m_recognising = false;
};
