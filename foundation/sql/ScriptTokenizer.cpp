#include "sql/ScriptTokenizer.h"

#include "sql/SQLTokenizer.h"

QString ScriptTokenCaption(int kind)
{
    static const char16_t *const captions[] = {
        u"?",        u"Nazwa tabeli", u"Nazwa pól",      u"ASC",       u"DESC",         u"Select...",  u"From..",
        u"Where...", u"GroupBy...",   u"Having...",      u"Union...",  u"Plan...",      u"OrderBy...", u"ForUpdate...",
        u"[K]",      u"Predicate...", u"Wartość",        u"IsNull...", u"IsNotNull...", u"Like...",    u"And...",
        u"Or...",    u"Liczba",       u"Wszystkie pola", u"Komentarz", u"Distinct...",
    };
    if (kind < 0 || kind > stkDistinct)
        return QString();
    return QString::fromUtf16(captions[kind]);
}

namespace {

// What the scanner finds before the word is classified.
struct Lexeme {
    enum Kind { End, Word, Quoted, Comment, Number, Predicate, Terminator } kind = End;
    QString text;
    bool dotBefore = false;   // a "." started the token
    bool dotAfter = false;    // a "." follows it
};

// The end of the quoted text at p (just past the closing quote) and its
// content with doubled quotes undone; -1 when it is not closed. In texts a
// backslash escapes the next character, as the server reads them.
qsizetype scanQuoted(const QString &s, qsizetype p, QString &content)
{
    const QChar q = s[p];
    const bool backslashEscapes = q != u'`';
    content.clear();
    qsizetype i = p + 1;
    while (i < s.size()) {
        const QChar c = s[i];
        if (backslashEscapes && c == u'\\' && i + 1 < s.size()) {
            content += c;
            content += s[i + 1];
            i += 2;
            continue;
        }
        if (c == q) {
            if (i + 1 < s.size() && s[i + 1] == q) {
                content += q;
                i += 2;
                continue;
            }
            return i + 1;
        }
        content += c;
        ++i;
    }
    return -1;
}

Lexeme lex(const QString &s, qsizetype &p)
{
    Lexeme lx;
    const qsizetype n = s.size();
    qsizetype wordStart = -1;
    auto word = [&]() {
        lx.kind = Lexeme::Word;
        lx.text = s.mid(wordStart, p - wordStart);
        return lx;
    };
    // The comment from p to end.
    auto comment = [&](qsizetype end) {
        lx.kind = Lexeme::Comment;
        lx.text = s.mid(p, end - p);
        p = end;
        return lx;
    };
    auto lineEnd = [&](qsizetype e) {
        while (e < n && s[e] != u'\n' && s[e] != u'\r')
            ++e;
        return e;
    };
    for (;;) {
        if (p >= n)
            return wordStart >= 0 ? word() : lx;
        const QChar c = s[p];
        const bool inWord = wordStart >= 0;
        switch (c.unicode()) {
        case '\n':
        case '\r':
        case ' ':
        case '(':
        case ',':
            if (inWord)
                return word();
            ++p;
            continue;
        case '\'':
        case '"':
        case '`': {
            if (inWord)
                return word();
            QString content;
            const qsizetype end = scanQuoted(s, p, content);
            if (end < 0) {
                // An open quote is an ordinary character of a word.
                wordStart = p++;
                continue;
            }
            p = end;
            lx.kind = Lexeme::Quoted;
            lx.text = content;
            lx.dotAfter = p < n && s[p] == u'.';
            return lx;
        }
        case '#':
            if (inWord)
                return word();
            return comment(lineEnd(p + 1));
        case '/':
            if (p + 1 < n && (s[p + 1] == u'*' || s[p + 1] == u'/')) {
                if (inWord)
                    return word();
                if (s[p + 1] == u'/')
                    return comment(lineEnd(p + 2));
                const qsizetype e = s.indexOf(QStringLiteral("*/"), p + 2);
                return comment(e < 0 ? n : e + 2);
            }
            break;
        case '.':
            if (inWord) {
                lx.dotAfter = true;
                return word();
            }
            lx.dotBefore = true;
            ++p;
            continue;
        case ';':
            if (inWord)
                return word();
            while (p < n && (s[p] == u'\n' || s[p] == u'\r' || s[p] == u' ' || s[p] == u';'))
                ++p;
            lx.kind = Lexeme::Terminator;
            return lx;
        case '<':
        case '=':
        case '>':
            if (!inWord) {
                const qsizetype b = p;
                while (p < n && (s[p] == u'<' || s[p] == u'=' || s[p] == u'>'))
                    ++p;
                lx.kind = Lexeme::Predicate;
                lx.text = s.mid(b, p - b);
                return lx;
            }
            break;
        default:
            if (!inWord && c.isDigit()) {
                const qsizetype b = p;
                while (p < n && (s[p].isDigit() || s[p] == u'.'))
                    ++p;
                lx.kind = Lexeme::Number;
                lx.text = s.mid(b, p - b);
                return lx;
            }
            break;
        }
        if (!inWord)
            wordStart = p;
        ++p;
    }
}

bool is(const QString &w, const char16_t *k) { return w.compare(QStringView(k), Qt::CaseInsensitive) == 0; }

// Consumes the next word when it is the given keyword and appends it.
bool takeNext(const QString &s, qsizetype &p, QString &token, const char16_t *keyword)
{
    qsizetype q = p;
    const Lexeme next = lex(s, q);
    if (next.kind != Lexeme::Word || !is(next.text, keyword))
        return false;
    token += u' ' + next.text;
    p = q;
    return true;
}

TScriptTokenKind classify(const QString &s, qsizetype &p, const Lexeme &lx, QString &token, int section,
                          TJSQLType &type, int dialect)
{
    const QString &w = lx.text;
    token = w;
    if (w.isEmpty())
        return stkEnd;
    if (lx.dotAfter)
        return stkTableName;
    if (w == u"*" && section == stkSelect)
        return stkAllFields;
    if (lx.dotBefore)
        return stkFieldName;
    if (section == stkSelect && is(w, u"DISTINCT"))
        return stkDistinct;
    if (is(w, u"ASC") || is(w, u"ASCENDING"))
        return stkAscending;
    if (section == stkOrderBy && (is(w, u"DESC") || is(w, u"DESCENDING")))
        return stkDescending;
    if (is(w, u"SELECT")) {
        type = sqlQuery;
        return stkSelect;
    }
    // Words that are a kind on their own, and pairs of words that are one.
    static const struct {
        const char16_t *word;
        TScriptTokenKind kind;
    } words[] = {
        {u"AND", stkAnd},       {u"OR", stkOr},       {u"LIKE", stkLike}, {u"FROM", stkFrom},  {u"WHERE", stkWhere},
        {u"HAVING", stkHaving}, {u"UNION", stkUnion}, {u"PLAN", stkPlan}, {u"NULL", stkValue},
    };
    static const struct {
        const char16_t *first, *second;
        TScriptTokenKind kind;
    } pairs[] = {
        {u"GROUP", u"BY", stkGroupBy},
        {u"FOR", u"UPDATE", stkForUpdate},
        {u"ORDER", u"BY", stkOrderBy},
    };
    for (const auto &k : words)
        if (is(w, k.word))
            return k.kind;
    for (const auto &k : pairs)
        if (is(w, k.first) && takeNext(s, p, token, k.second))
            return k.kind;
    if (is(w, u"IS")) {
        if (takeNext(s, p, token, u"NULL"))
            return stkIsNull;
        qsizetype q = p;
        QString t = token;
        if (takeNext(s, q, t, u"NOT") && takeNext(s, q, t, u"NULL")) {
            p = q;
            token = t;
            return stkIsNotNull;
        }
        return stkValue;
    }
    if (section == stkFrom)
        return stkTableName;
    if (is(w, u"UPDATE") || is(w, u"INSERT") || is(w, u"CREATE")) {
        type = sqlExecute;
    } else if (dialect == sqldMySQL) {
        if (is(w, u"DESC") || is(w, u"DESCRIBE") ||
            (is(w, u"SHOW") && (takeNext(s, p, token, u"TABLES") || takeNext(s, p, token, u"PROCESSLIST"))))
            type = sqlMetaQuery;
    }
    return stkFieldName;
}

}   // namespace

TScriptTokenKind NextScriptToken(const QString &text, qsizetype &pos, QString &token, int section, bool &endOfStatement,
                                 TJSQLType &statementType, int dialect, QChar terminator)
{
    Q_UNUSED(terminator);
    statementType = sqlUnknown;
    token.clear();
    if (pos < 0)
        pos = 0;
    const Lexeme lx = lex(text, pos);
    switch (lx.kind) {
    case Lexeme::End: return stkEnd;
    case Lexeme::Terminator: endOfStatement = true; return stkNone;
    case Lexeme::Comment: token = lx.text; return stkComment;
    case Lexeme::Number: token = lx.text; return stkNumber;
    case Lexeme::Predicate: token = lx.text; return stkPredicate;
    case Lexeme::Quoted:
        token = lx.text;
        if (lx.dotBefore)
            return stkFieldName;
        return lx.dotAfter ? stkTableName : stkValue;
    case Lexeme::Word: break;
    }
    return classify(text, pos, lx, token, section, statementType, dialect);
}

TScriptTokenKind GetScriptToken(const QString &text, qsizetype &pos, QString &token, int section, bool &endOfStatement,
                                TJSQLType &statementType, int dialect, QChar terminator)
{
    token.clear();
    return NextScriptToken(text, pos, token, section, endOfStatement, statementType, dialect, terminator);
}

QList<TScriptToken> ScriptTokens(const QString &text, int dialect)
{
    QList<TScriptToken> tokens;
    qsizetype pos = 0;
    int section = stkNone;
    for (;;) {
        bool eos = false;
        TJSQLType type;
        TScriptToken t;
        // The token starts after what the scanner skips before it.
        while (
            pos < text.size() &&
            (text[pos] == u' ' || text[pos] == u'\n' || text[pos] == u'\r' || text[pos] == u'(' || text[pos] == u','))
            ++pos;
        t.Start = pos;
        t.Kind = NextScriptToken(text, pos, t.Text, section, eos, type, dialect);
        if (t.Kind == stkEnd)
            break;
        t.Length = pos - t.Start;
        if (IsScriptSection(t.Kind))
            section = t.Kind;
        if (eos)
            section = stkNone;
        tokens.append(t);
    }
    return tokens;
}

QList<TSQLScriptStatement> SplitSQLScript(const QString &script, int dialect)
{
    QList<TSQLScriptStatement> statements;
    qsizetype pos = 0, start = 0;
    int section = stkNone;
    TJSQLType kind = sqlUnknown;
    for (;;) {
        const qsizetype before = pos;
        bool eos = false;
        TJSQLType type;
        QString token;
        const TScriptTokenKind k = NextScriptToken(script, pos, token, section, eos, type, dialect);
        if (kind == sqlUnknown)
            kind = type;
        if (IsScriptSection(k))
            section = k;
        if (eos || k == stkEnd) {
            qsizetype end = eos ? before : script.size();
            while (end > start &&
                   (script[end - 1] == u'\n' || script[end - 1] == u'\r' || script[end - 1] == u' ' ||
                    script[end - 1] == u';'))
                --end;
            if (end > start)
                statements.append({script.mid(start, end - start), kind});
            if (k == stkEnd)
                break;
            start = pos;
            section = stkNone;
            kind = sqlUnknown;
        }
    }
    return statements;
}

QString GetTableNameFromSQL(const QString &sql, int dialect)
{
    qsizetype pos = 0;
    int section = stkNone;
    QString token;
    TJSQLType type;
    bool eos = false;
    TScriptTokenKind k;
    do {
        k = NextScriptToken(sql, pos, token, section, eos, type, dialect);
        if (IsScriptSection(k))
            section = k;
    } while (k != stkEnd && k != stkFrom);
    if (k != stkFrom)
        return QString();
    for (;;) {
        k = NextScriptToken(sql, pos, token, section, eos, type, dialect);
        if (k == stkEnd || IsScriptSection(k) || eos)
            return QString();
        if (k == stkTableName || k == stkValue) {
            QString name = token;
            while (pos < sql.size() && sql[pos] == u'.') {
                k = NextScriptToken(sql, pos, token, section, eos, type, dialect);
                if (k == stkEnd)
                    break;
                name += u'.' + token;
            }
            return name;
        }
    }
}
