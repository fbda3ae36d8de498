#pragma once
// The input of a fuzz target as the readers take it.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

inline QByteArray FuzzBytes(const uint8_t *Data, size_t Size)
{
    return QByteArray(reinterpret_cast<const char *>(Data), qsizetype(Size));
}

// The bytes as UTF-8 text (invalid sequences as U+FFFD), or, when the first
// byte is 0xFF, the rest as UTF-16 code units, so that texts with half a
// surrogate pair reach the reader too.
inline QString FuzzText(const uint8_t *Data, size_t Size)
{
    if (Size > 0 && Data[0] == 0xFF) {
        QString s;
        for (size_t i = 1; i + 1 < Size; i += 2)
            s += QChar(char16_t(Data[i] | (Data[i + 1] << 8)));
        return s;
    }
    return QString::fromUtf8(reinterpret_cast<const char *>(Data), qsizetype(Size));
}
