#pragma once
// The state of a cash desk for one report: the report's receipts and
// payments per salesman (a document without one counts under
// " pozostałe"), the denominations counted in the till and their sums, the
// report's previous balance, and the count kept in the report's opening
// balance ("Zapisz do BO": one "idn=count" line per counted denomination
// in its dotyczy). Every value is bound.

#include "settlements/cash/KasaBankController.h"

#include <QDate>
#include <map>

struct TCashStateRow {
    QString Handlowiec;
    Currency WN, MA, Saldo;
};

struct TDenomination {
    int Idn = 0;
    QString Nominal;
    Currency Factor;
    bool Bilon = false;
    int Ilosc = 0;
    [[nodiscard]] Currency Wartosc() const;
};

struct TCashReportItem {
    QString NrRaportu;
    QDate Date;
};

class TCashState {
public:
    // The controller is not owned.
    explicit TCashState(TINgPoCOMKasaBank *Controller) : m_controller(Controller) {}

    // The desk's reports (of its KP and KW), oldest first.
    [[nodiscard]] std::vector<TCashReportItem> Reports(int NrKasy) const;
    // The report's documents (neither deleted nor drafts) per salesman, by name.
    [[nodiscard]] std::vector<TCashStateRow> Summary(int NrKasy, const QString &NrRaportu) const;
    // The denominations of the base currency with the counts kept in the
    // report's opening balance.
    [[nodiscard]] std::vector<TDenomination> Denominations(int NrKasy, const QString &NrRaportu) const;
    // Keeps the counts in the report's opening balance; false when the
    // report has none (nothing is stored).
    bool StoreCounts(int NrKasy, const QString &NrRaportu, const std::vector<TDenomination> &Counts) const;
    // Coins, banknotes and all.
    static void Sums(const std::vector<TDenomination> &Counts, Currency &Coins, Currency &Notes, Currency &All);
    // The counts as the opening balance keeps them, and read back.
    static QString CountsText(const std::vector<TDenomination> &Counts);
    static std::map<int, int> ParseCounts(const QString &Text);

    static inline const QString Others = QStringLiteral(" pozostałe");
    static inline const QString Title = QStringLiteral("Rozliczenie kasy - zestawienie zbiorcze wpłat od handlowców");

private:
    TINgPoCOMKasaBank *m_controller;
};
