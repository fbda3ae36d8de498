#include "sql/SelectParts.h"

#include "sql/SQLTokenizer.h"

namespace {

bool startsWithBlank(QStringView t) { return !t.isEmpty() && (t[0] == u' ' || t[0] == u'\t'); }

bool isLineBreak(const QString &term) { return term == u"\n" || term == u"\r"; }

bool same(const QString &term, const char16_t *word)
{
    return term.compare(QStringView(word), Qt::CaseInsensitive) == 0;
}

}   // namespace

bool ReadToStatementSelect(QStringView &t, int dialect, QString *prefix)
{
    bool atStatementStart = true;
    for (;;) {
        const QString term = GetNextTerm(t, {}, dialect, true);
        if (term.isEmpty())
            return false;
        if (atStatementStart && same(term, u"SELECT"))
            return true;
        if (prefix) {
            *prefix += term;
            if (startsWithBlank(t))
                *prefix += u' ';
        }
        if (!isLineBreak(term))
            atStatementStart = term == u";";
    }
}

bool SplitSelect(const QString &text, int dialect, TSelectParts &parts)
{
    parts.Clear();
    QStringView t(text);
    if (!ReadToStatementSelect(t, dialect, &parts.Prefix))
        return false;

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
        const bool afterParamMarker = previous == u":";
        previous = term;
        if (!afterParamMarker) {
            if (clauseWordsCount && same(term, u"FROM")) {
                current = &parts.FromPart;
                continue;
            }
            if (clauseWordsCount && same(term, u"WHERE")) {
                current = &parts.WherePart;
                continue;
            }
            const bool group = clauseWordsCount && same(term, u"GROUP");
            if (group || same(term, u"ORDER")) {
                const QStringView saved = t;
                const QString next = GetNextTerm(t, {}, dialect, true);
                if (same(next, u"BY"))
                    previous = next;
                else
                    t = saved;
                current = group ? &parts.GroupByPart : &parts.OrderByPart;
                continue;
            }
            if (clauseWordsCount && same(term, u"HAVING")) {
                current = &parts.HavingPart;
            } else if (clauseWordsCount && (same(term, u"LIMIT") || same(term, u"PROCEDURE"))) {
                current = &parts.LimitPart;
            } else if (same(term, u"UNION") || same(term, u"INTERSECT") || same(term, u"EXCEPT")) {
                current = &parts.HavingPart;
                clauseWordsCount = false;
            }
        }
        if (blankBefore)
            *current += u' ';
        *current += term;
    }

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
    if (!p.SelectList.isEmpty()) {
        r += QStringLiteral("SELECT") + p.SelectList;
        if (!p.FromPart.isEmpty())
            r += QStringLiteral(" FROM ") + p.FromPart;
        if (!p.WherePart.isEmpty())
            r += QStringLiteral(" WHERE ") + p.WherePart;
        if (!p.GroupByPart.isEmpty())
            r += QStringLiteral(" GROUP BY ") + p.GroupByPart;
        r += p.HavingPart;
        if (!p.OrderByPart.isEmpty())
            r += QStringLiteral(" ORDER BY ") + p.OrderByPart;
        r += p.LimitPart;
    }
    r += p.Tail;
    return r;
}
