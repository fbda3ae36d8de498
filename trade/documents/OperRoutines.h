#pragma once
// Small routines of trade documents: status texts and pictures, position
// renumbering, the calculated money fields of positions, rounding of floats.

#include <QString>
#include <functional>

class TDataSet;

// Status bits of a document header (opng.status).
enum TOperStatusBit : int {
    osSent = 1,
    osRealised = 2,
    osCancelled = 4,
    osIssued = 8,
    osPacking = 16,
};

// The name of a status from the operation-status dictionary
// (IDocumentDictionaries), when one is installed; else, or for an empty
// name, "Anulowana", "Zamknięta", "Wysłana", "Pakowanie", "Zrealizowana" or
// "Aktywna", with " (wydano)" behind when bit 8 is set.
QString OperStatusText(int Status);
// The picture of a status: 3 cancelled, 2 closed, 1 sent or issued, 5 packing, else 0.
int OperStatusIndex(int Status);
// The warning that another user holds the document.
void ShowDocumentInUse();
inline const QString DocumentInUseMessage = QStringLiteral("Dokument ten jest już używany przez innego użytkownika systemu");

// Numbers the positions 1..n in their current order (field lp), located by
// GUID, only when some lp differs; the current position is kept. The number
// of positions rewritten.
int RenumberLp(TDataSet *Positions);
// The calculated money fields of positions with their captions and the
// display format "###,##0.00" (a field already there keeps its kind; a
// float field takes the format and caption).
void AddPositionCalcFields(TDataSet *DataSet);
// RoundToDecimals of floats is the foundation's (calc/Rounding.h).
// The decimal text, empty for 0.
QString IntToStrOrEmpty(int Value);
