#pragma once
// The operations register's row actions of the clone and the profit
// statement, in the window's menu "Dane" and the grid's menu:
//   "Klonuj operację...": the current document copied, plainly or as
//     a storno record (CloneOperationAction), the register read again and
//     moved to the copy;
//   "Zestawienie zysku kontrahenta...": the profit statement of the current
//     document's counterparty by goods (TFSprzedZysk::ShowStatementFor);
//   "Zestawienie zysku...": the profit statement of every sale (node 2030).
// Both profit actions refuse a user without the profit right with its
// message (TFSprzedZysk::ShowStatementFor).

class TFDBCSprzedaz;
class QAction;

struct TOperacjeRowActions {
    QAction *Clone = nullptr;
    QAction *CounterpartyProfit = nullptr;
    QAction *Profit = nullptr;
};

// Adds the actions to the window (owned by it).
TOperacjeRowActions AddOperacjeRowActions(TFDBCSprzedaz *Window);
