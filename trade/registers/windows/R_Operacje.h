#pragma once
// The goods identification labels of a receipt document: the user gives
// the number of packages of each position ("Nadanie identyfikatorów
// towarom w magazynie", the count proposed as the quantity over the
// quantity per package, rounded up) and ticks the positions; each ticked
// position's label ("R_MagFizNalepka.xml", data set "Nalepka": towrnazwa,
// kontrsymbol, idn, waga (the quantity per package), IleOpakowan,
// datawplywu, termin_waznosci) is printed once per package, or previewed.

#include <QString>

#include <memory>

class TClientDataSet;
class TDataSet;

namespace TROperacje {
inline const QString Template = QStringLiteral("R_MagFizNalepka.xml");
inline const QString Caption = QStringLiteral("Nadanie identyfikatorów towarom w magazynie");
inline const QString ActionCaption = QStringLiteral("Nalepki - identyfikacja towaru");

// The document's positions for the labels, each ticked ("checked" '1').
std::unique_ptr<TClientDataSet> OpenLabelPositions(const QString &GUID);
// The labels of the ticked rows: printed in as many copies as the row's
// packages (none for 0) with Print, else previewed; the number of labels
// made.
int PrintLabels(TDataSet *Rows, bool Print);
// The package counts asked, then the labels printed. Always false.
bool PrintPhysicalWarehouseLabels(const QString &GUID);
}   // namespace TROperacje
