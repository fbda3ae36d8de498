#pragma once
// The one text collation of the program: texts compare, sort and match on
// the client exactly as the server's cp1250_polish_ci does, so that a local
// index, filter, search or duplicate check agrees with the server's ORDER BY,
// "=" and LIKE.
//
// Each character weighs what its Windows-1250 byte weighs under
// cp1250_polish_ci (the server's WEIGHT_STRING of each of the 256 bytes,
// kept as a table); a character the code page cannot hold weighs as "?",
// which is what the server receives for it (a surrogate pair is one such
// character). One weight per character: letters of one base letter weigh
// alike whatever their case or foreign accent ("C" = "č", "Muller" =
// "Müller", "ß" = "s"), the Polish letters follow their base letters ("ą"
// after "a", "ż" last), punctuation has an order of its own ("FV 001 <
// FV-001 < FV/001 < FV001 < FV_001", "_" after "ż").
//
// Comparison is PAD SPACE: the shorter text is read as followed by blanks,
// so trailing blanks never count ("Łódź" = "Łódź  ", "" = " "), while a
// character weighing less than a blank (a tab) puts the longer text first.
//
// Case-insensitive is the server's own comparison. The case-sensitive
// variant, for the options that ask for case, orders by the same weights
// first and then tells texts of equal weights apart by case, position by
// position, the small letter before the capital; so it refines the
// case-insensitive order and a list sorted either way is in the server's
// ORDER BY order (ties aside). Accents that weigh alike stay alike in it.
//
// LIKE matches as the server's LIKE does: character by character by weight
// (and case when asked), no PAD SPACE, "%" any run, "_" any one character,
// "\" the escape character.
//
// Comparing and matching allocate nothing (PolishCompare, PolishEquals,
// PolishStartsWith, TPolishSortKeys::Compare, TLikePattern::Match). Texts
// that never meet the server (display-only lists) may use QCollator instead.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

// Negative, 0 or positive as a sorts before, with or after b.
int PolishCompare(QStringView a, QStringView b, bool caseInsensitive = false);

// PolishCompare(a, b, caseInsensitive) == 0.
bool PolishEquals(QStringView a, QStringView b, bool caseInsensitive);

// The text's first characters are the prefix's (by weight, and by case when
// asked): LIKE with the prefix followed by "%". No PAD SPACE: a text shorter
// than the prefix does not start with it.
bool PolishStartsWith(QStringView text, QStringView prefix, bool caseInsensitive);

// A key that two texts share exactly when they are equal ignoring case (the
// weights without trailing blanks): for hashing texts the server's way.
QByteArray PolishKey(QStringView text);

// A hash of PolishKey(text), made without allocating: texts the server
// takes for equal (ignoring case) hash alike.
uint64_t PolishKeyHash(QStringView text);

// The weight of one Windows-1250 byte under cp1250_polish_ci.
uint8_t Cp1250PolishWeight(uint8_t byte);

// Sort keys of many texts, made once: comparing two keys reads neither text
// again. Key i is the i-th text added.
class TPolishSortKeys {
public:
    explicit TPolishSortKeys(bool caseInsensitive);
    void Reserve(size_t count);
    void Add(QStringView text);
    size_t Count() const { return m_keys.size(); }
    // PolishCompare of the i-th and j-th texts (negative, 0, positive).
    int Compare(size_t i, size_t j) const;

private:
    struct Key {
        uint64_t head;   // the first 8 weights, blank-padded, the first in the high byte
        uint32_t offset;
        uint32_t size;       // weights without trailing blanks
        uint32_t caseSize;   // case marks without trailing small ones
    };
    bool m_caseInsensitive;
    std::vector<Key> m_keys;
    std::vector<uint8_t> m_weights;
    std::vector<uint8_t> m_cases;   // 1 for a capital, at the same offsets
};

// A LIKE pattern read once and matched against many texts.
class TLikePattern {
public:
    explicit TLikePattern(QStringView pattern);
    // The pattern "%<text>%" with the text taken literally: texts containing it.
    static TLikePattern Containing(QStringView text);
    bool Match(QStringView text, bool caseInsensitive) const;
    const QString &Pattern() const { return m_pattern; }

private:
    enum class Kind : uint8_t { Literal, AnyOne, AnyRun };
    struct Token {
        Kind kind;
        uint8_t weight;
        bool capital;
    };
    TLikePattern() = default;
    // Appends the character at text[i] (a surrogate pair is one) as a literal.
    void addLiteral(QStringView text, qsizetype &i);
    QString m_pattern;
    std::vector<Token> m_tokens;
};

// TLikePattern(pattern).Match(text, caseInsensitive).
bool PolishLike(QStringView text, QStringView pattern, bool caseInsensitive);
