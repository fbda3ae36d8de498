// The columns' editing and current-cell options as the grid and the tree
// apply them: a column that may not be edited refuses its editor, one that
// may not be focused passes the current cell to its neighbour (the record
// still moves), and a view that is not editable lets no column hold the cell
// apart from the others.

#include "controls/JDBTreeView.h"
#include "gridviews/VqDxDBCtrls.h"
#include "grids/JDBGrid.h"

#include "db/ClientDataSet.h"
#include "db/DataSource.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

void setOptions(TDevExprColumnSupport &support, const char *field, bool editing, bool focusing)
{
    TFieldDefsItem *def = support.Layout()->FieldDefs()->FindItem(QString::fromLatin1(field));
    ASSERT_NE(def, nullptr);
    def->ExtOptions()->SetEditing(editing);
    def->ExtOptions()->SetFocusing(focusing);
}

void clickCell(QAbstractItemView &view, const QModelIndex &index)
{
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
}

// The cell editor the view shows over a cell (a child of its viewport).
QWidget *openEditor(QAbstractItemView &view)
{
    for (QWidget *w : view.viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            return w;
    return nullptr;
}

} // namespace

TEST(ColumnAccess, GridColumnsRefuseEditingAndTheCurrentCell)
{
    const struct {
        bool editable, editing, focusing;
        const char *clicked;   // the column current after a click on "nazwa"
        const char *right;     // the column current after Right from "idn"
        const char *edited;    // the column F2 edits once "nazwa" was made current ("": none)
    } cases[] = {
        {true, true, true, "nazwa", "nazwa", "nazwa"},
        {true, false, true, "nazwa", "nazwa", ""},
        // made current from "rodzaj", the cell goes back the way it came
        {true, true, false, "idn", "rodzaj", "rodzaj"},
        {false, true, false, "nazwa", "nazwa", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.editable << c.editing << c.focusing);
        TClientDataSet ds;
        ds.FieldDefs().Add(QStringLiteral("idn"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("nazwa"), ftString, 30);
        ds.FieldDefs().Add(QStringLiteral("rodzaj"), ftString, 2);
        ds.CreateDataSet();
        ds.AppendRecord({1, QStringLiteral("Śruba"), QStringLiteral("T")});
        ds.AppendRecord({2, QStringLiteral("Nakrętka"), QStringLiteral("T")});
        ds.First();
        TDataSource source;
        source.SetDataSet(&ds);
        TGridList grid;
        grid.SetDataSource(&source);
        TDevExprDBTableViewSupport support;
        support.SetView(&grid);
        support.SetEditable(c.editable);
        support.PrepareLayout();
        setOptions(support, "nazwa", c.editing, c.focusing);
        support.BuildColumns();
        grid.resize(420, 160);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        const auto column = [&](const char *name) { return support.IndexOfColumn(QString::fromLatin1(name)); };
        const auto currentName = [&] { return grid.ColumnField(grid.currentIndex().column())->FieldName(); };

        clickCell(grid, grid.model()->index(1, column("nazwa")));
        EXPECT_EQ(currentName(), QString::fromLatin1(c.clicked));
        EXPECT_EQ(ds.RecNo(), 2);   // the record follows the row either way

        grid.setCurrentIndex(grid.model()->index(0, column("idn")));
        QTest::keyClick(&grid, Qt::Key_Right);
        EXPECT_EQ(currentName(), QString::fromLatin1(c.right));

        grid.setCurrentIndex(grid.model()->index(0, column("nazwa")));
        QTest::keyClick(&grid, Qt::Key_F2);
        QWidget *editor = openEditor(grid);
        EXPECT_EQ(editor ? grid.ColumnField(grid.indexAt(editor->geometry().center()).column())->FieldName()
                         : QString(),
                  QString::fromLatin1(c.edited));
        QTest::keyClick(editor ? editor : &grid, Qt::Key_Escape);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("nazwa"))->AsString(), QStringLiteral("Śruba"));
    }
}

// The options follow the view: an editable view switched off frees every
// column, switched on again keeps the column's own refusal.
TEST(ColumnAccess, TreeColumnFollowsTheViewsEditable)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("GUID"), ftString, 38);
    ds.FieldDefs().Add(QStringLiteral("ParentGUID"), ftString, 38);
    ds.FieldDefs().Add(QStringLiteral("Nazwa"), ftString, 60);
    ds.FieldDefs().Add(QStringLiteral("Opis"), ftString, 60);
    ds.CreateDataSet();
    ds.AppendRecord({QStringLiteral("A"), QStringLiteral("ALL"), QStringLiteral("Materiały"), QStringLiteral("m")});
    ds.AppendRecord({QStringLiteral("B"), QStringLiteral("ALL"), QStringLiteral("Usługi"), QStringLiteral("u")});
    TDataSource source;
    source.SetDataSet(&ds);
    TJDBTreeView tree;
    tree.Model()->SetMasterField(QStringLiteral("GUID"));
    tree.Model()->SetDetailField(QStringLiteral("ParentGUID"));
    tree.Model()->SetItemField(QStringLiteral("Nazwa"));
    tree.Model()->SetStartMasterValue(QStringLiteral("ALL"));
    tree.SetDataSource(&source);
    TDevExprTVSupport support;
    support.SetTreeList(&tree);
    support.SetEditable(true);
    support.PrepareLayout();
    for (const char *hidden : {"GUID", "ParentGUID"})
        support.Layout()->FieldDefs()->FindItem(QString::fromLatin1(hidden))->SetVisible(false);
    setOptions(support, "Opis", true, false);
    support.BuildColumns();
    tree.resize(420, 160);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    // The tree's first column shows the item field, the next ones the columns.
    const auto fieldAt = [&](const QModelIndex &index) {
        return index.column() == 0 ? tree.Model()->ItemField()
                                   : tree.Model()->ColumnFieldNames().value(index.column() - 1);
    };
    const int opis = int(tree.Model()->ColumnFieldNames().indexOf(QStringLiteral("Opis"))) + 1;
    ASSERT_GE(opis, 1);

    clickCell(tree, tree.model()->index(1, opis));
    EXPECT_EQ(tree.currentIndex().row(), 1);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("GUID"))->AsString(), QStringLiteral("B"));
    // Within the node's row (a new node starts at the first column anyway).
    tree.setCurrentIndex(tree.model()->index(1, opis));
    EXPECT_EQ(fieldAt(tree.currentIndex()), QStringLiteral("Nazwa"));

    support.SetEditable(false);
    tree.setCurrentIndex(tree.model()->index(1, opis));
    EXPECT_EQ(fieldAt(tree.currentIndex()), QStringLiteral("Opis"));

    support.SetEditable(true);
    tree.setCurrentIndex(tree.model()->index(1, 0));
    tree.setCurrentIndex(tree.model()->index(1, opis));
    EXPECT_EQ(fieldAt(tree.currentIndex()), QStringLiteral("Nazwa"));
}
