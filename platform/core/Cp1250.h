#pragma once
// The Windows-1250 codec of the database and the stored settings texts.
//
// The tables come from Qt's own windows-1250 converter (ICU on Debian) and are
// built once, so converting a field is a table look-up, not an ICU call.
// Rule for characters Windows-1250 cannot hold: each such code point (a
// surrogate pair counts as one, a lone surrogate too) becomes one '?', as the
// Windows conversion with its default character did. Cp1250CanEncode tells in
// advance whether a text goes through unchanged. Every byte decodes: the five
// bytes the code page leaves unassigned (81 83 88 90 98) become the C1 control
// of the same number, so any byte string survives a decode and encode.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The text in Windows-1250; characters it cannot hold become '?'.
QByteArray Cp1250Encode(const QString &text);
// Windows-1250 bytes as text.
QString Cp1250Decode(QByteArrayView bytes);
// The same into a buffer of bytes.size() characters (no allocation).
void Cp1250DecodeInto(QByteArrayView bytes, char16_t *out);
// True when every character of the text has a Windows-1250 byte.
bool Cp1250CanEncode(const QString &text);
// The byte of one character, or -1 when Windows-1250 has none.
int Cp1250ByteOf(char16_t ch);
