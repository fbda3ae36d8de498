/*
 * Holds the text rules that the declaration code shares: the wording shown for codes, and the
 * preparation of texts and file names for disk. The functions keep no state, and an unknown code
 * gives an empty text. A generated document goes through PolishReferencesToLetters first and
 * DiskFileBytes second, because the latter already returns encoded bytes.
 */
#include "tax/declarations/EDocText.h"

#include <QRegularExpression>
#include <QStringList>

namespace EDoc {

bool IsProtectedStatus(const QString &status)
{
    return status == StatusUpo || status == StatusSent || status == StatusPdf || status == StatusConfirm;
}

QString ModeDisplayText(const QString &mode)
{
    if (mode == ModeOryg)
        return QStringLiteral("Wygenerowany");
    if (mode == ModeSign)
        return QStringLiteral("Podpisany");
    if (mode == ModeRespond)
        return QStringLiteral("Potwierdzony z pobranym UPO");
    return {};
}

QString ProcessDisplayText(const QString &process, const QString &statusBefore)
{
    if (process == ActCreateXml)
        return QStringLiteral("Wygenerowanie");
    if (process == ActSaveOrig)
        return QStringLiteral("Zapis na dysk deklaracji do podpisania");
    if (process == ActLoadSign)
        return QStringLiteral("Pobieranie podpisanych deklaracji");
    if (process == ActSend)
        return QStringLiteral("Wysyłanie");
    // One process code covers two events, so the status before the step decides: SENT shows the
    // question, UPO the fetched receipt.
    if (process == ActGetRespond) {
        if (statusBefore == StatusSent)
            return QStringLiteral("Zapytanie o UPO");
        if (statusBefore == StatusUpo)
            return QStringLiteral("Pobranie UPO");
        return {};
    }
    if (process == ActPrintUpo)
        return QStringLiteral("Drukuj UPO");
    return {};
}

QString MonthName(int month)
{
    static const QStringList names = {
        QStringLiteral("styczeń"), QStringLiteral("luty"),     QStringLiteral("marzec"),      QStringLiteral("kwiecień"),
        QStringLiteral("maj"),     QStringLiteral("czerwiec"), QStringLiteral("lipiec"),      QStringLiteral("sierpień"),
        QStringLiteral("wrzesień"), QStringLiteral("październik"), QStringLiteral("listopad"), QStringLiteral("grudzień")};
    return month >= 1 && month <= 12 ? names.at(month - 1) : QString();
}

QString PolishReferencesToLetters(const QString &text)
{
    // The Windows-1250 codes of Ą ą Ć ć Ę ę Ł ł Ń ń Ó ó Ś ś Ź ź Ż ż.
    static const struct {
        const char *code;
        char16_t letter;
    } letters[] = {{"A5", u'Ą'}, {"B9", u'ą'}, {"C6", u'Ć'}, {"E6", u'ć'}, {"CA", u'Ę'}, {"EA", u'ę'},
                   {"A3", u'Ł'}, {"B3", u'ł'}, {"D1", u'Ń'}, {"F1", u'ń'}, {"D3", u'Ó'}, {"F3", u'ó'},
                   {"8C", u'Ś'}, {"9C", u'ś'}, {"8F", u'Ź'}, {"9F", u'ź'}, {"AF", u'Ż'}, {"BF", u'ż'}};
    QString out = text;
    // The number is read as a Windows-1250 code, not as Unicode: &#xB9; becomes ą, although U+00B9
    // is another character. A true Unicode reference such as &#x105; stays untouched.
    for (const auto &l : letters)
        out.replace(QStringLiteral("&#x") + QLatin1String(l.code) + u';', QString(QChar(l.letter)), Qt::CaseInsensitive);
    return out;
}

QByteArray DiskFileBytes(const QString &text)
{
    QString body = text;
    // CR LF is replaced first; handling the lone CR earlier would turn one line break into two.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines = body.split(u'\n');
    // Drops one empty tail, so "a\nb" and "a\nb\n" both give two lines. An empty text gives no
    // bytes at all.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QByteArray out;
    for (const QString &line : lines)
        out += line.toUtf8() + "\r\n";
    return out;
}

bool IsPlainFileName(const QString &name)
{
    static const QRegularExpression bad(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1F]"));
    // Two dots are refused anywhere in the name, so "a..xml" fails too.
    return !name.trimmed().isEmpty() && !name.contains(bad) && !name.contains(QStringLiteral("..")) && name != u'.';
}

}   // namespace EDoc
