#include "trade/exports/MovePositions.h"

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

void moveCall(const QString &Action, const QString &Guid, const QString &CalcVer)
{
    TParams p;
    p.CreateParam(ftString, u"a"_s).SetValue(Action);
    p.CreateParam(ftString, u"g"_s).SetValue(Guid);
    p.CreateParam(ftString, u"c"_s).SetValue(CalcVer);
    moveWork()->ExecuteWithParams(u"CALL opng_przepinanie_poz_WIZARD(?, ?, ?, '', '')"_s, &p);
}

}   // namespace

std::unique_ptr<TClientDataSet> TMovePositions::Init(const QString &SourceGuid, const QString &CalcVer)
{
    moveCall(u"INIT"_s, SourceGuid, CalcVer);
    return moveWork()->OpenQueryOwned(u"select * from `t_opng_przepinanie_poz_WIZARD` ORDER BY Header, lp"_s);
}

void TMovePositions::ApplyChecks(TDataSet *Positions)
{
    if (!Positions || !Positions->Active())
        return;
    IConnectSupport *work = moveWork();
    Positions->First();
    for (; !Positions->Eof(); Positions->Next()) {
        TParams p;
        p.CreateParam(ftString, u"c"_s).SetValue(Positions->FieldByName(u"checked"_s)->AsString() == u"1"_s ? u"1"_s
                                                                                                           : u"0"_s);
        p.CreateParam(ftString, u"g"_s).SetValue(Positions->FieldByName(u"GUID"_s)->AsString());
        work->ExecuteWithParams(u"UPDATE `t_opng_przepinanie_poz_WIZARD` SET checked = ? WHERE GUID = ?"_s, &p);
    }
    Positions->First();
}

std::unique_ptr<TClientDataSet> TMovePositions::Targets(const QString &CalcVer)
{
    TParams p;
    p.CreateParam(ftString, u"c"_s).SetValue(CalcVer);
    return moveWork()->OpenQueryOwned(
        u"CALL opng_przepinanie_poz_WIZARD('select.dest.doc', 'select.dest.doc', :c, '', '')"_s, &p);
}

void TMovePositions::Finish(const QString &TargetGuid, const QString &SourceGuid, const QString &CalcVer)
{
    moveCall(u"przepnij"_s, TargetGuid, CalcVer);
    moveCall(u"END"_s, SourceGuid, CalcVer);
}
