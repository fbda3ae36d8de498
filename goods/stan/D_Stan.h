#pragma once
// TDStan: the data module of the stock statements. The application makes it
// at start-up (ModuleClasses registers it under its name) and keeps it under
// "DStan". It owns one client dataset and shell per statement: all stock
// (cdsAll, ShellAll), the stock list of chosen warehouses (cdsLista,
// ShellLista), the negative stock on days (cdsMinusy, MinusyNaDzienShell),
// the current stock in chosen warehouses (cdsAktualnyrStanWyborMag,
// ShellAktualnyStan), the same by goods-tree branch
// (cdsAktualnyrStanWyborMagWgDrzewa, ShellAktualnyStanWgDrzewa), the
// price-list statement (cdsZestawienieCennikow, ShellZestawienieCennikow)
// and the product symbols (cdsSymbProdukcji, ShellSymbolePr); the filter
// containers of four of them, whose date items start on the last
// "ViewLastDni" days whenever their initial settings are restored; and the
// gross stock value of the movement statements.

#include "ui/DataModule.h"

#include <QString>

class TClientDataSetBrowseShell;
class TDataSet;
class TFilterConteners;
class TJSQLClientDataSet;
class TShellAll;
class TShellLista;
class TMinusyNaDzienShell;
class TShellAktualnyrStanWyborMag;
class TShellAktualnyrStanWyborMagWgDrzewa;
class TShellZestawienieCennikow;

class TDStan : public TDataModule {
public:
    explicit TDStan(TComponent *Owner = nullptr);

    // Owned by the module (its components).
    TJSQLClientDataSet *cdsAll, *cdsLista, *cdsMinusy;
    TJSQLClientDataSet *cdsAktualnyrStanWyborMag, *cdsAktualnyrStanWyborMagWgDrzewa, *cdsZestawienieCennikow;
    TJSQLClientDataSet *cdsSymbProdukcji;
    TShellAll *ShellAll;
    TShellLista *ShellLista;
    TMinusyNaDzienShell *MinusyNaDzienShell;
    TShellAktualnyrStanWyborMag *ShellAktualnyStan;
    TShellAktualnyrStanWyborMagWgDrzewa *ShellAktualnyStanWgDrzewa;
    TShellZestawienieCennikow *ShellZestawienieCennikow;
    TClientDataSetBrowseShell *ShellSymbolePr;
    TFilterConteners *FCStanAll, *FCStanLista, *FCAktualnyrStanWyborMag, *FCZestawienieCennikow;

    // Item 0 of a window's view combo is view mode 0 (every row), item 1
    // view mode 1 (stock other than zero); the statement is refreshed.
    void SetStanAllViewMode(int index);
    void SetStanListaViewMode(int index);
    void SetAktualnyStanViewMode(int index);
    static int StockViewModes(int index);

    // Every date item of the container: from today minus "ViewLastDni"
    // days (default 31) to today.
    static void InitDateFilters(TFilterConteners *filters);

    // wartosc_brt_r of the movement statements: the value with the VAT rate
    // of the goods' VAT id in the built-in table (an unknown id takes the
    // table's first entry), to four decimals.
    static double GrossStockValue(double value, int vatId);
    static void cdsStanAllCalcFields(TDataSet *dataSet);
    static void cdsStanListaCalcFields(TDataSet *dataSet);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDStan *DStan();
