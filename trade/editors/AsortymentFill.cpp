/*
 * Turns checked rows of a deliveries dataset into rows of a positions dataset, handing out the
 * needed quantity delivery by delivery until it is used up. Fill runs the loop; the helpers before
 * it look fields up by name, so a column a dataset lacks reads as empty and is passed over on
 * writing. The first row may reuse the current position, and the links and price found there are
 * carried into the rows after it. Fill changes Mode and FillCurrent as it goes, so set both again
 * before a second run.
 */
#include "trade/editors/AsortymentFill.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

TField *fieldOf(TDataSet *ds, const QString &name)
{
    return ds ? ds->FindField(name) : nullptr;
}

QString textOf(TDataSet *ds, const QString &name)
{
    TField *f = fieldOf(ds, name);
    return f ? f->AsString() : QString();
}

// Rounding to four decimals drops binary float noise: 0.30000000000000004 becomes 3000 / 10000 =
// 0.3. A null or absent field counts as zero.
Currency quantityOf(TDataSet *ds, const QString &name)
{
    TField *f = fieldOf(ds, name);
    return f && !f->IsNull() ? Currency::FromDouble(std::round(f->AsFloat() * 10000) / 10000) : Currency();
}

void put(TDataSet *ds, const QString &name, const QString &value)
{
    if (TField *f = fieldOf(ds, name))
        f->SetAsString(value);
}

}   // namespace

int TAsortymentFill::Fill(TDataSet *Header, TDataSet *Positions, TDataSet *Deliveries)
{
    if (!Positions || !Deliveries || !Deliveries->Active())
        return 0;
    // The sign is dropped, so -5 is covered like 5. With zero needed the loop body never runs and
    // the result is 0.
    const Currency needed = Currency::FromRaw(std::llabs(Needed.Raw()));
    // What the first filled position and the header give the ones after it.
    QString guidZm, guidZmPoMM;
    Currency cenanet;
    QString zmagazynu = textOf(Header, u"zmagazynu"_s), domagazynu = textOf(Header, u"domagazynu"_s);
    const bool copyInfo = Rodzaj != 9 && Rodzaj != 11 && Rodzaj != 14;
    int written = 0;
    Currency taken;
    const TBookmark mark = Deliveries->GetBookmark();
    for (Deliveries->First(); !Deliveries->Eof() && taken < needed; Deliveries->Next()) {
        // Besides "0", an empty value or a missing Checked field counts as unchecked.
        if (textOf(Deliveries, u"Checked"_s) == u"0"_s || textOf(Deliveries, u"Checked"_s).isEmpty())
            continue;
        Currency portion = quantityOf(Deliveries, u"dostepne"_s) + quantityOf(Deliveries, u"dostepne_do_zwrotu"_s);
        // The last delivery gives the remainder: with 10 needed and deliveries of 6 and 7, the
        // portions are 6 and 4.
        if (taken + portion > needed)
            portion = needed - taken;
        if (Positions->State() == dsEdit || Positions->State() == dsInsert)
            Positions->Cancel();
        // Taken at most once, as it resets both conditions. The values carried on are read before
        // the row is overwritten; if the first row is a new one, they stay empty.
        if (Mode != u"INSERT"_s || FillCurrent) {
            Positions->Edit();
            FillCurrent = false;
            guidZm = textOf(Positions, u"GUIDzm"_s);
            guidZmPoMM = textOf(Positions, u"GUID_ZmPo_MM"_s);
            cenanet = quantityOf(Positions, u"cenanet"_s);
            Mode = u"INSERT"_s;
        } else if (AppendPosition) {
            AppendPosition();
            Positions->Edit();
        } else {
            Positions->Append();
        }
        put(Positions, u"zmagazynu"_s, zmagazynu);
        put(Positions, u"domagazynu"_s, domagazynu);
        put(Positions, u"GUID_ZmPo_MM"_s, guidZmPoMM);
        put(Positions, u"GUIDzm"_s, guidZm);
        put(Positions, u"idntowr"_s, GoodsGUID);
        put(Positions, u"towrnazwa"_s, textOf(Deliveries, u"nazwa"_s));
        // A correction's portion still counts towards taken, so its loop ends at the same point.
        if (!Correction) {
            if (TField *f = fieldOf(Positions, u"ilosc"_s))
                f->SetAsFloat(portion.ToDouble());
            if (TField *f = fieldOf(Positions, u"iloscdo"_s))
                f->SetAsFloat(portion.ToDouble());
        }
        // Without a carried price the row keeps the one it has.
        if (cenanet != Currency())
            if (TField *f = fieldOf(Positions, u"cenanet"_s))
                f->SetAsFloat(cenanet.ToDouble());
        put(Positions, u"Guid_Dostawy"_s, textOf(Deliveries, u"GUID"_s));
        if (CopyExpiry)
            if (TField *to = fieldOf(Positions, u"termin_waznosci"_s), *from = fieldOf(Deliveries, u"termin_waznosci"_s);
                to && from)
                to->SetAsString(from->AsString());
        if (copyInfo && fieldOf(Positions, u"info"_s) && fieldOf(Deliveries, u"info"_s))
            put(Positions, u"info"_s, textOf(Deliveries, u"info"_s));
        put(Positions, u"nrseryjny"_s, textOf(Deliveries, u"nrseryjny"_s));
        Positions->Post();
        ++written;
        taken = taken + portion;
    }
    if (Deliveries->BookmarkValid(mark))
        Deliveries->GotoBookmark(mark);
    return written;
}
