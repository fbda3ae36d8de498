#pragma once
// The operations register's "Uproszczona korekta danych" and "Uproszczona
// korekta dat" (menu "Dane"): the current document's header fields or
// dates in the simplified correction dialog (ExecuteOpngSimpleEdit); the
// register is read again after a write.

class TFDBCSprzedaz;
class QAction;

struct TOperacjeSimpleEditActions {
    QAction *Dane = nullptr;
    QAction *Daty = nullptr;
};

// Adds the actions to the window (owned by it).
TOperacjeSimpleEditActions AddOperacjeSimpleEditActions(TFDBCSprzedaz *Window);
