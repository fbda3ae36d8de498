#pragma once
// The order controller's two sub-objects that differ from a document's:
// TSubOper_PozycjeZM, the position arithmetic of returnable packaging and of
// the quantity carried to the next order, and TSubOper_KontrahZM, the
// counterparty's card into an order header.

#include "trade/documents/SubOperKontrahOP.h"
#include "trade/documents/SubOperPozycje.h"

// The quantities a position's ordered quantity is made of when it is kept
// from its changes (the returnable-packaging editor's mode).
struct TOrderQuantityChanges {
    double Pierwotna = 0, Zmiana = 0, ZmianaWydano = 0, Zwrot = 0, ZwrotPlatny = 0;
};
struct TOrderQuantityResult {
    double Ilosc = 0;
    double ZwrotPlatny = 0;
};

class TSubOper_PozycjeZM : public TSubOper_Pozycje {
public:
    TSubOper_PozycjeZM();

    // The quantity-from-changes mode: off when made; the returnable-packaging
    // editor turns it on while it is open.
    bool QuantityFromChanges = false;
    // Copy the quantity into the next-order quantity when that is zero (the
    // setting "IloscToilosc_na_przyszlymIfZero", default on).
    bool CopyToNextOrderIfZero = true;

    // zwrot_platny is cut down to zwrot; then Ilosc = Pierwotna + Zmiana +
    // ZmianaWydano - zwrot_platny, 0 when negative, rounded to the quantity
    // precision (above 4 decimals) or to 4 decimals.
    static TOrderQuantityResult RecalcIloscFromChanges(const TOrderQuantityChanges &Changes, int Precision);
    // The same on the current row of the positions (guarded against re-entry).
    void RecalcIloscFromChanges(TDataSet *DataSet);

    // In the changes mode the quantity from its changes (and the next-order
    // quantity from it when zero); otherwise a changed Ilosc becomes the
    // first ordered quantity; a null zrealizowano 0; then the calculation.
    void RecalcFromPrice(TDataSet *DataSet = nullptr) override;
    // Every quantity of the position 0, then the inherited zeroing.
    void ZeroPozycja() override;

    // What a return of returnable packaging takes back of a position: the
    // paid return less what was ordered (first quantity and its changes)
    // less what was returned already, to 4 decimals.
    static double QuantityToReturn(double ZwrotPlatny, double Pierwotna, double Zmiana, double ZmianaWydano,
                                   double ZwrotZrealizowany);
    // The position's returned quantity after a return of Returned: the total
    // returned so far, so that the next return takes only what is left.
    static double ReturnRealisedAfter(double ZwrotZrealizowany, double Returned);
};

class TSubOper_KontrahZM : public TSubOper_KontrahOP {
public:
    // The card fields an order header of the kind takes, and the header's
    // fields they go to (same order).
    static QStringList CardFieldsOf(int Rodzaj);
    static QStringList HeaderFieldsOf(int Rodzaj);

    // The card into the order header by its kind (refused, nothing copied,
    // when "ZM_Kontrola_Zaleglosci" is on and the limits check refuses); the category columns (with
    // "Przepisz_katcol_kontrah_do_zmng", default on) and the symbol type, an
    // empty shipping, the language of a header that has one.
    void ApplyKontrahToHeader(TDataSet *Card, TField *Sender, bool WriteHeader, TDataSet *Header) override;

    // Set by ApplyKontrahToHeader; the controller's symbol type takes it.
    int CardTypSymbolow = 0;
};
