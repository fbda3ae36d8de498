#pragma once
// TLWalutyKursy: the window "Waluty i ich kursy": the currency list with
// the currencies' flags beside the current currency's rate history (newest
// first), its description and symbol, and the rate table shown. It browses
// the rates and is the rate chooser:
//  - mode 0 (lmBrowse): list and history, the button panel with "OK";
//  - mode 1 (lmChooseCurrency): a currency and a rate, "Wybierz", the
//    button panel hidden;
//  - mode 2 (lmChooseRate): a rate of one currency, "Wybierz", the history
//    filling the window, the list hidden.
// "Nowa pozycja" and "Edycja pozycji" open the rate editor (for a foreign
// currency only); "Przejdź do aktualnego kursu" goes to yesterday's rate,
// asking for it when missing; the list button stores a currency list read
// from the local file into the server's empty list.
//
// With a current rate table (the module's CurrentRateTable) the history
// shows that table's rates and "Tabelka kursów: <name>"; without one it
// shows every table's and the label is hidden.

#include "ui/Form.h"

#include "core/DateTime.h"

class QAction;
class QLabel;
class QToolBar;
class TButton;
class TDataSource;
class TDWaluty;
class TGridList;
class TPanel;

// The answers of ShowCurrencyRatesWindow and ChooseCurrencyRate.
inline constexpr int ChooseRateChosen = 1;
inline constexpr int ChooseRateCancelled = 2;

class TLWalutyKursy : public TDialogForm {
    Q_OBJECT
public:
    enum TMode : int { lmBrowse = 0, lmChooseCurrency = 1, lmChooseRate = 2 };

    // Over the module (the run's module when none is given).
    explicit TLWalutyKursy(TDWaluty *Module = nullptr, QWidget *owner = nullptr);
    ~TLWalutyKursy() override;

    // Sets the mode, the label of the rate table, opens the rates, goes to
    // the currency and its history (to the day when it is above 1). Does
    // not show the window.
    void Prepare(int Mode, int Currency, TDateTime Day);
    // Prepare, then shows the window modally; after "OK"/"Wybierz" the
    // currency, the history row's day, rate and table number are handed
    // back and ChooseRateChosen answered, else ChooseRateCancelled.
    int Run(int Mode, int &Currency, TDateTime &Day, QString &TableNumber, double &Rate);

    int Mode() const { return m_mode; }
    // The current currency's IDN (-1 without one).
    int CurrentCurrency() const;
    // Reopens the history and filters it by the current rate table.
    void RefreshHistory();
    // Goes to the history row of the day; false when there is none.
    bool LocateDay(TDateTime Day);
    // "Przejdź do aktualnego kursu".
    void GoToCurrentRate();
    // "Nowa pozycja" (TEData::ModeAppend) and "Edycja pozycji" (ModeEdit).
    void EditRate(int EditorMode);
    // The list button: the local currency list into the server's empty list.
    void StoreList();

    TGridList *GL;        // currencies
    TGridList *GLKursy;   // the rate history
    TDataSource *DSWaluty, *DSKursy;
    QLabel *LOpis, *LSymbol, *LTabKurs;
    TPanel *PanelButtons;
    TButton *ChoiceBtn, *CloseCancelBtn, *ListBtn;
    QToolBar *ToolBar;
    QAction *ActionNew, *ActionEdit, *ActionDelete, *ActionCurrentRate;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitListWidth();
    void currencyChanged();
    void updateActions();

    TDWaluty *m_module;
    QWidget *m_listPanel;
    int m_mode = lmBrowse;
    int m_shownCurrency = -2;   // the currency whose rates show
};

// The functions below work on the given module, or on the run's module
// when none is given (ChooseRateCancelled without one).
// Creates the window, runs it and frees it.
int ShowCurrencyRatesWindow(int Mode, int &Currency, TDateTime &Day, QString &TableNumber, double &Rate,
                            TDWaluty *Module = nullptr);
// The window in mode 0 on yesterday's rates of the current currency.
int BrowseCurrencyRates(TDWaluty *Module = nullptr);
// A rate of the currency: for the base currency (0) its information and
// ChooseRateCancelled; otherwise the window in mode 2. The day, rate and
// number come in and, when chosen, go out.
int ChooseCurrencyRate(int Currency, TDateTime &Day, double &Rate, QString &TableNumber, TDWaluty *Module = nullptr);
