/*
 * Checks the conversions that turn RTF, tagged text, character entities and code page bytes into
 * readable text. Inputs are short literals compared with exact results, including the spaces and
 * line breaks left behind. One RTF memo is shared by the HTML and plain text tests, so both
 * conversions are held to the same source.
 */
#include "text/Markup.h"

#include "core/Cp1250.h"

#include <gtest/gtest.h>

namespace {
// Contains both \par and \pard, which begins with the same letters but must not add a line break.
const QString MemoRtf =
    QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset238 Tahoma;}"
                   "\\viewkind4\\uc1\\pard\\li142\\f0\\fs16 Pierwszy \\b wazny\\b0  i \\ul podkreslony\\ulnone\\par"
                   "\\pard\\li142 drugi\\par }");
}

TEST(Markup, RtfToHtml)
{
    EXPECT_EQ(RtfToHtml(MemoRtf),
              QStringLiteral(" <BR>\\fs16 Pierwszy <B> wazny</B>  i <U> podkreslony</U><BR>  drugi<BR>"));
    // Two \par marks with just a space between them give a single <BR>.
    EXPECT_EQ(RtfToHtml(QStringLiteral("a\\par \\par b")), QStringLiteral("a<BR> b"));
    EXPECT_EQ(RtfToHtml(QString()), QString());
}

TEST(Markup, RtfToPlainText)
{
    EXPECT_EQ(RtfToPlainText(MemoRtf), QStringLiteral("  Pierwszy  wazny  i  podkreslony\r drugi\r"));
    // "\\b0" goes before "\\b", "\\ulnone" before "\\ul".
    EXPECT_EQ(RtfToHtml(QStringLiteral("\\b x\\b0 \\ul y\\ulnone")), QStringLiteral("<B> x</B> <U> y</U>"));
}

TEST(Markup, StripTags)
{
    EXPECT_EQ(StripTags(QStringLiteral("<p>a<b>b</b></p>")), QStringLiteral("ab"));
    // A "<" with no ">" after it is ordinary text and stays.
    EXPECT_EQ(StripTags(QStringLiteral("a < b")), QStringLiteral("a < b"));
    EXPECT_EQ(StripTags(QStringLiteral("<i>x</i> 1 < 2")), QStringLiteral("x 1 < 2"));
    EXPECT_EQ(StripTags(QStringLiteral("a > b <c>")), QStringLiteral("a > b "));
}

TEST(Markup, Entities)
{
    // "&amp;lt;" must stop at "&lt;": decoding the ampersand before the other entities would turn
    // it into "<".
    EXPECT_EQ(XmlEntitiesToText(QStringLiteral("&quot;a&apos; &lt;b&gt; &amp;lt;")), QStringLiteral("\"a' <b> &lt;"));
    EXPECT_EQ(DecodePolishHexEntities(QStringLiteral("Zak&#xB3;ad &#xa3;&#xF3;d&#x9F; &#x41;")),
              QStringLiteral("Zakład Łódź &#x41;"));
    const QString letters = QStringLiteral("ĄąĆćĘęŁłŃńÓóŚśŹźŻż");
    QString encoded;
    // Builds the entity from the letter's Windows-1250 byte, so ą, byte B9, becomes "&#xb9;".
    for (const QChar c : letters)
        encoded += QStringLiteral("&#x%1;").arg(Cp1250ByteOf(c.unicode()), 2, 16, QLatin1Char('0'));
    EXPECT_EQ(DecodePolishHexEntities(encoded), letters);
}

TEST(Markup, CodePages)
{
    EXPECT_EQ(AnsiToWideCP(QByteArray("\xB9\x9C\xBF"), 1250), QStringLiteral("ąśż"));
    EXPECT_EQ(AnsiToWideCP(QByteArray("\xA5\x98\xBE"), 852), QStringLiteral("ąśż"));
    EXPECT_EQ(AnsiToWideCP(QByteArray("\xC4\x85"), 65001), QStringLiteral("ą"));
    EXPECT_EQ(AnsiToWideCP(QByteArray("abc"), 999999), QString());
}
