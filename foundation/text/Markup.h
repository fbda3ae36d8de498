#pragma once
// Rich text of the memo editors to simple HTML or plain text, tags, XML
// entities and code-page conversion.

#include <QByteArray>
#include <QString>

// The fixed replacement sequence that turns the memo editors' rich text into simple HTML.
QString RtfToHtml(const QString &s);
// The same sequence for plain text: line breaks become carriage returns and tags go.
QString RtfToPlainText(const QString &s);
// Every "<...>" removed from the first "<"; a "<" without ">" ends the stripping.
QString StripTags(const QString &s);
// &quot; &apos; &lt; &gt; and last &amp;, each everywhere.
QString XmlEntitiesToText(const QString &s);
// "&#xB9;" and the like (the Windows-1250 code of one of the 18 Polish
// letters, any case) become the letter. Texts are Unicode here, so the letter
// itself is put in (not its UTF-8 bytes); the file's encoding is made when it
// is written.
QString DecodePolishHexEntities(const QString &s);
// Bytes of the given Windows code page (1250, 1252, 852, 65001 for UTF-8...)
// as text; the empty text for a code page the system does not know.
QString AnsiToWideCP(const QByteArray &s, int codePage);
