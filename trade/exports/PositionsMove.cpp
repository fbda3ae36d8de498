/*
 * Takes the server through a move of positions: Init fills the session's table, ApplyChecks puts
 * the user's marks into it, Targets lists the receiving documents and Finish moves and closes.
 * What passes between the steps lives in that table and not in the object, which holds only the
 * routine's description, so they must run in this order in one database session.
 */
#include "trade/exports/PositionsMove.h"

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

// Created in the order of the routine's first three arguments, because moveExec's question marks
// are filled by position.
TParams callParams(const QString &Action, const QString &Guid, const QString &CalcVer)
{
    TParams p;
    p.CreateParam(ftString, u"a"_s).SetValue(Action);
    p.CreateParam(ftString, u"g"_s).SetValue(Guid);
    p.CreateParam(ftString, u"c"_s).SetValue(CalcVer);
    return p;
}

// A routine's name can't be a bound parameter, so it is put into the text. It comes from
// TPositionsMoveRoutine, which must never be filled from user input.
QString callText(const TPositionsMoveRoutine &R) { return u"CALL %1(:a, :g, :c, '', '')"_s.arg(R.Routine); }

// The steps that answer no rows.
void moveExec(const TPositionsMoveRoutine &R, const QString &Action, const QString &Guid, const QString &CalcVer)
{
    const TParams p = callParams(Action, Guid, CalcVer);
    moveWork()->ExecuteWithParams(u"CALL %1(?, ?, ?, '', '')"_s.arg(R.Routine), &p);
}

std::unique_ptr<TClientDataSet> moveOpen(const TPositionsMoveRoutine &R, const QString &Action, const QString &Guid,
                                         const QString &CalcVer)
{
    const TParams p = callParams(Action, Guid, CalcVer);
    return moveWork()->OpenQueryOwned(callText(R), &p);
}

}   // namespace

std::unique_ptr<TClientDataSet> TPositionsMove::Init(const QString &SourceGuid, const QString &CalcVer) const
{
    // The first step returns no rows itself; its result is read from the table it filled.
    moveExec(m_routine, m_routine.InitKey, SourceGuid, CalcVer);
    return moveWork()->OpenQueryOwned(u"SELECT * FROM `%1` ORDER BY Header, lp"_s.arg(m_routine.Table));
}

void TPositionsMove::ApplyChecks(TDataSet *Positions) const
{
    if (!Positions || !Positions->Active())
        return;
    IConnectSupport *work = moveWork();
    const QString update = u"UPDATE `%1` SET checked = ? WHERE GUID = ?"_s.arg(m_routine.Table);
    for (Positions->First(); !Positions->Eof(); Positions->Next()) {
        TParams p;
        // Every row is written, so a mark the user took off goes back as "0". Any text other than
        // "1", an empty one included, also becomes "0".
        p.CreateParam(ftString, u"c"_s)
            .SetValue(Positions->FieldByName(u"checked"_s)->AsString() == u"1"_s ? u"1"_s : u"0"_s);
        p.CreateParam(ftString, u"g"_s).SetValue(Positions->FieldByName(u"GUID"_s)->AsString());
        work->ExecuteWithParams(update, &p);
    }
    Positions->First();
}

std::unique_ptr<TClientDataSet> TPositionsMove::Targets(const QString &CalcVer) const
{
    return moveOpen(m_routine, m_routine.TargetsKey, m_routine.TargetsGuid, CalcVer);
}

QString TPositionsMove::Finish(const QString &TargetGuid, const QString &SourceGuid, const QString &CalcVer) const
{
    QString message;
    if (!TargetGuid.isEmpty()) {
        if (m_routine.MoveAnswers) {
            auto row = moveOpen(m_routine, m_routine.MoveKey, TargetGuid, CalcVer);
            // No row in the answer leaves the message empty, as does a routine that answers none.
            if (row && row->Active() && !row->IsEmpty())
                message = row->FieldByName(u"MSG"_s)->AsString();
        } else {
            moveExec(m_routine, m_routine.MoveKey, TargetGuid, CalcVer);
        }
    }
    // Runs without a target as well, so a cancelled move still drops the table. It takes the
    // source document's GUID, while the move takes the target's.
    moveExec(m_routine, m_routine.EndKey, SourceGuid, CalcVer);
    return message;
}
