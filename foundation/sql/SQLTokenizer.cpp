#include "sql/SQLTokenizer.h"

#include "sql/SQLTerms_p.h"

namespace {
uint8_t sqlParserDialect = sqldMySQL;
}

uint8_t SQLParserDialect() { return sqlParserDialect; }

void SetSQLParserDialect(uint8_t dialect) { sqlParserDialect = dialect; }

QString SQLDialectName(int dialect)
{
    switch (dialect) {
    case sqldMySQL: return QStringLiteral("MYSQL");
    case sqldPostgres: return QStringLiteral("POSTGRES SQL");
    case sqldInterbase: return QStringLiteral("INTERBASE");
    case sqldMSSQL: return QStringLiteral("MSSQL");
    case sqldOracle: return QStringLiteral("ORACLE");
    case sqldDB2: return QStringLiteral("IBM DB2");
    default: return QStringLiteral("Nieznany");
    }
}

bool IsSQLDelimiter(QChar c)
{
    switch (c.unicode()) {
    case ' ':
    case '.':
    case ':':
    case ';':
    case ',':
    case '+':
    case '-':
    case '<':
    case '>':
    case '/':
    case '*':
    case '%':
    case '^':
    case '=':
    case '(':
    case ')':
    case '[':
    case ']':
    case '|':
    case '&':
    case '~':
    case '#':
    case '$':
    case '\\':
    case '`':
    case '{':
    case '}':
    case '!':
    case '?':
    case '@':
    case '\n':
    case '\r': return true;
    default: return false;
    }
}

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isQuote(QChar c) { return c == u'\'' || c == u'"'; }

// Length of the quoted text at the front, quotes included (all when open).
qsizetype quotedLength(QStringView text)
{
    const QChar q = text[0];
    qsizetype i = 1;
    while (i < text.size()) {
        if (text[i] == u'\\') {
            i += 2;
            continue;
        }
        if (text[i] == q)
            return i + 1;
        ++i;
    }
    return text.size();
}

}   // namespace

int GetNextToken(QStringView &text, QString &token)
{
    SkipBlanks(text);
    token.clear();
    if (text.isEmpty())
        return ttkNone;
    const QChar c = text[0];
    if (IsSQLDelimiter(c)) {
        token = c;
        text = text.mid(1);
        return ttkDelimiter;
    }
    if (isQuote(c)) {
        const qsizetype n = quotedLength(text);
        token = text.left(n).toString();
        text = text.mid(n);
        return ttkQuoted;
    }
    // A tab ends a word as a blank does.
    qsizetype n = 1;
    while (n < text.size() && !IsSQLDelimiter(text[n]) && !isQuote(text[n]) && text[n] != u'\t')
        ++n;
    token = text.left(n).toString();
    text = text.mid(n);
    return c.isDigit() ? ttkNumber : ttkWord;
}

int GetNextTokenSkipLines(QStringView &text, QString &token)
{
    int kind;
    do {
        kind = GetNextToken(text, token);
    } while (kind == ttkDelimiter && (token == u"\n" || token == u"\r"));
    return kind;
}

void PushBackToken(QString &text, const QString &token)
{
    if (!token.isEmpty())
        text.prepend(token);
}

QString UnquoteToken(const QString &token)
{
    if (token.isEmpty() || !isQuote(token[0]))
        return token;
    const QChar q = token[0];
    QString r = token.mid(1);
    if (!r.isEmpty() && r.back() == q)
        r.chop(1);
    return r;
}

void SkipBlanks(QStringView &text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    text = text.mid(i);
}

void SkipBlanksAndLineBreaks(QStringView &text)
{
    qsizetype i = 0;
    while (i < text.size() && (isBlank(text[i]) || text[i] == u'\n' || text[i] == u'\r'))
        ++i;
    text = text.mid(i);
}

void SkipLine(QStringView &text)
{
    qsizetype i = text.indexOf(u'\n');
    if (i < 0)
        i = text.indexOf(u'\r');
    text = i < 0 ? text.mid(text.size()) : text.mid(i + 1);
}

void SkipPast(QStringView &text, QStringView terminator)
{
    const qsizetype i = terminator.isEmpty() ? -1 : text.indexOf(terminator);
    text = i < 0 ? text.mid(text.size()) : text.mid(i + terminator.size());
}

void SkipBlanksAndComments(QStringView &text, int dialect)
{
    for (;;) {
        SkipBlanks(text);
        switch (dialect) {
        case sqldMySQL: {
            // "#", "-- " and "/* */" as the server reads them; an executable
            // comment is code. A line comment goes with its line break.
            TSqlLexer lexer(text);
            const TSqlLexeme l = lexer.Next();
            if (l.Kind == TSqlLexemeKind::Blank) {
                text = text.mid(l.End());
                continue;
            }
            if (l.Kind == TSqlLexemeKind::BlockComment) {
                text = text.mid(l.End());
                continue;
            }
            if (l.Kind == TSqlLexemeKind::LineComment) {
                text = text.mid(l.End());
                SkipLine(text);
                continue;
            }
            break;
        }
        case sqldPostgres:
        case sqldInterbase:
            if (text.startsWith(dialect == sqldPostgres ? u"--" : u"//")) {
                SkipLine(text);
                continue;
            }
            if (text.startsWith(u"/*")) {
                text = text.mid(2);
                SkipPast(text, u"*/");
                continue;
            }
            break;
        default: break;
        }
        return;
    }
}

QString GetNextTerm(QStringView &text, QStringView stop, int dialect, bool skipFirst)
{
    if (skipFirst)
        SkipBlanksAndComments(text, dialect);
    if (dialect == sqldMySQL) {
        SkipBlanks(text);
        if (text.isEmpty() || (!stop.isEmpty() && text.startsWith(stop, Qt::CaseInsensitive)))
            return QString();
        TSqlTermReader reader(text);
        const TSqlTerm term = reader.Next();
        text = text.mid(reader.Pos());
        return term.Text;
    }
    if (text.isEmpty() || (!stop.isEmpty() && text.startsWith(stop, Qt::CaseInsensitive)))
        return QString();
    QString token;
    GetNextToken(text, token);
    if (token != u"(" && token != u"[")
        return token;
    const QChar open = token[0];
    const QChar close = open == u'(' ? u')' : u']';
    QString term = token;
    int depth = 1;
    while (depth > 0 && !text.isEmpty()) {
        const bool blank = isBlank(text[0]);
        if (GetNextToken(text, token) == ttkNone)
            break;
        if (blank)
            term += u' ';
        term += token;
        if (token.size() == 1) {
            if (token[0] == open)
                ++depth;
            else if (token[0] == close)
                --depth;
        }
    }
    return term;
}
