/*
 * Finds characters, marks and words in a text and cuts it at the places found. Qt's searches count
 * from 0 and answer -1 for a miss; the functions that report positions add 1, which turns a miss
 * into 0. CutDelimited and TextBetweenMarks build on FindDelimited, FindCharRun builds on
 * FindCharFrom, and the three word functions share one scanner, forEachWord.
 */
#include "text/TextSearch.h"

#include <algorithm>

void SplitAtSubstring(const QString &sep, const QString &s, QString &head, QString &tail)
{
    // An empty sep is treated as missing; indexOf would otherwise find it at index 0.
    const qsizetype p = sep.isEmpty() ? -1 : s.indexOf(sep);
    if (p < 0) {
        head = s;
        tail.clear();
        return;
    }
    // s is read again after head is assigned, so head must not be the same string object as s.
    head = s.left(p);
    tail = s.mid(p + sep.size());
}

bool SplitAtChar(const QString &s, QChar ch, QString &head, QString &tail)
{
    const qsizetype p = s.indexOf(ch);
    if (p < 0)
        return false;
    head = s.left(p);
    tail = s.mid(p + 1);
    return true;
}

QString TextBeforeChar(const QString &s, QChar ch)
{
    const qsizetype p = s.indexOf(ch);
    return p < 0 ? s : s.left(p);
}

QString TextAfterChar(const QString &s, QChar ch)
{
    const qsizetype p = s.indexOf(ch);
    return p < 0 ? QString() : s.mid(p + 1);
}

// The search for b starts behind the first a: "x(ab)c" gives "ab". Without a the result is empty;
// without b it is everything after a.
QString TextBetweenChars(const QString &s, QChar a, QChar b) { return TextBeforeChar(TextAfterChar(s, a), b); }

bool FindDelimited(const QString &start, const QString &stop, const QString &s, QString &piece, int &startPos,
                   int &stopPos)
{
    startPos = start.isEmpty() ? 0 : int(s.indexOf(start)) + 1;
    // Searched from the beginning of s, not from startPos, so the first Stop may lie before Start.
    stopPos = stop.isEmpty() ? 0 : int(s.indexOf(stop)) + 1;
    piece.clear();
    if (startPos == 0 || stopPos == 0)
        return false;
    // In "a<b>c" the positions are 2 and 4 and the piece is "<b>". With Stop before Start the
    // piece stays empty, but the result is still true.
    if (stopPos >= startPos)
        piece = s.mid(startPos - 1, stopPos - startPos + 1);
    return true;
}

bool CutDelimited(const QString &start, const QString &stop, const QString &s, QString &piece, QString &rest)
{
    int startPos, stopPos;
    rest = s;
    if (!FindDelimited(start, stop, s, piece, startPos, stopPos))
        return false;
    // An empty piece removes nothing, so rest then equals s although the function returns true.
    rest.remove(startPos - 1, piece.size());
    return true;
}

QString TextBetweenMarks(const QString &start, const QString &stop, const QString &s)
{
    QString piece;
    int a, b;
    // A piece shorter than two characters has no inside; this covers reversed marks and marks at
    // the same position.
    if (!FindDelimited(start, stop, s, piece, a, b) || piece.size() < 2)
        return QString();
    return piece.mid(1, piece.size() - 2);
}

int FindCharFrom(const QString &s, QChar ch, int from)
{
    if (from > s.size())
        return 0;
    const qsizetype p = s.indexOf(ch, std::max(from, 1) - 1);
    // A miss gives the length plus one, unlike the 0 for a start beyond the end, so callers must
    // tell the two apart.
    return p < 0 ? int(s.size()) + 1 : int(p) + 1;
}

int FindCharBackFrom(const QString &s, QChar ch, int from)
{
    // Positions below 1 must be stopped here, since lastIndexOf takes a negative index as counted
    // from the end.
    if (from > s.size() || from < 1)
        return 0;
    return int(s.lastIndexOf(ch, from - 1)) + 1;
}

void FindCharRun(const QString &s, QChar ch, int &pos, QString &run, int &after)
{
    const int p = FindCharFrom(s, ch, pos);
    // Both ways FindCharFrom reports a miss are merged into one result.
    if (p == 0 || p > s.size()) {
        pos = int(s.size()) + 1;
        run.clear();
        after = pos;
        return;
    }
    pos = p;
    int end = p;   // 1-based position of the last Ch of the run
    // s[end] counts from 0 and so is the character just behind 1-based position end. In "ab--c"
    // the run starts at 3, end stops at 4 and after becomes 5.
    while (end < s.size() && s[end] == ch)
        ++end;
    run = s.mid(p - 1, end - p + 1);
    after = end + 1;
}

int CountCharExceptLast(const QString &s, QChar ch)
{
    // The empty case is handled apart because the length minus one would be negative. "a;b;" with
    // ";" counts 1.
    return s.isEmpty() ? 0 : int(QStringView(s).left(s.size() - 1).count(ch));
}

namespace {
// Calls visit(start index, length) for each word until it answers false.
template <class Visit> void forEachWord(const QString &s, const QString &delims, Visit visit)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        // Skips whole runs of delimiters, so leading, doubled and trailing ones make no empty
        // words.
        while (i < n && delims.contains(s[i]))
            ++i;
        if (i >= n)
            return;
        const qsizetype start = i;
        while (i < n && !delims.contains(s[i]))
            ++i;
        if (!visit(start, i - start))
            return;
    }
}
}   // namespace

int CountWords(const QString &s, const QString &delims)
{
    int count = 0;
    forEachWord(s, delims, [&](qsizetype, qsizetype) {
        ++count;
        return true;
    });
    return count;
}

int NthWordPosition(int n, const QString &s, const QString &delims)
{
    // pos stays 0 when n is below 1 or beyond the last word. For "a,,b" with "," the second word
    // is at position 4.
    int count = 0, pos = 0;
    forEachWord(s, delims, [&](qsizetype start, qsizetype) {
        if (++count == n) {
            pos = int(start) + 1;
            return false;
        }
        return true;
    });
    return pos;
}

QString NthWord(int n, const QString &s, const QString &delims)
{
    int count = 0;
    QString word;
    forEachWord(s, delims, [&](qsizetype start, qsizetype len) {
        if (++count == n) {
            word = s.mid(start, len);
            return false;
        }
        return true;
    });
    return word;
}

bool IsPrefixOfEither(const QString &a, const QString &b)
{
    // An empty text is a prefix of everything, so this case has to be settled before the
    // comparison; two empty texts count as matching.
    if (a.isEmpty() != b.isEmpty())
        return false;
    return a.size() <= b.size() ? b.startsWith(a) : a.startsWith(b);
}

bool TextsEqualNoCase(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    // Only A to Z are folded, so "Ą" and "ą" count as different.
    auto lower = [](char16_t c) { return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c; };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (lower(a[i].unicode()) != lower(b[i].unicode()))
            return false;
    return true;
}
