#pragma once
// The stock-taking sheet of a document ("Wydruk inwentaryzacji (FR3)"): its
// positions (goods symbol and name, unit and the quantity the books hold,
// iloscbylo) ordered by the goods' symbol, with an empty column for the
// counted quantity, the document's number, its date as the date of the
// count and the description of its source warehouse; signed by the
// counting team and the person answerable for the stock.

#include <QString>

namespace TRArkuszSpisowy {
inline const QString Template = QStringLiteral("R_ArkuszSpisowy.xml");
inline const QString NoPositions = QStringLiteral("Dokument nie zawiera pozycji: arkusz spisowy nie został wydrukowany.");

// The sheet of the document, printed (kind 1) or previewed (2); false, the
// user told, for a document without positions or a failed print.
bool PrintStockTakingSheet(const QString &DocumentGUID, int Kind);
}   // namespace TRArkuszSpisowy
