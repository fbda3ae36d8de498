// The record commands of a browse window that offers them: the grid's menu
// opens with them, Enter and a double click on a row edit it, Insert adds
// and Delete deletes; a window that does not offer them, a choice window's
// Enter and an empty register run none. The error context of the window's
// show ends with the show.

#include "bases/F_DBChild.h"
#include "grids/F_GridList.h"
#include "grids/JDBGrid.h"

#include "db/ClientDataSet.h"
#include "support/ScriptedScreen.h"

#include <QMenu>
#include <QTest>

namespace {

struct RecordTowns {
    TClientDataSet ds;
    explicit RecordTowns(bool rows = true)
    {
        ds.FieldDefs().Add(QStringLiteral("idn"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("nazwa"), ftString, 30);
        ds.CreateDataSet();
        if (rows)
            for (const char *name : {"Gdańsk", "Kraków", "Łódź"})
                ds.AppendRecord({ds.RecordCount() + 1, QString::fromUtf8(name)});
        ds.First();
    }
};

class RecordWindow : public TFDBChild {
public:
    explicit RecordWindow(bool offers)
    {
        if (offers)
            EnableEditPresents();
    }
    void ExecuteNew() override { Ran << QStringLiteral("nowa"); }
    void ExecuteEdit() override { Ran << QStringLiteral("edycja"); }
    void ExecuteDelete() override { Ran << QStringLiteral("usuń"); }
    QStringList Ran;
};

std::unique_ptr<RecordWindow> shown(RecordTowns &t, bool offers, int mode = TFDBChild::bmClose)
{
    std::unique_ptr<RecordWindow> w(static_cast<RecordWindow *>(
        CreateBrowseWindow(0, &t.ds, [offers] { return new RecordWindow(offers); }, mode, true, nullptr)));
    w->resize(640, 400);
    w->show();
    QCoreApplication::processEvents();
    return w;
}

void pressOnGrid(RecordWindow &w, Qt::Key key)
{
    w.GL->setFocus();
    QTest::keyClick(w.GL, key);
}

}   // namespace

using BrowseRecordCommands = ScriptedScreenTest;

TEST_F(BrowseRecordCommands, KeysTheMenuAndADoubleClickRunTheOfferedCommands)
{
    RecordTowns t;
    auto w = shown(t, true);
    EXPECT_TRUE(screen->ErrorProcess.isEmpty()) << "the show's error context ends with the show";

    const QList<QAction *> menu = w->FGL->PopupMenuGrid->actions().mid(0, 4);
    EXPECT_EQ(menu, (QList<QAction *>{w->ActionvprNew, w->ActionvptEdit, w->ActionvptDelete, w->ActionEditorProperties}));
    w->UpdatePresentAction(w->ActionvprNew, w.get(), vprNew, false);
    EXPECT_TRUE(w->ActionvprNew->isVisible() && w->ActionvprNew->isEnabled());

    pressOnGrid(*w, Qt::Key_Return);
    pressOnGrid(*w, Qt::Key_Insert);
    pressOnGrid(*w, Qt::Key_Delete);
    int shown = 0;
    while (shown < w->GL->model()->columnCount() && w->GL->isColumnHidden(shown))
        ++shown;
    const QModelIndex cell = w->GL->model()->index(1, shown);
    QTest::mouseDClick(w->GL->viewport(), Qt::LeftButton, Qt::NoModifier, w->GL->visualRect(cell).center());
    EXPECT_EQ(w->Ran, (QStringList{QStringLiteral("edycja"), QStringLiteral("nowa"), QStringLiteral("usuń"),
                                   QStringLiteral("edycja")}));
}

TEST_F(BrowseRecordCommands, NothingRunsWhereTheWindowOffersNoCommandOrThereIsNoRow)
{
    {
        RecordTowns t;
        auto w = shown(t, false);
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Insert, Qt::Key_Delete})
            pressOnGrid(*w, key);
        EXPECT_TRUE(w->Ran.isEmpty()) << w->Ran.join(u',').toStdString();
        EXPECT_FALSE(w->ActionvprNew->isVisible());
    }
    {
        // In a choice window Enter is the choice's.
        RecordTowns t;
        auto w = shown(t, true, TFDBChild::bmChoice);
        pressOnGrid(*w, Qt::Key_Return);
        EXPECT_TRUE(w->Ran.isEmpty());
    }
    {
        // An empty register: a new record only.
        RecordTowns t(false);
        auto w = shown(t, true);
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Delete, Qt::Key_Insert})
            pressOnGrid(*w, key);
        EXPECT_EQ(w->Ran, QStringList{QStringLiteral("nowa")});
    }
}
