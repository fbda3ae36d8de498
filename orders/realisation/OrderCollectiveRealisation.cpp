/*
 * Runs the collective edit and realisation as a row of wizard steps sent to one server routine,
 * _zmng_Realizuj. Prepare fills the session's working table, OpenRows reads it and WriteBack
 * stores the user's changes in it; then UpdateLines carries them into the order lines, or
 * RealiseTicked makes a document. The steps hand state on in the session variables @IdnGUID,
 * @Params and @_IdnOper, so they need the same connection and that order.
 */
#include "orders/realisation/OrderCollectiveRealisation.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/EditCopyCall.h"

#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcCollective, "tarnik.orders.realisation.collective")

void realizuj(const QString &Action, const QString &OrderArgument, const QString &Params)
{
    // OrderArgument and Params go into the SQL as they stand, so a caller passes a session
    // variable's name or text it has already quoted; only Action is quoted here. The
    // three-argument arg() replaces all places in one pass, so a percent sign inside a value is
    // not taken for a place.
    EditCopyWork().ExecSQLText(u"CALL _zmng_Realizuj(%1, %2, @nothing, -1, 0, NULL, 0, 0, FALSE, 0, '', '', '', 0, '', "
                               u"'', '', %3)"_s.arg(TEditCopyCall::Quoted(Action), OrderArgument, Params));
}

Variant dateValue(TField *Field)
{
    // A null date stays a null Variant, so the update clears the column instead of storing an
    // empty text.
    if (!Field || Field->IsNull())
        return Variant();
    return Variant(DateTimeToQDateTime(Field->AsDateTime()).toString(u"yyyy-MM-dd hh:mm:ss"_s));
}

}   // namespace

void TOrderCollectiveRealisation::Prepare(const QString &Mode, const QString &OrderGuid)
{
    IConnectSupport &work = EditCopyWork();
    // The routine gets @IdnGUID and @Params by name, so both must be set in this session before
    // the call.
    work.ExecSQLText(u"SET @IdnGUID = %1 "_s.arg(TEditCopyCall::Quoted(OrderGuid)));
    work.ExecSQLText(
        u"SET @Params = %1 "_s.arg(TEditCopyCall::Quoted(Mode == ModeEdycja ? u"typ=EDIT&"_s : u"typ=REAL&"_s)));
    realizuj(u"WIZ.B.WE.INIT.`t_GUI_WE_zmpo`<-N.IdnNg"_s, u"@IdnGUID"_s, u"@Params"_s);
}

std::unique_ptr<TClientDataSet> TOrderCollectiveRealisation::OpenRows()
{
    return EditCopyWork().OpenQueryOwned(u"SELECT tp.* FROM t_GUI_WE_zmpo_EDIT tp ORDER BY tp.Nrzamw, tp.lp, tp.idn"_s);
}

void TOrderCollectiveRealisation::WriteBack(TDataSet *Rows)
{
    if (!Rows || !Rows->Active())
        return;
    // An edit still open on the current row is posted first, so that its values are among those
    // written.
    if (Rows->State() == dsEdit || Rows->State() == dsInsert)
        Rows->Post();
    IConnectSupport &work = EditCopyWork();
    const TBookmark here = Rows->GetBookmark();
    for (Rows->First(); !Rows->Eof(); Rows->Next()) {
        // The update's question marks are filled by position: the parameters must be created in
        // the order of its columns, with GUID last. A column added to one must be added at the
        // same place in the other.
        TParams p;
        p.CreateParam(ftInteger, u"t"_s).SetValue(Rows->FieldByName(u"Tag"_s)->AsInteger());
        p.CreateParam(ftString, u"d1"_s).SetValue(dateValue(Rows->FieldByName(u"data_dod_1"_s)));
        p.CreateParam(ftString, u"d2"_s).SetValue(dateValue(Rows->FieldByName(u"data_dod_2"_s)));
        p.CreateParam(ftString, u"d3"_s).SetValue(dateValue(Rows->FieldByName(u"data_dod_3"_s)));
        for (const char16_t *name :
             {u"nrseryjny_lista", u"nr_zmiany", u"info", u"info2", u"info3", u"info4", u"komentarz"})
            p.CreateParam(ftString, QString::fromUtf16(name))
                .SetValue(Rows->FieldByName(QString::fromUtf16(name))->AsString());
        p.CreateParam(ftString, u"g"_s).SetValue(Rows->FieldByName(u"GUID"_s)->AsString());
        work.ExecuteWithParams(
            u"UPDATE t_GUI_WE_zmpo_EDIT SET Tag = ?, data_dod_1 = ?, data_dod_2 = ?, data_dod_3 = ?, "
            u"nrseryjny_lista = ?, nr_zmiany = ?, info = ?, info2 = ?, info3 = ?, info4 = ?, "
            u"komentarz = ? WHERE GUID = ?"_s,
            &p);
    }
    Rows->GotoBookmark(here);
}

void TOrderCollectiveRealisation::UpdateLines(const QString &OrderGuid)
{
    // Only @IdnGUID is set anew here; @Params is sent with what the session still holds, which
    // Prepare set.
    EditCopyWork().ExecSQLText(u"SET @IdnGUID = %1 "_s.arg(TEditCopyCall::Quoted(OrderGuid)));
    realizuj(u"WIZ.B.WE.UPDATE.`zmpo`<-`t_GUI_WE_zmpo_EDIT`"_s, u"''"_s, u"@Params"_s);
}

int TOrderCollectiveRealisation::CarrierKind(const QString &CarrierGuid)
{
    int kind = -1;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(CarrierGuid);
    if (!EditCopyWork().GetInteger(u"select Rodzaj from ng_e_rec where guid = :g"_s, u"Rodzaj"_s, kind, &p))
        return -1;
    return kind;
}

QString TOrderCollectiveRealisation::RealiseTicked(int Kind, int PriceMode)
{
    // Kind 12 in price mode 1 gives "rodzaj=12&Typ_Przepisania_Cen=1&AutoNum=1&".
    const QString params = u"rodzaj=%1&Typ_Przepisania_Cen=%2&AutoNum=1&"_s.arg(Kind).arg(PriceMode);
    realizuj(u"WIZ.B.WE.Realizuj.`t_GUI_WE_zmpo_EDIT`"_s, u"''"_s, TEditCopyCall::Quoted(params));
    QString guid;
    // The new document's GUID is read from a session variable, so this query must follow the call
    // on the same connection, before another realisation can change it.
    EditCopyWork().GetString(u"select @_IdnOper as newIdnOper "_s, u"newIdnOper"_s, guid);
    return guid;
}

void TOrderCollectiveRealisation::ClearCarrier(const QString &CarrierGuid)
{
    TShellOpngE::Let(u"Clear"_s, CarrierGuid, QString(), QString());
    if (CarrierGuid.isEmpty())
        return;
    // A failed delete is only logged, so that a leftover record does not stop the caller's work.
    try {
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(CarrierGuid);
        EditCopyWork().ExecuteWithParams(u"DELETE FROM ng_e_rec WHERE guid = ?"_s, &p);
    } catch (const Exception &e) {
        qCWarning(lcCollective) << "the carrier's record was not dropped:" << e.Message();
    }
}

bool TOrderCollectiveRealisation::SettleDocument(const QString &DocumentGuid, QString *Refusal)
{
    if (TShellOpngE::InitEdit(DocumentGuid, u"EDIT"_s) != 0)
        return false;
    const bool saved = TShellOpngE::Let(u"Apply"_s, DocumentGuid, QString(), QString(), Refusal);
    // The edit copy is cleared whether or not Apply saved it; the result is kept beforehand, so
    // the clearing does not change the answer.
    TShellOpngE::Let(u"Clear"_s, DocumentGuid, QString(), QString());
    return saved;
}
