/*
 * Keeps an order's position rows in step with the order header, which is reached through Master().
 * A new row takes the base shell's defaults and then the header's; a change of idntowr runs a
 * server lookup whose SQL is built just before it and whose results are spread over the row
 * afterwards; completing the row copies header values again, partly under settings. Rows are read
 * for the header's wersja alone, so raising that number in MakeNewVersion moves the shell to a new
 * set of rows, filled from a query of the old ones.
 */
#include "orders/documents/ShlEZmPo.h"
#include "orders/documents/OrderFields_p.h"

#include "trade/documents/DocumentSettings.h"
#include "trade/documents/INgPoCOM.h"
#include "trade/documents/OperKinds.h"

#include "connection/ConnectSupport.h"
#include "datasets/ControlsDisabled.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "shells/ServerLookups.h"
#include "sql/SQLText.h"
#include "services/ScreenApplication.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

using namespace Qt::StringLiterals;
using namespace order_fields;

namespace {





}   // namespace

namespace {

// The names pair by position with the target list given to SetLookupDef in the constructor: the
// seventh, katcol0, goes to kat5. Both source lists must keep the length and order of that target
// list. Here opakowanie_d stands sixth in the receipt list, so it too lands in ilewopakowaniu.
const QString GoodsSourceFields =
    u"Symbol;Nazwa;Vat;Jednostka;Usluga;ilewopakowaniu;katcol0;katcol1;katcol2;katcol3;katcol4;min_ord_quant"_s;
// A receipt's package is the supplier's.
const QString GoodsSourceFieldsReceipt =
    u"Symbol;Nazwa;Vat;Jednostka;Usluga;opakowanie_d;katcol0;katcol1;katcol2;katcol3;katcol4;min_ord_quant"_s;

}   // namespace

TShlEZmPo::TShlEZmPo(TComponent *owner) : TShlPo(owner)
{
    MasterLinkFieldName = u"IdnNG"_s;
    // The SQL is left empty because it depends on the goods and the due date; BeforeServerLookup
    // fills it for each lookup.
    ServerLookups()->SetLookupDef(u"IdnTowr"_s, QString(), GoodsSourceFields,
                                  u"TowrSymb;TowrNazwa;IdnVat;Jednostka;Usluga;ilewopakowaniu;kat5;kat6;kat7;kat8;kat9;"
                                  "min_ord_quant"_s,
                                  u"GUID"_s);
}

QString TShlEZmPo::GoodsLookupSQL(const QString &GoodsGUID, TDateTime DueDate)
{
    // A date of zero or less counts as no due date and goes to the procedure as an unquoted NULL;
    // otherwise it is a quoted text such as '2024-03-05'.
    const QString date = DueDate > 0 ? DateTimeToQDate(DueDate).toString(u"yyyy-MM-dd"_s) : QString();
    // Both values go into one arg call, which replaces the places in a single pass, so a percent
    // sign inside the first value is not taken for the second place.
    return u"CALL zelto_po_tools('select.po.IdnTowrChange', %1, %2, '', '', '', '', '') "_s.arg(
        ConnectionQuotedText(GoodsGUID), date.isEmpty() ? u"NULL"_s : ConnectionQuotedText(date));
}

void TShlEZmPo::BeforeServerLookup(TField *field, TSetFieldsFromServer *def, bool &proceed, TDataSet *&lookup)
{
    TShlPo::BeforeServerLookup(field, def, proceed, lookup);
    if (!def || !field || field->FieldName().compare(u"idntowr"_s, Qt::CaseInsensitive) != 0)
        return;
    // The definition is shared by all rows of the shell, so the source list is set again on each
    // lookup; otherwise a receipt's list would remain for the next issue row.
    def->SourceFields = intOf(GetDataSet(), u"magtyp"_s) == 0 ? GoodsSourceFieldsReceipt : GoodsSourceFields;
    TDataSet *h = Master() ? Master()->GetDataSet() : nullptr;
    TField *due = fieldOf(h, u"terminrealizacji"_s);
    def->SQL = GoodsLookupSQL(field->AsString(), due && !due->IsNull() ? due->AsDateTime() : 0);
    proceed = true;
}

// Adds the fields that the paired lists of the definition don't carry. It does nothing when the
// lookup returned no row, so the position keeps its present values.
void TShlEZmPo::AfterServerLookup(TField *field, TDataSet *lookup, TDataSet *target)
{
    TShlPo::AfterServerLookup(field, lookup, target);
    if (!field || field->FieldName().compare(u"idntowr"_s, Qt::CaseInsensitive) != 0 || !lookup || !target ||
        !lookup->Active() || lookup->IsEmpty())
        return;
    copyIf(lookup, u"waga"_s, target, u"waga_jedn"_s);
    for (const QString &name : {u"CzasOczekiwania"_s, u"opakowanie_zwrotne"_s, u"min_ord_quant"_s, u"info2"_s,
                                u"info3"_s, u"info4"_s, u"oplata_produktowa"_s})
        copyIf(lookup, name, target, name);
    TDataSet *h = Master() ? Master()->GetDataSet() : nullptr;
    const int kind = intOf(h, u"rodzaj"_s);
    TField *remark = fieldOf(lookup, u"uwagi_dla_sprzedajacego"_s);
    // The remark is shown for these three order kinds only, and not while the master is Quiet.
    // MakeNewVersion relies on that: copying twenty positions must not raise twenty messages.
    if ((kind == 27 || kind == 52 || kind == 87) && remark && !remark->AsString().trimmed().isEmpty() && Master() &&
        !Master()->Quiet && DocSettingBool(u"Pokaz_uwagi_dla_sprzedajacego"_s, false))
        ScreenMessage(u"Uwagi dla sprzedającego:\r%1"_s.arg(remark->AsString()));
}

void TShlEZmPo::InitPozycjaFromHeader(TDataSet *P, TDataSet *H)
{
    if (!P)
        return;
    // A header that is just being inserted may still report itself empty although its buffer holds
    // values, so the insert state counts as a usable header.
    const bool header = H && H->Active() && !(H->IsEmpty() && H->State() != dsInsert);
    if (header) {
        for (const QString &name : {u"idnmagazyn"_s, u"magazynwys"_s, u"rodzaj"_s, u"Tymczasowa"_s, u"Wersja"_s})
            copyIf(H, name, P, name);
        if (TField *t = fieldOf(H, u"terminrealizacji"_s); t && !t->IsNull())
            setIf(P, u"terminrealizacji"_s, t->Value());
        copyIf(H, u"zamwpermn"_s, P, u"Permanentne"_s);
    }
    // Without a usable header the kind already on the position decides. The mask keeps the low
    // seven bits of the stock effect, so 0x82 would give 2.
    const int magTyp = StockEffectOfRodzaj(intOf(header ? H : P, u"rodzaj"_s)) & 0x7F;
    setIf(P, u"MagTyp"_s, magTyp);
    setIf(P, u"Zrealizowano"_s, 0);
    if (TField *q = fieldOf(P, u"Ilosc"_s))
        setIf(P, u"Ilosc_Pierwotna"_s, q->Value());
    for (const QString &name : {u"Ilosc_Zmiana"_s, u"Zwrot"_s, u"zwrot_platny"_s, u"zwrot_zrealizowany"_s,
                                u"Ilosc_ZmianaWydano"_s, u"ilosc_na_przyszlym"_s, u"zlecono"_s})
        setIf(P, name, 0);
    if (header) {
        copyIf(H, u"idn_kontrah"_s, P, u"idn_kontrah"_s);
        copyIf(H, u"kontrGUID"_s, P, u"kontrGUID"_s);
    }
    // A reservation needs both the setting and a kind that affects stock; every other new position
    // starts with 0.
    setIf(P, u"reserve"_s, DocSettingBool(u"Rezerwacja"_s, false) && magTyp != seNone ? 1 : 0);
    setIf(P, u"uwagi"_s, QString());
    setIf(P, u"info"_s, QString());
}

void TShlEZmPo::InitNewRecord()
{
    // The base runs first so that the header's values replace its defaults where both set the same
    // field.
    TShlPo::InitNewRecord();
    TDataSet *h = Master() ? Master()->GetDataSet() : nullptr;
    if (h)
        InitPozycjaFromHeader(GetDataSet(), h);
}

void TShlEZmPo::CompleteRecord()
{
    TShlPo::CompleteRecord();
    TDataSet *p = GetDataSet();
    TDataSet *h = Master() ? Master()->GetDataSet() : nullptr;
    if (!p || !h)
        return;
    const int kind = intOf(h, u"rodzaj"_s);
    copyIf(h, u"kurs"_s, p, u"kurs"_s);
    // For other kinds the header's warehouses always replace the position's. For 73 and 108 this
    // happens only under a setting; then an issue row (MagTyp 2) takes the header's idnmagazyn,
    // while any other row takes magazynwys as its own warehouse too.
    if (kind != 73 && kind != 108) {
        copyIf(h, u"idnmagazyn"_s, p, u"idnmagazyn"_s);
        copyIf(h, u"magazynwys"_s, p, u"magazynwys"_s);
    } else if (DocSettingBool(u"Przepisywac_Magazyny_Z_Naglowka_Dla_Zlecen"_s, true, u"Zamowienia"_s)) {
        copyIf(h, u"magazynwys"_s, p, u"magazynwys"_s);
        copyIf(h, intOf(p, u"MagTyp"_s) == 2 ? u"idnmagazyn"_s : u"magazynwys"_s, p, u"idnmagazyn"_s);
    }
    for (const QString &name : {u"idn_kontrah"_s, u"kontrGUID"_s, u"Tymczasowa"_s})
        copyIf(h, name, p, name);
    // Kind 73 has its own setting in another section, so production orders can keep due dates per
    // position while ordinary orders follow the header.
    const bool copyTermin = kind == 73
        ? DocSettingBool(u"Przepisywac_Terminrealizacji_Z_Naglowka dla zlecen"_s, true, u"Produkcja"_s)
        : DocSettingBool(u"Przepisywac_Terminrealizacji_Z_Naglowka"_s, true, u"Zamowienia"_s);
    if (TField *t = fieldOf(h, u"terminrealizacji"_s); copyTermin && t && !t->IsNull())
        setIf(p, u"terminrealizacji"_s, t->Value());
    copyIf(h, u"zamwpermn"_s, p, u"Permanentne"_s);
    // Only a category that is empty or "0" is filled from the header, so one chosen on the
    // position survives. The pairs are kat0 with katcol0 up to kat4 with katcol4.
    for (int n = 0; n < 5; ++n)
        if (TField *k = fieldOf(p, u"kat%1"_s.arg(n)); k && (k->AsString().isEmpty() || k->AsString() == u"0"_s))
            copyIf(h, u"katcol%1"_s.arg(n), p, u"kat%1"_s.arg(n));
    if (TField *a = fieldOf(p, u"areaGUID"_s); a && a->AsString().isEmpty())
        copyIf(h, u"areaGUID"_s, p, u"areaGUID"_s);
}

bool TShlEZmPo::AllNaPrzyszlymZero()
{
    TDataSet *p = GetDataSet();
    if (!p || !p->Active())
        return true;
    TControlsDisabled frozen(p);
    for (p->First(); !p->Eof(); p->Next())
        if (TField *f = fieldOf(p, u"ilosc_na_przyszlym"_s); f && f->AsFloat() != 0)
            return false;
    return true;
}

bool TShlEZmPo::FillNaPrzyszlym(bool Force)
{
    TDataSet *p = GetDataSet();
    if (!p || !p->Active() || p->IsEmpty())
        return false;
    // The tests run from left to right, so the user is asked only when all values are zero and the
    // setting is on. Force skips all three.
    if (!Force && !(AllNaPrzyszlymZero() &&
                    DocSettingBool(u"Pokaz_komunikat_pola_zero_przepisz_ilosc_nast_zam"_s, true) &&
                    ScreenQuestion(FillNaPrzyszlymQuestion, true)))
        return false;
    TControlsDisabled frozen(p);
    const Variant here = fieldOf(p, u"GUID"_s)->Value();
    for (p->First(); !p->Eof(); p->Next())
        if (TField *f = fieldOf(p, u"ilosc_na_przyszlym"_s); f && f->AsFloat() == 0) {
            p->Edit();
            // A quantity of 5 gives 5, a quantity of -3 gives 0. Rows with a value other than 0
            // never get here and keep it.
            f->SetAsFloat(std::max(0.0, floatOf(p, u"ilosc"_s)));
            p->Post();
        }
    p->Locate(u"GUID"_s, here, {});
    return true;
}

void TShlEZmPo::CopyZwrotToZwrotPlatny(bool All)
{
    TDataSet *p = GetDataSet();
    if (!p || !p->Active() || p->IsEmpty())
        return;
    const auto one = [p] {
        p->Edit();
        copyIf(p, u"zwrot"_s, p, u"zwrot_platny"_s);
        p->Post();
    };
    // The single case works on the row under the cursor and leaves the cursor there.
    if (!All)
        return one();
    TControlsDisabled frozen(p);
    for (p->First(); !p->Eof(); p->Next())
        one();
}

bool TShlEZmPo::OfferHasCrmLink()
{
    TDataSet *h = Master() ? Master()->GetDataSet() : nullptr;
    if (!h || intOf(h, u"rodzaj"_s) != 87)
        return false;
    TParams params;
    params.CreateParam(ftString, u"g"_s).SetValue(fieldOf(h, u"GUID"_s)->AsString());
    // The count starts at 0, so a query that sets nothing reads as no link.
    int count = 0;
    ConnectSupport()->GetInteger(u"SELECT COUNT(*) AS jest FROM crm_obj_links c JOIN zmng z ON z.guid = c.klucz "
                                 "AND c.Tabela = 'zmng' WHERE z.guid = :g"_s,
                                 u"jest"_s, count, &params);
    return count > 0;
}

// Needs a master with an open header, which EditRecord has checked before calling. The order of
// steps matters: the old rows are queried into a dataset of their own, the header's wersja is
// raised and posted, the positions are opened again for the new number, and only then are the rows
// appended. With wersja 3, rows of version 3 stay untouched and their copies carry 4.
void TShlEZmPo::MakeNewVersion()
{
    TDataSet *h = Master()->GetDataSet();
    const int w = intOf(h, u"wersja"_s);
    TParams params;
    params.CreateParam(ftString, u"g"_s).SetValue(fieldOf(h, u"GUID"_s)->AsString());
    params.CreateParam(ftInteger, u"w"_s).SetValue(w);
    auto old = ConnectSupport()->OpenQueryOwned(u"SELECT * FROM zmpo WHERE IdnNg = :g AND wersja = :w ORDER BY lp, idn"_s,
                                                &params);
    h->Edit();
    h->FieldByName(u"wersja"_s)->SetAsInteger(w + 1);
    h->Post();
    TShlPo::EditRecord(Variant(), saEdit);
    TDataSet *p = GetDataSet();
    if (!old || !p)
        return;
    // The master's Quiet value is kept and put back by the guard on every way out, an exception
    // included, so a master that was quiet before stays quiet.
    const bool interactive = Master()->Quiet;
    Master()->Quiet = true;
    QScopedValueRollback copying(VersionCopy, true);
    auto back = qScopeGuard([&] { Master()->Quiet = interactive; });
    for (old->First(); !old->Eof(); old->Next()) {
        p->Append();
        for (int i = 0; i < old->FieldCount(); ++i) {
            TField *s = old->Fields().Fields(i);
            const QString name = s->FieldName();
            // The key fields must not be copied: the new row needs an identity of its own, and the
            // old wersja would place it back among the old rows.
            if (name.compare(u"idn"_s, Qt::CaseInsensitive) == 0 || name.compare(u"GUID"_s, Qt::CaseInsensitive) == 0 ||
                name.compare(u"wersja"_s, Qt::CaseInsensitive) == 0)
                continue;
            if (TField *t = p->FindField(name); t && !t->ReadOnly())
                t->SetValue(s->Value());
        }
        setIf(p, u"wersja"_s, w + 1);
        // The name is written once more after the loop, so the old position's text stands even if
        // setting another field replaced it.
        copyIf(old.get(), u"towrnazwa"_s, p, u"towrnazwa"_s);
        p->Post();
    }
}

bool TShlEZmPo::EditRecord(const Variant &key, TRecordAction action)
{
    TDataSet *h = Master() ? Master()->GetDataSet() : nullptr;
    bool result = false;
    // The header is being edited (its record action), not made anew.
    const bool headerEdited = h && (h->State() == dsEdit || Master()->CurrentAction == saEdit);
    // The new version replaces the ordinary edit: MakeNewVersion opens the positions through the
    // base itself, and key and action are not used on this path. The kind is compared first, which
    // spares other orders the query for the link.
    if (headerEdited && intOf(h, u"rodzaj"_s) == 87 && OfferHasCrmLink()) {
        MakeNewVersion();
        result = true;
    } else {
        result = TShlPo::EditRecord(key, action);
    }
    if (TDataSet *p = GetDataSet(); p && p->Active())
        RecordCountAfterEdit = p->RecordCount();
    return result;
}

void TShlEZmPo::Data_PrepareSQLBeforeFilter()
{
    TShlPo::Data_PrepareSQLBeforeFilter();
    TDataSet *h = Master() ? Master()->GetDataSet() : nullptr;
    // The condition is added to the base's statement and reads the header at that moment, so the
    // header must hold the right wersja before the positions are opened.
    SetDefaultSQL(AddSQLWhere(DefaultSQL, u"wersja = %1"_s.arg(intOf(h, u"wersja"_s)), oaAND));
}

int TShlEZmPo::ApplyRecord(int maxErrors)
{
    if (GetChangeCount() == 0)
        return 0;
    IBusyWindow &busy = Screen().Busy();
    busy.SetBusyTextIfShown(u"Odświeżam pozycje zamówień."_s);
    // The guard clears the busy text when the base returns or throws. With no changes the method
    // has already left, and no text appears.
    auto hide = qScopeGuard([&busy] { busy.SetBusyTextIfShown(QString()); });
    return TShlPo::ApplyRecord(maxErrors);
}
