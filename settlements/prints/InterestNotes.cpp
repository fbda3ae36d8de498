/*
 * Prints interest and debit notes from the settlements list. Run drives the whole path: it stores
 * the selected rows as keys, asks for a date, gets the payers with interest from Payers, lets the
 * user choose, collects the documents with NotedDocuments, presents the notes and has MarkNoted
 * flag those documents. The order matters, because the server counts among the stored keys and the
 * flags may be set only after something was printed. Exceptions from these server calls are caught
 * in Run and shown on screen.
 */
#include "settlements/prints/InterestNotes.h"

#include "settlements/prints/SettlementPrints.h"

#include "connection/ConnectSupport.h"
#include "db/DataSet.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "services/PresentRep.h"
#include "services/ScreenApplication.h"
#include "shells/ClientDataSetBrowseShell.h"

using namespace Qt::StringLiterals;

namespace {

// Finds the column by name without regard to case. A missing column and an SQL NULL both give an
// empty string, which the numeric conversions in Payers turn into 0.
QString text(const TSQLResult &r, int row, const QString &column)
{
    for (int c = 0; c < r.ColumnCount(); ++c)
        if (r.Columns()[size_t(c)].Name.compare(column, Qt::CaseInsensitive) == 0) {
            const TSQLResult::Cell &cell = r.Raw(row, c);
            return cell ? QString::fromUtf8(*cell) : QString();
        }
    return QString();
}

std::unique_ptr<TSQLResult> notes(TSQLConnection *Connection, const QString &Action, const QString &Payer,
                                  const QDate &Date)
{
    TParams p;
    p.CreateParam(ftString, u"a"_s).SetValue(Action);
    p.CreateParam(ftString, u"p"_s).SetValue(Payer);
    p.CreateParam(ftString, u"d"_s).SetValue(Date.toString(u"yyyy-MM-dd"_s));
    std::unique_ptr<TSQLResult> r;
    // The question marks are filled in the order the parameters were created (action, payer,
    // date), so the two must stay in step. Without a result set r stays null, which the callers
    // test.
    Connection->Execute(u"CALL zelto_pr_noty(?, '1', '', ?, 0, ?, 'N', '', '', '')"_s, &p, &r);
    return r;
}

}   // namespace

const std::vector<TInterestNotePrint> &InterestNotes::All()
{
    // The four flags are Debit, Grouped, UncheckFirst and ElseAll. With the marks cleared, ElseAll
    // takes the whole list (205, 211) and its absence leaves the current row (220). ElseAll alone
    // takes the checked rows, or every row when none is checked (215, 221, 225).
    static const std::vector<TInterestNotePrint> prints = {
        {210, u"Nota odsetkowa (dla zaznaczonych) (nowa)"_s, false, false, false, false},
        {205, u"Nota odsetkowa (dla wszystkich) (nowa)"_s, false, false, true, true},
        {215, u"Nota odsetkowa grupowana (dla zaznaczonych) (nowa)"_s, false, true, false, true},
        {211, u"Nota odsetkowa grupowana (dla wszystkich) (nowa)"_s, false, true, true, true},
        {220, u"Nota obciążeniowa (dla wskazanego)"_s, true, false, true, false},
        {221, u"Nota obciążeniowa (dla zaznaczonych)"_s, true, false, false, true},
        {225, u"Nota obciążeniowa grupowana (dla zaznaczonych)"_s, true, true, false, true},
    };
    return prints;
}

const TInterestNotePrint *InterestNotes::Find(int Number)
{
    for (const TInterestNotePrint &p : All())
        if (p.Number == Number)
            return &p;
    // A found entry points into the static list and stays valid; an unknown number gives null.
    return nullptr;
}

QString InterestNotes::ScenarioOf(const TInterestNotePrint &Print)
{
    if (Print.Debit)
        return Print.Grouped ? u"CScenPRN_ROZRACH_NOTA_OBCIAZENIOWA_GRP"_s : u"CScenPRN_ROZRACH_NOTA_OBCIAZENIOWA"_s;
    return Print.Grouped ? u"STPRN_ROZRACH_NOTA_ODSETKOWAGRP"_s : u"STPRN_ROZRACH_NOTA_ODSETKOWA2"_s;
}

std::vector<InterestNotes::TPayer> InterestNotes::Payers(TSQLConnection *Connection, bool Debit, const QDate &Date)
{
    std::vector<TPayer> out;
    const auto r = notes(Connection, Debit ? u"GetNotyObc_Checkownia"_s : u"GetNoty_Checkownia"_s, QString(), Date);
    for (int i = 0; r && i < r->RowCount(); ++i)
        out.push_back({text(*r, i, u"platnikGUID"_s), text(*r, i, u"symbol"_s), text(*r, i, u"nazwa"_s),
                       text(*r, i, u"miasto"_s), text(*r, i, u"Dokumentow"_s).toInt(),
                       text(*r, i, u"Odsetki"_s).toDouble()});
    return out;
}

QString InterestNotes::EntryText(const TPayer &Payer)
{
    // Interest of 12.5 reads "12,50". Run matches the ticked lines against these same texts.
    return u"%1 – %2, %3 (dokumentów: %4, odsetki: %5)"_s.arg(Payer.Symbol, Payer.Name, Payer.City)
        .arg(Payer.Documents)
        .arg(QString::number(Payer.Interest, 'f', 2).replace(u'.', u','));
}

QStringList InterestNotes::NotedDocuments(TSQLConnection *Connection, bool Debit, const QDate &Date,
                                          const QStringList &PayerGUIDs)
{
    QStringList out;
    // One server call per payer, so the documents come out grouped in the order of the payers
    // given.
    for (const QString &payer : PayerGUIDs) {
        const auto r = notes(Connection, Debit ? u"GetNotyObc_Pozycje"_s : u"GetNoty_Pozycje"_s, payer, Date);
        for (int i = 0; r && i < r->RowCount(); ++i)
            out << text(*r, i, u"GUID"_s);
    }
    return out;
}

int InterestNotes::MarkNoted(TSQLConnection *Connection, const QStringList &DocumentGUIDs)
{
    int marked = 0;
    // Batches of 500 keep each statement bounded: 1200 keys run as 500, 500 and 200. An empty list
    // runs nothing and returns 0.
    for (qsizetype from = 0; from < DocumentGUIDs.size(); from += 500) {
        const QStringList part = DocumentGUIDs.mid(from, 500);
        TParams p;
        QStringList marks;
        for (qsizetype i = 0; i < part.size(); ++i) {
            p.CreateParam(ftString, u"k%1"_s.arg(i)).SetValue(part[i]);
            marks << u"?"_s;
        }
        // Only the markers are joined into the text; the keys travel as parameters. Rows already
        // flagged fail the condition and so do not add to the count.
        marked += int(Connection->Execute(u"UPDATE opng SET wystawiono_note_ods = 1 WHERE deleted = 0 AND "
                                          "wystawiono_note_ods = 0 AND GUID IN (%1)"_s.arg(marks.join(u", "_s)),
                                          &p));
    }
    return marked;
}

std::function<std::unique_ptr<IPresentRep>()> &InterestNotes::Make()
{
    static std::function<std::unique_ptr<IPresentRep>()> make = [] { return NewPresentRep(PresentRepRozrach); };
    return make;
}

bool InterestNotes::Run(const TInterestNotePrint &Print, TDataSet *Rows, const QString &CheckField, TPresentMode Mode,
                        TClientDataSetBrowseShell *Shell)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !Rows || !Rows->Active() || Rows->IsEmpty()) {
        ScreenMessage(u"Brak dokumentu płatnika do wydruku: wskaż wiersz listy rozrachunków."_s);
        return false;
    }
    TSQLConnection *connection = work->GetConnection();
    // Must precede Selection, which prefers checked rows: with marks still set, 205 would take
    // those instead of the whole list.
    if (Print.UncheckFirst && Shell)
        Shell->UncheckAllRows(TPersistentDataSetShell::ckmCheckField, CheckField);
    // The keys must be in place before Payers is called, since the server looks for payers among
    // them.
    if (!SettlementPrints::StoreKeys(SettlementPrints::Selection(Rows, CheckField, Print.ElseAll)))
        return false;
    TDateTime when = QDateToDateTime(QDate::currentDate());
    if (!Screen().ValueDialogs().ExecuteEditDate(DateCaption, when))
        return false;
    const QDate date = DateTimeToQDate(when);
    std::vector<TPayer> payers;
    try {
        payers = Payers(connection, Print.Debit, date);
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return false;
    }
    if (payers.empty()) {
        ScreenWarning(EmptyText);
        return false;
    }
    // Only a note printed on paper may mark its documents.
    const bool mark = Mode == pmPrint && ScreenQuestion(MarkQuestion, true);
    QStringList entries;
    for (const TPayer &p : payers)
        entries << EntryText(p);
    // Goes into the dialog holding every entry and is read back as the user's answer.
    QString ticked = entries.join(u'\n');
    if (!Screen().ValueDialogs().ExecuteCheckList(ticked, entries.join(u'\n'), u"\n"_s, false, false, ChoiceCaption,
                                                  u"\n"_s))
        return false;
    const QStringList tickedEntries = ticked.split(u'\n', Qt::SkipEmptyParts);
    QStringList chosen;
    // Entries and payers share their indexes, so a ticked line leads back to its GUID.
    for (size_t i = 0; i < payers.size(); ++i)
        if (tickedEntries.contains(entries[qsizetype(i)]))
            chosen << payers[i].GUID;
    if (chosen.isEmpty())
        return false;
    // Collected while the keys of the original selection are still stored. The list serves twice:
    // as the new keys when a grouped note covers part of the payers, say 3 of 5, and as the
    // documents to mark. With all 5 chosen the stored keys are left as they are.
    QStringList noted;
    try {
        noted = NotedDocuments(connection, Print.Debit, date, chosen);
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return false;
    }
    // A grouped note lists the chosen payers only: the keys become their documents.
    if (Print.Grouped && chosen.size() < qsizetype(payers.size()) && !SettlementPrints::StoreKeys(noted))
        return false;
    std::unique_ptr<IPresentRep> presenter = Make() ? Make()() : nullptr;
    if (!presenter) {
        ScreenMessage(PresentRepMissingMessage);
        return false;
    }
    // Documents noted before are never noted again.
    const QString params = u"Zaznaczone=1;data=%1;czy_na_dzien=N;czy_wystawiona=N"_s.arg(date.toString(u"yyyy-MM-dd"_s));
    bool printed = false;
    // A grouped note is a single request made under the first chosen payer. Separate notes each
    // name their payer in the parameters, and from the second on they pass NoDialog.
    if (Print.Grouped)
        printed = presenter->PresentForGUID(ScenarioOf(Print), chosen.front(), Mode, Variant(), Variant(), params);
    else
        for (qsizetype i = 0; i < chosen.size(); ++i)
            printed = presenter->PresentForGUID(ScenarioOf(Print), chosen[i], Mode, Variant(),
                                                i == 0 ? Variant() : Variant(u"NoDialog"_s),
                                                params + u";platnik="_s + chosen[i]) ||
                      printed;
    // Marking comes last, as the print itself asks for documents not yet noted (czy_wystawiona=N).
    // A failure here is shown, but the result still tells that something was printed.
    if (printed && mark) {
        try {
            MarkNoted(connection, noted);
        } catch (const std::exception &e) {
            ScreenError(QString::fromUtf8(e.what()));
        }
    }
    return printed;
}
