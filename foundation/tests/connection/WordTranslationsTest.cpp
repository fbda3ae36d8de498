// Amounts in words in another language: the server's dictionary of words
// and the client's set of answers.

#include "connection/WordTranslations.h"

#include "text/AmountInWords.h"
#include "support/WorkFixture.h"

#include <gtest/gtest.h>

class WordTranslationsTest : public WorkFixture {
protected:
    static void SetUpTestSuite()
    {
        WorkFixture::SetUpTestSuite();
        TSQLConnection c;
        c.SetParams(ConnectionParams());
        c.Open();
        // The user-interface dictionary: words of the digits into German,
        // one in two contexts, an object translation of the same word that
        // is no dictionary entry, and a word holding quotes.
        c.ExecuteDirect(QStringLiteral(
            "INSERT INTO lang_translations (context, from_lang, to_lang, fromstr, tostr, object_name, object_key) VALUES "
            "('', 'pl', 'de', 'jeden', 'eins', '', ''), ('', 'pl', 'de', 'dwa', 'zwei', '', ''), "
            "('', 'pl', 'de', 'trzy', 'drei', '', ''), ('', 'pl', 'de', 'zero', 'null', '', ''), "
            "('', 'pl', 'de', 'pięć', 'fünf', '', ''), ('', 'pl', 'de', 'zł', 'Zloty', '', ''), "
            "('Kwoty', 'pl', 'de', 'dziewięć', 'neun (Kwoty)', '', ''), ('', 'pl', 'de', 'dziewięć', 'neun', '', ''), "
            "('TowrNg', 'pl', 'de', 'osiem', 'Ware acht', 'TowrNg', '{1}'), "
            "('', 'pl', 'de', 'it''s \\\\ \"x\"', 'ok', '', ''), ('', 'pl', 'en', 'jeden', 'one', '', '')"));
    }

    void SetUp() override
    {
        WorkFixture::SetUp();
        WordTranslations().Clear();
    }

    QString serverWord(const QString &word, const QString &lang)
    {
        TParams p;
        p.CreateParam(ftString, QStringLiteral("w")).SetValue(word);
        p.CreateParam(ftString, QStringLiteral("l")).SetValue(lang);
        QString out = QStringLiteral("?");
        EXPECT_TRUE(ConnectSupport()->GetString(QStringLiteral("SELECT zelto_Translate_Word(:w, :l) as wynik"),
                                                QStringLiteral("wynik"), out, &p));
        return out;
    }
};

TEST_F(WordTranslationsTest, TheServerAnswersDictionaryWordsOnly)
{
    struct Case {
        const char *word, *lang, *expected;
    } cases[] = {
        {"jeden", "de", "eins"},
        {"JEDEN", "de", "eins"},            // letter case ignored
        {"pięć", "de", "fünf"},             // Polish letters through cp1250
        {"PIĘĆ", "de", "fünf"},
        {"dziewięć", "de", "neun"},         // the entry without a context first
        {"osiem", "de", ""},                // an object's translation is no word
        {"jeden", "en", "one"},
        {"jeden", "fr", ""},
        {"cztery", "de", ""},
        {"", "de", ""},
        {"jeden", "", ""},
        {"it's \\ \"x\"", "de", "ok"},      // quotes and a backslash reach it as one text
        {"' OR 1=1 -- ", "de", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(serverWord(QString::fromUtf8(c.word), QString::fromUtf8(c.lang)), QString::fromUtf8(c.expected));
    }
}

TEST_F(WordTranslationsTest, AnAmountIsTranslatedWordByWordKeepingUnknownWords)
{
    // 1 230,05 digit by digit: "jeden dwa trzy zero zł zero pięć".
    const Currency amount = Currency::FromRaw(12300500);
    EXPECT_EQ(AmountInWords(QStringLiteral("zł"), -1, amount), QStringLiteral("jeden dwa trzy zero zł zero pięć "));
    EXPECT_EQ(AmountInWordsLang(QStringLiteral("zł"), -1, QStringLiteral("de"), amount),
              QStringLiteral(" eins zwei drei null Zloty null fünf"));
    EXPECT_EQ(AmountInWordsLang(QStringLiteral("zł"), -1, QStringLiteral("en"), amount),
              QStringLiteral(" one dwa trzy zero zł zero pięć"));
    EXPECT_EQ(AmountInWordsLang(QStringLiteral("zł"), -1, QString(), amount), AmountInWords(QStringLiteral("zł"), -1, amount))
        << "no language: the Polish words as spelled";
    EXPECT_EQ(AmountInWordsLang(QStringLiteral(" zł."), 0, QStringLiteral("de"), amount),
              AmountInWords(QStringLiteral(" zł."), 0, amount));
    EXPECT_EQ(AmountInWordsLang(QStringLiteral("PLN"), 1, QStringLiteral("de"), amount),
              AmountInWords(QStringLiteral("PLN"), 1, amount));
    EXPECT_EQ(AmountInWordsLang(QStringLiteral("PLN"), 7, QStringLiteral("de"), amount), QString());
}

TEST_F(WordTranslationsTest, EachWordIsAskedOncePerLanguage)
{
    Trace.clear();
    for (int i = 0; i < 1000; ++i)
        AmountInWordsLang(QStringLiteral("zł"), -1, QStringLiteral("de"), Currency::FromRaw(int64_t(i) * 1234567));
    // Ten digits and the unit, each once.
    EXPECT_EQ(WordTranslations().Asked(), 11);
    EXPECT_EQ(traced(QStringLiteral("zelto_Translate_Word")), 11);
    AmountInWordsLang(QStringLiteral("zł"), -1, QStringLiteral("en"), Currency::FromRaw(10000));
    EXPECT_EQ(WordTranslations().Asked(), 14) << "another language asks again";
}
