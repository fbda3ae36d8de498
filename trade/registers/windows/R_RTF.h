#pragma once
// Texts written as rich text (RTF) with placeholders, printed on the report
// template "R_RTF.xml", which shows the filled text as the report variable
// "V_RTFTresc"; the warranty cards of a sales document are made so: one
// card for each unit of every sold good (services excluded) from
// "karta_gwarancyjna.rtf".
//
// The filled RTF is printed with its formatting: Debian's unrtf turns it
// into HTML, which the template's text item of format="html" draws with its
// fonts, sizes, emphasis and paragraphs. Without unrtf it prints as its
// text (paragraphs, tabs and letters kept). Placeholders are filled in one
// pass: a value is never searched again, so a value holding another
// placeholder's name stays as written. A value is written as RTF text, so
// "\", "{" and "}" in it stay letters.

#include <QString>
#include <QStringList>

namespace RRTF {
inline const QString DefaultTemplate = QStringLiteral("R_RTF.xml");
inline const QString WarrantyFile = QStringLiteral("karta_gwarancyjna.rtf");
inline const QString NoPositions =
    QStringLiteral("Niniejszy dokument nie zawiera pozycji.\r\nOperacja wydruku została anulowana.");
inline const QString WrongKind = QStringLiteral("Ten dokument nie spełnia założeń wydruku gwarancji");

// Every name of the name=value lines replaced by its value in Text; in
// bracketed mode the name is looked for as "[name]" (a name written without
// brackets stays). Values are written as RTF text.
QString ReplacePlaceholders(const QString &Text, const QStringList &Replacements, bool Bracketed);
// The text of an RTF document (its bytes as read from the file).
QString RtfToText(const QByteArray &Rtf);
// The document as HTML through unrtf; empty when unrtf is not installed or
// fails (logged).
QString RtfToHtml(const QByteArray &Rtf);
// RtfToHtml, else the document's text as HTML.
QString RtfToPrintedHtml(const QByteArray &Rtf);
// Fills the RTF file and prints (Kind 1) or previews (2) it on the
// template (DefaultTemplate when empty); false, the user told, when a file
// is missing or the print fails.
bool PrintRTF(const QString &RtfFile, const QStringList &Replacements, int Kind, bool Bracketed,
              const QString &Template = QString());
// The warranty cards of the document; the number of cards printed.
int PrintWarrantyCards(const QString &GUID, int Kind);
}   // namespace RRTF
