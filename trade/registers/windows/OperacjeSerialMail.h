#pragma once
// The operations register's serial e-mail ("Seryjna wysyłka dokumentów"
// mailed): every checked document whose counterparty takes invoices by mail
// (kontrah.wysylacFVviaMail > 0) is mailed, oldest first (by idn), under
// a progress window that may be stopped ("Wysyłka mailowa wielu
// dokumentów"). Each goes to the e-invoice addresses of its payer (the
// counterparty when the document names no payer); a document without them
// is skipped with "Brak wprowadzonych adresów dot. eFaktur" and the run goes
// on. The scenario is "STZTMGZM_FV_SERYJNA", one presenter serves the run,
// each document's PDF is made once, named by "PDF_SzablonPliku"
// ("Wydruki"). The first document the presenter fails to mail ends the run.
// A mailed document is marked statusEmail 1; with the e-invoice rule or
// "ZamknijWydrukowanaOperacje" it is closed by the server's close
// (opng_zamknij: only a document not closed yet, one log row per close,
// "Zamknięcie operacji (seryjna wysyłka e-mailowa)").

#include <QString>

class TFDBCSprzedaz;

namespace OperacjeSerialMailTexts {
inline const QString Scenario = QStringLiteral("STZTMGZM_FV_SERYJNA");
inline const QString Title = QStringLiteral("Wysyłka mailowa wielu dokumentów");
inline const QString Caption = QStringLiteral("Wysyłka");
inline const QString NoAddresses = QStringLiteral("Brak wprowadzonych adresów dot. eFaktur");
inline const QString NoneToMail =
    QStringLiteral("Żaden z zaznaczonych dokumentów nie należy do kontrahenta, który przyjmuje faktury e-mailem.");
// What the log row of a close made by this run names it.
inline const QString CloseNote = QStringLiteral("seryjna wysyłka e-mailowa");
}   // namespace OperacjeSerialMailTexts

// The number of documents mailed.
int OperacjeSerialMail(TFDBCSprzedaz *Window);
// The run over the documents listed in Table (a temporary table of
// document GUIDs, named as a checked table's is): the same mails, marks,
// closes and progress window; the register's serial e-mail runs it over its
// checked rows. The number of documents mailed; 0, told, when none of them
// belongs to a counterparty taking invoices by mail.
int OperacjeSerialMailOf(const QString &Table);
