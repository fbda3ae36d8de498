/*
 * Reads a stored document's currency and its distinct goods, then passes both to the prices
 * module, which does all the pricing. The checks run from cheap to costly, and the walk starts
 * only when the connection, the module, the header and at least one goods are there. Nothing is
 * written here.
 */
#include "trade/registers/windows/SalesPricesFromDocument.h"

#include "goods/prices/D_CenyRabaty.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"

using namespace Qt::StringLiterals;

bool SetSalesPricesFromDocument(const QString &GUID, TDCenyRabaty *Prices)
{
    IConnectSupport *work = ConnectSupport();
    if (GUID.isEmpty() || !work || !work->GetConnection())
        return false;
    TDCenyRabaty *prices = Prices ? Prices : DCenyRabaty();
    if (!prices) {
        ScreenError(QString::fromUtf8(SalesPricesFromDocumentTexts::NoPrices));
        return false;
    }
    TParams h;
    h.CreateParam(ftString, u"g"_s).SetValue(GUID);
    // The currency comes from the header, so an unknown GUID ends here, before the positions are
    // asked for.
    const std::unique_ptr<TClientDataSet> header =
        work->OpenQueryOwned(u"SELECT waluta FROM opng WHERE GUID = :g"_s, &h);
    if (!header || header->IsEmpty())
        return false;
    const int waluta = header->FieldByName(u"waluta"_s)->AsInteger();
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(GUID);
    // Each goods once: the walk asks about a goods in every chosen class.
    std::unique_ptr<TClientDataSet> positions = work->OpenQueryOwned(
        u"SELECT P.idntowr AS idnTowr, MIN(T.symbol) AS towrsymb, MIN(T.nazwa) AS towrnazwa, MIN(P.Lp) AS Lp "
        "FROM oppo P JOIN TowrNg T ON T.GUID = P.idntowr WHERE P.GUIDNg = :g AND P.deleted = 0 AND T.deleted = 0 "
        "GROUP BY P.idntowr ORDER BY Lp, P.idntowr"_s,
        &p);
    if (!positions || positions->IsEmpty()) {
        ScreenMessage(QString::fromUtf8(SalesPricesFromDocumentTexts::NoGoods));
        return false;
    }
    // The walk only borrows the positions: the data set stays owned here and is freed on return.
    // True means the walk was run, not that prices were changed.
    prices->NaliczCenySprzedZPozycji(positions.get(), waluta);
    return true;
}
