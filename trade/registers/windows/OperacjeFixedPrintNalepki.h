#pragma once
// The goods labels of a document ("Wydruk nalepek"): one label per
// position, with the position's goods name and symbol, the goods' gross
// selling price of the default price class ("Domyslna_klasa_cen",
// "OPNGINFOPATH"; 1 when unset) per its unit, the price per kilogram (from
// the goods' weight) and per its auxiliary unit where the goods have them,
// the goods' composition (its text after the last "|"), the quantity, the
// packages (the quantity over the quantity per package, rounded up), the
// document's date and the position's expiry date.

#include <QString>

#include <memory>

class TClientDataSet;

namespace TRNalepkiTowarowe {
inline const QString Template = QStringLiteral("R_NalepkiTowarowe.xml");
inline const QString NoPositions = QStringLiteral("Brak pozycji spełniających założenia");

// The document's label rows in the positions' order (deleted positions
// left out); the price class is the one of the settings.
std::unique_ptr<TClientDataSet> OpenGoodsLabels(const QString &DocumentGUID);
// The labels of the document, printed (kind 1) or previewed (2); false, the
// user told, for a document without positions or a failed print.
bool PrintGoodsLabels(const QString &DocumentGUID, int Kind);
}   // namespace TRNalepkiTowarowe
