#pragma once
// TShellZObrotyTowaru: the goods turnover, one row per document position
// that carries a quantity or a value, of a document that is not temporary
// (or a temporary one of kind 3, 4, 85 or 90): quantities and values on the
// receipt and issue sides, prices, profit, margins and the document's data.
// It is seen from one counterparty (mode 0), one goods item (1), a goods
// item with a counterparty, optionally in one warehouse (2), one production
// order (3), or as the deliveries an issue may be taken from (4).
//
// View modes: 0 all turnover, 1 one warehouse (asked for unless mode 2
// names it), 16 sales below the minimum price, 17 deliveries not used up
// (FIFO), 256 deliveries not fully issued.
//
// Rights, all applied on the server: document and goods row rights as the
// stock statements have them; a user at level 0 of
// "GlobWidocznoscCenZakupu" gets prices and values of documents outside the
// sales group (kind 10 excepted) as 0; one at level 0 of "Pole_Zysk_visible"
// gets no warehouse price, warehouse values, rest value, profit, mark-up or
// margin columns at all; one at level 0 of
// "Kartoteka_obrotow_zakupy_widoczne" sees the sales group and kinds 9, 10,
// 11 and 70 only.

#include "shells/ClientDataSetBrowseShell.h"

#include "core/DateTime.h"

#include <array>

class TShellZObrotyTowaru : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    enum TMode : int { zmCounterparty = 0, zmGoods = 1, zmGoodsAndCounterparty = 2, zmProductionOrder = 3, zmDeliveries = 4 };
    // The window's view combo items 0..4 as view modes.
    static constexpr std::array<int, 5> TurnoverViewModes = {0, 1, 16, 17, 256};
    static inline const QString WarehouseChoiceCaption = QStringLiteral("Wybór magazynu ");
    // The right keys.
    static inline const QString PriceRightKey = QStringLiteral("GlobWidocznoscCenZakupu");
    static inline const QString ProfitRightKey = QStringLiteral("Pole_Zysk_visible");
    static inline const QString PurchasesRightKey = QStringLiteral("Kartoteka_obrotow_zakupy_widoczne");
    // The columns a user without the profit right does not get.
    static const QStringList ProfitColumns;

    explicit TShellZObrotyTowaru(TComponent *owner = nullptr);

    int Mode = zmCounterparty;
    QString GoodsGUID, CounterpartyGUID;
    int Warehouse = 0;
    int OperationKind = -1;
    QString CurrentPositionGUID;
    QString ProductionOrderGUID;
    bool ForProductionOrder = false;
    // The period of the documents' entry dates (0: open-ended).
    TDateTime DateFrom = 0, DateTo = 0;

    // The statement for the settings and the logged user's rights.
    void GetDefaultSQL(QString &sql) override;
    void Data_PrepareSQLBeforeFilter() override;
    void Data_PrepareSQLAfterFilter() override;
    // Makes the fields anew when the columns changed (another user's rights).
    void OpenData() override;
    void DataSetAfterOpen(TDataSet *dataSet) override;

    // The statement text: the warehouse-value piece by the storno setting,
    // the columns the profit right leaves, the rights text at the end.
    static QString StatementText(bool storno, bool profitVisible, const QString &rightsText);
    // The condition of the mode (its goods, counterparty, order or the
    // deliveries of OperationKind); empty when the mode adds none.
    [[nodiscard]] QString ModeCondition() const;

    // The show operations: mode, view and the mode's keys; the refresh runs
    // where said.
    void ShowForCounterparty(const QString &counterpartyGUID);                       // refreshes
    void ShowForGoods(const QString &goodsGUID);                                     // no refresh
    void ShowForGoodsAndCounterparty(const QString &goodsGUID, const QString &counterpartyGUID,
                                     int warehouse);                                  // refreshes
    void ShowForProductionOrder(const QString &orderGUID);                           // refreshes
    void ShowDeliveries(int warehouse, const QString &positionGUID, const QString &goodsGUID,
                        int operationKind);                                           // refreshes

    // The filter items' labels: the category names of the counterparties
    // (katcol0..4) and of the goods (katcol5..9); in the warehouse's view
    // the warehouse items are switched off and hidden (the view names the
    // warehouse), in the others shown.
    void ApplyFilterLabels();
    // Every filter item switched off.
    void SwitchOffFilters();

private:
    bool chooseWarehouse(int &warehouse);
    // The footer sums of the columns the statement has, linked to them.
    void addSums(TDataSet *ds);
    QString m_fieldsKey;   // the select list the fields were made for
};
