#pragma once
// The stock statements computed on the server from the warehouse movements
// of document positions:
//  - TShellAll: stock, receipts, issues, weights, values and average prices
//    of every goods item, all warehouses together (positions oppo);
//  - TShellLista: the same in total and for each warehouse the user
//    chooses, one column group per warehouse (movements oppo_mag), with a
//    footer sum under every figure;
//  - TMinusyNaDzienShell: the days on which the running stock of a goods
//    item in one warehouse is below zero.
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
