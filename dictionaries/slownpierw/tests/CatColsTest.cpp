/*
 * Checks the category columns of TDSlownPierw against a database: the look-ups, the editing
 * clones, the column names and the uniqueness rules kept by the editor and by the server. The
 * fixture writes its rows, fixes the fiscal year at 2026 and then makes the module, so a test
 * starts from known data. Tests change katcols through a clone's dataset or by plain SQL and read
 * the result back through the module or with probe. Columns are counted in two ways: GetLookup
 * takes the table's colnr, from 1, while GetColumnShell, GetColumnDataSet, GetCatColName and
 * GetCatColUnique take an index from 0.
 */
#include "dictionaries/register/windows/DictionariesWindows.h"
#include "support/ValueListsFixture.h"

#include "dictionaries/slownpierw/D_SlownPierw.h"
#include "dictionaries/slownpierw/CatColShells.h"
#include "dictionaries/slownpierw/SlownPierwShells.h"

#include "bases/Places.h"
#include "datasets/JClientDataSet.h"
#include "db/Field.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"

namespace {

// The module sits in a unique_ptr so that a test can drop it and make it again to watch what its
// creation reads.
class CatCols : public ValueListsFixture {
protected:
    void SetUp() override
    {
        ValueListsFixture::SetUp();
        // The names' change reaches the places' message bus as in the program.
        RegisterDictionariesWindows();
        // A fixed year keeps the expected lists independent of the day the tests run: rok 0 and
        // 2026 are valid, 2025 is not.
        SetCatColFiscalYearProvider([] { return 2026; });
        // ColNr counts from 0, so column 0 becomes 'Kategoria 1'. This blanket update must come
        // before the two single ones, or it would overwrite the name 'Region', its unique flag and
        // the emptied name.
        exec("UPDATE slowniki_pierwotne_def SET Nazwa = CONCAT('Kategoria ', ColNr + 1), uniqueValue = 0 "
             "WHERE IsCatCol = 1");
        exec("UPDATE slowniki_pierwotne_def SET Nazwa = 'Region', uniqueValue = 1 WHERE GUID = 'KATCOL_0_0'");
        exec("UPDATE slowniki_pierwotne_def SET Nazwa = '' WHERE GUID = 'KATCOL_0_4'");
        // In type 0, column 1, keys 1 and 2 are offered, key 3 is inactive and key 4 belongs to
        // another year. Key 1 of column 2 and the row of type 1 show that lists do not mix columns
        // or types.
        exec("INSERT INTO katcols (typ, colnr, klucz, valuex, nieaktywna, rok) VALUES "
             "(0, 1, 1, 'Północ', 0, 0), (0, 1, 2, 'Południe', 0, 2026), (0, 1, 3, 'Stary region', 1, 0), "
             "(0, 1, 4, 'Zeszły rok', 0, 2025), (0, 2, 1, 'Hurt', 0, 0), (1, 1, 1, 'Chemia', 0, 0)");
        module = std::make_unique<TDSlownPierw>();
    }
    void TearDown() override
    {
        // The module goes before the base fixture is torn down, and the provider is cleared so
        // that the year 2026 does not stay set for later tests.
        module.reset();
        SetCatColFiscalYearProvider(nullptr);
        ValueListsFixture::TearDown();
    }
    // Returns the texts in the dataset's own order with duplicates kept, so a comparison checks
    // the sorting too. It leaves the cursor at the end.
    static QStringList texts(TDataSet *ds)
    {
        QStringList list;
        for (ds->First(); !ds->Eof(); ds->Next())
            list << ds->FieldByName(QStringLiteral("valuex"))->AsString();
        return list;
    }
    std::unique_ptr<TDSlownPierw> module;
};

}   // namespace

TEST_F(CatCols, ListsKeepToTheValidYearsAndActiveValues)
{
    // Look-ups: active values of rok 0 and the fiscal year, by text.
    EXPECT_EQ(texts(module->CatColsLookups()->GetLookup(0, 1)), QStringList({"Południe", "Północ"}));
    // The editing clone shows inactive values only when asked.
    TShellECatCol *clone = module->AllCatCols()->GetColumnShell(0, 0);
    ASSERT_NE(clone, nullptr);
    module->AllCatCols()->SetSortOrder(0, 0, true);
    // The order is a check in itself: were o and ó treated as equal, the n of 'Północ' would come
    // before the u of 'Południe' and the two would swap.
    EXPECT_EQ(texts(clone->GetDataSet()), QStringList({"Południe", "Północ"}));
    clone->SetHideInactive(false);
    // Switching the hiding off brings back the inactive 'Stary region' alone; 'Zeszły rok' stays
    // out because its rok is 2025.
    EXPECT_EQ(texts(clone->GetDataSet()), QStringList({"Południe", "Północ", "Stary region"}));

    // Types without value lists, and column indexes outside 0..8.
    EXPECT_EQ(module->AllCatCols()->GetColumnDataSet(2, 0), nullptr);
    EXPECT_EQ(module->AllCatCols()->GetColumnDataSet(0, 9), nullptr);
    EXPECT_EQ(module->AllCatCols()->GetColumnDataSet(0, -1), nullptr);
    // Unlike GetColumnDataSet, which gives nullptr for type 2, the look-up of such a type is an
    // open dataset.
    EXPECT_TRUE(module->CatColsLookups()->GetLookup(2, 1)->Active());

    // A value added by another user reaches the look-up at the next call.
    exec("INSERT INTO katcols (typ, colnr, klucz, valuex) VALUES (0, 1, 5, 'Centrum')");
    // The row went in by SQL, past the module, so it can appear here only if GetLookup notices the
    // change and reads again.
    EXPECT_EQ(texts(module->CatColsLookups()->GetLookup(0, 1)), QStringList({"Centrum", "Południe", "Północ"}));
}

// A key kept for every year (rok 0), for the working year, for both or for
// another year only: the look-up offers it once, with the working year's
// value, and a working year's value added later takes the general one's row.
TEST_F(CatCols, ALookUpOffersEachKeyOnceWithTheWorkingYearsValue)
{
    // Each case writes one row per listed year. In case 6 the row of 2026 is inactive and the key
    // disappears, although its row of year 0 is active: the working year's row decides, and the
    // general one does not step in for it.
    const struct {
        int key;
        QList<int> years;
        int inactiveYear;    // -1: every row active
        const char *shown;   // nullptr: not offered
    } cases[] = {
        {1, {0}, -1, "K1/0"},
        {2, {2026}, -1, "K2/2026"},
        {3, {0, 2026}, -1, "K3/2026"},
        {4, {2025}, -1, nullptr},
        {5, {0, 2025}, -1, "K5/0"},
        {6, {0, 2026}, 2026, nullptr},
    };
    // The cases stand in ascending key order, which for one-digit keys is also the text order, so
    // the list needs no sorting here.
    QStringList expected;
    for (const auto &c : cases) {
        // The text names its own key and year: key 3 writes 'K3/0' and 'K3/2026', so the result
        // tells which of the two rows was offered.
        for (int y : c.years)
            exec(QStringLiteral("INSERT INTO katcols (typ, colnr, klucz, valuex, nieaktywna, rok) VALUES "
                                "(1, 3, %1, 'K%1/%2', %3, %2)")
                     .arg(c.key)
                     .arg(y)
                     .arg(y == c.inactiveYear ? 1 : 0));
        if (c.shown)
            expected << QString::fromLatin1(c.shown);
    }
    TDataSet *lookup = module->CatColsLookups()->GetLookup(1, 3);
    EXPECT_EQ(texts(lookup), expected);

    // Key 1 had a row of year 0 only. The new row must replace 'K1/0' in the list, not stand
    // beside it, so the number of entries stays the same.
    exec("INSERT INTO katcols (typ, colnr, klucz, valuex, rok) VALUES (1, 3, 1, 'K1/2026', 2026)");
    expected.replaceInStrings(QStringLiteral("K1/0"), QStringLiteral("K1/2026"));
    expected.sort();
    EXPECT_EQ(texts(module->CatColsLookups()->GetLookup(1, 3)), expected);
}

// The module reads no look-up when it is made (the program's start makes it);
// a look-up is read when first asked for, and only that one.
TEST_F(CatCols, ALookUpIsReadAtItsFirstUseOnly)
{
    // The module made by SetUp is dropped and the trace emptied, so the counts below belong to the
    // new module alone.
    module.reset();
    Trace.clear();
    module = std::make_unique<TDSlownPierw>();
    EXPECT_EQ(traced(QStringLiteral("cdsCatCol_LK_")), 0) << Trace.join(u'\n').toStdString();
    EXPECT_EQ(texts(module->CatColsLookups()->GetLookup(0, 2)), QStringList({"Hurt"}));
    // One look-up read in total and one of 0_2 together show that no other look-up was read along
    // with it.
    EXPECT_EQ(traced(QStringLiteral("cdsCatCol_LK_")), 1);
    EXPECT_EQ(traced(QStringLiteral("cdsCatCol_LK_0_2")), 1);
}

// Takes the editor's way: the clone checks the row at Post, and ApplyChanges then sends an
// accepted one to the server.
TEST_F(CatCols, UniqueColumnsRefuseASecondEqualText)
{
    struct Case {
        const char *name;
        int index;
        const char *text;
        bool refused;
    } cases[] = {
        {"unique column, the same text in other letter case", 0, "PÓŁNOC", true},
        {"unique column, a new text", 0, "Mazowsze", false},
        {"column without the rule", 1, "Hurt", false},
    };
    // Keys run from 11, clear of those the fixture stored, so a refusal inside the loop can come
    // from the text alone.
    int klucz = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TShellECatCol *clone = module->AllCatCols()->GetColumnShell(0, c.index);
        // The rule is handed to the clone from the column's definition: 1 for index 0, 0 for index
        // 1.
        clone->UniqueValue = module->GetCatColUnique(0, c.index);
        // Earlier messages are cleared so that shown can find only the message of this case.
        services.Screen->Calls.clear();
        TDataSet *ds = clone->GetDataSet();
        ds->Append();
        // The new row is filed in its column without the test's help: index 0 gives colnr 1.
        EXPECT_EQ(ds->FieldByName(QStringLiteral("colnr"))->AsInteger(), c.index + 1);
        ds->FieldByName(QStringLiteral("klucz"))->SetAsInteger(++klucz);
        ds->FieldByName(QStringLiteral("valuex"))->SetAsString(QString::fromUtf8(c.text));
        if (c.refused) {
            EXPECT_THROW(ds->Post(), EAbort);
            // A refused row stays in insert with its values, so it has to be cancelled before the
            // next case uses the same clone.
            EXPECT_EQ(ds->State(), dsInsert);
            EXPECT_TRUE(shown(QStringLiteral("Wartość <%1> już znajduje się w zestawie").arg(c.text)));
            ds->Cancel();
        } else {
            ds->Post();
            // Post changes just the client's data; the counts after the loop need the row on the
            // server.
            EXPECT_EQ(clone->ApplyChanges(-1), 0);
        }
    }
    // One 'Hurt' comes from the fixture and one from the third case, as column 2 has no unique
    // rule.
    EXPECT_EQ(probe("SELECT COUNT(*) FROM katcols WHERE typ = 0 AND colnr = 2 AND valuex = 'Hurt'"),
              QStringLiteral("2"));
    // BINARY makes the comparison exact. Without it the stored 'Północ' could match in spite of
    // its letter case.
    EXPECT_EQ(probe("SELECT COUNT(*) FROM katcols WHERE BINARY valuex = 'PÓŁNOC'"), QStringLiteral("0"));

    // A klucz the column has already is refused too.
    TDataSet *ds = module->AllCatCols()->GetColumnDataSet(0, 0);
    ds->Append();
    ds->FieldByName(QStringLiteral("klucz"))->SetAsInteger(1);
    // The text is new to the column, so only the key 1 can cause the refusal, and the message
    // names the key.
    ds->FieldByName(QStringLiteral("valuex"))->SetAsString(QStringLiteral("Inny"));
    EXPECT_THROW(ds->Post(), EAbort);
    EXPECT_TRUE(shown(QStringLiteral("Wartość <1> już znajduje się w zestawie")));
}

// The server keeps a unique column's texts unique also against statements
// that pass the editor by, and against a second session adding the same
// text at the same time: that session waits for the first and is refused.
TEST_F(CatCols, TheServerRefusesASecondEqualTextOfAUniqueColumn)
{
    // The message quotes the text as it was offered, 'PÓŁNOC', not the stored 'Północ'.
    const QString refused = QStringLiteral("Wartość <PÓŁNOC> już znajduje się w zestawie");
    struct Case {
        const char *name, *sql;
        bool refused;
    } cases[] = {
        {"insert, other letter case", "INSERT INTO katcols (typ, colnr, klucz, valuex) VALUES (0, 1, 20, 'PÓŁNOC')", true},
        {"insert into another year", "INSERT INTO katcols (typ, colnr, klucz, valuex, rok) VALUES (0, 1, 21, 'PÓŁNOC', 2026)",
         true},
        {"update onto the text", "UPDATE katcols SET valuex = 'PÓŁNOC' WHERE typ = 0 AND colnr = 1 AND klucz = 2", true},
        {"inactive row", "INSERT INTO katcols (typ, colnr, klucz, valuex, nieaktywna) VALUES (0, 1, 22, 'PÓŁNOC', 1)",
         false},
        {"column without the rule", "INSERT INTO katcols (typ, colnr, klucz, valuex) VALUES (0, 2, 20, 'HURT')", false},
        {"the row itself", "UPDATE katcols SET valuex = 'PÓŁNOC', descr = 'x' WHERE typ = 0 AND colnr = 1 AND klucz = 1",
         false},
    };
    // The cases share one table and run in order. The inactive row 22 is stored by the fourth, and
    // the last one can still rewrite row 1, since neither an inactive row nor the row itself
    // counts as a second holder.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            exec(c.sql);
            EXPECT_FALSE(c.refused);
        } catch (const std::exception &e) {
            EXPECT_TRUE(c.refused) << e.what();
            // Checking the text keeps another database error, such as a duplicate key, from
            // passing as the expected refusal.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(refused)) << e.what();
        }
    }
    // The comparison ignores letter case, so it finds row 1, now 'PÓŁNOC', and the inactive row
    // 22. Rows 2, 20 and 21 are absent because their statements were refused.
    EXPECT_EQ(probe("SELECT GROUP_CONCAT(klucz ORDER BY klucz) FROM katcols WHERE typ = 0 AND colnr = 1 AND valuex = 'Północ'"),
              QStringLiteral("1,22"));

    // Two sessions: the second waits on the first's open insert, then sees it.
    TSQLConnection first, second;
    for (TSQLConnection *c : {&first, &second}) {
        c->SetParams(ConnectionParams());
        c->Open();
    }
    first.ExecuteDirect(QStringLiteral("START TRANSACTION"));
    first.ExecuteDirect(QStringLiteral("INSERT INTO katcols (typ, colnr, klucz, valuex) VALUES (0, 1, 30, 'Mazowsze')"));
    // The blocked insert gives up after one second instead of holding the test for the server's
    // usual wait.
    second.ExecuteDirect(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    // The snapshot is taken before the first session commits, so an ordinary read in this
    // transaction would not see the new 'Mazowsze'. The refusal further down therefore needs a
    // check that looks at the current rows.
    second.ExecuteDirect(QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT"));
    // Keys 30 and 31 differ, so it is the text that makes the second session wait and fail.
    EXPECT_ANY_THROW(
        second.ExecuteDirect(QStringLiteral("INSERT INTO katcols (typ, colnr, klucz, valuex) VALUES (0, 1, 31, 'Mazowsze')")));
    first.ExecuteDirect(QStringLiteral("COMMIT"));
    try {
        // After the commit nothing is left to wait for, and the same insert must now fail with the
        // duplicate message, here in other letter case.
        second.ExecuteDirect(QStringLiteral("INSERT INTO katcols (typ, colnr, klucz, valuex) VALUES (0, 1, 31, 'MAZOWSZE')"));
        ADD_FAILURE() << "the second session stored the same text";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("już znajduje się w zestawie"))) << e.what();
    }
    second.ExecuteDirect(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(probe("SELECT COUNT(*) FROM katcols WHERE valuex = 'Mazowsze'"), QStringLiteral("1"));
}

TEST_F(CatCols, NamesLabelTheFiltersAndChangesAreBroadcast)
{
    EXPECT_EQ(module->GetCatColName(0, 0), QStringLiteral("Region"));
    EXPECT_EQ(module->GetCatColName(0, 4), QString());
    EXPECT_EQ(module->GetCatColName(3, 0), QString());
    EXPECT_EQ(module->GetCatColUnique(0, 0), 1);
    EXPECT_EQ(module->GetCatColUnique(0, 1), 0);

    // Ten items serve two types of five columns: katcol0 to katcol4 for one, katcol5 to katcol9
    // for the other.
    TFilterConteners filters;
    for (int i = 0; i < 10; ++i) {
        auto *item = filters.Filters()->Add();
        item->SetName(QStringLiteral("katcol%1").arg(i));
        // Items start active so that the switching off of the nameless column can be seen.
        item->SetActive(true);
    }
    SetCatColPairFilterCaptions(module->KatColsName(), &filters, false);
    auto item = [&](int i) { return filters.Filters()->ItemByName(QStringLiteral("katcol%1").arg(i)); };
    EXPECT_EQ(item(0)->DisplayLabel(), QStringLiteral("Region"));
    EXPECT_EQ(item(5)->DisplayLabel(), QStringLiteral("Kategoria 1"));
    // A column without a name: its item is hidden and switched off.
    EXPECT_FALSE(item(4)->Visible());
    EXPECT_FALSE(item(4)->Active());
    // The last argument swaps the two halves, so 'Region' moves from item 0 to item 5.
    SetCatColPairFilterCaptions(module->KatColsName(), &filters, true);
    EXPECT_EQ(item(0)->DisplayLabel(), QStringLiteral("Kategoria 1"));
    EXPECT_EQ(item(5)->DisplayLabel(), QStringLiteral("Region"));

    // A renamed column reaches the names and every listener.
    struct Listener : QObject, IPlacesActor {
        Variant GetActorId() override { return Variant(1); }
        void HandlePlacesMessage(QObject *, const Variant &, const Variant &first, const Variant &, bool &) override
        {
            heard << first.ToString();
        }
        QStringList heard;
    } listener;
    Places().AddActor(&listener);
    exec("UPDATE slowniki_pierwotne_def SET Nazwa = 'Województwo' WHERE GUID = 'KATCOL_0_0'");
    // The name was changed by SQL, so the module learns of it through this refresh, which also
    // sends the message.
    module->KatColsName()->RefreshAndNotify();
    // The listener lives on the stack and must leave the bus before the test ends.
    Places().RemoveActor(&listener);
    // Comparing the whole list also proves that the change was announced once.
    EXPECT_EQ(listener.heard, QStringList({PlacesCatColChanged}));
    EXPECT_EQ(module->GetCatColName(0, 0), QStringLiteral("Województwo"));
}

// Texts must differ within the list a user sees: year 0 with one fiscal
// year. The same text may stand in two fiscal years, so the copy of a
// year's values into the next one is taken.
TEST_F(CatCols, AUniqueTextIsUniqueWithinTheListOfAYear)
{
    struct Case {
        const char *name, *sql;
        bool refused;
    } cases[] = {
        {"the copy of a year", "INSERT INTO katcols (typ, colnr, klucz, valuex, rok) "
                               "SELECT typ, colnr, klucz, valuex, 2026 FROM katcols WHERE rok = 2025",
         false},
        {"a text of 2026 in 2024", "INSERT INTO katcols (typ, colnr, klucz, valuex, rok) VALUES (0, 1, 40, 'POŁUDNIE', 2024)",
         false},
        {"a text of 2026 in year 0, which shows in 2026",
         "INSERT INTO katcols (typ, colnr, klucz, valuex, rok) VALUES (0, 1, 41, 'Południe', 0)", true},
        {"a text of year 0 in 2030", "INSERT INTO katcols (typ, colnr, klucz, valuex, rok) VALUES (0, 1, 42, 'północ', 2030)",
         true},
        {"a row moved into a year that has its text",
         "UPDATE katcols SET rok = 2026 WHERE typ = 0 AND colnr = 1 AND klucz = 40 AND rok = 2024", true},
        {"a row moved into a year without its text",
         "UPDATE katcols SET rok = 2023 WHERE typ = 0 AND colnr = 1 AND klucz = 40 AND rok = 2024", false},
    };
    // Later cases build on earlier ones: key 40 is stored in 2024 by the second, stays there when
    // its move to 2026 is refused, and reaches 2023 in the last.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            exec(c.sql);
            EXPECT_FALSE(c.refused);
        } catch (const std::exception &e) {
            EXPECT_TRUE(c.refused) << e.what();
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("już znajduje się w zestawie"))) << e.what();
        }
    }
    // CONCAT shows the stored letter case, so 'POŁUDNIE' of 2023 and 'Południe' of 2026 can be
    // told apart. The row refused for year 0 is missing.
    EXPECT_EQ(probe("SELECT GROUP_CONCAT(CONCAT(valuex, ':', rok) ORDER BY rok, valuex) FROM katcols "
                    "WHERE typ = 0 AND colnr = 1 AND valuex IN ('Zeszły rok', 'Południe')"),
              QStringLiteral("POŁUDNIE:2023,Zeszły rok:2025,Południe:2026,Zeszły rok:2026"));
}
