#pragma once
// The operation kinds of documents (rodzaj 0..111), as the areas below the
// trade documents core read them: each kind's short symbol, group and stock
// direction. The trade documents core installs its table of every kind at
// start-up (Services::Install<IDocumentKinds>); until then the local table
// answers the kinds the goods and stock areas and the rights caches name
// (sales, purchases, warehouse documents, orders, costs) and says it knows
// no other.

#include "services/ServiceRegistry.h"

#include <QString>
#include <memory>

// The stock direction of a kind.
enum TStockDirection : int {
    sdReceipt = 0,
    sdTransfer = 1,
    sdIssue = 2,
    sdOrder = 3,   // no stock movement of its own
    sdNone = 4,
    sdUnknown = -1,
};

inline constexpr int DocumentKindCount = 112;   // kinds 0..111
inline const QString UnknownKindSymbol = QStringLiteral("-");

class IDocumentKinds {
public:
    virtual ~IDocumentKinds() = default;
    // The kind's short symbol ("ST FV"); "-" outside 0..111 or for a kind
    // the table does not know.
    [[nodiscard]] virtual QString Symbol(int Kind) const = 0;
    // The kind's group 0..17 (0 sales, 1 purchases, 2 warehouse, 7 orders);
    // -1 when unknown.
    [[nodiscard]] virtual int Group(int Kind) const = 0;
    // The kind's stock direction; sdUnknown when unknown.
    [[nodiscard]] virtual TStockDirection StockDirection(int Kind) const = 0;
};

// The kinds the goods and stock areas and the rights caches name: 0-17,
// 23-30, 39, 50, 51, 52, 62, 64, 70, 73, 74, 80, 81, 82, 85, 86, 87, 90,
// 91, 104, 108.
class TLocalDocumentKinds : public IDocumentKinds {
public:
    [[nodiscard]] QString Symbol(int Kind) const override;
    [[nodiscard]] int Group(int Kind) const override;
    [[nodiscard]] TStockDirection StockDirection(int Kind) const override;
};

// Never nil: the installed table (Services::Install<IDocumentKinds>), else
// the local one.
IDocumentKinds *DocumentKinds();
