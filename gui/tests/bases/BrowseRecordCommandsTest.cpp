// The record commands of a browse window that offers them: the grid's menu
// opens with them, Enter and a double click on a row edit it, Insert adds
// and Delete deletes; a window that does not offer them, a choice window's
// Enter and an empty register run none. The error context of the window's
// show ends with the show.

#include "bases/F_DBChild.h"
#include "bases/JGuiApp.h"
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

// The row menu (the grid's right click) holds the window's record commands,
// the window's own row commands (enabled by its menu's handlers, which run as
// it opens), the commands added to the frame's menu and the grid's own
// entries, each once; the window's "Dane" is a menu of its own where it is
// merged into a main window.
TEST_F(BrowseRecordCommands, TheRowMenuHoldsTheWindowsRowCommandsAndDataStandsAlone)
{
    RecordTowns t;
    auto w = shown(t, true);
    auto *own = w->PopupMenuGrid->addAction(QStringLiteral("Polecenie okna"));
    own->setEnabled(false);
    QObject::connect(w->PopupMenuGrid, &QMenu::aboutToShow, own, [own] { own->setEnabled(true); });
    auto *frames = w->FGL->PopupMenuGrid->addAction(QStringLiteral("Polecenie ramki"));
    w->FGL->PopupMenuGrid->addAction(own);
    QMenu *menu = w->FGL->BuildRowMenu();
    const QList<QAction *> entries = menu->actions();
    EXPECT_EQ(entries.mid(0, 4),
              (QList<QAction *>{w->ActionvprNew, w->ActionvptEdit, w->ActionvptDelete, w->ActionEditorProperties}));
    for (QAction *a : {own, frames, w->FGL->ActionShowAggregates, w->FGL->XEditExportFGridList})
        EXPECT_EQ(entries.count(a), 1) << a->text().toStdString();
    EXPECT_LT(entries.indexOf(own), entries.indexOf(frames));
    EXPECT_LT(entries.indexOf(frames), entries.indexOf(w->FGL->XEditExportFGridList));
    EXPECT_TRUE(own->isEnabled());
    // The frame's own settings stay in its settings menu only.
    EXPECT_FALSE(entries.contains(w->FGL->ActionShowIdnicatLP));
    delete menu;
    EXPECT_TRUE(w->MainMenu->Menus().contains(w->MenuDane));
    EXPECT_EQ(TMainMenu::GroupIndex(w->MenuDane), 100);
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
