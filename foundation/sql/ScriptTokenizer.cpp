/*
 * Turns SQL text into classified tokens and uses them to list a text's tokens, to cut a script
 * into statements and to find the first table after FROM. One of two low-level scanners, chosen by
 * dialect, yields a Lexeme; TScriptScanner then names its kind from the dots around it, the
 * keywords and the section, which is the last clause keyword seen. The caller keeps the section
 * and passes it in with each token, since the same word means different things in different
 * clauses. In the MySQL dialect the position travels with an in-code flag, because a position
 * alone does not tell whether it lies inside an executable comment.
 */
#include "sql/ScriptTokenizer.h"

#include "db/SqlLexer.h"
#include "sql/SQLTokenizer.h"

#include <algorithm>

QString ScriptTokenCaption(int kind)
{
    // Indexed directly by TScriptTokenKind, so the order must follow the enum: entry 7 is
    // stkWhere, entry 14 stkEnd. A new kind needs its caption at the same index and a new upper
    // bound in the check below.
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
    // End is the default, so a scanner that reaches the end of the text without a word can return
    // its lexeme as it stands.
    enum Kind { End, Word, Quoted, Comment, Number, Predicate, Terminator } kind = End;
    QString text;
    qsizetype start = 0;      // where the token begins (its "." when one starts it)
    bool dotBefore = false;   // a "." started the token
    bool dotAfter = false;    // a "." follows it
};

// The end of the quoted text at p (just past the closing quote) and its
// content with doubled quotes undone; -1 when it is not closed. In texts a
// backslash escapes the next character, as the server reads them.
qsizetype scanQuoted(QStringView s, qsizetype p, QString &content)
{
    const QChar q = s[p];
    // A backslash is an ordinary character in a back-quoted name, so there only the doubled quote
    // is special.
    const bool backslashEscapes = q != u'`';
    content.clear();
    qsizetype i = p + 1;
    while (i < s.size()) {
        const QChar c = s[i];
        // This test comes before the one for the quote, so an escaped quote cannot close the text.
        // Both characters are kept: 'a\'b' gives a\'b, while 'it''s' gives it's. A backslash that
        // is the last character of the input is taken as ordinary content.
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

// The token at p in the dialects other than MySQL: their own comment forms
// ("#", "/* */" and "//" in all of them).
Lexeme lexGeneric(const QString &s, qsizetype &p)
{
    Lexeme lx;
    const qsizetype n = s.size();
    // -1 means that no word is open. Once it is set, the cases below return the word at a
    // separator without consuming that separator, and the next call reads it.
    qsizetype wordStart = -1;
    bool started = false;
    // Records the start only once, so a token that a dot has begun keeps the position of the dot:
    // in "a.b" the second token starts at 1, not at 2.
    auto begin = [&]() {
        if (!started)
            lx.start = p;
        started = true;
    };
    auto word = [&]() {
        lx.kind = Lexeme::Word;
        lx.text = s.mid(wordStart, p - wordStart);
        return lx;
    };
    // The comment from p to end.
    auto comment = [&](qsizetype end) {
        begin();
        lx.kind = Lexeme::Comment;
        lx.text = s.mid(p, end - p);
        p = end;
        return lx;
    };
    // Stops in front of the line break, which therefore is not part of the comment's text.
    auto lineEnd = [&](qsizetype e) {
        while (e < n && s[e] != u'\n' && s[e] != u'\r')
            ++e;
        return e;
    };
    for (;;) {
        if (p >= n) {
            begin();
            return wordStart >= 0 ? word() : lx;
        }
        const QChar c = s[p];
        const bool inWord = wordStart >= 0;
        switch (c.unicode()) {
        case '\n':
        case '\r':
        case ' ':
        case '(':
        case ',':
            // Brackets that open and commas only separate, like blanks; they are never reported as
            // tokens.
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
            begin();
            if (end < 0) {
                // An open quote is an ordinary character of a word.
                wordStart = p++;
                continue;
            }
            // The position moves past the closing quote before the check for a dot, so dotAfter
            // speaks of the character right behind the quoted text.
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
                // A block comment that is not closed runs to the end of the text.
                const qsizetype e = s.indexOf(QStringLiteral("*/"), p + 2);
                return comment(e < 0 ? n : e + 2);
            }
            // A single slash is an ordinary character, so "a/b" is one word.
            break;
        case '.':
            // The dot is left in place. In "t.id" this call answers "t" with dotAfter, and the
            // next one starts at the dot and answers "id" with dotBefore.
            if (inWord) {
                lx.dotAfter = true;
                return word();
            }
            begin();
            lx.dotBefore = true;
            ++p;
            continue;
        case ';':
            if (inWord)
                return word();
            begin();
            // Takes the whole run of semicolons, blanks and line breaks, so ";;" or "; ;" ends one
            // statement and the position then stands at the first character of the next.
            while (p < n && (s[p] == u'\n' || s[p] == u'\r' || s[p] == u' ' || s[p] == u';'))
                ++p;
            lx.kind = Lexeme::Terminator;
            return lx;
        case '<':
        case '=':
        case '>':
            // These characters make a predicate only when no word is open: "a >= b" gives three
            // tokens, "a>=b" is one word.
            if (!inWord) {
                begin();
                const qsizetype b = p;
                while (p < n && (s[p] == u'<' || s[p] == u'=' || s[p] == u'>'))
                    ++p;
                lx.kind = Lexeme::Predicate;
                lx.text = s.mid(b, p - b);
                return lx;
            }
            break;
        default:
            // A digit starts a number only outside a word, so "t1" stays a word, while "12.5" is
            // read whole as a number.
            if (!inWord && c.isDigit()) {
                begin();
                const qsizetype b = p;
                while (p < n && (s[p].isDigit() || s[p] == u'.'))
                    ++p;
                lx.kind = Lexeme::Number;
                lx.text = s.mid(b, p - b);
                return lx;
            }
            break;
        }
        // Whatever no case has claimed starts a word or extends the open one.
        if (!inWord) {
            begin();
            wordStart = p;
        }
        ++p;
    }
}

// The token at p in the MySQL dialect, over MariaDB's lexemes: comments are
// "#", "-- " and "/* */"; the marks of an executable comment separate tokens
// like blanks (its content is code); every server blank ends a word.
Lexeme lexMariaDB(const QString &s, qsizetype &p, bool &inCode)
{
    Lexeme lx;
    const QStringView text(s);
    TSqlLexer lexer(text, p);
    // The lexer starts in the middle of the text and cannot see an opening mark that lies before
    // p, so the state from the previous call is handed to it.
    lexer.SetInCodeComment(inCode);
    qsizetype wordStart = -1, wordEnd = -1;
    bool started = false;
    auto begin = [&](qsizetype at) {
        if (!started)
            lx.start = at;
        started = true;
    };
    // Position and in-code state are written back from the same lexer; taking them from different
    // ones would make the next call read a closing mark or a comment wrongly.
    auto finish = [&](const TSqlLexer &at) {
        p = at.Pos();
        inCode = at.InCodeComment();
        return lx;
    };
    auto word = [&](const TSqlLexer &at) {
        lx.kind = Lexeme::Word;
        lx.text = s.mid(wordStart, wordEnd - wordStart);
        return finish(at);
    };
    auto isSymbol = [&](const TSqlLexeme &l, QStringView set) {
        return l.Kind == TSqlLexemeKind::Symbol && set.contains(text[l.Start]);
    };
    for (;;) {
        // A copy from before the lexeme is read. When that lexeme ends an open word, the word
        // finishes from this copy, so the lexeme is given back and read again by the next call.
        const TSqlLexer before = lexer;
        const TSqlLexeme l = lexer.Next();
        const bool inWord = wordStart >= 0;
        switch (l.Kind) {
        case TSqlLexemeKind::End: begin(l.Start); return inWord ? word(before) : finish(before);
        case TSqlLexemeKind::Blank:
        case TSqlLexemeKind::LineBreak:
        case TSqlLexemeKind::CodeCommentOpen:
        case TSqlLexemeKind::CodeCommentClose:
            // The marks of an executable comment end a word as blanks do; outside a word the loop
            // goes on, with the lexer having already noted the change of state.
            if (inWord)
                return word(before);
            continue;
        case TSqlLexemeKind::Text:
        case TSqlLexemeKind::QuotedName:
            if (inWord)
                return word(before);
            begin(l.Start);
            // The lexer has fixed where the token ends; scanQuoted serves here only to get the
            // content without its quotes.
            scanQuoted(text, l.Start, lx.text);
            lx.kind = Lexeme::Quoted;
            lx.dotAfter = l.End() < s.size() && s[l.End()] == u'.';
            return finish(lexer);
        case TSqlLexemeKind::LineComment:
        case TSqlLexemeKind::BlockComment:
            if (inWord)
                return word(before);
            begin(l.Start);
            lx.kind = Lexeme::Comment;
            lx.text = lexer.TextOf(l).toString();
            return finish(lexer);
        case TSqlLexemeKind::Number:
            // Inside a word a number simply extends it, through the common code at the end of the
            // loop.
            if (!inWord) {
                begin(l.Start);
                lx.kind = Lexeme::Number;
                lx.text = lexer.TextOf(l).toString();
                return finish(lexer);
            }
            break;
        case TSqlLexemeKind::Word: break;
        case TSqlLexemeKind::Symbol:
            if (isSymbol(l, u"(,")) {
                if (inWord)
                    return word(before);
                continue;
            }
            if (isSymbol(l, u".")) {
                if (inWord) {
                    lx.dotAfter = true;
                    return word(before);
                }
                begin(l.Start);
                lx.dotBefore = true;
                continue;
            }
            if (isSymbol(l, u";")) {
                if (inWord)
                    return word(before);
                begin(l.Start);
                // The lexer advances only after the lexeme read ahead has proved to be a blank or
                // another ";", so it stops in front of the first lexeme of the next statement.
                for (TSqlLexer next = lexer;; lexer = next) {
                    const TSqlLexeme m = next.Next();
                    if (!m.IsSpace() && !isSymbol(m, u";"))
                        break;
                }
                lx.kind = Lexeme::Terminator;
                return finish(lexer);
            }
            if (!inWord && isSymbol(l, u"<=>")) {
                begin(l.Start);
                // Looks ahead on a copy and advances the real lexer only over comparison
                // characters, so "<=" or "<=>" becomes one predicate and the lexeme after it stays
                // unread.
                for (TSqlLexer next = lexer; isSymbol(next.Next(), u"<=>"); next = lexer)
                    lexer.Next();
                lx.kind = Lexeme::Predicate;
                lx.text = s.mid(l.Start, lexer.Pos() - l.Start);
                return finish(lexer);
            }
            break;
        }
        // A word is a run of lexemes with no separator between them, so wordStart is set by the
        // first and wordEnd moves with each one. "a+1" is thus one word, as in the other dialects.
        if (!inWord) {
            begin(l.Start);
            wordStart = l.Start;
        }
        wordEnd = l.End();
    }
}

// Keywords match in any letter case.
bool is(const QString &w, const char16_t *k) { return w.compare(QStringView(k), Qt::CaseInsensitive) == 0; }

// Reads a script token by token, keeping what the next token depends on: the
// position and, in the MySQL dialect, whether it is inside an executable comment.
class TScriptScanner {
public:
    // The text is not copied, so it must outlive the scanner. Starting with inCode false is right
    // at position 0; from a later position in a MySQL text the caller has to supply the state.
    TScriptScanner(const QString &text, qsizetype pos, int dialect, bool inCode = false)
        : m_text(&text),
          m_pos(pos),
          m_dialect(dialect),
          m_inCode(inCode)
    {}

    TScriptTokenKind Next(QString &token, int section, bool &endOfStatement, TJSQLType &statementType,
                          qsizetype *start = nullptr);
    qsizetype Pos() const { return m_pos; }

private:
    Lexeme lex() { return m_dialect == sqldMySQL ? lexMariaDB(*m_text, m_pos, m_inCode) : lexGeneric(*m_text, m_pos); }
    bool takeNext(QString &token, const char16_t *keyword);
    TScriptTokenKind classify(const Lexeme &lx, QString &token, int section, TJSQLType &type);

    // A pointer, not a reference, keeps the scanner assignable, which classify needs when it
    // adopts a scanner that has read ahead.
    const QString *m_text;
    qsizetype m_pos;
    int m_dialect;
    bool m_inCode;
};

// Consumes the next word when it is the given keyword and appends it.
bool TScriptScanner::takeNext(QString &token, const char16_t *keyword)
{
    // Reads ahead on a copy, so a word that does not match leaves this scanner where it was and
    // another keyword can be tried.
    TScriptScanner ahead = *this;
    const Lexeme next = ahead.lex();
    if (next.kind != Lexeme::Word || !is(next.text, keyword))
        return false;
    // The words are joined by one blank whatever stood between them, so the token's text can be
    // shorter than its range in the script.
    token += u' ' + next.text;
    m_pos = ahead.m_pos;
    m_inCode = ahead.m_inCode;
    return true;
}

// Names the kind of an unquoted word; the order of the tests is part of the rules. Dots come
// first, then words bound to a section, then keywords, and what is left is a table name in FROM
// and a field name elsewhere. token begins as the word and grows when a pair such as ORDER BY is
// taken.
TScriptTokenKind TScriptScanner::classify(const Lexeme &lx, QString &token, int section, TJSQLType &type)
{
    const QString &w = lx.text;
    token = w;
    if (w.isEmpty())
        return stkEnd;
    // A dot decides before any keyword does, so in "order.id" neither word is taken for a clause.
    // In "a.b.c" the middle word has dots on both sides and counts as a table.
    if (lx.dotAfter)
        return stkTableName;
    // Stands before the test for a leading dot, so "t.*" in a select list ends in stkAllFields and
    // not in a field name.
    if (w == u"*" && section == stkSelect)
        return stkAllFields;
    if (lx.dotBefore)
        return stkFieldName;
    if (section == stkSelect && is(w, u"DISTINCT"))
        return stkDistinct;
    if (is(w, u"ASC") || is(w, u"ASCENDING"))
        return stkAscending;
    // Limited to ORDER BY because in the MySQL dialect DESC elsewhere is the command that
    // describes a table, handled below.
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
    // The second word is consumed only if it matches. GROUP, FOR or ORDER alone falls through and
    // becomes an ordinary name.
    for (const auto &k : pairs)
        if (is(w, k.first) && takeNext(token, k.second))
            return k.kind;
    if (is(w, u"IS")) {
        if (takeNext(token, u"NULL"))
            return stkIsNull;
        // Two words have to match here, so both are read on a copy that is adopted only when they
        // do. In "IS NOT TRUE" nothing is consumed beyond IS, and NOT is the next token.
        TScriptScanner ahead = *this;
        QString t = token;
        if (ahead.takeNext(t, u"NOT") && ahead.takeNext(t, u"NULL")) {
            *this = ahead;
            token = t;
            return stkIsNotNull;
        }
        return stkValue;
    }
    // Clause keywords have been dealt with above, so every word left in FROM gets this kind,
    // aliases and words such as JOIN included.
    if (section == stkFrom)
        return stkTableName;
    // These words set only the statement's type; the token itself is still answered as a field
    // name. Words not listed leave the type at sqlUnknown.
    if (is(w, u"UPDATE") || is(w, u"INSERT") || is(w, u"CREATE")) {
        type = sqlExecute;
    } else if (m_dialect == sqldMySQL) {
        if (is(w, u"DESC") || is(w, u"DESCRIBE") ||
            (is(w, u"SHOW") && (takeNext(token, u"TABLES") || takeNext(token, u"PROCESSLIST"))))
            type = sqlMetaQuery;
    }
    return stkFieldName;
}

// Reads one lexeme and turns it into a kind; only plain words go on to classify. endOfStatement is
// raised here but never cleared, so a caller that goes on to the next statement has to reset it.
TScriptTokenKind TScriptScanner::Next(QString &token, int section, bool &endOfStatement, TJSQLType &statementType,
                                      qsizetype *start)
{
    statementType = sqlUnknown;
    token.clear();
    if (m_pos < 0)
        m_pos = 0;
    const Lexeme lx = lex();
    if (start)
        *start = lx.start;
    switch (lx.kind) {
    case Lexeme::End: return stkEnd;
    case Lexeme::Terminator: endOfStatement = true; return stkNone;
    case Lexeme::Comment: token = lx.text; return stkComment;
    case Lexeme::Number: token = lx.text; return stkNumber;
    case Lexeme::Predicate: token = lx.text; return stkPredicate;
    // Quoted text never reaches the keyword tests, so a column named `from` does not open a
    // clause. Without a dot it is stkValue, even when it is a back-quoted name.
    case Lexeme::Quoted:
        token = lx.text;
        if (lx.dotBefore)
            return stkFieldName;
        return lx.dotAfter ? stkTableName : stkValue;
    case Lexeme::Word: break;
    }
    return classify(lx, token, section, statementType);
}

// Whether pos lies inside an executable comment of a MySQL text; only a
// text holding one needs the walk from its start.
bool inCodeCommentAt(const QString &text, qsizetype pos, int dialect)
{
    if (dialect != sqldMySQL || (!text.contains(u"/*!") && !text.contains(u"/*M!")))
        return false;
    TSqlLexer lexer(text);
    // The state depends on the marks before pos, so the lexemes are walked from the start until
    // one ends at or beyond it.
    while (lexer.Pos() < pos && lexer.Next().Kind != TSqlLexemeKind::End) {}
    return lexer.InCodeComment();
}

}   // namespace

TScriptTokenKind NextScriptToken(const QString &text, qsizetype &pos, QString &token, int section, bool &endOfStatement,
                                 TJSQLType &statementType, int dialect, QChar terminator)
{
    Q_UNUSED(terminator);
    // Each call builds a new scanner, so the in-code state is worked out again from the text. For
    // a MySQL text with executable comments that is a walk from the start at every call;
    // ScriptTokens and SplitSQLScript avoid it by keeping one scanner.
    TScriptScanner scanner(text, std::max<qsizetype>(pos, 0), dialect, inCodeCommentAt(text, pos, dialect));
    const TScriptTokenKind kind = scanner.Next(token, section, endOfStatement, statementType);
    pos = scanner.Pos();
    return kind;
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
    TScriptScanner scanner(text, 0, dialect);
    int section = stkNone;
    for (;;) {
        bool eos = false;
        TJSQLType type;
        TScriptToken t;
        t.Kind = scanner.Next(t.Text, section, eos, type, &t.Start);
        if (t.Kind == stkEnd)
            break;
        // Measured in the source, not taken from Text: a quoted value counts its quotes, and ".b"
        // has length 2 while its Text is "b".
        t.Length = scanner.Pos() - t.Start;
        if (IsScriptSection(t.Kind))
            section = t.Kind;
        if (eos)
            section = stkNone;
        tokens.append(t);
    }
    return tokens;
}

namespace {

// The length of the statement cut from a script: without its trailing line
// breaks, blanks and ";" (in MySQL every trailing blank of the server's, and
// none inside a comment); 0 when it holds nothing to run. In MySQL a piece of
// blanks and comments only is no statement: the server refuses the empty
// one, and its command-line client sends neither.
qsizetype statementLength(QStringView piece, int dialect)
{
    if (dialect != sqldMySQL) {
        qsizetype end = piece.size();
        // Trims from the end only; "SELECT 1 ;" comes down to 8 characters.
        while (end > 0 &&
               (piece[end - 1] == u'\n' || piece[end - 1] == u'\r' || piece[end - 1] == u' ' || piece[end - 1] == u';'))
            --end;
        return end;
    }
    qsizetype end = 0;
    bool code = false;
    TSqlLexer lexer(piece);
    for (TSqlLexeme l = lexer.Next(); l.Kind != TSqlLexemeKind::End; l = lexer.Next()) {
        // end follows the last lexeme that is not blank, comments included, so a trailing comment
        // stays whole while the blanks after it go.
        if (!l.IsSpace())
            end = l.End();
        code = code || l.IsCode();
    }
    return code ? end : 0;
}

}   // namespace

// Cuts at each terminator and at the end of the text. For "SELECT 1; UPDATE t" the terminator
// starts at 8 and the scanner then stands at 10, which gives "SELECT 1" as sqlQuery and "UPDATE t"
// as sqlExecute.
QList<TSQLScriptStatement> SplitSQLScript(const QString &script, int dialect)
{
    QList<TSQLScriptStatement> statements;
    TScriptScanner scanner(script, 0, dialect);
    qsizetype start = 0;
    int section = stkNone;
    TJSQLType kind = sqlUnknown;
    for (;;) {
        const qsizetype before = scanner.Pos();
        bool eos = false;
        TJSQLType type;
        QString token;
        qsizetype tokenStart = before;
        const TScriptTokenKind k = scanner.Next(token, section, eos, type, &tokenStart);
        // The first type found stays: "INSERT INTO t SELECT 1" is sqlExecute, though SELECT later
        // reports sqlQuery.
        if (kind == sqlUnknown)
            kind = type;
        if (IsScriptSection(k))
            section = k;
        if (eos || k == stkEnd) {
            // The MySQL scanner steps over the marks of an executable comment
            // before a ";" as over blanks; they belong to the statement.
            const qsizetype end = !eos ? script.size() : dialect == sqldMySQL ? tokenStart : before;
            const QStringView piece = QStringView(script).mid(start, std::max<qsizetype>(end - start, 0));
            // A piece with nothing left after trimming is dropped, so a script that ends in ";"
            // gets no empty last statement.
            if (const qsizetype length = statementLength(piece, dialect); length > 0)
                statements.append({piece.left(length).toString(), kind});
            if (k == stkEnd)
                break;
            start = scanner.Pos();
            section = stkNone;
            kind = sqlUnknown;
        }
    }
    return statements;
}

// Scans up to the first FROM, then takes the first name after it. For "SELECT a FROM db.t" it
// reads "db", sees the dot right behind it and answers "db.t". Quoted parts come back without
// their quotes.
QString GetTableNameFromSQL(const QString &sql, int dialect)
{
    TScriptScanner scanner(sql, 0, dialect);
    int section = stkNone;
    QString token;
    TJSQLType type;
    bool eos = false;
    TScriptTokenKind k;
    do {
        k = scanner.Next(token, section, eos, type);
        if (IsScriptSection(k))
            section = k;
    } while (k != stkEnd && k != stkFrom);
    if (k != stkFrom)
        return QString();
    for (;;) {
        k = scanner.Next(token, section, eos, type);
        // A clause keyword before any name gives an empty result; with "FROM (SELECT ..." the
        // bracket is skipped and SELECT stops the search.
        if (k == stkEnd || IsScriptSection(k) || eos)
            return QString();
        // stkValue is accepted because a quoted name without a dot is answered with that kind.
        // Comments have another kind and are passed over.
        if (k == stkTableName || k == stkValue) {
            QString name = token;
            while (scanner.Pos() < sql.size() && sql[scanner.Pos()] == u'.') {
                k = scanner.Next(token, section, eos, type);
                // A dot with nothing after it leaves the name as read so far.
                if (k == stkEnd)
                    break;
                name += u'.' + token;
            }
            return name;
        }
    }
}
