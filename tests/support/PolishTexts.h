/*
 * GeneratePolishTexts() starts from a fixed list of awkward texts and adds random ones until the
 * count is reached. FillTextTable() writes such a list to a server table after AsServerHolds() has
 * replaced what the code page lacks. The row id is the position in the list, so a row the server
 * returns leads back to its text.
 */
#pragma once
// Texts like those a Polish firm's data holds, for comparing the client's
// text collation with the server's: Polish and foreign letters in both cases,
// digits, punctuation, document numbers, names, case variants, trailing
// blanks and tabs, and characters Windows-1250 lacks (the server holds them
// as "?"). The same seed gives the same texts.

#include "core/Cp1250.h"
#include "db/SqlConnection.h"

#include <QStringList>
#include <random>

// The count is a lower bound for the fixed texts: a smaller one still returns all of them.
inline QStringList GeneratePolishTexts(int count, unsigned seed = 1250)
{
    const QString letters = QStringLiteral("aąbcćdeęfghijklłmnńoóprsśtuwyzźżAĄBCĆDEĘFGHIJKLŁMNŃOÓPRSŚTUWYZŹŻqvxQVX");
    const QString foreign = QStringLiteral("äöüÄÖÜßčČřŘšŠžŽáéíýÁÉÍÝěĚňŇťŤďĎůŮőŐűŰâÂîÎăĂçÇľĽĺĹŕŔ");
    // The last character lies above U+FFFF and takes two QChars, so pick() sees seven entries
    // here, not six.
    const QString outside = QStringLiteral("ñÑøæœ") + QString::fromUcs4(U"\U0001F600");
    const QString punctuation = QStringLiteral(" -/_'.,!&()[]@#*+\"\\%`~^{}|<>:;=?\t\u00A0–„”§°");
    // Groups that a collation has to order or hold equal: one number with different separators,
    // the same word in other cases, with and without accents, with trailing blanks. "S?nor" is
    // what "Señor" becomes on the server.
    const QStringList fixed = {"FV 001",
                               "FV-001",
                               "FV/001",
                               "FV001",
                               "FV_001",
                               "fv_001",
                               "O'Brien",
                               "O-Brien",
                               "OBrien",
                               "Muller",
                               "Müller",
                               "MÜLLER ",
                               "Mulzer",
                               "Murawski",
                               "Musiał",
                               "Ňitra",
                               "Nowak",
                               "Nysa",
                               "nowak",
                               "NOWAK",
                               "Łódź",
                               "Łódź  ",
                               "łódź",
                               "Lodz",
                               "",
                               " ",
                               "  ",
                               "\t",
                               "a\t",
                               "a",
                               "a ",
                               "C",
                               "Č",
                               "č",
                               "c",
                               "Ć",
                               "Straße",
                               "Strasse",
                               "STRASSE",
                               "Café",
                               "cafe",
                               "CAFE",
                               "żaba",
                               "Żaba",
                               "_",
                               "ż",
                               "z",
                               "zz",
                               "50%",
                               "50\\%",
                               "a_b",
                               "a\\b",
                               "Zażółć gęślą jaźń",
                               "ZAŻÓŁĆ GĘŚLĄ JAŹŃ",
                               "Señor",
                               "Senor",
                               "S?nor"};
    // Starting with the fixed texts also gives the variant case below something to choose from on
    // its first draw.
    QStringList out = fixed;

    // All choices draw from this one sequence, so adding, removing or moving a draw changes the
    // texts that come after it for the same seed.
    std::mt19937 rng(seed);
    // The string must not be empty, as its size is the divisor.
    auto pick = [&](const QString &from) { return from[int(rng() % unsigned(from.size()))]; };
    auto chance = [&](unsigned percent) { return rng() % 100 < percent; };
    auto word = [&](int maxLength) {
        QString w;
        const int n = 1 + int(rng() % unsigned(maxLength));
        for (int i = 0; i < n; ++i)
            w += chance(85) ? pick(letters) : pick(foreign);
        return w;
    };
    const QStringList prefixes = {"FV", "FK", "WZ", "PZ", "KP", "fv", "Fv"};
    while (out.size() < count) {
        QString s;
        switch (rng() % 6) {
        case 0: s = word(10); break;
        case 1: {   // a document number
            s = prefixes[int(rng() % unsigned(prefixes.size()))];
            if (chance(70))
                s += QStringView(u" -/_").at(int(rng() % 4));
            for (int i = 0, n = 1 + int(rng() % 4); i < n; ++i)
                s += pick(QStringLiteral("0123456789"));
            // Adds a year from "/2020" to "/2025".
            if (chance(40))
                s += QStringLiteral("/20%1").arg(20 + int(rng() % 6));
            break;
        }
        case 2: s = word(8) + (chance(30) ? QStringLiteral("'") : QStringLiteral(" ")) + word(9); break;
        case 3: {   // a variant of an earlier text: case, accents, a tail
            // The source may itself be a random text or a variant, so families of near-equal texts
            // grow along the list.
            s = out[int(rng() % unsigned(out.size()))];
            for (QChar &c : s)
                if (chance(30))
                    c = c.isUpper() ? c.toLower() : c.toUpper();
            // The check for empty keeps the remainder below from dividing by zero; the fixed list
            // does hold an empty text.
            if (!s.isEmpty() && chance(30))
                s[int(rng() % unsigned(s.size()))] = pick(chance(50) ? foreign : letters);
            // Mostly one or two blanks, which the server's collation ignores at the end when it
            // compares.
            if (chance(50))
                s += chance(70) ? QString(int(1 + rng() % 2), u' ') : QString(pick(punctuation));
            break;
        }
        case 4: {   // anything
            // The length runs from 0 to 8, so this case can give an empty text. Of ten characters
            // about four are letters, two punctuation, two digits, one foreign and one outside the
            // code page.
            for (int i = 0, n = int(rng() % 9); i < n; ++i) {
                const unsigned k = rng() % 10;
                s += k < 4  ? pick(letters)
                    : k < 6 ? pick(punctuation)
                    : k < 8 ? pick(QStringLiteral("0123456789"))
                    : k < 9 ? pick(foreign)
                            : QString(pick(outside));
            }
            break;
        }
        default: s = word(3) + pick(punctuation) + word(4); break;
        }
        // Variants of variants could grow without end; the cut keeps each random text well inside
        // the VARCHAR(80) of FillTextTable().
        out << s.left(60);
    }
    return out;
}

// The text as the server holds it: each character Windows-1250 lacks as "?"
// (the connection refuses to send such characters).
inline QString AsServerHolds(const QString &text) { return Cp1250Decode(Cp1250Encode(text)); }

// Table <name> (id, s) in cp1250_polish_ci holding the texts, id = position.
inline void FillTextTable(TSQLConnection &c, const QString &name, const QStringList &texts)
{
    // The name goes into the statement unquoted, so it must be a plain table name not yet in use.
    c.ExecuteDirect(QStringLiteral("CREATE TABLE %1 (id INT PRIMARY KEY, s VARCHAR(80) NOT NULL) "
                                   "CHARACTER SET cp1250 COLLATE cp1250_polish_ci")
                        .arg(name));
    // Rows go in 500 to a statement, which bounds its length: 1200 texts make three, from 0, 500
    // and 1000. An empty list leaves an empty table and sends no INSERT.
    for (int from = 0; from < texts.size(); from += 500) {
        QStringList rows;
        for (int i = from; i < std::min<int>(from + 500, int(texts.size())); ++i)
            rows << QStringLiteral("(%1, %2)").arg(i).arg(c.QuotedString(AsServerHolds(texts[i])));
        // The rows are appended after arg() has run, because a text may hold "%" and a digit,
        // which arg() would take for a place marker.
        c.ExecuteDirect(QStringLiteral("INSERT INTO %1 VALUES ").arg(name) + rows.join(u','));
    }
}
