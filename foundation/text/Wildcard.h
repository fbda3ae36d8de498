#pragma once
// Case-insensitive wildcard match (letters A..Z): "?" one character, "*" any
// run, "[abc]", "[a-z]" and the negated "[!a-z]" or "[^a-z]" one character of
// a set. A set that is empty, unclosed or ends in a dangling "-" fails the
// match. After a "*" the text is scanned to the first character equal to the
// next pattern character and the rest is matched from there only: no later
// position is tried, so "*ab" does not match "aab". A "?" that ends the
// pattern right after a "*" is compared as a plain character. There is no
// escape character.

#include <QString>

bool MatchesWildcard(const QString &pattern, const QString &s);
