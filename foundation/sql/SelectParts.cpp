/*
 * Splits a SELECT statement into its clauses and joins such parts back into text. In the MySQL
 * dialect the split walks a list of terms read in advance; in the others it consumes a view term
 * by term. Both move a pointer to the part being filled whenever a clause word appears. The split
 * drops FROM, WHERE, GROUP BY and ORDER BY and the join writes them again, while HAVING, WINDOW,
 * LIMIT and set operators stay in their part's text, so a change to one side must be matched in
 * the other.
 */
#include "sql/SelectParts.h"

#include "sql/SQLTerms_p.h"
#include "sql/SQLTokenizer.h"
#include "sql/TermText_p.h"

namespace {

// Line breaks do not count here, since GetNextTerm answers them as terms of their own.
bool startsWithBlank(QStringView t) { return !t.isEmpty() && (t[0] == u' ' || t[0] == u'\t'); }

// The terms before index end, each followed by one blank when blanks
// follow it in the text.
QString mariaDBPrefix(QStringView text, const QList<TSqlTerm> &terms, qsizetype end)
{
    QString prefix;
    for (qsizetype i = 0; i < end; ++i) {
        prefix += terms[i].Text;
        // The last term has no successor to ask, so any text left behind it counts as a blank.
        const bool blankAfter = i + 1 < terms.size() ? terms[i + 1].BlankBefore() : terms[i].End < text.size();
        if (blankAfter)
            prefix += u' ';
    }
    return prefix;
}

// However many blanks preceded the term, one is written; blank forces it even where the text had
// none.
void addTerm(QString &part, const TSqlTerm &t, bool blank = false)
{
    if (blank || t.BlankBefore())
        part += u' ';
    part += t.Text;
}

// Without a statement SELECT the whole text goes to Prefix and the answer is false; JoinSelect
// then gives that text back.
bool splitMariaDB(const QString &text, TSelectParts &parts)
{
    const QList<TSqlTerm> terms = ReadSqlTerms(text);
    const qsizetype select = StatementSelectIndex(terms);
    parts.Prefix = mariaDBPrefix(text, terms, select < 0 ? terms.size() : select);
    if (select < 0)
        return false;
    parts.HasSelect = true;

    QString *current = &parts.SelectList;
    // Turned off by the first set operator. After it, FROM, WHERE, GROUP BY, HAVING and WINDOW
    // belong to a later branch and stay as plain text in the current part, while ORDER BY and
    // LIMIT still open theirs.
    bool clauseWordsCount = true;
    qsizetype i = select + 1;
    for (; i < terms.size() && !terms[i].IsSymbol(u';'); ++i) {
        const TSqlTerm &t = terms[i];
        // A keyword can span several terms, such as GROUP, a comment and BY; last is the index of
        // the final one.
        const qsizetype last = i + t.Span - 1;
        QString *next = nullptr;
        bool dropKeyword = false;
        switch (t.Keyword) {
        case TSqlKeyword::From:
        case TSqlKeyword::Where:
        case TSqlKeyword::GroupBy:
            if (clauseWordsCount) {
                next = t.Keyword == TSqlKeyword::From ? &parts.FromPart
                    : t.Keyword == TSqlKeyword::Where ? &parts.WherePart
                                                      : &parts.GroupByPart;
                dropKeyword = true;
            }
            break;
        case TSqlKeyword::OrderBy:
            next = &parts.OrderByPart;
            dropKeyword = true;
            break;
        case TSqlKeyword::Having:
            if (clauseWordsCount)
                next = &parts.HavingPart;
            break;
        case TSqlKeyword::Window:
            if (clauseWordsCount)
                next = &parts.WindowPart;
            break;
        case TSqlKeyword::Into:
            // INTO in the select list is the SELECT's own; after FROM (and
            // after a union) it ends the statement.
            if (current != &parts.SelectList)
                next = &parts.LimitPart;
            break;
        case TSqlKeyword::Limit:
        case TSqlKeyword::Locking: next = &parts.LimitPart; break;
        case TSqlKeyword::SetOperator:
            // The first branch's WINDOW stands before the union.
            next = parts.WindowPart.isEmpty() ? &parts.HavingPart : &parts.WindowPart;
            // In "SELECT a FROM t UNION SELECT b FROM u ORDER BY 1" FromPart therefore gets t,
            // HavingPart gets UNION SELECT b FROM u, and OrderByPart gets 1.
            clauseWordsCount = false;
            break;
        default: break;
        }
        if (!next) {
            addTerm(*current, t);
            continue;
        }
        current = next;
        // FROM, WHERE, GROUP BY and ORDER BY are written by the join (comments
        // between their words stay, in the clause). The other clauses begin
        // with their own keyword, always after a blank, so that they are
        // not glued to what precedes them when a line break before them
        // goes with the clause before.
        for (qsizetype k = dropKeyword ? i + 1 : i; k <= last; ++k)
            if (!dropKeyword || terms[k].IsComment())
                addTerm(*current, terms[k], !dropKeyword && k == i);
        // The whole span has been handled; the loop's own increment moves to the term after it.
        i = last;
    }
    // The rest from the first ";" is kept exactly as written.
    if (i < terms.size())
        parts.Tail = text.mid(terms[i].Start);
    return true;
}

}   // namespace

bool ReadToStatementSelect(QStringView &t, int dialect, QString *prefix)
{
    if (dialect == sqldMySQL) {
        const QList<TSqlTerm> terms = ReadSqlTerms(t);
        const qsizetype select = StatementSelectIndex(terms);
        if (prefix)
            *prefix += mariaDBPrefix(t, terms, select < 0 ? terms.size() : select);
        // The view is left just behind SELECT, or empty when there is none.
        t = select < 0 ? t.mid(t.size()) : t.mid(terms[select].End);
        return select >= 0;
    }
    // SELECT counts only as the first term of a statement. A ";" opens a new one, and line breaks
    // leave the flag as it is, so SELECT may stand on a later line.
    bool atStatementStart = true;
    for (;;) {
        const QString term = GetNextTerm(t, {}, dialect, true);
        if (term.isEmpty())
            return false;
        if (atStatementStart && IsSameWord(term, u"SELECT"))
            return true;
        if (prefix) {
            *prefix += term;
            if (startsWithBlank(t))
                *prefix += u' ';
        }
        if (!IsLineBreakTerm(term))
            atStatementStart = term == u";";
    }
}

bool SplitSelect(const QString &text, int dialect, TSelectParts &parts)
{
    parts.Clear();
    if (dialect == sqldMySQL)
        return splitMariaDB(text, parts);
    QStringView t(text);
    if (!ReadToStatementSelect(t, dialect, &parts.Prefix))
        return false;
    parts.HasSelect = true;

    QString *current = &parts.SelectList;
    bool clauseWordsCount = true;
    QString previous;
    for (;;) {
        const qsizetype before = t.size();
        // Skipped blanks, tabs or comments all stand as one blank.
        SkipBlanksAndComments(t, dialect);
        const bool blankBefore = t.size() != before;
        if (t.isEmpty() || t.startsWith(u';'))
            break;
        QString term = GetNextTerm(t, {}, dialect, false);
        // A word right after ":" is a parameter's name, so ":from" or ":order" does not open a
        // clause.
        const bool afterParamMarker = previous == u":";
        previous = term;
        if (!afterParamMarker) {
            // A bracketed group arrives as one term, so the FROM of a subselect is never compared
            // here.
            if (clauseWordsCount && IsSameWord(term, u"FROM")) {
                current = &parts.FromPart;
                continue;
            }
            if (clauseWordsCount && IsSameWord(term, u"WHERE")) {
                current = &parts.WherePart;
                continue;
            }
            const bool group = clauseWordsCount && IsSameWord(term, u"GROUP");
            if (group || IsSameWord(term, u"ORDER")) {
                // Remembers the view so that a term other than BY can be given back and read
                // again.
                const QStringView saved = t;
                const QString next = GetNextTerm(t, {}, dialect, true);
                if (IsSameWord(next, u"BY"))
                    previous = next;
                else
                    t = saved;
                current = group ? &parts.GroupByPart : &parts.OrderByPart;
                continue;
            }
            // These branches change the part but do not skip the append below, so the keyword
            // itself becomes the part's first word.
            if (clauseWordsCount && IsSameWord(term, u"HAVING")) {
                current = &parts.HavingPart;
            } else if (clauseWordsCount && (IsSameWord(term, u"LIMIT") || IsSameWord(term, u"PROCEDURE"))) {
                current = &parts.LimitPart;
            } else if (IsSameWord(term, u"UNION") || IsSameWord(term, u"INTERSECT") || IsSameWord(term, u"EXCEPT")) {
                current = &parts.HavingPart;
                clauseWordsCount = false;
            }
        }
        if (blankBefore)
            *current += u' ';
        *current += term;
    }

    // The tail starts at the ";" and is read term by term, so comments drop out of it and a run of
    // blanks becomes one.
    for (;;) {
        const QString term = GetNextTerm(t, {}, dialect, true);
        if (term.isEmpty())
            break;
        parts.Tail += term;
        if (startsWithBlank(t))
            parts.Tail += u' ';
    }
    return true;
}

QString JoinSelect(const TSelectParts &p)
{
    QString r = p.Prefix;
    // An empty part writes nothing, not even its keyword, so a statement without WHERE gets no
    // bare WHERE.
    const auto add = [&r](const QString &keyword, const QString &part) {
        if (part.isEmpty())
            return;
        AppendSqlText(r, keyword);
        AppendSqlText(r, part);
    };
    // Parts filled in by hand also produce a SELECT once they have a select list, even if
    // HasSelect was not set.
    if (p.HasSelect || !p.SelectList.isEmpty()) {
        AppendSqlText(r, QStringLiteral("SELECT"));
        AppendSqlText(r, p.SelectList);
        add(QStringLiteral(" FROM "), p.FromPart);
        add(QStringLiteral(" WHERE "), p.WherePart);
        add(QStringLiteral(" GROUP BY "), p.GroupByPart);
        // Written without a keyword, since the part's text already begins with HAVING or the set
        // operator; the same holds for WindowPart and LimitPart.
        AppendSqlText(r, p.HavingPart);
        AppendSqlText(r, p.WindowPart);
        add(QStringLiteral(" ORDER BY "), p.OrderByPart);
        AppendSqlText(r, p.LimitPart);
    }
    AppendSqlText(r, p.Tail);
    return r;
}
