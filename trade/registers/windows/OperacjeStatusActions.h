#pragma once
// The operations register's status actions, in its menu "Status" (the
// server's opng_status_zmien changes and logs each):
//   "Zmień status dokumentu" (by "opng|EditStatus"): the status of the
//     current document chosen from "Lista statusów";
//   "Zmień status zaznaczonym dok." (by "opng|set_status_selected"): the
//     chosen status for the checked rows, skipping those at it already;
//   "Ustaw jako wysłaną": the sent flag through the sales data module
//     (after its rights); "Anuluj operację..." (an issuing kind not
//     cancelled yet): the sales data module cancels the document;
//   "Ustaw status "fiskalny"" and "Zdejmij status "fiskalny"" (by
//     "ZmienStatusFiskalny", or "OdblokujPraragonFiskalny" for taking back
//     the mark 2 only);
//   "Zmień status obiegu dok." and "Zmień status obiegu zaznaczonych
//     dokumentów " (by "Operacje_zmiana_statusu_obiegu" or an
//     administrator): a flow status chosen in "Zmiana statusu obiegu";
//     "Zmień status obiegu dok. na "Przyjęty do księgowania"": the flow
//     status 6 for the checked rows;
//   "Tymczasowa -> Normalna" and "Ustaw jako tymczasową" (by
//     "Ustawianie_dokumentow_tymczasowych" or an administrator): a classic
//     document through the sales data module, an edit-copy document on its
//     edit copy (started for "EDIT", the flag set, applied, the copy dropped,
//     the orders it realises counted again);
//   "Zatwierdzenie dla zaznaczonych (wprowadzenie uwag...)": the remarks
//     asked once and the flow status 8 for the checked registry-office
//     documents without remarks;
//   "Ustaw status (nie)fakturowania dla WZ/PZ" (a goods issue or receipt
//     note): the note marked as not to be invoiced, or the mark taken back
//     (SwitchOpngNotInvoiced).
// The register reads its rows again after a change, on the current row.

class TFDBCSprzedaz;
class QAction;
class QString;

struct TOperacjeStatusActions {
    QAction *SetStatus = nullptr;
    QAction *SetStatusForChecked = nullptr;
    QAction *SetAsSent = nullptr;
    QAction *Cancel = nullptr;
    QAction *SetOnFiskalny = nullptr;
    QAction *SetOffFiskalny = nullptr;
    QAction *ChangeFlowStatus = nullptr;
    QAction *ChangeFlowStatusForChecked = nullptr;
    QAction *FlowStatusForPosting = nullptr;
    QAction *TemporaryToNormal = nullptr;
    QAction *MakeTemporary = nullptr;
    QAction *Approve = nullptr;
    QAction *NotInvoiced = nullptr;
};

// The document's temporary flag set to Value on its edit copy; false when
// the copy could not start or the server refused the change.
bool SwitchTemporaryOnEditCopy(const QString &Guid, int Value);

// Adds the actions to the window (owned by it).
TOperacjeStatusActions AddOperacjeStatusActions(TFDBCSprzedaz *Window);
