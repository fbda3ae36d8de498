#pragma once
// TDBPlacesRachBankowe: the place of counterparties' bank accounts (5220).
// Its browse is the dictionary window over all accounts; its editor is the
// bank-accounts editor TERachBankowe over the accounts' edit shell, which
// holds the accounts of one counterparty: the one of the edited account,
// or for a new account the counterparty of the browse's current account
// (or the one set by ExecuteBankAccountsEditor). Delete refuses an account
// that documents name and that was verified.

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

class TClientDataSet;
class TShlERachBankowe;

class TDBPlacesRachBankowe : public TDBPlacesSlowniki {
    Q_OBJECT
public:
    TDBPlacesRachBankowe(TPersistentDataSetBrowseShell *Shell, TShlERachBankowe *EditShell);

    TPersistentDataSetShell *GetEditShell() override;
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool GUI_ExecuteEditor() override;
    bool GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option) override;

    // The counterparty whose accounts the next editor shows (empty: the
    // one of the edited account).
    QString KontrGUID;

    // The edit shell reads one counterparty's accounts (from its next
    // refresh); the edit shell.
    TShlERachBankowe *SetCounterpartyFilter(bool On);
    void SetCounterpartyGUID(const QString &GUID);
    // Puts the browse list (opened when closed) on the counterparty's
    // account of the kind; false when it has none.
    bool LocateAccount(const QString &GUID, int Kind);
    // "<bank><sep>Rach: <name><sep>Nr: <number>" of that account, a part
    // left out with its label when empty; empty without the account.
    void GetAccountText(const QString &GUID, int Kind, QString &Text, const QString &Separator);
    // DataSet becomes a cursor over the browse list showing only the
    // counterparty's accounts: bank, account name and number.
    void PrepareAccountsDataSet(TClientDataSet *DataSet, const QString &GUID);

private:
    TShlERachBankowe *m_editShell;
};

// Opens the bank-accounts editor over the accounts of one counterparty, on
// the account Idn when it is one of them; false when the place is not there
// or nothing was saved.
bool ExecuteBankAccountsEditor(const QString &KontrGUID, int Idn = 0);
