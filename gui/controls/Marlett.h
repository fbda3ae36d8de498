#pragma once
// The glyphs that the system's panels take from the "Marlett" symbol font,
// as the Unicode characters that look the same: "r" close, "0" minimise,
// "3" left, "4" right, "5" up, "6" down, "t" small up. The font itself does
// not exist outside Windows.

#include <QString>

inline QString MarlettGlyph(QChar letter)
{
    switch (letter.unicode()) {
    case 'r': return QStringLiteral("\u2715");
    case '0': return QStringLiteral("\u2581");
    case '3': return QStringLiteral("\u25C0");
    case '4': return QStringLiteral("\u25B6");
    case '5': return QStringLiteral("\u25B2");
    case '6': return QStringLiteral("\u25BC");
    case 't': return QStringLiteral("\u25B4");
    default: return QString(letter);
    }
}
