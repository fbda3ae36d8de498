/*
 * Works out in memory how one document is spread over an ordered list of partners. Each partner
 * takes what it can of the remainder still open on the document, and the pair becomes one row
 * holding both sides' amounts and the exchange difference. Rates and products are computed in
 * 128-bit integers and rounded once at the end, so no floating point enters.
 */
#include "settlements/pairing/PairingCore.h"

#include <cstdlib>

namespace {

using int128 = __int128;

// n / d rounded half away from zero.
int128 divRound(int128 n, int128 d)
{
    // With d made positive, the sign of n alone gives the direction of rounding: -250 by 100
    // leaves q = -2 and r = -50, a half, so the result is -3.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const int128 q = n / d, r = n % d;
    if (2 * (r < 0 ? -r : r) >= d)
        return n < 0 ? q - 1 : q + 1;
    return q;
}

Currency round2(Currency v) { return Currency::FromRaw(int64_t(divRound(v.Raw(), 100) * 100)); }
Currency absOf(Currency v) { return Currency::FromRaw(std::llabs(v.Raw())); }

// The settlement rate to 8 decimals (value times 10^8).
int128 rate8(const TPairingDocument &X)
{
    // The raw rate already holds four decimals, so four more zeros bring it to eight: 4.2512 is
    // raw 42512 and becomes 425120000.
    if (X.KursRozliczen.Raw() != 0)
        return int128(X.KursRozliczen.Raw()) * 10000;
    if (X.CKwotaWal.Raw() != 0)
        return divRound(int128(X.CKwota.Raw()) * 100000000, X.CKwotaWal.Raw());
    // With neither a rate nor a currency amount there is nothing to divide by; the rate is 0.
    return 0;
}

// rate times amount, rounded to 2 decimals.
Currency times(int128 rate, Currency amount)
{
    // raw (10^4) * rate (10^8) = 10^12; to 2 decimals is 10^10 per grosz unit of 10^2.
    return Currency::FromRaw(int64_t(divRound(int128(amount.Raw()) * rate, int128(10000000000LL)) * 100));
}

int signum(Currency v) { return v.Raw() > 0 ? 1 : (v.Raw() < 0 ? -1 : 0); }

}   // namespace

int TPairingCore::SignOf(const TPairingDocument &X) { return (X.CWN ? 1 : -1) * (X.CKwota.Raw() < 0 ? -1 : 1); }

Currency TPairingCore::RemainderWal(const TPairingDocument &X)
{
    return (X.CWN ? X.CKwotaWal : -X.CKwotaWal) - round2(X.SumKwotaWal);
}

TPairingResult TPairingCore::Settle(const TPairingDocument &D, const std::vector<TPairingDocument> &Partners)
{
    TPairingResult result;
    const int sD = SignOf(D), debit = D.CWN ? 1 : -1;
    const int128 rD = rate8(D);
    const Currency signedWal = D.CWN ? D.CKwotaWal : -D.CKwotaWal;
    // The whole amount of D is shared out anew; D's own SumKwotaWal and SumKwota are not read.
    Currency rem = signedWal, sWal, s;
    for (const TPairingDocument &P : Partners) {
        if (P.PayerGUID != D.PayerGUID) {
            result.PayerDiffers = true;
            // Rows made for earlier partners stay in the result, so a caller has to look at
            // PayerDiffers too.
            break;
        }
        const Currency pRem = RemainderWal(P);
        const Currency a = signum(signedWal) != signum(pRem) && pRem.Raw() != 0 ? round2(absOf(pRem)) : Currency();
        // The smaller of what is open on D and what the partner can take. A debit of 100 against
        // credits of 60 and 70 settles 60, then 40.
        const Currency amount = absOf(rem) > a ? a : round2(absOf(rem));
        // The loop goes on even when D is used up, so a later partner of another payer still sets
        // PayerDiffers.
        if (amount.Raw() == 0)
            continue;
        const int sP = SignOf(P);
        TPairingRow row;
        row.Partner = P.GUID;
        row.Amount = amount;
        row.PartnerKwotaWal = sP > 0 ? amount : -amount;
        row.PartnerKwota = times(rate8(P), row.PartnerKwotaWal);
        const Currency pSumWal = round2(P.SumKwotaWal), pSum = round2(P.SumKwota);
        const Currency pTotalWal = sP > 0 ? absOf(P.CKwotaWal) : -absOf(P.CKwotaWal);
        // Less than 0.001 from the total counts as fully settled. The base amount is then what is
        // left of CKwota, not rate times amount: 100.00 over 30.00 in three parts of 10.00 gives
        // 33.33, 33.33 and 33.34.
        if (std::llabs((pSumWal + row.PartnerKwotaWal - pTotalWal).Raw()) < 10)
            row.PartnerKwota = (sP > 0 ? absOf(P.CKwota) : -absOf(P.CKwota)) - pSum;
        // What the partner's base amount differs by from the same amount at D's rate. For a debit
        // D at 4.20 and a credit partner of 10.00 at 4.30 it is -43.00 + 42.00 = -1.00, and D's
        // row gets +1.00.
        const Currency diff = row.PartnerKwota - times(rD, row.PartnerKwotaWal);
        row.PartnerRozniceKursowe = debit > 0 ? diff : -diff;
        row.OwnKwotaWal = sD > 0 ? amount : -amount;
        sWal = sWal + row.OwnKwotaWal;
        row.OwnKwota = times(rD, row.OwnKwotaWal);
        const Currency dTotalWal = sD > 0 ? absOf(D.CKwotaWal) : -absOf(D.CKwotaWal);
        if (std::llabs((sWal - dTotalWal).Raw()) < 10)
            row.OwnKwota = (sD > 0 ? absOf(D.CKwota) : -absOf(D.CKwota)) - s;
        s = s + row.OwnKwota;
        row.OwnRozniceKursowe = -row.PartnerRozniceKursowe;
        result.Rows.push_back(row);
        // Multiplying by the sign moves the remainder towards zero from either side: -40 less a
        // settled 30 becomes -10.
        rem = round2(rem - Currency::FromRaw(amount.Raw() * signum(rem)));
    }
    return result;
}
