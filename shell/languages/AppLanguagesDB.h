#pragma once
// TAppLanguagesDB: the program's language service over the database. Its
// dictionary dataset holds the user-interface dictionary (the rows of
// lang_translations without an object name); a translation set or added
// through it is written to the server at once. The language lists are read
// from languages: only active languages are ever offered.
//
// InstallAppLanguagesDB makes it the program's IAppLanguages (the shell
// calls it once the connection support exists).

#include "settings/AppLanguagesDBPersist.h"

#include <memory>

class TClientDataSet;
class TJSQLClientDataSet;

// The language into which the goods registers translate goods names
// (a lang_id; empty: no translation). Kept in memory only.
QString &GoodsTranslationLanguage();

class TAppLanguagesDB : public TAppLanguagesDBPersist {
public:
    static const QString ActiveLanguagesSQL;
    static const QString DictionarySQL;

    TAppLanguagesDB();
    ~TAppLanguagesDB() override;

    // The base, then every cached change written (no error limit).
    bool SetTranslation(const QString &Key, const QString &Lang, const QString &Text, const QString &Context) override;
    bool AddTranslation(const QString &Key, const QString &Lang, const QString &Text, const QString &Context) override;

    // The languages (lang_id, name) that have a translation in the context;
    // owned by the caller; errors of the query pass on.
    static std::unique_ptr<TClientDataSet> LanguagesWithContext(const QString &Context);
    // Every active language, by name; owned by the caller.
    static std::unique_ptr<TClientDataSet> ActiveLanguages();
    TDataSet *GetActiveLanguages() override;
    TDataSet *GetLanguagesByTranslation(const QString &Value) override;

    // True when the dictionary dataset is open; otherwise binds it to the
    // main connection and opens it when the connection is connected.
    bool IsDataSetReady() override;
    // A new dictionary dataset, bound to the main connection when there is
    // one.
    void ClearDataSet() override;

private:
    std::unique_ptr<TJSQLClientDataSet> m_dictionary;
    std::unique_ptr<TClientDataSet> m_active, m_byTranslation;
};

// Makes a TAppLanguagesDB the program's language service.
void InstallAppLanguagesDB();
