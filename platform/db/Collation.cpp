#include "db/Collation.h"

#include "core/Cp1250.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <cstring>

namespace {

// WEIGHT_STRING(<byte> COLLATE cp1250_polish_ci) of every Windows-1250 byte,
// as the server gives it (a test compares the two).
constexpr std::array<uint8_t, 256> byteWeights = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F,   //
    0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F,   //
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,   //
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,   //
    0x40, 0x41, 0x43, 0x44, 0x48, 0x4B, 0x4D, 0x4E, 0x4F, 0x50, 0x52, 0x53, 0x54, 0x56, 0x57, 0x59,   //
    0x5B, 0x5C, 0x5D, 0x5F, 0x62, 0x64, 0x66, 0x67, 0x68, 0x69, 0x6B, 0x90, 0x91, 0x92, 0x93, 0x94,   //
    0x95, 0x41, 0x43, 0x44, 0x48, 0x4B, 0x4D, 0x4E, 0x4F, 0x50, 0x52, 0x53, 0x54, 0x56, 0x57, 0x59,   //
    0x5B, 0x5C, 0x5D, 0x5F, 0x62, 0x64, 0x66, 0x67, 0x68, 0x69, 0x6B, 0x96, 0x97, 0x98, 0x99, 0x9A,   //
    0x9B, 0x9C, 0x9E, 0x9F, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0x5F, 0xA6, 0x60, 0x62, 0x6B, 0x6C,   //
    0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF, 0xB0, 0x5F, 0xB1, 0x60, 0x62, 0x6B, 0x6C,   //
    0xB2, 0xB3, 0xB4, 0x55, 0xB5, 0x42, 0xB6, 0xB7, 0xB8, 0xB9, 0x5F, 0xBA, 0xBB, 0xBC, 0xBD, 0x6D,   //
    0xBE, 0xBF, 0xC0, 0x55, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0x42, 0x5F, 0xC6, 0x54, 0xC7, 0x54, 0x6D,   //
    0x5D, 0x41, 0x41, 0x41, 0x41, 0x54, 0x47, 0x44, 0x44, 0x4B, 0x4C, 0x4B, 0x4B, 0x50, 0x50, 0x48,   //
    0x48, 0x58, 0x57, 0x5A, 0x59, 0x59, 0x59, 0xC8, 0x5D, 0x64, 0x64, 0x64, 0x64, 0x69, 0x62, 0x5F,   //
    0x5D, 0x41, 0x41, 0x41, 0x41, 0x54, 0x47, 0x44, 0x44, 0x4B, 0x4C, 0x4B, 0x4B, 0x50, 0x50, 0x48,   //
    0x48, 0x58, 0x57, 0x5A, 0x59, 0x59, 0x59, 0xC9, 0x5D, 0x64, 0x64, 0x64, 0x64, 0x69, 0x62, 0xFF,   //
};

constexpr int Blank = 0x20;   // the weight of " ", which PAD SPACE pads with

// One entry per UTF-16 unit: the weight in the low byte, and marks.
constexpr uint16_t WeightMask = 0xFF;
constexpr uint16_t Capital = 0x100;
constexpr uint16_t LowSurrogate = 0x200;   // skipped after a high surrogate: the pair is one "?"

const uint16_t *entries()
{
    static const std::array<uint16_t, 0x10000> table = [] {
        std::array<uint16_t, 0x10000> t{};
        t.fill(byteWeights['?']);
        QByteArray all(256, Qt::Uninitialized);
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        const QString chars = Cp1250Decode(all);
        for (int i = 0; i < 256; ++i) {
            const QChar c = chars[i];
            t[c.unicode()] = uint16_t(byteWeights[size_t(i)] | (c.isUpper() || c.isTitleCase() ? Capital : 0));
        }
        for (char16_t c = 0xDC00; c <= 0xDFFF; ++c)
            t[c] |= LowSurrogate;
        return t;
    }();
    return table.data();
}

// Reads a text character by character as the server holds it.
class Chars {
public:
    Chars(QStringView s, qsizetype from, const uint16_t *table) : m_p(s.utf16()), m_i(from), m_n(s.size()), m_t(table)
    {}
    // The next character's entry, or -1 at the end.
    int Next()
    {
        while (m_i < m_n) {
            const char16_t c = m_p[m_i++];
            const uint16_t e = m_t[c];
            if ((e & LowSurrogate) && m_i >= 2 && QChar::isHighSurrogate(m_p[m_i - 2]))
                continue;
            return e;
        }
        return -1;
    }

private:
    const char16_t *m_p;
    qsizetype m_i, m_n;
    const uint16_t *m_t;
};

// The number of leading UTF-16 units both texts share, never ending inside a
// surrogate pair.
qsizetype commonUnits(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t *pa = a.utf16(), *pb = b.utf16();
    qsizetype i = 0;
    while (i < n && pa[i] == pb[i])
        ++i;
    if (i > 0 && QChar::isHighSurrogate(pa[i - 1]))
        --i;
    return i;
}

// The sign of the rest of a longer text against the blanks the shorter is
// padded with; 0 when the rest is blanks.
int restAgainstBlanks(int entry, Chars &rest)
{
    for (; entry >= 0; entry = rest.Next()) {
        const int w = entry & WeightMask;
        if (w != Blank)
            return w < Blank ? -1 : 1;
    }
    return 0;
}

bool sameChar(int a, int b, bool caseInsensitive)
{
    return ((a ^ b) & (caseInsensitive ? WeightMask : (WeightMask | Capital))) == 0;
}

}   // namespace

uint8_t Cp1250PolishWeight(uint8_t byte) { return byteWeights[byte]; }

int PolishCompare(QStringView a, QStringView b, bool caseInsensitive)
{
    const uint16_t *table = entries();
    const qsizetype from = commonUnits(a, b);
    Chars ca(a, from, table), cb(b, from, table);
    int caseOrder = 0;   // the first difference of case, small letter first
    for (;;) {
        const int ea = ca.Next(), eb = cb.Next();
        if (ea < 0 || eb < 0) {
            // The trailing characters of the longer text weigh as blanks
            // here only when they are blanks, which have no case.
            const int r = ea >= 0 ? restAgainstBlanks(ea, ca) : -restAgainstBlanks(eb, cb);
            return r != 0 || caseInsensitive ? r : caseOrder;
        }
        const int wa = ea & WeightMask, wb = eb & WeightMask;
        if (wa != wb)
            return wa < wb ? -1 : 1;
        if (caseOrder == 0 && ((ea ^ eb) & Capital))
            caseOrder = (ea & Capital) ? 1 : -1;
    }
}

bool PolishEquals(QStringView a, QStringView b, bool caseInsensitive)
{
    return PolishCompare(a, b, caseInsensitive) == 0;
}

bool PolishStartsWith(QStringView text, QStringView prefix, bool caseInsensitive)
{
    const uint16_t *table = entries();
    const qsizetype from = commonUnits(text, prefix);
    Chars ct(text, from, table), cp(prefix, from, table);
    for (;;) {
        const int ep = cp.Next();
        if (ep < 0)
            return true;
        const int et = ct.Next();
        if (et < 0 || !sameChar(et, ep, caseInsensitive))
            return false;
    }
}

QByteArray PolishKey(QStringView text)
{
    QByteArray key;
    key.reserve(text.size());
    Chars c(text, 0, entries());
    for (int e = c.Next(); e >= 0; e = c.Next())
        key.append(char(e & WeightMask));
    qsizetype n = key.size();
    while (n > 0 && uint8_t(key[n - 1]) == Blank)
        --n;
    key.truncate(n);
    return key;
}

uint64_t PolishKeyHash(QStringView text)
{
    // FNV-1a over the weights; blanks count only when something follows.
    uint64_t hash = 0xcbf29ce484222325ull;
    qsizetype blanks = 0;
    Chars c(text, 0, entries());
    for (int e = c.Next(); e >= 0; e = c.Next()) {
        const int w = e & WeightMask;
        if (w == Blank) {
            ++blanks;
            continue;
        }
        for (; blanks > 0; --blanks)
            hash = (hash ^ uint64_t(Blank)) * 0x100000001b3ull;
        hash = (hash ^ uint64_t(w)) * 0x100000001b3ull;
    }
    return hash;
}

// ---------------------------------------------------------------- sort keys

TPolishSortKeys::TPolishSortKeys(bool caseInsensitive) : m_caseInsensitive(caseInsensitive) {}

void TPolishSortKeys::Reserve(size_t count) { m_keys.reserve(count); }

void TPolishSortKeys::Add(QStringView text)
{
    Key k{0, uint32_t(m_weights.size()), 0, 0};
    Chars c(text, 0, entries());
    uint32_t n = 0, lastCapital = 0;
    for (int e = c.Next(); e >= 0; e = c.Next()) {
        const uint8_t w = uint8_t(e & WeightMask);
        m_weights.push_back(w);
        if (!m_caseInsensitive) {
            m_cases.push_back((e & Capital) ? 1 : 0);
            if (e & Capital)
                lastCapital = n + 1;
        }
        ++n;
        if (w != Blank)
            k.size = n;
    }
    // Trailing blanks never count; nor do they in the case marks.
    m_weights.resize(k.offset + k.size);
    if (!m_caseInsensitive)
        m_cases.resize(m_weights.size());
    k.caseSize = lastCapital;
    for (uint32_t i = 0; i < 8; ++i)
        k.head = (k.head << 8) | (i < k.size ? m_weights[k.offset + i] : Blank);
    m_keys.push_back(k);
}

int TPolishSortKeys::Compare(size_t i, size_t j) const
{
    const Key &a = m_keys[i], &b = m_keys[j];
    if (a.head != b.head)
        return a.head < b.head ? -1 : 1;
    if (a.size > 8 || b.size > 8) {
        const uint8_t *wa = m_weights.data() + a.offset, *wb = m_weights.data() + b.offset;
        const uint32_t n = std::min(a.size, b.size);
        if (n > 8)
            if (const int r = std::memcmp(wa + 8, wb + 8, n - 8))
                return r < 0 ? -1 : 1;
        // The rest of the longer key against the blanks the shorter is padded with.
        const bool aLonger = a.size > b.size;
        const uint8_t *rest = aLonger ? wa : wb;
        for (uint32_t k = std::max<uint32_t>(n, 8); k < std::max(a.size, b.size); ++k)
            if (rest[k] != Blank)
                return (rest[k] < Blank) == aLonger ? -1 : 1;
    }
    if (m_caseInsensitive)
        return 0;
    // Case marks without trailing small letters compare shorter first.
    // No case marks at all leave m_cases without storage: memcmp is given no
    // null pointer, even for no bytes.
    const uint32_t n = std::min(a.caseSize, b.caseSize);
    if (n > 0)
        if (const int r = std::memcmp(m_cases.data() + a.offset, m_cases.data() + b.offset, n))
            return r < 0 ? -1 : 1;
    return a.caseSize < b.caseSize ? -1 : (a.caseSize > b.caseSize ? 1 : 0);
}

// --------------------------------------------------------------------- LIKE

TLikePattern::TLikePattern(QStringView pattern) : m_pattern(pattern.toString())
{
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = pattern[i].unicode();
        if (c == u'%' || c == u'_') {
            m_tokens.push_back({c == u'%' ? Kind::AnyRun : Kind::AnyOne, 0, false});
            continue;
        }
        // "\" takes the next character literally; a final "\" is itself.
        if (c == u'\\' && i + 1 < n)
            ++i;
        addLiteral(pattern, i);
    }
}

TLikePattern TLikePattern::Containing(QStringView text)
{
    TLikePattern p;
    p.m_pattern = QLatin1Char('%') + text.toString() + QLatin1Char('%');
    p.m_tokens.push_back({Kind::AnyRun, 0, false});
    for (qsizetype i = 0; i < text.size(); ++i)
        p.addLiteral(text, i);
    p.m_tokens.push_back({Kind::AnyRun, 0, false});
    return p;
}

void TLikePattern::addLiteral(QStringView text, qsizetype &i)
{
    const char16_t c = text[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        ++i;
    const uint16_t e = entries()[c];
    m_tokens.push_back({Kind::Literal, uint8_t(e & WeightMask), bool(e & Capital)});
}

bool TLikePattern::Match(QStringView text, bool caseInsensitive) const
{
    const uint16_t *table = entries();
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    auto step = [&](qsizetype at) {
        return QChar::isHighSurrogate(p[at]) && at + 1 < n && QChar::isLowSurrogate(p[at + 1]) ? at + 2 : at + 1;
    };
    const size_t m = m_tokens.size();
    size_t t = 0;
    qsizetype s = 0;
    // The last "%" seen and the text position it now stands for; on a
    // mismatch it takes one character more (enough for "%" and "_").
    size_t runToken = m;
    qsizetype runEnd = 0;
    while (s < n) {
        if (t < m) {
            const Token &k = m_tokens[t];
            if (k.kind == Kind::AnyRun) {
                runToken = t++;
                runEnd = s;
                continue;
            }
            if (k.kind == Kind::AnyOne ||
                sameChar(table[p[s]], k.weight | (k.capital ? Capital : 0), caseInsensitive)) {
                ++t;
                s = step(s);
                continue;
            }
        }
        if (runToken == m)
            return false;
        t = runToken + 1;
        runEnd = step(runEnd);
        s = runEnd;
    }
    while (t < m && m_tokens[t].kind == Kind::AnyRun)
        ++t;
    return t == m;
}

bool PolishLike(QStringView text, QStringView pattern, bool caseInsensitive)
{
    return TLikePattern(pattern).Match(text, caseInsensitive);
}
