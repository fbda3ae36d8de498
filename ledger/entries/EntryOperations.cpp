/*
 * Wraps server procedures and one query on ledger lines: each method binds its parameters, runs
 * one statement and turns the first row of the answer into a plain result. The rules of closing
 * and cloning are not repeated here. Result columns are read by position, so their order is a
 * contract with the procedures.
 */
#include "ledger/entries/EntryOperations.h"

#include "core/DateTime.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

using namespace Qt::StringLiterals;

namespace {
QString cell(const TSQLResult &r, int column) { return VarToStr(r.Value(0, column)); }
}   // namespace

TClosingResult TEntryOperations::ClosePeriod(int Year, const QDate &Date, bool CheckOnly) const
{
    TParams p;
    // The statement has bare question marks, so the parameters must be created in the order of the
    // procedure's arguments; the names do not place them.
    p.CreateParam(ftInteger, u"rok"_s).SetValue(Year);
    p.CreateParam(ftString, u"do"_s).SetValue(Date.toString(u"yyyy-MM-dd"_s));
    p.CreateParam(ftString, u"akcja"_s).SetValue(CheckOnly ? u"SPRAWDZ"_s : u"ZAMKNIJ"_s);
    std::unique_ptr<TSQLResult> r;
    m_conn->Execute(u"CALL fk_zamknij_okres(?, ?, ?)"_s, &p, &r);
    TClosingResult out;
    // Without a row the default result goes back: Done false, with empty Info and zero counts.
    if (!r || !r->RowCount())
        return out;
    // The first column is a status code in which 0 means success, the reverse of a boolean.
    out.Done = cell(*r, 0).toInt() == 0;
    out.Info = cell(*r, 1);
    out.Entries = cell(*r, 2).toInt();
    out.Lines = cell(*r, 3).toInt();
    out.LastEntry = cell(*r, 4).toInt();
    out.LastLine = cell(*r, 5).toInt();
    // Only the first ten characters are parsed, so "2024-03-31 00:00:00" gives 31 March 2024. Text
    // that is no date gives an invalid QDate.
    out.ClosingDate = QDate::fromString(cell(*r, 6).left(10), u"yyyy-MM-dd"_s);
    return out;
}

TCloneResult TEntryOperations::ClonePosting(const QString &Source, const QString &NewPosting, bool Storno,
                                            const QDate &Date) const
{
    TParams p;
    p.CreateParam(ftString, u"z"_s).SetValue(Source);
    p.CreateParam(ftString, u"n"_s).SetValue(NewPosting);
    p.CreateParam(ftInteger, u"s"_s).SetValue(Storno ? 1 : 0);
    p.CreateParam(ftString, u"d"_s).SetValue(Date.toString(u"yyyy-MM-dd"_s));
    std::unique_ptr<TSQLResult> r;
    m_conn->Execute(u"CALL fk_klonuj_dekret(?, ?, ?, ?)"_s, &p, &r);
    TCloneResult out;
    // If the server returns no row, both keys stay empty.
    if (r && r->RowCount()) {
        out.Posting = cell(*r, 0);
        out.Line = cell(*r, 1);
    }
    return out;
}

QDate TEntryOperations::CloneStartDate(const QString &Posting) const
{
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Posting);
    std::unique_ptr<TSQLResult> r;
    m_conn->Execute(u"select MAX(data_dowodu) as data_dowodu from zapisy where idnoper = ? "_s, &p, &r);
    // MAX gives one row even for a posting without lines, but its value is then NULL, so callers
    // must expect an invalid date.
    return r && r->RowCount() ? QDate::fromString(cell(*r, 0).left(10), u"yyyy-MM-dd"_s) : QDate();
}

QString TEntryOperations::LaterYearQuestion(const QDate &Date)
{
    return u"Czy jesteś pewien, że klonowany zapis ma być umieszczony pod datą %1"_s.arg(Date.toString(u"yyyy-MM-dd"_s));
}
