#pragma once
// TOrdersMove: the server steps of moving the positions not realised yet of
// an order to another open order of its counterparty
// (zelto_zam_przepinanie_poz). The positions live in the session's table
// t_zelto_zam_przepinanie_poz; the user's ticks are written back into it by
// key; what moves, with every check, is the server's ('przepnij'). The
// steps are TPositionsMove's; each call raises the database layer's error.

#include "trade/exports/PositionsMove.h"

class TOrdersMove {
public:
    static const TPositionsMove &Steps();
    // 'init' for the order, then its positions (the caller owns them).
    static std::unique_ptr<TClientDataSet> Init(const QString &OrderGUID);
    // Each row's checked (1 or 0) written back by its GUID.
    static void ApplyChecks(TDataSet *Positions) { Steps().ApplyChecks(Positions); }
    // The orders the positions may go to (NrZamw, TerminRealizacji, GUID).
    static std::unique_ptr<TClientDataSet> Destinations();
    // 'przepnij' to the order (an empty GUID moves nothing), then 'fin'; the
    // server's MSG of the move.
    static QString Finish(const QString &DestinationGUID, const QString &OrderGUID)
    {
        return Steps().Finish(DestinationGUID, OrderGUID, QString());
    }
};
