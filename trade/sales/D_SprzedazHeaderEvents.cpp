// TDSprzedaz: what the header's cost, duty and warehouse fields and its
// post do to the open document: the acquisition cost and the duty spread
// over the positions with the VAT table counted again, the positions moved
// with the document's warehouse, and the document's weight.

#include "trade/sales/D_Sprzedaz.h"

#include "trade/documents/OPNGInfo.h"
#include "trade/documents/PositionCalculator.h"
#include "trade/documents/ShellVatTable.h"
#include "trade/documents/SubOperPozycje.h"
#include "trade/sales/INgPoCOMSprzed.h"

#include "datasets/ControlsDisabled.h"
#include "db/DataSet.h"
#include "db/Field.h"

#include <QLoggingCategory>
#include <QScopedValueRollback>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcHeaderEvents, "tarnik.trade.sales.header")

bool dsprzHeaderEditing(TDataSet *ds) { return ds && (ds->State() == dsEdit || ds->State() == dsInsert); }

int dsprzHeaderInt(TDataSet *ds, const QString &name)
{
    TField *f = ds ? ds->FindField(name) : nullptr;
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// One cost change at a time in the whole program: spreading the cost
// writes the positions, whose own events must not start it again.
bool g_costChangeRunning = false;

}   // namespace

void TDSprzedaz::bindHeaderServices(TDataSet *h)
{
    // The fields are made again with every open of the header: bound anew.
    for (const QString &name : {u"koszt_nabycia"_s, u"wartclo"_s})
        if (TField *f = h->FindField(name))
            f->OnChange = [this](TField *field) { OnKosztNabyciaChange(field); };
    for (const QString &name : {u"zmagazynu"_s, u"domagazynu"_s})
        if (TField *f = h->FindField(name))
            f->OnChange = [this](TField *field) { WarehouseChanged(field); };
    // The totals and the VAT table's columns show money with two decimals.
    for (TField *f : h->Fields())
        if (auto *money = qobject_cast<TNumericField *>(f)) {
            const QString name = f->FieldName().toLower();
            if ((name == u"netto" || name == u"vat" || name == u"brutto" || name.startsWith(u"tabwart")) &&
                money->DisplayFormat().isEmpty())
                money->SetDisplayFormat(u"###,##0.00"_s);
        }
}

void TDSprzedaz::OnKosztNabyciaChange(TField *Field)
{
    TINgPoCOMSprzed *c = m_controller.get();
    TDataSet *h = c ? c->GetDataSet() : nullptr;
    if (!Field || !dsprzHeaderEditing(h) || g_costChangeRunning)
        return;
    QScopedValueRollback guard(g_costChangeRunning, true);
    TDataSet *po = c->GetPoDataSet();
    if (!po || !po->Active())
        return;
    try {
        spreadCostsOver(po, true);
    } catch (const std::exception &e) {
        // The field's value stays; the save spreads the costs again.
        qCWarning(lcHeaderEvents) << "the acquisition cost was not spread:" << e.what();
    }
}

void TDSprzedaz::spreadCostsOver(TDataSet *po, bool Warn)
{
    TINgPoCOMSprzed *c = m_controller.get();
    TDataSet *h = c->GetDataSet();
    c->ReadRodzajInfo();
    // Only the purchases whose costs are spread; other kinds keep their
    // positions' values as they are.
    if (!TSubOper_Pozycje::SpreadsCostsOf(c->GetRodzajNg()))
        return;
    // The positions take their shares of the cost and the duty; a declared
    // duty far from the positions' own is pointed out.
    if (auto *sub = dynamic_cast<TSubOper_Pozycje *>(c->SubPozycje())) {
        sub->Positions = po;
        sub->SpreadCosts(true, Warn);
        // Each position's values then carry its shares, as the position
        // calculator counts them whenever the position is edited (the VAT
        // table takes the cost out of its base again).
        if (!c->IsKorekta) {
            const TBookmark mark = po->GetBookmark();
            {
                TControlsDisabled quiet(po);
                // The kinds whose costs are spread are purchases: no product fee.
                TCalcSettings settings;
                settings.CenyPrecision = OPNGInfo().CenyPrecision;
                settings.CenyPrecisionWalutowe = OPNGInfo().CenyPrecisionWalutowe;
                const bool foreign = dsprzHeaderInt(h, u"waluta"_s) != 0;
                for (po->First(); !po->Eof(); po->Next()) {
                    po->Edit();
                    CalcPositionFields(TCalcPosFields::Of(po), false, foreign, settings);
                    po->Post();
                }
            }
            if (po->BookmarkValid(mark))
                po->GotoBookmark(mark);
        }
    }
    // The cost does not enter the VAT base: the table and the totals
    // follow the positions' new values, unless the user typed the table
    // (as the supplier printed it).
    if (dsprzHeaderInt(h, u"blokada_przeliczenia_tab_vat"_s) == 1)
        return;
    if (TSubOper_VAT_ *vat = c->SubVAT()) {
        // A correction's table keeps the correction's datasets bound.
        if (vat->VatShell && !c->IsKorekta)
            vat->VatShell->BindDataSets(h, po);
        vat->RecalcVatTable(true, c->IsKorekta, c->HasPozycje);
    }
}

void TDSprzedaz::WarehouseChanged(TField *Field)
{
    TINgPoCOMSprzed *c = m_controller.get();
    TDataSet *h = c ? c->GetDataSet() : nullptr;
    TDataSet *po = c ? c->GetPoDataSet() : nullptr;
    // Only a warehouse the user changes on an open document: a new header
    // being filled has no positions yet, and documents made without a user
    // (wizards, batch operations) keep the warehouses their roads give.
    if (!Field || !dsprzHeaderEditing(h) || !po || !po->Active() || po->IsEmpty() || c->Quiet || c->Background ||
        c->Unattended)
        return;
    const int warehouse = Field->IsNull() ? 0 : Field->AsInteger();
    if (warehouse == 0)
        return;
    try {
        if (dsprzHeaderEditing(po))
            po->Post();
        const TBookmark mark = po->GetBookmark();
        {
            TControlsDisabled quiet(po);
            for (po->First(); !po->Eof(); po->Next()) {
                TField *f = po->FindField(Field->FieldName());
                if (!f || (!f->IsNull() && f->AsInteger() == warehouse))
                    continue;
                po->Edit();
                f->SetAsInteger(warehouse);
                po->Post();
            }
        }
        if (po->BookmarkValid(mark))
            po->GotoBookmark(mark);
    } catch (const std::exception &e) {
        qCWarning(lcHeaderEvents) << "the positions did not take the document's warehouse:" << e.what();
    }
}

void TDSprzedaz::storeWeight(TDataSet *h)
{
    TINgPoCOMSprzed *c = m_controller.get();
    TField *waga = h ? h->FindField(u"waga"_s) : nullptr;
    if (!c || !waga || dsprzHeaderInt(h, u"idn"_s) == 0)
        return;
    try {
        const double weight = c->GetPozycjeWaga(h, QString());
        if (waga->IsNull() || std::abs(waga->AsFloat() - weight) > 0.00005)
            waga->SetAsFloat(weight);
    } catch (const std::exception &e) {
        // The server counts the weight again after the save.
        qCWarning(lcHeaderEvents) << "the document's weight was not read:" << e.what();
    }
}

void TDSprzedaz::spreadCostsBeforeSave()
{
    TINgPoCOMSprzed *c = m_controller.get();
    TDataSet *h = c ? c->GetDataSet() : nullptr;
    TDataSet *po = c ? c->GetPoDataSet() : nullptr;
    if (!h || !h->Active() || h->IsEmpty() || !po || !po->Active() || po->IsEmpty() || c->IsKorekta)
        return;
    // Positions added or changed after the cost was typed take their shares
    // too; the user was told of a duty far from the positions' own already.
    const auto amount = [h](const QString &name) {
        TField *f = h->FindField(name);
        return f && !f->IsNull() ? f->AsFloat() : 0.0;
    };
    if (std::abs(amount(u"koszt_nabycia"_s)) < 0.005 && std::abs(amount(u"wartclo"_s)) < 0.005)
        return;
    QScopedValueRollback guard(g_costChangeRunning, true);
    if (!dsprzHeaderEditing(h))
        h->Edit();
    spreadCostsOver(po, false);
    if (dsprzHeaderEditing(h))
        h->Post();
}
