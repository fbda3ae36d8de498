/*
 * Keeps the positions of a document in step with its header while they are created, changed,
 * posted and deleted. Dataset events drive it: a new record gets defaults from the header, a
 * record about to be posted is linked and completed, and the VAT table hears of posts and
 * deletions. The header is reached through the controller given to SetMaster; without it the
 * header-dependent steps are skipped. InitGuard marks the time when defaults are being written, so
 * that RefreshTowarSymbol does not react to them.
 */
#include "trade/documents/ShlPo.h"

#include "trade/documents/DocumentSettings.h"
#include "trade/documents/INgPoCOM.h"
#include "trade/documents/QuantityPrecision.h"
#include "trade/documents/ShellVatTable.h"
#include "trade/documents/VatTable.h"

#include "goods/towary/ShellTowary.h"

#include "connection/ConnectSupport.h"
#include "datasets/FieldFormats.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "objects/Guid.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

void setIf(TDataSet *ds, const QString &name, const Variant &value)
{
    // A column the dataset lacks is passed over, so the same defaults serve datasets with
    // different columns.
    if (TField *f = ds->FindField(name))
        f->SetValue(value);
}

QString headerText(TDataSet *h, const QString &name)
{
    TField *f = h ? h->FindField(name) : nullptr;
    return f ? f->AsString() : QString();
}

}   // namespace

TShlPo::TShlPo(TComponent *owner) : TShlOperacje(owner)
{
    MasterLinkFieldName = u"GUIDNg"_s;
    // The link is written by LinkMaster, which knows the invoices issued for
    // warehouse documents.
    KeepMasterKey = true;
    UseMasterCondition = true;
}

int &TShlPo::DefaultIdnVat()
{
    static int id = 15;
    return id;
}

void TShlPo::SetMaster(TINgPoCOM *Controller)
{
    // The controller is not owned and has to outlive its use here. Passing null clears only
    // m_master; the parent shell stays as it was.
    m_master = Controller;
    if (Controller)
        SetParentShell(Controller);
}

void TShlPo::LinkMaster()
{
    if (!m_master)
        return;
    // The hook runs before the controller's key is read, and also when no link is written
    // afterwards.
    BeforeLinkMaster();
    TDataSet *ds = GetDataSet();
    if (!ds || MasterLinkFieldName.isEmpty() || m_master->IsFvRuDoWz() != 0)
        return;
    if (TField *link = ds->FindField(MasterLinkFieldName))
        link->SetAsString(m_master->GetNgGUID());
}

void TShlPo::InitNewRecord()
{
    TShlOperacje::InitNewRecord();
    TDataSet *ds = GetDataSet();
    TDataSet *h = m_master ? m_master->GetDataSet() : nullptr;
    if (!ds || !h)
        return;
    // The former value is restored rather than false, so a nested call does not lift the guard of
    // the outer one.
    const bool was = InitGuard;
    InitGuard = true;
    auto back = qScopeGuard([&] { InitGuard = was; });
    setIf(ds, u"GUID"_s, NewGUIDString());
    LinkMaster();
    setIf(ds, u"usluga"_s, 0);
    setIf(ds, u"Ilosc"_s, 1);
    setIf(ds, u"rabat"_s, 0);
    setIf(ds, u"cenanet"_s, 0);
    setIf(ds, u"ilewopakowaniu"_s, 1);
    setIf(ds, u"IleOpakowan"_s, 1);
    if (TField *f = ds->FindField(u"spakowano"_s); f && f->IsNull())
        f->SetAsInteger(0);
    for (const QString &name : {u"kurs"_s, u"rodzaj"_s, u"rodzaj_typ"_s})
        if (TField *from = h->FindField(name))
            setIf(ds, name, from->AsVariant());
    // Kind 73 starts with symbol type 0, other kinds with the type the controller holds, which
    // CompleteRecord hands over from the position posted last.
    if (ds->FindField(u"TypSymbolow"_s))
        setIf(ds, u"TypSymbolow"_s, headerText(h, u"rodzaj"_s).toInt() == 73 ? 0 : m_master->TypSymbolow);
    // Numbers the position after those already in the dataset: with three records it gets 4.
    setIf(ds, u"lp"_s, ds->RecordCount() + 1);
    setIf(ds, u"idntowr"_s, QString());
    setIf(ds, u"towrsymb"_s, QString());
    setIf(ds, u"towrnazwa"_s, QString());
    setIf(ds, u"IdnVat"_s, DefaultIdnVat());
    setIf(ds, u"zrealizowano"_s, 0);
    setIf(ds, u"Rodzaj_Przeliczenia"_s, DefaultCalcMode(h, ds));
    // A new position takes the categories unconditionally; on completion a setting decides.
    CopyKatColsFromHeader(true);
}

void TShlPo::CompleteRecord()
{
    TDataSet *ds = GetDataSet();
    if (!ds)
        return;
    LinkMaster();
    // Only an empty GUID is filled, so a position keeps its identity through repeated completion.
    if (TField *g = ds->FindField(u"GUID"_s); g && g->AsString().isEmpty())
        g->SetAsString(NewGUIDString());
    if (m_master && ds->FindField(u"TypSymbolow"_s))
        m_master->SetTypSymbolow(ds->FieldByName(u"TypSymbolow"_s)->AsInteger());
    CopyKatColsFromHeader(DocSettingBool(u"Wymus_przepisywanie_katcol_do_poz"_s, true, QString()));
    if (TField *ret = ds->FindField(u"opakowanie_zwrotne"_s); ret && ret->AsInteger() > 0)
        setIf(ds, u"cenanet"_s, 0);
}

void TShlPo::CopyKatColsFromHeader(bool Enabled)
{
    TDataSet *ds = GetDataSet();
    TDataSet *h = m_master ? m_master->GetDataSet() : nullptr;
    if (!Enabled || !ds || !h)
        return;
    for (int n = 0; n < 5; ++n) {
        TField *col = h->FindField(u"KatCol%1"_s.arg(n));
        // Null and -1 leave the position's own category alone. With KatCol2 = 7 and KatCol3 = -1,
        // kat2 becomes 7 and kat3 stays.
        if (col && !col->IsNull() && col->AsInteger() != -1)
            setIf(ds, u"kat%1"_s.arg(n), col->AsString());
    }
}

void TShlPo::RefreshTowarSymbol(TField *Field)
{
    TDataSet *ds = GetDataSet();
    TDataSet *h = m_master ? m_master->GetDataSet() : nullptr;
    if (!Field || InitGuard || !ds || !h || !ds->FindField(u"IdnTowr"_s))
        return;
    // The kind cache is refreshed first so that IsKorekta speaks of the current header; positions
    // of a correction keep their symbol and name.
    m_master->ReadRodzajInfo();
    if (m_master->IsKorekta)
        return;
    // This is the starting value, which the lookup in kontrah may replace. It stands when the
    // header names no counterparty or there is no connection.
    QString payer = h->FindField(u"platnikGUID"_s) ? headerText(h, u"platnikGUID"_s) : headerText(h, u"KontrGUID"_s);
    const QString kontr = headerText(h, u"KontrGUID"_s);
    if (!kontr.isEmpty()) {
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(kontr);
        if (IConnectSupport *work = ConnectSupport())
            work->GetString(u"SELECT platnikGUID FROM kontrah WHERE GUID = :g"_s, u"platnikGUID"_s, payer, &p);
    }
    QString symbol, name;
    if (!TShellTowary::GetTowarSymbolNazwa(ds->FieldByName(u"TypSymbolow"_s)->AsInteger(),
                                           ds->FieldByName(u"IdnTowr"_s)->AsString(), kontr, payer, symbol, name))
        return;
    // Fields can be written only in an edit or insert state; a record already in one is not
    // switched again.
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
    setIf(ds, u"towrsymb"_s, symbol);
    setIf(ds, u"towrnazwa"_s, name);
}

bool TShlPo::IsZeroSumBrt(TPersistentDataSetShell *Shell)
{
    TDataSet *ds = Shell ? Shell->GetDataSet() : nullptr;
    // No shell, a closed or empty dataset and a missing SumBrt column all count as zero. Otherwise
    // only the current record is looked at.
    if (!ds || !ds->Active() || ds->IsEmpty())
        return true;
    TField *sum = ds->FindField(u"SumBrt"_s);
    return !sum || sum->AsCurrency() == Currency();
}

void TShlPo::SetPricePrecision()
{
    TDataSet *ds = GetDataSet();
    if (!ds || !ds->Active())
        return;
    TField *kurs = ds->FindField(u"Kurs"_s);
    int digits = OPNGInfo().CenyPrecisionWalutowe;
    // A rate other than 1 keeps the foreign currency digits. A rate of 1, or no Kurs column, takes
    // the order precision for group kgZM and the ordinary one for the rest, also when there is no
    // controller.
    if (!kurs || kurs->AsCurrency() == Currency::FromInt(1)) {
        const bool order = m_master && GrupaOfRodzaj(m_master->GetRodzajNg()) == kgZM;
        digits = order ? OPNGInfo().CenyZamPrecision : OPNGInfo().CenyPrecision;
    }
    const bool more = MorePrecisionAllowed();
    for (const QString &name : {u"Cenanet"_s, u"CCenaNetzRab"_s, u"CCenaZWspolPlatnosc"_s})
        if (TField *f = ds->FindField(name))
            SetFieldDecimals(f, digits, more);
}

void TShlPo::DataSetNewRecord(TDataSet *dataSet)
{
    TShlOperacje::DataSetNewRecord(dataSet);
    if (dataSet == GetDataSet())
        InitNewRecord();
}

void TShlPo::DataSetBeforePost(TDataSet *dataSet)
{
    TShlOperacje::DataSetBeforePost(dataSet);
    // Completing before the post lets the link, GUID and categories be stored together with the
    // user's changes.
    if (dataSet == GetDataSet())
        CompleteRecord();
}

void TShlPo::DataSetAfterPost(TDataSet *dataSet)
{
    TShlOperacje::DataSetAfterPost(dataSet);
    // VatTable is a QPointer, which turns null when the table is destroyed, so this test also
    // covers a table that is gone.
    if (VatTable && dataSet == GetDataSet())
        VatTable->PositionPosted(dataSet);
}

void TShlPo::DataSetBeforeDelete(TDataSet *dataSet)
{
    TShlOperacje::DataSetBeforeDelete(dataSet);
    // The table is told before the deletion, while the position's values can still be read.
    if (VatTable && dataSet == GetDataSet())
        VatTable->PositionDeleting(dataSet);
}

void TShlPo::DataSetAfterOpen(TDataSet *dataSet)
{
    TShlOperacje::DataSetAfterOpen(dataSet);
    // What the table remembers belongs to the rows of the previous opening, so it is dropped here
    // and on closing.
    if (VatTable)
        VatTable->ForgetPositions();
}

void TShlPo::DataSetAfterClose(TDataSet *dataSet)
{
    TShlOperacje::DataSetAfterClose(dataSet);
    if (VatTable)
        VatTable->ForgetPositions();
}

void TShlPo::OpenData()
{
    TShlOperacje::OpenData();
    // After an aborted opening the kind cache keeps its former values.
    if (!Aborted)
        ReadRodzajInfo();
}

void TShlPo::CreateShellFields()
{
    TShlOperacje::CreateShellFields();
    SetPricePrecision();
}

void TShlPo::DoAfterRecordAction()
{
    // The action may have led to a record with another rate, so the digits are set anew before the
    // base class carries on.
    SetPricePrecision();
    TShlOperacje::DoAfterRecordAction();
}
