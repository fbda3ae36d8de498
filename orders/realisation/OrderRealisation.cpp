/*
 * Answers questions about orders being realised by trade documents and words the notes that go
 * with it. The note functions are pure text building and share RealisationQuantityText, so that
 * quantities they format look alike. The reading functions each take the work connection anew and
 * bind their values as parameters. TOrderRealisation offers the orders behind a document as a
 * service: OrdersRealisedBy gives the keys that RefreshOrders accepts, and registration installs
 * one shared instance of it.
 */
#include "orders/realisation/OrderRealisation.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ServiceRegistry.h"

#include <QLoggingCategory>

#include <memory>

namespace {
Q_LOGGING_CATEGORY(lcOrderRealisation, "tarnik.orders.realisation")
}   // namespace

bool ProductionOrderIssuesUnrealised(const QString &orderGUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    TParams params;
    params.CreateParam(ftString, QStringLiteral("g")).SetValue(orderGUID);
    int count = 0;
    // One unfinished position is enough, such as ilosc 10 with zrealizowano 4. The inequality also
    // counts a position realised beyond its quantity.
    work->GetInteger(QStringLiteral("SELECT COUNT(*) AS ile FROM zmpo WHERE MagTyp = 2 AND ilosc <> zrealizowano AND "
                                    "idnng = :g"),
                     QStringLiteral("ile"), count, &params);
    return count > 0;
}

QString RealisationQuantityText(double quantity)
{
    QString text = QString::number(quantity, 'f', 4);
    // The check for a point protects the zeros of whole numbers: 10.0000 loses four zeros and then
    // the point, and the loop stops at 10. 2.5000 ends as 2,5.
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
        text.chop(1);
    return text.replace(u'.', u',');
}

QString RealisationFirstNote(const QString &symbol, double ordered, double toRealise, double available)
{
    if (available >= ordered)
        return QString();
    // With 10 ordered and 4 available, a quantity to realise of 4 gives the note with both
    // numbers, and 0 gives the note that the goods are lacking.
    if (toRealise != 0)
        return QStringLiteral("Z %1 ilość %2 zrealizowano %3 ")
            .arg(symbol, RealisationQuantityText(ordered), RealisationQuantityText(toRealise));
    return QStringLiteral("%1 brak towaru do realizacji").arg(symbol);
}

QString RealisationSubstituteNote(const QString &oldSymbol, const QString &oldQuantity, const QString &newSymbol,
                                  double newQuantity)
{
    // The old quantity comes as ready text and is not formatted again. All values go in through
    // one arg call, so a symbol that contains %2 is not mistaken for a place marker.
    return QStringLiteral("Z %1 ilość %2 szt. na %3 ilość %4 szt.")
        .arg(oldSymbol, oldQuantity, newSymbol, RealisationQuantityText(newQuantity));
}

QString RealisationHandChangeNote(const QString &symbol, double ordered, double toRealise)
{
    // Compared with the ordered quantity and not with the stock, so a raise is noted as well: 10
    // ordered and 12 to realise gives a note.
    if (toRealise == ordered)
        return QString();
    if (toRealise != 0)
        return QStringLiteral(" Z %1 ilość %2 zrealizowano %3 (ręczna zmiana ilości) ")
            .arg(symbol, RealisationQuantityText(ordered), RealisationQuantityText(toRealise));
    return QStringLiteral(" %1 brak towaru do realizacji (ręczna zmiana ilości) ").arg(symbol);
}

std::optional<TSubstituteStock> ReadSubstituteStock(int reserve, int warehouse, const QString &goodsGUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return std::nullopt;
    TParams params;
    // Brought to 0 or 1 because the query multiplies the reservations by (1 - :r). With 10 in
    // stock and 3 reserved, 0 gives 7 and 1 gives 10; a raw 2 would add the reservations and give
    // 13.
    params.CreateParam(ftInteger, QStringLiteral("r")).SetValue(reserve ? 1 : 0);
    params.CreateParam(ftInteger, QStringLiteral("m")).SetValue(warehouse);
    params.CreateParam(ftString, QStringLiteral("g")).SetValue(goodsGUID);
    // The left join keeps goods that have no stock row in the warehouse: they come back with 0
    // available, while an unknown key gives no row at all.
    auto row = work->OpenQueryOwned(
        QStringLiteral("SELECT IFNULL(P.ilosc - P.zarezerwowano * (1 - :r), 0) AS Dostepne, T.GUID, T.nazwa AS "
                       "towrnazwa, T.symbol AS towrsymb FROM TowrNg T LEFT JOIN TowrPo P ON P.idntowr = T.GUID AND "
                       "P.magazyn = :m WHERE T.GUID = :g"),
        &params);
    if (!row || row->IsEmpty())
        return std::nullopt;
    return TSubstituteStock{row->FieldByName(QStringLiteral("Dostepne"))->AsFloat(),
                            row->FieldByName(QStringLiteral("towrnazwa"))->AsString(),
                            row->FieldByName(QStringLiteral("towrsymb"))->AsString()};
}

QStringList TOrderRealisation::OrdersRealisedBy(const QString &DocumentGuid)
{
    QStringList orders;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return orders;
    TParams params;
    params.CreateParam(ftString, QStringLiteral("g")).SetValue(DocumentGuid);
    // DISTINCT lists an order once even when the document realises several of its lines. Positions
    // without an order line drop out through the inner join.
    auto rows = work->OpenQueryOwned(QStringLiteral("SELECT DISTINCT z.idnng AS GUID FROM zmpo z INNER JOIN oppo o ON "
                                                    "o.GUIDzm = z.guid WHERE o.GUIDNg = :g AND z.idnng <> ''"),
                                     &params);
    for (rows->First(); !rows->Eof(); rows->Next())
        orders << rows->FieldByName(QStringLiteral("GUID"))->AsString();
    return orders;
}

void TOrderRealisation::RefreshOrders(const QStringList &OrderGuids)
{
    if (!OrderGuids.isEmpty())
        qCInfo(lcOrderRealisation) << "no order window is open in the program: the realised orders are not shown afresh:"
                                   << OrderGuids.join(u',');
}

void RegisterOrdersRealisationModules() { Services::Install<IOrderRealisation>(std::make_shared<TOrderRealisation>()); }
