/*
 * Checks how the tree controller of a client dataset fills new rows: an ID of its own, the
 * parent's ID and the fields copied from the current row. Both append calls work from the row that
 * is current, so the order of calls in a test shapes the tree. Each test builds its own
 * TreeDataSet, which names the fields before switching the controller on.
 */
#include "datasets/DBTreeController.h"
#include "datasets/JClientDataSet.h"
#include "support/FakeServices.h"

#include "db/Field.h"

namespace {

// A tree of GUID/ParentGUID rows with two columns a new row copies.
struct TreeDataSet {
    // Comes before tree, which is bound to the controller of this dataset.
    TJClientDataSet ds;
    TDBTreeController &tree = *ds.TreeController();
    TreeDataSet()
    {
        for (const char *name : {"GUID", "ParentGUID", "Symbol", "Nazwa"})
            ds.FieldDefs().Add(QString::fromLatin1(name), ftString, 40);
        ds.CreateDataSet();
        tree.IDField = QStringLiteral("GUID");
        tree.ParentIDField = QStringLiteral("ParentGUID");
        tree.CopyingFields = QStringLiteral("Symbol;Nazwa");
        tree.SetActive(true);
        tree.SetID_is_AutoUniqueString(true);
    }
    // Gives text alone; checks for a missing value ask the field's IsNull instead.
    QString field(const char *name) const { return ds.FieldByName(QString::fromLatin1(name))->AsString(); }
};

}   // namespace

// Each new row becomes current, so the tree grows as root, child under root, sibling under root,
// then a child of that sibling: four rows.
TEST(DBTreeController, NewRowsTakeTheirParentAndTheCopiedFields)
{
    TreeDataSet t;
    t.tree.AppendSibling();   // the first row of an empty dataset: no parent
    const QString root = t.field("GUID");
    // A GUID in braces: 32 hex digits, 4 hyphens and 2 braces.
    EXPECT_EQ(root.size(), 38);
    EXPECT_TRUE(t.ds.FieldByName("ParentGUID")->IsNull());
    EXPECT_EQ(t.tree.LastIDValue, Variant(root));

    t.ds.Edit();
    t.ds.FieldByName("Symbol")->SetAsString(QStringLiteral("MAG"));
    t.ds.FieldByName("Nazwa")->SetAsString(QStringLiteral("Magazyn"));
    t.ds.Post();
    t.tree.AppendChild();
    const QString child = t.field("GUID");
    EXPECT_NE(child, root);
    EXPECT_EQ(t.field("ParentGUID"), root);
    EXPECT_EQ(t.field("Symbol"), QStringLiteral("MAG"));
    EXPECT_EQ(t.field("Nazwa"), QStringLiteral("Magazyn"));

    t.tree.AppendSibling();   // the child mode ended with the last row
    EXPECT_EQ(t.field("ParentGUID"), root);
    const QString sibling = t.field("GUID");
    t.tree.AppendChild();
    EXPECT_EQ(t.field("ParentGUID"), sibling);
    EXPECT_EQ(t.ds.RecordCount(), 4);

    // A plain insert of the dataset is a sibling of the current row.
    t.ds.Insert();
    EXPECT_EQ(t.field("ParentGUID"), sibling);
    EXPECT_EQ(t.field("Symbol"), QStringLiteral("MAG"));
    t.ds.Cancel();
}

TEST(DBTreeController, AnAppendWithoutAutoPostStaysInInsertState)
{
    TreeDataSet t;
    t.tree.AutoPostAfterAppend = false;
    t.tree.AppendSibling(&t.ds);
    // The ID is filled already, but the row waits for the caller's own Post.
    EXPECT_EQ(t.ds.State(), dsInsert);
    EXPECT_EQ(t.field("GUID").size(), 38);
    t.ds.Post();
}

TEST(DBTreeController, WithoutBothFieldNamesItIsInactiveAndFillsNothing)
{
    TreeDataSet t;
    t.tree.ParentIDField.clear();
    // SetActive(true) was called, but an empty field name overrides it.
    EXPECT_FALSE(t.tree.GetActive());
    EXPECT_FALSE(t.tree.GetID_is_AutoUniqueString());
    t.ds.Append();
    EXPECT_TRUE(t.ds.FieldByName("GUID")->IsNull());
    t.ds.Cancel();
    // With the name back, the controller is complete again, so the null ID below comes from the
    // flag alone.
    t.tree.ParentIDField = QStringLiteral("ParentGUID");
    t.tree.SetID_is_AutoUniqueString(false);
    t.ds.Append();
    EXPECT_TRUE(t.ds.FieldByName("GUID")->IsNull());
    t.ds.Cancel();
}
