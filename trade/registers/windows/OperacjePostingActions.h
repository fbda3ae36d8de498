#pragma once
// The operations register's posting actions, in its menu "Dane":
//   "Dekretuj tę operację" (Ctrl+F12, by "FK_DEKRETUJ_OPERACJE"): the
//     ledger's posting editor of the current document;
//   "Automatycznie dekretuj tę operację" (Ctrl+Shift+F12, by
//     "FK_AUTOMAT_DEKRETUJ_OPERACJE"): an unposted document posted (the
//     server's posting for "OSTREL", else the automatic posting), then the
//     posting editor;
//   "Usuwanie dekretów z zaznaczonych operacji" (administrators and
//     "UsuwanieDekrZaznaczonychOper"): the server removes the postings of the
//     checked rows after its check, the answer shown.
//   "Rozlicz operację" (F11): the settlements place settles the current
//     document (the register's changed rows read again when it did);
//   "Stwórz spłatę operacji" (F9): the settlements place makes the
//     current document's payment;
//   "Stwórz rozliczenie dla zaliczkobiorcy": the settlements place settles
//     the current advance document for its recipient;
//   "Umożliw ponowne rozliczenie dla zaliczkobiorcy" (kinds 5, 23 and 24
//     already settled for their recipient): the mark is taken back.
// Without the ledger the user is told it is not there yet.

class TFDBCSprzedaz;
class QAction;

struct TOperacjePostingActions {
    QAction *Post = nullptr;
    QAction *AutoPost = nullptr;
    QAction *DeletePostings = nullptr;
    QAction *Settle = nullptr;
    QAction *Payment = nullptr;
    QAction *SettleAdvance = nullptr;
    QAction *AllowAdvanceAgain = nullptr;
};

// Adds the actions to the window (owned by it).
TOperacjePostingActions AddOperacjePostingActions(TFDBCSprzedaz *Window);
