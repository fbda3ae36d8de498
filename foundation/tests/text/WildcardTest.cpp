/*
 * Runs MatchesWildcard over one table of patterns and texts, covering "*", "?", sets, letter case
 * and broken sets.
 */
#include "text/Wildcard.h"

#include <gtest/gtest.h>

TEST(Wildcard, MatchTable)
{
    // A "*" stops at the first character that fits what follows and does not try a later one.
    // "*.xml" therefore fails on "plik.bak.xml": the star ends at the first dot, and "x" then
    // meets "b". Case is ignored for ASCII letters only, so "ą*" does not match "Ą".
    struct {
        const char *pattern, *text;
        bool match;
    } cases[] = {
        {"a*B?", "AxxbC", true},
        {"[!a-c]*", "dog", true},
        {"[!a-c]*", "cat", false},
        {"[^a-c]*", "dog", true},
        {"", "", true},
        {"", "a", false},
        {"*", "", true},
        {"*", "anything", true},
        {"?", "", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"abc", "ABC", true},
        {"abc", "abcd", false},
        {"*.xml", "plik.xml", true},
        {"*.xml", "plik.bak.xml", false},
        {"*ab", "aab", false},
        {"*ab", "xab", true},
        {"[a-c]x", "Bx", true},
        {"[c-a]x", "bx", false},
        {"[abc]", "d", false},
        {"[abc]", "c", true},
        {"a*[0-9]", "ax7", false},
        {"a*[0-9]", "a7", true},
        // Broken sets fail whatever the text.
        {"a[bc", "ab", false},
        {"a[bc", "a", false},
        {"[]", "a", false},
        {"[!]", "a", false},
        {"[a-]", "a", false},
        {"[a-", "a", false},
        // After "*" the "?"s take one character each; a last "?" right after "*" is a plain character.
        {"a*??c", "abxc", true},
        {"a*?", "abc", false},
        {"a*?", "ab?", true},
        {"a**", "a", false},
        {"a*", "a", true},
        {"ą*", "Ą", false},
        {"ą*", "ąx", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MatchesWildcard(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text)), c.match)
            << c.pattern << " / " << c.text;
}
