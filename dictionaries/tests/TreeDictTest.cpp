/*
 * Runs the tree-dictionary shells against a database table filled by the fixture, then reads that
 * table back with SQL, so the checks see what was stored and not just what the shell holds in
 * memory. Edits wait in a client dataset until ApplyChanges sends them, so a test edits, applies
 * and then compares. The last test needs no database: it loads a tree view from a dataset built in
 * memory.
 */
#include "ValueListsFixture.h"

#include "dictionaries/treedict/TreeDictShells.h"
#include "dictionaries/windows/DictTreeView.h"
#include "db/ClientDataSet.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"

namespace {

// The rows are picked to catch loose matching: 'Wszystkie|AB' starts with the letters of
// 'Wszystkie|A' without lying under it, and tree 400 repeats a path of tree 300. A match by bare
// prefix, or one that ignores Id, would touch too many rows.
class TreeDict : public ValueListsFixture {
protected:
    void SetUp() override
    {
        ValueListsFixture::SetUp();
        exec("INSERT INTO TreeDict (GUID, Id, Symbol) VALUES "
             "('g0', 300, 'Wszystkie'), ('g1', 300, 'Wszystkie|A'), ('g2', 300, 'Wszystkie|A|X'), "
             "('g3', 300, 'Wszystkie|A|X|Y'), ('g4', 300, 'Wszystkie|AB'), ('g5', 300, 'Wszystkie|AB|Z'), "
             "('o1', 400, 'Wszystkie|A|X')");
        open(shell, cds, 300);
    }
    // DictId is set before RefreshCycle, so the first load already knows its tree. A test on
    // another tree passes its own shell and dataset.
    void open(TShlTreeDict &s, TJSQLClientDataSet &ds, int id)
    {
        ds.SetName(QStringLiteral("cdsTreeDict"));
        ds.SetSQLConnection(conn.get());
        s.Setup(&ds, ds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("T"),
                QStringLiteral("GUID"));
        s.DictId = id;
        s.RefreshCycle(false);
    }
    QString serverPaths(int id = 300)
    {
        return probe(QStringLiteral("SELECT GROUP_CONCAT(Symbol ORDER BY Symbol SEPARATOR ', ') FROM TreeDict "
                                    "WHERE Id = %1")
                         .arg(id));
    }
    // Members are destroyed in reverse order, so the shell goes before the dataset whose address
    // Setup was given.
    TJSQLClientDataSet cds;
    TShlTreeDict shell;
};

}   // namespace

TEST_F(TreeDict, RenamingANodeRenamesItsSubtreeOnly)
{
    // The three are A, A|X and A|X|Y; AB and AB|Z are no part of the subtree.
    EXPECT_EQ(shell.RenamePath(QStringLiteral("Wszystkie|A"), QStringLiteral("Wszystkie|B")), 3);
    Trace.clear();
    EXPECT_EQ(shell.ApplyChanges(0), 0);
    EXPECT_EQ(serverPaths(), QStringLiteral("Wszystkie, Wszystkie|AB, Wszystkie|AB|Z, Wszystkie|B, Wszystkie|B|X, "
                                            "Wszystkie|B|X|Y"));
    // Another tree keeps its paths; the node went in one statement and its
    // subtree in another.
    EXPECT_EQ(serverPaths(400), QStringLiteral("Wszystkie|A|X"));
    EXPECT_EQ(traced(QStringLiteral("UPDATE")), 2) << Trace.join(u'\n').toStdString();

    // A new path that exists is refused with its line, nothing changes.
    try {
        // Nothing is pending after the apply above, so the change count of 0 below shows that the
        // refused rename left no partial edit.
        shell.RenamePath(QStringLiteral("Wszystkie|B"), QStringLiteral("Wszystkie|AB"));
        ADD_FAILURE();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Powtórzona wartość w słowniku!\nLinia: Id=300 ,Symbol=Wszystkie|AB"));
    }
    EXPECT_EQ(shell.GetChangeCount(), 0);
}

TEST_F(TreeDict, DeletingANodeDeletesItsDescendantsOnly)
{
    EXPECT_EQ(shell.DeletePath(QStringLiteral("Wszystkie|A")), 3);
    EXPECT_EQ(shell.ApplyChanges(0), 0);
    EXPECT_EQ(serverPaths(), QStringLiteral("Wszystkie, Wszystkie|AB, Wszystkie|AB|Z"));

    shell.InsertPath(QStringLiteral("Wszystkie|AB|Nowy"));
    // The first row is not applied yet, so the duplicate is caught against a pending row; the
    // apply below still stores that first row.
    EXPECT_THROW(shell.InsertPath(QStringLiteral("Wszystkie|AB|Nowy")), Exception);
    EXPECT_EQ(shell.ApplyChanges(0), 0);
    EXPECT_EQ(probe("SELECT subsymbol FROM TreeDict WHERE Symbol = 'Wszystkie|AB|Nowy'"), QStringLiteral("Nowy"));
}

TEST_F(TreeDict, PathRoutines)
{
    EXPECT_EQ(TreeDictParentPath(QStringLiteral("Wszystkie|A|X")), QStringLiteral("Wszystkie|A"));
    EXPECT_EQ(TreeDictParentPath(QStringLiteral("Wszystkie")), QString());
    EXPECT_EQ(TreeDictNodeName(QStringLiteral("Wszystkie|A|X")), QStringLiteral("X"));
    // Each ancestor comes once, before its descendants: R and R|A are added for R|A|X, and R|B
    // needs nothing more.
    EXPECT_EQ(TreeDictWithAncestors({QStringLiteral("R|A|X"), QStringLiteral("R|B")}),
              QStringList({"R", "R|A", "R|A|X", "R|B"}));
    QString text;
    TShlTreeDictEx::SymbolGetText(QStringLiteral("*"), text);
    EXPECT_EQ(text, QStringLiteral("Klasyfikacja"));
}

TEST_F(TreeDict, AMovedNodeGetsItsSymbolsRebuiltAtApply)
{
    exec("INSERT INTO TreeDict (idn, GUID, Id, Symbol, subsymbol, parentGUID) VALUES "
         "(101, 'r', 600, '*', '*', ''), (102, 'h', 600, '*|Handel', 'Handel', 'r'), "
         "(103, 'u', 600, '*|Usługi', 'Usługi', 'r'), (104, 'd', 600, '*|Handel|Detal', 'Detal', 'h'), "
         "(105, 'k', 600, '*|Handel|Detal|Kioski', 'Kioski', 'd')");
    TJSQLClientDataSet exDs;
    TShlTreeDictEx ex;
    open(ex, exDs, 600);
    EXPECT_EQ(ex.RootGUID.ToString(), QStringLiteral("r"));
    ASSERT_TRUE(exDs.Locate(QStringLiteral("GUID"), Variant(QStringLiteral("d"))));
    // The INSERT gives no ParentIdn; 102 is the idn of 'h', the parent of 'd'. The next check
    // shows that having it filled leaves no pending change.
    EXPECT_EQ(exDs.FieldByName(QStringLiteral("ParentIdn"))->AsInteger(), 102);
    EXPECT_EQ(exDs.ChangeCount(), 0);

    // Detal moves under Usługi; a new child comes under it before apply.
    exDs.Edit();
    // Only the parent key is written. Detal's Symbol and that of Kioski below it must follow at
    // apply, though Kioski itself is never edited.
    exDs.FieldByName(QStringLiteral("parentGUID"))->SetAsString(QStringLiteral("u"));
    exDs.Post();
    exDs.Append();
    exDs.FieldByName(QStringLiteral("parentGUID"))->SetAsString(QStringLiteral("d"));
    exDs.FieldByName(QStringLiteral("subsymbol"))->SetAsString(QStringLiteral("Sklepy"));
    exDs.Post();
    EXPECT_EQ(ex.ApplyChanges(0), 0) << Trace.filter(QStringLiteral("TreeDict")).join(u'\n').toStdString();
    EXPECT_EQ(serverPaths(600), QStringLiteral("*, *|Handel, *|Usługi, *|Usługi|Detal, *|Usługi|Detal|Kioski, "
                                               "*|Usługi|Detal|Sklepy"));
}

TEST(DictTreeView, ATreeOfPathsWithTheirMissingAncestorsAndTheChosenNode)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("Symbol"), ftString, 150);
    ds.CreateDataSet();
    // 'Wszystkie|Chemia' is left out on purpose, to be added by the view, and the empty path must
    // make no node, hence the single top item below.
    for (const char *path : {"Wszystkie", "Wszystkie|Chemia|Farby", "Wszystkie|Metale", ""})
        ds.AppendRecord({QString::fromUtf8(path)});
    // Record 2 is neither the first nor the last, so a load that walked the rows without restoring
    // the position would show.
    ds.First();
    ds.Next();
    TDictTreeView view;
    QStringList chosen;
    QObject::connect(&view, &TDictTreeView::PathSelected, [&](const QString &p) { chosen << p; });
    view.Load(&ds, QStringLiteral("Symbol"), QStringLiteral("Wszystkie|Chemia"));
    EXPECT_EQ(ds.RecNo(), 2) << "the dataset stays where it was";
    ASSERT_EQ(view.topLevelItemCount(), 1);
    QTreeWidgetItem *root = view.topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("Wszystkie"));
    ASSERT_EQ(root->childCount(), 2) << "Chemia was added as the parent of Farby";
    EXPECT_EQ(view.SelectedPath(), QStringLiteral("Wszystkie|Chemia"));
    EXPECT_EQ(chosen.last(), QStringLiteral("Wszystkie|Chemia"));
    // Loaded again without a path, the current node stays.
    view.Load(&ds, QStringLiteral("Symbol"));
    EXPECT_EQ(view.SelectedPath(), QStringLiteral("Wszystkie|Chemia"));
    EXPECT_TRUE(view.SelectPath(QStringLiteral("Wszystkie|Chemia|Farby")));
    EXPECT_FALSE(view.SelectPath(QStringLiteral("Brak")));
}
