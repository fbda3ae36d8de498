/*
 * Carries out the editor's commands on the controller's positions dataset, always through its
 * current record. Most bulk commands go through RunOverTagged, which edits and posts the tagged
 * rows inside the RunOverRows frame. Once InstallValuing has run, every post, including those of
 * copies and renumbering, first passes through Value. Splitting and separating copy the current
 * row with appendCopy, reduce the original and then number the rows again. Since all of them move
 * the cursor, values and bookmarks are taken before the first move.
 */
#include "trade/positions/PositionCommands.h"

#include "trade/documents/INgPoCOM.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/ShlPo.h"

#include "calc/Rounding.h"
#include "db/DataSet.h"
#include "db/Field.h"

#include <QScopeGuard>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Quantities and prices are kept in four decimals.
double toFour(double v) { return std::round(v * 10000.0) / 10000.0; }

TField *positionField(TDataSet *Po, const QString &Name) { return Po ? Po->FindField(Name) : nullptr; }

// A missing or null field reads as 0, so a position with a null quantity is treated as one without
// a quantity.
double floatOf(TDataSet *Po, const QString &Name)
{
    TField *f = positionField(Po, Name);
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

void putEdit(TDataSet *Po)
{
    if (Po->State() == dsBrowse)
        Po->Edit();
}

// Stores an unfinished entry before a command starts moving through the rows.
void postIfEditing(TDataSet *Po)
{
    if (Po->State() == dsEdit || Po->State() == dsInsert)
        Po->Post();
}

}   // namespace

TPositionCommands::TPositionCommands(TINgPoCOM *Controller, const TCalcSettings &CalcSettings)
    : Settings(CalcSettings), m_ctrl(Controller)
{
}

// Writes to the dataset, so the dataset must outlive this object. It puts back the handler found
// at install, so a handler set on top later has to come off first.
TPositionCommands::~TPositionCommands()
{
    if (m_valued)
        m_valued->BeforePost = m_previousBeforePost;
}

void TPositionCommands::InstallValuing()
{
    TDataSet *po = Positions();
    // A second call must not get past here: it would save this object's own handler as the
    // previous one, which would then call itself without end. Without a dataset nothing is marked
    // as installed, so a later call can still succeed.
    if (!po || m_valued)
        return;
    m_valued = po;
    m_previousBeforePost = po->BeforePost;
    po->BeforePost = [this](TDataSet *ds) {
        Value(ds);
        if (m_previousBeforePost)
            m_previousBeforePost(ds);
    };
}

void TPositionCommands::Value(TDataSet *Po) const
{
    if (!Po || !m_ctrl)
        return;
    // A closed header, or one without the Waluta field, counts as a document not in currency.
    // Settings is read at each call, so a change to it affects the rows posted afterwards.
    TDataSet *h = m_ctrl->GetNgDataSet();
    TField *currency = h && h->Active() ? h->FindField(u"Waluta"_s) : nullptr;
    CalcPositionFields(TCalcPosFields::Of(Po), IsKorektaRodzaj(m_ctrl->GetRodzajNg()),
                       currency && currency->AsInteger() != 0, Settings);
}

void TPositionCommands::AppendGoods(const QString &GoodsGUID)
{
    TDataSet *po = Positions();
    TShlPo *shell = m_ctrl ? m_ctrl->Positions() : nullptr;
    if (!po || !shell)
        return;
    po->Append();
    // The goods key is written first because the lookup is given this very field; pricing follows
    // once the lookup has run.
    po->FieldByName(u"idntowr"_s)->SetAsString(GoodsGUID);
    shell->ServerLookupField(po->FieldByName(u"idntowr"_s));
    m_ctrl->PricePozycja(po);
}

TDataSet *TPositionCommands::Positions() const { return m_ctrl ? m_ctrl->GetPoDataSet() : nullptr; }

bool TPositionCommands::IsTagged(TDataSet *Positions)
{
    TField *tag = positionField(Positions, u"Tag"_s);
    return tag && !tag->IsNull() && tag->AsInteger() != 0;
}

int TPositionCommands::RunOverRows(const QString &BusyText, const std::function<bool(TDataSet *Po)> &Step)
{
    TDataSet *po = Positions();
    if (!po || !po->Active())
        return 0;
    // Posted before the bookmark is taken and before the grid is switched off, so a post that
    // raises here leaves nothing to restore.
    postIfEditing(po);
    const TBookmark here = po->GetBookmark();
    po->DisableControls();
    busy(BusyText);
    int written = 0;
    // The frame comes back also when a step raises: what was posted stays.
    auto restore = qScopeGuard([&] {
        // A row left in edit by a step that raised is cancelled before the cursor moves, so its
        // half-written values are dropped.
        if (po->State() == dsEdit)
            po->Cancel();
        busy(QString());
        if (po->BookmarkValid(here))
            po->GotoBookmark(here);
        po->EnableControls();
    });
    // Step has to leave the cursor on its own row, because Next continues from wherever the cursor
    // stands.
    for (po->First(); !po->Eof(); po->Next())
        if (Step(po))
            ++written;
    return written;
}

int TPositionCommands::RunOverTagged(const QString &BusyText, const std::function<void(TDataSet *Po)> &Write)
{
    return RunOverRows(BusyText, [&](TDataSet *po) {
        // Untagged rows are neither edited nor posted, so they are not valued again either.
        if (!IsTagged(po))
            return false;
        putEdit(po);
        Write(po);
        po->Post();
        return true;
    });
}

int TPositionCommands::SetVat(int IdnVat)
{
    return RunOverTagged(VatBusyText, [IdnVat](TDataSet *po) { po->FieldByName(u"idnvat"_s)->SetAsInteger(IdnVat); });
}

int TPositionCommands::SetRabat(double X)
{
    return RunOverTagged(RabatBusyText, [X](TDataSet *po) { po->FieldByName(u"rabat"_s)->SetAsFloat(toFour(X)); });
}

int TPositionCommands::RaiseRabatBy(double X)
{
    return RunOverTagged(RabatBusyText, [X](TDataSet *po) {
        TField *r = po->FieldByName(u"rabat"_s);
        // X is added in percentage points: a discount of 10 with X = 5 becomes 15.
        r->SetAsFloat(toFour(DiscountPlus(r->AsFloat(), X)));
    });
}

int TPositionCommands::RaiseRabatTimes(double X)
{
    return RunOverTagged(RabatBusyText, [X](TDataSet *po) {
        TField *r = po->FieldByName(u"rabat"_s);
        // X is a percentage of the discount itself: 10 with X = 5 becomes 10.5, and X = -100
        // brings it to 0.
        r->SetAsFloat(toFour(DiscountTimes(r->AsFloat(), X)));
    });
}

int TPositionCommands::RabatFromPriceAfterDiscount(double X)
{
    return RunOverRows(RabatBusyText, [&](TDataSet *po) {
        // A position without a quantity is counted for one piece, tagged or not.
        if (std::abs(floatOf(po, u"Ilosc"_s)) < 0.0000001) {
            putEdit(po);
            po->FieldByName(u"Ilosc"_s)->SetAsFloat(1);
            po->Post();
        }
        const double cena = floatOf(po, u"cenanet"_s);
        // Tested after the quantity was filled in, so that step also happens for untagged rows and
        // for X = 0. Rows that received just a quantity are not counted as written. A zero net
        // price must stop here because the formula divides by it.
        if (!IsTagged(po) || X == 0 || cena == 0)
            return false;
        const double p = floatOf(po, u"CenaNetWalzRab"_s);
        putEdit(po);
        // With a net price of 100, a price after discount of 90 and X = 10, the target price is 81
        // and the new discount 19.
        po->FieldByName(u"rabat"_s)->SetAsFloat(toFour(DiscountFromPriceAfterDiscount(cena, p, X)));
        po->Post();
        return true;
    });
}

int TPositionCommands::SetKlasaCenowa(int Klasa, const std::function<double(TDataSet *Po)> &PriceOf)
{
    return RunOverTagged(KlasaBusyText, [Klasa, &PriceOf](TDataSet *po) {
        // Read before the price is fetched and written, and put back last, so the discount
        // survives whatever those writes do to it.
        const double rabat = floatOf(po, u"rabat"_s);
        const double price = PriceOf ? PriceOf(po) : 0.0;
        po->FieldByName(u"cenanet"_s)->SetAsFloat(toFour(price));
        if (TField *c = po->FindField(u"idncennik"_s))
            c->SetAsInteger(Klasa);
        po->FieldByName(u"rabat"_s)->SetAsFloat(rabat);
    });
}

int TPositionCommands::SetStawkaCla(double Stawka)
{
    return RunOverTagged(ClaBusyText,
                         [Stawka](TDataSet *po) { po->FieldByName(u"stawkacla"_s)->SetAsFloat(toFour(Stawka)); });
}

int TPositionCommands::SetRodzajPrzeliczenia(int Mode, bool TaggedOnly)
{
    TDataSet *po = Positions();
    if (!po || !po->Active())
        return 0;
    if (TaggedOnly)
        return RunOverTagged(RodzajBusyText,
                             [Mode](TDataSet *p) { p->FieldByName(u"Rodzaj_Przeliczenia"_s)->SetAsInteger(Mode); });
    // Every position, tagged or not.
    return RunOverRows(RodzajBusyText, [Mode](TDataSet *p) {
        // RunOverRows does not edit or post by itself, so this step does both.
        putEdit(p);
        p->FieldByName(u"Rodzaj_Przeliczenia"_s)->SetAsInteger(Mode);
        p->Post();
        return true;
    });
}

int TPositionCommands::SetTypSymbolow(int Typ)
{
    TDataSet *po = Positions();
    if (!po || !po->FindField(u"TypSymbolow"_s))
        return 0;
    return RunOverTagged(SymbolBusyText, [Typ](TDataSet *p) { p->FieldByName(u"TypSymbolow"_s)->SetAsInteger(Typ); });
}

int TPositionCommands::SetKategoria(int Index, const QString &Klucz)
{
    const QString name = u"kat%1"_s.arg(Index);
    TDataSet *po = Positions();
    // The name comes from the index, 3 giving kat3; an index without such a field ends here,
    // before any busy text is shown.
    if (!po || !po->FindField(name))
        return 0;
    return RunOverTagged(KatBusyText, [&](TDataSet *p) { p->FieldByName(name)->SetAsString(Klucz); });
}

int TPositionCommands::DeleteByTag(int TagValue)
{
    TDataSet *po = Positions();
    if (!po || !po->Active() || !po->FindField(u"Tag"_s))
        return 0;
    postIfEditing(po);
    po->DisableControls();
    busy(DeleteBusyText);
    int deleted = 0;
    auto restore = qScopeGuard([&] {
        busy(QString());
        po->EnableControls();
    });
    // The cursor moves on only past rows that stay. After a deletion the following row is expected
    // to become current, so calling Next then would skip it. A null Tag counts as 0. Success is
    // judged by the record count, which keeps the loop from stopping at a row the controller
    // refuses to delete.
    po->First();
    while (!po->Eof()) {
        TField *tag = po->FieldByName(u"Tag"_s);
        const int value = tag->IsNull() ? 0 : tag->AsInteger();
        if (value != TagValue) {
            po->Next();
            continue;
        }
        const int before = po->RecordCount();
        m_ctrl->DeletePozycjaSilently();
        if (po->RecordCount() == before)
            po->Next();   // the controller kept it (an invoiced warehouse position)
        else
            ++deleted;
    }
    return deleted;
}

void TPositionCommands::appendCopy(TDataSet *Po, const QString &Skip, double Value)
{
    struct TCopied {
        QString Name;
        Variant Value;
    };
    // The values are collected before Append, which makes the new empty row the current one.
    std::vector<TCopied> values;
    for (int i = 0; i < Po->Fields().Count(); ++i) {
        TField *f = Po->Fields()[i];
        const QString n = f->FieldName();
        // Calculated and read-only fields cannot be carried over, and idn and GUID identify the
        // original row. Everything else is copied, including Tag and lp, which is why the callers
        // renumber afterwards.
        if (f->FieldKind() != fkData || f->ReadOnly() || n.compare(u"idn"_s, Qt::CaseInsensitive) == 0 ||
            n.compare(u"GUID"_s, Qt::CaseInsensitive) == 0 || n.compare(Skip, Qt::CaseInsensitive) == 0)
            continue;
        values.push_back({n, f->AsVariant()});
    }
    // The copy keeps the position's prices: no price list is asked when its
    // goods are written.
    const bool keep = m_ctrl->KeepCopiedPrices;
    // The guard puts back the earlier setting, not simply false, also when a write or the post
    // raises.
    m_ctrl->KeepCopiedPrices = true;
    auto back = qScopeGuard([&] { m_ctrl->KeepCopiedPrices = keep; });
    Po->Append();
    for (const TCopied &c : values)
        Po->FieldByName(c.Name)->SetAsVariant(c.Value);
    Po->FieldByName(Skip)->SetAsFloat(Value);
    Po->Post();
}

void TPositionCommands::SplitPosition(int N)
{
    TDataSet *po = Positions();
    if (!po || !po->Active() || po->IsEmpty())
        return;
    postIfEditing(po);
    // The grid is told once at the end, not of every copied field.
    po->DisableControls();
    auto enable = qScopeGuard([po] { po->EnableControls(); });
    if (N >= 2) {
        const bool byPrice =
            floatOf(po, u"usluga"_s) == 1 && std::abs(floatOf(po, u"Ilosc"_s) - 1.0) < 0.0000001;
        const QString field = byPrice ? u"cenanet"_s : u"Ilosc"_s;
        const double v = floatOf(po, field);
        // A quantity of 10 in 3 parts gives two copies of 3 and leaves 4 on the position; a
        // service priced 100 gives two copies of 33.33 and leaves 33.34.
        const double part = RoundToDecimals(byPrice ? 2 : 0, v / N);
        const TBookmark here = po->GetBookmark();
        double sum = 0;
        for (int i = 0; i < N - 1; ++i) {
            // appendCopy copies the current row and leaves the cursor on the copy, so each round
            // returns to the original first.
            po->GotoBookmark(here);
            appendCopy(po, field, part);
            // Rounded at every step so that binary remainders do not build up in what the position
            // keeps.
            sum = toFour(sum + part);
        }
        po->GotoBookmark(here);
        po->Edit();
        po->FieldByName(field)->SetAsFloat(toFour(v - sum));
        po->Post();
    }
    RenumberLp(po);
}

void TPositionCommands::SeparateQuantity(double X)
{
    TDataSet *po = Positions();
    if (!po || !po->Active() || po->IsEmpty())
        return;
    postIfEditing(po);
    po->DisableControls();
    auto enable = qScopeGuard([po] { po->EnableControls(); });
    if (X > 0) {
        // Quantity and key are read while the original is still current. Taking 4 from 10 gives a
        // copy of 4 and leaves 6.
        const double q = floatOf(po, u"Ilosc"_s);
        const Variant guid = po->FieldByName(u"GUID"_s)->AsVariant();
        const TBookmark here = po->GetBookmark();
        appendCopy(po, u"Ilosc"_s, toFour(X));
        po->GotoBookmark(here);
        // Finds the original by its key, so the reduction is not written to the copy.
        if (po->Locate(u"GUID"_s, guid)) {
            po->Edit();
            po->FieldByName(u"Ilosc"_s)->SetAsFloat(toFour(q - X));
            po->Post();
        }
    }
    RenumberLp(po);
}

void TPositionCommands::RenumberLp(TDataSet *Positions)
{
    TField *lp = positionField(Positions, u"lp"_s);
    if (!lp || !Positions->Active())
        return;
    postIfEditing(Positions);
    const TBookmark here = Positions->GetBookmark();
    Positions->DisableControls();
    auto restore = qScopeGuard([&] {
        if (Positions->BookmarkValid(here))
            Positions->GotoBookmark(here);
        Positions->EnableControls();
    });
    int n = 0;
    for (Positions->First(); !Positions->Eof(); Positions->Next()) {
        ++n;
        // Rows already numbered correctly are not posted, which spares them another valuing. With
        // lp 1, 2, 2, 3 just the last two rows are written, as 3 and 4.
        if (!lp->IsNull() && lp->AsInteger() == n)
            continue;
        Positions->Edit();
        lp->SetAsInteger(n);
        Positions->Post();
    }
}
