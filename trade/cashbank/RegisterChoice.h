#pragma once
// TRegisterChoice: the choice of the cash desk (group 6) or the bank account
// (group 9) a cash document or bank statement is for. A user who is not an
// administrator chooses only among the cash desks he may take in or pay out
// of (upr_kp > 0 or upr_kw > 0); when exactly one register is left it is
// the answer without a dialog; none tells the user; several are offered in
// the list choice. The lists' filters are removed afterwards.

#include <QString>

#include <functional>

class TDataSet;

class TRegisterChoice {
public:
    static constexpr int GroupCash = 6;
    static constexpr int GroupBank = 9;
    static inline const QString NoCashDesk = QStringLiteral("Brak pozycji w słowniku Kas");
    static inline const QString NoBankAccount = QStringLiteral("Brak pozycji w słowniku Banków");

    // The cash desks (with upr_kp, upr_kw and idn) and the bank accounts
    // (with nieaktywna and idn); not owned.
    TDataSet *CashDesks = nullptr;
    TDataSet *BankAccounts = nullptr;
    bool Administrator = false;
    // The list choice over the list as it stands (filtered, on its current
    // row) with the caption: true on OK, the chosen row current.
    std::function<bool(TDataSet *List, const QString &Caption)> ChooseFromList;

    // The register of the group: true and its "idn" in Number; Number is
    // also the bank account the choice starts on.
    bool Choose(int Group, const QString &Caption, int &Number);

private:
    bool chooseCashDesk(const QString &Caption, int &Number);
    bool chooseBankAccount(const QString &Caption, int &Number);
};
