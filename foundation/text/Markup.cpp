/*
 * Converts marked-up text by plain text replacement, without parsing it. Both rich text
 * conversions run one ordered list of steps and differ in a flag; the plain one then removes the
 * tags the steps have put in. The entity functions and the code-page decoder stand on their own.
 */
#include "text/Markup.h"

#include "core/Cp1250.h"

#include <QStringDecoder>
#include <utility>

namespace {
using Step = std::pair<const char *, const char *>;

// Each step works on the result of the ones before it, so the order of a list is part of its
// meaning.
QString replaceSteps(QString s, std::initializer_list<Step> steps)
{
    for (const auto &[from, to] : steps)
        s.replace(QLatin1String(from), QLatin1String(to), Qt::CaseSensitive);
    return s;
}

QString rtfSequence(const QString &s, bool plain)
{
    QString t =
        replaceSteps(s,
                     {{"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset238 Tahoma;}", " "},
                      {"\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'B7}}\\fi-284\\li284", "<li>"}});
    // Must run before the next step, whose shorter pattern would consume the start of this one.
    if (!plain)
        t = replaceSteps(t, {{"\\pard\\li142\\f0", "<BR>"}});
    t = replaceSteps(t, {{"\\pard\\li142", plain ? "" : " "}});
    return replaceSteps(t,
                        {{"\\f1", ""},
                         {"d\\f0", ""},
                         {"\\viewkind4\\uc1", ""},
                         {"\\f0\\fs16", ""},
                         {"d\\lang1045", ""},
                         {"\\f0", ""},
                         {"d{\\pntext\\f2\\'B7\\tab}{", ""},
                         {"\\par", "<BR>"},
                         {"\\b0", "</B>"},
                         {"\\b", "<B>"},
                         {"\\ulnone", "</U>"},
                         {"\\ul", "<U>"},
                         {"{\\pntext\\f1\\'B7\\tab}", "<li>"},
                         {"<BR> <BR>", "<BR>"},
                         {"<BR> <BR> <BR>", "<BR>"},
                         {" }", ""},
                         {" {", ""}});
}
}   // namespace

QString RtfToHtml(const QString &s) { return rtfSequence(s, false); }

QString RtfToPlainText(const QString &s)
{
    QString t = rtfSequence(s, true);
    // Has to precede StripTags, which would remove the breaks along with the other tags.
    t.replace(QLatin1String("<BR>"), QLatin1String("\r"));
    return StripTags(t);
}

QString StripTags(const QString &s)
{
    QString t = s;
    for (;;) {
        const qsizetype open = t.indexOf(QLatin1Char('<'));
        if (open < 0)
            break;
        const qsizetype close = t.indexOf(QLatin1Char('>'), open);
        // "a<b>c<d" ends as "ac<d": the last "<" has no partner and stays.
        if (close < 0)
            break;
        t.remove(open, close - open + 1);
    }
    return t;
}

QString XmlEntitiesToText(const QString &s)
{
    // "&amp;" comes last so that "&amp;lt;" yields the text "&lt;" and is not decoded twice.
    return replaceSteps(s, {{"&quot;", "\""}, {"&apos;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}});
}

QString DecodePolishHexEntities(const QString &s)
{
    static const QString letters = QStringLiteral("ĄąĆćĘęŁłŃńÓóŚśŹźŻż");
    QString t = s;
    for (const QChar letter : letters) {
        // toUpper also turns the "x" of the prefix into "X", so the replacement below has to
        // ignore case to find "&#xB9;".
        const QString entity =
            QStringLiteral("&#x%1;").arg(Cp1250ByteOf(letter.unicode()), 2, 16, QLatin1Char('0')).toUpper();
        t.replace(entity, QString(letter), Qt::CaseInsensitive);
    }
    return t;
}

QString AnsiToWideCP(const QByteArray &s, int codePage)
{
    if (codePage == 1250)
        return Cp1250Decode(s);
    if (codePage == 65001)
        return QString::fromUtf8(s);
    // Tries the usual spellings in turn and takes the first one known: for 852 these are
    // "windows-852", "cp852" and "ibm-852".
    for (const QString &name : {QStringLiteral("windows-%1"), QStringLiteral("cp%1"), QStringLiteral("ibm-%1")}) {
        QStringDecoder decoder(name.arg(codePage).toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(s);
    }
    return QString();
}
