#pragma once
// The orders place's roads that stand without the orders register: the
// close of an order by a typed or scanned idn (the server checks the order's
// status and the user's right), the kind an order made from a demand order
// takes, the PW rule of a production order's realisation and the notes of
// an order's realisation into a warehouse transfer. Typed values reach the
// server bound.

#include <QString>
#include <functional>
#include <optional>

class TDataSet;

inline constexpr int OrdersPlaceSysId = 3000;

// Asks "Zamykanie - skaner (IDN)" (starting with the current order's idn)
// and closes that order on the server (status 8). False when cancelled or
// refused (the server's reason is shown).
bool OrdersCloseByScanner(int currentIdn);
// The server's close of the order of the idn: Wynik (1 closed, 0 none,
// 2 closed already, 3 no right) and the text for the user.
struct TOrderCloseAnswer {
    int Result = 0;
    QString Message;
};
TOrderCloseAnswer OrdersServerClose(int idn);

// Order kinds the demand road knows.
inline constexpr int OrderKindDemand = 87;
inline constexpr int OrderKindCustomer = 27;
inline constexpr int OrderKindImport = 52;

// The kind an order made from an order of the kind and currency takes:
// nullopt unless it is a demand order (87); 27 for the home currency
// (below 1); otherwise the choice of lines (52 first, 27 second) answers
// the index chosen (-1 cancelled), and anything but the second is 52.
std::optional<int> OrderFromDemandTargetKind(int kind, int currency, const std::function<int()> &choose);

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
