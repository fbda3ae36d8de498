/*
 * Tests a text against a pattern with "?", "*" and bracketed sets. MatchesWildcard lowers the
 * letters A to Z in both, then walks them from left to right with one index each. At a "[" it
 * hands its pattern index to matchSet, which moves it behind the set while the caller advances the
 * text.
 */
#include "text/Wildcard.h"

namespace {
QString lowerAscii(const QString &s)
{
    QString out = s;
    for (QChar &c : out)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

// Broken marks a malformed set; the caller treats it like NoMatch, so the whole match fails.
enum class SetResult { Match, NoMatch, Broken };

// Tests c against the set that opens at p[i] == '['; i moves past its ']'.
SetResult matchSet(const QString &p, qsizetype &i, QChar c)
{
    const qsizetype n = p.size();
    ++i;
    bool negate = false;
    if (i < n && (p[i] == QLatin1Char('!') || p[i] == QLatin1Char('^'))) {
        negate = true;
        ++i;
    }
    // Because of this test "]" cannot be the first member of a set, not even after "!" or "^".
    if (i >= n || p[i] == QLatin1Char(']'))
        return SetResult::Broken;   // empty or unclosed
    bool found = false;
    // Runs on after a hit, since i must reach the closing bracket and a malformed rest must still
    // be noticed.
    while (i < n && p[i] != QLatin1Char(']')) {
        const QChar lo = p[i];
        if (i + 1 < n && p[i + 1] == QLatin1Char('-')) {
            if (i + 2 >= n || p[i + 2] == QLatin1Char(']'))
                return SetResult::Broken;   // dangling "-"
            const QChar hi = p[i + 2];
            // Both ends belong to the range; one written backwards, such as "[c-a]", contains
            // nothing.
            if (lo <= c && c <= hi)
                found = true;
            i += 3;
        } else {
            if (lo == c)
                found = true;
            ++i;
        }
    }
    if (i >= n)
        return SetResult::Broken;
    ++i;   // past ']'
    // For "[!0-9]" and "x", found is false and negate is true, so the set matches.
    return found != negate ? SetResult::Match : SetResult::NoMatch;
}
}   // namespace

bool MatchesWildcard(const QString &pattern, const QString &text)
{
    const QString p = lowerAscii(pattern);
    const QString s = lowerAscii(text);
    const qsizetype pn = p.size(), sn = s.size();
    qsizetype i = 0, j = 0;
    while (i < pn) {
        if (j >= sn)
            return i == pn - 1 && p[i] == QLatin1Char('*');
        const QChar c = p[i];
        if (c == QLatin1Char('?')) {
            ++i;
            ++j;
        } else if (c == QLatin1Char('[')) {
            if (matchSet(p, i, s[j]) != SetResult::Match)
                return false;
            ++j;
        } else if (c == QLatin1Char('*')) {
            ++i;
            while (i < pn && (p[i] == QLatin1Char('*') || (p[i] == QLatin1Char('?') && i != pn - 1))) {
                if (p[i] == QLatin1Char('?')) {
                    if (j >= sn)
                        return false;   // "?" needs a character
                    ++j;
                }
                ++i;
            }
            // A closing "*" accepts whatever is left of the text: "a*" matches "abc".
            if (i >= pn)
                return true;
            if (p[i] != QLatin1Char('[')) {
                while (j < sn && s[j] != p[i])
                    ++j;
                if (j >= sn)
                    return false;
            }
        } else {
            if (s[j] != c)
                return false;
            ++i;
            ++j;
        }
    }
    // The pattern is used up, so the text must be too: "ab" does not match "abc".
    return j == sn;
}
