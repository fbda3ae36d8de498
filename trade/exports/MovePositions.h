#pragma once
// TMovePositions: the server steps of moving positions of a goods receipt
// note to another one (opng_przepinanie_poz_WIZARD). The positions offered
// live in the session's table t_opng_przepinanie_poz_WIZARD; the user's
// checks are written back into it by key; the move itself, with every
// check, is the server's ('przepnij'). The steps are TPositionsMove's.

#include "trade/exports/PositionsMove.h"

class TMovePositions {
public:
    static const TPositionsMove &Steps();
    // 'INIT' for the source document and opens its positions (the caller
    // owns them). Raises the database layer's error.
    static std::unique_ptr<TClientDataSet> Init(const QString &SourceGuid, const QString &CalcVer);
    // Each row's "checked" ("1" or "0") written back by its GUID.
    static void ApplyChecks(TDataSet *Positions) { Steps().ApplyChecks(Positions); }
    // The documents the positions may go to (GUID, Header, DataWplywu).
    static std::unique_ptr<TClientDataSet> Targets(const QString &CalcVer);
    // 'przepnij' to the target (an empty GUID moves nothing), then 'END'.
    static void Finish(const QString &TargetGuid, const QString &SourceGuid, const QString &CalcVer)
    {
        Steps().Finish(TargetGuid, SourceGuid, CalcVer);
    }
};
