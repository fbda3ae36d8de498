/*
 * Tests how a dataset shell marks rows as checked, first on in-memory datasets, then with the keys
 * sent to tables on the server. The mode handed to the shell decides where a mark lives: in the
 * shell's own list of checked keys or in a field of the row. CheckedRows hangs a data link on the
 * dataset to record the events around each change of the field. CheckedTables checks rows by
 * writing the field itself, lets the shell build and fill the tables, and reads them back with
 * plain queries.
 */
#include "support/WorkFixture.h"
#include "support/LogCapture.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "shells/PersistentDataSetShell.h"
#include "shells/TagShellTool.h"
#include "sql/ArrayIN.h"

namespace {

// Hears the check-mark events a grid repaints on.
class MarkLink : public TDataLink {
public:
    // Info codes in order of arrival. Tests compare the whole list, so an extra event fails as
    // surely as a missing one.
    std::vector<intptr_t> infos;

protected:
    void DataEvent(TDataEvent event, intptr_t info) override
    {
        // The same event number without an info code is the browse-mode check.
        if (event == deCheckMark && info >= cmBeforeCheck)
            infos.push_back(info);
        // Passed on whether recorded or not, so the link still behaves as its base does.
        TDataLink::DataEvent(event, info);
    }
};

void makeRows(TClientDataSet &ds, int rows)
{
    ds.FieldDefs().Add(QStringLiteral("idn"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("GUID"), ftString, 38);
    ds.FieldDefs().Add(QStringLiteral("checked"), ftInteger);
    ds.CreateDataSet();
    for (int i = 1; i <= rows; ++i)
        ds.AppendRecord({Variant(i), Variant(QStringLiteral("{G%1'}\\").arg(i)), Variant(0)});
    // Appending leaves the cursor on the last row; tests count on starting from the first.
    ds.First();
}

struct CheckedRows : ::testing::Test {
    void SetUp() override
    {
        makeRows(ds, 4);
        shell.SetDataSet(&ds);
        shell.KeyFieldName = QStringLiteral("idn");
        shell.CheckFieldName = QStringLiteral("checked");
        // The link hears the dataset only through this source. Without it infos would stay empty
        // and the checks for no events would prove nothing.
        source.SetDataSet(&ds);
        link.SetDataSource(&source);
    }
    // Declared first and so destroyed last: the shell, source and link that refer to the dataset
    // go before it.
    TClientDataSet ds;
    TPersistentDataSetShell shell;
    TDataSource source;
    MarkLink link;
};

}   // namespace

TEST_F(CheckedRows, KeyAndBookmarkModesKeepEachRowOnce)
{
    for (auto mode : {TPersistentDataSetShell::ckmKeyValue, TPersistentDataSetShell::ckmBookmark}) {
        // Both modes fill the same list, so each pass starts with it empty.
        shell.CheckedKeys()->Clear();
        ds.First();
        shell.CheckRow(mode, QString());
        shell.CheckRow(mode, QString());
        EXPECT_EQ(shell.CheckedKeys()->Count(), 1) << int(mode);
        EXPECT_TRUE(shell.IsRowChecked(mode, QString()));
        shell.ToggleCheckRow(mode, QString(), true);
        EXPECT_EQ(shell.CheckedKeys()->Count(), 0);
        EXPECT_EQ(ds.RecNo(), 2);   // moved on
        shell.CheckAllRows(mode, QString());
        EXPECT_EQ(shell.CheckedKeys()->Count(), 4);
        EXPECT_EQ(ds.RecNo(), 2);   // back where it was
        shell.UncheckAllRows(mode, QString());
        EXPECT_EQ(shell.CheckedKeys()->Count(), 0);
    }
    shell.CheckRow(TPersistentDataSetShell::TCheckMode(7), QString());   // no such mode: nothing marked
    EXPECT_EQ(shell.CheckedKeys()->Count(), 0);
    // The two list modes and the unknown mode send no check-mark events; the check-field mode of
    // the next test does.
    EXPECT_TRUE(link.infos.empty());
}

TEST_F(CheckedRows, TheCheckFieldIsSetWithEventsAroundEachChange)
{
    // The text argument does not choose the field: the dataset has no field "ignored", and the
    // mark still lands in the one named by CheckFieldName.
    shell.CheckRow(TPersistentDataSetShell::ckmCheckField, QStringLiteral("ignored"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("checked"))->AsInteger(), 1);
    EXPECT_TRUE(shell.IsRowChecked(TPersistentDataSetShell::ckmCheckField, QStringLiteral("checked")));
    shell.CheckRow(TPersistentDataSetShell::ckmCheckField, QString());   // already checked: no event
    shell.ToggleCheckRow(TPersistentDataSetShell::ckmCheckField, QString(), true);
    EXPECT_EQ(ds.RecNo(), 2);   // moved on after unchecking the first row
    ds.First();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("checked"))->AsInteger(), 0);
    // Three calls give four events: a pair for the first check, none for the repeat, a pair for
    // the toggle.
    EXPECT_EQ(link.infos, (std::vector<intptr_t>{cmBeforeCheck, cmAfterCheck, cmBeforeUncheck, cmAfterUncheck}));

    link.infos.clear();
    shell.CheckAllRows(TPersistentDataSetShell::ckmCheckField, QString());
    EXPECT_EQ(link.infos, (std::vector<intptr_t>{cmBeforeCheckAll, cmAfterCheckAll}));   // none per row
    int checked = 0;
    for (ds.First(); !ds.Eof(); ds.Next())
        checked += ds.FieldByName(QStringLiteral("checked"))->AsInteger();
    EXPECT_EQ(checked, 4);
    // A bulk change must leave the controls enabled, or attached controls would stop following the
    // dataset.
    EXPECT_FALSE(ds.ControlsDisabled());

    shell.CheckFieldName.clear();   // the tool is not ready without a field
    link.infos.clear();
    shell.UncheckAllRows(TPersistentDataSetShell::ckmCheckField, QString());
    EXPECT_TRUE(link.infos.empty());
    EXPECT_FALSE(shell.TagTool()->Ready);
}

namespace {

class CheckedTables : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        Services::Install<TScreenApplication>(screen);
        makeRows(ds, 5);
        shell.SetDataSet(&ds);
        shell.KeyFieldName = QStringLiteral("GUID");
        // Table names are built from the name after FROM, with temp_checked_ or tb_ put before it.
        shell.SetDefaultSQL(QStringLiteral("SELECT * FROM zamowienia_obce_pozycje_archiwalne Z"));
    }
    void TearDown() override
    {
        // Taken out of the services so that a later test does not find this test's screen.
        Services::Install<TScreenApplication>(nullptr);
        WorkFixture::TearDown();
    }
    // Row numbers count from 1: for {2, 4} it moves 1 and then 3 rows on from the first. Earlier
    // marks stay, and the cursor ends on the last row checked.
    void check(std::initializer_list<int> rows)
    {
        for (int r : rows) {
            ds.First();
            ds.MoveBy(r - 1);
            ds.Edit();
            ds.FieldByName(QStringLiteral("checked"))->SetAsInteger(1);
            ds.Post();
        }
    }
    // The first field of every row as text. A query the server refuses raises, which tests use to
    // show that a table is absent.
    QStringList column(const QString &sql)
    {
        const auto q = work->OpenQueryOwned(sql);
        QStringList out;
        for (q->First(); !q->Eof(); q->Next())
            out << q->Fields().Fields(0)->AsString();
        return out;
    }

    std::shared_ptr<FakeScreen> screen = std::make_shared<FakeScreen>();
    TClientDataSet ds;
    TPersistentDataSetShell shell;
};

}   // namespace

TEST_F(CheckedTables, CheckedKeysGoToTheTemporaryTable)
{
    shell.CheckFieldName = QStringLiteral("checked");
    shell.RecreateCheckedTable();
    EXPECT_EQ(shell.CheckedTableName, QStringLiteral("temp_checked_zamowienia_obce_pozycje_archiwalne"));
    shell.FillCheckedTable();
    EXPECT_EQ(screen->Calls, QStringList{QStringLiteral("Message:Nie zaznaczono pozycji")});
    check({2, 4});
    // check() left the cursor on row 4. Starting from row 1 lets the last line show that filling
    // returns to its place.
    ds.First();
    shell.FillCheckedTable();
    // Keys holding a quote and ending in a backslash arrive whole.
    EXPECT_EQ(column(QStringLiteral("SELECT GUID FROM temp_checked_zamowienia_obce_pozycje_archiwalne ORDER BY GUID")),
              QStringList({QStringLiteral("{G2'}\\"), QStringLiteral("{G4'}\\")}));
    EXPECT_EQ(ds.RecNo(), 1);
}

TEST_F(CheckedTables, TempTableOfCheckedRecords)
{
    shell.CheckFieldName = QStringLiteral("checked");
    // The prefix tb_ and the first 29 characters of the table name make 32.
    const QString name = QStringLiteral("tb_zamowienia_obce_pozycje_archi");   // cut to 32 characters
    ASSERT_EQ(name.size(), 32);
    ds.First();
    ds.MoveBy(2);
    // Nothing checked: every row, or only the current one.
    EXPECT_TRUE(CreateCheckedTempTable(&shell, QString(), false, true));
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(name)), QStringList{QStringLiteral("5")});
    EXPECT_TRUE(CreateCheckedTempTable(&shell, QString(), true, false));
    // The name is the same as in the call before, so a lone 3 also shows that the five earlier
    // rows are gone.
    EXPECT_EQ(column(QStringLiteral("SELECT idn FROM `%1`").arg(name)), QStringList{QStringLiteral("3")});
    EXPECT_FALSE(CreateCheckedTempTable(&shell, QString(), false, false));

    check({1, 5});
    // Both flags are true, yet only rows 1 and 5 go in: the flags matter only while nothing is
    // checked.
    EXPECT_TRUE(CreateCheckedTempTable(&shell, QStringLiteral("tb_moje"), true, true));
    EXPECT_EQ(column(QStringLiteral("SELECT GUID FROM tb_moje ORDER BY lp")),
              QStringList({QStringLiteral("{G1'}\\"), QStringLiteral("{G5'}\\")}));
    DropCheckedTempTable(&shell, QStringLiteral("tb_moje"));
    EXPECT_THROW(column(QStringLiteral("SELECT * FROM tb_moje")), Exception);
}

TEST_F(CheckedTables, DropAndCreateErrorsAreLoggedNotRaised)
{
    // The drop names the table bare, so the server refuses "tb-x", while the
    // create quotes it: the first call makes the table, the second cannot.
    LogCapture log;
    CreateCheckedTempTable(&shell, QStringLiteral("tb-x"), true, true);
    // The failed drop did not stop the first call: with nothing checked, all five rows went in.
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM `tb-x`")), QStringList{QStringLiteral("5")});
    CreateCheckedTempTable(&shell, QStringLiteral("tb-x"), true, true);
    const QStringList logged = log.On("tarnik.shells");
    // Two failed drops and one failed create make three entries.
    ASSERT_EQ(logged.size(), 3) << logged.join(u'\n').toStdString();
    EXPECT_TRUE(logged[0].startsWith(QStringLiteral("Usuwanie tabeli zaznaczonych: ESQLError: ")));
    EXPECT_TRUE(logged[1].startsWith(QStringLiteral("Usuwanie tabeli zaznaczonych: ESQLError: ")));
    EXPECT_TRUE(logged[2].startsWith(QStringLiteral("Zakładanie tabeli zaznaczonych tb-x: ESQLError: ")));
}

TEST_F(CheckedTables, ATableNeedsAnIdnOrGuidField)
{
    TClientDataSet other;
    other.FieldDefs().Add(QStringLiteral("nazwa"), ftString, 10);
    other.CreateDataSet();
    other.AppendRecord({Variant(QStringLiteral("a"))});
    shell.SetDataSet(&other);
    EXPECT_FALSE(CreateCheckedTempTable(&shell, QStringLiteral("tb_nic"), true, true));
    EXPECT_THROW(column(QStringLiteral("SELECT * FROM tb_nic")), Exception);
}

TEST_F(CheckedTables, ManyCheckedRowsGoInMultiRowStatements)
{
    TClientDataSet many;
    many.FieldDefs().Add(QStringLiteral("idn"), ftInteger);
    many.FieldDefs().Add(QStringLiteral("GUID"), ftString, 38);
    many.FieldDefs().Add(QStringLiteral("checked"), ftInteger);
    many.CreateDataSet();
    for (int i = 1; i <= 2500; ++i)
        many.AppendRecord({Variant(i), Variant(QStringLiteral("{K%1'\\").arg(i)), Variant(1)});
    shell.SetDataSet(&many);
    shell.CheckFieldName = QStringLiteral("checked");

    shell.RecreateCheckedTable();
    Trace.clear();
    shell.FillCheckedTable();
    // One statement per key would give 2500. Three mean that at least one of them carries 834 rows
    // or more.
    EXPECT_EQ(traced(QStringLiteral("INSERT IGNORE INTO temp_checked_")), 3);
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM temp_checked_zamowienia_obce_pozycje_archiwalne")),
              QStringList{QStringLiteral("2500")});

    Trace.clear();
    EXPECT_TRUE(CreateCheckedTempTable(&shell, QStringLiteral("tb_wiele"), false, false));
    EXPECT_EQ(traced(QStringLiteral("INSERT IGNORE INTO `tb_wiele`")), 3);
    // As many distinct lp values as rows shows that the numbering runs on from one statement to
    // the next. MAX compares text, so K999 beats K2500.
    EXPECT_EQ(column(QStringLiteral("SELECT CONCAT(COUNT(*), ' ', COUNT(DISTINCT lp), ' ', MAX(GUID)) FROM tb_wiele")),
              QStringList{QStringLiteral("2500 2500 {K999'\\")});
}
