#pragma once
// The operations register's status actions, in its menu "Status" (the
// server's opng_status_zmien changes and logs each):
//   "Zmień status dokumentu" (by "opng|EditStatus"): the status of the
//     current document chosen from "Lista statusów";
//   "Zmień status zaznaczonym dok." (by "opng|set_status_selected"): the
//     chosen status for the checked rows, skipping those at it already;
//   "Ustaw status "fiskalny"" and "Zdejmij status "fiskalny"" (by
//     "ZmienStatusFiskalny", or "OdblokujPraragonFiskalny" for taking back
//     the mark 2 only);
//   "Zatwierdzenie dla zaznaczonych (wprowadzenie uwag...)": the remarks
//     asked once and the flow status 8 for the checked registry-office
//     documents without remarks.
// The register reads its rows again after a change, on the current row.

class TFDBCSprzedaz;
class QAction;

struct TOperacjeStatusActions {
    QAction *SetStatus = nullptr;
    QAction *SetStatusForChecked = nullptr;
    QAction *SetOnFiskalny = nullptr;
    QAction *SetOffFiskalny = nullptr;
    QAction *Approve = nullptr;
};

// Adds the actions to the window (owned by it).
TOperacjeStatusActions AddOperacjeStatusActions(TFDBCSprzedaz *Window);
