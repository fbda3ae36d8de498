// The child window: the switch from the classic report buttons to the
// presenter buttons, the choice of a report, the classic report menu, the
// placement per window class, node and version, the modal show and the
// parts that follow the merge.

#include "bases/F_Child.h"

#include "controls/ControlBox.h"
#include "controls/LeftMainPanel.h"
#include "support/ModalDriver.h"
#include "support/ScriptedScreen.h"
#include "ui/Button.h"
#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {
// A window that records the reports it is asked to run and its hooks.
class Window : public TFChild {
public:
    // The object name is the stem of the placement key: with node 1000 it gives
    // FDBCKontrahent1000. Windows that are to share a placement need the same name here.
    explicit Window(const QString &name = QStringLiteral("FDBCKontrahent")) { setObjectName(name); }
    // The overrides only write to Log and do not call the base class, so no report is run. The
    // tests compare these texts exactly, such as "report 2 kind 1".
    void ExecuteReportById(int id, int kind, const Variant &) override
    {
        Log << QStringLiteral("report %1 kind %2").arg(id).arg(kind);
    }
    void ExecuteReport(TPresentMode mode) override { Log << QStringLiteral("classic %1").arg(int(mode)); }
    void ReportMenuItemClick(QAction *item) override { Log << QStringLiteral("item %1").arg(item->data().toInt()); }
    void InitChild() override { Log << QStringLiteral("InitChild"); }
    void FirstShow() override { Log << QStringLiteral("FirstShow"); }
    void Activated() override { Log << QStringLiteral("Activated"); }
    void Shown() override { Log << QStringLiteral("Shown"); }
    QStringList Log;
};

// Whether the tool bar offers the button (its item there is visible).
bool onBar(QToolButton *button)
{
    // The button has to sit directly in a tool bar. A tool bar shows or hides a widget through the
    // action that holds it, and that action's visibility can be read before the window is shown,
    // when the button's own isVisible would still be false.
    auto *bar = qobject_cast<QToolBar *>(button->parentWidget());
    for (QAction *item : bar->actions())
        if (bar->widgetForAction(item) == button)
            return item->isVisible();
    // A button for which the bar holds no action counts as not offered.
    return false;
}

// The station settings in memory.
struct MemoryStore {
    QMap<QString, QByteArray> Values;
    MemoryStore()
    {
        // Both functions capture this object, so a store must outlive the windows that use it:
        // declare it before them.
        WindowStateStore().Read = [this](const QString &key) { return Values.value(key); };
        WindowStateStore().Write = [this](const QString &key, const QByteArray &value) { Values[key] = value; };
    }
    // Puts back an empty store, since the functions set above would point to a destroyed object.
    ~MemoryStore() { WindowStateStore() = TWindowStateStore(); }
};
}   // namespace

using FChildTest = ScriptedScreenTest;

TEST_F(FChildTest, FourEntriesKeepTheClassicButtonsAndAFifthSwitchesToThePresenterButtons)
{
    Window w;
    // An entry is one report for one kind. This report alone makes four of them (general, print,
    // preview and mail), the most that still keeps the classic buttons.
    w.PresenterItems->AddReport(QStringLiteral("Kartoteka"), QString(), 1, pkGeneral | pkPrint | pkPreview | pkMail,
                                QString(), -1, true);
    w.Initialize();
    EXPECT_FALSE(w.PresenterButtons());
    EXPECT_TRUE(onBar(w.PrintBtn));
    EXPECT_TRUE(onBar(w.PreviewBtn));
    EXPECT_TRUE(onBar(w.SendMailBtn));
    EXPECT_FALSE(onBar(w.paPrintBtn));
    EXPECT_EQ(w.ActionvptPrint->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));

    // A second print report: five entries in all.
    w.PresenterItems->AddReport(QStringLiteral("Saldo"), QString(), 2, pkPrint, QString());
    // The report was added after Initialize, so the menus have to be filled again before the new
    // count takes effect.
    w.FillReportMenus();
    EXPECT_TRUE(w.PresenterButtons());
    EXPECT_FALSE(onBar(w.PrintBtn));
    EXPECT_FALSE(onBar(w.PreviewBtn));
    EXPECT_FALSE(onBar(w.SendMailBtn));
    EXPECT_FALSE(w.ActionvptPrint->isVisible());
    // Print: two entries, a drop-down of them; preview and e-mail: one, plain.
    EXPECT_TRUE(onBar(w.paPrintBtn));
    EXPECT_EQ(w.paPrintBtn->menu(), w.PMpaPrint);
    // Kartoteka and Saldo both print, hence two entries. Saldo has no preview or mail, so those
    // buttons have one entry each and need no menu.
    EXPECT_EQ(w.PMpaPrint->actions().size(), 2);
    EXPECT_TRUE(onBar(w.paPreviewBtn));
    EXPECT_EQ(w.paPreviewBtn->menu(), nullptr);
    EXPECT_TRUE(onBar(w.paSendMailBtn));
    EXPECT_EQ(w.miPaPrint->actions().size(), 2) << "the menu item holds the entries too";
    // The keys move with the commands: no two of them share one.
    EXPECT_EQ(w.ActionPaPrint->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_TRUE(w.ActionvptPrint->shortcut().isEmpty());
    // The window's print command stays hidden whatever its table says.
    w.UpdatePresentAction(w.ActionvptPrint, nullptr, vptPrint, false);
    EXPECT_FALSE(w.ActionvptPrint->isVisible());
}

TEST_F(FChildTest, AKindWithoutEntriesHasNoPresenterButton)
{
    Window w;
    // Five reports of one kind pass the limit just as a mix of kinds does, so the presenter
    // buttons are on while preview and mail have nothing to offer.
    for (int n = 1; n <= 5; ++n)
        w.PresenterItems->AddReport(QStringLiteral("Raport %1").arg(n), QString(), n, pkPrint, QString());
    w.Initialize();
    EXPECT_TRUE(onBar(w.paPrintBtn));
    EXPECT_FALSE(onBar(w.paPreviewBtn));
    EXPECT_FALSE(onBar(w.paSendMailBtn));
    EXPECT_FALSE(w.ActionPaSendMail->isVisible());
    EXPECT_FALSE(w.miSendMail->isVisible());
}

// More than four entries: print asks the user among the available print
// entries, takes the only one without asking, and cancelling prints nothing.
TEST_F(FChildTest, PrintChoosesAmongThePresenterEntries)
{
    Window w;
    // Three kinds here and two in the next report make five entries, one more than the classic
    // buttons allow.
    w.PresenterItems->AddReport(QStringLiteral("Kartoteka"), QString(), 1, pkPrint | pkPreview | pkMail, QString());
    w.PresenterItems->AddReport(QStringLiteral("Saldo"), QString(), 2, pkPrint | pkPreview, QString());
    w.Initialize();

    // No answer has been set for the screen, which counts as cancelling. The log already holds
    // InitChild, so it is filtered for reports instead of being checked for empty.
    w.ExecutePrint();
    EXPECT_TRUE(w.Log.filter(QStringLiteral("report")).isEmpty()) << "cancelled: nothing is printed";
    EXPECT_EQ(screen->Calls.filter(QStringLiteral("ChoosePrintReport")).size(), 1);

    // The answer is the report's id, not its place in the list.
    screen->Values = {Variant(2)};
    w.ExecutePrint();
    EXPECT_EQ(w.Log.last(), QStringLiteral("report 2 kind 1"));

    // Report 2 is switched off for printing only, which leaves report 1 as the one print entry.
    w.PresenterItems->SetReportEnabled(false, 2, pkPrint);
    screen->Calls.clear();
    w.ExecutePrint();
    EXPECT_EQ(w.Log.last(), QStringLiteral("report 1 kind 1"));
    EXPECT_TRUE(screen->Calls.isEmpty()) << "one available entry runs without asking";

    // Only Kartoteka was added for mail, so it is sent without a choice.
    w.ExecuteSendMail();
    EXPECT_EQ(w.Log.last(), QStringLiteral("report 1 kind 4"));
}

TEST_F(FChildTest, UpToFourEntriesPrintTheClassicWay)
{
    Window w;
    w.PresenterItems->AddReport(QStringLiteral("Kartoteka"), QString(), 1, pkPrint | pkPreview, QString());
    // Initialize was not called, yet the log starts with InitChild: the first command runs the
    // setup itself. The preview after it adds no second InitChild.
    w.ExecutePrint();
    w.ExecutePreview();
    EXPECT_EQ(w.Log, (QStringList{QStringLiteral("InitChild"), QStringLiteral("classic %1").arg(int(pmPrint)),
                                  QStringLiteral("classic %1").arg(int(pmPreview))}));
}

TEST_F(FChildTest, TheClassicReportMenuCallsTheWindowAndMarksItsDefault)
{
    Window w;
    w.Initialize();
    EXPECT_EQ(w.PrintBtn->menu(), nullptr) << "an empty menu drops nothing down";
    // The data of a menu item is its report id; the click, the default mark and the choice all go
    // by it.
    w.PopupMenuReports->addAction(QStringLiteral("Lista"))->setData(1);
    QMenu *more = w.PopupMenuReports->addMenu(QStringLiteral("Zestawienia"));
    more->addAction(QStringLiteral("Roczne"))->setData(7);
    EXPECT_TRUE(w.ReportMenuChanged());
    EXPECT_EQ(w.PrintBtn->menu(), w.PopupMenuReports);
    // The default is set before the wiring, which marks it in bold. Item 7 sits in a submenu, so
    // submenus have to be searched too.
    w.SetDefaultReportId(7);
    w.WireReportMenu();
    // The wiring takes note of the menu as it is now, so it no longer counts as changed.
    EXPECT_FALSE(w.ReportMenuChanged());
    EXPECT_TRUE(more->actions()[0]->font().bold());
    EXPECT_FALSE(w.PopupMenuReports->actions()[0]->font().bold());
    more->actions()[0]->trigger();
    w.WireReportMenu();   // wiring twice calls the window once per click
    w.PopupMenuReports->actions()[0]->trigger();
    EXPECT_EQ(w.Log.filter(QStringLiteral("item")), (QStringList{QStringLiteral("item 7"), QStringLiteral("item 1")}));

    // Two items: the user chooses; the title names the window.
    w.SetCaption(QStringLiteral("Kontrahenci"));
    screen->Values = {Variant(1)};
    ASSERT_TRUE(w.ChooseReport());
    EXPECT_EQ(w.ChosenReportId, 1);
    EXPECT_EQ(screen->Calls.last(), QStringLiteral("ChoosePrintReport:Wybór raportu do wydruku...Kontrahenci"));
    // The one scripted answer was used up by the first call, so this one is cancelled.
    EXPECT_FALSE(w.ChooseReport()) << "cancelled";
}

TEST_F(FChildTest, ChoosingAReportWithoutAMenu)
{
    Window w;
    w.SetDefaultReportId(3);
    ASSERT_TRUE(w.ChooseReport());
    EXPECT_EQ(w.ChosenReportId, 3) << "neither menu nor list: the default report";
    // The list holds pairs of name and id split by semicolons, so the answer 1 stands for Karta.
    // With a list present the user is asked and the default 3 no longer decides.
    w.ReportListText = QStringLiteral("Lista=0;Karta=1");
    screen->Values = {Variant(1)};
    ASSERT_TRUE(w.ChooseReport());
    EXPECT_EQ(w.ChosenReportId, 1);
    // With nobody to ask, the choice fails and does not fall back to the default report.
    Services::Install<TScreenApplication>(nullptr);
    EXPECT_FALSE(w.ChooseReport()) << "without the screen service";
}

// The key is "FChild/" and the window's name with its node (and version),
// so one class keeps one placement per node; the left panel's state goes
// with it.
TEST_F(FChildTest, PlacementIsKeptPerWindowClassNodeAndVersion)
{
    // Declared before every window, so it is destroyed last and the windows can still write to it
    // on their way out.
    MemoryStore store;
    {
        Window w;
        w.SetSysId(1000);
        EXPECT_EQ(w.PlacementPath(), QStringLiteral("FDBCKontrahent1000"));
        EXPECT_EQ(w.PlacementKey(), QStringLiteral("FChild/FDBCKontrahent1000"));
        w.SetPlacementVersion(3);
        EXPECT_EQ(w.PlacementPath(), QStringLiteral("FDBCKontrahent1000VER3"));
        // Version 0 takes the suffix off again, so this window is stored under
        // FChild/FDBCKontrahent1000, the key checked below.
        w.SetPlacementVersion(0);
        w.show();
        w.LMP->show();
        EXPECT_TRUE(w.ShowOwnLeftPanel()) << "the panel's visibility reaches the window";
        w.LMP->resize(222, w.LMP->height());
        // The sizes are set after the show, and by the end of the block they are in the store.
        w.resize(640, 430);
    }
    {
        Window other;
        other.SetSysId(2000);
        // The left panel is not shown here, so node 2000 stores FALSE for it while node 1000
        // stores TRUE.
        other.show();
    }
    EXPECT_TRUE(store.Values.contains(QStringLiteral("FChild/FDBCKontrahent1000")));
    EXPECT_TRUE(store.Values.contains(QStringLiteral("FChild/FDBCKontrahent2000")));
    EXPECT_EQ(store.Values.value(QStringLiteral("FChild/FDBCKontrahent1000/LMP.Visible")), "TRUE");
    EXPECT_EQ(store.Values.value(QStringLiteral("FChild/FDBCKontrahent2000/LMP.Visible")), "FALSE");

    Window again;
    // This window is never shown: giving it the node is enough to bring back the panel and the
    // size.
    again.SetSysId(1000);
    EXPECT_FALSE(again.LMP->isHidden());
    EXPECT_TRUE(again.ShowOwnLeftPanel());
    EXPECT_EQ(again.LMP->width(), 222);
    EXPECT_EQ(again.size(), QSize(640, 430));
    Window elsewhere;
    elsewhere.SetSysId(2000);
    EXPECT_TRUE(elsewhere.LMP->isHidden());
}

TEST_F(FChildTest, TheFirstShowLoadsOnceAndTheSetupRunsOnce)
{
    Window w;
    w.show();
    w.hide();
    w.show();
    // The whole log is compared, so the second show adds nothing and a plain show calls neither
    // Activated nor Shown.
    EXPECT_EQ(w.Log, (QStringList{QStringLiteral("InitChild"), QStringLiteral("FirstShow")}));
    EXPECT_FALSE(w.FirstShowPending());
}

TEST_F(FChildTest, AModalShowHasItsOkCancelBoxAndAnswersTheResult)
{
    Window w;
    EXPECT_TRUE(w.CBDialog->isHidden());
    // Starts as false so that the test fails if the callback below never runs.
    bool boxShown = false;
    // The callback has to be set up first, because ShowModal does not return until the window is
    // closed; the click on OK inside it is what ends the call.
    WhenModalShown([&](QWidget *dialog) {
        boxShown = w.CBDialog->isVisible() && w.window() == dialog;
        // Saving a picture does not create folders, so the path is made first.
        QDir().mkpath(QStringLiteral(TARNIK_ARTIFACTS_DIR));
        dialog->grab().save(QStringLiteral(TARNIK_ARTIFACTS_DIR "/child_window_modal.png"));
        w.BtnOk->click();
    });
    EXPECT_EQ(w.ShowModal(), mrOk);
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(w.Log.filter(QRegularExpression(QStringLiteral("Activated|Shown"))),
              (QStringList{QStringLiteral("Activated"), QStringLiteral("Shown")}));
    // During the modal show the window sat inside the dialog, as window() showed above; afterwards
    // it must stand alone again.
    EXPECT_TRUE(w.isWindow()) << "the window is its own again";
    EXPECT_TRUE(w.CBDialog->isHidden());

    // Closing without OK answers mrCancel. The second show also proves that the window can be
    // shown modally more than once.
    WhenModalShown([&](QWidget *) { w.ActionClose->trigger(); });
    EXPECT_EQ(w.ShowModal(), mrCancel);
}

TEST_F(FChildTest, MergedTheWindowLendsItsPartsAndOffersTheSystemTree)
{
    TParentAppForm main;
    auto *w = new Window;
    EXPECT_FALSE(w->ActionShowSysTree->isVisible()) << "alone: no system tree";
    EXPECT_TRUE(w->MenuPlik->menuAction()->isVisible());
    main.ActivateForm(w);
    EXPECT_TRUE(w->Merged());
    EXPECT_TRUE(w->ActionShowSysTree->isVisible());
    // File and Options give way to the main window's menus while merged, but Edit stays because it
    // belongs to this window.
    EXPECT_FALSE(w->MenuPlik->menuAction()->isVisible());
    EXPECT_FALSE(w->MenuOpcje->menuAction()->isVisible());
    EXPECT_TRUE(w->MenuEdycja->menuAction()->isVisible());
    EXPECT_EQ(w->CB->parentWidget(), &main) << "the tool bar is lent";
    EXPECT_TRUE(main.menuBar()->actions().contains(w->MenuWidok->menuAction()));
    // The panel's starting state is not assumed; the test only checks that the command reverses
    // it.
    const bool own = main.UseOwnLeftPanel();
    w->ActionShowSysTree->trigger();
    EXPECT_NE(main.UseOwnLeftPanel(), own);
    EXPECT_EQ(w->ActionShowSysTree->isChecked(), main.UseOwnLeftPanel());
    main.resize(900, 560);
    main.show();
    QCoreApplication::processEvents();
    main.grab().save(QStringLiteral(TARNIK_ARTIFACTS_DIR "/child_window_merged.png"));
    // The window is deleted while main still exists, so its lent tool bar and menus are withdrawn
    // from a living main window.
    delete w;
}
