/*
 * Serves translations and language lists from the database. The dictionary is one long-lived
 * dataset in m_dictionary, shared with the base class through its DataSet pointer; IsDataSetReady
 * creates, binds and opens it on demand, and ClearDataSet replaces it. The language lists are
 * separate queries run anew at each call through openQuery.
 */
#include "languages/AppLanguagesDB.h"

#include "connection/ConnectSupport.h"
#include "connection/WorkConnection.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/SqlConnection.h"

QString &GoodsTranslationLanguage()
{
    // Created empty at the first call; callers get a reference, so what they assign is what later
    // readers see.
    static QString language;
    return language;
}

const QString TAppLanguagesDB::ActiveLanguagesSQL =
    QStringLiteral("SELECT * FROM  languages WHERE active <> 0 ORDER BY Name  ");
const QString TAppLanguagesDB::DictionarySQL = QStringLiteral("SELECT * FROM lang_translations WHERE Object_Name = ''  ");

namespace {
std::unique_ptr<TClientDataSet> openQuery(const QString &Sql)
{
    // Null when no connection support is installed, so callers have to test the result.
    IConnectSupport *cs = ConnectSupport();
    return cs ? cs->OpenQueryOwned(Sql) : nullptr;
}
}   // namespace

TAppLanguagesDB::TAppLanguagesDB()
{
    AfterConstruction();
}

TAppLanguagesDB::~TAppLanguagesDB()
{
    // m_dictionary is destroyed after this body but before the base destructor, which must not
    // find a pointer to it.
    DataSet = nullptr;
}

bool TAppLanguagesDB::SetTranslation(const QString &Key, const QString &Lang, const QString &Text,
                                     const QString &Context)
{
    const bool done = TAppLanguagesDBPersist::SetTranslation(Key, Lang, Text, Context);
    if (done && m_dictionary && m_dictionary->Active())
        m_dictionary->ApplyUpdates(-1);
    return done;
}

bool TAppLanguagesDB::AddTranslation(const QString &Key, const QString &Lang, const QString &Text,
                                     const QString &Context)
{
    const bool done = TAppLanguagesDBPersist::AddTranslation(Key, Lang, Text, Context);
    if (done && m_dictionary && m_dictionary->Active())
        m_dictionary->ApplyUpdates(-1);
    return done;
}

std::unique_ptr<TClientDataSet> TAppLanguagesDB::LanguagesWithContext(const QString &Context)
{
    TSQLConnection *conn = WorkConnection();
    if (!conn)
        return nullptr;
    // The context is a value: it goes in through the connection's escaping.
    return openQuery(QStringLiteral("SELECT L.lang_id, L.name from languages L LEFT JOIN lang_translations T ON "
                                    "T.to_lang = L.lang_id WHERE T.%1=%2  ")
                         .arg(LangContextColumn, conn->QuotedString(Context)));
}

std::unique_ptr<TClientDataSet> TAppLanguagesDB::ActiveLanguages()
{
    return openQuery(ActiveLanguagesSQL);
}

TDataSet *TAppLanguagesDB::GetActiveLanguages()
{
    // The assignment frees the previous list, so a pointer from an earlier call is dead
    // afterwards.
    m_active = ActiveLanguages();
    return m_active.get();
}

TDataSet *TAppLanguagesDB::GetLanguagesByTranslation(const QString &Value)
{
    m_byTranslation = LanguagesWithContext(Value);
    return m_byTranslation.get();
}

bool TAppLanguagesDB::IsDataSetReady()
{
    // Guarantees a dataset for the lines below, which use m_dictionary untested.
    if (!m_dictionary)
        ClearDataSet();
    if (m_dictionary->Active())
        return true;
    TSQLConnection *conn = WorkConnection();
    if (!conn)
        return false;
    if (m_dictionary->SQLConnection() != conn)
        m_dictionary->SetSQLConnection(conn);
    m_dictionary->SetCommandText(DictionarySQL);
    if (conn->Connected())
        m_dictionary->Open();
    return m_dictionary->Active();
}

void TAppLanguagesDB::ClearDataSet()
{
    TAppLanguagesDBPersist::ClearDataSet();
    m_dictionary = std::make_unique<TJSQLClientDataSet>();
    if (TSQLConnection *conn = WorkConnection())
        m_dictionary->SetSQLConnection(conn);
    // Repointed last: the assignment to m_dictionary freed the dataset that DataSet may have
    // pointed to.
    DataSet = m_dictionary.get();
}

void InstallAppLanguagesDB() { Services::Install<IAppLanguages>(std::make_shared<TAppLanguagesDB>()); }
