/*
 * Works on notatnik_zwrotow along two paths. The instance path builds a select for KontrGUID and
 * Magazyn, which must be set first, and AddReturn then edits the opened rows. The static path,
 * HasReturns and ShowReturns, queries the server directly with bound parameters and touches no
 * shell state.
 */
#include "trade/corrections/ShellZwroty.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "services/DbGuiSupport.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

TParams zwrotyParams(const QString &kontr, int magazyn)
{
    // The names k and m must match the :k and :m markers in both static queries.
    TParams p;
    p.CreateParam(ftString, u"k"_s).SetValue(kontr);
    p.CreateParam(ftInteger, u"m"_s).SetValue(Variant(magazyn));
    return p;
}

}   // namespace

TShellZwroty::TShellZwroty(TComponent *owner) : TClientDataSetBrowseShell(owner) {}

void TShellZwroty::GetDefaultSQL(QString &sql)
{
    IConnectSupport *work = ConnectSupport();
    TSQLConnection *c = work ? work->GetConnection() : nullptr;
    const QString kontr = c ? c->QuotedString(KontrGUID) : u"''"_s;
    sql = u"select * from notatnik_zwrotow WHERE KontrGUID = %1 and Magazyn = %2"_s.arg(kontr).arg(Magazyn);
    if (NonZeroOnly)
        sql += u" AND Ilosc <> 0"_s;
}

void TShellZwroty::InitNewReturnRow()
{
    TDataSet *ds = GetDataSet();
    ds->FieldByName(u"KontrGUID"_s)->SetAsString(KontrGUID);
    ds->FieldByName(u"Magazyn"_s)->SetAsInteger(Magazyn);
    ds->FieldByName(u"Ilosc"_s)->SetAsFloat(0);
    ds->FieldByName(u"Status"_s)->SetAsInteger(0);
}

void TShellZwroty::AddReturn(const QString &GoodsGUID, double Quantity)
{
    TDataSet *ds = GetDataSet();
    if (!ds || !ds->Active())
        return;
    // The current row is tried first, which spares a Locate when the same goods comes twice
    // running; IsEmpty guards the field read.
    const bool here = !ds->IsEmpty() && ds->FieldByName(u"idnTowr"_s)->AsString() == GoodsGUID;
    if (here || ds->Locate(u"idnTowr"_s, Variant(GoodsGUID))) {
        ds->Edit();
    } else {
        ds->Append();
        // Must follow Append, since it writes into the new row; its quantity of 0 is what the sum
        // below starts from.
        InitNewReturnRow();
        ds->FieldByName(u"idnTowr"_s)->SetAsString(GoodsGUID);
    }
    TField *q = ds->FieldByName(u"Ilosc"_s);
    // Rounds the new total, not the increment: 2 + 1.23456 = 3.23456 becomes 32346 / 10000 =
    // 3.2346.
    q->SetAsFloat(std::round((q->AsFloat() + Quantity) * 10000.0) / 10000.0);
    ds->Post();
}

bool TShellZwroty::HasReturns(const QString &KontrGUID, int Magazyn)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    const TParams p = zwrotyParams(KontrGUID, Magazyn);
    double sum = 0;
    if (!work->GetFloat(u"SELECT SUM(Ilosc) AS SUMIlosc FROM notatnik_zwrotow WHERE KontrGUID = :k and Magazyn = :m"_s,
                        u"SUMIlosc"_s, sum, &p))
        return false;
    // The sum is signed, so rows of 3 and -3 cancel out and count as no returns.
    return sum > 0.0000001;
}

void TShellZwroty::ShowReturns(const QString &KontrGUID, int Magazyn)
{
    IConnectSupport *work = ConnectSupport();
    IDbGuiSupport *gui = DbGuiSupport();
    if (!work || !gui)
        return;
    const TParams p = zwrotyParams(KontrGUID, Magazyn);
    // Packaging is left out here but counted by HasReturns, so that one can say true while this
    // list stays empty. Negative quantities are listed, as the test is <> 0.
    const std::unique_ptr<TClientDataSet> rows = work->OpenQueryOwned(
        u"SELECT T.Symbol, Z.Ilosc, T.Nazwa FROM notatnik_zwrotow Z LEFT JOIN TowrNg T ON T.GUID = Z.IdnTowr "
        "WHERE Z.KontrGUID = :k and Z.Magazyn = :m and Z.Ilosc <> 0 and T.opakowanie_zwrotne = 0 "_s,
        &p);
    if (!rows || rows->IsEmpty())
        return;
    gui->ChoiceFromDataSet(ReturnsCaption, rows.get(), 500, 400);
}
