#pragma once
// The client rules of the edit copy's header editor that do not need the
// server: the document's VAT that may not be deducted (fuel and vehicles),
// the filter of the VAT rates a document without positions offers, and
// which numbering a kind group's "..." button gives.

#include "core/Currency.h"

#include <QList>
#include <QString>

namespace OpngEHeader {

// The two lines of non-deductible VAT.
enum TNonDeductibleLine { ndlFuel, ndlVehicle };

// A position as the lines count it: its deduction code (odliczenieVAT) and
// its VAT amount.
struct TVatPosition {
    int Code = 0;
    Currency WartVat;
};

// The share of a position's VAT its code counts on the line: fuel 1 a
// half, 2 all, 3 75 %, 4 20 %, 5 25 %; vehicles the same without code 4;
// other codes nothing.
Currency CodeShare(TNonDeductibleLine Line, int Code, Currency WartVat);

// "Wylicz 50 / 75 / 25 % vat": with ByPositions (the document has
// positions and is no correction) and at least one position, the sum of
// the positions' rounded shares; otherwise the header's VAT times the
// percentage, rounded to the grosz.
Currency ByPercent(TNonDeductibleLine Line, const QList<TVatPosition> &Positions, bool ByPositions, Currency Vat,
                   int Percent);

// "Nalicz strukturę" counted on the station: a field holding a value takes
// value x R(Pre/100) x R(W/100); an empty one the positions' shares by
// codes 1 to 4 (ByPositions as above; the header's VAT without positions),
// else the header's VAT. All rounded to the grosz.
Currency ByStructure(const QList<TVatPosition> &Positions, bool ByPositions, Currency Vat, Currency Current,
                     double PrePercent, double Percent);

// A VAT row of the document: the rate's key and its gross amount.
struct TVatRow {
    int IdVat = 0;
    Currency Brutto;
};
// The filter of the rates a document without positions offers: the rates
// of its rows with a gross amount, and always the rate 18 ("IdVat = 18 "
// when none has one, else "IdVat in (5,7, 18) ").
QString VatRatesFilter(const QList<TVatRow> &Rows);

// The question asked when the counterparty changes, empty when none is
// asked: the first counterparty (empty before) and the kinds 104 and 111
// recalculate nothing.
QString KontrahentChangeQuestion(const QString &Previous, const QString &Next, int Rodzaj);

}   // namespace OpngEHeader
