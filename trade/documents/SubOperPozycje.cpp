/*
 * Recalculates, edits, checks and clears the positions of a document, and spreads purchase costs
 * over them. Field edits end in the position calculator or in the package conversions, each with a
 * flag that stops its own writes from starting it again: m_busy per object, g_packagesRunning for
 * the whole program. SpreadCosts sums the positions, compares the declared duty with the
 * calculated one, and passes the amounts to distributeCosts, which writes them back under m_busy.
 * Initialize has to run before the discount and price editors, because they rely on the limits and
 * the right it stores.
 */
#include "trade/documents/SubOperPozycje.h"

#include "calc/FixedPointMoney.h"
#include "trade/documents/OPNGInfo.h"

#include "connection/ConnectSupport.h"
#include "core/Conversions.h"
#include "core/Format.h"
#include "datasets/ControlsDisabled.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One package conversion at a time in the whole program: the quantity one
// writes must not start the other.
bool g_packagesRunning = false;

// A setting that is not stored answers the default of this read without
// storing it: the spreading reads one key with two defaults (off for the
// PLN total, on for the positions' shares).
bool spreadSetting(const QString &key, bool def)
{
    IRegKelt *store = RegKelt();
    return store && store->KeyExists(key) ? store->ReadBool(key, def, TOPNGInfo::SettingsPath) : def;
}

TCalcMode modeOf(const TField *f)
{
    // The mode field may hold either a name or an index, depending on its type; a dataset without
    // the field works in cmNB_CN_WN.
    if (!f)
        return cmNB_CN_WN;
    if (f->DataType() == ftString || f->DataType() == ftWideString || f->DataType() == ftFixedChar)
        return CalcModeOfName(f->AsString());
    return CalcModeOfIndex(f->AsInteger());
}

void setMode(TField *f, TCalcMode mode)
{
    if (!f)
        return;
    // Writes the form that modeOf reads for the same field type, so the two branches must stay in
    // step.
    if (f->DataType() == ftString || f->DataType() == ftWideString || f->DataType() == ftFixedChar)
        f->SetAsString(CalcModeNames()[size_t(mode)]);
    else
        f->SetAsInteger(int(mode));
}

// FieldByName raises an error for a missing field, so a recalculation stops before it has changed
// anything.
void requireFields(TDataSet *ds, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        ds->FieldByName(QString::fromLatin1(n));
}

void positionIntoEdit(TDataSet *ds)
{
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
}

double roundTo(double v, int digits) { return std::round(v * std::pow(10.0, digits)) / std::pow(10.0, digits); }

Currency cur(TDataSet *ds, const char *name)
{
    // A missing field counts as 0, so a header without wartclo behaves like one with no declared
    // duty.
    TField *f = ds->FindField(QString::fromLatin1(name));
    return f ? f->AsCurrency() : Currency();
}

}   // namespace

void TSubOper_Pozycje::Initialize()
{
    const IUser *user = CurrentUser();
    if (user && user->IsAdministrator()) {
        m_raise = m_lower = 100;
    } else {
        // Without a user both levels are 0 and therefore become 5.
        m_raise = user ? user->GetLevel(u"zakres_zmian_rabatu"_s) : 0;
        m_lower = user ? user->GetLevel(u"zakres_zmian_rabatu_minus"_s) : 0;
        if (m_raise == 0)
            m_raise = 5;
        if (m_lower == 0)
            m_lower = 5;
    }
    // Depends on the level for administrators too; without a user the price cannot be edited.
    m_canEditNetPrice = user && user->GetLevel(u"edycja_ceny_netto"_s) > 0;
}

TDataSet *TSubOper_Pozycje::positionsOf(TDataSet *DataSet) const { return DataSet ? DataSet : Positions; }

TCalcSettings TSubOper_Pozycje::calcSettings() const
{
    TCalcSettings s;
    s.CenyPrecision = OPNGInfo().CenyPrecision;
    s.CenyPrecisionWalutowe = OPNGInfo().CenyPrecisionWalutowe;
    return s;
}

void TSubOper_Pozycje::RecalcPozycja(TDataSet *DataSet)
{
    if (m_busy)
        return;
    // The rollback restores the flag even if the calculator or a missing field throws; otherwise
    // the object would ignore all further recalculations.
    QScopedValueRollback busy(m_busy, true);
    TDataSet *ds = positionsOf(DataSet);
    requireFields(ds, {"ilosc", "cenanet", "rabat", "CCenaNetPL", "wartnetWal", "wartnet", "idnvat", "wartvat",
                       "wartbrt", "wartbrtWal", "Kurs"});
    CalcPositionFields(TCalcPosFields::Of(ds), IsKorekta(), IsForeignCurrency(), calcSettings());
    TField *unit = ds->FindField(u"waga_jedn"_s);
    TField *weight = ds->FindField(u"waga"_s);
    if (unit && weight)
        weight->SetAsFloat(ds->FieldByName(u"ilosc"_s)->AsFloat() * unit->AsFloat());
}

void TSubOper_Pozycje::RecalcFromPrice(TDataSet *DataSet)
{
    TDataSet *ds = positionsOf(DataSet);
    requireFields(ds, {"ilosc", "cenanet", "rabat", "CCenaNetPL", "wartnetWal", "wartnet", "idnvat", "wartvat",
                       "wartbrt", "wartbrtWal", "Kurs", "cenabrt"});
    TCalcPosFields f = TCalcPosFields::Of(ds);
    // With these three pointers null the calculator is given no acquisition cost or duty fields to
    // work with.
    f.KosztNabycia = nullptr;
    f.WartClo = nullptr;
    f.StawkaCla = nullptr;
    CalcPositionFields(f, IsKorekta(), IsForeignCurrency(), calcSettings());
    TField *unit = ds->FindField(u"waga_jedn"_s);
    TField *weight = ds->FindField(u"waga"_s);
    if (unit && weight)
        weight->SetAsFloat(ds->FieldByName(u"ilosc"_s)->AsFloat() * unit->AsFloat());
}

void TSubOper_Pozycje::RecalcWithCosts(TDataSet *DataSet)
{
    TDataSet *ds = positionsOf(DataSet);
    requireFields(ds, {"ilosc", "cenanet", "rabat", "CCenaNetPL", "wartnetWal", "wartnet", "idnvat", "wartvat",
                       "wartbrt", "wartbrtWal", "Kurs"});
}

void TSubOper_Pozycje::RecalcFromValue(TDataSet *DataSet) { RecalcWithCosts(DataSet); }

bool TSubOper_Pozycje::PozycjaChanged(TDataSet *DataSet)
{
    TDataSet *ds = positionsOf(DataSet);
    TField *iloscBylo = ds ? ds->FindField(u"Ilosc_Bylo"_s) : nullptr;
    TField *cenaBylo = ds ? ds->FindField(u"cenanet_Bylo"_s) : nullptr;
    TField *rabatBylo = ds ? ds->FindField(u"Rabat_Bylo"_s) : nullptr;
    // Without all three earlier values there is nothing to compare, so the position counts as
    // unchanged; a null dataset ends here too.
    if (!iloscBylo || !cenaBylo || !rabatBylo)
        return false;
    // Both sides are rounded the same way before the comparison, so noise beyond the kept digits
    // is no change: a price of 10.004 against 10.00 is equal, 10.006 is not.
    if (roundTo(ds->FieldByName(u"Ilosc"_s)->AsFloat(), 4) != roundTo(iloscBylo->AsFloat(), 4))
        return true;
    TField *rodzaj = ds->FindField(u"rodzaj"_s);
    // For kind 64 only the quantity counts; a changed price or discount is not reported. The row's
    // own kind takes precedence over the shell's.
    if ((rodzaj ? rodzaj->AsInteger() : GetRodzaj()) == 64)
        return false;
    return roundTo(ds->FieldByName(u"cenanet"_s)->AsFloat(), 2) != roundTo(cenaBylo->AsFloat(), 2) ||
           roundTo(ds->FieldByName(u"Rabat"_s)->AsFloat(), 4) != roundTo(rabatBylo->AsFloat(), 4);
}

void TSubOper_Pozycje::ZeroPozycja()
{
    TDataSet *ds = Positions;
    // CanDeletePozycja is virtual, so a derived class can veto the zeroing.
    if (!ds || !CanDeletePozycja())
        return;
    positionIntoEdit(ds);
    ds->FieldByName(u"ilosc"_s)->SetAsFloat(0);
    ds->FieldByName(u"iloscdo"_s)->SetAsFloat(0);
    const TCalcMode mode = modeOf(ds->FindField(u"Rodzaj_Przeliczenia"_s));
    if (mode == cmBN_CN_WN || mode == cmBN_WB_WN) {
        ds->FieldByName(u"wartbrt"_s)->SetAsCurrency(Currency());
        ds->FieldByName(u"wartbrtWal"_s)->SetAsCurrency(Currency());
    }
    ds->Post();
    // Moving on after the Post lets repeated calls work down the table, one position each.
    if (!ds->Eof())
        ds->Next();
}

bool TSubOper_Pozycje::HasZeroPrices(bool Warn)
{
    TDataSet *ds = Positions;
    if (!HasKontrahent() || !ds || !ds->Active())
        return false;
    TControlsDisabled frozen(ds);
    const TBookmark here = ds->GetBookmark();
    // Destroyed before the object that freezes the controls, so the cursor is back on its row by
    // the time they are released.
    auto back = qScopeGuard([&] {
        if (here.IsValid())
            ds->GotoBookmark(here);
    });
    TField *ilosc = ds->FieldByName(u"ilosc"_s);
    TField *cena = ds->FieldByName(u"cenanet"_s);
    TField *packaging = ds->FindField(u"opakowanie_zwrotne"_s);
    bool found = false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        // Any non-zero quantity counts, including a negative one, while the price must be exactly
        // 0.
        if (ilosc->AsFloat() != 0 && cena->AsCurrency() == Currency() && !(packaging && packaging->AsFloat() > 0)) {
            found = true;
            if (!Warn)
                break;
        }
    }
    if (found && Warn)
        ScreenWarning(ZeroPricesMessage);
    return found;
}

void TSubOper_Pozycje::DeleteZeroPositions()
{
    TDataSet *ds = Positions;
    if (!ds || !ds->Active())
        return;
    TControlsDisabled frozen(ds);
    TField *ilosc = ds->FieldByName(u"Ilosc"_s);
    TField *iloscdo = ds->FieldByName(u"Iloscdo"_s);
    // The scan runs from the end and starts there again after each deletion. It still terminates,
    // as every restart leaves one row fewer, and it does not depend on where the cursor lands
    // after Delete.
    ds->Last();
    while (!ds->Bof() && !ds->IsEmpty()) {
        if (ilosc->AsFloat() == 0 && iloscdo->AsFloat() == 0) {
            ds->Delete();
            ds->Last();
        } else {
            ds->Prior();
        }
    }
}

bool TSubOper_Pozycje::CheckDiscountChange(const QString &KontrahGuid, bool Warn, double BaseDiscount,
                                           double NewDiscount)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return true;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(KontrahGuid);
    Variant rabat;
    // The lookup only decides whether the limits apply; they are measured from BaseDiscount, not
    // from the rabat read here.
    if (!work->GetValue(u"SELECT rabat FROM kontrah WHERE GUID = :g"_s, u"rabat"_s, rabat, &p))
        return true;
    // The limits themselves are allowed: with a base of 10 and both limits 5, discounts from 5 to
    // 15 pass and 15.1 is refused.
    const bool above = NewDiscount > BaseDiscount + m_raise;
    const bool below = NewDiscount < BaseDiscount - m_lower;
    if (!above && !below)
        return true;
    if (Warn) {
        // The closing percent sign is text, not a format.
        ScreenWarning(Format(u"Rabat tego kontrahenta wynosi %f,\rMasz uprawnienie do %s rabatu maksymalnie o %f"_s,
                             {Variant(BaseDiscount), Variant(above ? u"podwyższenia"_s : u"obniżenia"_s),
                              Variant(above ? m_raise : m_lower)}) +
                      u" %"_s);
    }
    return false;
}

void TSubOper_Pozycje::RabatSetText(TField *Field, const QString &Text, double BaseDiscount,
                                    const QString &KontrahGuid)
{
    if (!Field || !Field->DataSet() ||
        (Field->DataSet()->State() != dsEdit && Field->DataSet()->State() != dsInsert))
        return;
    // An empty text means a discount of 0. A typed dot becomes a comma first, so "2.5" and "2,5"
    // are read alike.
    const double value = Text.trimmed().isEmpty() ? 0.0 : StrToFloat(QString(Text).replace(u'.', u','));
    if (CheckDiscountChange(KontrahGuid, true, BaseDiscount, value))
        Field->SetAsFloat(value);
}

void TSubOper_Pozycje::CenanetSetText(TField *Field, const QString &Text)
{
    if (!m_canEditNetPrice) {
        ScreenError(NetPriceRightMessage, NetPriceRightHelp);
        return;
    }
    if (!Field || !Field->DataSet())
        return;
    TDataSet *ds = Field->DataSet();
    TField *modeField = ds->FindField(u"Rodzaj_Przeliczenia"_s);
    const TCalcMode mode = modeOf(modeField);
    TField *rodzajField = ds->FindField(u"rodzaj"_s);
    const int rodzaj = rodzajField ? rodzajField->AsInteger() : GetRodzaj();
    // For these kinds a typed net price is stored and the mode stays cmBN_CN_WN; for other kinds
    // the same mode falls through and is switched below.
    if ((rodzaj == 0 || rodzaj == 2 || rodzaj == 10) && mode == cmBN_CN_WN) {
        Field->SetAsString(Text);
        return;
    }
    // In these modes the typed net price is dropped without a message and the field keeps its
    // value.
    if (mode == cmBN_WB_WN || mode == cmBN_CB_WN)
        return;
    Field->SetAsString(Text);
    setMode(modeField, cmNB_CN_WN);
}

void TSubOper_Pozycje::RecalcPackages(TDataSet *DataSet)
{
    if (g_packagesRunning || !DataSet)
        return;
    QScopedValueRollback running(g_packagesRunning, true);
    const double ilosc = DataSet->FieldByName(u"ilosc"_s)->AsFloat();
    const double size = DataSet->FieldByName(u"ilewopakowaniu"_s)->AsFloat();
    // A started package counts as whole: 10 pieces at 4 per package give 3. A size of 0 or less
    // gives 1 and avoids the division.
    DataSet->FieldByName(u"IleOpakowan"_s)->SetAsFloat(size > 0 ? std::ceil(ilosc / size) : 1);
    if (TField *conv = DataSet->FindField(u"przelicznik_jedn_pom"_s)) {
        const double c = conv->AsFloat();
        DataSet->FieldByName(u"IloscJednPom"_s)->SetAsFloat(c > 0 ? std::ceil(ilosc / c) : 1);
    }
}

void TSubOper_Pozycje::IleOpakowanChanged(double Packages, TDataSet *DataSet)
{
    if (g_packagesRunning || !DataSet)
        return;
    // Without the flag the new quantity could start RecalcPackages, which would overwrite the
    // number just typed.
    QScopedValueRollback running(g_packagesRunning, true);
    // Zero packages count as one, so with 4 per package an input of 3 gives 12 and an input of 0
    // gives 4.
    DataSet->FieldByName(u"Ilosc"_s)->SetAsFloat(DataSet->FieldByName(u"ilewopakowaniu"_s)->AsFloat() *
                                                 (Packages == 0 ? 1 : Packages));
}

void TSubOper_Pozycje::IloscJednPomChanged(double Quantity, TDataSet *DataSet)
{
    if (g_packagesRunning || !DataSet)
        return;
    TField *conv = DataSet->FindField(u"przelicznik_jedn_pom"_s);
    if (!conv)
        return;
    QScopedValueRollback running(g_packagesRunning, true);
    DataSet->FieldByName(u"Ilosc"_s)->SetAsFloat(conv->AsFloat() * (Quantity == 0 ? 1 : Quantity));
}

Currency TSubOper_Pozycje::DutyOfPosition(TDataSet *Positions)
{
    using namespace Money;
    // At a rate of 4, a net value of 100, a cost of 50 and a duty of 10 %, the base is 400 + 50 =
    // 450 and the duty 45. The acquisition cost is part of the base, so spreading a new cost
    // changes later results.
    const Currency value =
        RoundTo2(Ratio(cur(Positions, "Kurs")) * Ratio(cur(Positions, "WartNetWal"))) + cur(Positions, "koszt_nabycia");
    return RoundTo2(Ratio(value) * Percent(cur(Positions, "stawkacla")));
}

bool TSubOper_Pozycje::SpreadsCostsOf(int Rodzaj)
{
    return Rodzaj == 12 || ((Rodzaj == 5 || Rodzaj == 6 || Rodzaj == 62 || Rodzaj == 81) &&
                            spreadSetting(u"rozrzucanie_kosztu_nabycia_ZT"_s, true));
}

bool TSubOper_Pozycje::SpreadCosts(bool Spread, bool Warn)
{
    using namespace Money;
    const int rodzaj = GetRodzaj();
    const bool applies = SpreadsCostsOf(rodzaj);
    TDataSet *pos = Positions;
    TDataSet *header = GetDataSet();
    if (!applies || !pos || !header)
        return true;
    // The sums and the shares must cover every position, so the filter is off for the whole call;
    // the guard puts it back on each exit, after distributeCosts has finished.
    const QString filter = pos->Filter();
    const bool filtered = pos->Filtered();
    auto restore = qScopeGuard([&] {
        pos->SetFilter(filter);
        pos->SetFiltered(filtered);
    });
    pos->SetFiltered(false);

    Currency sumNW, sumN, sumDuty, firstKurs(1);
    bool first = true;
    for (pos->First(); !pos->Eof(); pos->Next()) {
        if (first) {
            firstKurs = cur(pos, "Kurs");
            first = false;
        }
        sumNW += cur(pos, "WartNetWal");
        sumN += cur(pos, "WartNet");
        sumDuty += DutyOfPosition(pos);
    }
    const Currency cost = RoundCurrency(2, cur(header, "koszt_nabycia"));
    const Currency declared = cur(header, "wartclo");
    bool ok = true;
    bool dutyByNetValue = false;
    // If no position yields any duty there is nothing to compare the declared amount with, and the
    // net values serve as weights instead.
    if (sumDuty == Currency()) {
        dutyByNetValue = true;
    } else if (declared != Currency()) {
        const Currency a = Currency::FromRaw(std::abs(declared.Raw())), b = Currency::FromRaw(std::abs(sumDuty.Raw()));
        // Dividing the smaller amount by the larger makes the test symmetric: 89 against 100 gives
        // 0.89 and fails in either direction, 95 against 100 passes. Signs are ignored.
        const Currency ratio = RoundToDigits(4, Ratio::Raw(std::min(a, b).Raw(), std::max(a, b).Raw()));
        if (ratio < Currency::FromDouble(0.9)) {
            if (Warn)
                ScreenWarning(DutyDeviationMessage);
            ok = false;
        }
    }
    // A failed duty check only changes the result; the spreading still takes place when it was
    // asked for.
    if (Spread) {
        // For kinds 5 and 6 the duty stays out of the PLN total, yet the declared duty is still
        // passed on and spread into WartClo.
        const Currency duty = (rodzaj == 5 || rodzaj == 6) ? Currency() : declared;
        Currency total = RoundTo2(Ratio(firstKurs) * Ratio(sumNW)) + duty;
        // If the key is not stored, the cost is spread into koszt_nabycia but not added to this
        // total, because the two reads use different defaults.
        if (spreadSetting(u"rozrzucanie_kosztu_nabycia"_s, false))
            total += cost;
        // With a PLN sum of 0 there are no weights for the total, so no position is touched.
        if (sumN != Currency())
            distributeCosts(pos, cost, spreadSetting(u"rozrzucanie_kosztu_nabycia"_s, true), declared, dutyByNetValue,
                            total);
    }
    return ok;
}

void TSubOper_Pozycje::distributeCosts(TDataSet *Pos, Currency Cost, bool SpreadCost, Currency Duty,
                                       bool DutyByNetValue, Currency PlnTotal)
{
    using namespace Money;
    QScopedValueRollback busy(m_busy, true);
    TControlsDisabled frozen(Pos);
    struct TRow {
        Currency NW, N, Duty, StawkaCla;
    };
    std::vector<TRow> rows;
    // All weights are read before anything is written: the writes below change koszt_nabycia and
    // wartnet, from which the duty and value weights come.
    for (Pos->First(); !Pos->Eof(); Pos->Next()) {
        const Currency nw = cur(Pos, "WartNetWal");
        rows.push_back({nw, cur(Pos, "WartNet"), DutyByNetValue ? nw : DutyOfPosition(Pos), cur(Pos, "stawkacla")});
    }
    if (rows.empty())
        return;
    // A share of A by weight w of the running total W; the remainder of A
    // goes to the last position that takes a share.
    const auto spread = [&rows](Currency A, auto weightOf, bool zeroWhenNoWeight, auto takesRemainder) {
        std::vector<Currency> shares(rows.size());
        Currency W;
        for (const TRow &r : rows)
            W += weightOf(r);
        // The last row that qualifies takes the remainder; if none does, the last row of all takes
        // it, so no part of the amount is lost.
        int last = -1;
        for (size_t i = 0; i < rows.size(); ++i)
            if (takesRemainder(rows[i]))
                last = int(i);
        if (last < 0)
            last = int(rows.size()) - 1;
        Currency remaining = A, weights = W;
        for (size_t i = 0; i < rows.size(); ++i) {
            const Currency w = weightOf(rows[i]);
            Currency share;
            if (int(i) == last) {
                share = remaining;
            } else if (zeroWhenNoWeight ? (w != Currency() && remaining != Currency() && weights != Currency())
                                        : weights.Raw() > 0) {
                // Each share is taken from what is left, so rounding errors do not pile up.
                // Spreading 10.00 by weights 3, 3, 1 gives 4.29, then 5.71 × 3 / 4 = 4.28, and the
                // last row gets 1.43.
                share = RoundTo2(Ratio(remaining) * Ratio(w) / Ratio(weights));
            }
            shares[i] = share;
            remaining -= share;
            weights -= w;
        }
        return shares;
    };
    const auto always = [](const TRow &) { return true; };
    // The shares start at 0, so an amount that is not spread sets its field to 0 in every
    // position.
    std::vector<Currency> costs(rows.size()), duties(rows.size()), values(rows.size());
    if (Cost != Currency() && SpreadCost)
        costs = spread(Cost, [](const TRow &r) { return r.NW; }, false, always);
    // Only rows with a duty rate may take the remainder; any rows after the last of them get 0, as
    // nothing is left by then.
    if (Duty != Currency())
        duties = spread(Duty, [](const TRow &r) { return r.Duty; }, true,
                        [](const TRow &r) { return r.StawkaCla != Currency(); });
    if (PlnTotal != Currency())
        values = spread(PlnTotal, [](const TRow &r) { return r.N; }, false, always);
    size_t i = 0;
    // Shares are matched to positions by order alone, so posting a row must not change the order
    // in which the rows were read.
    for (Pos->First(); !Pos->Eof() && i < rows.size(); Pos->Next(), ++i) {
        positionIntoEdit(Pos);
        Pos->FieldByName(u"koszt_nabycia"_s)->SetAsCurrency(costs[i]);
        Pos->FieldByName(u"WartClo"_s)->SetAsCurrency(duties[i]);
        Pos->FieldByName(u"wartnet"_s)->SetAsCurrency(values[i]);
        Pos->Post();
    }
}
