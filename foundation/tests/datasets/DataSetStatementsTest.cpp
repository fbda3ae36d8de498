/*
 * Runs the dataset SQL helpers against a live database: they execute, open, refresh and look up
 * through a dataset handed in by the caller, or without one, and copy a found row into a target.
 * The suite creates two tables once; notatki takes the tests' writes, while kontr holds the five
 * rows that the lookups expect. Results are often checked with a separate query, so they are
 * proved on the server and not just in the dataset that ran the statement.
 */
#include "support/WorkFixture.h"
#include "datasets/DataSetRoutines.h"

#include "db/ClientDataSet.h"
#include "connection/VqSQLQuery.h"
#include "sql/SQLStatementExecutor.h"

namespace {

class DataSetStatementsTest : public WorkFixture {
protected:
    // Hides the base's static method of the same name, so the base is called by hand. Per-test
    // members such as conn and work are out of reach in a static method, hence the local
    // connection.
    static void SetUpTestSuite()
    {
        WorkFixture::SetUpTestSuite();
        TSQLConnection c;
        c.SetParams(ConnectionParams());
        c.Open();
        c.ExecuteDirect(QStringLiteral("CREATE TABLE kontr (id INT AUTO_INCREMENT PRIMARY KEY, nazwa VARCHAR(40), "
                                       "miasto VARCHAR(40))"));
        // Keys given: a cluster's node steps its own by the number of nodes.
        c.ExecuteDirect(QStringLiteral("INSERT INTO kontr (id, nazwa, miasto) VALUES (1, 'Kowalski', 'Kraków'), "
                                       "(2, 'Nowak', 'Gdańsk'), (3, 'O\\'Brien', 'Cork'), (4, 'C:\\\\temp\\\\', 'Dysk'), "
                                       "(5, '50%', 'Procent')"));
        c.ExecuteDirect(QStringLiteral("CREATE TABLE notatki (id INT AUTO_INCREMENT PRIMARY KEY, tekst VARCHAR(40))"));
    }

    // The columns bear other names than those of kontr, so a lookup can fill them only through its
    // name mapping.
    void memoryTarget(TClientDataSet &target)
    {
        target.FieldDefs().Add(QStringLiteral("KOD"), ftInteger);
        target.FieldDefs().Add(QStringLiteral("NAZWA_K"), ftString, 40);
        target.FieldDefs().Add(QStringLiteral("MIASTO_K"), ftString, 40);
        target.CreateDataSet();
    }
};

TEST_F(DataSetStatementsTest, FrameworkDatasetsRunOpenAndReadStatements)
{
    std::unique_ptr<TClientDataSet> cds(work->NewClientDataSet());
    EXPECT_TRUE(cds->PSIsSQLBased());
    EXPECT_EQ(ExecuteDataSetSQL(cds.get(), "INSERT INTO notatki (tekst) VALUES ('a'), ('b')"), 2);

    OpenDataSetSQL(cds.get(), "SELECT tekst FROM notatki ORDER BY id");
    EXPECT_EQ(cds->RecordCount(), 2);
    // An open dataset takes the next statement too.
    OpenDataSetSQL(cds.get(), "SELECT tekst FROM notatki WHERE tekst = 'b'");
    ASSERT_EQ(cds->RecordCount(), 1);
    EXPECT_EQ(cds->FieldByName("tekst")->AsString(), QStringLiteral("b"));

    Variant v;
    GetDataSetSQLValue(cds.get(), "SELECT COUNT(*) AS n FROM notatki", "n", v);
    EXPECT_EQ(v.ToInt(), 2);
    // v still holds 2 from the call above, so a null proves that an unknown field name clears the
    // result and does not leave the old value.
    GetDataSetSQLValue(cds.get(), "SELECT COUNT(*) AS n FROM notatki", "brak", v);
    EXPECT_TRUE(v.IsNull());

    std::unique_ptr<TVqSQLQuery> q(work->NewQuery());
    EXPECT_EQ(ExecuteDataSetSQL(q.get(), "DELETE FROM notatki WHERE tekst = 'a'"), 1);
    OpenDataSetSQL(q.get(), "SELECT COUNT(*) AS n FROM notatki");
    EXPECT_EQ(q->FieldByName("n")->AsInteger(), 1);

    // A dataset without SQL of its own refuses.
    TClientDataSet memory;
    EXPECT_FALSE(memory.PSIsSQLBased());
    EXPECT_THROW(ExecuteDataSetSQL(&memory, "DELETE FROM notatki"), EDatabaseError);
    EXPECT_THROW(OpenDataSetSQL(&memory, "SELECT 1"), EDatabaseError);
    // Of the two rows inserted, 'a' was deleted and 'b' is left; a count of 1 shows that neither
    // refused call reached the table. A null dataset, next, is no error and reports 0 rows.
    EXPECT_EQ(probe("SELECT COUNT(*) FROM notatki"), QStringLiteral("1"));
    EXPECT_EQ(ExecuteDataSetSQL(nullptr, "DELETE FROM notatki"), 0);
}

TEST_F(DataSetStatementsTest, FailingStatementsThroughFrameworkDatasetsAreLogged)
{
    std::unique_ptr<TClientDataSet> cds(work->NewClientDataSet());
    // Each dataset type names a different missing table, so the log tells which failure was
    // written.
    EXPECT_THROW(ExecuteDataSetSQL(cds.get(), "INSERT INTO brak_tabeli_1 VALUES (1)"), Exception);
    std::unique_ptr<TVqSQLQuery> q(work->NewQuery());
    EXPECT_THROW(ExecuteDataSetSQL(q.get(), "INSERT INTO brak_tabeli_2 VALUES (1)"), Exception);
    const QString log = logText();
    EXPECT_TRUE(log.contains(QLatin1String("brak_tabeli_1"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QLatin1String("brak_tabeli_2"))) << log.toStdString();
}

TEST_F(DataSetStatementsTest, ScriptsRunThroughTheDatasetAndTheirFailuresAreLogged)
{
    std::unique_ptr<TClientDataSet> cds(work->NewClientDataSet());
    TParams exec;
    exec.CreateParam(ftString, QStringLiteral("t")).SetValue(Variant(QStringLiteral("skrypt'\\")));
    EXPECT_EQ(ExecuteSQLScript(cds.get(),
                               QStringLiteral("INSERT INTO notatki (tekst) VALUES (:t);\n"
                                              "UPDATE notatki SET tekst = CONCAT(tekst, '!') WHERE tekst = :t;"),
                               nullptr, &exec),
              1);
    EXPECT_EQ(probe("SELECT COUNT(*) FROM notatki WHERE tekst = 'skrypt\\'\\\\!'"), QStringLiteral("1"));
    EXPECT_TRUE(cds->Params().Count() == 0);   // the dataset's own parameters are untouched

    EXPECT_THROW(ExecuteSQLScript(cds.get(), QStringLiteral("DELETE FROM brak_tabeli_3;"), nullptr, nullptr),
                 Exception);
    EXPECT_TRUE(logText().contains(QLatin1String("brak_tabeli_3")));
}

TEST_F(DataSetStatementsTest, RefreshReopensAnSQLDatasetKeepingTheDisableDepth)
{
    std::unique_ptr<TClientDataSet> cds(work->OpenQuery("SELECT * FROM kontr"));
    const int before = cds->RecordCount();
    conn->ExecuteDirect("INSERT INTO kontr (nazwa, miasto) VALUES ('Zieliński', 'Łódź')");
    // The row was inserted past the dataset, so it takes a new read to show it. A depth of 1
    // afterwards means the reopening neither dropped nor added a level.
    cds->DisableControls();
    RefreshDataSet(cds.get());
    EXPECT_EQ(cds->RecordCount(), before + 1);
    EXPECT_EQ(cds->DisableCount(), 1);
    cds->EnableControls();
    // Puts kontr back to its five rows, since the whole suite shares the table.
    conn->ExecuteDirect("DELETE FROM kontr WHERE nazwa = 'Zieliński'");
}

TEST_F(DataSetStatementsTest, ValueExistsInSQLWithQuotesAndBackslashes)
{
    struct Case {
        QString value;
        bool exists;
    };
    // As a LIKE pattern 5_% would match the stored 50%, and x' OR '1'='1 pasted in unescaped would
    // make the condition true for every row; both must come out as not found.
    const Case cases[] = {
        {"Nowak", true},  {"O'Brien", true}, {"C:\\temp\\", true},   // ends in a backslash
        {"50%", true},    {"5_%", false},    {"x' OR '1'='1", false},
        {"nowak", false},   // the server's order ignores case, the check does not
        {"Brak", false},
    };
    std::unique_ptr<TVqSQLQuery> q(work->NewQuery());
    for (const Case &c : cases) {
        EXPECT_EQ(ValueExistsInSQL(nullptr, "SELECT * FROM kontr k", "nazwa", Variant(c.value), "k"), c.exists)
            << c.value.toStdString();
        EXPECT_EQ(ValueExistsInSQL(q.get(), "SELECT * FROM kontr", "nazwa", Variant(c.value), ""), c.exists)
            << c.value.toStdString();
        // A hit leaves the query open on the found row, so its other fields can be read without a
        // second lookup.
        if (c.exists) {
            EXPECT_EQ(q->FieldByName("nazwa")->AsString(), c.value);
        }
    }
    // The statement's own WHERE is replaced, not joined.
    EXPECT_TRUE(ValueExistsInSQL(q.get(), "SELECT * FROM kontr WHERE 1 = 0", "id", Variant(2), ""));
    EXPECT_EQ(q->FieldByName("nazwa")->AsString(), QStringLiteral("Nowak"));
}

TEST_F(DataSetStatementsTest, LookupsCopyTheFoundRowIntoTheTarget)
{
    TClientDataSet target;
    memoryTarget(target);
    target.AppendRecord({Variant::Null(), Variant::Null(), Variant::Null()});

    // Without a dataset of the caller the work object gives one.
    EXPECT_TRUE(LookupAndCopyFields(nullptr, &target, "kontr", Variant(QStringLiteral("O'Brien")), "", "nazwa",
                                    "nazwa;miasto", "NAZWA_K;MIASTO_K"));
    // A hit leaves the target in edit state with the values unposted; posting is the caller's
    // part. A miss starts no edit, as the dsBrowse checks show.
    EXPECT_EQ(target.State(), dsEdit);
    EXPECT_EQ(target.FieldByName("NAZWA_K")->AsString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(target.FieldByName("MIASTO_K")->AsString(), QStringLiteral("Cork"));
    target.Post();
    EXPECT_FALSE(LookupAndCopyFields(nullptr, &target, "kontr", Variant(QStringLiteral("Brak")), "", "nazwa", "nazwa",
                                     "NAZWA_K"));
    EXPECT_EQ(target.State(), dsBrowse);

    std::unique_ptr<TVqSQLQuery> q(work->NewQuery());
    EXPECT_TRUE(LookupAndCopyFields(q.get(), &target, "kontr k", Variant(QStringLiteral("Nowak")), "k", "nazwa",
                                    "miasto", "MIASTO_K"));
    EXPECT_EQ(target.FieldByName("MIASTO_K")->AsString(), QStringLiteral("Gdańsk"));
    target.Post();

    EXPECT_TRUE(LookupBySQLAndCopy("SELECT id, nazwa, miasto FROM kontr", "nazwa", &target, "",
                                   "miasto=MIASTO_K\nnazwa=NAZWA_K", Variant(QStringLiteral("C:\\temp\\"))));
    EXPECT_EQ(target.FieldByName("MIASTO_K")->AsString(), QStringLiteral("Dysk"));
    target.Post();
    // With KOD named, the key of the found row is written there too: key 2 gives KOD = 2 besides
    // the mapped Gdańsk.
    EXPECT_TRUE(LookupBySQLAndCopy("SELECT id, miasto FROM kontr WHERE id < 3", "id", &target, "KOD", "miasto=MIASTO_K",
                                   Variant(2)));
    EXPECT_EQ(target.FieldByName("KOD")->AsInteger(), 2);
    EXPECT_EQ(target.FieldByName("MIASTO_K")->AsString(), QStringLiteral("Gdańsk"));
    target.Post();
    // Key 4 exists in kontr, but the statement admits only id < 3. Its own WHERE still counts
    // here, unlike in ValueExistsInSQL, where it is replaced.
    EXPECT_FALSE(LookupBySQLAndCopy("SELECT id, miasto FROM kontr WHERE id < 3", "id", &target, "KOD",
                                    "miasto=MIASTO_K", Variant(4)));
    EXPECT_EQ(target.State(), dsBrowse);
}

}   // namespace
