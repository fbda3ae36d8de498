/*
 * Escapes in two passes: the first counts the characters that need a backslash, the second builds
 * the result in a buffer reserved at its exact final size.
 */
#include "sql/MySQLEscape.h"

QString EscapeMySQLString(const QString &text)
{
    qsizetype extra = 0;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 0:
        case '\n':
        case '\r':
        case 26:
        case '"':
        case '\'':
        case '\\': ++extra; break;
        default: break;
        }
    }
    // Text with nothing to escape comes back as it is, with no new string built.
    if (extra == 0)
        return text;
    QString r;
    r.reserve(text.size() + extra);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 0: r += u"\\0"; break;
        case '\n': r += u"\\n"; break;
        case '\r': r += u"\\r"; break;
        case 26: r += u"\\Z"; break;
        case '"': r += u"\\\""; break;
        case '\'': r += u"\\'"; break;
        case '\\': r += u"\\\\"; break;
        default: r += c; break;
        }
    }
    return r;
}
