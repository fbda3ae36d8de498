#include "db/SqlLexer.h"

bool IsSqlSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= 0x09 && u <= 0x0D);
}

bool IsSqlNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'$' ||
        u >= 0x80;
}

namespace {

bool isDigit(QStringView t, qsizetype i) { return i < t.size() && t[i] >= u'0' && t[i] <= u'9'; }

// The end of the quoted text or name that starts at i (all of it when open).
qsizetype quotedEnd(QStringView t, qsizetype i)
{
    const QChar q = t[i];
    const bool escapes = q != u'`';
    const qsizetype n = t.size();
    for (qsizetype j = i + 1; j < n;) {
        if (escapes && t[j] == u'\\') {
            j += 2;
        } else if (t[j] != q) {
            ++j;
        } else if (j + 1 < n && t[j + 1] == q) {
            j += 2;
        } else {
            return j + 1;
        }
    }
    return n;
}

// The end of a line comment starting at i: before the LF (and the CR of a
// CR LF) that ends its line. The server ends it at LF only.
qsizetype lineCommentEnd(QStringView t, qsizetype i)
{
    const qsizetype lf = t.indexOf(u'\n', i);
    if (lf < 0)
        return t.size();
    return lf > i && t[lf - 1] == u'\r' ? lf - 1 : lf;
}

// The end of a "/* */" comment whose text starts at i (just past "/*"),
// allowing the given number of nested comments.
qsizetype blockCommentEnd(QStringView t, qsizetype i, int nested)
{
    const qsizetype n = t.size();
    while (i < n) {
        if (nested > 0 && t[i] == u'/' && i + 1 < n && t[i + 1] == u'*') {
            i = blockCommentEnd(t, i + 2, nested - 1);
            continue;
        }
        if (t[i] == u'*' && i + 1 < n && t[i + 1] == u'/')
            return i + 2;
        ++i;
    }
    return n;
}

// "--" starts a comment when a blank or a control character (or the end)
// follows it.
bool dashesStartComment(QStringView t, qsizetype i)
{
    if (i + 1 >= t.size() || t[i] != u'-' || t[i + 1] != u'-')
        return false;
    if (i + 2 >= t.size())
        return true;
    const char16_t c = t[i + 2].unicode();
    return IsSqlSpace(QChar(c)) || c < 0x20 || c == 0x7F;
}

}   // namespace

TSqlLexeme TSqlLexer::Next()
{
    const QStringView t = m_text;
    const qsizetype n = t.size();
    const qsizetype p = m_pos;
    TSqlLexeme l;
    l.Start = p;
    auto take = [&](TSqlLexemeKind kind, qsizetype end) {
        l.Kind = kind;
        l.Length = end - p;
        m_pos = end;
        return l;
    };
    if (p >= n)
        return l;
    const QChar c = t[p];
    switch (c.unicode()) {
    case ' ':
    case '\t':
    case '\v':
    case '\f': {
        qsizetype e = p + 1;
        while (e < n && (t[e] == u' ' || t[e] == u'\t' || t[e] == u'\v' || t[e] == u'\f'))
            ++e;
        return take(TSqlLexemeKind::Blank, e);
    }
    case '\r': return take(TSqlLexemeKind::LineBreak, p + 1 < n && t[p + 1] == u'\n' ? p + 2 : p + 1);
    case '\n': return take(TSqlLexemeKind::LineBreak, p + 1);
    case '\'':
    case '"': return take(TSqlLexemeKind::Text, quotedEnd(t, p));
    case '`': return take(TSqlLexemeKind::QuotedName, quotedEnd(t, p));
    case '#': return take(TSqlLexemeKind::LineComment, lineCommentEnd(t, p));
    case '-':
        if (dashesStartComment(t, p))
            return take(TSqlLexemeKind::LineComment, lineCommentEnd(t, p));
        break;
    case '*':
        if (m_inCodeComment && p + 1 < n && t[p + 1] == u'/') {
            m_inCodeComment = false;
            return take(TSqlLexemeKind::CodeCommentClose, p + 2);
        }
        break;
    case '/': {
        if (p + 1 >= n || t[p + 1] != u'*')
            break;
        const bool maria = p + 3 < n && t[p + 2] == u'M' && t[p + 3] == u'!';
        if (!maria && !(p + 2 < n && t[p + 2] == u'!'))
            return take(TSqlLexemeKind::BlockComment, blockCommentEnd(t, p + 2, 0));
        qsizetype e = p + (maria ? 4 : 3);
        // A version is five or six digits; fewer are code.
        if (isDigit(t, e) && isDigit(t, e + 1) && isDigit(t, e + 2) && isDigit(t, e + 3) && isDigit(t, e + 4)) {
            const qsizetype digits = isDigit(t, e + 5) ? 6 : 5;
            const int version = t.mid(e, digits).toInt();
            // MySQL 5.7 and later versions are skipped by every MariaDB.
            if (!maria && version >= 50700 && version <= 99999)
                return take(TSqlLexemeKind::BlockComment, blockCommentEnd(t, e + digits, 1));
            e += digits;
        }
        m_inCodeComment = true;
        return take(TSqlLexemeKind::CodeCommentOpen, e);
    }
    default: break;
    }
    if (isDigit(t, p)) {
        qsizetype e = p + 1;
        bool decimal = true;   // digits and a point so far: an exponent may carry a sign
        while (e < n) {
            if (decimal && (t[e] == u'e' || t[e] == u'E') && e + 2 < n && (t[e + 1] == u'+' || t[e + 1] == u'-') &&
                isDigit(t, e + 2)) {
                e += 3;
            } else if (IsSqlNameChar(t[e]) || (t[e] == u'.' && isDigit(t, e + 1))) {
                decimal = decimal && (isDigit(t, e) || t[e] == u'.');
                ++e;
            } else {
                break;
            }
        }
        return take(TSqlLexemeKind::Number, e);
    }
    if (IsSqlNameChar(c)) {
        qsizetype e = p + 1;
        while (e < n && IsSqlNameChar(t[e]))
            ++e;
        return take(TSqlLexemeKind::Word, e);
    }
    return take(TSqlLexemeKind::Symbol, p + 1);
}
