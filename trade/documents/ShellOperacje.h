#pragma once
// TShellOperacje: the browse shell of the operations register: the sales,
// purchase, warehouse, other sales and purchase and internal documents of
// opng (kind groups 0 to 5), read through the server's view
// v_opng_rejestr (alias O). The view keeps to the session: the documents
// of the person's user groups (an administrator's all), never a document
// being built (temporariness 2 or more), profit, margin and evidence value
// 0 for a person whose level of "Pole_Zysk_visible" is 0. So no condition
// the station adds or leaves out widens the rows.
//
// Views (GetViewMode, clamped: above 3 is 3, below 0 is 0): 0 "Wszystkie",
// 1 "Aktywne" (status 0), 2 "Wysł.,Zreal.,Anulow." (any of the status bits
// 1, 2, 4), 3 "WZ/PZ niezafakturowane" (goods issue and receipt notes with
// a position no invoice took over). With the setting
// "ZPNN_widoczne_w_operacjach" off, registry-office purchases (kind 104)
// are left out. The filter container (Filters) starts with the issue date
// of the last "ViewLastDni" days (31 by default) switched on.

#include "shells/ClientDataSetBrowseShell.h"

#include <QStringList>

class TFilterConteners;

class TShellOperacje : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    // The kind groups of the register (sales to internal documents).
    static constexpr uint32_t RegisterGroups = 0x3F;
    static constexpr int ViewCount = 4;
    static constexpr int ZPNNKind = 104;
    static inline const QString ZPNNSetting = QStringLiteral("ZPNN_widoczne_w_operacjach");

    explicit TShellOperacje(TComponent *owner = nullptr);

    void GetDefaultSQL(QString &sql) override;
    void GetTableNameOf(const QString &sql, QString &name) const override;
    // Captions, widths and the order of the columns the register shows.
    void DataSetAfterOpen(TDataSet *dataSet) override;
    void Data_PrepareSQLBeforeFilter() override;
    void Data_PrepareSQLAfterFilter() override;

    // The views' captions, in view order.
    static const QStringList &ViewNames();
    // The view a stored or given number means (see above).
    static int ClampView(int View);
    // The condition of a view over opng O; empty for view 0.
    static QString ViewCondition(int View);
    // The register's statement.
    static QString Statement();
    // Makes the register's filter container (owned by owner) over the
    // dataset, its issue-date item switched on over the last days.
    static TFilterConteners *CreateFilters(TComponent *owner, TDataSet *dataSet);
    // The issue-date item over the last "ViewLastDni" days, switched on.
    static void ResetFilterDefaults(TFilterConteners *filters);
};
