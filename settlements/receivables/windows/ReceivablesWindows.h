#pragma once
// The receivables' windows part: while the places are registered the
// settlement services (TRozliczeniaGUIEx) are installed for every document
// controller, with the settling dialog, and the settlements window's Edit
// opens a row's document in its own editor. The program calls it before
// its body runs.

#include <QString>

void RegisterSettlementsReceivablesWindows();

// The row's document in its editor: the server's edit copy or its place's
// editor (SettlementEditRoute); true when it was saved.
bool EditSettlementDocument(const QString &GUID);
