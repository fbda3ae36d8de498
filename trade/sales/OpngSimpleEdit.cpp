/*
 * Carries one row of opng from the database into memory and back through two stored procedures.
 * The caller takes Remember right after Read, lets the row be edited, and passes the remembered
 * values to NeedsWrite to decide whether Write is due. Both write methods build their parameters
 * from the row and turn the procedure's result row into a TAnswer. Database work goes through the
 * current connection, and without one it ends in an EDatabaseError.
 */
#include "trade/sales/OpngSimpleEdit.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "settings/RegKelt.h"

using namespace Qt::StringLiterals;

namespace {

IConnectSupport &simpleWork()
{
    IConnectSupport *w = ConnectSupport();
    if (!w)
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return *w;
}

// Name is both the field that is read and the parameter that is created, so it must match a field
// of the row and a placeholder in the CALL. A null text is sent as an empty text and a null
// integer as 0; a null of another type stays NULL.
void addField(TParams &p, TDataSet *Data, const QString &Name, TFieldType Type)
{
    TField *f = Data->FieldByName(Name);
    TParam &param = p.CreateParam(Type, Name);
    // An empty date goes as NULL; texts and numbers as they are.
    if (f->IsNull())
        param.SetValue(Type == ftString ? Variant(QString()) : Type == ftInteger ? Variant(0) : Variant::Null());
    else if (Type == ftString)
        param.SetValue(f->AsString());
    else if (Type == ftInteger)
        param.SetValue(f->AsInteger());
    else
        param.SetValue(f->AsVariant());
}

// No result row leaves Wynik at its initial 0, so Written() is false. Rows belongs to this
// function and is freed on return; the answer keeps its own number and text.
TOpngSimpleEdit::TAnswer answerOf(std::unique_ptr<TClientDataSet> Rows)
{
    TOpngSimpleEdit::TAnswer answer;
    if (Rows && Rows->Active() && !Rows->IsEmpty()) {
        answer.Wynik = Rows->FieldByName(u"Wynik"_s)->AsInteger();
        answer.Komunikat = Rows->FieldByName(u"Komunikat"_s)->AsString();
    }
    return answer;
}

}   // namespace

// Each name here must also be selected by Read and sent by Write; otherwise its value cannot be
// remembered or its change would not be stored. The dates that WriteDates sends are not in the
// list, so NeedsWrite does not look at them.
const QStringList TOpngSimpleEdit::RememberedFields = {
    u"RodzajDowodu"_s, u"opis"_s,    u"wzordekr"_s,      u"RV_Id"_s,       u"data_vat"_s,
    u"nrdokfin"_s,     u"nrwewn"_s,  u"nr_list_przewozowy"_s, u"uwagi"_s, u"dotyczy"_s,
    u"dataplatnosci"_s, u"sposobplatn"_s, u"split_payment"_s, u"datarozliczenia"_s, u"info1"_s};

std::unique_ptr<TClientDataSet> TOpngSimpleEdit::Read(const QString &GUID)
{
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(GUID);
    return simpleWork().OpenQueryOwned(
        u"SELECT GUID, RodzajDowodu, opis, wzordekr, data_vat, RV_Id, KatCol0, KatCol1, KatCol2, KatCol3, KatCol4, "
        "split_payment, datarozliczenia, nrwewn, Rodzaj, rodzaj_typ, dzial, nrwewn_int, domagazynu, zmagazynu, "
        "nrdokfin, datawplywu, datawystaw, datasprzed, nr_list_przewozowy, uwagi, dotyczy, dataplatnosci, "
        "sposobplatn, info1 FROM opng WHERE GUID = :g AND deleted = 0 AND nrdokfin <> 'LOCKED'"_s,
        &p);
}

// The values carry no names: position i belongs to RememberedFields[i], and NeedsWrite relies on
// that order.
QList<Variant> TOpngSimpleEdit::Remember(TDataSet *Data)
{
    QList<Variant> values;
    for (const QString &name : RememberedFields)
        values << Data->FieldByName(name)->AsVariant();
    return values;
}

namespace {

// A value as the comparison of OK sees it: no value, an empty text and a
// number 0 are the same (a control that shows a field may write either).
QString comparable(const Variant &v)
{
    if (v.IsNull() || !v.HasValue())
        return QString();
    const QString text = VarToStr(v);
    // Null against 0 compares as two empty texts and is no change; 0 against 2 compares an empty
    // text with "2" and is one.
    return text == u"0"_s ? QString() : text;
}

}   // namespace

bool TOpngSimpleEdit::NeedsWrite(TDataSet *Data, const QList<Variant> &Remembered)
{
    for (int i = 0; i < RememberedFields.size() && i < Remembered.size(); ++i)
        if (comparable(Data->FieldByName(RememberedFields[i])->AsVariant()) != comparable(Remembered[i]))
            return true;
    // Categories are tested against 0, not against remembered values. A row read with KatCol2 = 7
    // needs a write even if nobody touched it, and -1 counts as well.
    for (int n = 0; n < 5; ++n)
        if (Data->FieldByName(u"KatCol%1"_s.arg(n))->AsInteger() != 0)
            return true;
    return false;
}

bool TOpngSimpleEdit::CopyCategoriesSetting()
{
    IRegKelt *store = RegKelt();
    // Without a settings store the result is the same true that the store uses as its default.
    return store ? store->ReadBool(u"Wymus_przepisywanie_katcol_do_poz"_s, true) : true;
}

TOpngSimpleEdit::TAnswer TOpngSimpleEdit::Write(TDataSet *Data, bool CopyCategories)
{
    TParams p;
    addField(p, Data, u"GUID"_s, ftString);
    addField(p, Data, u"RodzajDowodu"_s, ftString);
    addField(p, Data, u"opis"_s, ftString);
    addField(p, Data, u"wzordekr"_s, ftString);
    addField(p, Data, u"data_vat"_s, ftDate);
    addField(p, Data, u"RV_Id"_s, ftInteger);
    for (int n = 0; n < 5; ++n)
        addField(p, Data, u"KatCol%1"_s.arg(n), ftInteger);
    addField(p, Data, u"split_payment"_s, ftInteger);
    addField(p, Data, u"datarozliczenia"_s, ftDate);
    addField(p, Data, u"nrwewn"_s, ftString);
    addField(p, Data, u"nrdokfin"_s, ftString);
    addField(p, Data, u"nr_list_przewozowy"_s, ftString);
    addField(p, Data, u"uwagi"_s, ftString);
    addField(p, Data, u"dotyczy"_s, ftString);
    addField(p, Data, u"dataplatnosci"_s, ftDate);
    addField(p, Data, u"sposobplatn"_s, ftInteger);
    addField(p, Data, u"info1"_s, ftString);
    // The one parameter that is no field of the row; the procedure gets the choice as 1 or 0.
    p.CreateParam(ftInteger, u"kopiuj"_s).SetValue(CopyCategories ? 1 : 0);
    return answerOf(simpleWork().OpenQueryOwned(
        u"CALL opng_korekta_uproszczona(:GUID, :RodzajDowodu, :opis, :wzordekr, :data_vat, :RV_Id, :KatCol0, "
        ":KatCol1, :KatCol2, :KatCol3, :KatCol4, :split_payment, :datarozliczenia, :nrwewn, :nrdokfin, "
        ":nr_list_przewozowy, :uwagi, :dotyczy, :dataplatnosci, :sposobplatn, :info1, :kopiuj)"_s,
        &p));
}

TOpngSimpleEdit::TAnswer TOpngSimpleEdit::WriteDates(TDataSet *Data)
{
    TParams p;
    // Only the key and the three dates are sent, so other edits in the row are not stored by this
    // call.
    addField(p, Data, u"GUID"_s, ftString);
    addField(p, Data, u"datawplywu"_s, ftDate);
    addField(p, Data, u"datawystaw"_s, ftDate);
    addField(p, Data, u"datasprzed"_s, ftDate);
    return answerOf(simpleWork().OpenQueryOwned(u"CALL opng_korekta_uproszczona_dat(:GUID, :datawplywu, :datawystaw, :datasprzed)"_s, &p));
}
