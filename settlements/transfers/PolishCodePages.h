#pragma once
// The 18 Polish letters between the code pages bank files, older DOS
// formats, web services and report scripts use: Windows-1250 (the text the
// system keeps), Mazovia, Latin-2 (CP852), ISO-8859-2 and plain letters.
// Plain functions over byte strings; bytes below 128 and every byte that is
// not one of the listed letters stay as they are.

#include <QByteArray>

namespace PolishCodePages {

// Text between the codes "win", "maz", "lat", "iso" and "no" (plain letters,
// only as the target; the text is then read as Windows-1250). Codes are
// compared exactly; a pair not listed (iso as the source, lat → maz, equal
// codes) answers the text unchanged.
QByteArray ConvertPolishText(const QByteArray &Text, const QByteArray &From, const QByteArray &To);

// One translation table applied in place.
void Win1250ToMazovia(QByteArray &Text);
void MazoviaToWin1250(QByteArray &Text);
// Also moves nine box-drawing codes to the Latin-2 double-line positions.
void MazoviaToLatin2(QByteArray &Text);
void Latin2ToMazovia(QByteArray &Text);
void MazoviaToIso(QByteArray &Text);

// Windows-1250 letters to their plain letters.
QByteArray StripPolishDiacritics(const QByteArray &Text);

// The UTF-8 pairs of the letters and their HTML references ("&#x15B;"; the
// lower-case forms of ś Ś ż Ż ź as well) to Windows-1250; other sequences
// and references stay.
void Utf8AndEntitiesToWin1250(QByteArray &Text);

// Windows-1250 letters to HTML references (Entities) or to UTF-8 pairs; in
// the UTF-8 form the en dash (96) becomes "-".
void Win1250ToHtmlEntities(QByteArray &Text, bool Entities);

// German letters of the Windows code page folded: ß → ss, ü Ü Ä ä Ö ö → u U A a O o.
QByteArray FoldGermanLetters(const QByteArray &Text);

}   // namespace PolishCodePages
