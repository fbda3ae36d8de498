#pragma once
// The cash report printouts of the cash register: a report of a desk (its
// documents, opening balance, turnover and closing state) through the
// settlements' presenter ("STPRN_ROZRACH_RAPKASOWY_STANDARD", or
// "STPRN_ROZRACH_RAPKASOWY" for a desk in another currency), for the
// register's current row or for a report chosen among the registered ones
// (fr_zelto_rapkas 'RAPORTY', only the documents the person sees).

#include "services/AppServices.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class IPresentRep;
class TClientDataSet;

namespace CashReportPrint {

inline const QString NoRowText = QStringLiteral("Brak zapisów w rejestrze kasowym");
inline const QString ChoiceCaption = QStringLiteral("Raporty kasowe - wybór...");
inline const QString BankChoiceCaption = QStringLiteral("Raporty wyciągów bankowych - wybór...");
inline const QString DescriptionCaption = QStringLiteral("Wydruk raportu kasowego");
inline const QString DescriptionPrompt = QStringLiteral("Podaj opis raportu:");

// The registered cash reports (Bank: statements, one per number and date):
// nrkasy, NazwaKasy, nrraportu, datawystaw, Pozycji.
std::unique_ptr<TClientDataSet> OpenReports(bool Bank = false);
// The description as one line for the request (line breaks and ";" as blanks and commas).
QString OneLine(const QString &Description);
// The report of the desk printed (Currency: the desk keeps another
// currency); a bank statement (Bank) of the number and the date.
bool Print(int Desk, const QString &Report, const QString &Description, bool Currency, TPresentMode Mode,
           bool Bank = false, const QDate &Date = QDate());
std::function<std::unique_ptr<IPresentRep>()> &Make();

}   // namespace CashReportPrint
