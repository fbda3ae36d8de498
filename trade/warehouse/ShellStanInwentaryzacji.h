#pragma once
// TShellStanInwentaryzacji: the book stock of one warehouse on a
// stock-taking date, one row per goods item (idntowr, ilosc, cena_zakupu,
// cenaewid, nazwa, symbol, lokalizacja): the warehouse's non-temporary
// movements whose position's receipt date lies between the opening-balance
// date and the stock-taking date, both included. The opening-balance date
// is the latest receipt date of an opening-balance position (kind 51);
// without one it reads 17 April 1967 and every movement up to the
// stock-taking date counts, also older ones. Each refresh asks the
// stock-taking date ("Podaj datę inwentaryzacji"); a cancelled question
// refuses the refresh (Aborted).

#include "core/DateTime.h"
#include "shells/ClientDataSetBrowseShell.h"

class TShellStanInwentaryzacji : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    static inline const QString DateQuestion = QStringLiteral("Podaj datę inwentaryzacji");

    explicit TShellStanInwentaryzacji(TComponent *owner = nullptr);

    TDateTime StockTakingDate;   // today when made
    TDateTime OpeningDate = 0;   // worked out at each refresh
    bool HasOpeningBalance = false;
    int Magazyn = 0;

    void GetDefaultSQL(QString &sql) override;
    void Data_PrepareSQLBeforeFilter() override;
    // The opening-balance date as the refresh works it out; whether an
    // opening balance gave it.
    static TDateTime OpeningBalanceDate(bool *Found = nullptr);
};
