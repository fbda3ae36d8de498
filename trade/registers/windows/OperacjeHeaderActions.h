#pragma once
// The operations register's header corrections, in its menu "Dane" (the
// server's opng_naglowek_zmien changes and logs each):
//   "Zmień ZP na ZT do PZ" (kinds 23 and 29): the kind changed, "Zrobione!";
//   "Zmiana daty otrzymania potwierdzenia" (Ctrl+Alt+D, kinds 3, 4, 7, 8):
//     the date asked from the stored one;
//   "Ustaw uwagi FE na wzorcowe z rejestru" (kinds 50, 80): the remarks
//     from the setting "Uwagi na Fakturze Eksportowej";
//   "Uproszczona korekta danych" and "Uproszczona korekta dat"
//     (AddOperacjeSimpleEditActions).
// The register is read again after a change; a refusal is shown.

class TFDBCSprzedaz;
class QAction;

struct TOperacjeHeaderActions {
    QAction *ZpToZt = nullptr;
    QAction *ConfirmationDate = nullptr;
    QAction *ExportRemarks = nullptr;
};

// Adds the actions to the window (owned by it).
TOperacjeHeaderActions AddOperacjeHeaderActions(TFDBCSprzedaz *Window);
