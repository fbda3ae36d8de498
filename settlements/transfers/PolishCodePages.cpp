/*
 * Converts Polish letters between single-byte code pages, UTF-8, HTML references and plain
 * letters, using one table of letters, and folds a few German letters with a separate switch. Each
 * in-place translation passes a 128-entry lookup table, derived from the letter table on first
 * use, to one shared loop. Mazovia is one side of every lookup table, so a pair without a table of
 * its own goes through Mazovia in two steps. Conversions that can change the length replace
 * sequences or build a new string.
 */
#include "settlements/transfers/PolishCodePages.h"

#include <array>

namespace PolishCodePages {

namespace {

// One row per letter, in the order ą Ą ć Ć ę Ę ł Ł ń Ń ó Ó ś Ś ż Ż ź Ź (the
// order of the text replacements).
struct Letter {
    // A code used as a source must be 128 or above, because build subtracts 128 to get an index.
    // Codes within one column must differ, or a later row would overwrite the entry of an earlier
    // one.
    unsigned char Win, Maz, Lat, Iso;
    char Plain;
    const char *Utf8;
    const char *Entity;
};

constexpr std::array<Letter, 18> Letters = {{
    {0xB9, 0x86, 0xA5, 0xB1, 'a', "\xC4\x85", "&#x105;"}, {0xA5, 0x8F, 0xA4, 0xA1, 'A', "\xC4\x84", "&#x104;"},
    {0xE6, 0x8D, 0x86, 0xE6, 'c', "\xC4\x87", "&#x107;"}, {0xC6, 0x95, 0x8F, 0xC6, 'C', "\xC4\x86", "&#x106;"},
    {0xEA, 0x91, 0xA9, 0xEA, 'e', "\xC4\x99", "&#x119;"}, {0xCA, 0x90, 0xA8, 0xCA, 'E', "\xC4\x98", "&#x118;"},
    {0xB3, 0x92, 0x88, 0xB3, 'l', "\xC5\x82", "&#x142;"}, {0xA3, 0x9C, 0x9D, 0xA3, 'L', "\xC5\x81", "&#x141;"},
    {0xF1, 0xA4, 0xE4, 0xF1, 'n', "\xC5\x84", "&#x144;"}, {0xD1, 0xA5, 0xE3, 0xD1, 'N', "\xC5\x83", "&#x143;"},
    {0xF3, 0xA2, 0xA2, 0xF3, 'o', "\xC3\xB3", "&#x0F3;"}, {0xD3, 0xA3, 0xE0, 0xD3, 'O', "\xC3\x93", "&#x0D3;"},
    {0x9C, 0x9E, 0x98, 0xB6, 's', "\xC5\x9B", "&#x15B;"}, {0x8C, 0x98, 0x97, 0xA6, 'S', "\xC5\x9A", "&#x15A;"},
    {0xBF, 0xA7, 0xBE, 0xBF, 'z', "\xC5\xBC", "&#x17C;"}, {0xAF, 0xA1, 0xBD, 0xAF, 'Z', "\xC5\xBB", "&#x17B;"},
    {0x9F, 0xA6, 0xAB, 0xBC, 'z', "\xC5\xBA", "&#x17A;"}, {0x8F, 0xA0, 0x8D, 0xAC, 'Z', "\xC5\xB9", "&#x179;"},
}};

using Table = std::array<unsigned char, 128>;

// Entry 0 holds 128 and entry 127 holds 255, so each upper byte maps to itself.
Table identity()
{
    Table t{};
    for (int i = 0; i < 128; ++i)
        t[size_t(i)] = static_cast<unsigned char>(128 + i);
    return t;
}

// Starting from the identity lets a byte that is no source letter pass through; then one entry per
// letter is overwritten. From Windows-1250 to Mazovia, ą is 0xB9 (185), so entry 57 becomes 0x86.
template <typename From, typename To> Table build(From from, To to)
{
    Table t = identity();
    for (const Letter &l : Letters)
        t[size_t(from(l) - 128)] = to(l);
    return t;
}

// Built once, read-only afterwards.
const Table &winToMaz()
{
    static const Table t = build([](const Letter &l) { return l.Win; }, [](const Letter &l) { return l.Maz; });
    return t;
}
const Table &mazToWin()
{
    static const Table t = build([](const Letter &l) { return l.Maz; }, [](const Letter &l) { return l.Win; });
    return t;
}
const Table &mazToLat()
{
    static const Table t = [] {
        Table b = build([](const Letter &l) { return l.Maz; }, [](const Letter &l) { return l.Lat; });
        // None of the nine source codes is a Mazovia letter of the table, so these entries replace
        // no letter mapping. latToMaz has no counterpart for them, so converting there and back
        // does not restore these codes.
        constexpr std::array<std::pair<unsigned char, unsigned char>, 9> box = {
            {{0xB5, 0xB9}, {0xB8, 0xBB}, {0xBE, 0xBC}, {0xC6, 0xCC}, {0xCF, 0xCA},
             {0xD1, 0xCB}, {0xD4, 0xC8}, {0xD5, 0xC9}, {0xD8, 0xCE}}};
        for (const auto &[from, to] : box)
            b[size_t(from - 128)] = to;
        return b;
    }();
    return t;
}
const Table &latToMaz()
{
    static const Table t = build([](const Letter &l) { return l.Lat; }, [](const Letter &l) { return l.Maz; });
    return t;
}
const Table &mazToIso()
{
    static const Table t = build([](const Letter &l) { return l.Maz; }, [](const Letter &l) { return l.Iso; });
    return t;
}

void apply(QByteArray &text, const Table &t)
{
    for (char &c : text) {
        // Where char is signed, 0xB9 reads as -71; without the cast it would fail the test for 128
        // and stay untranslated.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 128)
            c = static_cast<char>(t[size_t(b - 128)]);
    }
}

}   // namespace

void Win1250ToMazovia(QByteArray &Text) { apply(Text, winToMaz()); }
void MazoviaToWin1250(QByteArray &Text) { apply(Text, mazToWin()); }
void MazoviaToLatin2(QByteArray &Text) { apply(Text, mazToLat()); }
void Latin2ToMazovia(QByteArray &Text) { apply(Text, latToMaz()); }
void MazoviaToIso(QByteArray &Text) { apply(Text, mazToIso()); }

QByteArray ConvertPolishText(const QByteArray &Text, const QByteArray &From, const QByteArray &To)
{
    // Tested before any pair, so From has no influence when plain letters are wanted.
    if (To == "no")
        return StripPolishDiacritics(Text);
    QByteArray t = Text;
    if (From == "win" && To == "maz") {
        Win1250ToMazovia(t);
    } else if (From == "maz" && To == "win") {
        MazoviaToWin1250(t);
    } else if (From == "maz" && To == "lat") {
        MazoviaToLatin2(t);
    } else if (From == "win" && To == "lat") {
        // The order is fixed, as the second table expects Mazovia codes: ś goes from 0x9C to 0x9E
        // and then to 0x98.
        Win1250ToMazovia(t);
        MazoviaToLatin2(t);
    } else if (From == "maz" && To == "iso") {
        MazoviaToIso(t);
    } else if (From == "win" && To == "iso") {
        Win1250ToMazovia(t);
        MazoviaToIso(t);
    } else if (From == "lat" && To == "win") {
        Latin2ToMazovia(t);
        MazoviaToWin1250(t);
    }
    return t;
}

QByteArray StripPolishDiacritics(const QByteArray &Text)
{
    QByteArray t = Text;
    for (char &c : t) {
        for (const Letter &l : Letters) {
            if (static_cast<unsigned char>(c) == l.Win) {
                c = l.Plain;
                // The Win codes all differ, so the first match settles the byte. One byte replaces
                // one byte, and the length stays the same.
                break;
            }
        }
    }
    return t;
}

void Utf8AndEntitiesToWin1250(QByteArray &Text)
{
    // Two bytes (C5 9B for ś) or a seven-character reference shrink to one byte. The match is
    // case-sensitive and the table writes hexadecimal digits in capitals, hence the separate list
    // of lower-case spellings below.
    for (const Letter &l : Letters)
        Text.replace(QByteArray(l.Utf8), QByteArray(1, static_cast<char>(l.Win)));
    for (const Letter &l : Letters)
        Text.replace(QByteArray(l.Entity), QByteArray(1, static_cast<char>(l.Win)));
    // Only these five are also met written with lower-case digits.
    for (const auto &[entity, win] : {std::pair{"&#x15b;", '\x9C'}, std::pair{"&#x15a;", '\x8C'},
                                      std::pair{"&#x17c;", '\xBF'}, std::pair{"&#x17b;", '\xAF'},
                                      std::pair{"&#x17a;", '\x9F'}})
        Text.replace(QByteArray(entity), QByteArray(1, win));
}

void Win1250ToHtmlEntities(QByteArray &Text, bool Entities)
{
    QByteArray out;
    // Twice the size always suffices for the UTF-8 form, where a letter takes two bytes. A
    // reference takes seven, so that form may still make the string grow.
    out.reserve(Text.size() * 2);
    for (const char c : Text) {
        const auto b = static_cast<unsigned char>(c);
        const Letter *found = nullptr;
        for (const Letter &l : Letters)
            if (b == l.Win)
                found = &l;
        if (found)
            out += Entities ? found->Entity : found->Utf8;
        else if (!Entities && b == 0x96)
            out += '-';
        else
            out += c;
    }
    Text = out;
}

// ß is the one letter that lengthens the text, hence the new string. The input must be
// Windows-1250: in UTF-8, ą is C4 85, and its first byte would be taken for Ä and become A. None
// of the seven codes occurs in the Win column, so Polish letters pass unchanged.
QByteArray FoldGermanLetters(const QByteArray &Text)
{
    QByteArray out;
    out.reserve(Text.size());
    for (const char c : Text) {
        switch (static_cast<unsigned char>(c)) {
        case 0xDF: out += "ss"; break;
        case 0xFC: out += 'u'; break;
        case 0xDC: out += 'U'; break;
        case 0xC4: out += 'A'; break;
        case 0xE4: out += 'a'; break;
        case 0xD6: out += 'O'; break;
        case 0xF6: out += 'o'; break;
        default: out += c; break;
        }
    }
    return out;
}

}   // namespace PolishCodePages
