/*
 * Checks how TAppLanguagesDBPersist looks up, adds and changes translations once an overridden
 * ClearDataSet has given it a dataset. One group of tests runs over rows held in memory, the other
 * over table lang_translations, so the lookup rules and the trip to the server are tested apart.
 * AfterConstruction comes before the first request, and the requests then work through DataSet,
 * which borrows a dataset owned by the test class. A row is found by source text, target language
 * and context, without regard to case, and an apostrophe in the source text also matches a back
 * quote.
 */
#include "support/WorkFixture.h"
#include "settings/AppLanguagesDBPersist.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"

namespace {

// The dictionary in memory, made by the hook as the shell's object does.
class MemoryLanguages : public TAppLanguagesDBPersist {
public:
    void ClearDataSet() override
    {
        // The base goes first: DataSet is assigned after it, so nothing the base does to the
        // pointer can undo the assignment.
        TAppLanguagesDBPersist::ClearDataSet();
        // Counted before Offer is looked at, so calls that hand out no dataset count too.
        ++Made;
        if (!Offer)
            return;
        // CreateDataSet builds the dataset from these definitions, so they have to be complete
        // before it runs.
        for (const QString &name : {LangGuidColumn, LangContextColumn, LangFromLangColumn, LangToLangColumn,
                                    LangFromStrColumn, LangToStrColumn})
            Rows.FieldDefs().Add(name, ftString, 250);
        Rows.CreateDataSet();
        DataSet = &Rows;
    }
    void add(const char *lang, const char *context, const char *from, const char *to)
    {
        // AppendRecord fills fields by position, so the values follow the order of the definitions
        // in ClearDataSet. The rows share one GUID, which keeps it from telling them apart.
        Rows.AppendRecord({Variant(QStringLiteral("{G}")), Variant(QString::fromUtf8(context)), Variant("pl"),
                           Variant(QString::fromUtf8(lang)), Variant(QString::fromUtf8(from)),
                           Variant(QString::fromUtf8(to))});
    }
    bool Offer = true;
    int Made = 0;
    // DataSet points at this member, so the pointer is good only while the object lives.
    TClientDataSet Rows;
};

}   // namespace

TEST(AppLanguagesDB, WithoutADatasetNothingIsTranslated)
{
    MemoryLanguages languages;
    // Cleared before the first call that can reach the hook, so DataSet is never set in this test.
    languages.Offer = false;
    languages.AfterConstruction();
    QString result = QStringLiteral("bez zmian");
    EXPECT_FALSE(languages.TryTranslate(QStringLiteral("Plik"), QStringLiteral("en"), QString(), result));
    languages.StoreTranslation(QStringLiteral("Plik"), QStringLiteral("en"), QStringLiteral("File"), QString());
    EXPECT_FALSE(
        languages.AddTranslation(QStringLiteral("Plik"), QStringLiteral("en"), QStringLiteral("File"), QString()));
    EXPECT_EQ(languages.GetDictionaryDataSet(), nullptr);
    EXPECT_GE(languages.Made, 4);   // every request asks the hook again
}

TEST(AppLanguagesDB, KeysWithApostrophesAndCaseDifferences)
{
    MemoryLanguages languages;
    languages.AfterConstruction();
    languages.add("en", "", "Kontrahent`s", "Customer's");
    // Stored as "EN" and "Menu" but asked for as "en" and "menu" below.
    languages.add("EN", "Menu", "Zapisz", "Save");
    languages.add("de", "", "O'Neil", "O'Neil DE");
    struct Case {
        const char *key, *lang, *context, *expected;
    };
    // The last case varies the key itself: "zapisz" has to find the row "Zapisz".
    const Case cases[] = {
        {"Kontrahent's", "en", "", "Customer's"},   // the back-quoted row, by the apostrophe key
        {"Zapisz", "en", "menu", "Save"},           // to_lang and context differ in case only
        {"O'Neil", "de", "", "O'Neil DE"},          // a row that holds the apostrophe itself
        {"zapisz", "en", "Menu", "Save"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        QString result;
        EXPECT_TRUE(languages.TryTranslate(QString::fromUtf8(c.key), QString::fromUtf8(c.lang),
                                           QString::fromUtf8(c.context), result));
        EXPECT_EQ(result, QString::fromUtf8(c.expected));
    }
    QString result;
    // "Zapisz" with context "Menu" exists for "EN" only, so the language must take part in the
    // match.
    EXPECT_FALSE(languages.HasTranslation(QStringLiteral("Zapisz"), QStringLiteral("de"), QStringLiteral("Menu")));
    // Translate reads whatever row is current.
    languages.Rows.First();
    // Neither the text nor the language matches a row. The answer is that of the first row added,
    // "Kontrahent`s", because First made it current.
    EXPECT_TRUE(languages.Translate(QStringLiteral("cokolwiek"), QStringLiteral("xx"), QString(), result));
    EXPECT_EQ(result, QStringLiteral("Customer's"));
}

TEST(AppLanguagesDB, AddedTranslationsWithApostrophesAreFoundAgain)
{
    MemoryLanguages languages;
    languages.AfterConstruction();
    languages.StoreTranslation(QStringLiteral("Nr d'oc"), QStringLiteral("en"), QStringLiteral("Doc no"),
                               QStringLiteral("Druk"));
    ASSERT_EQ(languages.Rows.RecordCount(), 1);
    EXPECT_EQ(languages.Rows.FieldByName(LangFromStrColumn)->AsString(), QStringLiteral("Nr d`oc"));
    // The caller names no source language; "pl" is filled in by the store.
    EXPECT_EQ(languages.Rows.FieldByName(LangFromLangColumn)->AsString(), QStringLiteral("pl"));
    // 36 characters of the GUID and its two braces.
    EXPECT_EQ(languages.Rows.FieldByName(LangGuidColumn)->AsString().size(), 38);
    // Storing again changes the row instead of adding a second one.
    languages.StoreTranslation(QStringLiteral("Nr d'oc"), QStringLiteral("en"), QStringLiteral("Doc No."),
                               QStringLiteral("Druk"));
    // The lookup has to match "Nr d'oc" with the stored "Nr d`oc"; otherwise the second store
    // would leave two rows.
    EXPECT_EQ(languages.Rows.RecordCount(), 1);
    QString result;
    EXPECT_TRUE(
        languages.TryTranslate(QStringLiteral("Nr d'oc"), QStringLiteral("en"), QStringLiteral("Druk"), result));
    EXPECT_EQ(result, QStringLiteral("Doc No."));
}

namespace {

// The dictionary over table lang_translations, changes applied at once.
class TableLanguages : public TAppLanguagesDBPersist {
public:
    void ClearDataSet() override
    {
        TAppLanguagesDBPersist::ClearDataSet();
        // Rows owns the opened dataset, and a further call replaces it with a fresh read of the
        // table.
        Rows.reset(ConnectSupport()->OpenQuery(QStringLiteral("SELECT * FROM lang_translations")));
        // With upWhereKeyOnly an update finds its row by the key alone, so old values of the other
        // columns take no part in the condition.
        if (auto *sql = dynamic_cast<TTervoSQLClientDataSet *>(Rows.get()))
            sql->SetUpdateMode(upWhereKeyOnly);
        DataSet = Rows.get();
    }
    bool AddTranslation(const QString &Key, const QString &Lang, const QString &Text, const QString &Context) override
    {
        // The base changes the client dataset; ApplyUpdates then sends the change. It answers the
        // number of errors, hence the 0.
        const bool done = TAppLanguagesDBPersist::AddTranslation(Key, Lang, Text, Context);
        EXPECT_EQ(Rows->ApplyUpdates(0), 0);
        return done;
    }
    bool SetTranslation(const QString &Key, const QString &Lang, const QString &Text, const QString &Context) override
    {
        // Nothing else in this class applies a change to an existing row, so the second
        // StoreTranslation of the table test reaches the server only by coming through here.
        const bool done = TAppLanguagesDBPersist::SetTranslation(Key, Lang, Text, Context);
        EXPECT_EQ(Rows->ApplyUpdates(0), 0);
        return done;
    }
    std::unique_ptr<TClientDataSet> Rows;
};

class AppLanguagesTable : public WorkFixture {};

}   // namespace

TEST_F(AppLanguagesTable, TranslationsGoToTheTableAndComeBack)
{
    EXPECT_EQ(probe(QStringLiteral("SELECT name FROM languages WHERE lang_id = 'pl'")), QStringLiteral("Polski"));
    {
        // The inner scope destroys this dictionary before the checks, so they see only what
        // reached the server.
        TableLanguages languages;
        languages.AfterConstruction();
        languages.StoreTranslation(QStringLiteral("Zamówienie klienta's"), QStringLiteral("en"),
                                   QStringLiteral("Customer's order"), QString());
        languages.StoreTranslation(QStringLiteral("Zamówienie klienta's"), QStringLiteral("en"),
                                   QStringLiteral("Customer order"), QString());
    }
    // Count, key and text are joined into the single value that probe returns. With one row MAX
    // simply gives that row's text.
    EXPECT_EQ(
        probe(QStringLiteral("SELECT CONCAT(COUNT(*), '|', MAX(fromstr), '|', MAX(tostr)) FROM lang_translations")),
        QStringLiteral("1|Zamówienie klienta`s|Customer order"));
    TableLanguages again;
    again.AfterConstruction();
    QString result;
    // Stored as "en" and asked for as "EN": case is ignored for rows read from the table as well.
    EXPECT_TRUE(again.TryTranslate(QStringLiteral("Zamówienie klienta's"), QStringLiteral("EN"), QString(), result));
    EXPECT_EQ(result, QStringLiteral("Customer order"));
}
