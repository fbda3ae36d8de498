#pragma once
// The operations register's header corrections, in its menu "Dane" (the
// server's opng_naglowek_zmien changes and logs each):
//   "Zmień ZP na ZT do PZ" (kinds 23 and 29): the kind changed, "Zrobione!";
//   "Zmiana daty otrzymania potwierdzenia" (Ctrl+Alt+D, kinds 3, 4, 7, 8):
//     the date asked from the stored one;
//   "Ustaw uwagi FE na wzorcowe z rejestru" (kinds 50, 80): the remarks
//     from the setting "Uwagi na Fakturze Eksportowej";
//   "Uproszczona korekta danych" and "Uproszczona korekta dat"
//     (AddOperacjeSimpleEditActions);
//   "Kancelaria zmiana rodzaju dokumentu na ZP lub ZT" (F10, kinds of the
//     purchase, other-purchase, other and registry-office groups without
//     positions): a posted document is refused; any other goes to the
//     server's change of a registry-office document's kind and opens on its
//     edit copy (ChangeRegistryDocumentKind); after a change the document
//     is posted as the kind change asks (PostAfterKindChange);
//   "Zmiana waluty w dok WZ" (kind 10): the currency from the currencies'
//     choice, the rate asked for a foreign one (the home currency takes 1),
//     changed on the document's edit copy (ChangeIssueNoteCurrency);
//   "Ustaw datę VAT" (by "FK_DEKRETUJ_OPERACJE"): asked, the date from the
//     stored one, the server's change logged with both dates;
//   "Zmień rodzaj dokumentu Inwentaryzacjnego (MG IN)" (kind 39): asked,
//     the stock-taking type switched on the document and its positions;
//   "Przypisz klasyfikację kontrahenta w widoku": the person responsible
//     (a user chosen in "Wybierz osobę") set for the checked documents
//     (AssignResponsiblePerson).
// The register is read again after a change; a refusal is shown.

#include <QString>
#include <QStringList>

class TFDBCSprzedaz;
class QAction;

struct TOperacjeHeaderActions {
    QAction *ZpToZt = nullptr;
    QAction *ConfirmationDate = nullptr;
    QAction *ExportRemarks = nullptr;
    QAction *RegistryKind = nullptr;
    QAction *IssueNoteCurrency = nullptr;
    QAction *VatDate = nullptr;
    QAction *StockTakingType = nullptr;
    QAction *Responsible = nullptr;
};

inline const QString RegistryKindPostedText =
    QStringLiteral("Dokument ten został już zadekretowany i nie powinien być modyfikowany!!!");

class TFDBCSprzedaz;
// The F10 action on the current row; true when the kind changed.
bool ChangeRegistryKindFromRegister(TFDBCSprzedaz *Window);

// The goods issue note's currency and rate changed on its edit copy: the
// copy started for "EDIT" (false when the server refused it, having said
// why), its record operations run, the currency set, both rates (the
// document's and the settlement's) written with six decimals, the
// positions recalculated from the header's rate, the copy applied and
// dropped. A failing statement raises its error; the copy is dropped then
// too, so the document is not left held.
bool ChangeIssueNoteCurrency(const QString &Guid, int Waluta, double Kurs);

// The person responsible (Login, chosen by the action in "Wybierz osobę"
// from the users' list) for the checked rows: none checked gives "Brak
// zaznaczonych pozycji.\rOperacja anulowana"; each checked document that
// has another person is changed by the server (its rights on the kind, a
// log row); the refusals are shown (and given in Refused). The register is
// read again. The number changed.
int AssignResponsiblePerson(TFDBCSprzedaz *Window, const QString &Login, QStringList *Refused = nullptr);

// Adds the actions to the window (owned by it).
TOperacjeHeaderActions AddOperacjeHeaderActions(TFDBCSprzedaz *Window);
