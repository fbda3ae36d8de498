/*
 * Asks the server about postings and builds the statements that list their lines. Rights and
 * deletion go through stored procedures whose first cell is the answer, and values travel as
 * parameters there. The static statement builders only return text for a dataset to run, so what
 * they splice in must arrive already quoted. The collective print takes two steps on one
 * connection: FillCollective writes the chosen keys to a temporary table, then the text of
 * CollectiveStatement reads it.
 */
#include "ledger/register/EntriesRegister.h"

#include "core/Exceptions.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

using namespace Qt::StringLiterals;

namespace {
QString cell(const TSQLResult &r, int row, int column) { return VarToStr(r.Value(row, column)); }
}   // namespace

QString TEntriesRegister::SessionPerson() const
{
    auto r = m_conn->ExecuteQuery(u"SELECT _sys_session_person()"_s);
    return r && r->RowCount() ? cell(*r, 0, 0) : QString();
}

bool TEntriesRegister::MayEdit(const QString &Posting) const
{
    // Only a 1 in the first cell allows editing; an empty result or an Exception from the call
    // counts as a refusal.
    try {
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(Posting);
        std::unique_ptr<TSQLResult> r;
        m_conn->Execute(u"CALL fk_dekretacja('CHECK_UPR', ?, '', '', '')"_s, &p, &r);
        return r && r->RowCount() && cell(*r, 0, 0).toInt() == 1;
    } catch (const Exception &) {
        return false;
    }
}

// Serves routines that take an action, a posting and two empty texts. Routine is spliced into the
// SQL, so it must stay a fixed name from this class. Exceptions pass to the caller, unlike in
// MayEdit.
QString TEntriesRegister::call(const QString &Routine, const QString &Action, const QString &Posting) const
{
    TParams p;
    p.CreateParam(ftString, u"a"_s).SetValue(Action);
    p.CreateParam(ftString, u"g"_s).SetValue(Posting);
    std::unique_ptr<TSQLResult> r;
    m_conn->Execute(u"CALL %1(?, ?, '', '')"_s.arg(Routine), &p, &r);
    return r && r->RowCount() ? cell(*r, 0, 0) : QString();
}

QString TEntriesRegister::CheckDelete(const QString &Posting) const { return call(u"fk_usuwanie"_s, u"CHECK"_s, Posting); }

QString TEntriesRegister::Delete(const QString &Posting) const { return call(u"fk_usuwanie"_s, u"DELETE"_s, Posting); }

// The sum is MA minus WN: 100.00 WN against 99.50 MA gives -0.50 and is listed. Grouping includes
// numer_dok, so each number within a posting must balance alone. The 0.001 repeats Tolerance, and
// UnbalancedPostings reads the columns by position.
QString TEntriesRegister::UnbalancedStatement()
{
    // Only the year's normal lines of the balance sheet: opening-balance
    // lines balance on their own and off-balance lines never do.
    return u"SELECT numer_dok AS Numer, MIN(data_dowodu) AS data_dowodu, MAX(SUBSTRING(opis, 1, 50)) AS opis, idnoper, "
           "SUM(IF(stronaWN, -kwota, kwota)) AS KwotaX FROM zapisy WHERE rok = ? AND pozabilans = 0 "
           "AND rodzaj_fk NOT IN (1, 2) GROUP BY idnoper, numer_dok HAVING ABS(SUM(IF(stronaWN, -kwota, kwota))) > 0.001 "
           "ORDER BY MIN(data_dowodu), numer_dok, idnoper"_s;
}

QList<TUnbalancedPosting> TEntriesRegister::UnbalancedPostings(int Year) const
{
    TParams p;
    p.CreateParam(ftInteger, u"rok"_s).SetValue(Year);
    std::unique_ptr<TSQLResult> r;
    m_conn->Execute(UnbalancedStatement(), &p, &r);
    QList<TUnbalancedPosting> out;
    for (int i = 0; r && i < r->RowCount(); ++i) {
        const Currency difference = Currency::FromDouble(r->Value(i, 4).ToDouble());
        // The first ten characters are the date, so a time after it does not spoil the parsing.
        out.append({cell(*r, i, 0), QDate::fromString(cell(*r, i, 1).left(10), u"yyyy-MM-dd"_s), cell(*r, i, 2),
                    cell(*r, i, 3), difference});
    }
    return out;
}

QString TEntriesRegister::PostingLinesStatement(const QString &QuotedPosting, const QString &QuotedPerson)
{
    QString categories;
    // Indexes 0 to 4 read v_kpk0 to v_kpk4 and 5 to 9 read v_kza0 to v_kza4; 7 gives v_kza2,
    // matched on katcol7 and named katLK7.
    for (int i = 0; i < 10; ++i)
        categories += u"(select valuex from %1%2 KC where Z.katcol%3=KC.klucz AND KC.rok IN(0, Z.Rok) ) as katLK%3, "_s
                          .arg(i < 5 ? u"v_kpk"_s : u"v_kza"_s)
                          .arg(i % 5)
                          .arg(i);
    QString sql = u"SELECT Z.idn, Z.GUID, Z.status, Z.localtime, Z.idnoper, Z.data_dowodu, Z.konto, "_s + categories
                  + u"Z.opis, Z.kwota, Z.stronaWN, Z.nr_dekretu, Z.rodzaj_fk, P.symbol_fmt as KontoStr, P.Nazwa AS NazwaKonta, "
                    "Z.numer_dok, Z.data_oper, Z.uid, Z.lp, Z.idnwaluty, Z.kurs_waluty, Z.data_ksiegowania, Z.data_korekty, "
                    "Z.pozabilans, Z.wzordekr, if(Z.stronaWn,Z.kwota,0) as WN, if(Z.stronaWn,0, Z.kwota) as MA "
                    "FROM zapisy Z JOIN plankont P ON P.symbol=Z.konto AND P.Rok = Z.Rok WHERE Z.idnoper = %1 "_s.arg(QuotedPosting);
    // An account with a null or empty group counts as group ALL, so the person needs a grupy_osob
    // row for ALL to see it.
    if (!QuotedPerson.isEmpty())
        sql += u"AND (select count(*) from grupy_osob grp where grp.grupaGUID=ifnull(NULLIF(P.ugrpGUID, ''), 'ALL') "
               "and grp.osobaGUID=%1)>0 "_s.arg(QuotedPerson);
    return sql + u"ORDER BY Z.lp, Z.idn LIMIT %1"_s.arg(DetailLimit);
}

// Joins the chart as the detail list does, so a line the join drops there is not counted here
// either. A person's groups do not narrow the count.
int TEntriesRegister::PostingLineCount(const QString &Posting) const
{
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Posting);
    std::unique_ptr<TSQLResult> r;
    m_conn->Execute(u"SELECT COUNT(*) FROM zapisy Z JOIN plankont P ON P.symbol = Z.konto AND P.Rok = Z.Rok WHERE Z.idnoper = ?"_s,
                    &p, &r);
    return r && r->RowCount() ? cell(*r, 0, 0).toInt() : 0;
}

// A temporary table is visible only to its own connection, so the print must read it through this
// one. A repeated key is ignored, and empty Lines leave an empty table.
void TEntriesRegister::FillCollective(const QStringList &Lines) const
{
    m_conn->ExecuteDirect(u"CREATE OR REPLACE TEMPORARY TABLE t_fk_zbiorczo (GUID VARCHAR(38) NOT NULL PRIMARY KEY)"_s);
    for (const QString &line : Lines) {
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(line);
        m_conn->Execute(u"INSERT IGNORE INTO t_fk_zbiorczo (GUID) VALUES (?)"_s, &p);
    }
}

// One checked line brings in its whole posting. The LEFT JOIN keeps a line whose account is not in
// the chart, with the account columns null.
QString TEntriesRegister::CollectiveStatement()
{
    return u"SELECT Z.GUID, Z.idnoper, Z.numer_dok, Z.data_dowodu, Z.lp, P.symbol_fmt AS KontoStr, P.Nazwa AS NazwaKonta, Z.opis, "
           "if(Z.stronaWn = 1, Z.kwota, 0) AS WN, if(Z.stronaWn = 0, Z.kwota, 0) AS MA FROM zapisy Z "
           "LEFT JOIN plankont P ON P.symbol = Z.konto AND P.Rok = Z.Rok "
           "WHERE Z.idnoper IN (SELECT L.idnoper FROM zapisy L JOIN t_fk_zbiorczo T ON T.GUID = L.GUID) "
           "ORDER BY Z.data_dowodu, Z.numer_dok, Z.idnoper, Z.lp"_s;
}
