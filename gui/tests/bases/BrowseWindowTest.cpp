// The browse window over the demo register on the real server: the rights
// of its actions, the delete question, the bin and restore, the report
// entries; and the whole path a user takes, with a picture at each step.

#include "bases/F_DBChild.h"
#include "bases/F_DBChildTools.h"
#include "grids/F_GridList.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "services/ScriptedScreenApplication.h"
#include "shells/ActivityLog.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "sql/ArrayIN.h"
#include "support/WorkFixture.h"
#include "ui/DataSetTableModel.h"
#include "ui/Panel.h"
#include "support/Picture.h"

#include <QApplication>

namespace {

// The demo firm's database (with the 100 000-row register) for the suite.
class BrowseWindow : public WorkFixture {
public:
    // Runs once for the suite, so the tests share one database and what one of them writes is
    // still there for the next.
    static void SetUpTestSuite() { SetUpDemoSuite(); }

protected:

    void SetUp() override
    {
        // The base comes first, because it provides the connection used in the next statement.
        WorkFixture::SetUp();
        // Takes back the deletions of earlier tests. The counts below, such as 100000 rows or 0
        // deleted ones, depend on this.
        conn->ExecuteDirect(QStringLiteral("UPDATE demo_rejestr SET usuniety = 0 WHERE usuniety <> 0"));

        cds.SetName(QStringLiteral("cdsDemo"));
        cds.SetSQLConnection(conn.get());
        // The alias d and the key idn have to match the query set next, which names the table d
        // and selects d.idn.
        shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("d"),
                    QStringLiteral("idn"));
        shell.BaseSQL = QStringLiteral("SELECT d.idn, d.kod, d.nazwa, d.miasto, d.kwota, d.data, d.usuniety, d.zmiana "
                                       "FROM demo_rejestr d ORDER BY d.idn");
        // This field and the deleted mark are both columns of the query above; dropping either
        // from the SELECT would leave the shell naming a field that is not there.
        shell.ChangeTimeFieldName = QStringLiteral("zmiana");
        shell.DeletedFieldName = QStringLiteral("usuniety");
        shell.CheckMode = TPersistentDataSetShell::ckmKeyValue;
        // With no dataset and an empty factory, the window is a plain TFDBChild over the shell's
        // dataset. The rows are not loaded here: tests that need them call RefreshCycle.
        window.reset(CreateBrowseWindow(0, nullptr, {}, TFDBChild::bmClose, true, &shell));
        window->DeletedBinEnabled = true;
        window->SetTitle(QStringLiteral("Kontrahenci (demo)"));
        window->resize(900, 560);
    }

    void TearDown() override
    {
        // The window goes before the base is torn down, while the shell and the dataset it shows
        // still exist.
        window.reset();
        WorkFixture::TearDown();
    }

    // Key of the row the cursor stands on, so its value changes with every move of the dataset.
    int idn() const { return cds.FieldByName(QStringLiteral("idn"))->AsInteger(); }

    // The same object the services use, so answers set here reach the window's questions and its
    // calls can be read back.
    std::shared_ptr<FakeScreen> screen = services.Screen;
    TJSQLClientDataSet cds;
    TClientDataSetBrowseShell shell;
    std::unique_ptr<TFDBChild> window;
};

}   // namespace

TEST_F(BrowseWindow, FilterSortCheckDeleteBinAndRestore)
{
    shell.RefreshCycle(false);
    window->show();
    ASSERT_EQ(cds.RecordCount(), 100000);
    EXPECT_TRUE(SavePicture(window.get(), QStringLiteral("browse-1-open.png")));

    // Filtered to one town.
    cds.SetFilter(QStringLiteral("miasto = 'Łódź'"));
    // The filter text takes effect with this switch; one town is an eighth of the register, 100000
    // / 8 = 12500.
    cds.SetFiltered(true);
    ASSERT_EQ(cds.RecordCount(), 12500);
    EXPECT_TRUE(SavePicture(window.get(), QStringLiteral("browse-2-filtered.png")));

    // Sorted by a click on the name's title: descending on a second click.
    const int nameColumn = window->GL->ColumnIndexByFieldName(QStringLiteral("nazwa"));
    // Stops the test here, since the clicks below need a valid column index.
    ASSERT_GE(nameColumn, 0);
    window->GL->TitleClick(nameColumn);
    window->GL->TitleClick(nameColumn);
    cds.First();
    const QString first = cds.FieldByName(QStringLiteral("nazwa"))->AsString();
    cds.Next();
    // Equal is allowed, as neighbouring rows may share a name.
    EXPECT_GE(first, cds.FieldByName(QStringLiteral("nazwa"))->AsString());
    EXPECT_TRUE(SavePicture(window.get(), QStringLiteral("browse-3-sorted.png")));

    // Three rows checked.
    cds.First();
    QList<int> checked;
    for (int i = 0; i < 3; ++i) {
        // The key is read before the toggle, because ToggleCheck(true) also moves to the next row:
        // the loop has no Next of its own, yet collects three different keys.
        checked << idn();
        window->FGL->ToggleCheck(true);
    }
    EXPECT_TRUE(SavePicture(window.get(), QStringLiteral("browse-4-checked.png")));

    // Deleted after the count question.
    screen->Answers = {true};
    EXPECT_TRUE(window->DeleteSelected());
    // Only the questions are compared, so other recorded calls do not matter. The 3 in the text is
    // the number of checked rows.
    EXPECT_EQ(screen->Calls.filter(QStringLiteral("Question:")),
              QStringList{QStringLiteral("Question:Liczba pozycji do usunięcia: 3.\rCzy napewno chcesz usunąć te pozycje?")});
    // The town filter is still on, so 12497 rows are left in view.
    EXPECT_EQ(cds.RecordCount(), 12500 - 3);
    for (int key : checked)
        EXPECT_FALSE(cds.Locate(QStringLiteral("idn"), Variant(key), {}));
    EXPECT_TRUE(SavePicture(window.get(), QStringLiteral("browse-5-deleted.png")));

    // The bin shows the three; New and Delete are off while it shows.
    cds.SetFiltered(false);
    // The filter was dropped just before this, so that the last count of the test covers the whole
    // register and not one town.
    window->ToggleShowDeleted();
    ASSERT_TRUE(window->IsShowingDeleted());
    EXPECT_EQ(cds.RecordCount(), 3);
    EXPECT_TRUE(window->PanelSpecial->isVisible());
    EXPECT_FALSE(window->GetPresentEnabled(vprNew));
    EXPECT_FALSE(window->GetPresentEnabled(vptDelete));
    EXPECT_TRUE(SavePicture(window.get(), QStringLiteral("browse-6-bin.png")));
    EXPECT_TRUE(SaveLargePicture(window.get(), QStringLiteral("browse-6-bin-large.png")));

    // One restored: the current row, none being checked.
    ASSERT_TRUE(cds.Locate(QStringLiteral("idn"), Variant(checked[1]), {}));
    // Takes the middle one of the three keys, which leaves checked[0] and checked[2] in the bin.
    window->RestoreSelected();
    EXPECT_EQ(cds.RecordCount(), 2);
    EXPECT_TRUE(SavePicture(window.get(), QStringLiteral("browse-7-restored.png")));

    // Another session sees exactly that.
    QList<int> still{checked[0], checked[2]};
    // The rows were checked in order of name, so their keys need not ascend, while the query lists
    // them by idn.
    std::sort(still.begin(), still.end());
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(idn ORDER BY idn) AS v FROM demo_rejestr WHERE usuniety <> 0")),
              QStringLiteral("%1,%2").arg(still[0]).arg(still[1]));

    window->ToggleShowDeleted();
    EXPECT_FALSE(window->IsShowingDeleted());
    EXPECT_FALSE(window->PanelSpecial->isVisible());
    // The restored row is back in the register and the two still marked are not: 99998.
    EXPECT_EQ(cds.RecordCount(), 100000 - 2);
}

TEST_F(BrowseWindow, DeleteAsksForOneRowAndNoKeepsIt)
{
    shell.RefreshCycle(false);
    // No row is checked in this test, so the deletion falls on the current row and the question is
    // the one for a single position.
    ASSERT_TRUE(cds.Locate(QStringLiteral("idn"), Variant(7), {}));
    screen->Answers = {false};
    EXPECT_FALSE(window->DeleteSelected());
    EXPECT_EQ(screen->Calls.filter(QStringLiteral("Question:")),
              QStringList{QStringLiteral("Question:Czy chcesz usunąć tę pozycję?")});
    // Read from the server and not from the window's dataset, so a change that was made there
    // despite the No would be seen.
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) AS v FROM demo_rejestr WHERE usuniety <> 0")), QStringLiteral("0"));
    screen->Answers = {true};
    EXPECT_TRUE(window->DeleteSelected());
    // Row 7 is still in the table with its mark set: deleting here marks the row and does not
    // remove it.
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(idn) AS v FROM demo_rejestr WHERE usuniety <> 0")),
              QStringLiteral("7"));
}

// A note and an export reach the activity log with the register's table.
TEST_F(BrowseWindow, NoteAndExportAreLogged)
{
    struct Log : IActivityLog {
        void LogAction(int place, int action, const QString &key, const QString &info, const QString &table) override
        {
            // The three texts go in with a single arg call, so a percent sign with a digit inside
            // a key or a note is not taken for a place marker.
            Lines << QStringLiteral("%1|%2|%3|%4|%5").arg(place).arg(action).arg(key, info, table);
        }
        void LogDataSetChanges(int, int, const QString &, TClientDataSet *, const QString &) override {}
        QStringList Lines;
    };
    // The test keeps its own pointer, so the lines can still be read after the service is taken
    // out.
    auto log = std::make_shared<Log>();
    Services::Install<IActivityLog>(log);
    shell.RefreshCycle(false);
    window->SetSysId(2040);
    ASSERT_TRUE(cds.Locate(QStringLiteral("idn"), Variant(12), {}));
    // The answer to the note's input, in two lines; without it the scripted screen would have no
    // text to give.
    screen->Values = {Variant(QStringLiteral("Telefon w sprawie salda\nOddzwonić"))};
    window->AddInfoToLog();
    window->LogExport();
    // Taken out before the assertions, because a failed ASSERT leaves the test at once and the log
    // would stay installed for later tests.
    Services::Install<IActivityLog>(nullptr);
    ASSERT_EQ(log->Lines.size(), 2);
    // Place 2040, action 9 and the key of the current row, 12. Only the start and the end are
    // compared, which leaves the wording of the note open.
    EXPECT_TRUE(log->Lines[0].startsWith(QStringLiteral("2040|9|12|"))) << log->Lines[0].toStdString();
    EXPECT_TRUE(log->Lines[0].endsWith(QStringLiteral("|demo_rejestr"))) << log->Lines[0].toStdString();
    // An export concerns the whole register, so the word Export stands where a note has its row
    // key.
    EXPECT_EQ(log->Lines[1], QStringLiteral("2040|120|Export|Export danych z kartoteki|demo_rejestr"));
}

TEST_F(BrowseWindow, ReportEntriesDefaultAndFromSysMenu)
{
    // No RefreshCycle here: the report entries do not need the register's rows.
    window->Initialize();
    // Without reports: the default data report, one entry per kind.
    for (int kind : {pkPrintKind, pkPreviewKind, pkMailKind})
        EXPECT_EQ(window->PresenterItems->CountAvailable(kind), 1) << kind;
    // The demo register's place: 10000 + idn, print and preview only.
    window->LoadReportMenu(QStringLiteral("{6B0E7D3A-1F00-4C8E-9A00-000000000001}"));
    // Print and preview go from 1 to 4, while mail keeps the single entry it had before the place
    // was loaded.
    EXPECT_EQ(window->PresenterItems->CountAvailable(pkPrintKind), 4);
    EXPECT_EQ(window->PresenterItems->CountAvailable(pkPreviewKind), 4);
    EXPECT_EQ(window->PresenterItems->CountAvailable(pkMailKind), 1);
    // The number leads back to the entry by taking off 10000, so 10002 asks for idn 2. A number
    // without a scenario, like 10005, gives an empty string.
    EXPECT_EQ(window->GetReportScenario(10002), QStringLiteral("{6B0E7D3A-1F00-4C8E-9A10-000000000001}"));
    EXPECT_EQ(window->GetReportScenario(10005), QString());
}
