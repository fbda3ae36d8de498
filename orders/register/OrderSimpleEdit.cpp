/*
 * Reads four texts of an order's header and hands them back to a server procedure that answers
 * whether they were written. Both functions fetch the connection themselves and bind their values
 * by name. Reading reports a missing order as nullopt, while saving puts a database exception into
 * the answer it returns.
 */
#include "orders/register/OrderSimpleEdit.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/SystemInfo.h"

using namespace Qt::StringLiterals;

std::optional<TOrderSimpleTexts> ReadOrderSimpleTexts(const QString &OrderGUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || OrderGUID.isEmpty())
        return std::nullopt;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(OrderGUID);
    const auto row = work->OpenQueryOwned(u"SELECT warunki_dostawy_2, warunki_dostawy, info1, info2 FROM zmng "
                                          u"WHERE GUID = :g"_s,
                                          &p);
    if (!row || row->IsEmpty())
        return std::nullopt;
    // The values are matched by position and all are QString, so this order must follow the fields
    // of TOrderSimpleTexts; a swap would still compile.
    return TOrderSimpleTexts{row->FieldByName(u"warunki_dostawy_2"_s)->AsString(),
                             row->FieldByName(u"warunki_dostawy"_s)->AsString(),
                             row->FieldByName(u"info1"_s)->AsString(), row->FieldByName(u"info2"_s)->AsString()};
}

TOrderSimpleEditAnswer SaveOrderSimpleTexts(const QString &OrderGUID, const TOrderSimpleTexts &Texts)
{
    TOrderSimpleEditAnswer answer;
    IConnectSupport *work = ConnectSupport();
    if (!work) {
        // Result stays 0, as when nothing changed; the message makes the difference.
        answer.Message = u"Brak połączenia z bazą danych."_s;
        return answer;
    }
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(OrderGUID);
    p.CreateParam(ftString, u"w2"_s).SetValue(Texts.WarunkiDostawy2);
    p.CreateParam(ftString, u"w"_s).SetValue(Texts.WarunkiDostawy);
    p.CreateParam(ftString, u"i1"_s).SetValue(Texts.Info1);
    p.CreateParam(ftString, u"i2"_s).SetValue(Texts.Info2);
    p.CreateParam(ftString, u"ip"_s).SetValue(GetLocalIPAddress());
    try {
        const auto row =
            work->OpenQueryOwned(u"CALL zmng_korekta_uproszczona(:g, :w2, :w, :i1, :i2, :ip)"_s, &p);
        // Without a row the answer keeps Result 0 and an empty message.
        if (row && !row->IsEmpty()) {
            answer.Result = row->FieldByName(u"Wynik"_s)->AsInteger();
            answer.Message = row->FieldByName(u"Komunikat"_s)->AsString();
        }
    } catch (const Exception &e) {
        // The same code as a server refusal, so the caller handles both alike.
        answer.Result = 3;
        answer.Message = e.Message();
    }
    return answer;
}
