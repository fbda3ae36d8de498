#pragma once
// The compensation of customer returns against earlier sales
// (zelto_Kompensata3Tool): the two periods go to the server for the
// session, the counterparties with returns still to give back are listed,
// and for each chosen counterparty the server plans its corrections (one
// per return and sales document) and makes and saves each. Every argument
// is bound; a refusal is raised with the server's text. The wizard "Nowa
// kompensata" (TEKompens3_Wizard) runs it.

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TClientDataSet;

namespace Kompensata3 {

struct TPeriods {
    QDate ReturnsFrom, ReturnsTo;   // "Okres rozliczenia zwrotów:"
    QDate SalesFrom, SalesTo;       // "Okres sprzedaży do kompensaty:"
};

// The periods a wizard opened on Today starts with: the returns of the
// previous month, the sales of the two months before this one.
TPeriods DefaultPeriods(const QDate &Today);

// 'wiz.init.date': the periods kept for the session.
void InitDates(const TPeriods &Periods);
// 'wiz.init.select.kontrah': checked, kontrsymbol, Akwizytor, kontrnazwa,
// Magazyn, kontrguid, zmagazynu, domagazynu.
std::unique_ptr<TClientDataSet> OpenCounterparties();
// The corrections of one counterparty planned and made; each made one's
// report line. Line is called after each (the window stays responsive).
QStringList CreateFor(const QString &KontrGuid, const std::function<void(const QString &)> &Line = {});

// "Stworzono korektę nr. "%1" dla kontrahenta: "%2" "
QString MadeLine(const QString &Number, const QString &Counterparty);
inline const QString NothingLeftLine =
    QStringLiteral("Zwrot kontrahenta \"%1\" został już skorygowany w międzyczasie: korekty nie utworzono.");

}   // namespace Kompensata3
