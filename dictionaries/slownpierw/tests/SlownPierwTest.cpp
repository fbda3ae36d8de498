/*
 * Runs the primary-dictionary module against the test database, checking both what its shells show
 * and what reaches the tables. Each test starts from four known definitions and a freshly built
 * module, then drives a shell's dataset as a form would: filter or locate, edit, post, apply.
 * Results are read back through the dataset and, where data was written, by a direct query, so
 * that a change held only in the client cannot pass as saved. System values are tested twice, once
 * through the module and once with plain statements.
 */
#include "support/ValueListsFixture.h"

#include "dictionaries/slownpierw/D_SlownPierw.h"
#include "services/AppServices.h"
#include <QScopeGuard>
#include "dictionaries/slownpierw/SlownPierwShells.h"

#include "datasets/JClientDataSet.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"

namespace {

class SlownPierw : public ValueListsFixture {
protected:
    // The base fixture comes first because exec needs its connection, and the module comes last so
    // that the rows are already in place for whatever it reads while being built.
    void SetUp() override
    {
        ValueListsFixture::SetUp();
        // Only ordinary definitions are removed. Those of the category columns stay, which is why
        // cloneKeys has to drop the keys beginning with KATCOL_.
        exec("DELETE FROM slowniki_pierwotne_def WHERE IsCatCol = 0");
        // The folder lists come both as a single key without a semicolon and as two keys with a
        // trailing one, so the folder filter has to match a key in either form. UKRYTY shares
        // FOLDER_A with two visible rows, so it would turn up in that folder's result if the
        // hidden flag were ignored.
        exec("INSERT INTO slowniki_pierwotne_def (GUID, Nazwa, Kategorie, Unvisible) VALUES "
             "('STATUSY', 'Statusy', 'FOLDER_A', 0), ('POWODY', 'Powody', 'FOLDER_A;FOLDER_B;', 0), "
             "('UKRYTY', 'Ukryty', 'FOLDER_A', 1), ('TRANSZE', 'Transze', 'FOLDER_B', 0)");
        module = std::make_unique<TDSlownPierw>(nullptr, false);
    }
    void TearDown() override
    {
        // The module is destroyed before the base fixture it was built on is torn down.
        module.reset();
        ValueListsFixture::TearDown();
    }
    // The keys the folder clone shows, in its order.
    QStringList cloneKeys()
    {
        QStringList keys;
        TDataSet *ds = module->ShellDefClone()->GetDataSet();
        for (ds->First(); !ds->Eof(); ds->Next())
            keys << ds->FieldByName(QStringLiteral("GUID"))->AsString();
        keys.removeIf([](const QString &k) { return k.startsWith(QStringLiteral("KATCOL_")); });
        // Sorting lets the expected lists be written alphabetically, whatever order the dataset
        // delivers.
        keys.sort();
        return keys;
    }
    std::unique_ptr<TDSlownPierw> module;
};

}   // namespace

TEST_F(SlownPierw, FoldersFilterTheVisibleDefinitions)
{
    module->ShellDef()->RefreshCycle(false);
    TShellSlownPierwDefClone *clone = module->ShellDefClone();
    ASSERT_TRUE(clone->IsActive());
    // One filter setting and its result: folder goes to SetKategoria, exact to SetKategoriaExact,
    // and an empty exact means no exact filter.
    struct Case {
        const char *name, *folder, *exact;
        QStringList keys;
    } cases[] = {
        {"every folder", "ALL", "", {"POWODY", "STATUSY", "TRANSZE"}},
        {"no folder", "", "", {"POWODY", "STATUSY", "TRANSZE"}},
        {"folder A: a dictionary filed in two folders is in both", "FOLDER_A", "", {"POWODY", "STATUSY"}},
        {"folder B", "FOLDER_B", "", {"POWODY", "TRANSZE"}},
        {"an exact value: the hidden one never shows", "ALL", "FOLDER_A", {"STATUSY"}},
        {"a folder key with a LIKE wildcard is taken literally", "FOLDER_%", "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both filters are set on every pass, so nothing carries over from the case before. With
        // exact FOLDER_A only STATUSY is left: the list of POWODY is FOLDER_A;FOLDER_B; and so not
        // equal to it, and UKRYTY is hidden.
        clone->SetKategoriaExact(QString::fromUtf8(c.exact));
        clone->SetKategoria(QString::fromUtf8(c.folder));
        EXPECT_EQ(cloneKeys(), c.keys);
    }
    // The folder reads back as it was given, without escaping, even though no row matched it.
    EXPECT_EQ(clone->GetKategoria(), QStringLiteral("FOLDER_%"));
}

TEST_F(SlownPierw, ANewDictionaryTakesItsNameAsKeyAndItsFolder)
{
    module->ShellDef()->RefreshCycle(false);
    TShellSlownPierwDefClone *clone = module->ShellDefClone();
    // The current folder matters beyond filtering here: a row appended below takes it as its
    // Kategorie.
    clone->SetKategoria(QStringLiteral("FOLDER_B"));
    TDataSet *ds = clone->GetDataSet();

    // A name that is a key already, also of a hidden definition or in
    // other letter case (as the server compares keys), stays in insert.
    for (const char *taken : {"STATUSY", "ukryty"}) {
        SCOPED_TRACE(taken);
        // The recorded screen calls start empty for each name, so a message from the previous pass
        // is not among them.
        services.Screen->Calls.clear();
        ds->Append();
        EXPECT_EQ(ds->FieldByName(QStringLiteral("Nazwa"))->AsString(), QStringLiteral("Nowy słownik"));
        ds->FieldByName(QStringLiteral("Nazwa"))->SetAsString(QString::fromUtf8(taken));
        // The refused Post leaves the row in insert state with its text, so the user could correct
        // the name. The test has to cancel it before the next Append.
        EXPECT_THROW(ds->Post(), EAbort);
        EXPECT_EQ(ds->State(), dsInsert);
        EXPECT_TRUE(shown(DuplicateValueMessage(QString::fromUtf8(taken))));
        ds->Cancel();
    }

    ds->Append();
    ds->FieldByName(QStringLiteral("Nazwa"))->SetAsString(QStringLiteral("Rodzaje wizyt"));
    ds->Post();
    // The test sets only Nazwa. The key is filled from the name and Kategorie from the folder
    // chosen above.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("GUID"))->AsString(), QStringLiteral("Rodzaje wizyt"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Kategorie"))->AsString(), QStringLiteral("FOLDER_B"));
    // Post changes only the client's rows; ApplyChanges sends them to the server, and 0 means that
    // no row failed. The query after it confirms the stored row.
    EXPECT_EQ(clone->ApplyChanges(-1), 0);
    EXPECT_EQ(probe("SELECT Kategorie FROM slowniki_pierwotne_def WHERE GUID = 'Rodzaje wizyt'"),
              QStringLiteral("FOLDER_B"));
}

TEST_F(SlownPierw, SystemValuesCannotBeChangedOrDeleted)
{
    // Value 1 is a system value and value 2 an ordinary one, so the same operations can be tried
    // on both.
    exec("INSERT INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue, System) VALUES "
         "('STATUSY', '1', 'Nowy', 1), ('STATUSY', '2', 'W toku', 0)");
    TShellESlownPierw *values = module->ShellEValues();
    values->SetSlownikGUID(QStringLiteral("STATUSY"));
    values->RefreshCycle(false);
    TDataSet *ds = values->GetDataSet();
    ASSERT_EQ(ds->RecordCount(), 2);
    // The second dataset shares the cursor without a statement of its own.
    EXPECT_EQ(module->cdsESlowniki_pierwotneClone()->RecordCount(), 2);

    ASSERT_TRUE(ds->Locate(QStringLiteral("Value"), Variant(QStringLiteral("1"))));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("System"))->DisplayText(), QStringLiteral("Systemowy"));
    EXPECT_THROW(ds->Delete(), EAbort);
    ds->Edit();
    ds->FieldByName(QStringLiteral("DisplayValue"))->SetAsString(QStringLiteral("Zmieniony"));
    // The refusal comes at Post, not at Edit or at setting the field, so the row is still being
    // edited and Cancel must restore its old text.
    EXPECT_THROW(ds->Post(), EAbort);
    ds->Cancel();
    EXPECT_TRUE(shown(SystemValueMessage));
    EXPECT_EQ(ds->RecordCount(), 2);

    // An ordinary value changes; a new one belongs to the dictionary and is no system value.
    ASSERT_TRUE(ds->Locate(QStringLiteral("Value"), Variant(QStringLiteral("2"))));
    ds->Edit();
    ds->FieldByName(QStringLiteral("DisplayValue"))->SetAsString(QStringLiteral("Realizowany"));
    ds->Post();
    ds->Append();
    // The key of the open dictionary and the zero in System are there right after Append, before
    // the test sets a field.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Slownik_GUID"))->AsString(), QStringLiteral("STATUSY"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("System"))->AsInteger(), 0);
    ds->FieldByName(QStringLiteral("Value"))->SetAsString(QStringLiteral("3"));
    ds->FieldByName(QStringLiteral("DisplayValue"))->SetAsString(QStringLiteral("Zamknięty"));
    ds->Post();
    EXPECT_EQ(values->ApplyChanges(-1), 0);
    // Read in order of Value: 1 kept its text through the refused edit, 2 has the new text, and 3
    // is the added row.
    EXPECT_EQ(probe("SELECT GROUP_CONCAT(DisplayValue ORDER BY Value) FROM slowniki_pierwotne "
                    "WHERE Slownik_GUID = 'STATUSY'"),
              QStringLiteral("Nowy,Realizowany,Zamknięty"));
}

TEST_F(SlownPierw, TheServerRefusesChangingSystemValuesToAnyStatement)
{
    exec("INSERT INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue, System) VALUES "
         "('TRANSZE', '1', 'Pierwsza', 1)");
    // These statements go straight to the server, past the module's own checks. The third would
    // lift the protection by clearing the flag, and REPLACE would delete the old row and insert a
    // new one under the same key.
    for (const char *attack : {"DELETE FROM slowniki_pierwotne WHERE Slownik_GUID = 'TRANSZE'",
                               "UPDATE slowniki_pierwotne SET DisplayValue = 'x' WHERE Slownik_GUID = 'TRANSZE'",
                               "UPDATE slowniki_pierwotne SET System = 0 WHERE Slownik_GUID = 'TRANSZE'",
                               "REPLACE INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue) "
                               "VALUES ('TRANSZE', '1', 'x')"}) {
        SCOPED_TRACE(attack);
        try {
            exec(attack);
            // Reached only when the statement went through. It records a failure without ending
            // the loop, so the remaining statements are still tried.
            ADD_FAILURE() << "not refused";
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message().contains(SystemValueMessage)) << e.Message().toStdString();
        }
    }
    // Text and flag are joined into one value, so a change to either of them would show.
    EXPECT_EQ(probe("SELECT CONCAT(DisplayValue, System) FROM slowniki_pierwotne WHERE Slownik_GUID = 'TRANSZE'"),
              QStringLiteral("Pierwsza1"));
}

TEST_F(SlownPierw, LookupValuesAsIntegersAsTheServerReadsThem)
{
    exec("INSERT INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue) VALUES "
         "('POWODY', '0', 'Zero'), ('POWODY', 'abc', 'Litery'), ('POWODY', '', 'Pusta'), ('POWODY', '12', 'Dwanaście'), "
         "('POWODY', '7x', 'Cyfra i litera'), ('POWODY', '-3', 'Ujemna'), ('POWODY', ' 5', 'Spacja')");
    TShlValueLookupsSlownikPierw lookups;
    lookups.SetSlownik(QStringLiteral("POWODY"));
    TDataSet *ds = lookups.GetDataSet();
    ASSERT_EQ(ds->RecordCount(), 7);
    // The value as stored, the integer expected from it and the label expected for that integer.
    // Leading digits count, so 7x gives 7, while text without a number gives null and the label
    // for an unknown value. A stored 0 is a real number and keeps its own label.
    struct Case {
        const char *value;
        Variant valueInt;
        const char *display;
    } cases[] = {
        {"0", Variant(0), "Zero"},
        {"abc", Variant::Null(), "Wart. nieznana"},
        {"", Variant::Null(), "Wart. nieznana"},
        {"12", Variant(12), "Dwanaście"},
        {"7x", Variant(7), "Cyfra i litera"},
        {"-3", Variant(-3), "Ujemna"},
        {" 5", Variant(5), "Spacja"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(ds->Locate(QStringLiteral("Value"), Variant(QString::fromUtf8(c.value))));
        const Variant got = ds->FieldByName(QStringLiteral("ValueINT"))->AsVariant();
        // Null is compared on its own first, because a null and a 0 must not pass for each other;
        // the numbers are compared only where one is expected.
        EXPECT_EQ(got.IsNull(), c.valueInt.IsNull());
        if (!c.valueInt.IsNull()) {
            EXPECT_EQ(got.ToInt(), c.valueInt.ToInt());
        }
        EXPECT_EQ(ds->FieldByName(QStringLiteral("DisplayValueINT"))->AsString(), QString::fromUtf8(c.display));
        // The server's own reading of the text as a number agrees.
        EXPECT_EQ(probe(QStringLiteral("SELECT IFNULL(CAST(_VarInt('%1') AS CHAR), 'NULL') = "
                                       "CAST(CAST('%1' AS DOUBLE) AS SIGNED)")
                            .arg(QString::fromUtf8(c.value))),
                  QStringLiteral("1"));
    }
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("DisplayValue"))->Visible());
    EXPECT_EQ(ds->FieldByName(QStringLiteral("DisplayValue"))->DisplayLabel(), QStringLiteral("Wartość"));
    EXPECT_FALSE(ds->FieldByName(QStringLiteral("ValueINT"))->Visible());

    // The same key reads nothing again; switching away and back does.
    exec("INSERT INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue) VALUES ('POWODY', '99', 'Nowa')");
    // The table now holds eight rows for POWODY, but the lookup still shows the seven it read
    // before.
    lookups.SetSlownik(QStringLiteral("POWODY"));
    EXPECT_EQ(ds->RecordCount(), 7);
    lookups.SetSlownik(QStringLiteral("Techn_Refresh"));
    lookups.SetSlownik(QStringLiteral("POWODY"));
    EXPECT_EQ(lookups.GetDataSet()->RecordCount(), 8);
}

TEST_F(SlownPierw, TheModuleSaysOnTheSplashThatItReadsTheDictionaries)
{
    // Records the step texts and ignores every other splash call.
    struct Splash : ISplashScreen {
        void ShowSplash() override {}
        void ResetProgress() override {}
        void CloseSplash() override {}
        void Step(const QString &Text) override { Lines << Text; }
        void SetStage(int) override {}
        int ElapsedSeconds() override { return 0; }
        void SetStartTime(TDateTime) override {}
        void SetCurrentTime(TDateTime) override {}
        void ShowRemindButton() override {}
        QStringList Lines;
    };
    auto splash = std::make_shared<Splash>();
    Services::Install<ISplashScreen>(splash);
    // The guard removes the recorder however the test ends. It is declared before the second
    // module and so runs after that module is destroyed.
    const auto restore = qScopeGuard([] { DropSplashScreen(); });
    // The module from SetUp was built before the recorder was installed, so the one line expected
    // comes from this second module.
    TDSlownPierw another(nullptr, false);
    EXPECT_EQ(splash->Lines, QStringList{QStringLiteral("Wczytywanie słowników pierwotnych ")});
}
