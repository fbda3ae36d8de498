#pragma once
// The operations register's exports and checks of documents:
//   "Import / Eksport": "Eksport do programu Optima" (the month of a date
//     chosen, the VAT registers the server writes, saved as XML),
//     "Eksportuj do IPS" (by "Operacje_PrzelewIPS"), "Generowanie PDF (EDI)"
//     (by "Operacje_Generowanie_PDF": the series wizard), "Dokumenty
//     elektroniczne" (always disabled; with the hidden "Test PDF",
//     "Podpisywanie PDF" and "Wysylanie PDF" the wizard's other modes), "Generuj eDD dla zaznaczonych" (by "Generuj_eDD": the eDD
//     dialog over the checked rows, whose checks are cleared afterwards);
//   "KSeF": "Generuj plik KSEF (TK)" (the current document's e-invoice XML
//     into the folder of "Generuj_KSEF_path"), "Eksport" and "Wysyłka"
//     (always disabled: no gateway to the national system here);
//   "Specjalne": "Weryfikacja płatnika vat" and "... dla zaznaczonych" (the
//     VAT-payer check of the counterparty of the current or each checked
//     document, in the progress window);
//   "Przesuń pozycje między dok. PZ" (a goods receipt note: the positions
//     wizard);
//   "Status" / "Zmień status EDI" (by "Zmiana_statusu_wysylki_eDD"): the
//     sending status chosen from the EDI statuses, stored and logged by the
//     server.
// A right "held" is one the user's rights table defines; a right not held
// lets the user through (administrators always).

class TFDBCSprzedaz;
class QAction;
class QMenu;

struct TOperacjeExportActions {
    QMenu *MenuImportEksport = nullptr;
    QMenu *MenuKSeF = nullptr;
    QMenu *MenuSpecjalne = nullptr;
    QAction *EksportOptima = nullptr;
    QAction *ExportToIPS = nullptr;
    QAction *GenerowaniePDF = nullptr;
    QAction *DokumentyElektroniczne = nullptr;
    QAction *TestPDF = nullptr;
    QAction *PodpisywaniePDF = nullptr;
    QAction *WysylaniePDF = nullptr;
    QAction *EdiPodpisane = nullptr;
    QAction *GenerujeDD = nullptr;
    QAction *KSEF = nullptr;
    QAction *KSEFEksport = nullptr;
    QAction *KSEFWysylka = nullptr;
    QAction *Ruvex = nullptr;
    QAction *RuvexZaznaczonych = nullptr;
    QAction *PrzesunPozycje = nullptr;
    QAction *ZmienStatusEDI = nullptr;
};

// Adds the menus and actions to the window (owned by it).
TOperacjeExportActions AddOperacjeExportActions(TFDBCSprzedaz *Window);
