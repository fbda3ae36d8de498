#pragma once
// TAppLanguagesDBPersist: the language service over a dictionary dataset,
// one row per translation (context, from_lang, to_lang, fromstr, tostr and a
// GUID key). The class uses the dataset but never makes nor frees it: a
// descendant overrides ClearDataSet to make, connect and open it (and writes
// the changes to the server). As long as there is no dataset every request
// falls back to the base, which translates nothing.
//
// Keys are kept with each apostrophe turned into a back-quote, the form the
// dictionary rows hold: AddTranslation stores that form and HasTranslation
// looks for it (and then for the key as given, for rows that hold the
// apostrophe itself), so a text with an apostrophe finds its translation.

#include "settings/AppLanguagesPersist.h"

class TDataSet;

// The dictionary's column names.
inline const QString LangContextColumn = QStringLiteral("context");
inline const QString LangFromLangColumn = QStringLiteral("from_lang");
inline const QString LangToLangColumn = QStringLiteral("to_lang");
inline const QString LangFromStrColumn = QStringLiteral("fromstr");
inline const QString LangToStrColumn = QStringLiteral("tostr");
inline const QString LangGuidColumn = QStringLiteral("GUID");

class TAppLanguagesDBPersist : public TAppLanguagesPersist {
public:
    TAppLanguagesDBPersist() = default;

    // ClearDataSet, so that a descendant makes its dataset at once.
    virtual void AfterConstruction();

    // Whether the key has a row for the language and context (exact, then
    // without regard to case); a found row becomes the dataset's current row.
    bool HasTranslation(const QString &Key, const QString &Lang, const QString &Context) override;
    // The current row's translation (HasTranslation made it current).
    bool Translate(const QString &Key, const QString &Lang, const QString &Context, QString &Result) override;
    // The current row takes the translation and is posted.
    bool SetTranslation(const QString &Key, const QString &Lang, const QString &Text, const QString &Context) override;
    // Appends and posts a row with a new GUID.
    bool AddTranslation(const QString &Key, const QString &Lang, const QString &Text, const QString &Context) override;
    TDataSet *GetDictionaryDataSet() override { return DataSet; }

    // Whether a dictionary dataset exists, after ClearDataSet when none does.
    virtual bool IsDataSetReady();
    // The hook that makes the dictionary dataset; here it sets none.
    virtual void ClearDataSet();

    // The key as the dictionary rows hold it: apostrophes as back-quotes.
    static QString DictionaryKey(const QString &Key);

    // The dictionary dataset; not owned.
    TDataSet *DataSet = nullptr;

private:
    bool locate(const QString &Key, const QString &Lang, const QString &Context);
};
