#pragma once
// The bank statement's own commands: its positions numbered again and the
// statement moved to another own bank account. Each is one statement with
// every value bound (the statement number typed by a user never becomes
// SQL); the documents' guard on the server judges each changed document
// (rights, closed periods, posted documents) and refuses the whole change.

#include "settlements/cash/KasaBankController.h"

#include <memory>

class TClientDataSet;

class TStatementCommands {
public:
    // The connection is not owned.
    explicit TStatementCommands(TSQLConnection *Connection) : m_connection(Connection) {}

    // Positions 1, 2, 3 ... in the order of idn among the statement's bank
    // lines (kinds 36, 37, 38, 63) of that date, number and account that
    // are not deleted; the number of lines renumbered.
    int Renumber(int NrKasy, const QString &NrRaportu, const QDate &Date);
    // The statement's approved (not draft), not deleted bank lines of that
    // date and number moved from the account OldNrKasy to NewNrKasy; the
    // number of lines moved.
    int ChangeBank(int OldNrKasy, int NewNrKasy, const QString &NrRaportu, const QDate &Date);

    // The bank accounts' opening balances of the fiscal year Year from
    // their balances of the year before, by the server: the year's
    // opening-balance lines that exist already; the balances made (the
    // server refuses a year that has them); the proposal per account
    // (bank, name, balance, date, lines of the year before, bank's name,
    // account number), in a list owned by the caller.
    int OpeningBalancesInYear(int Year);
    int GenerateOpeningBalances(int Year);
    static std::unique_ptr<TClientDataSet> OpeningBalancesProposal(int Year);
    static inline const QString OpeningBalanceExistsText = QStringLiteral(
        "Bilans otwarcia następnego roku już istnieje.\rAby wygenerować go ponownie należy usunąć już istniejące zapisy");

    static inline const QString RenumberQuestion = QStringLiteral("Czy wykonać przenumerowanie ?");
    static inline const QString RenumberConfirmation =
        QStringLiteral("Czy potwierdzasz przenumerowanie dla wyciągu \"%1\" z dn. %2 ?");
    static inline const QString RenumberedText = QStringLiteral("Przenumerowanie zakończone pomyślnie");
    static inline const QString ChangeBankCaption =
        QStringLiteral("Zmiana rachunku bankowego - dla wybranego wyciągu");

private:
    TSQLConnection *m_connection;
};
