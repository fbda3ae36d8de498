/*
 * Lets the user realise part of an order through working rows that the server keeps for the new
 * document. Prepare makes the rows, OpenRows reads them for editing, CheckRows judges the choice
 * in memory, WriteBack stores it and MoveIntoCopy has the server act on it; Clear drops the rows.
 * MoveIntoCopy works from the server's rows, so changes not yet written back do not reach the
 * document.
 */
#include "orders/realisation/OrderPartialRealisation.h"

#include "trade/editors/EditCopyCall.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

void realizuj(const QString &Action, const QString &OrderGuid)
{
    // The eighteen arguments of the realisation routine; the document is
    // the session's @IdnOper.
    EditCopyWork().ExecSQLText(
        u" CALL _zmng_Realizuj(%1, %2, @IdnOper, -1, 0, NULL, 0, 0, FALSE, 0, '', '', '', 0, "
        u"'', '', '', ''); "_s.arg(TEditCopyCall::Quoted(Action), TEditCopyCall::Quoted(OrderGuid)));
}

// The routine reads the document from @IdnOper, a variable that other work on this connection sets
// too, such as the start of another edit copy. It is therefore set anew before each call instead
// of being trusted to hold.
void setDocument(const QString &DocumentGuid)
{
    EditCopyWork().ExecSQLText(u"set @IdnOper = %1; "_s.arg(TEditCopyCall::Quoted(DocumentGuid)));
}

}   // namespace

void TOrderPartialRealisation::Prepare(const QString &OrderGuid, const QString &DocumentGuid)
{
    setDocument(DocumentGuid);
    realizuj(u"WIZ.A.INIT"_s, OrderGuid);
}

std::unique_ptr<TClientDataSet> TOrderPartialRealisation::OpenRows(const QString &DocumentGuid)
{
    TParams p;
    p.CreateParam(ftString, u"d"_s).SetValue(DocumentGuid);
    // Ilosc is the working row's quantity, while zamowiono and Zrealizowano come from the order
    // line; CheckRows and WriteBack find them by these names. A row without its order line drops
    // out, but one without a unit stays with an empty Jedn.
    return EditCopyWork().OpenQueryOwned(
        u" SELECT p.GUID, p.Tag, zp.TerminRealizacji, zp.nr_zmiany, zp.nrseryjny_lista, zp.data_dod_1, zp.data_dod_2, "
        u"p.TowrSymb, p.TowrNazwa, zp.Ilosc AS zamowiono, zp.Zrealizowano, p.Ilosc, j.Nazwa AS Jedn, p.WartNet, "
        u"p.info, p.info2, p.info3, p.info4 FROM oppo_m p INNER JOIN zmpo zp ON zp.GUID = p.GUIDZM "
        u"LEFT JOIN Jednostki j ON j.idn = zp.Jednostka WHERE p.IdnOper = :d ORDER BY p.lp, p.GUIDZM"_s,
        &p);
}

QString TOrderPartialRealisation::QuantityText(double Quantity) { return QString::asprintf("%.6f", Quantity); }

void TOrderPartialRealisation::WriteBack(TDataSet *Rows, const QString &DocumentGuid)
{
    if (!Rows || !Rows->Active())
        return;
    if (Rows->State() == dsEdit || Rows->State() == dsInsert)
        Rows->Post();
    IConnectSupport &work = EditCopyWork();
    const TBookmark here = Rows->GetBookmark();
    // Rows left out are written as well, since the server learns from their Tag that they were not
    // chosen.
    for (Rows->First(); !Rows->Eof(); Rows->Next()) {
        TParams p;
        p.CreateParam(ftInteger, u"t"_s).SetValue(Rows->FieldByName(u"Tag"_s)->AsInteger());
        p.CreateParam(ftString, u"q"_s).SetValue(QuantityText(Rows->FieldByName(u"Ilosc"_s)->AsFloat()));
        p.CreateParam(ftString, u"g"_s).SetValue(Rows->FieldByName(u"GUID"_s)->AsString());
        p.CreateParam(ftString, u"d"_s).SetValue(DocumentGuid);
        // The document is part of the condition, so the update cannot touch another document's
        // working rows. The parameters are matched by position.
        work.ExecuteWithParams(u"update oppo_m set Tag = ?, Ilosc = ? where guid = ? and IdnOper = ?"_s, &p);
    }
    Rows->GotoBookmark(here);
}

void TOrderPartialRealisation::Clear(const QString &DocumentGuid)
{
    setDocument(DocumentGuid);
    // Written out instead of using realizuj, because this step sends no order and 0 where the
    // others send -1.
    EditCopyWork().ExecSQLText(u" CALL _zmng_Realizuj('WIZ.A.CLEAR', '', @IdnOper, 0, 0, NULL, 0, 0, FALSE, 0, '', '', "
                               u"'', 0, '', '', '', ''); "_s);
}

void TOrderPartialRealisation::MoveIntoCopy(const QString &OrderGuid, const QString &DocumentGuid)
{
    setDocument(DocumentGuid);
    realizuj(u"WIZ.A.WORLD.M->E"_s, OrderGuid);
}

QString TOrderPartialRealisation::CheckRows(TDataSet *Rows)
{
    if (!Rows || !Rows->Active() || Rows->IsEmpty())
        return u"Brak pozycji do realizacji!"_s;
    int chosen = 0;
    QString wrong;
    const TBookmark here = Rows->GetBookmark();
    // The walk ends at the first wrong row, so the user is told of one at a time. Rows left out
    // are passed over whatever their quantity.
    for (Rows->First(); !Rows->Eof() && wrong.isEmpty(); Rows->Next()) {
        if (Rows->FieldByName(u"Tag"_s)->AsInteger() != TagChosen)
            continue;
        const double q = Rows->FieldByName(u"Ilosc"_s)->AsFloat();
        const double left = std::abs(Rows->FieldByName(u"zamowiono"_s)->AsFloat()) -
            std::abs(Rows->FieldByName(u"Zrealizowano"_s)->AsFloat());
        // The margin of 0.00005 absorbs floating-point noise. With 10 ordered and 4 realised, 6
        // are left: 6.00004 passes, 6.0001 is refused with "6,00" in the message, and 0.00005
        // itself counts as zero.
        if (q <= 0.00005 || q > left + 0.00005)
            wrong = u"Ilość do realizacji towaru \"%1\" musi być większa od zera i nie większa niż pozostało do "
                    u"zrealizowania (%2)."_s.arg(Rows->FieldByName(u"TowrSymb"_s)->AsString(),
                                                 QString::number(left, 'f', 2).replace(u'.', u','));
        ++chosen;
    }
    Rows->GotoBookmark(here);
    if (!wrong.isEmpty())
        return wrong;
    return chosen == 0 ? u"Nie wybrano żadnej pozycji do realizacji."_s : QString();
}
