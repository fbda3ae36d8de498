#pragma once
// Polish words translated by the server's dictionary of the user interface
// (zelto_Translate_Word), for amounts written out in another language.
//
// TWordTranslations asks the server once per word and language and keeps
// the answers for its life (a printed run of a thousand amounts spelled
// digit by digit needs about a dozen words), with the word and the language
// sent as bound parameters. A word the server has no translation for keeps
// its Polish form; a failed statement is logged and not remembered.

#include "core/Currency.h"

#include <QHash>
#include <QString>

class TWordTranslations {
public:
    // The translation of the word into the language, or the word itself.
    QString Translate(const QString &word, const QString &language);
    // Forgets the answers (after the dictionary changed).
    void Clear();
    // How many statements it sent since it was last cleared.
    int Asked() const { return m_asked; }

private:
    QHash<QString, QString> m_words;   // language + '\x1f' + word -> translation, "" for none
    const void *m_connection = nullptr;
    int m_asked = 0;
};

// The program's one set of translated words: cleared whenever the work
// object's connection is another than at its last use.
TWordTranslations &WordTranslations();

// An amount in words: mode 0 in Polish words with the unit as currency,
// mode 1 in English words, mode -1 digit by digit in Polish words with the
// unit for the decimal point, then translated word by word into the
// language (each word preceded by a blank; untranslated with an empty
// language). Other modes give the empty text.
QString AmountInWordsLang(const QString &unitText, int mode, const QString &language, Currency amount);
