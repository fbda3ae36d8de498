// The document controller's currency, rate and VAT-rate rules.

#include "trade/documents/INgPoCOM.h"

#include "trade/documents/DocumentSettings.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/VatRates.h"

#include "calc/FixedPointMoney.h"
#include "datasets/ControlsDisabled.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "goods/prices/ExchangeRates.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Rates given below this are "no rate given".
constexpr double NoRateGiven = 0.00001;

// A null dataset counts as lacking the field, so callers test for the dataset and the field in one
// call.
bool hasField(TDataSet *ds, const QString &name) { return ds && ds->FindField(name); }

// A record already in edit or insert keeps its pending values. The caller has to post, because
// nothing here does.
void intoEdit(TDataSet *ds)
{
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
}

// A null dataset, a missing field and a null value all read as 0. For a currency field that means
// domestic, and for a kind it matches none of the VAT rules below.
int intOf(TDataSet *ds, const QString &name)
{
    TField *f = ds ? ds->FindField(name) : nullptr;
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// The issue date of the header; the working date when it has none.
TDateTime issueDate(TDataSet *h)
{
    TField *f = h->FindField(u"datawystaw"_s);
    return f && !f->IsNull() ? f->AsDateTime() : DocumentWorkingDate();
}

// The lookup depends on the header's issue date and rate table as they stand at the call, so two
// currencies compared on one header use the same date and table.
Currency lastRate(TDataSet *h, int waluta)
{
    return GetLastKursBefore(waluta, intOf(h, u"Idn_tab_kurs"_s), issueDate(h));
}

// Every record of the dataset, its controls disabled, its calculated fields
// switched off and its current record kept, all restored however it ends.
void forEachRecord(TDataSet *ds, const std::function<void()> &each)
{
    TControlsDisabled frozen(ds);
    const bool autoCalc = ds->AutoCalcFields();
    ds->SetAutoCalcFields(false);
    const TBookmark here = ds->GetBookmark();
    // Declared after the controls guard, so it runs first on the way out: the cursor is back on
    // its record before the controls are enabled again. The bookmark is checked because the
    // dataset may have been empty or the record may be gone.
    auto back = qScopeGuard([&] {
        ds->SetAutoCalcFields(autoCalc);
        if (here.IsValid() && ds->BookmarkValid(here))
            ds->GotoBookmark(here);
    });
    for (ds->First(); !ds->Eof(); ds->Next())
        each();
}

}   // namespace

int TINgPoCOM::ZeroRateIdnVat() { return VatRateAt(VatIndexZero).Id; }
int TINgPoCOM::NotSubjectIdnVat() { return VatRateAt(VatIndexNotSubject).Id; }

// Works in three posted steps: the header's currency, the header's rate when one was given, then
// rate and net price of each position. The prices need both the old and the new rate, so the old
// currency is read before it is overwritten.
void TINgPoCOM::ChangeCurrency(int NewWaluta, double Rate)
{
    TDataSet *h = GetNgDataSet();
    TDataSet *po = GetPoDataSet();
    if (RateChangeGuard || !hasField(h, u"kurs"_s) || !hasField(po, u"kurs"_s))
        return;
    const int old = intOf(h, u"waluta"_s);
    // Both rates first: a rate the database lacks refuses the change before
    // the header or a price is touched.
    const Currency oldRate = lastRate(h, old);
    const bool rateGiven = Rate > NoRateGiven;
    const Currency newRate = rateGiven ? Currency::FromDouble(Rate) : lastRate(h, NewWaluta);

    // While this is set, a nested call of ChangeCurrency or ApplyRateToPozycje returns at once, so
    // the positions are not rewritten in the middle of the change. The former value comes back on
    // every exit, an exception included.
    QScopedValueRollback<bool> guard(RateChangeGuard, true);
    intoEdit(h);
    h->FieldByName(u"waluta"_s)->SetAsInteger(NewWaluta);
    if (TField *f = h->FindField(u"waluta_rozliczen"_s))
        f->SetAsInteger(NewWaluta);
    h->Post();
    // The conversion divides by the new rate, so with a zero rate only the currency fields change
    // and the positions stay as they were.
    if (newRate.Raw() == 0)
        return;

    // Written after the currency, so a given rate also replaces whatever OnWalutaChange put into
    // kurs, where that handler is attached to the currency field.
    if (rateGiven) {
        intoEdit(h);
        h->FieldByName(u"kurs"_s)->SetAsCurrency(newRate);
        if (TField *f = h->FindField(u"kurs_rozliczen"_s))
            f->SetAsCurrency(newRate);
        h->Post();
    }
    // A price in a foreign currency keeps its four places; in the base
    // currency it is rounded to the price decimals.
    const int digits = NewWaluta > 0 ? OPNGInfo().CenyPrecisionWalutowe : OPNGInfo().CenyPrecision;
    forEachRecord(po, [&] {
        po->Edit();
        po->FieldByName(u"kurs"_s)->SetAsCurrency(newRate);
        TField *price = po->FieldByName(u"cenanet"_s);
        // Rounding comes last. A price of 100.00 with the old rate 4.00 and the new rate 5.00
        // becomes 100 x 4 / 5 = 80.00.
        price->SetAsCurrency(Money::RoundToDigits(
            digits, Money::Ratio(price->AsCurrency()) * Money::Ratio(oldRate) / Money::Ratio(newRate)));
        po->Post();
    });
}

// Unlike ChangeCurrency, this leaves the net prices alone and copies only the rate.
void TINgPoCOM::ApplyRateToPozycje()
{
    TDataSet *h = GetNgDataSet();
    TDataSet *po = GetPoDataSet();
    if (RateChangeGuard || !hasField(h, u"kurs"_s) || !hasField(po, u"kurs"_s))
        return;
    const Currency rate = h->FieldByName(u"kurs"_s)->AsCurrency();
    forEachRecord(po, [&] {
        po->Edit();
        po->FieldByName(u"kurs"_s)->SetAsCurrency(rate);
        po->Post();
    });
}

QString TINgPoCOM::WalutaSymbol()
{
    TDataSet *h = GetNgDataSet();
    TField *f = h ? h->FindField(u"WalutaSymbol"_s) : nullptr;
    return f ? f->AsString() : QString();
}

// Neither enters edit nor posts: as a change handler it runs on a record already being edited. The
// rate is looked up before the first write, so a missing one raises with these fields untouched.
void TINgPoCOM::OnWalutaChange(TField *Field)
{
    TDataSet *ds = Field ? Field->DataSet() : nullptr;
    if (!ds || !ds->FindField(u"kurs"_s))
        return;
    const int waluta = Field->AsInteger();
    const int table = intOf(ds, u"Idn_tab_kurs"_s);
    const TDateTime date = issueDate(ds);
    const Currency rate = GetLastKursBefore(waluta, table, date);
    ds->FieldByName(u"kurs"_s)->SetAsCurrency(rate);
    if (TField *t = ds->FindField(u"tabela_kursow"_s)) {
        t->SetAsString(GetLastRateTableNumberBefore(waluta, table, date));
        // The date is filled only together with the table number, from the same currency, table
        // and issue date, so the three describe one rate.
        if (TField *d = ds->FindField(u"datawaluty"_s))
            d->SetAsDateTime(GetLastRateDateBefore(waluta, table, date));
    }
    if (TField *f = ds->FindField(u"kurs_rozliczen"_s))
        f->SetAsCurrency(rate);
}

void TINgPoCOM::SetSettlementCurrency(int NewWaluta)
{
    TDataSet *h = GetNgDataSet();
    if (!hasField(h, u"kurs_rozliczen"_s))
        return;
    // Read before the header goes into edit, so a missing rate leaves it unchanged.
    const Currency rate = lastRate(h, NewWaluta);
    intoEdit(h);
    h->FieldByName(u"waluta_rozliczen"_s)->SetAsInteger(NewWaluta);
    h->FieldByName(u"kurs_rozliczen"_s)->SetAsCurrency(rate);
    h->Post();
}

void TINgPoCOM::SetCurrencyAndSettlementCurrency(int NewWaluta)
{
    TDataSet *h = GetNgDataSet();
    if (!hasField(h, u"kurs_rozliczen"_s))
        return;
    const Currency rate = lastRate(h, NewWaluta);
    intoEdit(h);
    h->FieldByName(u"waluta_rozliczen"_s)->SetAsInteger(NewWaluta);
    h->FieldByName(u"kurs_rozliczen"_s)->SetAsCurrency(rate);
    h->FieldByName(u"waluta"_s)->SetAsInteger(NewWaluta);
    h->FieldByName(u"kurs"_s)->SetAsCurrency(rate);
    h->Post();
}

// Rounds twice, the base value first. Kurs 4.2567 and WartNetWal 100.00 give 425.67, and a
// stawkacla of 10 then gives 42.567, stored as 42.57. The position stays in edit for the caller to
// post.
void TINgPoCOM::CalcWartClo(TField *Field)
{
    TDataSet *po = Field ? Field->DataSet() : nullptr;
    if (!po)
        return;
    const Currency net = Money::RoundTo2(Money::Ratio(po->FieldByName(u"Kurs"_s)->AsCurrency()) *
                                         Money::Ratio(po->FieldByName(u"WartNetWal"_s)->AsCurrency()));
    const Currency duty = Money::RoundTo2(Money::Ratio(po->FieldByName(u"stawkacla"_s)->AsCurrency()) *
                                          Money::Ratio(net) / Money::Ratio(Currency::FromInt(100)));
    intoEdit(po);
    po->FieldByName(u"WartClo"_s)->SetAsCurrency(duty);
}

// The first matching case decides, and a kind outside them leaves the rate alone. A changed
// position is left in edit, unposted.
void TINgPoCOM::ForceVatOfPozycja(TDataSet *Position)
{
    if (!Position || !DocSettingBool(u"ZmienianaIdnVatNaZeroDlaFvWalutowych"_s, true))
        return;
    TDataSet *h = GetNgDataSet();
    const int kind = intOf(h, u"rodzaj"_s);
    TField *vat = Position->FieldByName(u"idnVat"_s);
    const auto set = [&](int id) {
        intoEdit(Position);
        vat->SetAsInteger(id);
    };
    // A position already marked as not subject to VAT keeps that mark; any other rate becomes 0 %.
    const auto zeroUnlessNotSubject = [&] {
        if (vat->AsInteger() != NotSubjectIdnVat())
            set(ZeroRateIdnVat());
    };
    if (IsExportRodzaj(kind))
        zeroUnlessNotSubject();
    else if (kind == 10 && IsExportRodzaj(intOf(h, u"Rodzaj2"_s)))
        set(ZeroRateIdnVat());
    else if (kind == 5 && intOf(h, u"RV_Id"_s) == 2028)
        set(VatRateAt(VatIndexFive).Id);
    else if (kind == 62 || kind == 80 || kind == 81)
        zeroUnlessNotSubject();
    else if (kind == 6)
        set(NotSubjectIdnVat());
}

// Does not consult the setting that ForceVatOfPozycja obeys, and it overwrites positions marked as
// not subject too.
void TINgPoCOM::ForceZeroVatForExport(TDataSet *Positions)
{
    TDataSet *h = GetNgDataSet();
    const int kind = intOf(h, u"rodzaj"_s);
    if (IsExportRodzaj(kind) || (kind == 10 && IsExportRodzaj(intOf(h, u"Rodzaj2"_s))))
        SetVatOfAllPozycje(Positions, ZeroRateIdnVat());
}

// Posts each position as it goes, so an error midway leaves the earlier ones with the new rate.
void TINgPoCOM::SetVatOfAllPozycje(TDataSet *Positions, int IdnVat)
{
    if (!Positions || !Positions->Active())
        return;
    forEachRecord(Positions, [&] {
        Positions->Edit();
        Positions->FieldByName(u"idnvat"_s)->SetAsInteger(IdnVat);
        Positions->Post();
    });
}
