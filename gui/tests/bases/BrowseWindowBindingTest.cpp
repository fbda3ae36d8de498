// The browse window bound by its factories (an existing window, the log
// browser's pair), its help button and the drops on its grid, also handed
// over to the main window while merged.

#include "bases/F_DBChild.h"
#include "bases/JGuiApp.h"
#include "grids/F_GridList.h"
#include "grids/GridListDropTarget.h"

#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "support/ModalDriver.h"
#include "support/ScriptedScreen.h"
#include "ui/Button.h"
#include "support/Picture.h"

#include <QMimeData>
#include <QDropEvent>

namespace {

// An in-memory dataset of four towns with idn 1 to 4; the tests declare it before the shells and
// windows that point at it, so it is destroyed after them.
struct Towns {
    TClientDataSet ds;
    Towns()
    {
        ds.FieldDefs().Add(QStringLiteral("idn"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("nazwa"), ftString, 30);
        ds.CreateDataSet();
        int idn = 0;
        for (const char *name : {"Gdańsk", "Kraków", "Łódź", "Poznań"})
            ds.AppendRecord({++idn, QString::fromUtf8(name)});
        // Puts the cursor on Gdańsk, whatever row the appends left it on.
        ds.First();
    }
};

// A window that notes the order of its binding hooks and keeps its drops.
class LogWindow : public TFDBChild {
public:
    // The text is built during the call, so it keeps the LogValue of that moment; a value assigned
    // after binding would show up here as a different number.
    void ShellChanged() override { Steps << QStringLiteral("ShellChanged %1").arg(LogValue); }
    void AfterBindShell() override
    {
        // Tolerates a missing shell by leaving the name empty, so a failed binding shows up as a
        // text difference and not as a crash.
        Steps << QStringLiteral("AfterBindShell %1 %2").arg(LogValue).arg(Shell() ? Shell()->objectName() : QString());
    }
    int HandleDrop(const QMimeData *dropped, Qt::DropAction, const QPoint &) override
    {
        // Keeps the text only, in order of arrival; the action and the position play no part in
        // these tests.
        Dropped << dropped->text();
        return 1;
    }
    QStringList Steps, Dropped;
};

// Sends a drop of the text onto the widget at its centre; whether it was taken.
bool dropText(QWidget *target, const QString &text)
{
    // The events hold only a pointer to this object, so it has to outlive both of them.
    QMimeData data;
    data.setText(text);
    const QPoint at = target->rect().center();
    // A drop follows only an accepted drag enter, as in a real drag; a widget that refuses the
    // enter gives false and is never sent the drop.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

}   // namespace

using BrowseWindowBinding = ScriptedScreenTest;

TEST_F(BrowseWindowBinding, TheLogBrowsersPairGivesTheValueBeforeBindingAndNamesItsOwnShell)
{
    Towns t;
    // No shell is passed in, only the dataset and the log value 7. The factory has to make a shell
    // itself, which is the one named in the second step below.
    std::unique_ptr<TFDBChild> made(CreateLogBrowseWindow(
        60001, &t.ds, [] { return new LogWindow; }, TFDBChild::bmClose, true, 7, nullptr));
    // The cast holds because the lambda handed to the factory makes a LogWindow.
    auto *w = static_cast<LogWindow *>(made.get());
    EXPECT_EQ(w->Steps, (QStringList{QStringLiteral("ShellChanged 7"), QStringLiteral("AfterBindShell 7 zobaczymy")}));
    ASSERT_NE(w->Shell(), nullptr);
    EXPECT_EQ(w->Shell()->GetDataSet(), &t.ds);
    // The window and its grid frame each have a data source, and both have to reach the same
    // dataset.
    EXPECT_EQ(w->DS->DataSet(), &t.ds);
    EXPECT_EQ(w->FGL->DS->DataSet(), &t.ds);

    // The modal form: titled, answered by its close button; the help button
    // stays hidden even over a shell naming a help page.
    TClientDataSetBrowseShell shell;
    shell.SetDataSet(&t.ds);
    shell.HelpPageName = QStringLiteral("Dziennik_zdarzeń");
    // Starts as the failing value: if the handler never runs or finds no window, the check for a
    // hidden button fails.
    bool helpShown = true;
    QString title;
    // Registered before the modal call, which does not return until the form is closed; the click
    // at the end of the handler is what closes it.
    WhenModalShown([&](QWidget *dialog) {
        auto *window = dialog->findChild<LogWindow *>();
        helpShown = window && window->btnPomoc->isVisible();
        title = window ? window->Title() : QString();
        window->BtnOk->click();
    });
    // The dataset argument is null, so the rows come from the shell. In bmClose mode the click on
    // BtnOk is answered with mrCancel.
    EXPECT_EQ(ShowLogBrowseWindowModal(60001, nullptr, [] { return new LogWindow; }, TFDBChild::bmClose, false, 0,
                                       &shell, QStringLiteral("Dziennik zdarzeń")),
              mrCancel);
    EXPECT_FALSE(helpShown);
    EXPECT_EQ(title, QStringLiteral("Dziennik zdarzeń"));
}

TEST_F(BrowseWindowBinding, TheModalBrowseWindowOffersHelpOnlyWhenTheShellNamesAPage)
{
    Towns t;
    TClientDataSetBrowseShell shell;
    shell.SetDataSet(&t.ds);
    for (const QString &page : {QString(), QStringLiteral("Kartoteka_miast")}) {
        SCOPED_TRACE(page.toStdString());
        shell.HelpPageName = page;
        // Starts as the opposite of what is expected, true for the empty page and false for the
        // named one, so a round whose handler did not run cannot pass.
        bool helpShown = !page.isEmpty() ? false : true;
        bool opens = false;
        WhenModalShown([&](QWidget *dialog) {
            auto *window = dialog->findChild<TFDBChild *>();
            helpShown = window->btnPomoc->isVisible();
            // Asked while the form is still open; its answer has to agree with the button's
            // visibility in both rounds.
            opens = window->OpenShellHelp();
            if (!page.isEmpty())
                SavePicture(dialog, QStringLiteral("browse-modal-help.png"));
            window->BtnOk->click();
        });
        ShowBrowseWindowModal(5017, nullptr, {}, TFDBChild::bmChoice, false, &shell, QStringLiteral("Miasta"));
        EXPECT_EQ(helpShown, !page.isEmpty());
        EXPECT_EQ(opens, !page.isEmpty());
    }
}

TEST_F(BrowseWindowBinding, AnExistingWindowIsBoundWithoutItsEditActionsAndStaysTheCallers)
{
    Towns t;
    // The shell starts over this second dataset, so finding t.ds in it afterwards proves that the
    // call rebound it.
    Towns other;
    TClientDataSetBrowseShell shell;
    shell.SetDataSet(&other.ds);
    // Lives on the stack and is read again after the call, so the call must neither delete it nor
    // take ownership.
    TFDBChild window;
    // Switched on first, so that finding the edit action hidden in the modal form is the work of
    // the binding and not a default.
    window.SetEditActionsVisible(true);
    bool boundWhileShown = false;
    WhenModalShown([&](QWidget *dialog) {
        // Gathered in one flag while the form is open, because these states belong to the time of
        // showing; the lasting ones are checked after the return.
        boundWhileShown = window.Shell() == &shell && window.DS->DataSet() == &t.ds &&
                          window.BtnOk->text() == QStringLiteral("OK") && !window.ActionExecuteEdit->isVisible();
        SavePicture(dialog, QStringLiteral("browse-existing.png"));
        window.BtnOk->click();
    });
    // In bmConfirm mode the expected result is 0 even though BtnOk was clicked, so 0 does not mean
    // here that the form was cancelled.
    EXPECT_EQ(ShowBrowseWindowExisting(5017, &t.ds, &window, TFDBChild::bmConfirm, true, &shell,
                                       QStringLiteral("Miasta")),
              0);
    EXPECT_TRUE(boundWhileShown);
    EXPECT_EQ(shell.GetDataSet(), &t.ds);
    EXPECT_EQ(window.SysId(), 5017);
    EXPECT_EQ(window.Title(), QStringLiteral("Miasta"));
}

// Drops reach HandleDrop only in a window that takes them; merged, the main
// window hands its drops to the same place until another window is activated.
TEST_F(BrowseWindowBinding, DropsGoToTheWindowAndThroughTheMainWindowWhileMerged)
{
    Towns t;
    TClientDataSetBrowseShell shell;
    shell.SetDataSet(&t.ds);

    LogWindow alone;
    alone.SetShell(&shell);
    alone.resize(600, 400);
    alone.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(dropText(alone.GL->viewport(), QStringLiteral("faktura.pdf"))) << "not enabled: no drops";
    alone.hide();
    // Set between hide and show: the test expects the grid to take drops from the next showing on.
    alone.DropTargetEnabled = true;
    alone.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dropText(alone.GL->viewport(), QStringLiteral("faktura.pdf")));
    EXPECT_EQ(alone.Dropped, QStringList{QStringLiteral("faktura.pdf")});
    alone.hide();
    EXPECT_FALSE(alone.GL->viewport()->acceptDrops()) << "hidden and not merged: revoked";

    TParentAppForm main;
    auto *merged = new LogWindow;
    merged->DropTargetEnabled = true;
    merged->SetShell(&shell);
    main.resize(900, 560);
    main.show();
    // Still false although the merged window already has its flag set; only activating the window
    // hands its drops over.
    EXPECT_FALSE(main.acceptDrops());
    main.ActivateForm(merged);
    QCoreApplication::processEvents();
    // The main window holds the very target object of the merged frame, which is why the two drops
    // below, sent to different widgets, end up in one list in order.
    ASSERT_EQ(main.DropTarget(), merged->FGL->DropTarget);
    EXPECT_TRUE(dropText(&main, QStringLiteral("umowa.odt")));
    EXPECT_TRUE(dropText(merged->GL->viewport(), QStringLiteral("zdjęcie.jpg")));
    EXPECT_EQ(merged->Dropped, (QStringList{QStringLiteral("umowa.odt"), QStringLiteral("zdjęcie.jpg")}));

    // This window leaves DropTargetEnabled alone, so activating it has to clear the target of the
    // previous window and not keep it.
    auto *plain = new TFDBChild;
    main.ActivateForm(plain);
    EXPECT_EQ(main.DropTarget(), nullptr);
    EXPECT_FALSE(main.acceptDrops());
    EXPECT_FALSE(dropText(&main, QStringLiteral("umowa.odt")));
    // Both windows were made with new and are deleted here, while the main window and the shell
    // are still alive.
    delete plain;
    delete merged;
}
