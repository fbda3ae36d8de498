#include "records/EEditRecord.h"

#include "grids/JDBGrid.h"
#include "db/ClientDataSet.h"
#include "support/ModalDriver.h"
#include "ui/Button.h"
#include "ui/DataSetTableModel.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include "support/Picture.h"

#include <gtest/gtest.h>

namespace {

struct Goods {
    TClientDataSet ds;
    explicit Goods(bool logChanges)
    {
        ds.FieldDefs().Add(QStringLiteral("idn"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("nazwa"), ftString, 40);
        ds.FieldDefs().Add(QStringLiteral("ilosc"), ftInteger);
        ds.SetLogChanges(logChanges);
        ds.CreateDataSet();
        ds.FieldByName(QStringLiteral("nazwa"))->SetDisplayLabel(QStringLiteral("Nazwa towaru"));
        ds.FieldByName(QStringLiteral("ilosc"))->SetDisplayLabel(QStringLiteral("Ilość"));
        ds.AppendRecord({1, QStringLiteral("Wkręt do drewna"), 10});
        ds.AppendRecord({2, QStringLiteral("Śruba ocynkowana M8"), 25});
        ds.AppendRecord({3, QStringLiteral("Podkładka"), 40});
        ds.SetRecNo(2);
        ds.MergeChangeLog();
    }
    QString name() const { return ds.FieldByName(QStringLiteral("nazwa"))->AsString(); }
};

// Types a value into the current row's cell of the column, as the grid's
// editor would hand it over.
bool typeInto(TEEditRecord *dialog, const QString &field, const QString &text)
{
    TGridList *grid = dialog->Grid;
    const int column = grid->ColumnIndexByFieldName(field);
    return grid->model()->setData(grid->model()->index(grid->CurrentRow(), column), text, Qt::EditRole);
}

TEST(RecordEditor, ClosedDataSetShowsNothing)
{
    TClientDataSet closed;
    EXPECT_FALSE(ExecuteRecordEditor(&closed, QStringLiteral("Towary")));
    EXPECT_FALSE(ExecuteRecordEditor(nullptr, QStringLiteral("Towary")));
    EXPECT_FALSE(ExecuteRecordEditorShell(nullptr, QStringLiteral("Towary"), false));
}

TEST(RecordEditor, SaveKeepsTheTypedValue)
{
    Goods g(false);
    bool shown = false;
    WhenModalShown([&](QWidget *w) {
        auto *dialog = qobject_cast<TEEditRecord *>(w);
        ASSERT_NE(dialog, nullptr);
        shown = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Towary...rekord 2 z 3"));
        EXPECT_EQ(dialog->LabelStatus->text(), QStringLiteral("Pozycja 2 z 3"));
        EXPECT_TRUE(typeInto(dialog, QStringLiteral("nazwa"), QStringLiteral("Śruba M10")));
        EXPECT_EQ(g.ds.State(), dsEdit);
        EXPECT_TRUE(SavePicture(dialog, QStringLiteral("record_editor.png")));
        dialog->BtnOk->click();
    });
    EXPECT_TRUE(ExecuteRecordEditor(&g.ds, QStringLiteral("Towary")));
    EXPECT_TRUE(shown);
    EXPECT_EQ(g.ds.State(), dsBrowse);
    EXPECT_EQ(g.ds.RecNo(), 2);
    EXPECT_EQ(g.name(), QStringLiteral("Śruba M10"));
}

// A row being added is shown as the next one after the stored rows, in an
// empty list as well, never with the dataset's "no record" number.
TEST(RecordEditor, ANewRowIsShownAsTheNextPosition)
{
    const struct {
        bool empty;
        const char *title, *status;
    } cases[] = {{false, "Towary...rekord 4 z 4", "Pozycja 4 z 4"}, {true, "Towary...rekord 1 z 1", "Pozycja 1 z 1"}};
    for (const auto &c : cases) {
        Goods g(false);
        if (c.empty)
            g.ds.EmptyDataSet();
        g.ds.Append();
        QString title, status;
        WhenModalShown([&](QWidget *w) {
            auto *dialog = qobject_cast<TEEditRecord *>(w);
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            status = dialog->LabelStatus->text();
            dialog->BtnCancel->click();
        });
        ExecuteRecordEditor(&g.ds, QStringLiteral("Towary"));
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        EXPECT_EQ(status, QString::fromUtf8(c.status));
    }
}

TEST(RecordEditor, CancelDropsTheRecordAndThePendingChanges)
{
    Goods g(true);
    g.ds.First();
    g.ds.Edit();
    g.ds.FieldByName(QStringLiteral("ilosc"))->SetAsInteger(11);
    g.ds.Post();   // a change pending before the editor opens
    g.ds.SetRecNo(2);
    ASSERT_EQ(g.ds.ChangeCount(), 1);
    WhenModalShown([&](QWidget *w) {
        auto *dialog = static_cast<TEEditRecord *>(w);
        EXPECT_TRUE(typeInto(dialog, QStringLiteral("nazwa"), QStringLiteral("Zmieniona")));
        dialog->ActionCancel->trigger();
        EXPECT_EQ(g.ds.State(), dsBrowse);
        dialog->BtnCancel->click();
    });
    EXPECT_FALSE(ExecuteRecordEditor(&g.ds, QStringLiteral("Towary")));
    EXPECT_EQ(g.name(), QStringLiteral("Śruba ocynkowana M8"));
    EXPECT_EQ(g.ds.ChangeCount(), 0);
    g.ds.First();
    EXPECT_EQ(g.ds.FieldByName(QStringLiteral("ilosc"))->AsInteger(), 10);
}

// Esc while the record is edited asks whether to keep it; without a screen
// to ask on the answer is Yes, so the record is saved.
TEST(RecordEditor, ClosingWhileEditingSavesOnYes)
{
    Goods g(false);
    WhenModalShown([&](QWidget *w) {
        auto *dialog = static_cast<TEEditRecord *>(w);
        EXPECT_TRUE(typeInto(dialog, QStringLiteral("ilosc"), QStringLiteral("30")));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_TRUE(ExecuteRecordEditor(&g.ds, QStringLiteral("Towary")));
    EXPECT_EQ(g.ds.FieldByName(QStringLiteral("ilosc"))->AsInteger(), 30);
}

TEST(RecordEditor, RefusedTextEnterAndExpand)
{
    Goods g(false);
    TEEditRecord dialog;
    dialog.Setup(&g.ds, nullptr, QStringLiteral("Towary"));
    dialog.show();
    QCoreApplication::processEvents();
    TGridList *grid = dialog.Grid;
    auto *model = static_cast<TDataSetTableModel *>(grid->model());
    QSignalSpy rejected(model, &TDataSetTableModel::EditRejected);
    EXPECT_FALSE(typeInto(&dialog, QStringLiteral("ilosc"), QStringLiteral("12a")));
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_EQ(g.ds.FieldByName(QStringLiteral("ilosc"))->AsInteger(), 25);
    EXPECT_FALSE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);   // not the current row
    g.ds.Cancel();

    grid->setCurrentIndex(model->index(grid->CurrentRow(), 0));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().column(), 1);   // Enter is Tab
    QTest::keyClick(grid, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(grid->currentIndex().column(), 1);

    const int collapsed = grid->height();
    dialog.ActionExpand->trigger();
    EXPECT_TRUE(dialog.Expanded());
    EXPECT_EQ(grid->height(), collapsed + TEEditRecord::ExpandHeight);
    EXPECT_EQ(dialog.ActionExpand->text(), QStringLiteral("Pokaż jeden wiersz"));
    dialog.ActionExpand->trigger();
    EXPECT_EQ(grid->height(), collapsed);
    EXPECT_TRUE(SaveLargePicture(&dialog, QStringLiteral("record_editor_large.png")));
}

}   // namespace
