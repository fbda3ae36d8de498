/*
 * Keeps an order position's quantities consistent and copies a counterparty's card into an order
 * header. The price recalculation is the entry for positions: depending on the mode it derives the
 * ordered quantity from its changes, or takes a typed quantity as the first ordered one, then
 * hands over to the inherited calculation. The arithmetic sits in static functions without a
 * dataset, so it can be tested alone. The card copy checks the limits before it touches the
 * header, then walks two name lists in step.
 */
#include "orders/documents/SubOperZamowienia.h"
#include "orders/documents/OrderFields_p.h"

#include "trade/documents/DocumentSettings.h"
#include "trade/documents/KontrahLimits.h"
#include "trade/documents/OPNGInfo.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <QScopedValueRollback>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace order_fields;

namespace {

// A missing dataset, a missing field and a null field read as 0, so the sums work on datasets that
// carry only some of the quantity columns.
double fieldValue(TDataSet *ds, const QString &name)
{
    TField *f = ds ? ds->FindField(name) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

void setValue(TDataSet *ds, const QString &name, double v)
{
    if (TField *f = ds ? ds->FindField(name) : nullptr)
        f->SetAsFloat(v);
}

// Halves go away from zero. With 4 decimals 1.123456 becomes 11234.56, then 11235, then 1.1235.
double roundTo(double v, int decimals)
{
    const double m = std::pow(10.0, decimals);
    return std::round(v * m) / m;
}

// One flag for every order's recalculation: a field change it makes starts none.
bool &recalcRunning()
{
    static bool running = false;
    return running;
}

}   // namespace

TSubOper_PozycjeZM::TSubOper_PozycjeZM()
    : CopyToNextOrderIfZero(DocSettingBool(u"IloscToilosc_na_przyszlymIfZero"_s, true))
{
}

TOrderQuantityResult TSubOper_PozycjeZM::RecalcIloscFromChanges(const TOrderQuantityChanges &c, int Precision)
{
    TOrderQuantityResult r;
    // The cut comes before the sum, which must use the reduced value: with 10 ordered, a return of
    // 2 and a paid return of 5, the result is 10 - 2 = 8, not 5.
    r.ZwrotPlatny = c.Zwrot < c.ZwrotPlatny ? c.Zwrot : c.ZwrotPlatny;
    // A precision below 4 still keeps 4 decimals; only a higher one changes the rounding.
    const int decimals = Precision > 4 ? Precision : 4;
    const double sum = roundTo(c.Pierwotna + c.Zmiana + c.ZmianaWydano - r.ZwrotPlatny, decimals);
    r.Ilosc = sum < 0 ? 0 : sum;
    return r;
}

void TSubOper_PozycjeZM::RecalcIloscFromChanges(TDataSet *DataSet)
{
    TDataSet *ds = DataSet ? DataSet : Positions;
    if (!ds || recalcRunning())
        return;
    // Writing the fields below may call back into this method; the flag turns such a call away at
    // the check above. The guard restores it on every way out, exceptions included.
    QScopedValueRollback guard(recalcRunning(), true);
    const TOrderQuantityChanges c{fieldValue(ds, u"Ilosc_Pierwotna"_s), fieldValue(ds, u"Ilosc_Zmiana"_s),
                                  fieldValue(ds, u"Ilosc_ZmianaWydano"_s), fieldValue(ds, u"zwrot"_s),
                                  fieldValue(ds, u"zwrot_platny"_s)};
    const TOrderQuantityResult r = RecalcIloscFromChanges(c, OPNGInfo().IloscPrecision);
    // Written only when it was cut, so an unchanged paid return causes no field change.
    if (r.ZwrotPlatny != c.ZwrotPlatny)
        setValue(ds, u"zwrot_platny"_s, r.ZwrotPlatny);
    setValue(ds, u"Ilosc"_s, r.Ilosc);
}

void TSubOper_PozycjeZM::RecalcFromPrice(TDataSet *DataSet)
{
    TDataSet *ds = DataSet ? DataSet : Positions;
    // Datasets without the change columns go straight to the inherited calculation.
    if (ds && ds->FindField(u"Ilosc_Zmiana"_s)) {
        if (QuantityFromChanges) {
            RecalcIloscFromChanges(ds);
            // Reads Ilosc after the recalculation just made, so the order of these two steps
            // matters. A null next-order quantity counts as zero here.
            if (CopyToNextOrderIfZero && fieldValue(ds, u"ilosc_na_przyszlym"_s) == 0)
                setValue(ds, u"ilosc_na_przyszlym"_s, std::max(0.0, fieldValue(ds, u"Ilosc"_s)));
        } else if (TField *q = ds->FindField(u"Ilosc"_s); q && !(q->OldValue() == q->AsVariant())) {
            // Reached only when Ilosc differs from its value before the edit, so recalculating an
            // untouched row leaves the first ordered quantity as it was.
            setValue(ds, u"Ilosc_Pierwotna"_s, OPNGInfo().IloscPrecision > 4 ? q->AsFloat() : roundTo(q->AsFloat(), 4));
        }
        if (TField *z = ds->FindField(u"zrealizowano"_s); z && z->IsNull())
            z->SetAsFloat(0);
    }
    TSubOper_Pozycje::RecalcFromPrice(DataSet);
}

void TSubOper_PozycjeZM::ZeroPozycja()
{
    // Columns the dataset lacks are skipped, and without positions only the inherited part runs.
    if (TDataSet *ds = Positions)
        for (const QString &name : {u"ilosc"_s, u"iloscdo"_s, u"Ilosc_Pierwotna"_s, u"Ilosc_Zmiana"_s, u"Zwrot"_s,
                                    u"zwrot_platny"_s, u"Ilosc_ZmianaWydano"_s, u"ilosc_na_przyszlym"_s})
            setValue(ds, name, 0);
    TSubOper_Pozycje::ZeroPozycja();
}

double TSubOper_PozycjeZM::QuantityToReturn(double ZwrotPlatny, double Pierwotna, double Zmiana, double ZmianaWydano,
                                            double ZwrotZrealizowany)
{
    // With 12 paid, 4 ordered, a change of -1 and nothing returned yet: 12 - 3 - 0 = 9. The result
    // is not limited below, so it is negative when more was ordered or returned than paid.
    return roundTo(ZwrotPlatny - (Pierwotna + Zmiana + ZmianaWydano) - ZwrotZrealizowany, 4);
}

double TSubOper_PozycjeZM::ReturnRealisedAfter(double ZwrotZrealizowany, double Returned)
{
    return roundTo(ZwrotZrealizowany + Returned, 4);
}

// The lists here and in HeaderFieldsOf are paired by position: a name added, removed or moved in
// one needs the same step in the other, for the same kind. Kinds 28 and 74 go without klasacenowa
// and reprezentant, 73 without Rabat.
QStringList TSubOper_KontrahZM::CardFieldsOf(int Rodzaj)
{
    if (Rodzaj == 28 || Rodzaj == 74)
        return u"idn;GUID;symbol;Rabat;sposplat;AkwizytorGUID;platnikGUID;rodzaj2;numer_na_trasie"_s.split(u';');
    if (Rodzaj == 73)
        return u"idn;GUID;symbol;klasacenowa;sposplat;reprezentant;AkwizytorGUID;platnikGUID;rodzaj2;numer_na_trasie"_s
            .split(u';');
    return u"idn;GUID;symbol;Rabat;klasacenowa;sposplat;reprezentant;AkwizytorGUID;platnikGUID;rodzaj2;numer_na_trasie"_s
        .split(u';');
}

QStringList TSubOper_KontrahZM::HeaderFieldsOf(int Rodzaj)
{
    if (Rodzaj == 28 || Rodzaj == 74)
        return u"idn_kontrah;KontrGUID;kontrsymbol;Rabat;sposobplatn;AkwizytorGUID;platnikGUID;rodzaj2;numer_na_trasie_zm"_s
            .split(u';');
    if (Rodzaj == 73)
        return u"idn_kontrah;KontrGUID;kontrsymbol;klasacenowa;sposobplatn;zamawiajacy;AkwizytorGUID;platnikGUID;rodzaj2;"
               "numer_na_trasie_zm"_s.split(u';');
    return u"idn_kontrah;KontrGUID;kontrsymbol;Rabat;klasacenowa;sposobplatn;zamawiajacy;AkwizytorGUID;platnikGUID;"
           "rodzaj2;numer_na_trasie_zm"_s.split(u';');
}

void TSubOper_KontrahZM::ApplyKontrahToHeader(TDataSet *Card, TField *, bool, TDataSet *Header)
{
    // An empty card changes nothing, not even Accepted or Refused, which keep their earlier
    // values.
    if (!Card || !Header || Card->IsEmpty())
        return;
    // With "ZM_Kontrola_Zaleglosci" a counterparty over its limits is refused
    // and nothing of it is copied.
    if (DocSettingBool(u"ZM_Kontrola_Zaleglosci"_s, false)) {
        TField *guid = Card->FindField(u"GUID"_s);
        if (guid && !CheckKontrahLimity(u"K"_s, guid->AsString(), QString(), Currency(), 0, false)) {
            Refused = true;
            Accepted() = false;
            return;
        }
    }
    // A header without the field gives kind 0, which takes the longest lists.
    const int kind = Header->FindField(u"rodzaj"_s) ? Header->FieldByName(u"rodzaj"_s)->AsInteger() : 0;
    // The header is put into edit only after the limits check, and it is not posted here.
    if (Header->State() != dsEdit && Header->State() != dsInsert)
        Header->Edit();
    const QStringList from = CardFieldsOf(kind);
    const QStringList to = HeaderFieldsOf(kind);
    for (qsizetype i = 0; i < from.size(); ++i) {
        TField *s = Card->FindField(from[i]);
        TField *t = Header->FindField(to[i]);
        // Copied even when the card's value is empty, so a new counterparty leaves nothing of the
        // former one in these fields.
        if (s && t)
            t->SetValue(s->Value());
    }
    if (DocSettingBool(u"Przepisz_katcol_kontrah_do_zmng"_s, true)) {
        if (TField *f = Card->FindField(u"TypSymbolow"_s))
            CardTypSymbolow = f->AsInteger();
        for (int n = 0; n < 5; ++n) {
            TField *s = Card->FindField(u"KatCol%1"_s.arg(n));
            TField *t = Header->FindField(u"KatCol%1"_s.arg(n));
            if (s && t)
                t->SetValue(s->Value());
        }
    }
    TField *ship = Header->FindField(u"spedycja"_s);
    // Only fills a gap: a shipping already chosen in the header stays.
    if (TField *s = Card->FindField(u"spedycja"_s); ship && s && ship->AsString().isEmpty())
        ship->SetValue(s->Value());
    TField *lang = Header->FindField(u"lang_id"_s);
    if (TField *s = Card->FindField(u"lang_id"_s); lang && s && !lang->AsString().isEmpty())
        lang->SetValue(s->Value());
    Accepted() = true;
    Refused = false;
}
