/*
 * Declares the translation requests that callers see and a base object that carries them out over
 * replaceable storage hooks. A request such as TranslateOrKey works out the language, asks
 * HasTranslation and then Translate, and puts its own fallback in place on a miss. A descendant
 * changes where translations live by overriding the hooks, while the lookup order and the
 * fallbacks stay in the base. Language is the state the lookups share: it stands in wherever a
 * caller passes an empty language.
 */
#pragma once
// The user-interface language service. The base object keeps no
// translations, so every text falls back to its key or default; the
// database-backed descendant and the shell's object fill the hooks.

#include "services/ServiceRegistry.h"
#include "core/Variant.h"

#include <QString>
#include <memory>

class TDataSet;

class IAppLanguages {
public:
    virtual ~IAppLanguages() = default;
    virtual void TranslateDefault(const QString &Key, const QString &Default, QString &Result,
                                  const QString &Context) = 0;
    virtual void TranslateVariant(const QString &Key, Variant &Value, const QString &Context,
                                  const QString &Target) = 0;
    virtual void TranslateOrKey(const QString &Key, const QString &Lang, QString &Result, const QString &Context) = 0;
    virtual TDataSet *GetLanguagesByTranslation(const QString &Value) = 0;
    virtual TDataSet *GetActiveLanguages() = 0;
    virtual TDataSet *GetDictionaryDataSet() = 0;
    virtual void StoreTranslation(const QString &Key, const QString &Lang, const QString &Text,
                                  const QString &Context) = 0;
    // Result counts only when this returns true; after false it may be untouched, so the caller
    // supplies its own fallback.
    virtual bool TryTranslate(const QString &Key, const QString &Lang, const QString &Context, QString &Result) = 0;
    virtual QString GetBaseLanguage() = 0;
    virtual void SetBaseLanguage(const QString &Value) = 0;
    virtual QString GetLanguage() = 0;
    virtual void SetLanguage(const QString &Value) = 0;
};

// The code of the user-interface language; "pl" at start.
QString &DefaultLanguageCode();

class TAppLanguagesPersist : public IAppLanguages {
public:
    TAppLanguagesPersist();

    // Comes before Translate or SetTranslation with the same key, language and context, since a
    // descendant may work on the row found here.
    virtual bool HasTranslation(const QString &Key, const QString &Lang, const QString &Context);
    QString GetBaseLanguage() override { return BaseLanguage; }
    void SetBaseLanguage(const QString &Value) override { BaseLanguage = Value; }
    QString GetLanguage() override { return Language; }
    void SetLanguage(const QString &Value) override { Language = Value; }
    virtual bool SetTranslation(const QString &Key, const QString &Lang, const QString &Text, const QString &Context);
    virtual bool AddTranslation(const QString &Key, const QString &Lang, const QString &Text, const QString &Context);
    virtual bool Translate(const QString &Key, const QString &Lang, const QString &Context, QString &Result);
    void TranslateOrKey(const QString &Key, const QString &Lang, QString &Result, const QString &Context) override;
    // The base object has no dataset behind it, so callers of the three dataset requests must
    // allow for null.
    TDataSet *GetLanguagesByTranslation(const QString &) override { return nullptr; }
    TDataSet *GetActiveLanguages() override { return nullptr; }
    TDataSet *GetDictionaryDataSet() override { return nullptr; }
    void StoreTranslation(const QString &Key, const QString &Lang, const QString &Text,
                          const QString &Context) override;
    bool TryTranslate(const QString &Key, const QString &Lang, const QString &Context, QString &Result) override;
    void TranslateDefault(const QString &Key, const QString &Default, QString &Result, const QString &Context) override;
    void TranslateVariant(const QString &Key, Variant &Value, const QString &Context, const QString &Target) override;

    QString BaseLanguage;
    // Copied from DefaultLanguageCode() when the object is made; a later change of that code does
    // not reach an existing object.
    QString Language;
};

// The global service; the base object is installed by the first call.
IAppLanguages *AppLanguages();
