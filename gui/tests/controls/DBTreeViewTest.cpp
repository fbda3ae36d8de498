/*
 * Runs the tree model, the tree view and the viewer around it on a small in-memory dataset of
 * goods groups, and checks that dataset and tree stay in step. Each test makes its own Groups,
 * binds a model to its source through bind() or the viewer's setters, then acts on one side and
 * reads the other. IndexOfPosition() takes the zero-based record position in the dataset, so the
 * order in which Groups adds its records fixes the numbers used in the tests.
 */
#include "controls/JDBTreeView.h"

#include "bases/JAction.h"
#include "bases/JActionFind.h"
#include "controls/JVclUtil.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "support/WindowFit.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Groups of goods: GUID, ParentGUID, Nazwa, a check field of each kind.
struct Groups {
    TClientDataSet ds;
    TDataSource source;
    Groups()
    {
        ds.FieldDefs().Add(QStringLiteral("GUID"), ftString, 38);
        ds.FieldDefs().Add(QStringLiteral("ParentGUID"), ftString, 38);
        ds.FieldDefs().Add(QStringLiteral("Nazwa"), ftString, 60);
        ds.FieldDefs().Add(QStringLiteral("Znak"), ftString, 5);
        ds.FieldDefs().Add(QStringLiteral("Liczba"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("Tak"), ftBoolean);
        ds.FieldDefs().Add(QStringLiteral("Data"), ftDate);
        ds.FieldDefs().Add(QStringLiteral("Osoba"), ftString, 30);
        ds.CreateDataSet();
        const auto add = [this](const char *key, const char *parent, const QString &name, const char *mark, int n,
                                bool yes) {
            ds.AppendRecord({QString::fromLatin1(key), QString::fromLatin1(parent), name, QString::fromLatin1(mark), n,
                             yes, Variant::FromDateTime(EncodeDate(2024, 5, 7)), QStringLiteral("Nowak")});
        };
        // "ALL" is the key of no record; it is the start value bind() gives the model, so records
        // naming it form the top level. By position, A is 0, A1 is 1, A2 is 2, A11 is 3 and B is
        // 4.
        add("A", "ALL", QStringLiteral("Materiały"), "x", 0, false);
        add("A1", "A", QStringLiteral("Śruby"), "1", 5, true);
        add("A2", "A", QStringLiteral("Wkręty"), "0", 0, false);
        // Added after A2 although the tree shows it before A2, so record order and tree order
        // differ.
        add("A11", "A1", QStringLiteral("Śruby M8"), "2,5", 1, false);
        add("B", "ALL", QStringLiteral("Usługi"), "", 0, false);
        // Three records that cannot be reached from "ALL": Z names a parent without a record, C1
        // and C2 name each other. Hence eight records but five nodes.
        add("Z", "nieznany", QStringLiteral("Sierota"), "", 0, false);
        add("C1", "C2", QStringLiteral("Krąg 1"), "", 0, false);
        add("C2", "C1", QStringLiteral("Krąg 2"), "", 0, false);
        // Appending leaves the cursor on the last record; the tests expect to start on record 1.
        ds.First();
        // Empties the change log, so that ChangeCount() starts from zero instead of counting the
        // records added above.
        ds.MergeChangeLog();
        source.SetDataSet(&ds);
    }
};

// The source is set last, when the model already knows its key, parent and text fields. The Groups
// must outlive the model, so callers declare it first.
void bind(TJDBTreeModel *m, Groups &g)
{
    m->SetMasterField(QStringLiteral("GUID"));
    m->SetDetailField(QStringLiteral("ParentGUID"));
    m->SetItemField(QStringLiteral("Nazwa"));
    m->SetStartMasterValue(QStringLiteral("ALL"));
    m->SetDataSource(&g.source);
}

// Flattens the tree depth first, each parent before its children. Every return to a higher level
// adds two spaces in front, so Śruby M8, two levels below Materiały, ends up with four.
QStringList texts(const TJDBTreeModel &m, const QModelIndex &parent = {})
{
    QStringList list;
    for (int r = 0; r < m.rowCount(parent); ++r) {
        const QModelIndex i = m.index(r, 0, parent);
        list << i.data().toString();
        for (const QString &t : texts(m, i))
            list << QStringLiteral("  ") + t;
    }
    return list;
}

} // namespace

TEST(DBTreeView, RecordsHangUnderTheirParentsAndStrayOnesStayOut)
{
    Groups g;
    TJDBTreeModel m;
    bind(&m, g);
    EXPECT_EQ(texts(m), (QStringList{QStringLiteral("Materiały"), QStringLiteral("  Śruby"),
                                     QStringLiteral("    Śruby M8"), QStringLiteral("  Wkręty"), QStringLiteral("Usługi")}));
    EXPECT_EQ(m.NodeCount(), 5) << "an unknown parent and a cycle are not shown";
    EXPECT_EQ(g.ds.RecNo(), 1) << "reading the tree leaves the cursor";

    // A change through the dataset shows at once; a new parent moves the node.
    g.ds.Locate(QStringLiteral("GUID"), Variant(QStringLiteral("A2")));
    g.ds.Edit();
    g.ds.FieldByName(QStringLiteral("Nazwa"))->SetAsString(QStringLiteral("Wkręty do drewna"));
    // The record is still being edited here: the new text must appear before Post().
    EXPECT_EQ(m.IndexOfPosition(2).data().toString(), QStringLiteral("Wkręty do drewna"));
    g.ds.FieldByName(QStringLiteral("ParentGUID"))->SetAsString(QStringLiteral("B"));
    g.ds.Post();
    // Position 2 is still A2, because the edit keeps the record's place in the dataset; what
    // changes is its parent, from A to B.
    EXPECT_EQ(m.parent(m.IndexOfPosition(2)).data().toString(), QStringLiteral("Usługi"));
    g.ds.Append();
    g.ds.FieldByName(QStringLiteral("GUID"))->SetAsString(QStringLiteral("B1"));
    g.ds.FieldByName(QStringLiteral("ParentGUID"))->SetAsString(QStringLiteral("B"));
    g.ds.FieldByName(QStringLiteral("Nazwa"))->SetAsString(QStringLiteral("Transport"));
    g.ds.Post();
    EXPECT_EQ(m.NodeCount(), 6);
    g.ds.Close();
    EXPECT_EQ(m.rowCount(), 0);
}

TEST(DBTreeView, CheckFieldsReadTheirKindAndTickingWritesAndPosts)
{
    Groups g;
    TJDBTreeModel m;
    bind(&m, g);
    m.SetCheckboxes(true);
    // Expected states of positions 0 and 1. Record A holds "x", 0 and false in the three fields,
    // A1 holds "1", 5 and true, so each field gives one unchecked and one checked node.
    struct Case {
        const char *field;
        Qt::CheckState materialy, sruby;
    } cases[] = {{"Znak", Qt::Unchecked, Qt::Checked}, {"Liczba", Qt::Unchecked, Qt::Checked},
                 {"Tak", Qt::Unchecked, Qt::Checked}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        m.SetCheckField(QString::fromLatin1(c.field));
        EXPECT_EQ(m.IndexOfPosition(0).data(Qt::CheckStateRole).toInt(), int(c.materialy));
        EXPECT_EQ(m.IndexOfPosition(1).data(Qt::CheckStateRole).toInt(), int(c.sruby));
    }
    m.SetCheckField(QStringLiteral("Znak"));
    EXPECT_EQ(m.IndexOfPosition(3).data(Qt::CheckStateRole).toInt(), int(Qt::Checked)) << "\"2,5\" is a number";

    // "x" shows unchecked; ticking writes "1" and posts the record.
    ASSERT_TRUE(m.setData(m.IndexOfPosition(0), int(Qt::Checked), Qt::CheckStateRole));
    EXPECT_EQ(g.ds.RecNo(), 1);
    EXPECT_EQ(g.ds.FieldByName(QStringLiteral("Znak"))->AsString(), QStringLiteral("1"));
    EXPECT_EQ(g.ds.State(), dsBrowse);
    // One tick is one change, because Groups merged its own appends out of the log.
    EXPECT_EQ(g.ds.ChangeCount(), 1);
    ASSERT_TRUE(m.setData(m.IndexOfPosition(1), int(Qt::Unchecked), Qt::CheckStateRole));
    EXPECT_EQ(g.ds.RecNo(), 2) << "the dataset moves to the node's record";
    EXPECT_EQ(g.ds.FieldByName(QStringLiteral("Znak"))->AsString(), QStringLiteral("0"));
    m.SetCheckField(QStringLiteral("Tak"));
    ASSERT_TRUE(m.setData(m.IndexOfPosition(0), int(Qt::Checked), Qt::CheckStateRole));
    EXPECT_TRUE(g.ds.FieldByName(QStringLiteral("Tak"))->AsBoolean());

    // Without check boxes nothing is written.
    m.SetCheckboxes(false);
    EXPECT_FALSE(m.setData(m.IndexOfPosition(4), int(Qt::Checked), Qt::CheckStateRole));
    EXPECT_FALSE(m.IndexOfPosition(4).data(Qt::CheckStateRole).isValid());

    // A date is no check field; the old name stays.
    EXPECT_THROW(
        {
            try {
                m.SetCheckField(QStringLiteral("Data"));
            } catch (const ETreeViewError &e) {
                EXPECT_EQ(e.Message(), QStringLiteral("\"MasterField\" must be integer type"));
                // Thrown on so that EXPECT_THROW around the block still sees the exception; by
                // itself that macro checks the type but not the message.
                throw;
            }
        },
        ETreeViewError);
    EXPECT_EQ(m.CheckField(), QStringLiteral("Tak"));
}

TEST(DBTreeView, ViewAndDataSetFollowEachOtherAndKeepOpenNodes)
{
    Groups g;
    TJDBTreeView view;
    bind(view.Model(), g);
    view.SetCheckboxes(true);
    view.SetCheckField(QStringLiteral("Znak"));
    view.resize(300, 240);
    view.show();
    view.expandAll();
    g.ds.Locate(QStringLiteral("GUID"), Variant(QStringLiteral("A11")));
    EXPECT_EQ(view.currentIndex().data().toString(), QStringLiteral("Śruby M8"));
    view.setCurrentIndex(view.Model()->IndexOfPosition(4));
    EXPECT_EQ(g.ds.FieldByName(QStringLiteral("Nazwa"))->AsString(), QStringLiteral("Usługi"));

    // A click on the check box of a node ticks it.
    const QModelIndex sruby = view.Model()->IndexOfPosition(0);
    // The index is position 0, Materiały, whose mark "x" shows as unchecked, so one click has to
    // tick it.
    const QRect r = view.visualRect(sruby);
    QStyleOptionViewItem opt;
    opt.rect = r;
    opt.features = QStyleOptionViewItem::HasCheckIndicator;
    // The style is asked where it places the check box within the node's rectangle, so the click
    // does not depend on a fixed offset. The option needs HasCheckIndicator, which tells the style
    // that the item has a box.
    const QRect box = view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, &view);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, box.center());
    // The cursor stood on B, whose mark is empty. Reading "1" therefore shows that the click moved
    // the dataset to A and also wrote the mark.
    EXPECT_EQ(g.ds.FieldByName(QStringLiteral("Znak"))->AsString(), QStringLiteral("1"));
    EXPECT_TRUE(view.isExpanded(view.Model()->IndexOfPosition(1))) << "the open nodes stay open";
    SavePicture(&view, QStringLiteral("drzewo_danych_100.png"));
}

// The program's edit and find commands reach the tree as a viewer.
TEST(DBTreeView, TheCommandsOfTheProgramWorkOnTheTree)
{
    Groups g;
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *other = new QLineEdit(&window);
    auto *view = new TJDBTreeView(&window);
    column->addWidget(other);
    column->addWidget(view);
    bind(view->Model(), g);
    window.show();
    window.activateWindow();
    // Keyboard focus needs an active window, and the checks below compare the tree with and
    // without focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    view->expandAll();

    TXEditCopy copy;
    TXEditSelectAll selectAll;
    TXEditPaste paste;
    TXEditExport exportRows;
    TXEditAZ az;
    TXEditZA za;
    TXCheck check;
    // Unfocused: only export, filter and sorting.
    other->setFocus();
    for (TDBGUIViewerAction *a : std::initializer_list<TDBGUIViewerAction *>{&copy, &selectAll, &paste})
        EXPECT_FALSE(view->HandlesDBGUI(a->DBGUIType())) << a->text().toStdString();
    for (TDBGUIViewerAction *a : std::initializer_list<TDBGUIViewerAction *>{&exportRows, &az, &za})
        EXPECT_TRUE(view->HandlesDBGUI(a->DBGUIType())) << a->text().toStdString();
    EXPECT_FALSE(view->HandlesDBGUI(check.DBGUIType()));

    // Focused: copy the chosen node's record; one-node selection has no "select all".
    view->setFocus();
    g.ds.Locate(QStringLiteral("GUID"), Variant(QStringLiteral("A1")));
    ASSERT_TRUE(copy.HandlesTarget(view));
    // UpdateTarget() sets the enabled state, so it has to run before isEnabled() is read.
    copy.UpdateTarget(view);
    EXPECT_TRUE(copy.isEnabled());
    EXPECT_EQ(view->GetSelectedCount(), 1);
    copy.ExecuteTarget(view);
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("Śruby"))) << QApplication::clipboard()->text().toStdString();
    EXPECT_FALSE(QApplication::clipboard()->text().contains(QStringLiteral("Wkręty")));
    selectAll.UpdateTarget(view);
    EXPECT_FALSE(selectAll.isEnabled());

    // Z-A by the node text sorts every level and marks the command.
    za.setCheckable(true);
    // A QAction that is not checkable reports isChecked() as false, so both must be checkable
    // before UpdateTarget() can mark one of them.
    az.setCheckable(true);
    za.ExecuteTarget(view);
    view->expandAll();
    // Siblings are reversed within their parent: Usługi before Materiały, Wkręty before Śruby,
    // while Śruby M8 stays under Śruby.
    EXPECT_EQ(texts(*view->Model()), (QStringList{QStringLiteral("Usługi"), QStringLiteral("Materiały"),
                                                  QStringLiteral("  Wkręty"), QStringLiteral("  Śruby"),
                                                  QStringLiteral("    Śruby M8")}));
    za.UpdateTarget(view);
    az.UpdateTarget(view);
    EXPECT_TRUE(za.isChecked());
    EXPECT_FALSE(az.isChecked());

    // The find command searches the dataset; the tree shows the hit and keeps the search.
    TXEditFind find;
    ASSERT_TRUE(find.HandlesTarget(view));
    find.UpdateTarget(view);
    EXPECT_TRUE(find.isEnabled());
    // Set up before ExecuteTarget(), because the find dialog is modal and this callback has to
    // fill it in, press the button and close it. A failed assertion inside leaves the callback,
    // not the test.
    WhenModalShown([](QWidget *w) {
        auto *dialog = qobject_cast<TFindDialog *>(w);
        ASSERT_TRUE(dialog);
        dialog->SetFindText(QStringLiteral("m8"));
        dialog->BFind->click();
        dialog->reject();
    });
    find.ExecuteTarget(view);
    // The lower-case "m8" finds "Śruby M8", so the search ignores case.
    EXPECT_EQ(view->currentIndex().data().toString(), QStringLiteral("Śruby M8"));
    TDataSetFindRec kept;
    view->GetSearchState(kept);
    EXPECT_EQ(kept.Text1, QStringLiteral("m8"));
    EXPECT_EQ(kept.Text2, QStringLiteral("Nazwa"));

    // No records: nothing to search or copy.
    g.ds.EmptyDataSet();
    EXPECT_FALSE(view->CanSearch());
    EXPECT_EQ(view->GetSelectedCount(), 0);
}

TEST(DBTreeView, ViewerPutsTheDisplayColumnFirstAndShowsTheOthers)
{
    Groups g;
    TDBTreeViewer viewer;
    viewer.SetFieldName_ID(QStringLiteral("GUID"));
    viewer.SetFieldName_ParentID(QStringLiteral("ParentGUID"));
    viewer.TV->Model()->SetStartMasterValue(QStringLiteral("ALL"));
    viewer.SetFieldName_Display(QStringLiteral("Nazwa"));
    viewer.SetDataSource(&g.source);
    // Given as Osoba, Nazwa, Data and expected as Nazwa, Osoba, Data: the display field moves to
    // the front and the others keep their order. The empty caption of Data makes its header fall
    // back to the field name.
    viewer.SetColumns({{QStringLiteral("Osoba"), QStringLiteral("Osoba")},
                       {QStringLiteral("Nazwa"), QStringLiteral("Temat")},
                       {QStringLiteral("Data"), QString()}});
    const TJDBTreeModel *m = viewer.TV->Model();
    ASSERT_EQ(m->columnCount(), 3);
    EXPECT_EQ(viewer.Columns().first().FieldName, QStringLiteral("Nazwa"));
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Temat"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Osoba"));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Data"));
    EXPECT_EQ(m->IndexOfPosition(1, 0).data().toString(), QStringLiteral("Śruby"));
    EXPECT_EQ(m->IndexOfPosition(1, 1).data().toString(), QStringLiteral("Nowak"));
    EXPECT_EQ(m->IndexOfPosition(1, 2).data().toString(), QStringLiteral("2024-05-07"));
    viewer.TV->Model()->SetBold(0, true);
    EXPECT_TRUE(m->IndexOfPosition(0).data(Qt::FontRole).value<QFont>().bold());
    viewer.SetHeaderVisible(false);
    EXPECT_FALSE(viewer.HeaderVisible());
    viewer.SetHeaderVisible(true);

    TOpenedWindows opened;
    // The factory below binds a window to this data, so it is held by a shared pointer and the
    // lambda keeps a share of its own.
    auto groups = std::make_shared<Groups>();
    CheckWindowsFit({{"drzewo z kolumnami",
                      [groups]() -> std::unique_ptr<QWidget> {
                          auto v = std::make_unique<TDBTreeViewer>();
                          v->setWindowTitle(QStringLiteral("Grupy towarów"));
                          v->SetFieldName_ID(QStringLiteral("GUID"));
                          v->SetFieldName_ParentID(QStringLiteral("ParentGUID"));
                          v->TV->Model()->SetStartMasterValue(QStringLiteral("ALL"));
                          v->SetFieldName_Display(QStringLiteral("Nazwa"));
                          v->SetDataSource(&groups->source);
                          v->SetColumns({{QStringLiteral("Nazwa"), QStringLiteral("Temat"), 160},
                                         {QStringLiteral("Data"), QString(), 90},
                                         {QStringLiteral("Osoba"), QString(), 90}});
                          v->TV->expandAll();
                          v->resize(380, 220);
                          return v;
                      },
                      "drzewo_danych"}},
                    opened);
}
