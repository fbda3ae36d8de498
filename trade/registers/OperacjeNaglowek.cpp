/*
 * Sends each header change to one stored routine and turns its single answer row into a
 * TOpngStatusAnswer. The public functions differ only in the action code and in whether they fill
 * the date or the text. Nothing is checked here beyond the connection, so callers must look at the
 * Result; a missing connection or a database error comes as an exception instead.
 */
#include "trade/registers/OperacjeNaglowek.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/SystemInfo.h"

using namespace Qt::StringLiterals;

namespace {

// Date is a pointer so that "no date" differs from every date value; null makes the SQL carry a
// literal NULL.
TOpngStatusAnswer naglowekCall(const QString &Action, const QString &Guid, const TDateTime *Date, const QString &Text)
{
    IConnectSupport *w = ConnectSupport();
    if (!w || !w->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    TParams p;
    p.CreateParam(ftString, u"a"_s).SetValue(Action);
    p.CreateParam(ftString, u"g"_s).SetValue(Guid);
    // Only the date's action sends one.
    const bool dated = Date != nullptr;
    // The parameter d may exist only when the SQL names :d, so this test and the choice of the
    // statement below must stay in step.
    if (dated)
        p.CreateParam(ftDate, u"d"_s).SetValue(Variant::FromDateTime(*Date));
    p.CreateParam(ftString, u"t"_s).SetValue(Text);
    p.CreateParam(ftString, u"ip"_s).SetValue(GetLocalIPAddress());
    std::unique_ptr<TClientDataSet> row =
        w->OpenQueryOwned(dated ? u"CALL opng_naglowek_zmien(:a, :g, :d, :t, :ip)"_s
                                : u"CALL opng_naglowek_zmien(:a, :g, NULL, :t, :ip)"_s,
                          &p);
    // Without a row the answer keeps Result 0 and an empty message, which callers read as "no such
    // document".
    TOpngStatusAnswer answer;
    if (row && !row->IsEmpty()) {
        answer.Result = row->FieldByName(u"Wynik"_s)->AsInteger();
        answer.Message = row->FieldByName(u"Komunikat"_s)->AsString();
    }
    return answer;
}

}   // namespace

TOpngStatusAnswer ChangePurchaseInvoiceToReceipts(const QString &Guid)
{
    return naglowekCall(u"ZP_NA_ZT"_s, Guid, nullptr, QString());
}

TOpngStatusAnswer SetConfirmationDate(const QString &Guid, TDateTime Date)
{
    // The address of the by-value parameter is enough, as the call ends before this function
    // returns.
    return naglowekCall(u"DATA_POTW"_s, Guid, &Date, QString());
}

TOpngStatusAnswer SetExportRemarks(const QString &Guid, const QString &Text)
{
    // The text goes on as given; reading the pattern from the settings is left to the caller.
    return naglowekCall(u"UWAGI_FE"_s, Guid, nullptr, Text);
}

TOpngStatusAnswer SetVatDate(const QString &Guid, TDateTime Date)
{
    return naglowekCall(u"DATA_VAT"_s, Guid, &Date, QString());
}

TOpngStatusAnswer SwitchStockTakingType(const QString &Guid)
{
    // No target type is sent, so the server decides from the stored one. Calling twice is
    // therefore not the same as calling once.
    return naglowekCall(u"TYP_INW"_s, Guid, nullptr, QString());
}

TOpngStatusAnswer SetResponsiblePerson(const QString &Guid, const QString &Login)
{
    return naglowekCall(u"ODPOWIADA"_s, Guid, nullptr, Login);
}
