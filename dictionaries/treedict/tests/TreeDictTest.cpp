/*
 * Tests the tree dictionaries at each level: the path functions, the item model, the two shells
 * against a database, the edit dialog and the tree view. The fixture fills the TreeDict table with
 * two small trees and opens the first in a shell; the shell tests change the client's rows, apply
 * them and read the table back. The model test needs no database and compares the model after each
 * random change with one freshly read from the same paths. Signal spies show that a change touches
 * its own rows and does not reset the tree.
 */
#include "support/ValueListsFixture.h"

#include "dictionaries/treedict/TreeDictModel.h"
#include "dictionaries/treedict/TreeDictShells.h"
#include "dictionaries/treedict/windows/DictTreeView.h"
#include "dictionaries/treedict/windows/ETreeDict.h"
#include "db/ClientDataSet.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "support/FakeServices.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTreeView>

namespace {

class TreeDict : public ValueListsFixture {
protected:
    void SetUp() override
    {
        ValueListsFixture::SetUp();
        // "Wszystkie|A" and "Wszystkie|AB" share a beginning, so a match that ignored the
        // separator would show up. The row of tree 400 has the same path as one of tree 300 and
        // must survive the changes made there.
        exec("INSERT INTO TreeDict (GUID, Id, Symbol) VALUES "
             "('g0', 300, 'Wszystkie'), ('g1', 300, 'Wszystkie|A'), ('g2', 300, 'Wszystkie|A|X'), "
             "('g3', 300, 'Wszystkie|A|X|Y'), ('g4', 300, 'Wszystkie|AB'), ('g5', 300, 'Wszystkie|AB|Z'), "
             "('o1', 400, 'Wszystkie|A|X')");
        open(shell, cds, 300);
    }
    void open(TShlTreeDict &s, TJSQLClientDataSet &ds, int id)
    {
        ds.SetName(QStringLiteral("cdsTreeDict"));
        ds.SetSQLConnection(conn.get());
        s.Setup(&ds, ds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("T"),
                QStringLiteral("GUID"));
        // DictId has to be set before RefreshCycle, which opens the dataset with it.
        s.DictId = id;
        s.RefreshCycle(false);
    }
    QString serverPaths(int id = 300)
    {
        // Reads the table itself and not the dataset, so changes that were not applied do not
        // appear.
        return probe(QStringLiteral("SELECT GROUP_CONCAT(Symbol ORDER BY Symbol SEPARATOR ', ') FROM TreeDict "
                                    "WHERE Id = %1")
                         .arg(id));
    }
    // Declared before the shell, so that the shell, which works on this dataset, is destroyed
    // first.
    TJSQLClientDataSet cds;
    TShlTreeDict shell;
};

// Every node of the model as "path" lines in the order a view shows them.
QStringList dump(const TTreeDictModel &model, const QModelIndex &parent = QModelIndex())
{
    QStringList lines;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        // Checks for each node that parent() leads back to the index it was reached from.
        EXPECT_EQ(model.parent(index), parent);
        lines << TTreeDictModel::PathOf(index);
        lines << dump(model, index);
    }
    return lines;
}

QStringList renamed(const QStringList &paths, const QString &from, const QString &to)
{
    // Works out the expected paths on a plain list, independently of the model.
    QStringList result;
    for (const QString &p : paths)
        result << (p == from ? to : p.startsWith(from + TreeDictSeparator) ? to + p.mid(from.size()) : p);
    return result;
}

QStringList without(const QStringList &paths, const QString &gone)
{
    QStringList result;
    for (const QString &p : paths)
        if (p != gone && !p.startsWith(gone + TreeDictSeparator))
            result << p;
    return result;
}

}   // namespace

// The model follows inserts, renames and deletions node by node and ends as
// a tree read again from the same paths would be; a rename that joins a node
// only shown as an ancestor reads the tree again.
TEST(TreeDictModel, FollowsEachChangeAsATreeReadAgain)
{
    // Four paths make seven nodes: "Wszystkie|A", "Wszystkie|A|X" and "Wszystkie|AB" are shown
    // only because something lies below them.
    QStringList paths = {"Wszystkie", "Wszystkie|A|X|Y", "Wszystkie|AB|Z", "Wszystkie|B"};
    TTreeDictModel model;
    model.Reload(paths);
    EXPECT_EQ(dump(model), QStringList({"Wszystkie", "Wszystkie|A", "Wszystkie|A|X", "Wszystkie|A|X|Y",
                                        "Wszystkie|AB", "Wszystkie|AB|Z", "Wszystkie|B"}));
    // Created after the first Reload, so the reset of that call is not counted.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // The fixed seed gives the same steps in each run, so a failing step number can be reproduced.
    QRandomGenerator random(64);
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        const QStringList shown = dump(model);
        const QString node = shown.at(int(random.bounded(shown.size())));
        const QString name = QStringLiteral("N%1").arg(random.bounded(40));
        const QString parent = TreeDictParentPath(node);
        const QString sibling = parent.isEmpty() ? name : parent + TreeDictSeparator + name;
        switch (random.bounded(3)) {
        case 0:
            // The name may be taken already. The list then holds the path twice while the model
            // adds nothing, and both still describe the same tree.
            paths << node + TreeDictSeparator + name;
            model.InsertPath(node + TreeDictSeparator + name);
            break;
        case 1:
            // A rename onto a sibling already shown would read the tree again and break the count
            // of zero resets below; that case is tested on its own at the end. The continue goes
            // to the next step of the loop, without a comparison.
            if (shown.contains(sibling) || parent.isEmpty())
                continue;
            paths = renamed(paths, node, sibling);
            model.RenamePath(node, sibling, paths);
            break;
        default:
            if (parent.isEmpty())
                continue;
            // Ancestors shown only for the removed node drop out of the fresh tree, so the
            // comparison also checks that the model removes them.
            paths = without(paths, node);
            model.RemovePath(node);
        }
        TTreeDictModel fresh;
        fresh.Reload(paths);
        ASSERT_EQ(dump(model), dump(fresh));
        ASSERT_EQ(model.NodeCount(), int(dump(fresh).size()));
    }
    EXPECT_EQ(resets.count(), 0);

    // A name that only an ancestor of stored rows had: the two join.
    model.Reload({"R", "R|A", "R|B|C"});
    // "R|B" is shown only as the parent of "R|B|C". Renaming "R|A" to it must leave one node "R|B"
    // that keeps its child, read from the paths given last.
    model.RenamePath(QStringLiteral("R|A"), QStringLiteral("R|B"), {"R", "R|B", "R|B|C"});
    EXPECT_EQ(dump(model), QStringList({"R", "R|B", "R|B|C"}));
}

// A tree of 20 000 nodes opens in the dialog, and renaming a node changes
// that node (moved among its siblings) and the paths below it, with no reset
// of the tree.
TEST_F(TreeDict, ALargeTreeOpensAndARenameChangesOneNode)
{
    exec("DELETE FROM TreeDict");
    QStringList values;
    int made = 0;
    const auto flush = [&] {
        if (values.isEmpty())
            return;
        exec(QStringLiteral("INSERT INTO TreeDict (GUID, Id, Symbol) VALUES ") + values.join(u','));
        values.clear();
    };
    // Rows go to the server 1000 at a time. The 20001 rows fill 20 batches and leave one row over
    // for the last flush.
    const auto add = [&](const QString &path) {
        values << QStringLiteral("('t%1', 300, '%2')").arg(made++).arg(path);
        if (values.size() == 1000)
            flush();
    };
    add(QStringLiteral("Wszystkie"));
    for (int group = 0; group < 200; ++group) {
        // Zeros in front make the names sort in the order of their numbers, so G005 stands at row
        // 5 and G199 at row 199.
        const QString g = QStringLiteral("Wszystkie|G%1").arg(group, 3, 10, QLatin1Char('0'));
        add(g);
        for (int leaf = 0; leaf < 99; ++leaf)
            add(g + QStringLiteral("|N%1").arg(leaf, 2, 10, QLatin1Char('0')));
    }
    flush();
    // The root, 200 groups and 200 times 99 leaves: 1 + 200 + 19800 = 20001.
    ASSERT_EQ(made, 20001);
    // The dataset still holds the rows read in SetUp; closing it makes the new ones be read.
    cds.Close();
    QElapsedTimer timer;
    timer.start();
    TETreeDict dialog(&shell, false, QString(), QString(), QStringLiteral("Wszystkie|G005"));
    const qint64 opened = timer.elapsed();
    // The times are printed but not checked, so a slow machine does not fail the test.
    std::printf("20 001 nodes: the dialog opened in %lld ms\n", static_cast<long long>(opened));
    ASSERT_EQ(dialog.Model()->NodeCount(), 20001);
    EXPECT_EQ(dialog.CurrentPath(), QStringLiteral("Wszystkie|G005"));

    // A persistent index follows its node when rows move. It is checked after the rename to show
    // that an unrelated node kept its identity.
    const QPersistentModelIndex other = dialog.Model()->IndexOfPath(QStringLiteral("Wszystkie|G199|N98"));
    QSignalSpy resets(dialog.Model(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(dialog.Model(), &QAbstractItemModel::dataChanged);
    QSignalSpy moves(dialog.Model(), &QAbstractItemModel::rowsMoved);
    QSignalSpy inserts(dialog.Model(), &QAbstractItemModel::rowsInserted);
    // The scripted answer to the dialog's question for the new name.
    services.Screen->Inputs = {QStringLiteral("H005")};
    timer.restart();
    dialog.EditNode();
    std::printf("a rename took %lld ms\n", static_cast<long long>(timer.elapsed()));
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(inserts.count(), 0);
    EXPECT_EQ(moves.count(), 1) << "H005 sorts after every G";
    ASSERT_GE(changes.count(), 1);
    // The first dataChanged must cover a single index, the renamed node: its top left and bottom
    // right are the same.
    const QModelIndex node = changes.first().at(0).value<QModelIndex>();
    EXPECT_EQ(changes.first().at(1).value<QModelIndex>(), node) << "one node";
    EXPECT_EQ(node.data().toString(), QStringLiteral("H005"));
    // The node leaves row 5, the groups after it move up by one, and it ends as the last of 200,
    // at row 199.
    EXPECT_EQ(node.row(), 199);
    EXPECT_EQ(dialog.CurrentPath(), QStringLiteral("Wszystkie|H005"));
    EXPECT_EQ(dialog.Tree()->currentIndex(), node);
    ASSERT_TRUE(other.isValid());
    EXPECT_EQ(TTreeDictModel::PathOf(other), QStringLiteral("Wszystkie|G199|N98"));
    // G199 itself moved from row 199 to 198, but the leaf's row under it is still 98.
    EXPECT_EQ(other.row(), 98);
    EXPECT_EQ(TTreeDictModel::PathOf(dialog.Model()->index(0, 0, node)), QStringLiteral("Wszystkie|H005|N00"));
    EXPECT_TRUE(shell.PathExists(QStringLiteral("Wszystkie|H005|N98")));
    EXPECT_FALSE(shell.PathExists(QStringLiteral("Wszystkie|G005|N98")));

    // A new child and a deleted node change their rows only.
    services.Screen->Inputs = {QStringLiteral("Nowy")};
    dialog.InsertChild();
    // The spy has counted since before the rename, which inserted nothing, so this one row is the
    // new child.
    EXPECT_EQ(inserts.count(), 1);
    EXPECT_EQ(dialog.CurrentPath(), QStringLiteral("Wszystkie|H005|Nowy"));
    dialog.DeleteNode();
    // After a deletion the parent of the deleted node becomes current.
    EXPECT_EQ(dialog.CurrentPath(), QStringLiteral("Wszystkie|H005"));
    EXPECT_EQ(resets.count(), 0);
    // One node added and one deleted bring the count back to where it was.
    EXPECT_EQ(dialog.Model()->NodeCount(), 20001);
    dialog.reject();
}

TEST_F(TreeDict, RenamingANodeRenamesItsSubtreeOnly)
{
    // The node, "Wszystkie|A|X" and "Wszystkie|A|X|Y" make 3; "Wszystkie|AB" and its child are not
    // part of the subtree.
    EXPECT_EQ(shell.RenamePath(QStringLiteral("Wszystkie|A"), QStringLiteral("Wszystkie|B")), 3);
    // Clears the statements recorded so far, so that the count of UPDATEs below covers the apply
    // alone.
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
        shell.RenamePath(QStringLiteral("Wszystkie|B"), QStringLiteral("Wszystkie|AB"));
        // Reached only when the rename did not throw.
        ADD_FAILURE();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Powtórzona wartość w słowniku!\nLinia: Id=300 ,Symbol=Wszystkie|AB"));
    }
    // The duplicate is found before any row is edited, so the refused rename leaves nothing to
    // apply.
    EXPECT_EQ(shell.GetChangeCount(), 0);
}

TEST_F(TreeDict, DeletingANodeDeletesItsDescendantsOnly)
{
    EXPECT_EQ(shell.DeletePath(QStringLiteral("Wszystkie|A")), 3);
    EXPECT_EQ(shell.ApplyChanges(0), 0);
    EXPECT_EQ(serverPaths(), QStringLiteral("Wszystkie, Wszystkie|AB, Wszystkie|AB|Z"));

    shell.InsertPath(QStringLiteral("Wszystkie|AB|Nowy"));
    // The first row is not on the server yet; the duplicate is found among the client's rows.
    EXPECT_THROW(shell.InsertPath(QStringLiteral("Wszystkie|AB|Nowy")), Exception);
    EXPECT_EQ(shell.ApplyChanges(0), 0);
    EXPECT_EQ(probe("SELECT subsymbol FROM TreeDict WHERE Symbol = 'Wszystkie|AB|Nowy'"), QStringLiteral("Nowy"));
}

TEST_F(TreeDict, PathRoutines)
{
    EXPECT_EQ(TreeDictParentPath(QStringLiteral("Wszystkie|A|X")), QStringLiteral("Wszystkie|A"));
    EXPECT_EQ(TreeDictParentPath(QStringLiteral("Wszystkie")), QString());
    EXPECT_EQ(TreeDictNodeName(QStringLiteral("Wszystkie|A|X")), QStringLiteral("X"));
    // "R" and "R|A" are not given and have to be added, each once, although "R" is an ancestor of
    // both paths.
    EXPECT_EQ(TreeDictWithAncestors({QStringLiteral("R|A|X"), QStringLiteral("R|B")}),
              QStringList({"R", "R|A", "R|A|X", "R|B"}));
    QString text;
    TShlTreeDictEx::SymbolGetText(QStringLiteral("*"), text);
    EXPECT_EQ(text, QStringLiteral("Klasyfikacja"));
}

TEST_F(TreeDict, AMovedNodeGetsItsSymbolsRebuiltAtApply)
{
    // The idns are given explicitly so that the test can name the parent's number below.
    exec("INSERT INTO TreeDict (idn, GUID, Id, Symbol, subsymbol, parentGUID) VALUES "
         "(101, 'r', 600, '*', '*', ''), (102, 'h', 600, '*|Handel', 'Handel', 'r'), "
         "(103, 'u', 600, '*|Usługi', 'Usługi', 'r'), (104, 'd', 600, '*|Handel|Detal', 'Detal', 'h'), "
         "(105, 'k', 600, '*|Handel|Detal|Kioski', 'Kioski', 'd')");
    TJSQLClientDataSet exDs;
    TShlTreeDictEx ex;
    open(ex, exDs, 600);
    // There is no row "*|" here, so the row with Symbol "*" is taken as the root.
    EXPECT_EQ(ex.RootGUID.ToString(), QStringLiteral("r"));
    ASSERT_TRUE(exDs.Locate(QStringLiteral("GUID"), Variant(QStringLiteral("d"))));
    // 102 is the idn of "Handel", the parent; the query alone would have given the row's own 104.
    EXPECT_EQ(exDs.FieldByName(QStringLiteral("ParentIdn"))->AsInteger(), 102);
    // Filling ParentIdn at opening must not count as a change to send.
    EXPECT_EQ(exDs.ChangeCount(), 0);

    // Detal moves under Usługi; a new child comes under it before apply.
    exDs.Edit();
    // Only the parent key is changed; the Symbol still says "*|Handel|Detal" until the apply.
    exDs.FieldByName(QStringLiteral("parentGUID"))->SetAsString(QStringLiteral("u"));
    exDs.Post();
    exDs.Append();
    // The new row gets no Symbol from the test. It has to come from a parent whose own path is
    // still out of date at this moment.
    exDs.FieldByName(QStringLiteral("parentGUID"))->SetAsString(QStringLiteral("d"));
    exDs.FieldByName(QStringLiteral("subsymbol"))->SetAsString(QStringLiteral("Sklepy"));
    exDs.Post();
    EXPECT_EQ(ex.ApplyChanges(0), 0) << Trace.filter(QStringLiteral("TreeDict")).join(u'\n').toStdString();
    // "Kioski" was never edited, yet its path follows the move of its parent.
    EXPECT_EQ(serverPaths(600), QStringLiteral("*, *|Handel, *|Usługi, *|Usługi|Detal, *|Usługi|Detal|Kioski, "
                                               "*|Usługi|Detal|Sklepy"));
}

TEST(DictTreeView, ATreeOfPathsWithTheirMissingAncestorsAndTheChosenNode)
{
    // A dataset in memory, so the view is tested without a database or a shell.
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("Symbol"), ftString, 150);
    ds.CreateDataSet();
    for (const char *path : {"Wszystkie", "Wszystkie|Chemia|Farby", "Wszystkie|Metale", ""})
        ds.AppendRecord({QString::fromUtf8(path)});
    // Puts the dataset on its second record, a position that Load has to give back after walking
    // the rows.
    ds.First();
    ds.Next();
    TDictTreeView view;
    QStringList chosen;
    QObject::connect(&view, &TDictTreeView::PathSelected, [&](const QString &p) { chosen << p; });
    view.Load(&ds, QStringLiteral("Symbol"), QStringLiteral("Wszystkie|Chemia"));
    EXPECT_EQ(ds.RecNo(), 2) << "the dataset stays where it was";
    // The single top node also shows that the empty path made no node.
    ASSERT_EQ(view.Model()->rowCount(), 1);
    const QModelIndex root = view.Model()->index(0, 0);
    EXPECT_EQ(root.data().toString(), QStringLiteral("Wszystkie"));
    ASSERT_EQ(view.Model()->rowCount(root), 2) << "Chemia was added as the parent of Farby";
    EXPECT_EQ(view.SelectedPath(), QStringLiteral("Wszystkie|Chemia"));
    EXPECT_EQ(chosen.last(), QStringLiteral("Wszystkie|Chemia"));
    // Loaded again without a path, the current node stays.
    view.Load(&ds, QStringLiteral("Symbol"));
    EXPECT_EQ(view.SelectedPath(), QStringLiteral("Wszystkie|Chemia"));
    EXPECT_TRUE(view.SelectPath(QStringLiteral("Wszystkie|Chemia|Farby")));
    // A path that is not in the tree is reported as false.
    EXPECT_FALSE(view.SelectPath(QStringLiteral("Brak")));
}
