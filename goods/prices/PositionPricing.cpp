/*
 * Picks, at every call, between two price roads for one position or for the whole document. The
 * server road prices through the TCenyObj member, while the client road first works out from the
 * header's kind and the price class whether sale prices apply.
 */
#include "goods/prices/PositionPricing.h"

#include "goods/prices/PriceFlags.h"
#include "goods/prices/PricesSupport_p.h"

namespace {

bool saleRoad(TDataSet *header, const TPriceCounterparty &counterparty)
{
    // A header without Rodzaj counts as kind 0.
    const TField *kind = PriceRoads::OptionalField(header, "Rodzaj");
    return DecideSalePricing(kind ? kind->AsInteger() : 0, counterparty.PriceClass);
}

}   // namespace

bool TPositionPricing::PricePosition(TDataSet *positions, TDataSet *header, const TPriceCounterparty &counterparty,
                                     bool keepDiscount)
{
    if (PriceFlags().NewPriceFetching)
        return m_server.CalcPositionPrice(positions, header, keepDiscount);
    TField *discount = keepDiscount ? PriceRoads::OptionalField(positions, "Rabat") : nullptr;
    const Currency kept = discount ? discount->AsCurrency() : Currency();
    const bool found = RecalcPositionPrice(saleRoad(header, counterparty), positions, header, counterparty);
    // The client road may write Rabat even when it finds no price, so the kept discount is put
    // back whatever found says.
    if (discount && discount->AsCurrency() != kept)
        discount->SetAsCurrency(kept);
    return found;
}

void TPositionPricing::PriceAllPositions(TDataSet *positions, TDataSet *header, const TPriceCounterparty &counterparty,
                                         bool ask)
{
    if (PriceFlags().NewPriceFetching)
        m_server.RecalcAllPositions(positions, header, ask);
    else
        RecalcPricesOnContractorChange(saleRoad(header, counterparty), positions, header, counterparty, ask);
}
