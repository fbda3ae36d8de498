// The column supports: layout ids, widths in characters, the merge of the
// defaults, editors chosen by the definition, the fields' NoExists marks and
// the tree list's keys.

#include "controls/JDBTreeView.h"
#include "gridviews/VqDxDBCtrls.h"
#include "grids/JDBGrid.h"

#include "db/ClientDataSet.h"
#include "db/DataSource.h"

#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Members are destroyed in reverse order of declaration: the grid goes first, then the source,
// then the dataset, so each goes before the one it was bound to. Keep that order when adding
// members.
struct Goods {
    TClientDataSet ds;
    TDataSource source;
    TGridList grid;
    Goods()
    {
        ds.FieldDefs().Add(QStringLiteral("idn"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("nazwa"), ftString, 30);
        ds.FieldDefs().Add(QStringLiteral("rodzaj"), ftString, 2);
        ds.CreateDataSet();
        ds.AppendRecord({1, QStringLiteral("Śruba"), QStringLiteral("T")});
        source.SetDataSet(&ds);
        // This name becomes the last part of the composed layout id, so
        // LayoutIdAndWidthsInCharacters depends on its exact spelling.
        grid.setObjectName(QStringLiteral("GVDBTableView1"));
        grid.SetDataSource(&source);
    }
};

// The label is the name in capitals, so "idn" gets "IDN". The version is kept as text and decides
// which side wins when stored definitions meet the defaults.
TFieldDefsItem *addDef(TPersistFieldDefsCollection &defs, const char *name, int width, const char *version)
{
    TFieldDefsItem *d = defs.Add();
    d->SetFieldName(QString::fromLatin1(name));
    d->SetDisplayWidth(width);
    d->SetDisplayLabel(QString::fromLatin1(name).toUpper());
    d->SetVersion(QString::fromLatin1(version));
    return d;
}

} // namespace

TEST(ColumnSupport, LayoutIdAndWidthsInCharacters)
{
    Goods g;
    TDevExprDBTableViewSupport support;
    support.SetView(&g.grid);
    // An empty id asks for the composed default, the same one DefaultLayoutId gives.
    support.SetLayoutId(QString());
    // The composed id is longer than the profile stores: its head stays and
    // a digest of the whole ends it, the same at every call and apart for
    // another view's name.
    const QString full = QStringLiteral("TcxGridDBTableView_TDevExprDBTableViewSupport_GVDBTableView1");
    const QString id = support.Layout()->Stored_IdStored();
    EXPECT_EQ(id.size(), TGUIViewControler::kStoredIdLength);
    // The head takes kStoredIdLength - 9 characters and the underscore one more. As the whole is
    // exactly kStoredIdLength long, eight are left for the digest.
    EXPECT_TRUE(id.startsWith(full.left(TGUIViewControler::kStoredIdLength - 9) + QLatin1Char('_'))) << id.toStdString();
    EXPECT_EQ(support.DefaultLayoutId(), id);
    g.grid.setObjectName(QStringLiteral("GVDBTableView2"));
    EXPECT_NE(support.DefaultLayoutId(), id);
    g.grid.setObjectName(QStringLiteral("GVDBTableView1"));
    EXPECT_EQ(support.Layout()->objectName(), QStringLiteral("GUIViewColLayout_GVDBTableView1"));
    // An id given by the caller is stored as it stands when it is short enough, with no class name
    // and no digest added.
    support.SetLayoutId(QStringLiteral("Rejestr"));
    EXPECT_EQ(support.Layout()->Stored_IdStored(), QStringLiteral("Rejestr"));
    // With no view set there is no view class or object name to compose from. The id then begins
    // with the support's own class name, and it is still cut to the full stored length.
    TDevExprDBTableViewSupport bare;
    bare.SetLayoutId(QString());
    EXPECT_EQ(bare.Layout()->Stored_IdStored().size(), TGUIViewControler::kStoredIdLength);
    EXPECT_TRUE(bare.Layout()->Stored_IdStored().startsWith(QStringLiteral("TDevExprDBTableViewSupport_TDevExpr")));

    // Ten characters of 7 pixels make 70, and 4 more pixels come on top: 74. The way back takes
    // them off again, so 74 pixels give 10 characters and a width survives the round trip.
    EXPECT_EQ(TDevExprColumnSupport::ColumnPixels(10, 7, 0), 74);
    EXPECT_EQ(TDevExprColumnSupport::ColumnChars(74, 7, 0), 10);
    // Through the grid's columns and back.
    support.BuildColumns();
    // The test added no definitions by hand, so this item is here because BuildColumns made one
    // from the dataset's field.
    TFieldDefsItem *name = support.Layout()->FieldDefs()->FindItem(QStringLiteral("nazwa"));
    ASSERT_NE(name, nullptr);
    name->SetDisplayWidth(17);
    name->SetDisplayLabel(QStringLiteral("Nazwa towaru"));
    // Changing a definition does not by itself show that the grid follows; this second build
    // carries the width to the header and the label to the dataset's field.
    support.BuildColumns();
    const int column = support.IndexOfColumn(QStringLiteral("nazwa"));
    // The expected width is worked out with the support's own CharWidth, so the check holds for
    // whatever font the platform gives.
    EXPECT_EQ(g.grid.horizontalHeader()->sectionSize(column),
              TDevExprColumnSupport::ColumnPixels(17, support.CharWidth(), 0));
    EXPECT_EQ(g.ds.FieldByName(QStringLiteral("nazwa"))->DisplayLabel(), QStringLiteral("Nazwa towaru"));
    // Stands for the user dragging the column's edge. The new width lives in the header until
    // ReadColumnsIntoLayout turns it back into characters, here 25.
    g.grid.horizontalHeader()->resizeSection(column, TDevExprColumnSupport::ColumnPixels(25, support.CharWidth(), 0));
    support.ReadColumnsIntoLayout();
    EXPECT_EQ(name->DisplayWidth(), 25);
}

TEST(ColumnSupport, NewerDefaultsWinAndMissingFieldsAreMarked)
{
    Goods g;
    TDevExprDBTableViewSupport support;
    support.SetView(&g.grid);
    TFieldDefsCollection *layout = support.Layout()->FieldDefs();
    // These three stand for a layout saved earlier, all at version 1. "stary" has no field in the
    // dataset and is absent from the defaults too.
    addDef(*layout, "idn", 5, "1");
    addDef(*layout, "nazwa", 6, "1");
    addDef(*layout, "stary", 7, "1");
    TFieldDefsCollection defaults;
    addDef(defaults, "idn", 20, "2");      // newer: wins
    addDef(defaults, "nazwa", 30, "1");    // same: the stored one stays
    addDef(defaults, "rodzaj", 4, "1");    // new to the layout
    support.SetDefaultFieldDefs(&defaults);
    support.BuildColumns();
    // For "idn" the stored width 5 at version 1 meets the default 20 at version 2, and 20 wins.
    // For "nazwa" both sides are at version 1, so the user's 6 is kept over the default 30.
    EXPECT_EQ(layout->FindItem(QStringLiteral("idn"))->DisplayWidth(), 20);
    EXPECT_EQ(layout->FindItem(QStringLiteral("nazwa"))->DisplayWidth(), 6);
    ASSERT_NE(layout->FindItem(QStringLiteral("rodzaj")), nullptr);
    EXPECT_EQ(layout->FindItem(QStringLiteral("rodzaj"))->DisplayWidth(), 4);
    const TFieldDefsItem *old = layout->FindItem(QStringLiteral("stary"));
    // A definition without a field is kept in the layout and marked, not deleted. It gets no
    // column, so callers of IndexOfColumn must be ready for -1.
    EXPECT_EQ(old->NoExists(), 1);
    EXPECT_FALSE(support.IsFieldShown(old));
    EXPECT_EQ(support.IndexOfColumn(QStringLiteral("stary")), -1);
}

TEST(ColumnSupport, EditorsComeFromTheDefinition)
{
    Goods g;
    TDevExprDBTableViewSupport support;
    support.SetView(&g.grid);
    support.BuildColumns();
    TFieldDefsItem *kind = support.Layout()->FieldDefs()->FindItem(QStringLiteral("rodzaj"));
    kind->EditorOptions()->SetEditorProps(epComboBox);
    kind->EditorOptions()->SetComboItems({QStringLiteral("Towar"), QStringLiteral("Usługa"), QStringLiteral("Inne")});
    // One value fewer than the items. Having values at all selects the image combo, which pairs
    // them by position: "Towar" with T, "Usługa" with U, while "Inne" has no partner and gets an
    // empty value.
    kind->EditorOptions()->SetComboValues({QStringLiteral("T"), QStringLiteral("U")});
    const int column = support.IndexOfColumn(QStringLiteral("rodzaj"));
    TGridCellEditor *editor = support.ApplyEditor(column, kind);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Kind(), QStringLiteral("TcxImageComboBoxProperties"));
    ASSERT_EQ(editor->ImageItems.Count(), 3);
    EXPECT_EQ(editor->ImageItems.Item(1).Value, QStringLiteral("U"));
    EXPECT_EQ(editor->ImageItems.Item(2).Description, QStringLiteral("Inne"));
    EXPECT_EQ(editor->ImageItems.Item(2).Value, QString());
    // ApplyEditor also installs the editor as the column's item delegate, so the grid uses it
    // without a further call.
    EXPECT_EQ(g.grid.itemDelegateForColumn(column), editor);
    // With the values gone there is nothing to translate, and the same definition now yields the
    // plain combo over its texts.
    kind->EditorOptions()->SetComboValues({});
    EXPECT_EQ(support.ApplyEditor(column, kind)->Kind(), QStringLiteral("TcxComboBoxProperties"));
    kind->EditorOptions()->SetEditorProps(epDateEdit);
    EXPECT_EQ(support.ApplyEditor(column, kind)->Kind(), QStringLiteral("TcxDateEditProperties"));
    // An unknown class name gives null rather than some default editor, so the result has to be
    // checked before use.
    EXPECT_EQ(CreateGridCellEditor(QStringLiteral("TcxNieznany"), &g.grid), nullptr);
}

TEST(ColumnSupport, TreeKeysExpandAndCollapse)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("GUID"), ftString, 38);
    ds.FieldDefs().Add(QStringLiteral("ParentGUID"), ftString, 38);
    ds.FieldDefs().Add(QStringLiteral("Nazwa"), ftString, 60);
    ds.CreateDataSet();
    ds.AppendRecord({QStringLiteral("A"), QStringLiteral("ALL"), QStringLiteral("Materiały")});
    ds.AppendRecord({QStringLiteral("A1"), QStringLiteral("A"), QStringLiteral("Śruby")});
    ds.AppendRecord({QStringLiteral("B"), QStringLiteral("ALL"), QStringLiteral("Usługi")});
    TDataSource source;
    source.SetDataSet(&ds);
    TJDBTreeView tree;
    tree.Model()->SetMasterField(QStringLiteral("GUID"));
    tree.Model()->SetDetailField(QStringLiteral("ParentGUID"));
    tree.Model()->SetItemField(QStringLiteral("Nazwa"));
    // Rows whose parent is "ALL" become the roots, here A and B; "A1" names A as its parent and
    // hangs below it.
    tree.Model()->SetStartMasterValue(QStringLiteral("ALL"));
    tree.SetDataSource(&source);
    TDevExprTVSupport support;
    support.SetTreeList(&tree);
    // Both are plain model indexes, which Qt keeps good only until the model changes, so neither
    // is used again after the move at the end.
    const QModelIndex a = tree.model()->index(0, 0);
    const QModelIndex leaf = tree.model()->index(0, 0, a);
    ASSERT_TRUE(leaf.isValid());
    tree.setCurrentIndex(a);
    // True means the support has taken the key, whether or not a node changed.
    EXPECT_TRUE(support.KeyDown(Qt::Key_Right, Qt::ControlModifier));
    EXPECT_TRUE(tree.isExpanded(a));
    tree.setCurrentIndex(leaf);
    EXPECT_TRUE(support.KeyDown(Qt::Key_Right, Qt::ControlModifier));   // a leaf: taken, nothing else
    EXPECT_TRUE(tree.isExpanded(a));
    // This key goes through the tree's own event handling instead of a direct KeyDown, which shows
    // that SetTreeList has hooked the support in. The current node is still the leaf, so it is its
    // parent that closes.
    QTest::keyClick(&tree, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_FALSE(tree.isExpanded(a));
    // Without Ctrl the key is refused and left to the tree.
    EXPECT_FALSE(support.KeyDown(Qt::Key_Left, Qt::NoModifier));

    // A drop of a node on another makes it the new parent.
    QStringList told;
    // The handler reads the drag values while MoveTo is running, the time at which they are filled
    // in.
    support.OnEndDragNodeToNewParent = [&](TDevExprTVSupport *s) {
        told << s->DragDraggedNodeValue().ToString() + QLatin1Char(':') + s->DragOldParentValue().ToString() +
                    QStringLiteral("->") + s->DragNewParentValue().ToString();
    };
    support.SetDragActive(true);
    // Row 1 of the roots is B and the dragged leaf is A1, whose parent was A, hence the single
    // entry "A1:A->B".
    support.MoveTo(tree.model()->index(1, 0), true, {leaf}, false);
    EXPECT_EQ(told, QStringList{QStringLiteral("A1:A->B")});
    // The values are cleared once the move is over, so a handler that needs them later must copy
    // them.
    EXPECT_EQ(support.DragNewParentValue().ToString(), QString());
}
