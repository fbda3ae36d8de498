#pragma once
// The relief information for a buyer (the reduction of its payments to the
// disabled-persons fund) for one month: the buyer's numbered sales
// documents received in the month, each with its relief share and amount,
// and the month's relief in figures and words.
//
// The relief of a document is its share of the seller's total sales
// (setting "Sprzedaz_ogolem_ulga_PFRON", rounded to four places) times the
// seller's wage index (setting "wskaznik_wynagrodzen_ulga_PFRON"); both are
// read and the whole statement computed by the server. The month's relief
// is the sum of the documents' reliefs rounded to 1/10000 after each one.
//
// The seller's name printed is the setting "ZFRON_NazwaFirmy"
// ("Pliki_Wydrukow\Place"; "<br>" breaks a line), by default the company's
// name, postal code, city, street and " NIP " with its tax number; the
// seller's registration number with the fund is "ZFRON_NrPFRON" (same
// section).

#include <QDate>
#include <QString>

namespace TRZFRON {
inline const QString Template = QStringLiteral("R_ZFRON.xml");
inline const QString NothingPrinted = QStringLiteral("Brak pozycji spełniających założenia");
inline const QString MissingSettings = QStringLiteral(
    "Nie można obliczyć ulgi: ustaw wartość sprzedaży ogółem (Sprzedaz_ogolem_ulga_PFRON, większą od zera) "
    "i wskaźnik wynagrodzeń (wskaznik_wynagrodzen_ulga_PFRON).");
inline const QString DateCaption = QStringLiteral("Podaj datę (miesiąc informacji o uldze)");
inline const QString ProgressTitle = QStringLiteral("Wydruk ZFRON dla wielu dokumentów");
inline const QString ProgressCaption = QStringLiteral("Przygotowanie danych");
inline const QString ProgressLine = QStringLiteral("Analiza pozycji %1 z %2 (%3)");
// The employment a buyer needs for the print over all rows.
inline constexpr int MinimumEmployment = 25;

// The relief information of the counterparty for the month of Date, printed
// (kind 1) or previewed (2); false when the month holds none of its
// documents (nothing said: the caller tells it once) or the print failed
// (the user told). Throws on a database error.
bool PrintReliefMonth(const QString &CounterpartyGUID, const QDate &Date, int Kind);
// The employment of the counterparty as a number; -1 when empty or not a
// whole number.
int Employment(const QString &CounterpartyGUID);
}   // namespace TRZFRON
