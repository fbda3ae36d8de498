/*
 * Closes an order on the server by its idn. OrdersCloseByScanner asks for the number and hands it
 * to OrdersServerClose, whose one-row answer it turns into a bool, with a warning on refusal.
 */
#include "orders/register/OrdersClose.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "services/SystemInfo.h"
#include "services/screen/ValueDialogs.h"

TOrderCloseAnswer OrdersServerClose(int idn)
{
    TOrderCloseAnswer answer;
    IConnectSupport *work = ConnectSupport();
    // Without a connection the default answer goes back: Result 0 and no text, so the scanner road
    // returns false without a warning.
    if (!work)
        return answer;
    TParams params;
    params.CreateParam(ftInteger, QStringLiteral("i")).SetValue(idn);
    params.CreateParam(ftString, QStringLiteral("ip")).SetValue(GetLocalIPAddress());
    auto row = work->OpenQueryOwned(QStringLiteral("CALL zmng_zamknij_skaner(:i, :ip)"), &params);
    if (row && !row->IsEmpty()) {
        answer.Result = row->FieldByName(QStringLiteral("Wynik"))->AsInteger();
        answer.Message = row->FieldByName(QStringLiteral("Komunikat"))->AsString();
    }
    return answer;
}

bool OrdersCloseByScanner(int currentIdn)
{
    int idn = currentIdn;
    if (!Screen().ValueDialogs().ExecuteEditInteger(idn, QStringLiteral("Zamykanie - skaner (IDN)"), QString()))
        return false;
    const TOrderCloseAnswer answer = OrdersServerClose(idn);
    // Result 2 with a text warns and returns false; a refusal without text stays silent.
    if (answer.Result != 1 && !answer.Message.isEmpty())
        ScreenWarning(answer.Message);
    return answer.Result == 1;
}
