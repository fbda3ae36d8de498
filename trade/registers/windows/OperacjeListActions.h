#pragma once
// Lists the operations register offers in its menu "Dane":
//   "Pokaż WZ-tki bez dokumentów finansowych" (also a task link of the left
//     panel): the register's view "WZ/PZ niezafakturowane", the goods
//     notes with positions no invoice took over;
//   "Powiadomienia mailowe" (shown with the setting "Definicje_alertow_opng"
//     on): the e-mail notifications of the current document (the
//     notifications wizard, table "opng"); the register is read again when
//     the wizard finished.

#include <QString>

class QAction;
class TFDBCSprzedaz;

inline const QString MailAlertsSetting = QStringLiteral("Definicje_alertow_opng");

struct TOperacjeListActions {
    QAction *ShowWZBezFv = nullptr;
    QAction *MailAlerts = nullptr;
};

// Adds the actions to the window's "Dane" (owned by the window).
TOperacjeListActions AddOperacjeListActions(TFDBCSprzedaz *Window);
