/*
 * Binds the general position-moving steps to the routine, session table and step keys used for
 * orders. Init and Destinations forward to that one shared description.
 */
#include "orders/register/OrdersMove.h"

#include "db/ClientDataSet.h"

using namespace Qt::StringLiterals;

const TPositionsMove &TOrdersMove::Steps()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const TPositionsMove steps({.Routine = u"zelto_zam_przepinanie_poz"_s,
                                       .Table = u"t_zelto_zam_przepinanie_poz"_s,
                                       .InitKey = u"init"_s,
                                       .TargetsKey = u"select.dest.zam"_s,
                                       .MoveKey = u"przepnij"_s,
                                       .EndKey = u"fin"_s,
                                       .TargetsGuid = QString(),
                                       .MoveAnswers = true});
    return steps;
}

std::unique_ptr<TClientDataSet> TOrdersMove::Init(const QString &OrderGUID)
{
    return Steps().Init(OrderGUID, QString());
}

// Orders need no key for their targets, hence the empty argument.
std::unique_ptr<TClientDataSet> TOrdersMove::Destinations() { return Steps().Targets(QString()); }
