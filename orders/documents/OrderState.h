#pragma once
// What every order module reads of an order's positions: the realisation
// state of a position, whether it counts as realised in the header's count,
// the status text of a position row and the quantity still to realise.

#include <QString>

class TDataSet;
class TField;

// The realisation state of a position (ordered and realised quantity,
// compared as floating values).
enum TOrderRealizationState : int {
    orsNone = 0,         // nothing realised
    orsPartly = 1,       // partly realised
    orsRealised = 2,     // "ZREALIZOWANA"
    orsOver = 3,         // "Real. > Ilość!!!"
    orsClosed = 8,       // both zero: "ZAMKNIĘTA"
};

// The header's status of a pro-forma order and the position status of packing.
inline constexpr int OrderStatusProforma = 64;
inline constexpr int PositionStatusPacking = 32;

int RealizationState(double Ilosc, double Zrealizowano);
// The state of the dataset's current row (Ilosc, zrealizowano; null as 0).
int GetPozycjaRealState(TDataSet *DataSet);
// Whether a position counts in the header's realised count: both quantities
// equal after rounding to 6 decimals, half away from zero (the server counts
// SUM(zrealizowano = ilosc) over the stored, 4-decimal quantities).
bool CountsAsRealised(double Ilosc, double Zrealizowano);

// The "Stan" text of a position row: a Status 32 "PAKOWANIE"; states 3, 8
// and 2 their texts; a row that is no issue (MagTyp other than 2)
// "Przychód"; else by Status (HasStatus: the row has the field) 2 "Gotowa
// do realizacji", 1 "Częściowo do realizacji", 0 "Brak towaru do
// realizacji", any other "-"; without Status "ZREALIZOWANA CZĘŚCIOWO".
QString PozycjaStanText(double Ilosc, double Zrealizowano, int MagTyp, bool HasStatus, int Status);
// The same of the field's dataset's current row (the OnGetText of "Stan").
void GetPozycjaStanText(TField *Field, QString &Text);
// A quantity above zero into iloscdo of the field's dataset.
void CopyIloscToIloscDo(TField *Field);
