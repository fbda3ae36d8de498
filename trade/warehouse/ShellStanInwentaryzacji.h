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
//
// As the request source of a document controller (a new stock-taking
// document, kind 39) it lets the controller insert a document and fills
// the new document's positions from the stock (FillStockTakingPositions);
// it refuses editing and deleting.

#include "core/DateTime.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "shells/RecordActionQuery.h"

#include <memory>

class TINgPoCOM;

class TShellStanInwentaryzacji : public TClientDataSetBrowseShell, public IRecordActionQuery {
    Q_OBJECT
public:
    static inline const QString DateQuestion = QStringLiteral("Podaj datę inwentaryzacji");
    static inline const QString FillText = QStringLiteral("Uzupełnianie pozycji dokumentów");
    // Position, rows, the goods' symbol.
    static inline const QString FillStepText = QStringLiteral("Pozycja %1 z %2 (%3)");

    explicit TShellStanInwentaryzacji(TComponent *owner = nullptr);
    // The shell over a client dataset of its own (owned by the shell) on the
    // work connection, ready for Refresh.
    static std::unique_ptr<TShellStanInwentaryzacji> CreateWithDataSet(TComponent *owner = nullptr);

    TDateTime StockTakingDate;   // today when made
    TDateTime OpeningDate = 0;   // worked out at each refresh
    bool HasOpeningBalance = false;
    int Magazyn = 0;

    void GetDefaultSQL(QString &sql) override;
    void Data_PrepareSQLBeforeFilter() override;
    // The opening-balance date as the refresh works it out; whether an
    // opening balance gave it.
    static TDateTime OpeningBalanceDate(bool *Found = nullptr);

    // For an insert (edit mode 3) into the controller's open positions: the
    // header's dates of issue, sale and receipt take the stock-taking date,
    // then one position per stock row: counted quantity (ilosc) 0, the book
    // quantity in iloscbylo and iloscjest (quantity decimals of the
    // document settings), the goods' book price when the setting
    // "PrzypisywacCenyEwidDoINWENT" is on, else its purchase price, and the
    // goods' location. The busy window counts the rows (its text every
    // rows/100, at least every 10 rows). The controller keeps the prices
    // while it fills (KeepCopiedPrices); a failure propagates with the
    // positions appended so far, the flag and the busy window restored.
    void FillStockTakingPositions(int EditMode, TINgPoCOM *Controller);
    // The step of the busy window's text for the number of stock rows.
    static int FillStep(int Rows);

    bool QueryBeforeAction(int EditMode, QObject *Controller) override;
    bool QueryAfterAction(int EditMode, QObject *Controller) override;
    bool QueryDuringAction(int EditMode, QObject *Controller) override;
};
