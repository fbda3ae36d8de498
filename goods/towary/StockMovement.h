#pragma once
// What a document's position moves in its kind's stock direction, the same
// rule as the server's _oppo_ilosc_ruchu (movement rows, the edit copy's
// stock step, the stock statements): into the position's receiving
// warehouse and out of its issuing one. A document's quantity counts
// whatever its sign. A correction's position holds the change of the
// corrected quantity and names the corrected document's warehouses
// crossed, so a lowered quantity (negative) moves goods back in its kind's
// direction and a raised one (positive) against it.

#include <cmath>

// The stock-moving correction kinds (class correction, direction receipt or
// issue): the sales' corrections 3, 4, 85, 90 and 66, the purchases' 7, 8,
// 86 and 65.
inline constexpr int StockCorrectionKinds[] = {3, 4, 7, 8, 65, 66, 85, 86, 90};

[[nodiscard]] constexpr bool IsStockCorrectionKind(int Kind)
{
    for (int k : StockCorrectionKinds)
        if (k == Kind)
            return true;
    return false;
}

[[nodiscard]] inline double StockMoved(int Kind, double Ilosc)
{
    return IsStockCorrectionKind(Kind) ? -Ilosc : std::abs(Ilosc);
}

