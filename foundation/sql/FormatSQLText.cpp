#include "sql/FormatSQLText.h"

#include "sql/SQLTerms_p.h"
#include "sql/SQLTokenizer.h"
#include "sql/TermText_p.h"
#include "sql/SelectParts.h"

#include <QList>

namespace {

// One term of the statement after its SELECT, with what the layout needs.
struct Term {
    enum Key { None, From, Where, GroupBy, OrderBy, Having, Join, And };
    QString blanks;   // the blanks and tabs before it
    QString text;
    Key key = None;
    int span = 1;   // terms the keyword takes
};

// The statement read for the layout: the text before its SELECT, the terms
// after it up to its ";", and the rest from there.
struct Statement {
    QString prefix;
    QList<Term> terms;
    QString tail;
};

bool atLineStart(const QString &out) { return out.isEmpty() || out.back() == u'\n' || out.back() == u'\r'; }

QString trimmedRight(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// The dialects other than MySQL: terms as the splitter reads them, keywords
// by their text (not after a ":" parameter marker).
bool readGeneric(const QString &text, int dialect, Statement &st)
{
    QStringView t(text);
    if (!ReadToStatementSelect(t, dialect, nullptr))
        return false;
    const qsizetype selectEnd = text.size() - t.size();
    st.prefix = trimmedRight(text.left(selectEnd - 6));
    SkipBlanksAndLineBreaks(t);
    for (;;) {
        const QStringView before = t;
        SkipBlanks(t);
        if (t.isEmpty())
            break;
        if (t.startsWith(u';')) {
            st.tail = before.toString();
            break;
        }
        Term term;
        term.blanks = before.left(before.size() - t.size()).toString();
        term.text = GetNextTerm(t, {}, dialect, false);
        st.terms.append(term);
    }
    for (qsizetype i = 0; i < st.terms.size(); ++i) {
        Term &term = st.terms[i];
        if (i > 0 && st.terms[i - 1].text == u":")
            continue;
        const QString next = i + 1 < st.terms.size() ? st.terms[i + 1].text : QString();
        const bool nextBy = IsSameWord(next, u"BY");
        if (IsSameWord(term.text, u"FROM"))
            term.key = Term::From;
        else if (IsSameWord(term.text, u"WHERE"))
            term.key = Term::Where;
        else if (IsSameWord(term.text, u"HAVING"))
            term.key = Term::Having;
        else if (IsSameWord(term.text, u"AND"))
            term.key = Term::And;
        else if (nextBy && (IsSameWord(term.text, u"GROUP") || IsSameWord(term.text, u"ORDER")))
            term.key = IsSameWord(term.text, u"GROUP") ? Term::GroupBy : Term::OrderBy;
        else if (IsSameWord(next, u"JOIN") && (IsSameWord(term.text, u"LEFT") || IsSameWord(term.text, u"INNER")))
            term.key = Term::Join;
        if (term.key == Term::GroupBy || term.key == Term::OrderBy || term.key == Term::Join)
            term.span = 2;
    }
    return true;
}

// The MySQL dialect: MariaDB's terms, comments among them, and its keywords
// where they stand as keywords.
bool readMariaDB(const QString &text, Statement &st)
{
    const QList<TSqlTerm> all = ReadSqlTerms(text);
    const qsizetype select = StatementSelectIndex(all);
    if (select < 0)
        return false;
    st.prefix = trimmedRight(text.left(all[select].Start));
    qsizetype i = select + 1;
    while (i < all.size() && all[i].IsLineBreak())
        ++i;
    const qsizetype first = i;
    for (; i < all.size() && !all[i].IsSymbol(u';'); ++i) {
        const TSqlTerm &t = all[i];
        Term term;
        if (i > first)
            term.blanks = text.mid(t.BlankStart, t.Start - t.BlankStart);
        term.text = t.Text;
        switch (t.Keyword) {
        case TSqlKeyword::From: term.key = Term::From; break;
        case TSqlKeyword::Where: term.key = Term::Where; break;
        case TSqlKeyword::Having: term.key = Term::Having; break;
        case TSqlKeyword::GroupBy:
        case TSqlKeyword::OrderBy:
            if (t.Span > 1) {
                term.key = t.Keyword == TSqlKeyword::GroupBy ? Term::GroupBy : Term::OrderBy;
                term.span = t.Span;
            }
            break;
        default: break;
        }
        const bool afterName =
            i > 0 && (all[i - 1].IsSymbol(u'.') || all[i - 1].IsSymbol(u'@') || all[i - 1].IsSymbol(u':'));
        if (t.Kind == TSqlLexemeKind::Word && !afterName) {
            if (IsSameWord(t.Text, u"AND")) {
                term.key = Term::And;
            } else if ((IsSameWord(t.Text, u"LEFT") || IsSameWord(t.Text, u"INNER")) && i + 1 < all.size() &&
                       IsSameWord(all[i + 1].Text, u"JOIN")) {
                term.key = Term::Join;
                term.span = 2;
            }
        }
        st.terms.append(term);
    }
    if (i < all.size())
        st.tail = text.mid(all[i].BlankStart);
    return true;
}

qsizetype lineLength(const QString &out)
{
    qsizetype i = out.size();
    while (i > 0 && out[i - 1] != u'\n' && out[i - 1] != u'\r')
        --i;
    return out.size() - i;
}

void breakLine(QString &out)
{
    while (!out.isEmpty() && (out.back() == u' ' || out.back() == u'\t'))
        out.chop(1);
    if (!atLineStart(out))
        out += u'\n';
}

// Cuts every line longer than width after its last "," or ";", else its
// last blank, else at the width; joins the lines with CR LF.
QString cutLines(const QString &text, int width)
{
    QStringList lines;
    qsizetype i = 0;
    QString line;
    while (i < text.size()) {
        const QChar c = text[i++];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i < text.size() && text[i] == u'\n')
                ++i;
            lines.append(line);
            line.clear();
        } else {
            line += c;
        }
    }
    lines.append(line);
    QStringList out;
    for (QString l : lines) {
        while (width > 0 && l.size() > width) {
            const QStringView head = QStringView(l).left(width);
            qsizetype cut = std::max(head.lastIndexOf(u','), head.lastIndexOf(u';')) + 1;
            if (cut == 0)
                cut = head.lastIndexOf(u' ') + 1;
            if (cut == 0)
                cut = width;
            out.append(l.left(cut));
            l = l.mid(cut);
        }
        out.append(l);
    }
    return out.join(QStringLiteral("\r\n"));
}

// The same over MariaDB's lexemes, where a line break may stand only where
// the statement has a blank or after a "," or ";": a line is cut after its
// last "," or ";" within the width, else after its last blanks within it,
// else at the first such point beyond it (so a long word, literal, name or
// comment stays whole, and no operator is torn apart); a line break inside a
// literal or comment stays its own.
QString cutMariaDBLines(const QString &text, int width)
{
    QString out;
    QString line;                  // the current line
    QList<qsizetype> afterComma;   // cut points in the line
    QList<qsizetype> afterBlank;
    auto clearPoints = [&]() {
        afterComma.clear();
        afterBlank.clear();
    };
    // Cuts the line while it is too long, keeping the rest as the current line.
    auto cutLongLine = [&]() {
        while (width > 0 && line.size() > width) {
            auto lastWithin = [&](const QList<qsizetype> &points) {
                qsizetype best = 0;
                for (qsizetype p : points)
                    if (p <= width && p < line.size())
                        best = std::max(best, p);
                return best;
            };
            qsizetype cut = lastWithin(afterComma);
            if (cut == 0)
                cut = lastWithin(afterBlank);
            if (cut == 0) {
                cut = line.size();
                for (const QList<qsizetype> *points : {&afterComma, &afterBlank})
                    for (qsizetype p : *points)
                        if (p > width && p < line.size())
                            cut = std::min(cut, p);
                if (cut == line.size())
                    return;   // no point to cut at: the line stays whole
            }
            auto shift = [&](QList<qsizetype> &points) {
                QList<qsizetype> kept;
                for (qsizetype p : points)
                    if (p > cut)
                        kept.append(p - cut);
                points = kept;
            };
            shift(afterComma);
            shift(afterBlank);
            out += line.left(cut);
            out += QStringLiteral("\r\n");
            line = line.mid(cut);
        }
    };
    TSqlLexer lexer(text);
    for (TSqlLexeme l = lexer.Next(); l.Kind != TSqlLexemeKind::End; l = lexer.Next()) {
        if (l.Kind == TSqlLexemeKind::LineBreak) {
            cutLongLine();
            out += line;
            out += QStringLiteral("\r\n");
            line.clear();
            clearPoints();
            continue;
        }
        const QStringView lexeme = lexer.TextOf(l);
        const qsizetype lastBreak = std::max(lexeme.lastIndexOf(u'\n'), lexeme.lastIndexOf(u'\r'));
        if (lastBreak >= 0) {
            // A literal or comment over several lines keeps them; the line
            // before it may be cut, its last line starts the current one.
            qsizetype firstBreak = 0;
            while (lexeme[firstBreak] != u'\n' && lexeme[firstBreak] != u'\r')
                ++firstBreak;
            line += lexeme.left(firstBreak);
            cutLongLine();
            out += line;
            out += lexeme.mid(firstBreak, lastBreak + 1 - firstBreak);
            line = lexeme.mid(lastBreak + 1).toString();
            clearPoints();
            continue;
        }
        line += lexeme;
        if (l.Is(text, u',') || l.Is(text, u';'))
            afterComma.append(line.size());
        if (l.Kind == TSqlLexemeKind::Blank)
            afterBlank.append(line.size());
    }
    cutLongLine();
    out += line;
    return out;
}

}   // namespace

QString FormatSQLText(const QString &text, int dialect, int width)
{
    Statement st;
    if (!(dialect == sqldMySQL ? readMariaDB(text, st) : readGeneric(text, dialect, st)))
        return text;

    QString out = st.prefix.isEmpty() ? QString() : st.prefix + u'\n';
    out += QStringLiteral("SELECT\n");
    bool fromSeen = false, whereSeen = false, inWhere = false;
    bool dropNextBlanks = false;
    const QList<Term> &terms = st.terms;
    for (qsizetype i = 0; i < terms.size(); ++i) {
        const Term &term = terms[i];
        QString blanks = dropNextBlanks ? QString() : term.blanks;
        dropNextBlanks = false;

        Term::Key key = term.key;
        if ((key == Term::From && fromSeen) || (key == Term::Where && whereSeen))
            key = Term::None;   // only the first FROM and WHERE get lines of their own
        if (key != Term::None && key != Term::And) {
            const bool breakAfter = key != Term::Join;
            fromSeen = fromSeen || key == Term::From;
            whereSeen = whereSeen || key == Term::Where;
            if (key == Term::Where)
                inWhere = true;
            else if (breakAfter && key != Term::From)
                inWhere = false;
            if (atLineStart(out)) {
                // Already on a line of its own: left as it stands.
                out += blanks + term.text;
                continue;
            }
            QString keyword = term.text;
            for (int k = 1; k < term.span; ++k)
                if (!IsLineBreakTerm(terms[i + k].text))
                    keyword += u' ' + terms[i + k].text;
            breakLine(out);
            out += keyword;
            i += term.span - 1;
            if (breakAfter && i + 1 < terms.size() && !IsLineBreakTerm(terms[i + 1].text)) {
                out += u'\n';
                dropNextBlanks = true;
            }
            continue;
        }
        if (inWhere && key == Term::And && !atLineStart(out) && width > 0) {
            const QString next = i + 1 < terms.size() ? terms[i + 1].text : QString();
            const qsizetype grown = lineLength(out) + blanks.size() + term.text.size() +
                (i + 1 < terms.size() ? terms[i + 1].blanks.size() + next.size() : 0);
            if (grown > width) {
                breakLine(out);
                blanks.clear();
            }
        }
        out += blanks + term.text;
    }
    out += st.tail;
    return dialect == sqldMySQL ? cutMariaDBLines(out, width) : cutLines(out, width);
}
