/*
 * Keeps the translations of the interface in a dataset, one row per text, target language and
 * context. HasTranslation searches and leaves the dataset on the row found; Translate and
 * SetTranslation then work on that current row, so it must be called first and have succeeded.
 * Without a dataset, reading and writing fall back to TAppLanguagesPersist.
 */
#include "settings/AppLanguagesDBPersist.h"

#include "objects/Guid.h"
#include "datasets/DataSetRoutines.h"

#include "db/DataSet.h"
#include "db/Field.h"

void TAppLanguagesDBPersist::AfterConstruction() { ClearDataSet(); }

void TAppLanguagesDBPersist::ClearDataSet() { DataSet = nullptr; }

bool TAppLanguagesDBPersist::IsDataSetReady()
{
    if (DataSet)
        return true;
    // The ClearDataSet of this class leaves DataSet null, and the test after it then answers
    // false.
    ClearDataSet();
    return DataSet != nullptr;
}

QString TAppLanguagesDBPersist::DictionaryKey(const QString &Key)
{
    // A copy is needed because replace changes the string in place. The key "it's" becomes "it`s".
    QString key = Key;
    return key.replace(u'\'', u'`');
}

bool TAppLanguagesDBPersist::locate(const QString &Key, const QString &Lang, const QString &Context)
{
    const QString fields = QStringList{LangToLangColumn, LangContextColumn, LangFromStrColumn}.join(u';');
    // The values must stay in the order of the field names above: language, context, text.
    const Variant values = VarArrayOf({Variant(Lang), Variant(Context), Variant(Key)});
    // An exact match wins; only when there is none does a row differing in letter case count.
    return DataSet->Locate(fields, values) || DataSet->Locate(fields, values, loCaseInsensitive);
}

bool TAppLanguagesDBPersist::HasTranslation(const QString &Key, const QString &Lang, const QString &Context)
{
    if (!IsDataSetReady())
        return false;
    const QString key = DictionaryKey(Key);
    // AddTranslation stores keys in the converted form, so that is tried first. The key as given
    // is tried only if it differs, which finds rows that hold a plain apostrophe.
    return locate(key, Lang, Context) || (key != Key && locate(Key, Lang, Context));
}

bool TAppLanguagesDBPersist::Translate(const QString &Key, const QString &Lang, const QString &Context, QString &Result)
{
    if (!IsDataSetReady())
        return TAppLanguagesPersist::Translate(Key, Lang, Context, Result);
    // Reads the current row without looking at Key, Lang or Context; they matter only for the
    // fallback above.
    Result = DataSet->FieldByName(LangToStrColumn)->AsString();
    return true;
}

bool TAppLanguagesDBPersist::SetTranslation(const QString &Key, const QString &Lang, const QString &Text,
                                            const QString &Context)
{
    if (!IsDataSetReady())
        return TAppLanguagesPersist::SetTranslation(Key, Lang, Text, Context);
    // The row must be in edit state before the field is set, and the change is written by the post
    // that follows.
    DataSetEnsureEdit(DataSet);
    DataSet->FieldByName(LangToStrColumn)->SetAsString(Text);
    DataSetPostEdit(DataSet);
    return true;
}

bool TAppLanguagesDBPersist::AddTranslation(const QString &Key, const QString &Lang, const QString &Text,
                                            const QString &Context)
{
    if (!IsDataSetReady())
        return TAppLanguagesPersist::AddTranslation(Key, Lang, Text, Context);
    DataSet->Append();
    DataSet->FieldByName(LangGuidColumn)->SetAsString(NewGUIDString());
    DataSet->FieldByName(LangContextColumn)->SetAsString(Context);
    DataSet->FieldByName(LangFromLangColumn)->SetAsString(GetBaseLanguage());
    DataSet->FieldByName(LangToLangColumn)->SetAsString(Lang);
    // Stored through DictionaryKey so that the first search of HasTranslation finds the row again.
    DataSet->FieldByName(LangFromStrColumn)->SetAsString(DictionaryKey(Key));
    DataSet->FieldByName(LangToStrColumn)->SetAsString(Text);
    DataSetPostEdit(DataSet);
    return true;
}
