#include "sql/FormatSQLText.h"

#include "sql/SQLTokenizer.h"
#include "sql/SelectParts.h"

#include <QList>

namespace {

struct Term {
    QString blanks;   // the blanks and tabs before it
    QString text;
};

bool isLineBreak(const QString &t) { return t == u"\n" || t == u"\r"; }
bool same(const QString &t, const char16_t *w) { return t.compare(QStringView(w), Qt::CaseInsensitive) == 0; }
bool atLineStart(const QString &out) { return out.isEmpty() || out.back() == u'\n' || out.back() == u'\r'; }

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

}   // namespace

QString FormatSQLText(const QString &text, int dialect, int width)
{
    // The SELECT that starts a statement, as the splitter finds it.
    QStringView t(text);
    if (!ReadToStatementSelect(t, dialect, nullptr))
        return text;
    const qsizetype selectEnd = text.size() - t.size();
    QString prefix = text.left(selectEnd - 6);
    while (!prefix.isEmpty() && prefix.back().isSpace())
        prefix.chop(1);
    SkipBlanksAndLineBreaks(t);

    QList<Term> terms;
    QString tail;
    for (;;) {
        const QStringView before = t;
        SkipBlanks(t);
        if (t.isEmpty())
            break;
        if (t.startsWith(u';')) {
            tail = before.toString();
            break;
        }
        Term term;
        term.blanks = before.left(before.size() - t.size()).toString();
        term.text = GetNextTerm(t, {}, dialect, false);
        terms.append(term);
    }

    QString out = prefix.isEmpty() ? QString() : prefix + u'\n';
    out += QStringLiteral("SELECT\n");
    bool fromSeen = false, whereSeen = false, inWhere = false;
    bool dropNextBlanks = false;
    for (qsizetype i = 0; i < terms.size(); ++i) {
        const Term &term = terms[i];
        QString blanks = dropNextBlanks ? QString() : term.blanks;
        dropNextBlanks = false;
        const bool keywordsCount = i == 0 || terms[i - 1].text != u":";
        const QString next = i + 1 < terms.size() ? terms[i + 1].text : QString();

        int keywordTerms = 0;   // how many terms the keyword takes
        bool breakAfter = false;
        if (keywordsCount) {
            if (same(term.text, u"FROM") && !fromSeen) {
                fromSeen = true;
                keywordTerms = 1;
                breakAfter = true;
            } else if (same(term.text, u"WHERE") && !whereSeen) {
                whereSeen = true;
                keywordTerms = 1;
                breakAfter = true;
            } else if ((same(term.text, u"GROUP") || same(term.text, u"ORDER")) && same(next, u"BY")) {
                keywordTerms = 2;
                breakAfter = true;
            } else if (same(term.text, u"HAVING")) {
                keywordTerms = 1;
                breakAfter = true;
            } else if ((same(term.text, u"LEFT") || same(term.text, u"INNER")) && same(next, u"JOIN")) {
                keywordTerms = 2;
            }
        }
        if (keywordTerms > 0) {
            if (same(term.text, u"WHERE"))
                inWhere = true;
            else if (breakAfter && !same(term.text, u"FROM"))
                inWhere = false;
            QString keyword = term.text;
            if (keywordTerms == 2)
                keyword += u' ' + terms[i + 1].text;
            if (atLineStart(out)) {
                // Already on a line of its own: left as it stands.
                out += blanks + term.text;
                continue;
            }
            breakLine(out);
            out += keyword;
            i += keywordTerms - 1;
            if (breakAfter && i + 1 < terms.size() && !isLineBreak(terms[i + 1].text)) {
                out += u'\n';
                dropNextBlanks = true;
            }
            continue;
        }
        if (inWhere && keywordsCount && same(term.text, u"AND") && !atLineStart(out) && width > 0) {
            const qsizetype grown = lineLength(out) + blanks.size() + term.text.size() +
                (i + 1 < terms.size() ? terms[i + 1].blanks.size() + next.size() : 0);
            if (grown > width) {
                breakLine(out);
                blanks.clear();
            }
        }
        out += blanks + term.text;
    }
    out += tail;
    return cutLines(out, width);
}
