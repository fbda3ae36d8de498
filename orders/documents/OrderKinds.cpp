/*
 * The choose callback runs only for a demand order with currency 1 or above; without one the
 * result is 52.
 */
#include "orders/documents/OrderKinds.h"

std::optional<int> OrderFromDemandTargetKind(int kind, int currency, const std::function<int()> &choose)
{
    if (kind != OrderKindDemand)
        return std::nullopt;
    if (currency < 1)
        return OrderKindCustomer;
    return choose && choose() == 1 ? OrderKindCustomer : OrderKindImport;
}
