/*
 * Computes the money values of a document position in fixed-point arithmetic with rounding at set
 * points. CalcPositionFields reads the dataset fields into a TCalcPosValues, CalcPositionEngine
 * rewrites that record in place, and only then do changed results go back to the fields. The mode
 * decides which value is the starting point and which ones are derived from it. A shared running
 * flag keeps change events of the written fields from starting the calculation again.
 * TPoRecCalculator applies shorter rules to its own members and uses the same VAT lookup and
 * rounding helpers.
 */
#include "trade/documents/PositionCalculator.h"

#include "calc/FixedPointMoney.h"
#include "trade/documents/VatRates.h"

#include "db/DBTypes.h"
#include "db/DataSet.h"
#include "db/Field.h"

#include <QScopedValueRollback>

using namespace Qt::StringLiterals;
using namespace Money;

// The order must follow the TCalcMode values, because CalcModeOfName casts the index of a match
// straight to the enum.
const std::array<QString, CalcModeCount> &CalcModeNames()
{
    static const std::array<QString, CalcModeCount> names{u"[NB CN-WN]"_s, u"[NB WN-CN]"_s,    u"[NB WN-R]"_s,
                                                          u"[BN CN-WN]"_s, u"[BN WB-WN]"_s,    u"[BN CB-WN]"_s,
                                                          u"[NB WN-CNve]"_s, u"[BN CB-WN-POS]"_s};
    return names;
}

TCalcMode CalcModeOfName(const QString &name)
{
    const auto &names = CalcModeNames();
    for (int i = 0; i < CalcModeCount; ++i)
        if (names[size_t(i)] == name)
            return TCalcMode(i);
    return cmUnknown;
}

TCalcMode CalcModeOfIndex(int index) { return index >= 0 && index < CalcModeCount ? TCalcMode(index) : cmUnknown; }

bool IsNetToGrossMode(TCalcMode mode)
{
    return mode == cmNB_CN_WN || mode == cmNB_WN_CN || mode == cmNB_WN_R || mode == cmNB_WN_CNve;
}

namespace {

const Currency Hundred(100);

// Steps 3.1 and 3.2: the net price after co-payment and discount.
Currency priceAfterDiscount(const TCalcPosValues &v, int p)
{
    // The percentages apply one after the other and are not added up: 100 with a co-payment of 20
    // and a discount of 10 becomes 80 and then 72.
    const Currency afterCoPay =
        v.WspolPlatnosc.Raw() != 0 ? RoundToDigits(p, Ratio(v.CenaNet) * OneMinusPercent(v.WspolPlatnosc)) : v.CenaNet;
    const Currency cr = v.Rabat.Raw() != 0 ? RoundToDigits(p, Ratio(afterCoPay) * OneMinusPercent(v.Rabat)) : afterCoPay;
    // Matters when both percentages are 0, since nothing above has then brought the price to p
    // decimals.
    return RoundToDigits(p, Ratio(cr));
}

// Steps 3.5 and 3.6: the net value in PLN with duty, cost and fee, the VAT
// (except in mode 6) and the gross value.
void netToGrossValues(TCalcPosValues &v, const TCalcSettings &s)
{
    // Only the position's value is converted; duty and acquisition cost are added afterwards as
    // PLN. 100 at rate 4 with duty 10 and cost 5 gives 415 net, and at 23 % a VAT of 95.45 and a
    // gross value of 510.45.
    const Currency np = RoundTo2(Ratio(v.WartNetWal) * Ratio(v.Kurs));
    v.WartNet = RoundTo2(Ratio(np) + Ratio(v.WartClo) + Ratio(v.KosztNabycia));
    if (s.ProductFee)
        v.WartNet = v.WartNet + RoundTo2(Ratio(v.OplataProduktowa) * Ratio(v.Ilosc));
    // In mode 6 the VAT passed in stays and enters the gross value unchanged.
    if (v.Mode != cmNB_WN_CNve)
        v.WartVat = RoundTo2(Ratio(v.WartNet) * Ratio(v.Stawka));
    v.WartBrt = RoundTo2(Ratio(v.WartNet) + Ratio(v.WartVat));
}

void netFromGross(TCalcPosValues &v)
{
    v.WartNet = RoundTo2(Ratio(v.WartBrt) / OnePlus(v.Stawka));
    v.WartNetWal = RoundTo2(Ratio(v.WartNet) / Ratio(v.Kurs));
    // VAT is the remainder and not a product, so net and VAT add up to the gross exactly: 123 at
    // 23 % gives 100 and 23.
    v.WartVat = RoundTo2(Ratio(v.WartBrt) - Ratio(v.WartNet));
}

void priceFromNet(TCalcPosValues &v, int p)
{
    // Uses the WartNetWal that netFromGross has just set, so it must run after it. Quantity 0
    // allows no division: a correction then keeps the price computed before, any other position
    // gets 0.
    if (v.Ilosc.Raw() != 0)
        v.CenaNetWalzRab = RoundTo2(Ratio(v.WartNetWal) / Ratio(v.Ilosc));
    else if (!v.Korekta)
        v.CenaNetWalzRab = Currency();
    // A discount of 100 would make the divisor 0, so the discounted price is then taken as the
    // list price.
    v.CenaNet = v.Rabat != Hundred ? RoundToDigits(p, Ratio(v.CenaNetWalzRab) / OneMinusPercent(v.Rabat))
                                   : v.CenaNetWalzRab;
    v.CCenaNetPL = MulEven(v.CenaNet, Ratio(v.Kurs));
}

}   // namespace

// Later steps read what earlier ones stored in v, so their order is part of the result. An unknown
// mode passes through both switches unchanged and gets only the opening steps and the discount's
// value. That value is worked back from the discounted net: 90 at 10 % gives 90 * 10 / 90 = 10.
void CalcPositionEngine(TCalcPosValues &v, const TCalcSettings &s)
{
    // Step 1: the price precision and the discount to the grosz.
    if (v.Kurs.Raw() == 0)
        v.Kurs = Currency(1);
    // A foreign-currency document at a rate of exactly 1 still gets the currency precision. A rate
    // of 0 has already become 1 above, which also keeps the later divisions by Kurs from failing.
    const int p = (v.Kurs != Currency(1) || v.ForeignCurrency) ? s.CenyPrecisionWalutowe : s.CenyPrecision;
    v.Rabat = RoundTo2(Ratio(v.Rabat));
    // Step 2.
    v.CCenaNetPL = MulEven(v.CenaNet, Ratio(v.Kurs));
    const Ratio onePlusV = OnePlus(v.Stawka);
    const bool q0 = v.Ilosc.Raw() == 0;

    switch (v.Mode) {
    case cmNB_CN_WN:
    case cmNB_WN_CN:
    case cmNB_WN_R:
    case cmNB_WN_CNve:
        v.CenaNetWalzRab = priceAfterDiscount(v, p);
        // Modes 1, 2 and 6 start from the net value, but at quantity 0 no unit price can be taken
        // from it. They then count like mode 0, and the net value in currency becomes 0.
        if (v.Mode == cmNB_CN_WN || q0) {
            v.WartNetWal = RoundTo2(Ratio(v.CenaNetWalzRab) * Ratio(v.Ilosc));
        } else {
            // The entered value stays and the price gives way: 180 for 2 pieces gives 90. With a
            // list price of 100, mode 2 then finds a discount of 10; modes 1 and 6 with a discount
            // of 10 find a list price of 100.
            v.CenaNetWalzRab = RoundToDigits(p, Ratio(v.WartNetWal) / Ratio(v.Ilosc));
            if (v.Mode == cmNB_WN_R) {
                v.Rabat = v.CenaNet.Raw() > 0
                              ? DivFix(Ratio(Hundred) - Ratio(Hundred) * Ratio(v.CenaNetWalzRab) / Ratio(v.CenaNet))
                              : Currency();
            } else {
                // Dividing back is skipped at 0, where it would change nothing, and at 100, where
                // the divisor would be 0.
                v.CenaNet = (v.Rabat.Raw() > 0 && v.Rabat < Hundred)
                                ? RoundToDigits(p, Ratio(v.CenaNetWalzRab) / OneMinusPercent(v.Rabat))
                                : RoundToDigits(p, Ratio(v.CenaNetWalzRab));
                v.CCenaNetPL = MulEven(v.CenaNet, Ratio(v.Kurs));
            }
        }
        netToGrossValues(v, s);
        v.CenaBrt = RoundCurrency(2, MulEven(v.CenaNetWalzRab, onePlusV));
        break;
    case cmBN_CN_WN:
        v.CenaNetWalzRab = priceAfterDiscount(v, p);
        if (!q0) {
            v.WartNetWal = RoundTo2(Ratio(v.CenaNetWalzRab) * Ratio(v.Ilosc));
            netToGrossValues(v, s);
            v.CenaBrt = RoundCurrency(2, MulEven(v.CenaNetWalzRab, onePlusV));
            // The gross value comes from the rounded gross price, and the net is then taken back
            // from it. At rate 1 and 23 %, 10 pieces at 1.99 net give a gross price of 2.45, 24.50
            // gross, 19.92 net and 4.58 VAT, where price times quantity would give 19.90 net.
            v.WartBrt = RoundCurrency(2, MulEven(v.CenaBrt, Ratio(v.Ilosc)));
            netFromGross(v);
        } else {
            v.WartNetWal = v.WartNet = v.WartVat = v.CenaBrt = v.WartBrt = v.WartBrtWal = Currency();
        }
        break;
    case cmBN_WB_WN:
        // This price survives only for a correction with quantity 0; otherwise priceFromNet
        // replaces it.
        v.CenaNetWalzRab = priceAfterDiscount(v, p);
        // Converts to the document currency first and then divides by the quantity: 492 at rate 4
        // for 2 pieces gives 61.50. At quantity 0 the whole converted value serves as the gross
        // price.
        v.CenaBrt = v.Ilosc.Raw() > 0 ? RoundCurrency(2, DivFix(Ratio(DivFix(Ratio(v.WartBrt) / Ratio(v.Kurs))) /
                                                                  Ratio(v.Ilosc)))
                                      : RoundCurrency(2, DivFix(Ratio(v.WartBrt) / Ratio(v.Kurs)));
        netFromGross(v);
        priceFromNet(v, p);
        break;
    case cmBN_CB_WN:
    case cmBN_CB_WN_POS: {
        v.CenaNetWalzRab = priceAfterDiscount(v, p);
        // CenaBrt carries the discounted price only while the values are computed, and the entered
        // one is put back at the end. Without that, step 5 and the next recalculation would take
        // the discount off again.
        const Currency typed = v.CenaBrt;
        // Mode 7 rounds the discounted price before multiplying, mode 5 does not. 9.99 less 5 % is
        // 9.4905, so 100 pieces make 949.05 in mode 5 and 949.00 in mode 7.
        if (v.Rabat != Hundred)
            v.CenaBrt = v.Mode == cmBN_CB_WN ? MulEven(v.CenaBrt, OneMinusPercent(v.Rabat))
                                             : RoundTo2(Ratio(v.CenaBrt) * OneMinusPercent(v.Rabat));
        v.WartBrt = RoundCurrency(2, MulEven(v.CenaBrt, Ratio(v.Ilosc)));
        netFromGross(v);
        priceFromNet(v, p);
        v.CenaBrt = typed;
        break;
    }
    case cmUnknown:
        break;
    }

    // Step 5: the gross value in the document currency.
    switch (v.Mode) {
    case cmNB_CN_WN:
    case cmNB_WN_CN:
    case cmNB_WN_R:
        // Taken from the net value in currency and not from WartBrt, so duty, acquisition cost and
        // product fee stay out of it.
        v.WartBrtWal = RoundTo2(Ratio(v.WartNetWal) * onePlusV);
        break;
    case cmBN_CN_WN:
        // At quantity 0 the first switch has already set this value to 0.
        if (!q0)
            v.WartBrtWal = RoundTo2(Ratio(v.WartBrt) / Ratio(v.Kurs));
        break;
    case cmBN_WB_WN:
        v.WartBrtWal = RoundTo2(Ratio(v.WartBrt) / Ratio(v.Kurs));
        break;
    case cmBN_CB_WN:
        // CenaBrt is the entered price again here, so the discount has to be applied once more.
        v.WartBrtWal = RoundTo2(Ratio(MulEven(v.Ilosc, Ratio(v.CenaBrt))) * OneMinusPercent(v.Rabat));
        break;
    case cmBN_CB_WN_POS:
        v.WartBrtWal = RoundTo2(Ratio(RoundTo2(Ratio(v.CenaBrt) * OneMinusPercent(v.Rabat))) * Ratio(v.Ilosc));
        break;
    // Mode 6 leaves the incoming WartBrtWal as it was.
    case cmNB_WN_CNve:
    case cmUnknown:
        break;
    }

    // Step 6: the discount's value.
    v.CWartRabat = v.Rabat != Hundred
                       ? RoundTo2(Ratio(v.WartNet) * Ratio(v.Rabat) / (Ratio(Hundred) - Ratio(v.Rabat)))
                       : RoundTo2(Ratio(v.WartNet));
}

// ---------------------------------------------------------------- fields

namespace {
// One flag serves all datasets: while one position is being calculated, a nested call for any
// other position returns without calculating too.
bool calcRunning = false;

TField *find(TDataSet *ds, const char *name) { return ds->FindField(QString::fromLatin1(name)); }

Currency readMoney(TField *f, Currency absent = Currency())
{
    return f ? f->AsCurrency() : absent;
}

void writeMoney(TField *f, Currency value)
{
    // A null field is written even when the result is 0, so it ends up holding a value.
    if (f && (f->IsNull() || f->AsCurrency() != value))
        f->SetAsCurrency(value);
}
}   // namespace

TCalcPosFields TCalcPosFields::Of(TDataSet *ds)
{
    TCalcPosFields f;
    f.Rodzaj_Przeliczenia = find(ds, "Rodzaj_Przeliczenia");
    f.Ilosc = ds->FieldByName(u"ilosc"_s);
    f.WspolPlatnosc = find(ds, "wspolplatnosc");
    f.CenaNet = find(ds, "cenanet");
    f.Rabat = find(ds, "rabat");
    f.CenaNetWalzRab = find(ds, "CenaNetWalzRab");
    f.CCenaNetPL = find(ds, "CCenaNetPL");
    f.WartNetWal = find(ds, "wartnetWal");
    f.WartNet = find(ds, "wartnet");
    f.IdnVat = find(ds, "idnvat");
    f.WartVat = find(ds, "wartvat");
    f.WartBrt = find(ds, "wartbrt");
    f.WartBrtWal = find(ds, "wartbrtWal");
    f.CenaBrt = find(ds, "cenabrt");
    f.CWartRabat = find(ds, "CWartRabat");
    f.Kurs = find(ds, "Kurs");
    f.KosztNabycia = find(ds, "koszt_nabycia");
    f.WartClo = find(ds, "wartclo");
    f.StawkaCla = find(ds, "stawkacla");
    f.OplataProduktowa = find(ds, "oplata_produktowa");
    return f;
}

bool CalcPositionFieldsRunning() { return calcRunning; }

void CalcPositionFields(const TCalcPosFields &f, bool korekta, bool foreignCurrency, const TCalcSettings &settings)
{
    if (calcRunning)
        return;
    // Resets the flag on an exception as well; if it stayed true, every later call would return at
    // once. An overflow in the engine comes before the first write and leaves the fields
    // untouched.
    QScopedValueRollback guard(calcRunning, true);

    TCalcPosValues v;
    // A text field is matched by mode name only, so the text "2" gives cmUnknown while an integer
    // field holding 2 gives mode 2.
    if (TField *m = f.Rodzaj_Przeliczenia) {
        v.Mode = (IsStringFieldType(m->DataType()) || m->DataType() == ftMemo) ? CalcModeOfName(m->AsString())
                     : CalcModeOfIndex(m->AsInteger());
    }
    v.Ilosc = readMoney(f.Ilosc);
    v.CenaNet = readMoney(f.CenaNet);
    v.WspolPlatnosc = readMoney(f.WspolPlatnosc);
    v.Rabat = readMoney(f.Rabat);
    v.CenaNetWalzRab = readMoney(f.CenaNetWalzRab);
    v.CCenaNetPL = readMoney(f.CCenaNetPL);
    v.WartNetWal = readMoney(f.WartNetWal);
    v.WartNet = readMoney(f.WartNet);
    v.Stawka = VatRateOfIdVat(f.IdnVat ? f.IdnVat->AsInteger() : 0);
    v.WartVat = readMoney(f.WartVat);
    v.WartBrt = readMoney(f.WartBrt);
    v.WartBrtWal = readMoney(f.WartBrtWal);
    v.CenaBrt = readMoney(f.CenaBrt);
    v.CWartRabat = readMoney(f.CWartRabat);
    v.Kurs = readMoney(f.Kurs, Currency(1));
    v.KosztNabycia = readMoney(f.KosztNabycia);
    v.WartClo = readMoney(f.WartClo);
    v.OplataProduktowa = readMoney(f.OplataProduktowa);
    v.Korekta = korekta;
    v.ForeignCurrency = foreignCurrency;
    // The snapshot shows which results changed. All input is read before the first write, so
    // change events can't alter the numbers this run works with.
    const TCalcPosValues before = v;

    CalcPositionEngine(v, settings);

    // Compares with the snapshot first; writeMoney then compares with the field's present value,
    // which an event of an earlier write may have changed. Quantity, rate, co-payment, duty and
    // cost are input only and are not written back.
    const auto put = [](TField *field, Currency was, Currency now) {
        if (field && (was != now || field->IsNull()))
            writeMoney(field, now);
    };
    put(f.CenaNet, before.CenaNet, v.CenaNet);
    put(f.Rabat, before.Rabat, v.Rabat);
    put(f.CenaNetWalzRab, before.CenaNetWalzRab, v.CenaNetWalzRab);
    put(f.CCenaNetPL, before.CCenaNetPL, v.CCenaNetPL);
    put(f.WartNetWal, before.WartNetWal, v.WartNetWal);
    put(f.WartNet, before.WartNet, v.WartNet);
    put(f.WartVat, before.WartVat, v.WartVat);
    put(f.WartBrt, before.WartBrt, v.WartBrt);
    put(f.WartBrtWal, before.WartBrtWal, v.WartBrtWal);
    put(f.CenaBrt, before.CenaBrt, v.CenaBrt);
    put(f.CWartRabat, before.CWartRabat, v.CWartRabat);
}

// ---------------------------------------------------------------- TPoRecCalculator

void TPoRecCalculator::LoadFromDataSet(TDataSet *ds)
{
    // Cleared because it isn't read from the dataset, so one set for an earlier position can't
    // carry over. The other members keep their old values where the field is missing.
    WspolPlatnosc = Currency();
    if (TField *f = find(ds, "CenaNet"))
        CenaNet = f->AsCurrency();
    if (TField *f = find(ds, "Rabat"))
        Rabat = f->AsCurrency();
    if (TField *f = find(ds, "Ilosc"))
        Ilosc = f->AsCurrency();
    if (TField *f = find(ds, "Kurs"))
        Kurs = f->AsCurrency();
    if (TField *f = find(ds, "Idnvat"))
        IdnVat = f->AsInteger();
}

void TPoRecCalculator::Calculate(int p)
{
    CenaNetPrev = CenaNet;
    const Ratio onePlusV = OnePlus(VatRateOfIdVat(IdnVat));
    Rabat = RoundTo2(Ratio(Rabat));
    const Currency afterCoPay =
        WspolPlatnosc.Raw() != 0 ? RoundToDigits(p, Ratio(CenaNet) * OneMinusPercent(WspolPlatnosc)) : CenaNet;
    CenaNetZRab = Rabat.Raw() != 0 ? MulEven(afterCoPay, OneMinusPercent(Rabat)) : afterCoPay;
    CenaNetZRab = RoundToDigits(p, Ratio(CenaNetZRab));
    if (Kurs.Raw() == 0)
        Kurs = Currency(1);
    // At a rate other than 1 CenaNetZRab ends up as a PLN price, worked back from the PLN value.
    // Net counting of 3 pieces at 10 and rate 4 gives WartNet 30, WartNetPL 120 and a price of 40.
    const bool rated = Kurs != Currency(1);
    const Currency vatRate = VatRateOfIdVat(IdnVat);

    if (!CountFromGross) {
        WartNet = RoundTo2(Ratio(CenaNetZRab) * Ratio(Ilosc));
        if (rated) {
            WartNetPL = RoundTo2(Ratio(WartNet) * Ratio(Kurs));
            CenaNetZRab = Ilosc.Raw() != 0 ? RoundTo2(Ratio(WartNetPL) / Ratio(Ilosc))
                                           : RoundTo2(Ratio(CenaNetZRab) * Ratio(Kurs));
        } else {
            WartNetPL = WartNet;
        }
        WartVat = RoundTo2(Ratio(vatRate) * Ratio(WartNetPL));
        // Follows the conversion, so this gross price is in PLN.
        CenaBrt = RoundToDigits(p, onePlusV * Ratio(CenaNetZRab));
        WartBrtPL = RoundTo2(Ratio(WartNetPL) + Ratio(WartVat));
    } else {
        // Precedes the conversion, so here the gross price stays in the document currency and the
        // rate enters through WartBrtPL.
        CenaBrt = RoundToDigits(p, onePlusV * Ratio(CenaNetZRab));
        WartBrtPL = RoundTo2(Ratio(CenaBrt) * Ratio(Ilosc));
        if (rated)
            WartBrtPL = RoundTo2(Ratio(WartBrtPL) * Ratio(Kurs));
        WartNetPL = RoundTo2(Ratio(WartBrtPL) / onePlusV);
        if (rated)
            CenaNetZRab = Ilosc.Raw() != 0 ? RoundTo2(Ratio(WartNetPL) / Ratio(Ilosc))
                                           : RoundTo2(Ratio(CenaNetZRab) * Ratio(Kurs));
        WartNet = WartNetPL;
        WartVat = RoundTo2(Ratio(WartBrtPL) - Ratio(WartNetPL));
    }
    // Unlike in the engine, the base is the gross value: 110.70 after a 10 % discount gives 12.30.
    // From 100 % on the formula would divide by 0 or turn negative, so the whole gross value is
    // taken.
    WartRabat = Rabat < Hundred ? RoundTo2(Ratio(WartBrtPL) * Ratio(Rabat) / (Ratio(Hundred) - Ratio(Rabat)))
                                : RoundTo2(Ratio(WartBrtPL));
}
