/*
 * Translates words through a server function with a cache in front, and spells amounts by
 * translating each word of the Polish text. A change of the work object's connection empties the
 * cache before the next lookup.
 */
#include "connection/WordTranslations.h"

#include "text/AmountInWords.h"
#include "connection/ConnectSupport.h"
#include "db/Params.h"

#include <QRegularExpression>

QString TWordTranslations::Translate(const QString &word, const QString &language)
{
    IConnectSupport *support = ConnectSupport();
    if (word.isEmpty() || language.isEmpty() || !support)
        return word;
    // Kept just for comparison and not dereferenced, so an address of a closed connection does no
    // harm here.
    const void *connection = support->GetConnection();
    if (connection != m_connection) {
        Clear();
        m_connection = connection;
    }
    // The separator keeps pairs apart that would otherwise join to the same text, such as "a" +
    // "bc" and "ab" + "c".
    const QString key = language + QChar(0x1f) + word;
    auto known = m_words.constFind(key);
    if (known == m_words.cend()) {
        TParams params;
        params.CreateParam(ftString, QStringLiteral("word")).SetValue(word);
        params.CreateParam(ftString, QStringLiteral("lang")).SetValue(language);
        QString answer;
        ++m_asked;
        if (!support->GetString(QStringLiteral("SELECT zelto_Translate_Word(:word, :lang) as wynik"),
                                QStringLiteral("wynik"), answer, &params))
            return word;
        known = m_words.insert(key, answer);
    }
    // An empty answer is cached as well, so an untranslated word costs one statement and then
    // returns itself.
    return known->isEmpty() ? word : *known;
}

void TWordTranslations::Clear()
{
    m_words.clear();
    m_asked = 0;
}

TWordTranslations &WordTranslations()
{
    static TWordTranslations words;
    return words;
}

QString AmountInWordsLang(const QString &unitText, int mode, const QString &language, Currency amount)
{
    if (mode != -1)
        return mode == 0 || mode == 1 ? AmountInWords(unitText, mode, amount) : QString();
    const QString spelled = AmountInWords(unitText, -1, amount);
    if (language.isEmpty())
        return spelled;
    static const QRegularExpression blanks(QStringLiteral(" +"));
    QString out;
    // Every word brings its own leading blank, so two words come out as " x y".
    for (const QString &word : spelled.split(blanks, Qt::SkipEmptyParts))
        out += u' ' + WordTranslations().Translate(word, language);
    return out;
}
