/*
 * Builds changed copies of texts and answers simple questions about them. Arguments are taken by
 * constant reference and results are returned, except that ExtractMarkedList fills the caller's
 * list. The larger routines rest on a few small ones: JoinNonEmpty for joining, RepeatChar for
 * padding and AllCharsIn for character classes, so a change to the edge cases of these reaches
 * their callers. Characters are handled as single QChar units.
 */
#include "text/TextRoutines.h"

#include <QRegularExpression>
#include <algorithm>

QString JoinNonEmpty(const QString &a, const QString &b, const QString &sep)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + sep + b;
}

QString JoinLines(const QStringList &lines, const QString &sep)
{
    // The separator is added only between two non-empty parts: "a", "", "b" with "; " give "a; b".
    QString out;
    for (const QString &line : lines)
        out = JoinNonEmpty(out, line, sep);
    return out;
}

QString SpaceOutLetters(const QString &s, int gap)
{
    if (s.isEmpty())
        return s;
    const QString blanks = gap > 0 ? QString(gap, QLatin1Char(' ')) : QString();
    QString out;
    // Room for one gap per character, which is one gap more than gets written, so appending needs
    // no regrowth.
    out.reserve(s.size() * (1 + blanks.size()));
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (i > 0)
            out += blanks;
        out += s[i];
    }
    return out;
}

QString SemicolonsToLines(const QString &s)
{
    QString out = s;
    return out.replace(QLatin1Char(';'), QLatin1String("\r\n"));
}

QString LinesToSemicolons(const QString &s)
{
    // Only the CR LF pair is replaced; a lone CR or LF stays as it is.
    QString out = s;
    return out.replace(QLatin1String("\r\n"), QLatin1String(";"));
}

QStringList TextToLines(const QString &text)
{
    // CR LF stands first among the alternatives, so the pair counts as one break. With the single
    // characters first, it would split twice and add an empty line.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(breaks);
    // Only one empty last line is dropped: "a\n\n" gives "a" and "". An empty text splits into one
    // empty piece, so it ends up as no lines at all.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString TextBeforeSemicolon(const QString &s)
{
    const qsizetype p = s.indexOf(QLatin1Char(';'));
    return p < 0 ? s : s.left(p);
}

void ExtractMarkedList(const QString &s, const QString &open, const QString &close, QStringList &list,
                       bool allowDuplicates)
{
    // Cleared before the marks are checked, so old entries never survive a call.
    list.clear();
    if (open.isEmpty() || close.isEmpty())
        return;
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = s.indexOf(open, from);
        if (start < 0)
            return;
        const qsizetype pieceStart = start + open.size();
        const qsizetype stop = s.indexOf(close, pieceStart);
        // An Open mark without a later Close mark ends the search and adds nothing.
        if (stop < 0)
            return;
        const QString piece = s.mid(pieceStart, stop - pieceStart);
        if (allowDuplicates || !list.contains(piece, Qt::CaseInsensitive))
            list << piece;
        // Continues behind the Close mark, so that mark cannot open the next piece. With "#" as
        // both marks, "#a#b#c#" gives "a" and "c", but not "b".
        from = stop + close.size();
    }
}

void ExtractMarkedNames(const QString &s, const QString &mark, QStringList &list, bool allowDuplicates)
{
    ExtractMarkedList(s, mark, mark, list, allowDuplicates);
}

bool ContainsText(const QString &s, const QString &sub, bool caseSensitive)
{
    if (sub.isEmpty())
        return false;
    if (caseSensitive)
        return s.contains(sub);
    return s.toUpper().contains(sub.toUpper());
}

bool ContainsAnyOf(const QString &s, const QString &list, bool caseSensitive)
{
    if (s.isEmpty() || list.isEmpty())
        return false;
    const QStringList items = list.split(QLatin1Char(';'));
    // Empty elements, as in "a;;b", are rejected by ContainsText, so a stray ";" does not make
    // every text match.
    return std::any_of(items.begin(), items.end(),
                       [&](const QString &item) { return ContainsText(s, item, caseSensitive); });
}

QString ReplaceAllText(const QString &s, const QString &oldText, const QString &newText)
{
    // QString::replace with an empty search text would insert newText between the characters,
    // hence the early return.
    if (oldText.isEmpty())
        return s;
    QString out = s;
    return out.replace(oldText, newText, Qt::CaseSensitive);
}

QString ReplaceChar(const QString &s, QChar oldCh, QChar newCh)
{
    QString out = s;
    return out.replace(oldCh, newCh);
}

QString ReplaceCharsInSet(const QString &s, const QString &set, QChar newCh)
{
    QString out = s;
    for (QChar &c : out)
        if (set.contains(c))
            c = newCh;
    return out;
}

QString ReplaceCharRun(const QString &s, QChar oldCh, QChar newCh, int from)
{
    QString out = s;
    // Turns the 1-based position into an index. Values below 1 are raised to 1, because a negative
    // index would make indexOf count from the end.
    qsizetype i = out.indexOf(oldCh, std::max(from, 1) - 1);
    if (i < 0)
        return out;
    // Stops at the first other character, so later runs stay: "a00b0" with "0" to "x" from 1 gives
    // "axxb0".
    while (i < out.size() && out[i] == oldCh)
        out[i++] = newCh;
    return out;
}

QString RemoveChar(const QString &s, QChar ch)
{
    QString out = s;
    return out.remove(ch);
}

QString RemoveCharsInSet(const QString &s, const QString &set)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s)
        if (!set.contains(c))
            out += c;
    return out;
}

QString DigitsOnly(const QString &s)
{
    QString out;
    // Compares with '0' to '9' directly, so digits of other scripts are dropped as well.
    for (const QChar c : s)
        if (c.unicode() >= '0' && c.unicode() <= '9')
            out += c;
    return out;
}

QString DeleteSubstring(const QString &sub, const QString &s)
{
    // An empty sub counts as not found and leaves the text unchanged.
    const qsizetype p = sub.isEmpty() ? -1 : s.indexOf(sub);
    return p < 0 ? s : s.left(p) + s.mid(p + sub.size());
}

QString TrimLeftText(const QString &s)
{
    qsizetype i = 0;
    // Everything up to code 32 goes, tabs and line breaks included; a no-break space (code 160)
    // stays.
    while (i < s.size() && s[i].unicode() <= ' ')
        ++i;
    return s.mid(i);
}

QString TrimLeftChar(const QString &s, QChar ch)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == ch)
        ++i;
    return s.mid(i);
}

QString StripLeadingZeros(const QString &s)
{
    // Keeps a single "0" readable as a number; longer texts made of zeros alone do become empty.
    if (s.size() < 2)
        return s;
    return TrimLeftChar(s, QLatin1Char('0'));
}

QString CapitalizeFirst(const QString &s)
{
    if (s.isEmpty())
        return s;
    return s.left(1).toUpper() + s.mid(1);
}

QString UpperPolishDiacritics(const QString &s)
{
    // The two texts are paired by position, so they must keep the same order and length: "ł" at
    // index 3 becomes "Ł" at index 3.
    static const QString small = QStringLiteral("ąćęłńóśżź");
    static const QString capital = QStringLiteral("ĄĆĘŁŃÓŚŻŹ");
    QString out = s;
    for (QChar &c : out) {
        const qsizetype k = small.indexOf(c);
        if (k >= 0)
            c = capital[k];
    }
    return out;
}

QString UnderscoreToEmpty(const QString &s) { return s == QLatin1String("_") ? QString() : s; }

QString EmptyToUnderscore(const QString &s) { return s.isEmpty() ? QStringLiteral("_") : s; }

QString EscapePercentSigns(const QString &s)
{
    QString out = s;
    // All signs are doubled first and the listed forms then restored: "50% of %s" becomes "50%% of
    // %%s" and ends as "50%% of %s". The restoring is case-sensitive and needs the letter right
    // behind the signs.
    out.replace(QLatin1String("%"), QLatin1String("%%"));
    for (const char *letter : {"d", "u", "e", "f", "g", "n", "m", "p", "s", "w"})
        out.replace(QLatin1String("%%") + QLatin1String(letter), QLatin1String("%") + QLatin1String(letter));
    return out;
}

// Zero and negative counts give an empty text; the mask builders in NumberText.cpp rely on this
// for their decimals.
QString RepeatChar(QChar ch, int n) { return n > 0 ? QString(n, ch) : QString(); }

QString PadLeftTo(QChar ch, const QString &s, int width)
{
    // A text already at or over the width is returned whole; cutting is left to FitLeft and
    // FitRight.
    return s.size() >= width ? s : RepeatChar(ch, width - int(s.size())) + s;
}

QString PadRightTo(QChar ch, const QString &s, int width)
{
    return s.size() >= width ? s : s + RepeatChar(ch, width - int(s.size()));
}

QString PadRightBlanks(const QString &s, int width) { return PadRightTo(QLatin1Char(' '), s, width); }

QString PadLeft(const QString &s, int width, QChar ch) { return s.isEmpty() ? s : PadLeftTo(ch, s, width); }

QString FitLeft(const QString &s, int width, QChar ch)
{
    // QString::left with a negative count returns the whole text, so the width is raised to 0
    // first and the result is then empty.
    width = std::max(width, 0);
    return s.size() > width ? s.left(width) : PadRightTo(ch, s, width);
}

QString FitRight(const QString &s, int width, QChar ch)
{
    width = std::max(width, 0);
    // Keeps the end of a long text: width 3 turns "12345" into "345", and "7" padded with "0" into
    // "007".
    return s.size() > width ? s.right(width) : PadLeftTo(ch, s, width);
}

bool AllCharsIn(const QString &s, const QString &allowed)
{
    return std::all_of(s.begin(), s.end(), [&](QChar c) { return allowed.contains(c); });
}

// Looks at the characters only: an empty text and ",,." both pass, so true does not mean that the
// text can be parsed.
bool IsNumericText(const QString &s) { return AllCharsIn(s, QStringLiteral("0123456789,.")); }

bool IsSignedNumericText(const QString &s) { return AllCharsIn(s, QStringLiteral("0123456789,.-")); }

bool IsAllDigits(const QString &s)
{
    // True for an empty text; callers that need at least one digit must test for that themselves.
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; });
}
