// The generic grid view frame: deleting with and without deleted markers,
// the tree's nodes, the view actions by kind, the native export's folder
// and the frame as a picture.

#include "controls/JDBTreeView.h"
#include "gridviews/FR_GridView.h"
#include "gridviews/VqDxDBCtrls.h"
#include "grids/DBExportService.h"
#include "grids/JDBGrid.h"

#include "db/ClientDataSet.h"
#include "services/ScriptedScreenApplication.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "support/Picture.h"

#include <QAction>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A small tree kept as flat rows: A and B hang from the value "ALL", and A1 hangs from A, so A is
// the one row with a child. The dataset is declared before the shell, which is given its address,
// so the shell is destroyed first.
struct Groups {
    TClientDataSet ds;
    TClientDataSetBrowseShell shell;
    Groups()
    {
        ds.FieldDefs().Add(QStringLiteral("GUID"), ftString, 38);
        ds.FieldDefs().Add(QStringLiteral("ParentGUID"), ftString, 38);
        ds.FieldDefs().Add(QStringLiteral("Nazwa"), ftString, 40);
        ds.FieldDefs().Add(QStringLiteral("Cena"), ftFloat);
        ds.CreateDataSet();
        ds.AppendRecord({QStringLiteral("A"), QStringLiteral("ALL"), QStringLiteral("Materiały"), 0.0});
        ds.AppendRecord({QStringLiteral("A1"), QStringLiteral("A"), QStringLiteral("Śruby M8"), 2.5});
        ds.AppendRecord({QStringLiteral("B"), QStringLiteral("ALL"), QStringLiteral("Usługi"), 120.0});
        // Appending leaves the cursor on the last row, so it is put back on A before the shell
        // gets the dataset.
        ds.First();
        shell.SetDataSet(&ds);
        shell.KeyFieldName = QStringLiteral("GUID");
    }
};

} // namespace

TEST(GridViewFrame, DeleteIsOfferedByMarkerFlagsAndNodes)
{
    Groups g;
    TFRGridView frame;
    frame.SetShell(&g.shell);
    frame.DeleteEnabled = true;
    // DeleteEnabled alone is not enough. The shell must also name a deleted marker, or
    // DeleteAlways must allow deleting without one.
    EXPECT_FALSE(frame.CanDelete());   // no deleted marker
    frame.DeleteAlways = true;
    EXPECT_TRUE(frame.CanDelete());
    frame.DeleteAlways = false;
    // Naming the marker field is enough for the answer to change, although the dataset has no
    // column called "deleted".
    g.shell.DeletedFieldName = QStringLiteral("deleted");
    EXPECT_TRUE(frame.CanDelete());
    // The lock counts only while the shell shows deleted rows: with ShowDeleted on the answer is
    // no, and with it off the same lock changes nothing.
    frame.DeleteLock = true;
    g.shell.ShowDeleted = true;
    EXPECT_FALSE(frame.CanDelete());
    g.shell.ShowDeleted = false;
    EXPECT_TRUE(frame.CanDelete());

    // In the tree a node with children is not deleted.
    frame.TV->Model()->SetMasterField(QStringLiteral("GUID"));
    // A row is placed under the row whose GUID equals its ParentGUID, so A1 with parent "A"
    // becomes a child of A.
    frame.TV->Model()->SetDetailField(QStringLiteral("ParentGUID"));
    frame.TV->Model()->SetItemField(QStringLiteral("Nazwa"));
    // Rows whose parent is "ALL" form the top level. No row has that GUID, so the tree needs it as
    // its starting value.
    frame.TV->Model()->SetStartMasterValue(QStringLiteral("ALL"));
    // From here the tree is the current view, and CanDelete depends on its current node as well as
    // on the flags tested above.
    frame.ShowView(1);
    frame.BindData();
    const QModelIndex a = frame.TV->model()->index(0, 0);
    frame.TV->setCurrentIndex(a);
    EXPECT_FALSE(frame.CanDelete());
    // A1 is a leaf, so deleting is offered again with the same flags that gave a refusal on its
    // parent.
    frame.TV->setCurrentIndex(frame.TV->model()->index(0, 0, a));
    EXPECT_TRUE(frame.CanDelete());
}

TEST(GridViewFrame, ViewActionsFollowTheKindAndTheSupport)
{
    Groups g;
    TFRGridView frame;
    frame.resize(640, 320);
    frame.SetShell(&g.shell);
    frame.UpdateActions();
    EXPECT_TRUE(frame.ActionShowGroupBox->isVisible());
    EXPECT_FALSE(frame.ActionCheck->isVisible());
    // The grid's option is compared with the action's own check mark, so the test holds whatever
    // state the lines start in.
    frame.ActionHLInes->trigger();
    EXPECT_EQ(frame.GV->HasOption(dgRowLines), frame.ActionHLInes->isChecked());
    // The layout has no stored id until SetLayoutId is called. An empty id then stands for the
    // default one, which must fit the length allowed for stored ids.
    EXPECT_EQ(frame.GetSupport()->Layout()->Stored_IdStored(), QString());
    frame.GetSupport()->SetLayoutId(QString());
    EXPECT_EQ(frame.GetSupport()->Layout()->Stored_IdStored(), frame.GetSupport()->DefaultLayoutId());
    EXPECT_LE(frame.GetSupport()->Layout()->Stored_IdStored().size(), TGUIViewControler::kStoredIdLength);
    frame.ActionToolBarVisible->trigger();
    frame.show();
    EXPECT_TRUE(SavePicture(&frame, QStringLiteral("grid-view-frame.png")));
    EXPECT_TRUE(SaveLargePicture(&frame, QStringLiteral("grid-view-frame-large.png")));
    // Grouping belongs to the grid, so its action disappears once the tree is the current view.
    frame.ShowView(1);
    EXPECT_FALSE(frame.ActionShowGroupBox->isVisible());
    // Navigation by pages is the tree's only.
    frame.ShowView(0);
    // With the cursor on row 1, kind 4 must leave it there in the grid view.
    g.ds.First();
    frame.Navigate(4);
    EXPECT_EQ(g.ds.RecNo(), 1);
    frame.Navigate(5);
    // The flag starts as true, so a false result can only have been written by CanNavigate. Kind 5
    // has gone to the last row, and kind 3, a step forward, has nowhere to go.
    bool enabled = true;
    frame.CanNavigate(3, enabled);
    EXPECT_FALSE(enabled);
}

TEST(GridViewFrame, NativeExportProposesTheDocumentsFolderThenTheChosenOne)
{
    Groups g;
    TFRGridView frame;
    frame.SetShell(&g.shell);
    auto exporter = std::make_shared<TLocalDBExport>();
    // This installation is tied to the scope of the variable, unlike the screen below, which is
    // taken out by hand at the end of the test.
    const Services::TInstalled<IDBExportService> installed(exporter);
    auto screen = std::make_shared<TScriptedScreenApplication>();
    Services::Install<TScreenApplication>(screen);
    QTemporaryDir dir;
    // The folder is shared by the whole class and outlives a frame, so it is emptied to make the
    // first proposal fall back to the documents folder.
    TFRGridView::NativeExportFolder().clear();
    screen->Answers = {false, false};
    // There is one file name for two exports, so the second save dialog finds no value and counts
    // as cancelled.
    screen->Values = {Variant(dir.filePath(QStringLiteral("towary.xls")))};
    frame.ExportNative();
    // The name chosen was towary.xls, but the file written is towary.xlsx: the extension follows
    // the format of the export.
    EXPECT_EQ(exporter->WrittenFile(), dir.filePath(QStringLiteral("towary.xlsx")));
    frame.ExportNative();   // cancelled: nothing written
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The save dialogs are the second and fourth recorded calls. The first proposes Temp in the
    // documents folder, the second Temp in the folder of the file chosen before.
    EXPECT_EQ(screen->Calls.value(1), QStringLiteral("SaveFile:%1/Temp|xlsx|*.xlsx").arg(documents));
    EXPECT_EQ(screen->Calls.value(3), QStringLiteral("SaveFile:%1/Temp|xlsx|*.xlsx").arg(dir.path()));
    Services::Install<TScreenApplication>(nullptr);
}
