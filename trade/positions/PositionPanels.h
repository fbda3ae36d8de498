#pragma once
// TPositionPanels: the statements of the positions editor's two panels of
// the current position's goods, each with the goods key (and the person)
// bound as values:
//  - the stock per warehouse (TowrPo with the goods' minimum and ordering
//    figures), limited to the user's warehouses unless the right
//    "Towary_dolny_panel_widoczne_wszystkie_magazyny" lets him see all;
//  - the price-list prices in the price classes of the user's groups (and
//    class 0) at the current rates, without the purchase prices for a user
//    without the right "cennik|cenyzakupu".

#include <QString>
#include <memory>

class TClientDataSet;

class TPositionPanels {
public:
    static inline const QString AllWarehousesRight = QStringLiteral("Towary_dolny_panel_widoczne_wszystkie_magazyny");
    static inline const QString PurchasePricesRight = QStringLiteral("cennik|cenyzakupu");

    // WarehouseList: the user's warehouses joined by "," (only numbers are
    // taken); empty: every warehouse.
    static QString StockStatement(const QString &WarehouseList);
    // CenaPLN and CenaBrtPLN: the price in PLN net and gross by the VAT
    // rate :rate (a fraction); a gross price list (:gross 1) is divided by
    // it, a net one multiplied, both rounded to 2 decimals by the server.
    static QString PriceStatement(bool PurchasePricesVisible);
    // Whether the logged user sees purchase prices and every warehouse.
    static bool PurchasePricesVisible();
    static bool AllWarehousesVisible();

    // The rows for the goods (nullptr without a connection).
    static std::unique_ptr<TClientDataSet> OpenStock(const QString &GoodsGUID, const QString &WarehouseList);
    static std::unique_ptr<TClientDataSet> OpenPrices(const QString &GoodsGUID, const QString &PersonGUID,
                                                      bool PurchasePricesVisible, double VatRate, bool GrossList);
};
