/*
 * Works out the settlement values of the dataset's current record, keeping no state of its own.
 * The kind number rodzaj gives a side and a class through the kinds table; the sign of the gross
 * amount, forced values and exchange rates then refine them. CalcSettlementFields strings the
 * questions together and writes the answers, and its steps read fields that earlier steps wrote,
 * so their order matters. RemainingAmount and RemainingAmountWal read CWN and the amounts as
 * stored, so they are right once those fields are filled. The two interest routines share one
 * helper and differ in the rate table and in how they cut the dates.
 */
#include "trade/documents/SubOperRozrachunki.h"

#include "calc/FixedPointMoney.h"
#include "trade/documents/OperKinds.h"

#include "dictionaries/slowniki/C_Slowniki.h"
#include "calc/Rounding.h"
#include "core/Logging.h"
#include "db/DataSet.h"
#include "db/Field.h"

#include <cmath>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcTradeSettlements, "tarnik.trade")

Currency get(TDataSet *ds, const QString &name)
{
    TField *f = ds->FindField(name);
    return f ? f->AsCurrency() : Currency();
}

int getInt(TDataSet *ds, const QString &name)
{
    TField *f = ds->FindField(name);
    return f ? f->AsInteger() : 0;
}

void setCurrency(TDataSet *ds, const QString &name, Currency v)
{
    if (TField *f = ds->FindField(name))
        f->SetAsCurrency(v);
}

void setInt(TDataSet *ds, const QString &name, int v)
{
    if (TField *f = ds->FindField(name))
        f->SetAsInteger(v);
}

// Works on the raw integer, so the fourth decimal survives without a trip through double.
Currency absOf(Currency v) { return Currency::FromRaw(std::abs(v.Raw())); }

template <size_t N> bool oneOf(int v, const int (&list)[N])
{
    for (int x : list)
        if (v == x)
            return true;
    return false;
}

const Currency One(1);

int rodzajOf(TDataSet *ds) { return getInt(ds, u"rodzaj"_s); }
int sideOf(TDataSet *ds) { return SettlementSideOfRodzaj(rodzajOf(ds)); }

double interest(const TDateValueArrays &table, TDateTime from, TDateTime to, double amount)
{
    // Declared outside the try so that the periods already split off when InterestPeriods throws
    // are still there to be summed.
    std::vector<double> dates, rates;
    try {
        InterestPeriods(table.Dates, table.Values, dates, rates, to, from);
    } catch (const std::exception &) {
        // The pieces found so far count.
        LogIgnoredError(lcTradeSettlements(), u"Podział okresu odsetek"_s);
    }
    // One period needs two boundary dates; with fewer there is nothing to charge.
    return dates.size() < 2 ? 0.0 : InterestTotal(dates, rates, amount);
}

}   // namespace

bool TSubOper_Rozrachunki::IsApplicable(TDataSet *DataSet) { return SettlementSideOfRodzaj(RodzajOf(DataSet)) != 0; }

// A non-zero gruparozrach_wymus wins outright. Otherwise the kind's side is swapped inside the
// pair 1/2 or 3/4 when the gross has the sign unusual for its class: a normal kind of side 1 with
// Brutto -50 gives 2, a correction of side 4 with Brutto 50 gives 3. A gross of zero leaves the
// side alone.
int TSubOper_Rozrachunki::SettlementGroupOf(TDataSet *DataSet)
{
    const int forced = getInt(DataSet, u"gruparozrach_wymus"_s);
    if (forced != 0)
        return forced;
    const int rodzaj = rodzajOf(DataSet);
    int g = SettlementSideOfRodzaj(rodzaj);
    const int klasa = KindClassOfRodzaj(rodzaj);
    const Currency brutto = get(DataSet, u"Brutto"_s);
    if (klasa == kcCorrection && brutto > Currency()) {
        if (g == 2)
            g = 1;
        else if (g == 4)
            g = 3;
    } else if (klasa == kcNormal && brutto < Currency()) {
        if (g == 3)
            g = 4;
        else if (g == 1)
            g = 2;
    }
    return g;
}

int TSubOper_Rozrachunki::DebitSideOf(TDataSet *DataSet)
{
    static const int debitSides[] = {1, 2, 6, 8};
    // Kinds 33 and 34 have their side in the record's gruparozrach, not in the kinds table, so
    // that field must be filled before this is called.
    const int rodzaj = rodzajOf(DataSet);
    if (rodzaj == 33 || rodzaj == 34)
        return oneOf(getInt(DataSet, u"gruparozrach"_s), debitSides) ? 1 : 0;
    if (rodzaj == 22 || rodzaj == 38)
        return 0;
    if (rodzaj == 63)
        return 1;
    return oneOf(SettlementSideOfRodzaj(rodzaj), debitSides) ? 1 : 0;
}

// A negative amount counts on the opposite side: CKwota -100 with CWN 1 gives 0. Zero has no sign
// to go by, so the kind's side decides, by a list that differs from the one in DebitSideOf.
int TSubOper_Rozrachunki::EffectiveDebitOf(TDataSet *DataSet)
{
    static const int debitWhenZero[] = {1, 4, 6, 7};
    const Currency kwota = get(DataSet, u"CKwota"_s);
    const int cwn = getInt(DataSet, u"CWN"_s);
    if (kwota > Currency())
        return cwn;
    if (kwota < Currency())
        return cwn != 1 ? 1 : 0;
    return oneOf(sideOf(DataSet), debitWhenZero) ? 1 : 0;
}

Currency TSubOper_Rozrachunki::AmountInCurrency(TDataSet *DataSet)
{
    using namespace Money;
    const int rodzaj = rodzajOf(DataSet);
    const int side = SettlementSideOfRodzaj(rodzaj);
    if (rodzaj == 22 || rodzaj == 38 || rodzaj == 63 || side == 5 || side == 6)
        return RoundTo2(Ratio(absOf(get(DataSet, u"Zaplacono"_s))));
    Currency kurs = get(DataSet, u"Kurs"_s);
    const Currency kursRozl = get(DataSet, u"kurs_rozliczen"_s);
    const bool nettoDoRozrach = getInt(DataSet, u"NettoDoRozrach"_s) == 1;
    const Currency netto = get(DataSet, u"netto"_s), brutto = get(DataSet, u"Brutto"_s);
    // With both rates 1 nothing is converted, so the stored net or gross is returned unrounded.
    if (kurs == One && kursRozl == One)
        return nettoDoRozrach ? netto : brutto;
    // In the base currency the net in currency is the net (the gross for a
    // bill); taken here without writing it into the record.
    Currency nettoWal = get(DataSet, u"NettoWal"_s);
    if (kurs == One)
        nettoWal = rodzaj == 24 ? brutto : netto;
    // Replaced after the comparisons with One, so a record without a rate keeps its own NettoWal;
    // it also keeps the division by kurs below from meeting zero.
    if (kurs == Currency())
        kurs = One;   // no rate counts as 1
    TField *vatField = DataSet->FindField(u"Vat"_s);
    // A zero settlement rate means no conversion, as it would be the divisor.
    const bool rescale = kursRozl != Currency() && kursRozl != kurs;
    if (vatField && vatField->AsCurrency() != Currency() && getInt(DataSet, u"NettoDoRozrach"_s) == 0) {
        const Currency vat = vatField->AsCurrency();
        // The rate is recognised from the amounts. With netto 100, Vat 23 and NettoWal 25, the 23
        // % entry matches and gives 25 * 1.23 = 30.75; at kurs 4 and kurs_rozliczen 5 that becomes
        // 4 * 30.75 / 5 = 24.60.
        static const int rates[] = {2200, 700, 2300, 800, 500};   // 22 %, 7 %, 23 %, 8 %, 5 %
        Currency a;
        bool found = false;
        for (int r : rates) {
            const Currency rate = Currency::FromRaw(r);
            const Currency vatOfRate = RoundTo2(Ratio(netto) * Ratio(rate));
            if (std::abs((vat - vatOfRate).Raw()) < 10) {   // below 0,001
                a = RoundTo2(Ratio(nettoWal) * OnePlus(rate));
                found = true;
                break;
            }
        }
        // Mixed rates match no single entry: netto 200 with Vat 30 falls through to the gross over
        // the rate, 230 / 4 = 57.50.
        if (!found)
            a = RoundTo2(Ratio(brutto) / Ratio(kurs));
        if (rescale)
            a = RoundTo2(Ratio(kurs) * Ratio(a) / Ratio(kursRozl));
        return a;
    }
    if (rescale)
        return RoundTo2(Ratio(nettoWal) * Ratio(kurs) / Ratio(kursRozl));
    return nettoWal;
}

// Debit counts as plus and credit as minus, and CRozliczone carries the same sign: CKwota 100, CWN
// 0 and CRozliczone -40 leave -60.
Currency TSubOper_Rozrachunki::RemainingAmount(TDataSet *DataSet)
{
    const Currency kwota = get(DataSet, u"CKwota"_s);
    return (getInt(DataSet, u"CWN"_s) != 0 ? kwota : -kwota) - get(DataSet, u"CRozliczone"_s);
}

Currency TSubOper_Rozrachunki::RemainingAmountWal(TDataSet *DataSet)
{
    const Currency kwota = get(DataSet, u"CKwotaWal"_s);
    return (getInt(DataSet, u"CWN"_s) != 0 ? kwota : -kwota) - get(DataSet, u"CRozliczoneWal"_s);
}

bool TSubOper_Rozrachunki::IsPositiveCorrection(TDataSet *DataSet)
{
    const int rodzaj = rodzajOf(DataSet);
    return (KindClassOfRodzaj(rodzaj) == kcCorrection || rodzaj == 105) && get(DataSet, u"brutto"_s) > Currency();
}

int TSubOper_Rozrachunki::SettlementSign(TDataSet *DataSet)
{
    if (getInt(DataSet, u"rozrachunek"_s) == 0)
        return 1;
    const int g = SettlementGroupOf(DataSet);
    if (g == 3 || g == 5 || g == 8)
        return -1;
    const bool positive = IsPositiveCorrection(DataSet);
    // SettlementGroupOf has already moved a positive correction from 4 to 3, so group 4 with a
    // positive gross is left for a forced group or for kind 105.
    if ((g == 4 && positive) || (g == 2 && !positive))
        return -1;
    return 1;
}

bool TSubOper_Rozrachunki::AmountDiffers(TDataSet *DataSet, Currency &Amount, Currency Value)
{
    static const int kinds[] = {20, 21, 36, 37, 43, 44, 48, 49, 55, 56, 88, 89};
    if (!oneOf(rodzajOf(DataSet), kinds))
        return false;
    // Amount is assigned from here on; for other kinds the caller's variable keeps what it held.
    Amount = absOf(get(DataSet, u"CKwotaWal"_s));
    return Value != Amount;
}

void TSubOper_Rozrachunki::CalcSettlementFields(TDataSet *DataSet)
{
    using namespace Money;
    setInt(DataSet, u"gruparozrach"_s, SettlementGroupOf(DataSet) % 128);
    // Follows the group because DebitSideOf reads gruparozrach back for kinds 33 and 34.
    setInt(DataSet, u"CWN"_s, DebitSideOf(DataSet));
    setCurrency(DataSet, u"CKwotaWal"_s, AmountInCurrency(DataSet));
    const Currency kursRozl = get(DataSet, u"Kurs_rozliczen"_s);
    if (kursRozl != Currency())
        setCurrency(DataSet, u"CKwota"_s, RoundTo2(Ratio(get(DataSet, u"CKwotaWal"_s)) * Ratio(kursRozl)));

    // A settlement operation follows the sign of its amount.
    const Currency kwotaWal = get(DataSet, u"CKwotaWal"_s);
    // Read before the kind may turn (43 to 48, 44 to 49 and back). The lists below test this old
    // number; settlementKinds holds both numbers of each pair, so the turn changes nothing there.
    const int rodzaj = rodzajOf(DataSet);
    if ((rodzaj == 43 || rodzaj == 44) && kwotaWal < Currency())
        setInt(DataSet, u"rodzaj"_s, rodzaj + 5);
    else if ((rodzaj == 48 || rodzaj == 49) && kwotaWal > Currency())
        setInt(DataSet, u"rodzaj"_s, rodzaj - 5);

    // These kinds take the base amount straight from the record, since converting there and back
    // can lose a grosz: 100 / 3 = 33.33, times 3 = 99.99.
    static const int documentKinds[] = {1, 2, 3, 4, 5, 23, 50, 62, 80, 81, 85, 86, 90};
    if (oneOf(rodzaj, documentKinds))
        setCurrency(DataSet, u"CKwota"_s,
                    getInt(DataSet, u"NettoDoRozrach"_s) != 0 ? get(DataSet, u"netto"_s) : get(DataSet, u"brutto"_s));
    static const int settlementKinds[] = {43, 44, 45, 48, 49, 55, 56, 88, 89};
    if (oneOf(rodzaj, settlementKinds) && get(DataSet, u"CKwota"_s) == Currency()) {
        setCurrency(DataSet, u"CRozliczone"_s, Currency());
        setCurrency(DataSet, u"CRozliczoneWal"_s, Currency());
    }
    if (getInt(DataSet, u"rozrachunek"_s) != 0) {
        // With neither a rate nor an amount in currency the record is booked as fully settled:
        // CRozliczone gets the signed amount, which makes the remainder below zero.
        if (kursRozl == Currency() && get(DataSet, u"CKwotaWal"_s) == Currency()) {
            const Currency kwota = get(DataSet, u"CKwota"_s);
            setCurrency(DataSet, u"CRozliczone"_s, getInt(DataSet, u"CWN"_s) == 1 ? kwota : -kwota);
        }
        const Currency r = RoundTo2(Ratio(RemainingAmount(DataSet)));
        // 0 means settled, 2 nothing settled yet, 1 partly settled. CKwota 100 on the debit side
        // with 40 settled leaves 60 and gives 1.
        int state = 0;
        if (std::abs(r.Raw()) >= 10)
            state = get(DataSet, u"CRozliczone"_s) == Currency() ? 2 : 1;
        setInt(DataSet, u"nierozliczony"_s, state);
    }
}

void TSubOper_Rozrachunki::FillTempWnMa(TDataSet *DataSet)
{
    using namespace Money;
    const int rodzaj = rodzajOf(DataSet);
    // These payment kinds get their amounts and side here even when the dataset has no TempWn, and
    // are converted by Kurs, not by the settlement rate.
    if (rodzaj == 22 || rodzaj == 38 || rodzaj == 63) {
        const Currency wal = AmountInCurrency(DataSet);
        setCurrency(DataSet, u"CKwotaWal"_s, wal);
        setCurrency(DataSet, u"CKwota"_s, RoundTo2(Ratio(get(DataSet, u"Kurs"_s)) * Ratio(wal)));
        setInt(DataSet, u"CWN"_s, DebitSideOf(DataSet));
    }
    if (!DataSet->FindField(u"TempWn"_s))
        return;
    const Currency paid = absOf(get(DataSet, u"zaplacono"_s));
    if (rodzaj == 20 || rodzaj == 22 || rodzaj == 36 || rodzaj == 38)
        setCurrency(DataSet, u"TempWn"_s, paid);
    else if (rodzaj == 21 || rodzaj == 37 || rodzaj == 63)
        setCurrency(DataSet, u"TempMa"_s, paid);
}

void TSubOper_Rozrachunki::SettlementSideText(const TField *Field, QString &Text)
{
    // The remainder keeps the sign of a negative value, so the lower bound is tested too; no field
    // gives -1 and an empty text.
    const int side = Field ? Field->AsInteger() % 128 : -1;
    Text = side >= 0 && side < int(SettlementSideNames().size()) ? SettlementSideNames()[size_t(side)] : QString();
}

double TSubOper_Rozrachunki::CalcOdsetki(TDateTime From, TDateTime To, double Amount)
{
    if (Amount == 0 || From > To)
        return 0;
    // Cut to whole days so that the time of day earns no interest; adding 1 to both ends keeps the
    // number of days.
    const double from = std::trunc(From), to = std::trunc(To);
    return interest(StatutoryInterest(), from + 1, to + 1, Amount);
}

double TSubOper_Rozrachunki::CalcOdsetkiKupieckie(TDateTime From, TDateTime To, double Amount)
{
    if (Amount == 0 || From > To)
        return 0;
    return interest(CommercialInterest(), From + 1, To + 1, Amount);
}
