/*
 * Works out the amount of one template line from its numeric kind. HeaderAmount and GroupAmount
 * both ask VatBucketOfKind first, which settles the VAT-rate kinds through one table, and handle
 * other kinds in their own switch, where the same kind may read a different column. Neither
 * applies the period rule: PeriodFiltered is a separate step for the caller. Error has to be
 * looked at as well, since a failed line also carries the value 0. Nothing is kept between calls.
 */
#include "ledger/templates/TemplateAmounts.h"

#include "calc/FixedPointMoney.h"

namespace {

// The kinds that read one VAT bucket's net, gross and VAT columns. A kind may stand in one row
// only, as the lookup stops at its first match.
struct TBucket {
    int Netto, Brutto, Vat;   // amount kinds; -1 none
};
// Buckets 1..12 in the order of the header's VAT table.
constexpr TBucket Buckets[13] = {{-1, -1, -1}, {0, 6, 12},  {1, 7, 13},  {4, 10, 16}, {27, -1, -1}, {2, 8, -1}, {3, 9, -1},
                                 {28, 29, 30}, {31, 32, 33}, {65, 66, 67}, {56, 57, 58}, {59, 60, 61}, {62, 63, 64}};

// Rounds once, after the multiplication: 75 % of 10.01 is 7.5075 and gives 7.51.
Currency share(int percent, Currency x)
{
    return Money::RoundTo2(Money::Ratio(x) * Money::Ratio::Raw(percent, 100));
}
// Lets two kinds share a difference: the one whose subtraction comes out positive gets its size,
// the other gets 0.
Currency positive(Currency x) { return x < Currency() ? Currency() : x; }
Currency absolute(Currency x) { return x < Currency() ? -x : x; }
// The year counts too, and a missing date gives false, so a test for different months accepts it.
bool sameMonth(const QDate &a, const QDate &b)
{
    return a.isValid() && b.isValid() && a.year() == b.year() && a.month() == b.month();
}

}   // namespace

int VatBucketOfKind(int Kind, int *Column)
{
    // Row 0 is a filler that lets the index equal the bucket number, which also ends the header's
    // column names. Kind 58 is the third entry of row 10, so Column becomes 2 and the header reads
    // "tabwartvat10".
    for (int b = 1; b <= 12; ++b) {
        const int kinds[3] = {Buckets[b].Netto, Buckets[b].Brutto, Buckets[b].Vat};
        for (int c = 0; c < 3; ++c)
            if (kinds[c] == Kind) {
                if (Column)
                    *Column = c;
                return b;
            }
    }
    // Column is left as it was here, so it has a meaning only when the returned bucket is above 0.
    return 0;
}

TAmount HeaderAmount(int Kind, const TAmountRow &H)
{
    const auto g = [&H](const char *c) { return H.Get(QString::fromLatin1(c)); };
    int column = 0;
    if (const int bucket = VatBucketOfKind(Kind, &column)) {
        // Gross of bucket 8 is summed from net and VAT, and tabwartbrutto8 is not read: 100 and 6
        // give 106 whatever that column holds.
        if (Kind == 32)
            return {g("tabwartnetto8") + g("tabwartvat8"), {}};
        const char *names[3] = {"tabwartnetto", "tabwartbrutto", "tabwartvat"};
        return {H.Get(QString::fromLatin1(names[column]) + QString::number(bucket)), {}};
    }
    const Currency kr = g("roznice_kursowe"), fifo = g("roznica_kursowa_fifo");
    const Currency paliwo = g("vat_bez_odliczenia_paliwo"), pojazd = g("vat_bez_odliczenia_pojazd");
    switch (Kind) {
    case 5: return {g("Netto"), {}};
    case 11: return {g("Brutto"), {}};
    case 17: return {g("VAT"), {}};
    case 14: return {H.Cwn == 0 ? absolute(g("ckwotaWal")) : Currency(), {}};
    case 15: return {H.Cwn == 1 ? absolute(g("ckwotaWal")) : Currency(), {}};
    // Cwn decides which kind of the pair gets the amount, and the sign is dropped: -1230 with Cwn
    // 1 gives 1230 for kind 21 and 0 for kind 20.
    case 20: return {H.Cwn == 0 ? absolute(g("ckwota")) : Currency(), {}};
    case 21: return {H.Cwn == 1 ? absolute(g("ckwota")) : Currency(), {}};
    case 18: return {g("bezodliczen"), {}};
    case 19:
        // A zero here is an error, while other kinds return it silently; a negative value passes.
        // The message names the document so the user can find it.
        if (g("ewidenc") == Currency())
            return {Currency(), QStringLiteral("Kwota ewidencyjna jest równa 0. Dokument mag: %1").arg(H.NrDokMag)};
        return {g("ewidenc"), {}};
    case 22: return {positive(g("netto") - g("ewidenc")), {}};
    case 23: return {positive(g("ewidenc") - g("netto")), {}};
    case 24: return {g("akcyza"), {}};
    case 25: return {g("wartclo"), {}};
    case 98: return {g("wartcloPoz"), {}};
    // The product is rounded, not its factors: 33.335 at a rate of 1.5 is 50.0025 and gives 50.00.
    case 26: return {Money::RoundTo2(Money::Ratio(g("nettowal")) * Money::Ratio(g("kurs"))), {}};
    case 68: return {Money::RoundCurrency(2, g("nettowal")), {}};
    case 34: return {g("koszt_nabycia"), {}};
    case 35: return {paliwo, {}};
    case 36: return {pojazd, {}};
    case 70: return {paliwo + pojazd, {}};
    // Kinds 37 to 40 give a positive amount or 0, and give 0 whenever Cwn is 1.
    case 37: return {kr >= Currency() && H.Cwn != 1 ? kr : Currency(), {}};
    case 38: return {-kr >= Currency() && H.Cwn != 1 ? -kr : Currency(), {}};
    // Kinds 41 to 44 give 0 when Cwn is 0 and otherwise keep a minus sign: a difference of -4.50
    // gives -4.50 for kind 41 and 0 for kind 42, while 4.50 gives 0 and -4.50.
    case 39: return {fifo >= Currency() && H.Cwn != 1 ? fifo : Currency(), {}};
    case 40: return {-fifo >= Currency() && H.Cwn != 1 ? -fifo : Currency(), {}};
    case 41: return {kr <= Currency() && H.Cwn != 0 ? kr : Currency(), {}};
    case 42: return {-kr <= Currency() && H.Cwn != 0 ? -kr : Currency(), {}};
    case 43: return {fifo <= Currency() && H.Cwn != 0 ? fifo : Currency(), {}};
    case 44: return {-fifo <= Currency() && H.Cwn != 0 ? -fifo : Currency(), {}};
    case 45: return {sameMonth(H.DataWystaw, H.DataVat) ? g("VAT") : Currency(), {}};
    case 46: return {!sameMonth(H.DataWystaw, H.DataVat) ? g("VAT") : Currency(), {}};
    case 47: return {g("IloscRazem"), {}};
    case 54: return {g("wagaRazem"), {}};
    case 48: return {positive(g("Netto") - g("WartNetRazem")), {}};
    case 49: return {positive(g("WartNetRazem") - g("Netto")), {}};
    case 99: return {positive(g("Netto") - g("WartNetRazembezKosztow")), {}};
    case 100: return {positive(g("WartNetRazembezKosztow") - g("Netto")), {}};
    // The fifo difference is added for Cwn 0 and subtracted for Cwn 1 before the sign is dropped:
    // ckwota -1230 and fifo 4 with Cwn 1 give 1234.
    case 50: return {H.Cwn == 0 ? absolute(g("ckwota") + fifo) : Currency(), {}};
    case 51: return {H.Cwn == 1 ? absolute(g("ckwota") - fifo) : Currency(), {}};
    case 52: return {positive(kr - fifo), {}};
    case 53: return {positive(fifo - kr), {}};
    // Kinds 85 and 86 split one rounded product by its sign. VatShare is a fraction: a difference
    // of 10.00 with 0.23 gives 2.30 for kind 86 and 0 for kind 85.
    case 85: return {positive(-Money::RoundTo2(Money::Ratio(fifo - kr) * Money::Ratio(H.VatShare))), {}};
    case 86: return {positive(Money::RoundTo2(Money::Ratio(fifo - kr) * Money::Ratio(H.VatShare))), {}};
    case 71: return {share(75, g("Netto")), {}};
    case 75: return {share(20, g("Netto")), {}};
    case 87: return {share(50, g("Netto")), {}};
    case 72: return {share(75, paliwo + pojazd), {}};
    // The sum is rounded once, so it can differ from its parts rounded alone: 0.02 and 0.02 give
    // 0.01 here, but 0 for each of kinds 77 and 78.
    case 76: return {share(20, paliwo + pojazd), {}};
    case 95: return {share(50, paliwo + pojazd), {}};
    case 73: return {share(75, paliwo), {}};
    case 77: return {share(20, paliwo), {}};
    case 92: return {share(25, paliwo), {}};
    case 96: return {share(50, paliwo), {}};
    case 74: return {share(75, pojazd), {}};
    case 78: return {share(20, pojazd), {}};
    case 93: return {share(25, pojazd), {}};
    case 97: return {share(50, pojazd), {}};
    case 88: return {share(50, g("brutto")), {}};
    case 89: return {share(50, g("vat")), {}};
    case 94: return {share(25, g("vat")), {}};
    // A kind not listed gives 0 with no error, so a new one has no effect until it is added here
    // or to the bucket table.
    default: return {};
    }
}

TAmount GroupAmount(int Kind, const TAmountRow &G, const TVatBuckets &B)
{
    const auto g = [&G](const char *c) { return G.Get(QString::fromLatin1(c)); };
    int column = 0;
    if (const int bucket = VatBucketOfKind(Kind, &column)) {
        // A group of another rate gives 0, not an error. Kind 32 needs no sum here, as it reads
        // the group's own gross column.
        if (G.IdnVat != B.IdnVat[bucket])
            return {};
        const char *names[3] = {"wartnet", "wartbrt", "wartvat"};
        return {g(names[column]), {}};
    }
    const Currency net = g("wartnet"), bezOdl = g("wartvat_bez_odl");
    // The 75 % parts are rounded first and the rest is found by subtraction, so both sides add up
    // to the whole: 100.01 splits into 75.01 and 25.00.
    const Currency net75 = share(75, net), bezOdl75 = share(75, bezOdl);
    const int odl = G.OdliczenieVAT;
    switch (Kind) {
    case 5: return {net, {}};
    case 11: return {g("wartbrt"), {}};
    case 17: return {g("wartvat"), {}};
    case 19:
        if (g("wartmag") == Currency())
            return {Currency(), QStringLiteral("Wartość magazynowa jest równa 0. Dokument mag: %1").arg(G.NrDokMag)};
        return {g("wartmag"), {}};
    case 22: return {positive(net - g("wartmag")), {}};
    case 23: return {positive(g("wartmag") - net), {}};
    case 98: return {g("wartclo"), {}};
    case 34: return {g("koszt_nabycia"), {}};
    case 70: return {bezOdl, {}};
    case 47: return {g("Ilosc"), {}};
    case 54: return {g("waga"), {}};
    case 55: return {g("wartewid"), {}};
    case 69: return {net - g("koszt_nabycia"), {}};
    case 71: return {net75, {}};
    case 75: return {share(20, net), {}};
    case 87: return {share(50, net), {}};
    case 90: return {share(25, net), {}};
    case 72: return {bezOdl75, {}};
    case 76: return {share(20, bezOdl), {}};
    case 95: return {share(50, bezOdl), {}};
    case 91: return {share(25, bezOdl), {}};
    // Under odl 1, kinds 79 and 80 join the net split and the bezOdl split. Under odl 0 or 2 they
    // carry the net alone, and bezOdl is reached through kinds 81 and 82.
    case 79: return {odl == 0 ? net : odl == 1 ? net75 + bezOdl75 : Currency(), {}};
    case 80: return {odl == 0 ? Currency() : odl == 1 ? (net - net75) + (bezOdl - bezOdl75) : net, {}};
    case 81: return {odl == 2 ? Currency() : odl == 1 ? bezOdl75 : bezOdl, {}};
    case 82: return {odl == 2 ? bezOdl : odl == 1 ? bezOdl - bezOdl75 : Currency(), {}};
    case 83: return {odl == 2 ? Currency() : odl == 1 ? net75 : net, {}};
    case 84: return {odl == 2 ? net : odl == 1 ? net - net75 : Currency(), {}};
    default: return {};
    }
}

Currency PeriodFiltered(int Okres, Currency Amount, const QDate &DataVat, const QDate &DataEwidencji)
{
    // Rules 1 and 2 are exact opposites, so two lines with the same amount, one under each rule,
    // keep it once between them.
    if (Okres == 1)
        return sameMonth(DataVat, DataEwidencji) ? Amount : Currency();
    if (Okres == 2)
        return !sameMonth(DataVat, DataEwidencji) ? Amount : Currency();
    return Amount;
}
