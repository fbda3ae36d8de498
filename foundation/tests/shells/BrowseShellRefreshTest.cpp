#include "support/BrowseShellFixture.h"

#include "datasets/DataSetRoutines.h"
#include "filters/FilterConteners.h"
#include "services/FiltersEditor.h"
#include <set>

#include <QCoreApplication>

namespace {

class BrowseRefresh : public BrowseShellFixture {
protected:
    // Thirty rows with a text key beside the number, read once with the key.
    void openKeyedBy(const char *key)
    {
        shell.Close();
        shell.KeyFieldName = QString::fromLatin1(key);
        fill(30);
        exec("UPDATE kartoteka SET guid = CONCAT('{g-', idn, '}'), zmiana = zmiana");
        shell.RefreshCycle(false);
    }
};

// A filter dialog that answers as told and counts its calls.
class ScriptedFiltersEditor : public QObject, public IFiltersEditor {
public:
    bool EditFilters(TFilterConteners *) override
    {
        ++Calls;
        return Accept;
    }
    bool Accept = true;
    int Calls = 0;
};

// One filter on the name's beginning, active with the value.
TFilterItem *addNameFilter(TFilterConteners &filters, const QString &value)
{
    TFilterItem *item = filters.Filters()->Add();
    item->SetFieldName(QStringLiteral("nazwa"));
    item->SetAliasName(QStringLiteral("k"));
    item->SetFlag(ffLikeBegin);
    item->SetValueDown(Variant(value));
    item->SetActive(true);
    return item;
}

}   // namespace

TEST_F(BrowseRefresh, TheStatementCarriesItsCommentsInOrderAndALoginCannotCloseOne)
{
    auto user = std::make_shared<LevelUser>();
    user->Login = QStringLiteral("jan*/ DROP TABLE kartoteka; /*");
    Services::Install<IUser>(user);
    QCoreApplication::setApplicationName(QStringLiteral("tarnik"));
    fill(2);
    shell.RefreshCycle(false);
    ASSERT_TRUE(shell.LastErrorMessage.isEmpty()) << shell.LastErrorMessage.toStdString();
    EXPECT_EQ(cds.RecordCount(), 2);

    const QString sql = shell.LastOpenedSQL;
    const QStringList parts{QStringLiteral("/* Data_PrepareSQLBeforeFilter */"),
                            QStringLiteral("/* Data_PrepareSQLAfterFilter */"), QStringLiteral("/* User jan"),
                            QStringLiteral("/* tarnik wersja z dnia "), QStringLiteral("/* cdsKartoteka */")};
    int at = 0;
    for (const QString &part : parts) {
        SCOPED_TRACE(part.toStdString());
        const int found = sql.indexOf(part, at);
        ASSERT_GE(found, at) << sql.toStdString();
        at = found + int(part.size());
    }
    // The login's "*/" is defused: the statement ends where it began, in
    // comments, and the table is still there.
    EXPECT_FALSE(sql.contains(QLatin1String("jan*/")));
    EXPECT_EQ(probe("SELECT COUNT(*) FROM kartoteka"), QStringLiteral("2"));
    // The deleted marker hides the marked rows.
    EXPECT_TRUE(sql.contains(QLatin1String("k.usuniety=0"))) << sql.toStdString();
    EXPECT_EQ(shell.SQLStage, TPersistentDataSetBrowseShell::ssNone);
    QCoreApplication::setApplicationName(QString());
}

TEST_F(BrowseRefresh, ASecondCycleReadsOnlyChangedRowsAndAChangedStatementReopens)
{
    fill(30);
    shell.RefreshCycle(false);
    ASSERT_EQ(cds.RecordCount(), 30);
    EXPECT_EQ(shell.Closes, 0);
    changeRows(2);
    Trace.clear();
    shell.RefreshCycle(false);
    EXPECT_EQ(shell.Closes, 0);
    EXPECT_EQ(nameOf(2), QStringLiteral("Zmiana 2"));
    EXPECT_EQ(nameOf(3), QStringLiteral("Pozycja 3"));

    shell.ShowDeleted = true;   // another statement: closed and opened
    shell.RefreshCycle(false);
    EXPECT_EQ(shell.Closes, 1);
    EXPECT_EQ(cds.RecordCount(), 0);
    EXPECT_TRUE(shell.LastOpenedSQL.contains(QLatin1String("k.usuniety<>0")));
}

TEST_F(BrowseRefresh, WithoutAChangeTimeFieldEveryCycleReopens)
{
    fill(5);
    shell.ChangeTimeFieldName = QStringLiteral("nie_ma");
    shell.RefreshCycle(false);
    shell.RefreshCycle(false);
    EXPECT_EQ(shell.Closes, 1);
    EXPECT_EQ(cds.RecordCount(), 5);
}

// Merged while the changed rows are no more than MergeBound allows (a third
// of a few cached rows); above that the statement is read again.
TEST_F(BrowseRefresh, ChangedRowsAreMergedUpToTheBoundAndReopenedAboveIt)
{
    struct Case {
        const char *name;
        int cached, changed;
        bool reopens;
    };
    const Case cases[] = {
        {"30 cached, 10 changed", 30, 10, false}, {"30 cached, 11 changed", 30, 11, true},
        {"2 cached, 1 changed", 2, 1, true},      {"1 cached, 1 changed", 1, 1, true},
        {"2 cached, none changed", 2, 0, false},  {"0 cached, none changed", 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        shell.Close();
        fill(c.cached);
        shell.RefreshCycle(false);
        ASSERT_EQ(cds.RecordCount(), c.cached);
        changeRows(c.changed);
        const int closes = shell.Closes;
        shell.RefreshCycle(false);
        EXPECT_EQ(shell.Closes - closes, c.reopens ? 1 : 0);
        EXPECT_EQ(cds.RecordCount(), c.cached);
        if (c.changed > 0) {
            EXPECT_EQ(nameOf(c.changed), QStringLiteral("Zmiana %1").arg(c.changed));
        }
        EXPECT_EQ(cds.ChangeCount(), 0);
    }
}

// At the bound of 50 000 cached rows the changed rows merge, one more
// reopens; changed rows in one block and spread through the range alike.
TEST_F(BrowseRefresh, FiftyThousandCachedRowsMergeUpToTheBoundAndReopenAbove)
{
    const int bound = int(shell.MergeBound(50000));
    ASSERT_GT(bound, 5000);
    ASSERT_LT(bound, 50000 / 3);
    for (const bool spread : {false, true})
        for (const int changed : {bound, bound + 1}) {
            SCOPED_TRACE(QStringLiteral("%1 changed%2").arg(changed).arg(spread ? " spread" : "").toStdString());
            shell.Close();
            fill(50000);
            shell.RefreshCycle(false);
            ASSERT_EQ(cds.RecordCount(), 50000);
            // Spread: every row whose number times a prime falls below the
            // changed rows' count modulo the rows, exactly `changed` rows.
            const QString which = spread ? QStringLiteral("(idn * 7919) % 50000 < %1").arg(changed)
                                         : QStringLiteral("idn <= %1").arg(changed);
            conn->ExecuteDirect(QStringLiteral("UPDATE kartoteka SET nazwa = CONCAT('Zmiana ', idn) WHERE ") + which);
            const int closes = shell.Closes;
            const int storeRows = cds.Records().RowCount();
            shell.RefreshCycle(false);
            EXPECT_EQ(shell.Closes - closes, changed > bound ? 1 : 0);
            EXPECT_EQ(cds.RecordCount(), 50000);
            // Merged rows take the places of the cached copies they replace.
            EXPECT_LE(cds.Records().RowCount(), storeRows);
            // Every row as the server has it, in the statement's order.
            int row = 0, renamed = 0;
            for (cds.First(); !cds.Eof(); cds.Next()) {
                ++row;
                ASSERT_EQ(cds.FieldByName(QStringLiteral("idn"))->AsInteger(), row);
                const bool isChanged = spread ? (int64_t(row) * 7919) % 50000 < changed : row <= changed;
                ASSERT_EQ(cds.FieldByName(QStringLiteral("nazwa"))->AsString(),
                          (isChanged ? QStringLiteral("Zmiana %1") : QStringLiteral("Pozycja %1")).arg(row));
                renamed += isChanged;
            }
            EXPECT_EQ(renamed, changed);
        }
}

// Over the bound the refresh reads the statement again and no changed key:
// the rows the server sent are the reopen's and a few of the refresh's own,
// and its statements a plain reopen's, the first of them the one that found
// too many changed rows (it ends its own snapshot and brings the server's
// time the reopen starts from).
TEST_F(BrowseRefresh, OverTheBoundNoChangedKeyIsRead)
{
    fill(3000);
    shell.RefreshCycle(false);
    const int changed = int(shell.MergeBound(3000)) + 1;
    ASSERT_GT(changed, 100);
    changeRows(changed);
    auto rowsSent = [this] {
        return conn->ExecuteQuery(QStringLiteral("SHOW SESSION STATUS LIKE 'Rows_sent'"))->Value(0, 1).ToInt64();
    };
    const int64_t before = rowsSent();
    const int closes = shell.Closes;
    conn->TraceCallback = [this](const QString &sql) { Trace.append(sql); };
    Trace.clear();
    shell.RefreshCycle(false);
    const QStringList refresh = Trace;
    EXPECT_EQ(shell.Closes - closes, 1);
    EXPECT_EQ(nameOf(changed), QStringLiteral("Zmiana %1").arg(changed));
    EXPECT_LT(rowsSent() - before, 3000 + 20);
    // A plain reopen.
    Trace.clear();
    shell.Close();
    shell.RefreshCycle(false);
    conn->TraceCallback = nullptr;
    EXPECT_EQ(refresh.size(), Trace.size()) << refresh.join(u'\n').toStdString();
    EXPECT_FALSE(refresh.contains(QStringLiteral("COMMIT")));
    EXPECT_FALSE(conn->SessionInTransaction());
}

// The cached copies of the changed rows are found by a key of one number,
// one text or two fields, and replaced: no row twice, none lost.
TEST_F(BrowseRefresh, ChangedRowsReplaceTheirCachedCopiesWhateverTheKey)
{
    for (const char *key : {"idn", "guid", "idn;guid"}) {
        SCOPED_TRACE(key);
        openKeyedBy(key);
        changeRows(5);
        const int closes = shell.Closes;
        shell.RefreshCycle(false);
        EXPECT_EQ(shell.Closes, closes);
        EXPECT_EQ(cds.RecordCount(), 30);
        EXPECT_EQ(nameOf(5), QStringLiteral("Zmiana 5"));
        EXPECT_EQ(nameOf(6), QStringLiteral("Pozycja 6"));
    }
}

// Rows a local filter hides are cached rows too: a changed or deleted one
// must not come back beside its new copy when the filter goes.
TEST_F(BrowseRefresh, RowsHiddenByALocalFilterAreReplacedAndRemovedToo)
{
    for (const char *key : {"idn", "guid", "idn;guid"}) {
        SCOPED_TRACE(key);
        openKeyedBy(key);
        cds.SetFilter(QStringLiteral("idn > 10"));
        cds.SetFiltered(true);
        ASSERT_EQ(cds.RecordCount(), 20);
        changeRows(5);
        exec("UPDATE kartoteka SET usuniety = 1 WHERE idn IN (7, 12)");
        const int closes = shell.Closes;
        shell.RefreshCycle(false);
        EXPECT_EQ(shell.Closes, closes);
        EXPECT_EQ(cds.RecordCount(), 19);
        cds.SetFiltered(false);
        EXPECT_EQ(cds.RecordCount(), 28);
        EXPECT_EQ(nameOf(3), QStringLiteral("Zmiana 3"));
        EXPECT_EQ(nameOf(7), QString());
        EXPECT_EQ(nameOf(12), QString());
        std::set<int> seen;
        for (cds.First(); !cds.Eof(); cds.Next())
            EXPECT_TRUE(seen.insert(cds.FieldByName(QStringLiteral("idn"))->AsInteger()).second);
    }
}

// Every later cycle over the same statement merges, also the one after a
// merge that had to read everything again.
TEST_F(BrowseRefresh, CycleAfterCycleMergesWhileTheStatementStaysTheSame)
{
    fill(30);
    shell.RefreshCycle(false);
    const struct {
        int changed;
        int closes;
    } rounds[] = {{2, 0}, {3, 0}, {1, 0}, {11, 1}, {1, 0}, {0, 0}};
    int round = 0;
    for (const auto &r : rounds) {
        SCOPED_TRACE(++round);
        changeRows(r.changed);
        const int closes = shell.Closes;
        shell.RefreshCycle(false);
        EXPECT_EQ(shell.Closes - closes, r.closes);
        EXPECT_TRUE(shell.LastOpenedSQL.contains(QLatin1String("/* Data_PrepareSQLBeforeFilter */")));
        EXPECT_EQ(cds.RecordCount(), 30);
        // Rows changed in the second of the read are read once more by the
        // next cycle; the many of the reopen are moved back in time.
        if (r.closes)
            exec("UPDATE kartoteka SET zmiana = '2020-01-01 10:00:00'");
    }
}

// Rows changed in the very second the rows were read carry the time of that
// second; they must still be read by the next cycle.
TEST_F(BrowseRefresh, ARowChangedInTheSecondOfTheReadIsNotMissed)
{
    exec("INSERT INTO kartoteka (idn, nazwa) SELECT seq, 'Teraz' FROM seq_1_to_30");
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        shell.RefreshCycle(false);
        conn->ExecuteDirect(QStringLiteral("UPDATE kartoteka SET nazwa = 'Runda %1' WHERE idn = 7").arg(round));
        shell.RefreshCycle(false);
        EXPECT_EQ(nameOf(7), QStringLiteral("Runda %1").arg(round));
    }
}

// A text key rewritten as one the server takes for the same key (another
// case, a foreign accent, trailing blanks) is the same row: the deletion
// log tells nothing of it, and its new text replaces the cached copy.
TEST_F(BrowseRefresh, AKeyRewrittenAsTheSameKeyForTheServerReplacesItsCopy)
{
    exec("ALTER TABLE kartoteka MODIFY guid VARCHAR(38)");
    openKeyedBy("guid");
    exec("DELETE FROM sys_deleted_rows_tables");
    exec("CALL _sys_log_deletions('kartoteka', 'guid')");
    exec("UPDATE kartoteka SET guid = 'muller-5' WHERE idn = 5");
    shell.RefreshCycle(false);
    ASSERT_EQ(cds.RecordCount(), 30);
    const int closes = shell.Closes;
    for (const QString &key : {QStringLiteral("Müller-5"), QStringLiteral("MULLER-5  "), QStringLiteral("müller-5")}) {
        SCOPED_TRACE(key.toStdString());
        const QString previous = probe("SELECT guid FROM kartoteka WHERE idn = 5");
        ASSERT_EQ(probe(QStringLiteral("SELECT '%1' = '%2'").arg(previous, key)), QStringLiteral("1"));
        conn->ExecuteDirect(QStringLiteral("UPDATE kartoteka SET guid = '%1', nazwa = 'Klucz %1' WHERE idn = 5").arg(key));
        shell.RefreshCycle(false);
        EXPECT_EQ(cds.RecordCount(), 30);
        EXPECT_EQ(nameOf(5), QStringLiteral("Klucz ") + key);
    }
    EXPECT_EQ(shell.Closes, closes);
}

// What another station does reaches this one after one refresh cycle.
TEST_F(BrowseRefresh, InsertsChangesAndDeletesOfASecondConnectionShowAfterOneCycle)
{
    fill(40);
    shell.RefreshCycle(false);
    ASSERT_EQ(cds.RecordCount(), 40);
    TSQLConnection other;
    other.SetParams(conn->Params());
    other.Open();
    other.ExecuteDirect(QStringLiteral("INSERT INTO kartoteka (idn, nazwa) VALUES (41, 'Nowa')"));
    other.ExecuteDirect(QStringLiteral("UPDATE kartoteka SET nazwa = 'Inna' WHERE idn = 5"));
    other.ExecuteDirect(QStringLiteral("UPDATE kartoteka SET usuniety = 1 WHERE idn = 6"));
    shell.RefreshCycle(false);
    EXPECT_EQ(shell.Closes, 0);
    EXPECT_EQ(nameOf(41), QStringLiteral("Nowa"));
    EXPECT_EQ(nameOf(5), QStringLiteral("Inna"));
    EXPECT_FALSE(cds.Locate(QStringLiteral("idn"), Variant(6)));
    EXPECT_EQ(cds.RecordCount(), 40);

    // A row removed from the table leaves no change time: still gone.
    other.ExecuteDirect(QStringLiteral("DELETE FROM kartoteka WHERE idn = 9"));
    shell.RefreshCycle(false);
    EXPECT_FALSE(cds.Locate(QStringLiteral("idn"), Variant(9)));
    EXPECT_EQ(cds.RecordCount(), 39);
}

TEST_F(BrowseRefresh, TheCursorStaysOnAChangedRecord)
{
    fill(30);
    shell.RefreshCycle(false);
    ASSERT_TRUE(cds.Locate(QStringLiteral("idn"), Variant(2)));
    changeRows(3);
    shell.RefreshCycle(false);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("idn"))->AsInteger(), 2);
}

TEST_F(BrowseRefresh, TheRecordLimitAsksAndYesFetchesTheRest)
{
    fill(150);
    shell.RecordLimit = 100;
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        shell.Close();
        services.Screen->Calls.clear();
        services.Screen->Answers = {yes};
        shell.RefreshCycle(false);
        ASSERT_EQ(services.Screen->Calls.size(), 1);
        EXPECT_TRUE(services.Screen->Calls[0].startsWith(
            QStringLiteral("Question:Zestaw zawiera ograniczoną do 100 liczbę pozycji.\r\n")));
        EXPECT_EQ(cds.RecordCount(), yes ? 150 : 100);
    }
    shell.Close();
    shell.RecordLimit = 200;
    services.Screen->Calls.clear();
    shell.RefreshCycle(false);
    EXPECT_TRUE(services.Screen->Calls.isEmpty());
    EXPECT_EQ(cds.RecordCount(), 150);
}

TEST_F(BrowseRefresh, AChangedFilterValueReopensAndUnchangedFiltersRefresh)
{
    fill(30);
    TFilterConteners filters;
    TFilterItem *item = addNameFilter(filters, QStringLiteral("Pozycja 1"));
    shell.SetFilters(&filters);
    shell.RefreshCycle(false);
    EXPECT_EQ(cds.RecordCount(), 11);   // 1 and 10..19
    shell.RefreshCycle(false);
    EXPECT_EQ(shell.Closes, 0);
    item->SetValueDown(Variant(QStringLiteral("Pozycja 2")));
    shell.RefreshCycle(false);
    EXPECT_EQ(shell.Closes, 1);
    EXPECT_EQ(cds.RecordCount(), 11);   // 2 and 20..29
    EXPECT_EQ(nameOf(25), QStringLiteral("Pozycja 25"));
    QString description;
    shell.GetFiltersDescription(description);
    EXPECT_TRUE(description.startsWith(QStringLiteral("Filtr:\r\n"))) << description.toStdString();
    item->SetActive(false);
    shell.GetFiltersDescription(description);
    EXPECT_EQ(description, QStringLiteral("(brak filtru)"));
}

TEST_F(BrowseRefresh, TheFilterDialogDecidesWhetherTheCycleGoesOn)
{
    fill(3);
    TFilterConteners filters;
    addNameFilter(filters, QStringLiteral("Pozycja"));
    shell.SetFilters(&filters);
    ScriptedFiltersEditor own;
    auto global = std::make_shared<ScriptedFiltersEditor>();
    struct Case {
        const char *name;
        bool ownEditor, globalEditor, accept, opens;
    };
    const Case cases[] = {
        {"own editor accepted", true, true, true, true},
        {"own editor cancelled", true, true, false, false},
        {"global editor accepted", false, true, true, true},
        {"no editor counts as cancelled", false, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        shell.Close();
        own.Calls = global->Calls = 0;
        own.Accept = global->Accept = c.accept;
        shell.SetFilterEditor(c.ownEditor ? &own : nullptr);
        Services::Install<IFiltersEditor>(c.globalEditor ? global : nullptr);
        shell.RefreshCycle(true);
        EXPECT_EQ(cds.Active(), c.opens);
        EXPECT_EQ(shell.Aborted, !c.opens);
        EXPECT_EQ(own.Calls + global->Calls, c.ownEditor || c.globalEditor ? 1 : 0);
        EXPECT_EQ(own.Calls, c.ownEditor ? 1 : 0);
    }
    Services::Install<IFiltersEditor>(nullptr);
    shell.SetFilterEditor(nullptr);

    // During a change of view a cancelled dialog does not stop the cycle.
    shell.Close();
    shell.SetViewMode(1, true);
    EXPECT_TRUE(cds.Active());
    shell.Close();
    shell.AskFilterOnViewChange = true;
    shell.SetViewMode(2, true);
    EXPECT_TRUE(cds.Active());
}

TEST_F(BrowseRefresh, AllFiltersOffAsksBeforeOpening)
{
    fill(3);
    TFilterConteners filters;
    shell.SetFilters(&filters);
    shell.AskWhenNoFilter = true;
    shell.RefreshCycle(false);
    EXPECT_TRUE(services.Screen->Calls.isEmpty());   // no filters at all: nothing asked
    EXPECT_TRUE(cds.Active());
    addNameFilter(filters, QStringLiteral("Pozycja"))->SetActive(false);
    shell.Close();
    services.Screen->Answers = {false};
    shell.RefreshCycle(false);
    EXPECT_EQ(services.Screen->Calls,
              (QStringList{
                  QStringLiteral("Question:Nie został włączony żaden filtr! Czy kontynuować otwieranie karoteki?")}));
    EXPECT_FALSE(cds.Active());
}

// An open register without rows is no reason to read nothing: rows another
// user adds show at the next cycle.
TEST_F(BrowseRefresh, AnEmptyRegisterShowsTheRowsAddedLater)
{
    fill(0);
    shell.RefreshCycle(false);
    ASSERT_TRUE(cds.Active());
    ASSERT_EQ(cds.RecordCount(), 0);
    exec("INSERT INTO kartoteka (idn, nazwa) VALUES (1, 'Nowa')");
    shell.RefreshCycle(false);
    EXPECT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(nameOf(1), QStringLiteral("Nowa"));
}

TEST_F(BrowseRefresh, NavigationRelocationAndThePendingAction)
{
    fill(30);
    bool done = true;
    shell.RefreshCycle(false);
    ASSERT_EQ(cds.RecordCount(), 30);
    auto current = [&] { return cds.FieldByName(QStringLiteral("idn"))->AsInteger(); };

    // Codes the shell does not know report "not done" and leave the record.
    struct Step {
        int code;
        bool done;
        int idn;
    };
    const Step steps[] = {
        {TPersistentDataSetBrowseShell::ncLast, true, 30}, {TPersistentDataSetBrowseShell::ncPrior, true, 29},
        {4, false, 29},                                    {10, false, 29},
        {12, false, 29},                                   {14, false, 29},
        {TPersistentDataSetBrowseShell::ncFirst, true, 1}, {TPersistentDataSetBrowseShell::ncNext, true, 2},
        {20, false, 2},                                    {-1, false, 2},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.code);
        shell.Navigate(s.code, done);
        EXPECT_EQ(done, s.done);
        EXPECT_EQ(current(), s.idn);
    }

    // Reopening and refreshing come back to the record, which another user
    // changed meanwhile, also when a row before it is gone.
    ASSERT_TRUE(cds.Locate(QStringLiteral("idn"), Variant(3)));
    changeRows(3);
    exec("DELETE FROM kartoteka WHERE idn = 1");
    const int closes = shell.Closes;
    shell.ReopenAndRelocate();
    EXPECT_EQ(shell.Closes, closes + 1);
    EXPECT_EQ(current(), 3);
    EXPECT_EQ(nameOf(3), QStringLiteral("Zmiana 3"));
    exec("UPDATE kartoteka SET nazwa = 'Trzecia' WHERE idn = 3");
    ASSERT_TRUE(cds.Locate(QStringLiteral("idn"), Variant(4)));
    shell.RefreshAndRelocate();
    EXPECT_EQ(shell.Closes, closes + 1);   // merged, not reopened
    EXPECT_EQ(current(), 4);
    EXPECT_EQ(nameOf(3), QStringLiteral("Trzecia"));
    EXPECT_EQ(cds.RecordCount(), 29);

    // A pending action runs once: the open it makes clears it.
    ASSERT_TRUE(cds.Locate(QStringLiteral("idn"), Variant(2)));
    shell.SetPendingAction(true, TPersistentDataSetBrowseShell::daReopenAndRelocate);
    shell.RunPendingShellAction();
    EXPECT_EQ(shell.Closes, closes + 2);
    EXPECT_EQ(current(), 2);
    EXPECT_FALSE(shell.PendingAction);
    shell.RunPendingShellAction();
    EXPECT_EQ(shell.Closes, closes + 2);
    shell.SetPendingAction(false, TPersistentDataSetBrowseShell::daReopenAndRelocate);
    shell.RunPendingShellAction();
    EXPECT_EQ(shell.Closes, closes + 2);

    // Without a dataset nothing is done.
    shell.SetDataSet(nullptr);
    shell.Navigate(TPersistentDataSetBrowseShell::ncFirst, done);
    EXPECT_FALSE(done);
}

// Registers opened one after another, as at the program's start: each sends
// its statement, one read of the server's clock and one of its change time;
// no SET NAMES goes out while the session keeps its character set, and
// every register still reads later changes at its next refresh.
TEST_F(BrowseRefresh, RegistersOpenedOneAfterAnotherSendACountedNumberOfStatements)
{
    constexpr int Registers = 6;
    fill(10);
    struct Register {
        TJSQLClientDataSet cds;
        CountingShell shell;
    };
    std::vector<std::unique_ptr<Register>> registers;
    for (int i = 0; i < Registers; ++i) {
        auto r = std::make_unique<Register>();
        r->cds.SetName(QStringLiteral("cdsRejestr%1").arg(i));
        r->cds.SetSQLConnection(conn.get());
        r->shell.Setup(&r->cds, r->cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("k"),
                       QStringLiteral("idn"));
        r->shell.BaseSQL = QStringLiteral("SELECT k.* FROM kartoteka k WHERE k.idn > %1 ORDER BY k.idn").arg(i);
        r->shell.ChangeTimeFieldName = QStringLiteral("zmiana");
        r->shell.DeletedFieldName = QStringLiteral("usuniety");
        registers.push_back(std::move(r));
    }
    Trace.clear();
    for (auto &r : registers)
        r->shell.RefreshCycle(false);
    EXPECT_LE(Trace.size(), 3 * Registers) << Trace.join(u'\n').toStdString();
    EXPECT_EQ(traced(QStringLiteral("SET NAMES")), 0);
    const TDateTime serverNow =
        conn->ExecuteQuery(QStringLiteral("SELECT NOW() - INTERVAL 1 SECOND"))->Value(0, 0).ToDateTime();
    for (int i = 0; i < Registers; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(registers[size_t(i)]->cds.RecordCount(), 10 - i);
        EXPECT_GT(registers[size_t(i)]->shell.RowsReadAt, 0);
        EXPECT_LE(registers[size_t(i)]->shell.RowsReadAt, serverNow);
    }
    exec("UPDATE kartoteka SET nazwa = 'Zmiana 8', zmiana = CURRENT_TIMESTAMP WHERE idn = 8");
    for (int i = 0; i < Registers; ++i) {
        SCOPED_TRACE(i);
        Register &r = *registers[size_t(i)];
        r.shell.RefreshCycle(false);
        EXPECT_EQ(r.shell.Closes, 0);
        ASSERT_TRUE(r.cds.Locate(QStringLiteral("idn"), Variant(8)));
        EXPECT_EQ(r.cds.FieldByName(QStringLiteral("nazwa"))->AsString(), QStringLiteral("Zmiana 8"));
        ASSERT_TRUE(r.cds.Locate(QStringLiteral("idn"), Variant(9)));
        EXPECT_EQ(r.cds.FieldByName(QStringLiteral("nazwa"))->AsString(), QStringLiteral("Pozycja 9"));
    }
}

// A register read in the background: its first rows at once, the status
// says it still reads, and a refresh mid-stream takes the rest and merges
// the rows changed meanwhile instead of reopening.
TEST_F(BrowseRefresh, ARegisterReadInTheBackgroundMergesAChangeMadeWhileItReads)
{
    fill(3000);
    shell.BackgroundFetch = true;
    shell.RefreshCycle(false);
    ASSERT_TRUE(shell.LastErrorMessage.isEmpty()) << shell.LastErrorMessage.toStdString();
    ASSERT_TRUE(cds.Fetching());
    EXPECT_EQ(cds.RecordCount(), TClientDataSet::FirstBackgroundRows);
    QString position, filter, state;
    DataSetStatusTexts(&cds, false, 0, position, filter, state);
    EXPECT_EQ(state, QStringLiteral(" Trwa wczytywanie kolejnych pozycji ..."));
    // The latest change time waits for the last row.
    EXPECT_EQ(shell.LastMaxTime, 0.0);

    changeRows(2);
    exec("UPDATE kartoteka SET nazwa = 'Zmiana 2999', zmiana = CURRENT_TIMESTAMP WHERE idn = 2999");
    shell.RefreshCycle(false);
    EXPECT_FALSE(cds.Fetching());
    EXPECT_EQ(shell.Closes, 0);
    EXPECT_EQ(cds.RecordCount(), 3000);
    EXPECT_GT(shell.LastMaxTime, 0.0);
    EXPECT_EQ(nameOf(2), QStringLiteral("Zmiana 2"));
    EXPECT_EQ(nameOf(2999), QStringLiteral("Zmiana 2999"));
    EXPECT_EQ(nameOf(3000), QStringLiteral("Pozycja 3000"));
    DataSetStatusTexts(&cds, false, 0, position, filter, state);
    EXPECT_EQ(state, QStringLiteral(" Aktywna w oczekiwaniu"));

    // Read to its end in the event loop, the change time is taken then.
    shell.Close();
    shell.LastMaxTime = 0;
    shell.RefreshCycle(false);
    ASSERT_TRUE(cds.Fetching());
    while (cds.Fetching())
        QCoreApplication::processEvents();
    EXPECT_EQ(cds.RecordCount(), 3000);
    EXPECT_GT(shell.LastMaxTime, 0.0);
}

// The costs a shell measured move its bound from the line, and whichever
// road the bound then chooses, the cached rows are the statement's rows on
// the server: the same changes (rows renamed through the range, two deleted,
// two added) refreshed with the line's bound, with merges measured cheap
// (merged up to three times the line) and measured dear (reopened over 0.4 of
// it). The measures are given, so that no road depends on this machine.
TEST_F(BrowseRefresh, TheMeasuredCostsChooseTheRoadAndEitherBringsTheServersRows)
{
    const int rows = 3000;
    const int64_t line = TRefreshCostModel::LineBound(rows);
    // A reopen of 4 ms; merges of 150 and 600 rows, 2.5 or 20 us a row more.
    struct Measures {
        const char *name;
        double perRow;
        int64_t bound;
    };
    const Measures measures[] = {{"the line", 0, line}, {"cheap merges", 2.5e-6, 3 * line}, {"dear merges", 2e-5, 175}};
    for (const Measures &m : measures)
        for (const int changed : {300, 700}) {
            SCOPED_TRACE(QStringLiteral("%1, %2 changed").arg(QLatin1String(m.name)).arg(changed).toStdString());
            shell.Close();
            fill(rows);
            shell.RefreshCosts().Clear();
            if (m.perRow > 0) {
                shell.RefreshCosts().AddReopen(rows, 0.004);
                for (const int64_t merged : {150, 600, 150})
                    shell.RefreshCosts().AddMerge(merged, rows, 0.0005 + m.perRow * double(merged));
            }
            shell.RefreshCycle(false);
            ASSERT_EQ(cds.RecordCount(), rows);
            ASSERT_EQ(shell.MergeBound(rows), m.bound);
            conn->ExecuteDirect(QStringLiteral("UPDATE kartoteka SET nazwa = CONCAT('Zmiana ', idn), zmiana = "
                                               "CURRENT_TIMESTAMP WHERE (idn * 7919) % %1 < %2")
                                    .arg(rows)
                                    .arg(changed - 2));
            exec("DELETE FROM kartoteka WHERE idn IN (17, 2500)");
            exec("INSERT INTO kartoteka (idn, nazwa) VALUES (3001, 'Nowa 3001'), (3002, 'Nowa 3002')");
            const int closes = shell.Closes;
            shell.RefreshCycle(false);
            EXPECT_EQ(shell.Closes - closes, changed > m.bound ? 1 : 0);
            QStringList cached, server;
            for (cds.First(); !cds.Eof(); cds.Next())
                cached << cds.FieldByName(QStringLiteral("idn"))->AsString() + u'|' +
                        cds.FieldByName(QStringLiteral("nazwa"))->AsString();
            const auto r = conn->ExecuteQuery(QStringLiteral("SELECT idn, nazwa FROM kartoteka ORDER BY idn"));
            for (int i = 0; r && i < r->RowCount(); ++i)
                server << VarToStr(r->Value(i, 0)) + u'|' + VarToStr(r->Value(i, 1));
            EXPECT_EQ(server.size(), rows);
            EXPECT_EQ(cached, server);
        }
}

// The shell measures its own roads on its clock: a read of every row, a
// merge with the changed rows it merged, and what a refresh spent asking
// before it reopened. A clock that moves a millisecond at each reading makes
// each of those one millisecond.
TEST_F(BrowseRefresh, TheShellMeasuresItsReopensItsMergesAndItsQuestions)
{
    double now = 0;
    shell.RefreshClock = [&now] { return now += 0.001; };
    const int rows = 3000;
    fill(rows);
    shell.RefreshCycle(false);
    EXPECT_DOUBLE_EQ(shell.RefreshCosts().PredictedReopen(rows), 0.001);
    shell.RefreshCosts().Clear();

    // The close of the rows counts with the open that reads them again.
    shell.Close();
    shell.RefreshCycle(false);
    EXPECT_DOUBLE_EQ(shell.RefreshCosts().PredictedReopen(rows), 0.002);
    EXPECT_LT(shell.RefreshCosts().PredictedMerge(10, rows), 0);
    // Merges of 10 changed rows tell what a merge's statements cost, not
    // its rows: the line holds. Three of 150 rows then place the bound.
    for (const int changed : {10, 10, 10, 150, 150, 150}) {
        EXPECT_EQ(shell.MergeBound(rows), TRefreshCostModel::LineBound(rows));
        changeRows(changed);
        shell.RefreshCycle(false);
        if (changed == 10) {
            EXPECT_NEAR(shell.RefreshCosts().PredictedMerge(10, rows), 0.001, 1e-9);
        }
    }
    EXPECT_EQ(shell.Closes, 1);
    EXPECT_NEAR(shell.RefreshCosts().PredictedMerge(150, rows), 0.001, 1e-9);
    EXPECT_GE(shell.RefreshCosts().MeasuredBreakEven(rows), 0);
    // A merge of 150 rows costs half a reopen; with the line's cost of a
    // changed row (a reopen for its share of the rows, 414 rows) the rest
    // buys 207 more.
    EXPECT_NEAR(double(shell.MergeBound(rows)), 150 + 207, 1);
    // Over the bound: the question, then the close and the open, each
    // measured.
    changeRows(int(shell.MergeBound(rows)) + 1);
    shell.RefreshCycle(false);
    EXPECT_EQ(shell.Closes, 2);
    EXPECT_DOUBLE_EQ(shell.RefreshCosts().PredictedReopen(rows), 0.003);
}

// A register read in the background measures its read as a read at once is
// measured: its open and each slice's own time to the last row (a refresh
// mid-stream taking the rest at once ends it, with the close before it), not
// the time the event loop spent between the slices; a read closed before its
// last row measures nothing. The clock moves a millisecond at each reading
// and a second between the slices: the seconds must never count.
TEST_F(BrowseRefresh, ARegisterReadInTheBackgroundMeasuresItsReadsNotTheTimeBetweenThem)
{
    double now = 0;
    shell.RefreshClock = [&now] { return now += 0.001; };
    const int rows = 3000;
    fill(rows);
    shell.BackgroundFetch = true;
    cds.SetBackgroundSliceRows(500);
    // The reads: the open's, each slice's and the rest's taken at once.
    int reads = 0;
    auto open = [&] {
        shell.RefreshCycle(false);
        ASSERT_TRUE(cds.Fetching());
        reads = 1;
        cds.OnFetchBegin = [&reads, told = cds.OnFetchBegin](TClientDataSet *d) {
            ++reads;
            told(d);
        };
    };
    auto slice = [&] {
        now += 1.0;
        QCoreApplication::processEvents();
    };
    open();
    while (cds.Fetching())
        slice();
    EXPECT_EQ(cds.RecordCount(), rows);
    EXPECT_GE(reads, 6);
    // Each read a millisecond, and the handlers told at the last row one.
    EXPECT_NEAR(shell.RefreshCosts().PredictedReopen(rows), 0.001 * (reads + 1), 1e-9);

    shell.RefreshCosts().Clear();
    shell.Close();
    open();
    slice();
    ASSERT_TRUE(cds.Fetching());
    changeRows(2);
    const int closes = shell.Closes;
    shell.RefreshCycle(false);
    EXPECT_EQ(shell.Closes, closes);
    EXPECT_EQ(nameOf(2), QStringLiteral("Zmiana 2"));
    // The close a millisecond more.
    const double measured = 0.001 * (reads + 2);
    EXPECT_NEAR(shell.RefreshCosts().PredictedReopen(rows), measured, 1e-9);

    shell.Close();
    open();
    slice();
    shell.Close();
    for (int i = 0; i < 5; ++i)
        slice();
    EXPECT_NEAR(shell.RefreshCosts().PredictedReopen(rows), measured, 1e-9);
}

// The measures belong to the statement they were taken of: read again as it
// was, the shell keeps them; another statement drops them, merges too, and
// only its own reads count.
TEST_F(BrowseRefresh, AnotherStatementDropsTheMeasuresOfTheOld)
{
    double now = 0;
    shell.RefreshClock = [&now] { return now += 0.001; };
    const int rows = 3000;
    fill(rows);
    shell.RefreshCycle(false);
    // Dear reopens and cheap merges: the bound far over the line's.
    for (int i = 0; i < 3; ++i)
        shell.RefreshCosts().AddReopen(rows, 1.0);
    for (const int64_t merged : {150, 600, 150})
        shell.RefreshCosts().AddMerge(merged, rows, 0.001 * double(merged));
    const int64_t line = TRefreshCostModel::LineBound(rows);
    ASSERT_GT(shell.MergeBound(rows), line);
    shell.Close();
    shell.RefreshCycle(false);
    EXPECT_GT(shell.MergeBound(rows), line);

    shell.BaseSQL = QStringLiteral("SELECT k.* FROM kartoteka k WHERE k.idn > 0 ORDER BY k.idn");
    shell.RefreshCycle(false);
    ASSERT_EQ(cds.RecordCount(), rows);
    EXPECT_EQ(shell.MergeBound(rows), line);
    EXPECT_LT(shell.RefreshCosts().PredictedMerge(150, rows), 0);
    // Its close and its open.
    EXPECT_DOUBLE_EQ(shell.RefreshCosts().PredictedReopen(rows), 0.002);
}
