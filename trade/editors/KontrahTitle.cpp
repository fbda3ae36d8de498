/*
 * Looks up one counterparty by its key and returns a text the server has already joined.
 */
#include "trade/editors/KontrahTitle.h"

#include "connection/ConnectSupport.h"
#include "db/Params.h"

using namespace Qt::StringLiterals;

QString KontrahTitle(const QString &Guid)
{
    // An empty key skips the connection too, so both cases leave by the null test.
    IConnectSupport *work = Guid.isEmpty() ? nullptr : ConnectSupport();
    if (!work)
        return QString();
    TParams p;
    p.CreateParam(ftString, u"v"_s).SetValue(Guid);
    QString text;
    work->GetString(u"SELECT CONCAT(symbol, ' - ', nazwa) AS t FROM kontrah WHERE GUID = :v"_s, u"t"_s, text, &p);
    return text;
}
