#pragma once
// What the stock delta asks of its windows: the shortage report and the
// reservation notebook of a check. The stock delta's windows install it
// (RegisterGoodsDeltaWindows); while none is installed a check shows
// nothing and the user confirms nothing.

#include "services/ServiceRegistry.h"

class TDOperDelta;

class IStockDeltaWindows {
public:
    virtual ~IStockDeltaWindows() = default;
    // The shortage report of the check; true when the user goes on.
    virtual bool ShortageReport(TDOperDelta &Delta) = 0;
    // The reservation notebook of the check; true when the user goes on.
    virtual bool Notebook(TDOperDelta &Delta) = 0;
};

// The installed windows; nullptr when none are.
inline IStockDeltaWindows *StockDeltaWindows() { return Services::Get<IStockDeltaWindows>(); }
