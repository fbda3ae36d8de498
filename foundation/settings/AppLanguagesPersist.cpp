/*
 * Answers translation requests through a few overridable hooks. The requests settle the language
 * and the fallback text; HasTranslation, Translate, SetTranslation and AddTranslation do the
 * storage, and here they find and store nothing. TranslateOrKey, TranslateDefault and
 * TranslateVariant go through TryTranslate and differ in what a miss gives.
 */
#include "settings/AppLanguagesPersist.h"

#include "settings/AppLanguagesDBPersist.h"

QString &DefaultLanguageCode()
{
    static QString code = QStringLiteral("pl");
    return code;
}

TAppLanguagesPersist::TAppLanguagesPersist() : BaseLanguage(QStringLiteral("pl")), Language(DefaultLanguageCode()) {}

bool TAppLanguagesPersist::HasTranslation(const QString &, const QString &, const QString &) { return false; }
bool TAppLanguagesPersist::SetTranslation(const QString &, const QString &, const QString &, const QString &)
{
    return false;
}
bool TAppLanguagesPersist::AddTranslation(const QString &, const QString &, const QString &, const QString &)
{
    return false;
}

bool TAppLanguagesPersist::Translate(const QString &, const QString &, const QString &, QString &Result)
{
    Result.clear();
    return false;
}

bool TAppLanguagesPersist::TryTranslate(const QString &Key, const QString &Lang, const QString &Context,
                                        QString &Result)
{
    const QString lang = Lang.isEmpty() ? Language : Lang;
    // The exact context goes before the empty one, so a text for this context wins over the
    // general one. HasTranslation must come right before its Translate, which in the dictionary
    // descendant reads the row just found.
    if (HasTranslation(Key, lang, Context))
        return Translate(Key, lang, Context, Result);
    if (HasTranslation(Key, lang, QString()))
        return Translate(Key, lang, QString(), Result);
    return false;
}

void TAppLanguagesPersist::TranslateOrKey(const QString &Key, const QString &Lang, QString &Result,
                                          const QString &Context)
{
    if (!TryTranslate(Key, Lang, Context, Result))
        Result = Key;
}

void TAppLanguagesPersist::TranslateDefault(const QString &Key, const QString &Default, QString &Result,
                                            const QString &Context)
{
    const QString def = Default.isEmpty() ? Key : Default;
    // The lookup is in "pl" whatever Language holds.
    if (!TryTranslate(Key, QStringLiteral("pl"), Context, Result))
        Result = def;
}

void TAppLanguagesPersist::TranslateVariant(const QString &Key, Variant &Value, const QString &Context,
                                            const QString &Target)
{
    QString text = Value.IsText() ? Value.ToString() : QString();
    // A miss leaves Value as it was. With a Target, the "pl" text found becomes the key of a
    // second lookup, and a miss there keeps that text.
    if (!TryTranslate(Key, QStringLiteral("pl"), Context, text))
        return;
    Value = text;
    if (!Target.isEmpty()) {
        QString translated;
        TranslateOrKey(text, Target, translated, Context);
        Value = translated;
    }
}

void TAppLanguagesPersist::StoreTranslation(const QString &Key, const QString &Lang, const QString &Text,
                                            const QString &Context)
{
    const QString lang = Lang.isEmpty() ? Language : Lang;
    // Only the exact context counts, without TryTranslate's fallback, so a text for a new context
    // is added and the general one stays.
    if (HasTranslation(Key, lang, Context))
        SetTranslation(Key, lang, Text, Context);
    else
        AddTranslation(Key, lang, Text, Context);
}

IAppLanguages *AppLanguages()
{
    return Services::Get<IAppLanguages>([] { return std::make_shared<TAppLanguagesDBPersist>(); });
}
