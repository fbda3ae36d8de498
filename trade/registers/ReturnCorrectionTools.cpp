/*
 * Makes one server call that creates the corrections for a return and turns the first row of its
 * answer into a small result, without opening a transaction here.
 */
#include "trade/registers/ReturnCorrectionTools.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"

using namespace Qt::StringLiterals;

namespace ReturnCorrectionTools {

TResult CreateForReturn(const QString &ReturnGuid, const QString &Reason, const QString &Remarks)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    TParams p;
    p.CreateParam(ftString, u"k"_s).SetValue(KeyCreateForReturn);
    p.CreateParam(ftString, u"g"_s).SetValue(ReturnGuid);
    p.CreateParam(ftString, u"r"_s).SetValue(Reason);
    p.CreateParam(ftString, u"u"_s).SetValue(Remarks);
    const std::unique_ptr<TClientDataSet> row =
        work->OpenQueryOwned(u"CALL zelto_korekty_do_zwr_tools_Tools(:k, :g, '', '', '', :r, :u)"_s, &p);
    TResult result;
    // The columns are looked up with FindField, so a missing one keeps its default instead of
    // raising. An answer with no row therefore looks the same as one with 0 corrections and no
    // text.
    if (row && row->Active() && !row->IsEmpty()) {
        if (TField *f = row->FindField(u"ile"_s))
            result.Made = f->AsInteger();
        if (TField *f = row->FindField(u"info"_s))
            result.Info = f->AsString();
    }
    return result;
}

}   // namespace ReturnCorrectionTools
