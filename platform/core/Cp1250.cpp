#include "core/Cp1250.h"
#include "core/Exceptions.h"

#include <QStringDecoder>
#include <array>
#include <vector>

namespace {
// The encoder's table is paged by a character's high byte: the few pages the
// code page uses (Latin-1, Latin Extended-A, spacing modifiers, punctuation,
// the euro and the trade mark) hold their bytes, every other page is the
// page of zeros. A byte 0 means "no byte": U+0000 is below 0x80 and never
// looked up. Encoding a character is then two loads, not a hash look-up.
struct Tables {
    std::array<char16_t, 256> toUnicode{};
    std::array<const uchar *, 256> fromUnicode{};
    std::vector<std::array<uchar, 256>> pages;   // pages[0] is the page of zeros
};

const Tables &tables()
{
    static const Tables t = [] {
        QStringDecoder decoder("windows-1250");
        if (!decoder.isValid())
            throw Exception(QStringLiteral("Brak kodowania windows-1250 w bibliotece Qt"));
        QByteArray all(256, Qt::Uninitialized);
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        const QString decoded = decoder.decode(all);
        if (decoded.size() != 256 || decoder.hasError())
            throw Exception(QStringLiteral("Niepełne kodowanie windows-1250 w bibliotece Qt"));
        Tables r;
        std::array<int, 256> pageOf{};   // high byte -> index in pages, 0 for none
        r.pages.emplace_back().fill(0);
        for (int i = 0; i < 256; ++i) {
            const char16_t u = decoded[i].unicode();
            r.toUnicode[i] = u;
            if (i < 0x80)
                continue;
            int &page = pageOf[u >> 8];
            if (page == 0) {
                page = int(r.pages.size());
                r.pages.emplace_back().fill(0);
            }
            r.pages[size_t(page)][u & 0xFF] = uchar(i);
        }
        for (int h = 0; h < 256; ++h)
            r.fromUnicode[size_t(h)] = r.pages[size_t(pageOf[size_t(h)])].data();
        return r;
    }();
    return t;
}
}   // namespace

int Cp1250ByteOf(char16_t ch)
{
    if (ch < 0x80)
        return ch;
    const uchar b = tables().fromUnicode[ch >> 8][ch & 0xFF];
    return b ? int(b) : -1;
}

QByteArray Cp1250Encode(const QString &text)
{
    const auto &from = tables().fromUnicode;
    const qsizetype n = text.size();
    QByteArray out(n, Qt::Uninitialized);
    char *o = out.data();
    const char16_t *in = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i];
        if (c < 0x80) {
            *o++ = char(c);
            continue;
        }
        const uchar b = from[c >> 8][c & 0xFF];
        if (b) {
            *o++ = char(b);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(in[i + 1]))
            ++i;   // one '?' for the whole pair
        *o++ = '?';
    }
    out.truncate(o - out.data());
    return out;
}

QString Cp1250Decode(QByteArrayView bytes)
{
    const auto &map = tables().toUnicode;
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QChar(map[uchar(bytes[i])]);
    return out;
}

void Cp1250DecodeInto(QByteArrayView bytes, char16_t *out)
{
    const auto &map = tables().toUnicode;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = map[uchar(bytes[i])];
}

bool Cp1250CanEncode(const QString &text)
{
    const auto &from = tables().fromUnicode;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= 0x80 && !from[c >> 8][c & 0xFF])
            return false;
    }
    return true;
}
