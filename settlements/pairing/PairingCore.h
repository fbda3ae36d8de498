#pragma once
// The pairing rule of a document D and the partners it settles, as the
// server's settlement routine (zelto_rozrach_rozlicz 'ROZLICZ.APPLY')
// applies it, for the windows that show what a choice will settle before
// it is saved:
//  - D can settle its signed amount in the settlement currency; the
//    partners take it in their order, each at most its own remainder and
//    nothing when its remainder lies on D's side;
//  - a partner of another payer stops the settling there;
//  - each pair has two rows: the partner's (signed by the partner, its
//    base amount by its settlement rate, exactly its CKwota when it becomes
//    settled in its currency, the rounding on the exchange difference) and
//    D's (signed by D, the last row that settles D fully taking D's base
//    remainder).
// Amounts are Currency (four decimals, every stored amount rounded to 2
// half away from zero); a rate without a settlement rate is CKwota over
// CKwotaWal to 8 decimals.

#include "core/Currency.h"

#include <QString>
#include <vector>

struct TPairingDocument {
    QString GUID;
    QString PayerGUID;
    bool CWN = true;
    Currency CKwota, CKwotaWal, KursRozliczen;
    // The sums of the document's own pair rows with every partner but D.
    Currency SumKwotaWal, SumKwota;
};

struct TPairingRow {
    QString Partner;
    Currency Amount;   // what the pair settles, unsigned, in the settlement currency
    Currency PartnerKwotaWal, PartnerKwota, PartnerRozniceKursowe;
    Currency OwnKwotaWal, OwnKwota, OwnRozniceKursowe;
};

struct TPairingResult {
    std::vector<TPairingRow> Rows;
    // Set when a partner of another payer stopped the settling.
    bool PayerDiffers = false;
};

class TPairingCore {
public:
    static TPairingResult Settle(const TPairingDocument &D, const std::vector<TPairingDocument> &Partners);
    // +1 or -1: the sign of the document's signed amount (CWN, and a negative CKwota).
    static int SignOf(const TPairingDocument &X);
    // The remainder in the settlement currency, signed.
    static Currency RemainderWal(const TPairingDocument &X);
    static constexpr const char *PayerDiffersText =
        "Kontrahenci (lub płatnicy) rozliczanych dokumentów są różni! Dokumenty NIE ZOSTANĄ ROZLICZONE!!!";
};
