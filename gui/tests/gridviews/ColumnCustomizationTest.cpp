// The column customization form of the grid list and of the grid view
// supports, the cells of image combo columns, footer texts of durations, the
// view settings and search column of a support, the tree's grid lines and
// the frame's commands copied into a window's menu.

#include "controls/JDBTreeView.h"
#include "gridviews/FR_GridView.h"
#include "gridviews/VqDxDBCtrls.h"
#include "grids/F_GridList.h"
#include "grids/GridColumnsCustomization.h"
#include "grids/JDBGrid.h"

#include "calc/VqDisplayFormat.h"
#include "datasets/JFields.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "support/Picture.h"
#include "tests/datasets/FieldSamples.h"
#include "ui/DataSetTableModel.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Parties {
    TClientDataSet ds;
    TDataSource source;
    Parties()
    {
        ds.FieldDefs().Add(QStringLiteral("GUID"), ftString, 38);
        ds.FieldDefs().Add(QStringLiteral("nazwa"), ftString, 40);
        ds.FieldDefs().Add(QStringLiteral("nip"), ftString, 13);
        ds.FieldDefs().Add(QStringLiteral("status"), ftString, 1);
        ds.CreateDataSet();
        ds.AppendRecord({QStringLiteral("{1}"), QStringLiteral("Kowalski sp. z o.o."), QStringLiteral("5260250995"),
                         QStringLiteral("A")});
        ds.AppendRecord({QStringLiteral("{2}"), QStringLiteral("Nowak i Synowie"), QStringLiteral("7740001454"),
                         QStringLiteral("Z")});
        ds.AppendRecord({QStringLiteral("{3}"), QStringLiteral("Żabka"), QStringLiteral("9720000000"),
                         QStringLiteral("X")});
        ds.First();
        ds.FieldByName(QStringLiteral("GUID"))->SetVisible(false);
        ds.FieldByName(QStringLiteral("nazwa"))->SetDisplayLabel(QStringLiteral("Nazwa"));
        ds.FieldByName(QStringLiteral("nip"))->SetDisplayLabel(QStringLiteral("NIP"));
        ds.FieldByName(QStringLiteral("status"))->SetDisplayLabel(QStringLiteral("Status"));
        source.SetDataSet(&ds);
    }
};

QStringList columnNames(TGridList *grid)
{
    QStringList names;
    for (int c = 0; c < grid->Model()->ColumnCount(); ++c)
        names << grid->ColumnField(c)->FieldName();
    return names;
}

QStringList listed(TGridColumnsCustomization *form)
{
    QStringList names;
    for (int i = 0; i < form->List()->count(); ++i)
        names << form->List()->item(i)->data(Qt::UserRole).toString() +
                     (form->List()->item(i)->checkState() == Qt::Checked ? QString() : QStringLiteral("-"));
    return names;
}

} // namespace

// From the grid list's menu: the program's hidden columns are not offered,
// a column unchecked leaves the grid and comes back when checked again.
TEST(ColumnCustomization, GridListFormHidesAndShowsColumns)
{
    Parties p;
    QWidget window;
    auto *frame = new TFGridList(&window);
    frame->DS->SetDataSet(&p.ds);
    window.resize(600, 300);
    window.show();
    QAction *entry = frame->ActionColumnsCustomization;
    bool inPresentation = false;
    for (QAction *a : frame->PopupMenuGL->actions())
        if (a->menu() && a->menu()->actions().contains(entry))
            inPresentation = true;
    EXPECT_TRUE(inPresentation);
    EXPECT_TRUE(frame->PopupMenuGrid->actions().contains(entry));

    entry->trigger();
    TGridColumnsCustomization *form = frame->ColumnsCustomization();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    frame->UpdateActions();
    EXPECT_TRUE(entry->isChecked());
    EXPECT_EQ(listed(form), (QStringList{QStringLiteral("nazwa"), QStringLiteral("nip"), QStringLiteral("status")}));

    form->ItemOf(QStringLiteral("nip"))->setCheckState(Qt::Unchecked);
    EXPECT_EQ(columnNames(frame->GL), (QStringList{QStringLiteral("nazwa"), QStringLiteral("status")}));
    EXPECT_TRUE(SavePicture(form, QStringLiteral("columns-customization.png")));
    EXPECT_TRUE(SaveLargePicture(form, QStringLiteral("columns-customization-large.png")));
    form->ItemOf(QStringLiteral("nip"))->setCheckState(Qt::Checked);
    EXPECT_EQ(columnNames(frame->GL), (QStringList{QStringLiteral("nazwa"), QStringLiteral("nip"), QStringLiteral("status")}));

    // A field made anew by a reopen is read again; the entry closes the form.
    p.ds.Close();
    p.ds.Open();
    p.ds.FieldByName(QStringLiteral("GUID"))->SetVisible(false);
    form->Refresh();
    EXPECT_EQ(form->List()->count(), 3);
    entry->trigger();
    EXPECT_FALSE(form->isVisible());
}

// The support's form works on its layout: a hidden column of the table view
// comes back (its field had no column to apply the definition to), a field
// missing from the dataset is not offered, and the tree list drops and
// takes back its column.
TEST(ColumnCustomization, SupportFormFollowsTheLayout)
{
    Parties p;
    QWidget window;
    auto *frame = new TFRGridView(&window);
    TClientDataSetBrowseShell shell;
    shell.SetDataSet(&p.ds);
    frame->GetSupport()->Layout()->FieldDefs()->Add()->SetFieldName(QStringLiteral("usuniety"));
    frame->SetShell(&shell);
    window.resize(600, 300);
    window.show();
    frame->ActionColumns->trigger();
    TGridColumnsCustomization *form = frame->GetSupport()->Customization();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    frame->UpdateActions();
    EXPECT_TRUE(frame->ActionColumns->isChecked());
    EXPECT_EQ(form->ItemOf(QStringLiteral("usuniety")), nullptr);
    ASSERT_NE(form->ItemOf(QStringLiteral("nip")), nullptr);

    form->ItemOf(QStringLiteral("nip"))->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(columnNames(frame->GV).contains(QStringLiteral("nip")));
    EXPECT_FALSE(frame->GetSupport()->Layout()->FieldDefs()->FindItem(QStringLiteral("nip"))->Visible());
    QApplication::processEvents();
    ASSERT_NE(form->ItemOf(QStringLiteral("nip")), nullptr);
    form->ItemOf(QStringLiteral("nip"))->setCheckState(Qt::Checked);
    EXPECT_TRUE(columnNames(frame->GV).contains(QStringLiteral("nip")));

    // The tree list's support takes the form over.
    frame->TV->Model()->SetMasterField(QStringLiteral("GUID"));
    frame->TV->Model()->SetDetailField(QStringLiteral("status"));
    frame->TV->Model()->SetItemField(QStringLiteral("nazwa"));
    frame->ShowView(1);
    frame->BindData();
    QApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
    TGridColumnsCustomization *treeForm = frame->GetSupport()->Customization();
    ASSERT_NE(treeForm, nullptr);
    EXPECT_TRUE(treeForm->isVisible());
    auto *tree = static_cast<TDevExprTVSupport *>(frame->GetSupport());
    ASSERT_GE(tree->IndexOfColumn(QStringLiteral("nip")), 0);
    ASSERT_NE(treeForm->ItemOf(QStringLiteral("nip")), nullptr);
    treeForm->ItemOf(QStringLiteral("nip"))->setCheckState(Qt::Unchecked);
    EXPECT_EQ(tree->IndexOfColumn(QStringLiteral("nip")), -1);
    QApplication::processEvents();
    ASSERT_NE(treeForm->ItemOf(QStringLiteral("nip")), nullptr);
    EXPECT_EQ(treeForm->ItemOf(QStringLiteral("nip"))->checkState(), Qt::Unchecked);
    treeForm->ItemOf(QStringLiteral("nip"))->setCheckState(Qt::Checked);
    EXPECT_GE(tree->IndexOfColumn(QStringLiteral("nip")), 0);
}

// An image combo column shows each value's description; a value no item
// has shows as it is. In the grid and in the tree alike.
TEST(ColumnCustomization, ImageComboCellsShowDescriptions)
{
    Parties p;
    TGridList grid;
    grid.SetDataSource(&p.source);
    TDevExprDBTableViewSupport support;
    support.SetView(&grid);
    support.BuildColumns();
    TFieldDefsItem *status = support.Layout()->FieldDefs()->FindItem(QStringLiteral("status"));
    status->SetDisplayWidth(14);
    status->EditorOptions()->SetEditorProps(epComboBox);
    status->EditorOptions()->SetComboItems({QStringLiteral("Aktywny"), QStringLiteral("Zablokowany"), QStringLiteral("Inny")});
    status->EditorOptions()->SetComboValues({QStringLiteral("A"), QStringLiteral("Z")});
    const int column = support.IndexOfColumn(QStringLiteral("status"));
    TGridCellEditor *editor = support.ApplyEditor(column, status);
    ASSERT_NE(editor, nullptr);
    const struct {
        int row;
        const char *shown;
    } cases[] = {{0, "Aktywny"}, {1, "Zablokowany"}, {2, "X"}};
    for (const auto &c : cases) {
        QString text = grid.model()->index(c.row, column).data().toString();
        QIcon icon;
        editor->PresentCell(grid.model()->index(c.row, column), text, icon);
        EXPECT_EQ(text, QString::fromUtf8(c.shown)) << c.row;
    }
    support.BuildColumns();
    grid.resize(500, 140);
    grid.show();
    EXPECT_TRUE(SavePicture(&grid, QStringLiteral("image-combo-column.png")));
}

// A framework string field shows its text through the layout's pattern once
// (the field applies it; the column only records it); a plain text field
// has no pattern.
TEST(ColumnCustomization, StringColumnsShowTheirPatternOnce)
{
    TClientDataSet ds;
    AddTestField<TJStringField>(ds, QStringLiteral("numer"), 20);
    AddTestField<TStringField>(ds, QStringLiteral("opis"), 20);
    ds.CreateDataSet();
    ds.AppendRecord({QStringLiteral("12/2024"), QStringLiteral("faktura")});
    TDataSource source;
    source.SetDataSet(&ds);
    TGridList grid;
    grid.SetDataSource(&source);
    TDevExprDBTableViewSupport support;
    support.SetView(&grid);
    support.PrepareLayout();
    support.Layout()->FieldDefs()->FindItem(QStringLiteral("numer"))->SetDisplayFormat(QStringLiteral("Nr %s"));
    support.BuildColumns();
    EXPECT_TRUE(support.ColumnData(QStringLiteral("numer")).TextPattern);
    EXPECT_FALSE(support.ColumnData(QStringLiteral("opis")).TextPattern);
    const int column = support.IndexOfColumn(QStringLiteral("numer"));
    EXPECT_EQ(grid.model()->index(0, column).data().toString(), QStringLiteral("Nr 12/2024"));
    EXPECT_EQ(grid.model()->index(0, column).data(Qt::EditRole).toString(), QStringLiteral("12/2024"));
}

TEST(ColumnCustomization, FooterTextsOfDurations)
{
    const Variant hours(12.5);
    const QString duration = QStringLiteral("SUM: ") + FormatDurationValue(QStringLiteral("TH#d"), 12.5);
    EXPECT_EQ(TDevExprColumnSupport::FooterGetText(QStringLiteral("TH#d"), hours, QStringLiteral("12,5"), false), duration);
    EXPECT_EQ(TDevExprColumnSupport::FooterGetText(QStringLiteral("TH#d"), hours, QStringLiteral("12,5"), true),
              QLatin1Char('.') + duration);
    // No "T", or no value: the text stays (a tree's begins with ".").
    EXPECT_EQ(TDevExprColumnSupport::FooterGetText(QStringLiteral("#,##0.00"), hours, QStringLiteral("12,50"), false),
              QStringLiteral("12,50"));
    EXPECT_EQ(TDevExprColumnSupport::FooterGetText(QStringLiteral("TH"), Variant::Null(), QString(), false), QString());
    EXPECT_EQ(TDevExprColumnSupport::FooterGetText(QStringLiteral("TH"), Variant::Null(), QString(), true),
              QStringLiteral("."));
}

// The view settings at once, and a named search column: typing sorts the
// grid by that column and searches it.
TEST(ColumnCustomization, ViewSettingsAndSearchColumn)
{
    Parties p;
    QWidget window;
    auto *grid = new TGridList(&window);
    grid->SetDataSource(&p.source);
    TDevExprDBTableViewSupport support;
    support.SetView(grid);
    support.BuildColumns();
    TGUIViewSettings settings;
    settings.Indicator = true;
    settings.Header = false;
    support.ApplyViewSettings(settings);
    EXPECT_TRUE(grid->HasOption(dgIndicator));
    EXPECT_FALSE(grid->HasOption(dgTitles));
    settings.Indicator = false;
    settings.Header = true;
    support.ApplyViewSettings(settings);
    EXPECT_FALSE(grid->HasOption(dgIndicator));
    EXPECT_TRUE(grid->HasOption(dgTitles));

    support.SetIncSearchField(QStringLiteral("brak"));
    EXPECT_TRUE(grid->IncSearchField.isEmpty());
    support.SetIncSearchField(QStringLiteral("NIP"));
    EXPECT_EQ(grid->IncSearchField, QStringLiteral("nip"));
    EXPECT_TRUE(support.IncSearch());
    window.resize(500, 200);
    window.show();
    grid->setFocus();
    QTest::keyClicks(grid, QStringLiteral("774"));
    QApplication::processEvents();
    EXPECT_EQ(p.ds.FieldByName(QStringLiteral("nazwa"))->AsString(), QStringLiteral("Nowak i Synowie"));
}

// A tree of goods groups: the item field "Nazwa" and a price column.
struct GoodsTree {
    TClientDataSet ds;
    TDataSource source;
    TJDBTreeView tree;
    GoodsTree()
    {
        ds.FieldDefs().Add(QStringLiteral("GUID"), ftString, 38);
        ds.FieldDefs().Add(QStringLiteral("ParentGUID"), ftString, 38);
        ds.FieldDefs().Add(QStringLiteral("Nazwa"), ftString, 40);
        ds.FieldDefs().Add(QStringLiteral("Cena"), ftFloat);
        ds.CreateDataSet();
        ds.AppendRecord({QStringLiteral("A"), QStringLiteral("ALL"), QStringLiteral("Materiały"), 0.0});
        ds.AppendRecord({QStringLiteral("A1"), QStringLiteral("A"), QStringLiteral("Śruby M8"), 2.5});
        ds.AppendRecord({QStringLiteral("B"), QStringLiteral("ALL"), QStringLiteral("Usługi"), 120.0});
        ds.AppendRecord({QStringLiteral("C"), QStringLiteral("ALL"), QStringLiteral("Towary handlowe"), 14.0});
        ds.FieldByName(QStringLiteral("GUID"))->SetVisible(false);
        ds.FieldByName(QStringLiteral("ParentGUID"))->SetVisible(false);
        source.SetDataSet(&ds);
        tree.Model()->SetMasterField(QStringLiteral("GUID"));
        tree.Model()->SetDetailField(QStringLiteral("ParentGUID"));
        tree.Model()->SetItemField(QStringLiteral("Nazwa"));
        tree.Model()->SetStartMasterValue(QStringLiteral("ALL"));
        tree.SetDataSource(&source);
    }
};

// The tree's first column is its item field; a definition's title, width
// and stored place belong to its own field's column after it.
TEST(ColumnCustomization, TreeColumnsFollowTheirDefinitions)
{
    GoodsTree g;
    TDevExprTVSupport support;
    support.SetTreeList(&g.tree);
    g.tree.header()->setStretchLastSection(false);
    support.BuildColumns();
    TFieldDefsItem *price = support.Layout()->FieldDefs()->FindItem(QStringLiteral("Cena"));
    ASSERT_NE(price, nullptr);
    price->SetDisplayLabel(QStringLiteral("Cena netto"));
    price->SetDisplayWidth(20);
    support.Refresh();
    const int column = support.IndexOfColumn(QStringLiteral("Cena"));
    ASSERT_GT(column, 0);
    QAbstractItemModel *model = g.tree.model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nazwa"));
    EXPECT_EQ(model->headerData(column, Qt::Horizontal).toString(), QStringLiteral("Cena netto"));
    const int width = TDevExprColumnSupport::ColumnPixels(20, support.CharWidth(), 0);
    EXPECT_EQ(g.tree.header()->sectionSize(column), width);
    // Read back, the width and the place are the price column's own.
    price->SetDisplayWidth(1);
    support.ReadColumnsIntoLayout();
    EXPECT_EQ(price->DisplayWidth(), 20);
    EXPECT_EQ(price->FieldIndex(), column - 1);
    support.SetIncSearchField(QStringLiteral("cena"));
    EXPECT_EQ(support.IncSearchField(), QStringLiteral("Cena"));
}

// Switching the tree's horizontal lines off keeps the vertical ones.
TEST(ColumnCustomization, TreeGridLinesAreDrawnByKind)
{
    GoodsTree g;
    TJDBTreeView &tree = g.tree;
    TDevExprTVSupport support;
    support.SetTreeList(&tree);
    support.BuildColumns();
    EXPECT_TRUE(support.GetHorzLines() && support.GetVertLines());
    support.SetHorzLines(false);
    EXPECT_FALSE(support.GetHorzLines());
    EXPECT_TRUE(support.GetVertLines());
    support.SetHorzLines(true);
    EXPECT_TRUE(support.GetHorzLines() && support.GetVertLines());
    tree.resize(420, 150);
    tree.show();
    tree.expandAll();
    tree.selectionModel()->clear();
    const QImage both = tree.viewport()->grab().toImage();
    support.SetHorzLines(false);
    const QImage vertical = tree.viewport()->grab().toImage();
    support.SetVertLines(false);
    const QImage none = tree.viewport()->grab().toImage();
    EXPECT_NE(both, vertical);
    EXPECT_NE(vertical, none);
    support.SetHorzLines(true);
    support.SetVertLines(true);
    EXPECT_TRUE(SavePicture(&tree, QStringLiteral("tree-grid-lines.png")));
}

// The frame's commands copied into a window's menu around the given item,
// and the window's popup used over the views.
TEST(ColumnCustomization, FrameCommandsJoinTheWindowsMenu)
{
    QWidget window;
    QMenu windowMenu;
    QAction *before = windowMenu.addAction(QStringLiteral("Nowy"));
    QAction *item = windowMenu.addAction(QStringLiteral("Zamknij"));
    QAction *after = windowMenu.addAction(QStringLiteral("Pomoc"));
    QMenu popup;
    auto *frame = CreateGridViewFrame<TFRGridView>(&window, item, &popup, 0);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->CurrentPopupMenu(), &popup);
    const QList<QAction *> actions = windowMenu.actions();
    const qsizetype at = actions.indexOf(item);
    ASSERT_GT(at, 2);
    EXPECT_EQ(actions.indexOf(before), 0);
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_TRUE(actions[at + 1]->isSeparator());
    EXPECT_EQ(actions[at + 2], after);
    QStringList texts;
    for (qsizetype i = 2; i < at; ++i)
        texts << actions[i]->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("&Eksportuj dane jako...")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Widok...")));
    EXPECT_EQ(frame->ActiveKind(), 0);
    // Without a popup the frame keeps its own.
    auto *own = CreateGridViewFrame<TFRGridView>(&window, nullptr, nullptr, 1);
    EXPECT_EQ(own->CurrentPopupMenu(), own->PopupMenu);
    EXPECT_EQ(own->ActiveKind(), 1);
}
