#include "core/Cp1250.h"
#include "core/Exceptions.h"

#include <QHash>
#include <QStringDecoder>
#include <array>

namespace {
struct Tables {
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, uchar> fromUnicode;   // the upper half only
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
        for (int i = 0; i < 256; ++i) {
            r.toUnicode[i] = decoded[i].unicode();
            if (i >= 0x80)
                r.fromUnicode.insert(decoded[i].unicode(), uchar(i));
        }
        return r;
    }();
    return t;
}
}   // namespace

int Cp1250ByteOf(char16_t ch)
{
    if (ch < 0x80)
        return ch;
    const auto &map = tables().fromUnicode;
    const auto it = map.constFind(ch);
    return it == map.constEnd() ? -1 : int(*it);
}

QByteArray Cp1250Encode(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            out.append(char(c));
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i;   // one '?' for the whole pair
        const int b = Cp1250ByteOf(c);
        out.append(b < 0 ? '?' : char(b));
    }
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
    for (const QChar c : text)
        if (Cp1250ByteOf(c.unicode()) < 0)
            return false;
    return true;
}
