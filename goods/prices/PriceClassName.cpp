/*
 * Runs one SELECT on klasycen at every call, with the number bound as an integer parameter, and
 * keeps no result between calls.
 */
#include "goods/prices/PriceClassName.h"

#include "connection/ConnectSupport.h"
#include "db/Params.h"

QString PriceClassName(int Idn)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return QString();
    TParams p;
    p.CreateParam(ftInteger, QStringLiteral("i")).SetValue(Idn);
    QString name;
    work->GetString(QStringLiteral("SELECT nazwa FROM klasycen WHERE idn = :i"), QStringLiteral("nazwa"), name, &p);
    return name;
}
