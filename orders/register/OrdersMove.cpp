#include "orders/register/OrdersMove.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"

using namespace Qt::StringLiterals;

namespace {

IConnectSupport *moveWork()
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return work;
}

std::unique_ptr<TClientDataSet> moveCall(const QString &Action, const QString &Guid)
{
    TParams p;
    p.CreateParam(ftString, u"a"_s).SetValue(Action);
    p.CreateParam(ftString, u"g"_s).SetValue(Guid);
    return moveWork()->OpenQueryOwned(u"CALL zelto_zam_przepinanie_poz(:a, :g, '', '', '')"_s, &p);
}

// The steps that answer no rows.
void moveExec(const QString &Action, const QString &Guid)
{
    TParams p;
    p.CreateParam(ftString, u"a"_s).SetValue(Action);
    p.CreateParam(ftString, u"g"_s).SetValue(Guid);
    moveWork()->ExecuteWithParams(u"CALL zelto_zam_przepinanie_poz(?, ?, '', '', '')"_s, &p);
}

}   // namespace

std::unique_ptr<TClientDataSet> TOrdersMove::Init(const QString &OrderGUID)
{
    moveExec(u"init"_s, OrderGUID);
    return moveWork()->OpenQueryOwned(u"SELECT p.* FROM `t_zelto_zam_przepinanie_poz` p ORDER BY p.Header, p.lp"_s);
}

void TOrdersMove::ApplyChecks(TDataSet *Positions)
{
    if (!Positions || !Positions->Active())
        return;
    IConnectSupport *work = moveWork();
    for (Positions->First(); !Positions->Eof(); Positions->Next()) {
        TParams p;
        p.CreateParam(ftInteger, u"c"_s).SetValue(Positions->FieldByName(u"checked"_s)->AsInteger() == 1 ? 1 : 0);
        p.CreateParam(ftString, u"g"_s).SetValue(Positions->FieldByName(u"GUID"_s)->AsString());
        work->ExecuteWithParams(u"UPDATE `t_zelto_zam_przepinanie_poz` SET checked = ? WHERE GUID = ?"_s, &p);
    }
    Positions->First();
}

std::unique_ptr<TClientDataSet> TOrdersMove::Destinations() { return moveCall(u"select.dest.zam"_s, QString()); }

QString TOrdersMove::Finish(const QString &DestinationGUID, const QString &OrderGUID)
{
    QString message;
    if (!DestinationGUID.isEmpty()) {
        auto row = moveCall(u"przepnij"_s, DestinationGUID);
        if (row && row->Active() && !row->IsEmpty())
            message = row->FieldByName(u"MSG"_s)->AsString();
    }
    moveExec(u"fin"_s, OrderGUID);
    return message;
}
