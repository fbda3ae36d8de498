/*
 * Picks the status view by the operation group and opens it over the shared connection, throwing
 * when there is none.
 */
#include "trade/editors/FormaOtrzymania.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"

using namespace Qt::StringLiterals;

namespace FormaOtrzymania {

bool IsPurchaseGroup(int Grupaoper) { return Grupaoper == 1 || Grupaoper == 4; }

QString StatusesStatement(int Grupaoper)
{
    // The group only selects one of two fixed view names; its number never enters the SQL.
    return u"select * from %1 ORDER BY UPPER(DisplayValue)"_s.arg(IsPurchaseGroup(Grupaoper) ? u"v_statusy_email_z"_s
                                                                                           : u"v_statusy_email_s"_s);
}

std::unique_ptr<TClientDataSet> OpenStatuses(int Grupaoper)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        throw Exception(u"Brak połączenia z bazą danych."_s);
    return work->OpenQueryOwned(StatusesStatement(Grupaoper));
}

}   // namespace FormaOtrzymania
