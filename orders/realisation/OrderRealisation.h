#pragma once
// The realisation of orders by trade documents: the PW rule of a production
// order, the notes of an order's realisation into a warehouse transfer, the
// substitute's stock the transfer's review offers, and the service the
// trade documents' save steps call (TOrderRealisation, installed by
// RegisterOrdersRealisationModules as IOrderRealisation). Typed values reach
// the server bound.

#include "trade/documents/OrderRealisation.h"

#include <QString>
#include <optional>

// A PW of a production order is refused while its issue positions (RW,
// MagTyp 2) are not all realised.
inline const QString ProductionPwRefusedMessage =
    QStringLiteral("Nie można wystawić dokumentu PW.\r\nW zleceniu nie są jeszcze zrealizowane wszystkie pozycje "
                   "rozchodowe (RW).");
bool ProductionOrderIssuesUnrealised(const QString &orderGUID);

// The notes of a position realised into a transfer.
// On opening: empty when the available quantity covers the ordered one.
QString RealisationFirstNote(const QString &symbol, double ordered, double toRealise, double available);
// After a substitution: the previous symbol and quantity, the new ones.
QString RealisationSubstituteNote(const QString &oldSymbol, const QString &oldQuantity, const QString &newSymbol,
                                  double newQuantity);
// On closing, appended when the quantity to realise differs from the ordered one.
QString RealisationHandChangeNote(const QString &symbol, double ordered, double toRealise);
// A quantity as the notes write it (no trailing zeros, a comma).
QString RealisationQuantityText(double quantity);

// The substitute's row of the transfer realisation: its available
// quantity in the warehouse (less its reservations unless the position
// reserves), name and symbol; nullopt for no such goods.
struct TSubstituteStock {
    double Available = 0;
    QString Name, Symbol;
};
std::optional<TSubstituteStock> ReadSubstituteStock(int reserve, int warehouse, const QString &goodsGUID);

// The orders area's realisation service: the orders a saved document's
// positions realise, read on the work connection (inside the save's
// transaction), and their refresh once the save is committed. No window of
// an order is open in this program yet, so the refresh only logs them.
class TOrderRealisation : public IOrderRealisation {
public:
    QStringList OrdersRealisedBy(const QString &DocumentGuid) override;
    void RefreshOrders(const QStringList &OrderGuids) override;
};

// Installs TOrderRealisation as the trade documents' IOrderRealisation.
void RegisterOrdersRealisationModules();
