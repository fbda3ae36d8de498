#pragma once
// The operations register's corrections made on the server, under
// "Korekty":
//   "Utwórz korektę do zwrotu" (a return document, kind 70, "MG ZW"): the
//     remarks and the reason asked ("Uwagi do zwrotów"), then the server
//     gives the returned goods back to the customer by corrections of its
//     latest sales documents; "Operacja została wykonana." with what was
//     made, or the server's refusal; the register is read again;
//   "Nowa kompensata": the compensation wizard (TEKompens3_Wizard); the
//     register is read again after it;
//   "Utwórz korektę stawki Vat dla zaznaczonych": the checked documents'
//     positions given their goods cards' current VAT rates by corrections
//     (VatRateCorrection.h), under the progress window; the register is
//     read again on the row it stood on.

class TFDBCSprzedaz;
class QAction;
class QMenu;

struct TOperacjeCorrectionActions {
    QAction *KorektaDoZwrotu = nullptr;
    QAction *NowaKompensata = nullptr;
    QAction *KorektaStawkiVat = nullptr;
};

namespace OperacjeCorrectionTexts {
inline constexpr const char *Done = "Operacja została wykonana.";
inline constexpr const char *NothingChecked = "Nie zaznaczono żadnego dokumentu.";
}

// Adds the actions to the menu (owned by the window).
TOperacjeCorrectionActions AddOperacjeCorrectionActions(TFDBCSprzedaz *Window, QMenu *Menu);
