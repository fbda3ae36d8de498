#pragma once
// TShlZamowienia: the browse shell of the orders register (zmng Z with its
// counterparty K and warehouse M). Its twelve views (ViewNames, in the
// register's order, 6 "od odb. niezrealizowane" at first):
//   0 every order and offer;
//   1-3 orders to suppliers (kinds 28, 74): all, realised, not realised;
//   4-6 customer orders (27, 52): all, realised, not realised;
//   7-9 customer orders not realised by how the warehouses cover their open
//       goods lines: none of them ("Niegotowe"), some ("Gotowe
//       częściowo"), all ("Gotowe wszystkie");
//   10 offers and requests for quotation (87, 110); 11 pro-formas (status 64).
// An order counts as realised when it is closed or realised (status 8 or 2)
// or every position is realised (ilepozzreal not below ilepoz, ilepoz > 0).
// The filter container (CreateFilters) offers the register's filters, the
// issue date over the last "ViewLastDni" days switched on.

#include "shells/ClientDataSetBrowseShell.h"

#include <QStringList>

class TFilterConteners;

class TShlZamowienia : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    static constexpr int ViewCount = 12;
    static constexpr int DefaultView = 6;

    explicit TShlZamowienia(TComponent *owner = nullptr);

    void GetDefaultSQL(QString &sql) override;
    void GetTableNameOf(const QString &sql, QString &name) const override;
    void Data_PrepareSQLBeforeFilter() override;
    // Labels of the columns the register shows and their display rules.
    void DataSetAfterOpen(TDataSet *dataSet) override;

    // The captions of the views, without their indent, and their levels.
    static const QStringList &ViewNames();
    static int ViewLevel(int View);
    // The caption as the selectors show it: 8 spaces a level.
    static QString IndentedViewName(int View);
    static int ClampView(int View);
    // The condition of a view over zmng Z; empty for view 0.
    static QString ViewCondition(int View);
    static QString Statement();
    // The register's filter container (owned by owner) over the dataset.
    static TFilterConteners *CreateFilters(TComponent *owner, TDataSet *dataSet);
    static void ResetFilterDefaults(TFilterConteners *filters);
};
