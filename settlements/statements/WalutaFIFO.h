#pragma once
// TDWalutaFIFO: the currency FIFO of one cash desk or bank account run by
// the server (banki_fifo_nalicz, banki_fifo_usun), each in one unit. The
// period start is the register's opening balance date in the fiscal year
// of the date (no lower bound without one); a date outside the current
// fiscal year is refused before the server is asked.

#include "settlements/cash/KasaBankController.h"

#include <memory>

class TClientDataSet;

struct TFifoOutcome {
    bool Done = false;
    int Documents = 0, Matches = 0;
    Currency Difference;
    QString Message;    // what the user is told
};

class TDWalutaFIFO {
public:
    // The controller is not owned.
    explicit TDWalutaFIFO(TINgPoCOMKasaBank *Controller) : m_controller(Controller) {}

    // Differences of the register up to Date (Cash: a desk, else a bank account).
    TFifoOutcome Nalicz(bool Cash, int NrKasy, const QDate &Date);
    // Matches and differences of the register removed from Date on.
    TFifoOutcome Usun(bool Cash, int NrKasy, const QDate &Date);

    // The matches of one document read by its key: for an income side
    // (kinds 20, 22, 36, 38) the documents that consumed it, for an outgo
    // (21, 37, 63) the incomes it consumed; date, statement, position,
    // currency amount, rate and base-currency value. Null for any other
    // kind.
    static std::unique_ptr<TClientDataSet> Matches(const QString &GUID, int Rodzaj);
    static inline const QString MatchesCaption = QStringLiteral("Naliczone różnice kursowe...");

    static inline const QString OutsidePeriodText =
        QStringLiteral("Wybrana data nie należy do ustawionego okresu obrachunkowego.");
    static inline const QString DoneText = QStringLiteral("Operację naliczenia różnic kursowych zakończono pomyślnie");
    static inline const QString NoDataText = QStringLiteral("Brak danych rozchodowych do przetwarzania!");
    static inline const QString RemovedText =
        QStringLiteral("Operację usunięcia naliczeń różnic kursowych zakończono pomyślnie");
    static inline const QString NothingToRemoveText = QStringLiteral("Brak naliczeń różnic kursowych do usunięcia!");

private:
    QDate periodStart(bool Cash, int NrKasy, const QDate &Date) const;
    TINgPoCOMKasaBank *m_controller;
};
