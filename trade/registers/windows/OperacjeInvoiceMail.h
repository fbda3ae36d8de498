#pragma once
// The operations register's invoice mailing ("Wyślij faktury via e-mail"
// for all rows, "Wyślij wskazany dokument e-mailem" for the current one):
// each document printed to PDF by the scenario "Domyslny wydruk FV"
// ("Wydruki\FV", only the copy marked "ORYGINAŁ") and mailed from the company's account
// to the hidden-copy address "Ukryta kopia maila" ("Mail"; used only when
// it holds an "@") and to the counterparty's first e-mail contact by
// priority, one message per recipient. Only a station whose "Tryb wydruku"
// ("Mail") is 1 sends: any other value asks the question and sends
// nothing. A counterparty not taking invoices by mail, or one without any
// usable address, is named in the report and skipped; the run goes on. The
// steps and errors show in the progress window, which becomes a report the
// user closes. The register's position is kept.

#include <QString>

class TDataSet;

namespace OperacjeInvoiceMail {
inline const QString Title = QStringLiteral("Wysyłanie faktur pocztą");
inline const QString Question = QStringLiteral("Czy mam wysłać %1 dokumenty(ów) pocztą e-mail ?");
inline const QString SubjectCaption = QStringLiteral("Treść tematu listu");
inline const QString NoMailOption = QStringLiteral("Kontrahent %1 nie ma włączonej opcji wysyłki faktur pocztą e-mail");
inline const QString NoAddress = QStringLiteral("Brak adresu e-mail odbiorcy lub jego niepoprawna wartość");
inline const QString Body = QStringLiteral("Dokument znajduje sie w zalaczniku");
inline const QString DefaultSubject = QStringLiteral("Faktura nr [nrdokfin]");
inline constexpr int CurrentRow = 1;

// The subject of the document of the header's current row: the template
// "Domyslny_temat_maila_FV" ("Wydruki\FV"; asked for in "Treść tematu
// listu" when Ask, false when cancelled), line breaks as blanks, every
// "[field]" of the header replaced by its value (amounts "###,###,##0.00",
// dates "yyyy-mm-dd", date-times "yyyy-mm-dd hh:nn:ss", others as text; a
// name no field has stays), then "%k" the counterparty's symbol, "%n" the
// number (the warehouse number for kinds 9 to 17) and "%d" the issue date.
bool BuildMailSubject(TDataSet *Header, bool Ask, QString &Result);
// The template applied to the header's current row (no settings read).
QString ApplySubjectTemplate(TDataSet *Header, const QString &Template);
// Mode CurrentRow: the current row only; otherwise every row from the
// first. The number of documents mailed.
int SendInvoicesByMail(TDataSet *Rows, int Mode);
}   // namespace OperacjeInvoiceMail
