#pragma once
// TPositionPricing: the price road a document controller calls. It holds
// the controller's TCenyObj and chooses at every call, by the process-wide
// PriceFlags().NewPriceFetching, between the server's road (TCenyObj) and
// the client's (RecalcPositionPrice), so that the switch is tested in one
// place, not at every call site.

#include "goods/prices/C_Ceny.h"
#include "goods/prices/PositionPrices.h"

class TDataSet;

class TPositionPricing {
public:
    // The current position, when its goods changed: the sale road by the
    // header's kind and the counterparty's price class. True when a price
    // was set (the server road: also for a nested call).
    bool PricePosition(TDataSet *positions, TDataSet *header, const TPriceCounterparty &counterparty,
                       bool keepDiscount = false);
    // Every position after the counterparty was set or changed (asks first
    // unless Ask is false: the user's setting not to be asked).
    void PriceAllPositions(TDataSet *positions, TDataSet *header, const TPriceCounterparty &counterparty,
                           bool ask = true);

    TCenyObj &Server() { return m_server; }

private:
    TCenyObj m_server;
};
