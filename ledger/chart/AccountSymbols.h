#pragma once
// The two textual forms of an account symbol of the chart of accounts. An
// account is stored as "*|" and its segments joined by "|" (201-01 is
// *|201|01; "*" is the root of every year's tree) and shown with "-"
// between the segments, except among the first characters of the
// synthetic part (the setting "Konta_pierwsze_znaki_bez_separatora",
// default 3), so that a chart grown digit by digit (*|2|0|1|01) shows
// 201-01 too.

#include <QString>

class TPlanKontSymbols {
public:
    static constexpr int DefaultCharsWithoutSeparator = 3;
    static inline const QString CharsWithoutSeparatorSetting = QStringLiteral("Konta_pierwsze_znaki_bez_separatora");

    // The displayed symbol: without the leading "*|" (the rest taken up to
    // 50 characters), "|" shown as "-", and the dashes met while fewer than
    // N non-dash characters have been passed left out; the first dash after
    // N characters ends that, so it and every later one stay. N <= 0 keeps
    // every dash.
    static QString FormatSymbol(const QString &Stored, int N = DefaultCharsWithoutSeparator);
    // The stored symbol of a typed one: Separator (when not empty) becomes
    // "|"; a text of two characters or more gets "*" in front and "|" as its
    // second character unless it has them. Shorter texts come back as they are.
    static QString AccountSymbolToStored(const QString &Text, const QString &Separator);
    // The stored symbol of the account's parent: up to, not including, its
    // last "|"; empty when that "|" is the first character or there is none.
    static QString ParentSymbolOf(const QString &Stored);
    // The level of a stored symbol: the number of "|" in it, the last
    // character not counted (1 for the accounts right under the root).
    static int LevelOf(const QString &Stored);
};
