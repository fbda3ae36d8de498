#pragma once
// TDTowary: the data module of goods and services. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DTowary". Every dataset is
// owned by the module, each with its shell:
//   cdsTowary             ShellTowary         the goods register (key "GUID", alias "T")
//   cdsETowary            ShellETowary        one goods card edited; its master is the register
//   cdsTowaryGrupujace    ShlTowaryGrupujace  the grouping cards
//   qrCennik              none                the sales prices of one goods, net and gross
//   qrTowrPo              TowaryPoBrowse      the stock of one goods per warehouse
//   cdsBraki              none                the goods below their minimum in a warehouse
//   cdsEECeny             ShlEECeny           price-list edit rows (margins, mark-ups)
//   (bound by its window) ShlECennik          price-list rows of the person's classes
//   cdsZamienniki         ShlZamienniki       substitutes of one goods with stock
//   cdsEZamienniki        ShlEZamienniki      substitutes being edited
//   cdsPrezliczniki       ShlPrzeliczniki     unit converters
//   cdsZestStan_mag_towaru ShlZestStan_mag_towaru  stock per warehouse over a period
//   cdsETowrng_instancje  ShellTowrInstancje  instances of one goods
//   cdsOferty             ShlOferty           the offers of one goods and/or counterparty (place 5513)
// Without a database connection the datasets stay closed.

#include "ui/DataModule.h"

#include <QDate>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class TClientDataSet;
class TClientDataSetBrowseShell;
class TJSQLClientDataSet;
class TShellETowary;
class TShellTowary;

class TDataSet;
class TShlEECeny;
class TShlECennik;
class TShlEZamienniki;
class TShlPrzeliczniki;
class TShlZamienniki;
class TShlZestStan_mag_towaru;
class TShellTowrInstancje;
class TPersistentDataSetShell;
class TTowaryPoBrowse;
class ISilosExchange;
class TFilterConteners;

class TDTowary : public TDataModule {
public:
    explicit TDTowary(TComponent *Owner = nullptr);
    ~TDTowary() override;

    // The register's columns as a list shows them: the card's symbol, name,
    // kind, unit, VAT, prices and status first, with their Polish labels;
    // the keys and marks hidden. The register applies them when it opens.
    static void ApplyRegisterColumns(TDataSet *ds);

    TJSQLClientDataSet *cdsTowary = nullptr;
    TJSQLClientDataSet *cdsETowary = nullptr;
    TJSQLClientDataSet *cdsTowaryGrupujace = nullptr;
    TShellTowary *ShellTowary = nullptr;
    TShellETowary *ShellETowary = nullptr;
    TClientDataSetBrowseShell *ShlTowaryGrupujace = nullptr;

    // ---- prices, stock, companions and instances of one goods

    // The datasets and shells (owned by the module).
    TJSQLClientDataSet *qrCennik = nullptr;
    TJSQLClientDataSet *qrTowrPo = nullptr;
    TJSQLClientDataSet *cdsBraki = nullptr;
    TJSQLClientDataSet *cdsEECeny = nullptr;
    TJSQLClientDataSet *cdsZamienniki = nullptr;
    TJSQLClientDataSet *cdsEZamienniki = nullptr;
    TJSQLClientDataSet *cdsPrezliczniki = nullptr;
    TJSQLClientDataSet *cdsZestStan_mag_towaru = nullptr;
    TJSQLClientDataSet *cdsETowrng_instancje = nullptr;
    TTowaryPoBrowse *TowaryPoBrowse = nullptr;
    TShlEECeny *ShlEECeny = nullptr;
    TShlECennik *ShlECennik = nullptr;
    TShlZamienniki *ShlZamienniki = nullptr;
    TShlEZamienniki *ShlEZamienniki = nullptr;
    TShlPrzeliczniki *ShlPrzeliczniki = nullptr;
    TShlZestStan_mag_towaru *ShlZestStan_mag_towaru = nullptr;
    TShellTowrInstancje *ShellTowrInstancje = nullptr;
    // The filters of the stock per warehouse over a period ("magazyn" one
    // number or an IN list, "DataOd", "DataDo", "kontrGUID",
    // "akwizytorGUID", "rodzaj"), stored under "cdsZestStan_mag_towaru".
    TFilterConteners *FCZestStan_mag_towaru = nullptr;
    // Sets those filters: the warehouses (one: equal, more: IN), the period,
    // and the counterparty, agent and kind when not empty (-1: every kind).
    void SetZestStanFilters(const QList<int> &magazyny, const QDate &od, const QDate &doDnia,
                            const QString &kontrGUID = QString(), const QString &akwizytorGUID = QString(),
                            int rodzaj = -1);

    // "Ceny brutto w cenniku": the price-list prices are gross.
    bool CenyBrutto = false;
    // Reads the gross flag ("Ceny brutto w cenniku", path "OPNGINFOPATH").
    void Prepare();
    // Whether the user may see purchase prices (right "cennik|cenyzakupu").
    [[nodiscard]] bool CanSeePurchasePrices() const;
    // Hides cenaewid and cenazkpnet of the register for a user who may not see them.
    void HidePurchasePrices();

    // The sales prices of one goods: class, currency, the price in the home
    // currency (CenaOrig) and CenaPLN / CenaBrtPLN net and gross by the
    // goods' VAT rate (gross = net x (10000 + rate in hundredths of a
    // percent) / 10000, to the grosz, halves away from zero; with gross
    // prices in the price list the stored price is the gross one). A user
    // without the purchase-price right gets no purchase rows from the
    // server. A price in a currency without a current rate has no home price.
    static QString CennikStatement(const QString &towarGUID, bool purchaseVisible, bool cenyBrutto,
                                   const QString &personGUID);
    void OpenCennik(const QString &towarGUID);

    // The stock panel of one goods per warehouse; with a warehouse list
    // only those warehouses ("" every warehouse).
    static QString StockPanelStatement(const QString &towarGUID, const QString &warehouseList);
    // The warehouses the user may see in the stock panel: empty for every
    // warehouse (the right "Towary_dolny_panel_widoczne_wszystkie_magazyny",
    // or no warehouse rights kept), else the comma list of those he may
    // receive or issue in; a user with none gets "-1" (no warehouse).
    static QString StockPanelWarehouses();
    // The same from given caches and level of that right (tests).
    static QString StockPanelWarehousesFrom(const class TRightCaches *caches, int allLevel);
    // "Brak klucza towaru." for an empty key, then the panel of the goods.
    void OpenStockPanel(const QString &towarGUID);

    // The goods (kind 0) of the warehouse whose potential quantity lies
    // below their minimum, with those that have no stock row there.
    static QString BrakiStatement(int magazyn);
    void OpenBraki(int magazyn);

    // Asks "Czy chcesz wprowadzić nową pozycję ?", then copies the card
    // (empty: the edited card) the given number of times with the options
    // the settings give; the GUID of the last copy, empty when none was made.
    QString CloneTowar(const QString &towarGUID, int copies);
    // The cloning options: given the ticked ones ("CENNIK", "TRANSL",
    // "OFERTY", "CECHY", "DOKUMENTY" from the settings), lets the user
    // change them; false cancels. By default the screen service's list of
    // ticked entries.
    std::function<bool(QStringList &options)> ChooseCloneOptions;
    // The options the settings tick, in the server's order.
    static QStringList CloneOptionsFromSettings();
    // The server's card calculation of the edited card (zelto_towr_tool):
    // its inputs sent, its results written into the card.
    void RunEditCalc();

    // The export of order positions to the outside warehouse system
    // (dates asked, positions chosen through IGoodsWindows, marked exported only when the system
    // took them) and the import of its data packet (shown to the user).
    void ExportToSilos();
    void ImportFromSilos();
    // The order positions of goods with an outside key not exported yet,
    // of orders (kinds 5 and 6) dated from..to.
    static QString SilosPositionsStatement(const QDate &from, const QDate &to);
    // Sends the positions by key to the exchange; marks them exported only
    // when it took them. The number marked.
    static int ExportPositions(const QStringList &positionGUIDs, ISilosExchange *exchange, QString &message);

    // A barcode as stored: a leading "#" (the reader's prefix) dropped, at
    // most 255 characters.
    static QString BarcodeText(const QString &typed);
    // The card's typing rules on its fields: the barcodes through
    // BarcodeText, a status whose param1 is 1 clears the minimum stock, and
    // towar_bezzwr 1 sets is_multi_instancje 1. Bound at every open of cdsETowary.
    static void BindCardFieldHandlers(TDataSet *card);

    // ---- vocabulary, lists and links of the goods windows

    // Languages 0 "polski" .. 6 "portugalski" and the symbol types of
    // positions 0 "Symbol z karty" .. 4 "Symbol alternatywny z oferty"
    // (idn, Nazwa); owned by the module.
    TClientDataSet *CDS_Jezyki = nullptr;
    TClientDataSet *cdsTypSymbolow = nullptr;
    // The kinds of cards offered (labour kinds when they are visible), the
    // web statuses, the producers used, the services, the goods with a JPK
    // code and the goods with stock in warehouse 1 for the position editors.
    TJSQLClientDataSet *cds_Uslugi = nullptr;
    TJSQLClientDataSet *CDS_Statusy_www = nullptr;
    TJSQLClientDataSet *cdsProducentDist = nullptr;
    TJSQLClientDataSet *cdsTowrUsluga = nullptr;
    TJSQLClientDataSet *cdsJPKGTULK = nullptr;
    TJSQLClientDataSet *cdsTowaryDoEdycjiPozycji = nullptr;
    // Opens (again) the lists above that read the server.
    void FillDictionaries();
    // Refreshes the position editors' list when open, else opens it.
    void OpenTowaryDoEdycjiPozycji();
    static QString TowaryDoEdycjiPozycjiStatement();

    // The five lists of name segments already used (open between the two calls).
    void OpenNameSegmentLists();
    void FreeNameSegmentLists();
    [[nodiscard]] TClientDataSet *NameSegmentList(int segment) const;   // 1..5; nullptr when closed
    // The symbols of the goods classification tree (tree 300).
    QStringList TreeSymbols;
    void LoadTreeSymbols();

    // The register's view mode (with refresh) and its classification-tree
    // filter: only cards whose tree node starts with the text (empty: all),
    // the current card kept.
    void SetViewMode(int mode);
    void SetTreeNodeFilter(const QString &treeText);
    [[nodiscard]] QString TreeNodeFilter() const { return m_treeFilter; }

    // The price list of one goods (empty: the edited card) in the price
    // edit rows, single-goods mode; false when there is no such goods.
    bool EditTowarPrices(const QString &towarGUID);
    // The turnover of a goods item (empty: the register's current card):
    // mode 0 in the turnover window of the main window, any other mode in a
    // modal statement (the turnover place's modal flag). The profit and the order turnover go to
    // the trade module's places; until one answers, the user is told they
    // are not in this version. ShowZyskTowaru asks the places registry (1110).
    void ShowObrotyTowaru(const QString &towarGUID, int mode);
    void ShowZyskTowaru(const QString &towarGUID);
    void ShowObrotyZamowien(const QString &towarGUID);
    static inline const QString NotYetMessage =
        QStringLiteral("%1 nie są jeszcze dostępne w tej wersji programu.");
    TDTowary *GetDataModule() { return this; }

    // ---- offers (D_TowaryOferty.cpp)
    static constexpr int OfertyPlace = 5513;
    TJSQLClientDataSet *cdsOferty = nullptr;
    TClientDataSetBrowseShell *ShlOferty = nullptr;
    // The offers' statement: of the goods, of the counterparty, of the pair
    // when both are given, of all when neither is; the keys are bound
    // through the connection's escaping.
    static QString OfertyStatement(const QString &towarGUID, const QString &kontrGUID);
    // Closes the offers and opens them by OfertyStatement; a new row takes
    // the offer defaults (empty keys, price, currency, language and status
    // 0, today, "?" as symbol and name, a new GUID).
    void OpenOferty(const QString &towarGUID, const QString &kontrGUID);

private:
    void createOferty();
    QString m_treeFilter;
    std::array<std::unique_ptr<TClientDataSet>, 5> m_nameSegments;
    void createLists();
    // Makes the datasets and shells of prices, stock, companions and instances.
    void createCompanions();
};

// The module of the run; nullptr until it is made or when its creation failed.
TDTowary *DTowary();
