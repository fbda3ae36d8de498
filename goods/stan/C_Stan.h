#pragma once
// The stock statements computed on the server. From the warehouse movements
// of document positions:
//  - TShellAll: stock, receipts, issues, weights, values and average prices
//    of every goods item, all warehouses together (positions oppo);
//  - TShellLista: the same in total and for each warehouse the user
//    chooses, one column group per warehouse (movements oppo_mag), with a
//    footer sum under every figure;
//  - TMinusyNaDzienShell: the days on which the running stock of a goods
//    item in one warehouse is below zero.
// From the stock rows (TowrPo) and the price list (cennik):
//  - TShellZestawienieCennikow: the prices of one price class (or the
//    purchase prices) of every goods item, net and gross;
//  - TShellAktualnyrStanWyborMag: the current stock, ordered and available
//    quantities in the chosen warehouses, with the nearest delivery date;
//  - TShellAktualnyrStanWyborMagWgDrzewa: the current stock quantity and
//    value in the chosen warehouses summed by goods-tree branch over several
//    levels.
// Every statement is built at each refresh; positions of temporary
// documents never count. Goods rights ("UprawnieniaDoZapisow_w_towarach")
// and document rights ("UprawnieniaDoZapisow_w_Obrotach") limit the rows of
// a user who is not an administrator. View mode 1 hides goods whose stock
// is within 0.001 of zero. Every dialog the user cancels stops the refresh
// (Aborted) without closing or reopening the dataset.

#include "shells/ClientDataSetBrowseShell.h"

#include "core/Currency.h"
#include "core/DateTime.h"

#include <QList>

#include <functional>

class TJSQLClientDataSet;

// The kinds of the average sale and purchase prices.
inline const QString SalesKindsList = QStringLiteral("0,1,2,10,50,80");
inline const QString PurchaseKindsList = QStringLiteral("5,6,12,51,62,81");

class TShellAll : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShellAll(TComponent *owner = nullptr);
    // The statement with its rights markers ("____uprawnienieTowrNg____",
    // "____uprawnienieOPNG____") and the active year in place of "#rok#".
    void GetDefaultSQL(QString &sql) override;
    void Data_PrepareSQLBeforeFilter() override;
    void Data_PrepareSQLAfterFilter() override;
    void DataSetAfterOpen(TDataSet *dataSet) override;
};

class TShellLista : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    static inline const QString ChoiceCaption = QStringLiteral("Wybierz magazyny");

    explicit TShellLista(TComponent *owner = nullptr);

    // The chosen warehouse numbers, kept between refreshes of an open
    // statement; empty: the next refresh asks.
    QList<int> SelectedWarehouses;

    void GetDefaultSQL(QString &sql) override;
    // Asks for the warehouses (unless the statement is open), builds the
    // whole statement and its fields. Cancelled or nothing ticked: stop.
    void Data_PrepareSQLBeforeFilter() override;
    void Data_PrepareSQLAfterFilter() override;

    // " in ( 1, 4)" for warehouses 1 and 4.
    static QString WarehouseListText(const QList<int> &warehouses);
    // The statement for the warehouses, markers not yet replaced.
    static QString BuildStatement(const QList<int> &warehouses);

    // The labels, visibility and sums of the common fields (first call)
    // and of warehouse N; the sums are linked to their columns.
    void AddWarehouseFields(int warehouse);
    void LinkWarehouseSums(int warehouse);
    // Closes the dataset and frees its fields, sums and links.
    void ResetStatementFields();

private:
    bool chooseWarehouses();
};

class TMinusyNaDzienShell : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    static inline const QString EarlierThanOpeningMessage =
        QStringLiteral("Data początkowa jest mniejsza od ostatniego BO (");
    static inline const QString NegativeFilter = QStringLiteral("stan < 0");

    explicit TMinusyNaDzienShell(TComponent *owner = nullptr);

    TDateTime DateFrom, DateTo;
    int Warehouse = 1;
    // The day of the last opening balance (kind 51); 0 without one.
    TDateTime OpeningDate = 0;

    // The opening stock of each goods item from the last opening balance up
    // to the day before DateFrom.
    void GetDefaultSQL(QString &sql) override;
    // Asks for the first day, checks it against the last opening balance,
    // asks for the last day and the warehouse.
    void Data_PrepareSQLBeforeFilter() override;
    // Opens the opening rows with the daily movements of the period after
    // them (one statement), then computes the running stock.
    void OpenData() override;

    // The daily movements of the period.
    [[nodiscard]] QString MovementSQL() const;
    // Walks the rows in goods and day order: each row's stan becomes its
    // receipts minus issues plus the running stock of the goods item before
    // it, in four-decimal fixed point.
    static void ComputeRunningStock(TDataSet *dataSet);

private:
    QString withWarehouse(QString sql) const;
};

// The price-list statement of one price class (0: the purchase prices).
class TShellZestawienieCennikow : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    static inline const QString NoPriceClassesMessage =
        QStringLiteral("Nie można użyskać połączenia z wymaganym modułem Klas cenowych\nOperacja nie udana");
    static inline const QString PurchaseQuestion = QStringLiteral("Czy pokazać ceny zakupu ?");
    // The node id of the price classes' dictionary.
    static constexpr int PriceClassesSysId = 5515;

    explicit TShellZestawienieCennikow(TComponent *owner = nullptr);

    // 0 means the purchase prices; kept when the class choice is left.
    int PriceClass = 0;
    // Chooses a sale price class; false when the user leaves the choice.
    // Without one set the price classes' dictionary answers through
    // DictionaryWindows() (none: the message).
    std::function<bool(int &priceClass)> ChoosePriceClass;

    // The statement with two %d (the class of the prices, the class whose
    // name and gross flag show).
    void GetDefaultSQL(QString &sql) override;
    // Asks whether to show purchase prices, else for the class; formats.
    void Data_PrepareSQLBeforeFilter() override;
    // Appends the goods rights condition.
    void Data_PrepareSQLAfterFilter() override;
    void DataSetAfterOpen(TDataSet *dataSet) override;

    // The statement for the class (the purchase rows for class 0; for a
    // user who may not see purchase prices those rows are left out).
    static QString BuildStatement(int priceClass, bool purchaseVisible);

private:
    bool m_formatted = false;
};

// Current stock, ordered and available quantities per chosen warehouse.
class TShellAktualnyrStanWyborMag : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    static inline const QString NoWarehouseMessage = QStringLiteral("Nie wybrano magazynu!");
    static inline const QString RightsMarker = QStringLiteral("____uprawnienie____");
    static inline const QString StockHaving = QStringLiteral(" HAVING ABS(IloscAll)>0.001 ");

    explicit TShellAktualnyrStanWyborMag(TComponent *owner = nullptr);

    // " 1, 4" for warehouses 1 and 4: each number with a leading blank.
    QString WarehouseList;
    // Set for one opening by the branch statement: its marks are used and
    // nothing is asked.
    bool ReuseWarehouseChoice = false;
    // The warehouses of the statement, in the order chosen.
    QList<int> SelectedWarehouses;
    // A goods-tree branch ("Spożywcze|Nabiał") the statement keeps to: the
    // goods on the branch itself and below it, never those of a sibling
    // whose name only begins the same ("Spożywcze2"). Empty: every branch.
    QString BranchPath;
    // " and (t.TreeNode = '<b>' or t.TreeNode like '<b>|%')" for the
    // branch, empty without one.
    static QString BranchCondition(const QString &branch);

    void GetDefaultSQL(QString &sql) override;
    // Warehouse choice (kept when only the view changes), whole statement
    // and its fields; cancelled or nothing marked: stop.
    void Data_PrepareSQLBeforeFilter() override;
    // Delivery date, filters, view condition, rights, warehouse condition.
    void Data_PrepareSQLAfterFilter() override;

    // The statement for the warehouses with the default sale price class,
    // the rights marker not yet replaced: the stock rows of the warehouses
    // grouped per goods item (P), joined to the goods.
    static QString BuildStatement(const QList<int> &warehouses, int saleClass);
    // " (P.magazyn in( 1, 4)) ", the stock rows' condition.
    static QString WarehouseCondition(const QString &warehouseList);

    void AddWarehouseFields(int warehouse);
    void LinkWarehouseSums(int warehouse);
    void ResetStatementFields();

    // datadostawy = terminrealizacji + czas_dostawy days.
    static void CalcDeliveryDate(TDataSet *dataSet);
    // "yyyy-mm-dd", or "(brak)" for no date or one of 1979 or earlier.
    static QString DeliveryDateText(TField *field);
};

// Current stock quantity and value by goods-tree branch.
class TShellAktualnyrStanWyborMagWgDrzewa : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    static inline const QString DepthPrompt = QStringLiteral("Wybierz ...");

    explicit TShellAktualnyrStanWyborMagWgDrzewa(TComponent *owner = nullptr);

    int TreeDepth = 1;
    QList<int> SelectedWarehouses;

    void GetDefaultSQL(QString &sql) override;
    // Depth and warehouses asked, the levels united.
    void Data_PrepareSQLBeforeFilter() override;
    // No filter container: the statement stays as built.
    void Data_PrepareSQLAfterFilter() override;

    // One level's statement (depth d) over the warehouses.
    static QString LevelStatement(const QList<int> &warehouses, int depth);
    // Levels 1..depth: "(L1) UNION (L2) ... ORDER BY TN" (one level alone
    // is not enclosed).
    static QString BuildStatement(const QList<int> &warehouses, int depth);

    void AddWarehouseFields(int warehouse);
    void LinkWarehouseSums(int warehouse);
    void ResetStatementFields();
};
