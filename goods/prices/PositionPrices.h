#pragma once
// The client's price road of document positions: the price and discount of
// a position from the special prices of the counterparty (oferty), the
// discount matrix (matrab), the price list (cennik) in the counterparty's
// price class and the table of discount classes (tabrabat), or on the
// purchase and warehouse road from the evidence, special and purchase
// prices; converted by the exchange rates. It is the road in ordinary use
// (PriceFlags().NewPriceFetching off); the server's zelto_ceny_tool follows
// the same rules and both pass one table of cases to the grosz.
//
// Money is Currency; every explicit rounding is Money::RoundToDigits (half
// away from zero). A price that needs a rate the database lacks is not
// set: the position stays as it was and the user reads which rate is
// missing (ERateMissing's text). Statement errors propagate.

#include "core/Currency.h"
#include "core/DateTime.h"

#include <QString>
#include <QStringList>

class TDataSet;

// What the callers (the document controllers) pass of the header's
// counterparty (Part of the controller: kontrrabat, the counterparty's
// discount class, kontrklasacenowa, AkwizytorGUID, KontrGUID).
struct TPriceCounterparty {
    Currency Discount;        // percent
    int DiscountClass = 0;
    int PriceClass = 0;
    QString AgentGUID;
    QString GUID;             // not read: the counterparty is the header's KontrGUID
};

// Whether a document kind is priced from sale prices (the server's sale
// flag); PriceClass matters for internal issues and their reversals.
bool DecideSalePricing(int kind, int priceClass);

// Prices the current position: RecalcPositionPrice writes CenaNet (or
// CenaBrt when Rodzaj_Przeliczenia is 5), Rabat and idncennik (not for a
// special price) and leaves the position in edit mode. Returns false when
// nothing was found (the price stays, the discount is still written), when
// the goods is empty, or when a rate is missing (then nothing is written
// and the message is in *missingRate, or shown as a warning without it).
bool RecalcPositionPrice(bool saleRoad, TDataSet *positions, TDataSet *header, const TPriceCounterparty &counterparty,
                         QString *missingRate = nullptr);

// Every position after the counterparty changed (with the question unless
// Ask is false), then back on the position it started on. Missing rates are
// told once at the end, each currency and day once.
void RecalcPricesOnContractorChange(bool saleRoad, TDataSet *positions, TDataSet *header,
                                    const TPriceCounterparty &counterparty, bool ask = true);

// The price and discount a position is entitled to (the user typed a
// discount). Discount in/out; Price out (0 when none).
bool GetEntitledPriceAndDiscount(bool saleRoad, TDataSet *positions, TDataSet *header, TDateTime date,
                                 Currency &discount, Currency &price, const TPriceCounterparty &counterparty);

// The below-cost check of the current position, or of all from the first
// (stopping on the first failing one, which stays current).
bool CheckPricesBelowCost(TDataSet *positions, bool allPositions);
// One goods at a price after discount in the base currency (the warning is shown).
bool CheckPriceBelowCost(const QString &goods, const QString &symbol, int kind, Currency priceAfterDiscount);

// The price-list price of the goods and class in the currency at the cross
// rate of the rate table, to the foreign price decimals; 0 when there is no
// price row; ERateMissing when the cross rate is missing.
Currency GetPriceInDocumentCurrency(const QString &goods, int priceClass, int currency, int rateTable,
                                    bool purchase);

// --- Inner steps (exposed for the tests and the benchmark) ----------------

struct TPositionPriceQuery {
    bool SaleRoad = true;
    QString Goods;
    QString TreeNode;
    TDateTime PriceDate = 0;
    int RateTable = 0;
    Currency EvidencePrice;
    int Kind = 0;
    Currency Rate;            // the position's rate; 0 or 1 leaves base-currency prices
    int DocumentCurrency = 0;
    int CounterpartyDiscountClass = 0;
    int GoodsDiscountClass = 0;
    bool GoodsRead = false;   // the goods' row was read: GoodsDiscountClass is its class
    QString CounterpartyTreePath;
    QString Agent;
    QString Counterparty;
};

struct TPositionPrice {
    Currency Discount;        // in: the counterparty discount
    Currency Price;           // in: the position's price
    int PriceClass = 0;       // in: the counterparty price class
    bool Special = false;     // a special price was used (idncennik stays)
};

// GetPositionPriceAndDiscount: true when a price was found. ERateMissing
// when the price found needs a rate that is missing.
bool GetPositionPriceAndDiscount(const TPositionPriceQuery &query, TPositionPrice &result);

// The matrix statement of the goods and counterparty (rows highest priority
// first, then lowest discounted price, then the older row); raises the
// working discount to the agent's.
QString BuildMatrixPriceSQL(const TPositionPriceQuery &query, Currency &discount);
