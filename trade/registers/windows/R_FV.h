#pragma once
// The export invoice of a document on a template of its own (the register
// gives "RFV_wew.xml", the internal invoice of an import), previewed: the
// data sets "Naglowek" (the header with the issuing user's "nazwisko" and
// the currency's symbol "WalutaStr"), "Pozycje" (the positions with
// "JednostkaStr"), "Kontrahent" (the counterparty) and "StawkiVAT" (the
// totals by VAT rate, summed by the server), and the variables V_Terms,
// V_wayTransp, V_telDostawcy, V_wystawil, V_waluta, FOOTERTEXT, V_NIPFirmy,
// V_AdresFirmy, V_NazwaFirmy, V_TelefonFirmy, V_emailFirmy and Slownie (the
// gross amount without its sign in Polish words with " zł.").
//
// V_waluta is the document's own currency. The delivery terms and the
// means of transport are settings of section "Wydruki" ("FV_Eksport_Warunki",
// default "EXW" and the firm's city; "FV_Eksport_Transport", default
// "TRUCK"); the supplier's telephone is the firm's; the issuer is the
// setting "FV_Eksport_Wystawil", by default the user who issued the
// document.

#include <QString>

namespace TRFV {
inline const QString InternalTemplate = QStringLiteral("RFV_wew.xml");
inline const QString NoDocument = QStringLiteral("Nie odnaleziono dokumentu do wydruku faktury.");
// "Plik <path>\nnie został znaleziony."
QString MissingFile(const QString &Path);

// Previews (Kind 2) or prints (1) the invoice of the document on the
// template; false, the user told, when the template or the document is
// missing or the print fails.
bool PrintExportInvoice(const QString &GUID, const QString &TemplateFile, int Kind = 2);
}   // namespace TRFV
