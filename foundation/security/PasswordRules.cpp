/*
 * Tests a password against four fixed character sets and a length range. CheckPasswordRules goes
 * through every rule and gathers the messages, while PasswordClasses only reports which sets
 * occur. Both use hasAnyOf on the same sets, so they agree on what counts as a capital or a
 * special character.
 */
#include "security/PasswordRules.h"

#include <algorithm>

namespace {
const QString Capitals = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString Smalls = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
const QString Digits = QStringLiteral("1234567890");
const QString Specials = QStringLiteral("!@#$%^&*()_-.?[]<>");

bool hasAnyOf(const QString &s, const QString &set)
{
    // An empty text has no character of any set, so an empty password breaks all four class rules
    // below.
    return std::any_of(s.begin(), s.end(), [&](QChar c) { return set.contains(c); });
}
}   // namespace

bool CheckPasswordRules(const QString &s, QString &messages, int minLen, int maxLen)
{
    messages.clear();
    bool good = true;
    auto add = [&](const QString &line) {
        messages += line + QLatin1Char('\r');
        good = false;
    };
    if (maxLen >= 0 && s.size() > maxLen)
        add(QStringLiteral("Ciąg jest za długi"));
    else if (s.size() < minLen)
        add(QStringLiteral("Ciąg jest za krótki"));
    if (!hasAnyOf(s, Capitals))
        add(QStringLiteral("Ciąg nie zawiera dużej litery"));
    if (!hasAnyOf(s, Smalls))
        add(QStringLiteral("Ciąg nie zawiera małej litery"));
    if (!hasAnyOf(s, Digits))
        add(QStringLiteral("Ciąg nie zawiera cyfry"));
    if (!hasAnyOf(s, Specials))
        add(QStringLiteral("Ciąg nie zawiera znaku specjalnego"));
    const QString allowed = Capitals + Smalls + Digits + Specials;
    // The sets hold no Polish letters: "Zażółć1!" has all four classes, yet is refused here for
    // "ż", "ó", "ł" and "ć".
    if (!std::all_of(s.begin(), s.end(), [&](QChar c) { return allowed.contains(c); }))
        add(QStringLiteral("Ciąg zawiera niedozwolone znaki "));
    return good;
}

QString PasswordClasses(const QString &s)
{
    QString classes;
    if (hasAnyOf(s, Capitals))
        classes += u'U';
    if (hasAnyOf(s, Smalls))
        classes += u'L';
    if (hasAnyOf(s, Digits))
        classes += u'D';
    if (hasAnyOf(s, Specials))
        classes += u'S';
    return classes;
}
