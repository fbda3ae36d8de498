#pragma once
// The statements of the production order's preview: the plan's
// distinguishers and its rows for the order, one preview row per built row
// (the goods, its stock in the row's warehouse, the warehouse and the unit),
// the recipe's description, the customer order's due date and the open
// internal orders a production order may complete. Every value is bound.
// Each call raises the database layer's error.

#include "orders/prodplan/ProdOrderBuilder.h"

#include "core/Variant.h"

#include <QString>

#include <memory>

class TClientDataSet;

namespace PlanToZlecenie {

// The text of a production plan's default distinguisher.
inline const QString DefaultDistinguisher = QStringLiteral("<Domyślny>");

// The plan's distinguishers not yet in a production order
// (wyroznik_zlecenia, wyroznik_zlecenia_Str), by distinguisher.
[[nodiscard]] std::unique_ptr<TClientDataSet> LoadPlanDistinguishers(const QString &PlanGUID);
// The plan's rows for the order, per goods and recipe: the stock in the
// warehouse, the plan's quantity, the difference and the quantity offered
// (the difference where it is positive, else the plan's, in the
// difference mode; the plan's otherwise); with a distinguisher only its
// rows. Editable Ilosc.
[[nodiscard]] std::unique_ptr<TClientDataSet> LoadPlanRowsForOrder(const QString &PlanGUID, int StockWarehouse,
                                                                    bool FromDifference, const QString *Distinguisher);
// The preview of the built rows: ID (1, 2, ...), Status, Ilosc, Symbol,
// Nazwa, Opis (the warehouse), Jednostka, Ilosc_W_Magazynie (NULL without
// a stock row), Zamowiono and Braki (stock less the quantity; NULL
// without a stock row).
[[nodiscard]] std::unique_ptr<TClientDataSet> BuildPreview(const std::vector<TProdOrderBuilder::TRow> &Rows);
// "Receptura: <name> Opis: <description>" of the recipe (empty without one).
[[nodiscard]] QString RecipeDescription(const QString &RecipeGUID);
// The customer order's due date ('yyyy-mm-dd', empty when it has none or
// the person does not see it).
[[nodiscard]] QString OrderDueDate(const QString &OrderGUID);
// The warehouses (IdnMagazynu, Opis).
[[nodiscard]] std::unique_ptr<TClientDataSet> LoadWarehouses();
// The open internal orders (kind 73 with lines left), by number.
[[nodiscard]] std::unique_ptr<TClientDataSet> LoadOpenProdOrders();
// The text "Braki?" shows: "+" for stock left, the shortage when short,
// nothing when even or without a stock row.
[[nodiscard]] QString ShortageText(const Variant &Braki);

}   // namespace PlanToZlecenie
