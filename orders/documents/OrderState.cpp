/*
 * Classifies an order position by comparing its ordered and realised quantities, and turns the
 * result into text for the grid. The functions on plain numbers hold the rules; those taking a
 * dataset or field read the current row through valueOf and pass the numbers on. The dataset is
 * never moved.
 */
#include "orders/documents/OrderState.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

double valueOf(TDataSet *ds, const QString &name)
{
    // A missing dataset, a missing field and a null value all read as 0, so callers need no checks
    // of their own.
    TField *f = ds ? ds->FindField(name) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

double round6(double v) { return std::round(v * 1e6) / 1e6; }

}   // namespace

int RealizationState(double Ilosc, double Zrealizowano)
{
    // Zero is tested first, so 0 of 0 is closed rather than realised. With 2 realised of 0 ordered
    // the later tests give orsOver.
    if (Zrealizowano == 0)
        return Ilosc == 0 ? orsClosed : orsNone;
    if (Zrealizowano < Ilosc)
        return orsPartly;
    return Zrealizowano == Ilosc ? orsRealised : orsOver;
}

int GetPozycjaRealState(TDataSet *DataSet)
{
    return RealizationState(valueOf(DataSet, u"Ilosc"_s), valueOf(DataSet, u"zrealizowano"_s));
}

bool CountsAsRealised(double Ilosc, double Zrealizowano) { return round6(Ilosc) == round6(Zrealizowano); }

QString PozycjaStanText(double Ilosc, double Zrealizowano, int MagTyp, bool HasStatus, int Status)
{
    if (HasStatus && Status == PositionStatusPacking)
        return u"PAKOWANIE"_s;
    switch (RealizationState(Ilosc, Zrealizowano)) {
    case orsOver: return u"Real. > Ilość!!!"_s;
    case orsClosed: return u"ZAMKNIĘTA"_s;
    case orsRealised: return u"ZREALIZOWANA"_s;
    default: break;
    }
    if (MagTyp != 2)
        return u"Przychód"_s;
    if (!HasStatus)
        return u"ZREALIZOWANA CZĘŚCIOWO"_s;
    switch (Status) {
    case 2: return u"Gotowa do realizacji"_s;
    case 1: return u"Częściowo do realizacji"_s;
    case 0: return u"Brak towaru do realizacji"_s;
    default: return u"-"_s;
    }
}

void GetPozycjaStanText(TField *Field, QString &Text)
{
    TDataSet *ds = Field ? Field->DataSet() : nullptr;
    if (!ds)
        return;
    TField *status = ds->FindField(u"Status"_s);
    // A Status field that exists but is null is passed as 0 with HasStatus true, which differs
    // from a row without the field.
    Text = PozycjaStanText(valueOf(ds, u"Ilosc"_s), valueOf(ds, u"zrealizowano"_s), int(valueOf(ds, u"magtyp"_s)),
                           status != nullptr, status && !status->IsNull() ? status->AsInteger() : 0);
}

void CopyIloscToIloscDo(TField *Field)
{
    TDataSet *ds = Field ? Field->DataSet() : nullptr;
    // Null, zero and negative quantities leave iloscdo as it was.
    if (!ds || Field->IsNull() || Field->AsFloat() <= 0)
        return;
    if (TField *to = ds->FindField(u"iloscdo"_s))
        to->SetAsFloat(Field->AsFloat());
}
