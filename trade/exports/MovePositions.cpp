/*
 * Ties the generic position-moving steps to one server routine and its session table; the caller
 * runs Init, sends the checks back, asks for Targets and ends with Finish.
 */
#include "trade/exports/MovePositions.h"

#include "db/ClientDataSet.h"

using namespace Qt::StringLiterals;

const TPositionsMove &TMovePositions::Steps()
{
    // Built on the first call and shared after that. MoveAnswers is false, so the move runs as a
    // statement without rows.
    static const TPositionsMove steps({.Routine = u"opng_przepinanie_poz_WIZARD"_s,
                                       .Table = u"t_opng_przepinanie_poz_WIZARD"_s,
                                       .InitKey = u"INIT"_s,
                                       .TargetsKey = u"select.dest.doc"_s,
                                       .MoveKey = u"przepnij"_s,
                                       .EndKey = u"END"_s,
                                       .TargetsGuid = u"select.dest.doc"_s,
                                       .MoveAnswers = false});
    return steps;
}

std::unique_ptr<TClientDataSet> TMovePositions::Init(const QString &SourceGuid, const QString &CalcVer)
{
    return Steps().Init(SourceGuid, CalcVer);
}

std::unique_ptr<TClientDataSet> TMovePositions::Targets(const QString &CalcVer) { return Steps().Targets(CalcVer); }
