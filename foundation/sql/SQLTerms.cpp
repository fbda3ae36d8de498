/*
 * Turns statement text into a flat list of terms and finds the clause keywords in it. The reader
 * folds a bracketed group into one term, so a keyword inside a subquery is not seen at the outer
 * level. Marking is a second pass over the finished list, because a word can be a keyword or not
 * depending on the code terms before and after it. The functions that put text back together lex
 * it again, so that line comments keep their ends.
 */
#include "sql/SQLTerms_p.h"

#include <algorithm>

namespace {

// A line comment that ends the text gets a line break, so that a clause
// joined after it is not read as part of the comment.
void appendLexeme(QString &out, const TSqlLexer &lexer, const TSqlLexeme &l)
{
    out += lexer.TextOf(l);
    if (l.Kind == TSqlLexemeKind::LineComment && l.End() == lexer.Source().size())
        out += u'\n';
}

// Case does not matter. A back-quoted name has a kind of its own and never matches, so a column
// quoted as order is not taken for the keyword.
bool isWord(const TSqlTerm &t, const char16_t *word)
{
    return t.Kind == TSqlLexemeKind::Word && !t.Group && t.Text.compare(QStringView(word), Qt::CaseInsensitive) == 0;
}

// The index of the next (or previous) code term after (before) i; -1 when none.
qsizetype nextCode(const QList<TSqlTerm> &terms, qsizetype i)
{
    for (++i; i < terms.size(); ++i)
        if (terms[i].IsCode())
            return i;
    return -1;
}

qsizetype previousCode(const QList<TSqlTerm> &terms, qsizetype i)
{
    for (--i; i >= 0; --i)
        if (terms[i].IsCode())
            return i;
    return -1;
}

// Whether the words follow term i as the next code terms; last is the
// index of the last one.
bool followedBy(const QList<TSqlTerm> &terms, qsizetype i, std::initializer_list<const char16_t *> words,
                qsizetype &last)
{
    // Comments and line breaks between the words are passed over: ORDER, a comment and BY still
    // match, with last at BY.
    last = i;
    for (const char16_t *w : words) {
        last = nextCode(terms, last);
        if (last < 0 || !isWord(terms[last], w))
            return false;
    }
    return true;
}

void markKeyword(QList<TSqlTerm> &terms, qsizetype i)
{
    TSqlTerm &t = terms[i];
    if (t.Kind != TSqlLexemeKind::Word)
        return;
    const qsizetype prev = previousCode(terms, i);
    if (prev >= 0 && (terms[prev].IsSymbol(u'.') || terms[prev].IsSymbol(u'@') || terms[prev].IsSymbol(u':')))
        return;   // a name after a qualifier, a variable or a parameter marker
    auto set = [&](TSqlKeyword k, qsizetype last) {
        t.Keyword = k;
        // Span counts list entries, comments and line breaks included: ORDER at 4, a line break at
        // 5 and BY at 6 give 6 - 4 + 1 = 3.
        t.Span = int(last - i + 1);
    };
    qsizetype last = i;
    static const struct {
        const char16_t *word;
        TSqlKeyword keyword;
    } single[] = {
        {u"SELECT", TSqlKeyword::Select},
        {u"FROM", TSqlKeyword::From},
        {u"WHERE", TSqlKeyword::Where},
        {u"HAVING", TSqlKeyword::Having},
        {u"LIMIT", TSqlKeyword::Limit},
        {u"PROCEDURE", TSqlKeyword::Limit},
        {u"INTO", TSqlKeyword::Into},
        {u"UNION", TSqlKeyword::SetOperator},
        {u"INTERSECT", TSqlKeyword::SetOperator},
        {u"EXCEPT", TSqlKeyword::SetOperator},
        {u"RETURNING", TSqlKeyword::Returning},
    };
    for (const auto &s : single)
        if (isWord(t, s.word)) {
            set(s.keyword, i);
            return;
        }
    if (isWord(t, u"WITH")) {
        // A WITH further on, as in GROUP BY a WITH ROLLUP, belongs to its clause and stays
        // unmarked.
        if (prev < 0 || terms[prev].IsSymbol(u';'))
            set(TSqlKeyword::With, i);
    } else if (isWord(t, u"GROUP") || isWord(t, u"ORDER")) {
        // "FOR GROUP BY" and "FOR ORDER BY" are index hints; WITHIN GROUP an aggregate's order.
        if (prev >= 0 && (isWord(terms[prev], u"FOR") || isWord(terms[prev], u"WITHIN")))
            return;
        // A failed match leaves last at -1 or at a term that is not BY, so it is set back to the
        // word itself and the span becomes 1.
        if (!followedBy(terms, i, {u"BY"}, last))
            last = i;
        set(isWord(t, u"GROUP") ? TSqlKeyword::GroupBy : TSqlKeyword::OrderBy, last);
    } else if (isWord(t, u"WINDOW")) {
        // WINDOW is no reserved word: only "WINDOW name AS" is the clause.
        const qsizetype name = nextCode(terms, i);
        if (name >= 0 && (terms[name].Kind == TSqlLexemeKind::Word || terms[name].Kind == TSqlLexemeKind::QuotedName) &&
            followedBy(terms, name, {u"AS"}, last))
            set(TSqlKeyword::Window, i);
    } else if (isWord(t, u"OFFSET")) {
        const qsizetype count = nextCode(terms, i);
        // In LIMIT 10 OFFSET 5 no ROW follows the count, so OFFSET stays part of the LIMIT body;
        // OFFSET 5 ROWS opens a clause of its own.
        const qsizetype rows = count < 0 ? -1 : nextCode(terms, count);
        if (rows >= 0 && (isWord(terms[rows], u"ROW") || isWord(terms[rows], u"ROWS")))
            set(TSqlKeyword::Limit, i);
    } else if (isWord(t, u"FETCH")) {
        if (followedBy(terms, i, {u"FIRST"}, last) || followedBy(terms, i, {u"NEXT"}, last))
            set(TSqlKeyword::Limit, i);
    } else if (isWord(t, u"FOR")) {
        if (followedBy(terms, i, {u"UPDATE"}, last))
            set(TSqlKeyword::Locking, last);
    } else if (isWord(t, u"LOCK")) {
        if (followedBy(terms, i, {u"IN", u"SHARE", u"MODE"}, last))
            set(TSqlKeyword::Locking, last);
    } else if (isWord(t, u"ON")) {
        if (followedBy(terms, i, {u"DUPLICATE", u"KEY", u"UPDATE"}, last))
            set(TSqlKeyword::OnDuplicateKeyUpdate, last);
    }
}

}   // namespace

TSqlTerm TSqlTermReader::Next()
{
    TSqlTerm term;
    TSqlLexeme l = m_lexer.Next();
    term.BlankStart = l.Start;
    while (l.Kind == TSqlLexemeKind::Blank)
        l = m_lexer.Next();
    term.Kind = l.Kind;
    term.Start = l.Start;
    term.End = l.End();
    if (l.Kind == TSqlLexemeKind::End) {
        // Blanks that trail the text are dropped here, so BlankBefore() is false for the end term.
        term.BlankStart = term.Start;
        return term;
    }
    appendLexeme(term.Text, m_lexer, l);
    const QStringView src = m_lexer.Source();
    if (l.Kind != TSqlLexemeKind::Symbol || (src[l.Start] != u'(' && src[l.Start] != u'['))
        return term;

    // A bracketed group: up to the matching bracket of the same kind.
    term.Group = true;
    const QChar open = src[l.Start];
    const QChar close = open == u'(' ? u')' : u']';
    // Only brackets of the opening kind are counted. Literals and comments arrive as whole
    // lexemes, so a bracket inside one does not change the depth.
    int depth = 1;
    bool blank = false;
    while (depth > 0) {
        l = m_lexer.Next();
        // A group left open ends with the text. It still has Group set, so code that strips the
        // brackets has to check for the closing one.
        if (l.Kind == TSqlLexemeKind::End)
            break;
        if (l.Kind == TSqlLexemeKind::Blank) {
            blank = true;
            continue;
        }
        // The blank is written only when another lexeme follows, and a run of blanks gives one:
        // "(a,   b)" becomes "(a, b)". Start and End still measure the source, so they may span
        // more than Text holds.
        if (blank)
            term.Text += u' ';
        blank = false;
        appendLexeme(term.Text, m_lexer, l);
        term.End = l.End();
        if (l.Kind == TSqlLexemeKind::Symbol) {
            if (src[l.Start] == open)
                ++depth;
            else if (src[l.Start] == close)
                --depth;
        }
    }
    return term;
}

QList<TSqlTerm> ReadSqlTerms(QStringView text)
{
    QList<TSqlTerm> terms;
    TSqlTermReader reader(text);
    for (TSqlTerm t = reader.Next(); t.Kind != TSqlLexemeKind::End; t = reader.Next())
        terms.append(std::move(t));
    for (qsizetype i = 0; i < terms.size(); ++i)
        markKeyword(terms, i);
    return terms;
}

qsizetype StatementSelectIndex(const QList<TSqlTerm> &terms)
{
    // True where a statement may begin with SELECT. For WITH a AS (SELECT 1) SELECT 2 the inner
    // SELECT is hidden in its group, the group sets the flag again, and the index of the second
    // SELECT is returned.
    bool atStart = true;
    bool withStatement = false;
    bool firstCode = true;
    for (qsizetype i = 0; i < terms.size(); ++i) {
        const TSqlTerm &t = terms[i];
        if (!t.IsCode())
            continue;
        if (atStart && t.Keyword == TSqlKeyword::Select)
            return i;
        // Decided by the first code term of each statement, so a WITH before a ";" does not carry
        // over to the statement after it.
        if (firstCode)
            withStatement = t.Keyword == TSqlKeyword::With;
        firstCode = t.IsSymbol(u';');
        atStart = firstCode || (withStatement && t.Group);
    }
    return -1;
}

QString SqlLineBreaksToBlanks(const QString &clause)
{
    QString out;
    out.reserve(clause.size());
    TSqlLexer lexer(clause);
    TSqlLexemeKind previous = TSqlLexemeKind::End;
    for (TSqlLexeme l = lexer.Next(); l.Kind != TSqlLexemeKind::End; l = lexer.Next()) {
        const QStringView text = lexer.TextOf(l);
        // Only the CR LF pair is replaced; a lone CR or LF passes through unchanged. The break
        // behind a line comment stays, since without it the comment would take in the rest of the
        // clause.
        if (l.Kind == TSqlLexemeKind::LineBreak && text == u"\r\n" && previous != TSqlLexemeKind::LineComment)
            out += u' ';
        else
            out += text;
        previous = l.Kind;
    }
    return out;
}

void AppendSqlText(QString &text, QStringView piece)
{
    if (piece.isEmpty())
        return;
    // Only a text whose last line holds "--" or "#" can end in either.
    const qsizetype lineStart = std::max(text.lastIndexOf(u'\n'), text.lastIndexOf(u'\r')) + 1;
    // With no line break in the text both searches give -1, and the last line starts at 0.
    const QStringView lastLine = QStringView(text).mid(lineStart);
    if (lastLine.contains(u"--") || lastLine.contains(u'#')) {
        // Lexing starts at the beginning of the text, because only that shows whether the marks
        // stand inside a literal or a block comment opened on an earlier line.
        TSqlLexer lexer(text);
        TSqlLexeme last, beforeLast;
        for (TSqlLexeme l = lexer.Next(); l.Kind != TSqlLexemeKind::End; l = lexer.Next()) {
            beforeLast = last;
            last = l;
        }
        const auto minus = [&](const TSqlLexeme &l) {
            return l.Kind == TSqlLexemeKind::Symbol && text[l.Start] == u'-';
        };
        const bool atEnd = last.End() == text.size();
        const bool pieceOnNewLine = piece.startsWith(u'\r') || piece.startsWith(u'\n');
        if (atEnd && last.Kind == TSqlLexemeKind::LineComment && lexer.TextOf(last) != QStringView(u"--")) {
            // A piece that opens with a line break ends the comment itself, so no second break is
            // added.
            if (!pieceOnNewLine)
                text += QStringLiteral("\r\n");
        } else if (atEnd && last.Kind == TSqlLexemeKind::LineComment) {
            // A bare "--" at the end of a piece stood before a character
            // that kept it two minus signs (";", a letter): it stays two.
            text.insert(last.Start + 1, u' ');
        } else if (atEnd && minus(last) && minus(beforeLast) && beforeLast.End() == last.Start) {
            // For "1--" read as minus signs at 1 and 2, the blank goes in at 2 and gives "1- -".
            text.insert(last.Start, u' ');
        }
    }
    text += piece;
}
