#pragma once
// The order kinds the orders' roads name, and the kind an order made from a
// demand order takes.

#include <functional>
#include <optional>

// Order kinds the demand road knows.
inline constexpr int OrderKindDemand = 87;
inline constexpr int OrderKindCustomer = 27;
inline constexpr int OrderKindImport = 52;

// The kind an order made from an order of the kind and currency takes:
// nullopt unless it is a demand order (87); 27 for the home currency
// (below 1); otherwise the choice of lines (52 first, 27 second) answers
// the index chosen (-1 cancelled), and anything but the second is 52.
std::optional<int> OrderFromDemandTargetKind(int kind, int currency, const std::function<int()> &choose);
