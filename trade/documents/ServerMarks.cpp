/*
 * Sends one named mark for a document to the server procedure opng_status_zmien and returns its
 * verdict. The action name and Value are passed on as given, so their meaning is decided on the
 * server, not here.
 */
#include "trade/documents/ServerMarks.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/SystemInfo.h"

using namespace Qt::StringLiterals;

TServerMarkAnswer SetDocumentMarkOnServer(const QString &Action, const QString &Guid, int Value)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    TParams p;
    p.CreateParam(ftString, u"a"_s).SetValue(Action);
    p.CreateParam(ftString, u"g"_s).SetValue(Guid);
    p.CreateParam(ftInteger, u"v"_s).SetValue(Value);
    p.CreateParam(ftString, u"t"_s).SetValue(QString());
    p.CreateParam(ftString, u"ip"_s).SetValue(GetLocalIPAddress());
    std::unique_ptr<TClientDataSet> row = work->OpenQueryOwned(u"CALL opng_status_zmien(:a, :g, :v, :t, :ip)"_s, &p);
    TServerMarkAnswer answer;
    // No answer row reads as Result 0 with no text, the same number as for a document the server
    // did not find.
    if (!row || !row->Active() || row->IsEmpty())
        return answer;
    answer.Result = row->FieldByName(u"Wynik"_s)->AsInteger();
    answer.Message = row->FieldByName(u"Komunikat"_s)->AsString();
    return answer;
}
