/*
 * Runs the compensation through one stored routine, whose first argument picks the step. InitDates
 * has to come first, since the later calls send no periods of their own; OpenCounterparties then
 * gives the list from which callers take the GUIDs for CreateFor. CreateFor has the server plan,
 * reads the planned GUIDs, then builds them one by one.
 */
#include "trade/registers/Kompensata3.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"

using namespace Qt::StringLiterals;

namespace {

IConnectSupport &kmp3Work()
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return *work;
}

// The call opened as a list binds by name; run without one, by position
// (the parameters are made in the placeholders' order).
const QString kmp3Call = u"CALL zelto_Kompensata3Tool(:k, :g, :zo, :zd, :so, :sd)"_s;
const QString kmp3Exec = u"CALL zelto_Kompensata3Tool(?, ?, ?, ?, ?, ?)"_s;

// The call's bound arguments: the key, the GUID and the four dates.
void kmp3Params(TParams &p, const QString &Key, const QString &Guid, const QStringList &Dates = {})
{
    p.CreateParam(ftString, u"k"_s).SetValue(Key);
    p.CreateParam(ftString, u"g"_s).SetValue(Guid);
    const char *names[] = {"zo", "zd", "so", "sd"};
    // The parameters must stay in this order, as kmp3Exec binds by position. Missing dates become
    // null strings, so six values are there whatever the step needs.
    for (int i = 0; i < 4; ++i)
        p.CreateParam(ftString, QString::fromLatin1(names[i])).SetValue(i < Dates.size() ? Dates[i] : QString());
}

void kmp3Run(const QString &Key, const QString &Guid, const QStringList &Dates = {})
{
    TParams p;
    kmp3Params(p, Key, Guid, Dates);
    kmp3Work().ExecuteWithParams(kmp3Exec, &p);
}

std::unique_ptr<TClientDataSet> kmp3Open(const QString &Key, const QString &Guid)
{
    TParams p;
    kmp3Params(p, Key, Guid);
    return kmp3Work().OpenQueryOwned(kmp3Call, &p);
}

}   // namespace

namespace Kompensata3 {

// Counts from the first day of the month, so month lengths and the turn of the year need no
// special case. Any day in March gives returns from 1 February to the last of February, and sales
// from 1 January to that same last day.
TPeriods DefaultPeriods(const QDate &Today)
{
    const QDate thisMonth(Today.year(), Today.month(), 1);
    TPeriods p;
    p.ReturnsFrom = thisMonth.addMonths(-1);
    p.ReturnsTo = thisMonth.addDays(-1);
    p.SalesFrom = thisMonth.addMonths(-2);
    p.SalesTo = p.ReturnsTo;
    return p;
}

void InitDates(const TPeriods &Periods)
{
    QStringList dates;
    for (const QDate &d : {Periods.ReturnsFrom, Periods.ReturnsTo, Periods.SalesFrom, Periods.SalesTo})
        dates << (d.isValid() ? d.toString(u"yyyy-MM-dd"_s) : QString());
    kmp3Run(u"wiz.init.date"_s, QString(), dates);
}

std::unique_ptr<TClientDataSet> OpenCounterparties()
{
    return kmp3Open(u"wiz.init.select.kontrah"_s, QString());
}

QString MadeLine(const QString &Number, const QString &Counterparty)
{
    // The two-argument arg() replaces both places in one pass, so a "%2" inside the number is not
    // taken for a placeholder.
    return u"Stworzono korektę nr. \"%1\" dla kontrahenta: \"%2\" "_s.arg(Number, Counterparty);
}

QStringList CreateFor(const QString &KontrGuid, const std::function<void(const QString &)> &Line)
{
    kmp3Run(u"prepare.zwroty.kontrahenta"_s, KontrGuid);
    QStringList planned;
    {
        // The GUIDs are copied out and the list is released before the first document is built, so
        // no open list spans the building calls.
        const std::unique_ptr<TClientDataSet> list = kmp3Open(u"wiz.select.NewNgGUID.doc"_s, KontrGuid);
        if (list && list->Active())
            for (list->First(); !list->Eof(); list->Next())
                planned << list->FieldByName(u"NewNgGUID"_s)->AsString();
    }
    QStringList lines;
    for (const QString &guid : planned) {
        const std::unique_ptr<TClientDataSet> made = kmp3Open(u"wiz.build.doc"_s, guid);
        // A planned document without an answer row gets no report line and does not stop the
        // others.
        if (!made || !made->Active() || made->IsEmpty())
            continue;
        const QString number = made->FieldByName(u"nrdokfin"_s)->AsString();
        const QString name = made->FieldByName(u"kontrnazwa"_s)->AsString();
        // An empty number means that no correction was made; the row then still carries the name
        // for the message.
        const QString line = number.isEmpty() ? NothingLeftLine.arg(name) : MadeLine(number, name);
        lines << line;
        if (Line)
            Line(line);
    }
    return lines;
}

}   // namespace Kompensata3
