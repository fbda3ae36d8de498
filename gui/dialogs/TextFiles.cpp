/*
 * Reads and writes whole text files, choosing the encoding on reading, and cuts text into lines.
 */
#include "dialogs/TextFiles.h"

#include "core/Cp1250.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

bool ReadTextFile(const QString &fileName, QString &text)
{
    text.clear();
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The conversion to QString is what runs the decoder, so hasError tells something only after
    // this line.
    const QString decoded = utf8(bytes);
    text = utf8.hasError() ? Cp1250Decode(bytes) : decoded;
    return true;
}

bool WriteTextFile(const QString &fileName, const QString &text)
{
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(text.toUtf8());
    // Also false when an earlier write failed, so that result needs no check of its own.
    return f.commit();
}

QStringList TextLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    QString t = text;
    // Pairs go first; otherwise "a\r\nb" would give an empty line between "a" and "b".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return t.split(QLatin1Char('\n'));
}
