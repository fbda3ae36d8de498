/*
 * Asks the server procedure opng_zamknij to close one document and copies its answer row into a
 * TServerCloseAnswer. Failures come in two forms: a missing connection throws, while a refusal the
 * server reports in its row comes back as Result and Message, so callers need to handle both.
 */
#include "trade/documents/ServerClose.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/SystemInfo.h"

using namespace Qt::StringLiterals;

TServerCloseAnswer CloseDocumentOnServer(const QString &Guid, int Idn, const QString &Note)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Guid);
    p.CreateParam(ftInteger, u"i"_s).SetValue(Idn);
    p.CreateParam(ftString, u"ip"_s).SetValue(GetLocalIPAddress());
    p.CreateParam(ftString, u"n"_s).SetValue(Note);
    std::unique_ptr<TClientDataSet> row = work->OpenQueryOwned(u"CALL opng_zamknij(:g, :i, :ip, :n)"_s, &p);
    TServerCloseAnswer answer;
    // Without an answer row the defaults stand: Result 0, so Closed() is false, and an empty
    // Message.
    if (!row || !row->Active() || row->IsEmpty())
        return answer;
    answer.Result = row->FieldByName(u"Wynik"_s)->AsInteger();
    answer.Message = row->FieldByName(u"Komunikat"_s)->AsString();
    answer.Guid = row->FieldByName(u"GUID"_s)->AsString();
    return answer;
}
