#pragma once
// The operations register's report menu (print, preview and e-mail
// buttons of node 2000's window), one entry per report for each kind:
//   0 "Dokument" (the default): the current document through the trade
//     documents' presenter, its scenario chosen by the presenter from the
//     document's kind; with "Alternatywne wydruki FR3 w Grupach" ("Wydruki\FR")
//     a sales document (no correction) goes by the sales window's group,
//     "STZTMGZM_FV" when numbered, else "STZTMGZM_WZ", and the presenter
//     asks for the group's scenario. Printed (kind 1) with "ZamknijWydrukowanaOperacje"
//     on, the document is closed by the server's close (opng_zamknij); a
//     preview never closes. Mailed (kind 4): the subject
//     "Domyslny_temat_maila" and the document's number, the body
//     "Domyslna_tresc_maila_FV", the PDF named by "PDF_SzablonPliku"
//     ("Wydruki"); an invoice (kind 1) of a counterparty taking invoices by
//     mail goes as an e-invoice to its e-invoice addresses, any other to
//     the counterparty's contacts the user chooses. A mailed
//     document is marked statusEmail 1 and closed by the e-invoice rule
//     ("Oryginal eFaktur tylko mailem" on and "Nie zamykaj eFaktur po
//     wydruku" off, section "Wydruki\FV") or "ZamknijWydrukowanaOperacje".
//     Before it, a sales document whose header's currency net differs from
//     its positions' ("kontrola_zgodnosci_oppo_opng_przez_wydrukiem", on
//     by default) is printed only when the user says so (Inconsistent).
//   1 "Raport dokumentów w bieżącym widoku": the register's rows as a report.
//   4 "Seryjna wysyłka dokumentów": printed or previewed, the checked
//     documents by the print kind and scenario the user picks
//     (TRPresentTools); mailed, the serial e-mail (OperacjeSerialMail).
//   229 "Wydruki seryjne (FRF)": printed or previewed, the checked documents
//     by the serial scenario "STZTMGZM_FV_SERYJNA" without dialogs; with
//     "Drukuj seryjne FV do PDF" ("Wydruki\FV") into PDF files (none with
//     "PrintSeryjnyDoPDF" off) in "PrintOutputPath" ("Wydruki"; asked when
//     empty) named by "SzablonPlikuEksportuFV"; mailed, the serial e-mail.
//   232 "Wydruki seryjne do PDF (KIR)": the checked documents by the serial
//     scenario always into PDF files of "PrintOutputPath" (asked when
//     empty), with the parameter line "KIR=1".
//   233 "Podgląd zbiorczy zaznaczonych dokumentów": the checked documents
//     prepared one after another by the serial scenario into one preview
//     (the presenter's collective preview).
//   270 "Wydruk seryjny dla konkretnego scenariusza": the checked documents
//     by the scenario the user picks, in the entry's kind.
//   255 "List przewozowy CMR": the consignment note of the current document
//     (TECMR_Edit), printed or previewed.
//   45 "Faktura wewnętrzna II": the export invoice of the current document
//     on "RFV_wew.xml" (TRFV), previewed.
//   11 "Wydruk gwarancji": the warranty cards of the current document of
//     kind 0, 1 or 2 (RRTF::PrintWarrantyCards), printed or previewed.
//   12 "Wydruk certyfikatu": the goods-list certificate of the current
//     document of kind 0, 1 or 2 (TWRTFTowrList), printed or previewed.
//   223 "Rachunek": a bill (kinds 2 and 30) by "STZTMGZM_RACHUNEK_NIE_VAT" on
//     "R_Rachunek.fr3", a bill's correction (kind 4) by
//     "STZTMGZM_RACHUNEK_NIE_VAT_CORR" on "R_FVCorrRach.fr3"; any other kind
//     is told it is no bill. Printed or previewed.
//   224 "Faktura RR (FRF)" (shown with "Pokaz QR FV RR", "Wydruki"): the
//     farmer's invoice of the current document, a correction (kinds 3, 7
//     and 8) by "STZTMGZM_RFV_KRR" on its own template, any other kind by
//     "STZTMGZM_RFV_RR"; printed, previewed or mailed (the mail prepared as
//     the document's, no close and no mail mark).
//   226 "Noty korygujące...": the correction notes of the checked documents,
//     one per counterparty the user chooses (TRNotaKor), printed or
//     previewed.
//   228 "Wydruk inwentaryzacji (FR3)": the stock-taking sheet of the current
//     document (TRArkuszSpisowy), printed or previewed.
//   230 "Wydruk dla kierowców": the driver's loading summary
//     ("OP_ZEST_DLA_KIEROWCOW"; the presenter asks the day, the driver and
//     the names), printed or previewed.
//   231 "Wydruk nalepek": the goods labels of the current document's
//     positions (TRNalepkiTowarowe), printed or previewed.
//   2000 "ZFRON": the buyers' relief information for a month
//     (TRZFRON::PrintReliefMonth) after a date: 47 "... dla wskazanego" the
//     current row's buyer, 260 "... dla zaznaczonych" the checked rows'
//     buyers, 261 "... dla wszystkich" every row's buyer employing at least
//     25 people; each buyer once, printed or previewed.
// Every run ends with the register's changed rows read again and one
// activity-log row of place 2000 (action 6 print, 7 others) with the
// entry's caption.

#include <QString>

class TFDBCSprzedaz;

namespace OperacjeReports {
inline constexpr int Dokument = 0;
inline constexpr int RaportWidoku = 1;
inline constexpr int SeryjnaWysylka = 4;
inline constexpr int SeryjneFrf = 229;
inline constexpr int SeryjneKir = 232;
inline constexpr int PodgladZbiorczy = 233;
inline constexpr int SeryjnyScenariusz = 270;
inline constexpr int ListCmr = 255;
inline constexpr int Gwarancje = 11;
inline constexpr int Certyfikat = 12;
inline constexpr int FakturaWewnetrzna2 = 45;
inline constexpr int DlaKierowcow = 230;
inline constexpr int Nalepki = 231;
inline constexpr int Rachunek = 223;
inline constexpr int FakturaRR = 224;
inline constexpr int NotyKorygujace = 226;
inline constexpr int ArkuszSpisowy = 228;
inline constexpr int Zfron = 2000;
inline constexpr int ZfronWskazany = 47;
inline constexpr int ZfronZaznaczone = 260;
inline constexpr int ZfronWszystkie = 261;
// The revenue and expense book: the month's book and the yearly statement.
inline constexpr int KsiegaMiesiac = 2010;
inline constexpr int KsiegaRok = 2011;
inline const QString NotABill =
    QStringLiteral("Rachunek drukuje się dla rachunków (rodzaje 2 i 30) i korekt rachunków (rodzaj 4).");
inline const QString NoneChecked = QStringLiteral("Nie zaznaczono pozycji");
inline const QString Inconsistent = QStringLiteral(
    "Wystąpiła niezgodność nagłówka dokumentu z jego pozycjami: \r\nsuma netto z poz.: %1 nagłów. netto: %2; suma "
    "brutto z poz.: %3 nagłów. brutto: %4 \r\nCzy mimo to wykonać wydruk?");
inline const QString NotAReceipt = QStringLiteral("Nalepki drukuje się dla dokumentów przyjęcia towaru.");
}   // namespace OperacjeReports

namespace OperacjeReports {
// Whether Name is a name of a temporary table of checked rows: "t_",
// "tmp_" or "temp_" followed by letters, digits and "_" (at most 64
// characters). A table named by a caller is read only under such a name,
// so no other text becomes part of a statement.
bool IsCheckedTableName(const QString &Name);
}   // namespace OperacjeReports

// Adds the entries to the window's report menu and takes over the running
// of its entries (the window's other reports keep their own road).
void AddOperacjeReports(TFDBCSprzedaz *Window);
// Runs the report of the id in the kind (1 print, 2 preview, 4 e-mail).
void ExecuteOperacjeReport(TFDBCSprzedaz *Window, int Id, int Kind);
