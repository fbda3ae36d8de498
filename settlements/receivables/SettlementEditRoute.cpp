/*
 * Chooses a stored document's editor from its group and Calc_Ver. ForDocument reads the row and
 * derives the group from the kind; Of makes the choice from the two numbers alone, without a
 * database.
 */
#include "settlements/receivables/SettlementEditRoute.h"

#include "trade/documents/OperKinds.h"

#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

using namespace Qt::StringLiterals;

TSettlementEditRoute SettlementEditRoute::Of(int Grupa, int CalcVer)
{
    if (Grupa < 0)
        return TSettlementEditRoute::None;
    if (Grupa == kgKS || Grupa == kgBN || Grupa == kgRO)
        return CalcVer == 1 ? TSettlementEditRoute::ServerCopy : TSettlementEditRoute::Place;
    // Group 0 with version 3 gives ServerCopyChecked here, while group 6 with version 3 has
    // already left above with Place.
    return CalcVer == 1 || CalcVer >= 3 ? TSettlementEditRoute::ServerCopyChecked : TSettlementEditRoute::Place;
}

TSettlementEditTarget SettlementEditRoute::ForDocument(TSQLConnection *Connection, const QString &GUID)
{
    TSettlementEditTarget t;
    if (!Connection || GUID.isEmpty())
        return t;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Variant(GUID));
    std::unique_ptr<TSQLResult> r;
    // A NULL Calc_Ver is read as 0 and so leads to Place.
    Connection->Execute(u"SELECT rodzaj, IFNULL(Calc_Ver, 0) FROM opng WHERE GUID = ? AND deleted = 0"_s, &p, &r);
    if (!r || r->RowCount() == 0)
        return t;
    t.Found = true;
    t.Rodzaj = r->Value(0, 0).ToInt();
    t.CalcVer = r->Value(0, 1).ToInt();
    t.Grupa = GrupaOfRodzaj(t.Rodzaj);
    t.Route = Of(t.Grupa, t.CalcVer);
    return t;
}
