/*
 * Exercises the merging of child forms into the main window. A child offers its menus, bars and
 * left panel through Contener(); ActivateForm takes them over, calls the child's hooks in a fixed
 * order and hands back what the previous child had lent. The history stores node ids, not forms,
 * so a step back executes a node, and the handler of that execution has to activate the matching
 * form. The fixture publishes the nodes before the tests activate anything, since captions and
 * history menus draw on them.
 */
#include "bases/JGuiApp.h"

#include "bases/AppCenter.h"
#include "bases/Places.h"
#include "controls/WinChldPanel.h"
#include "ui/AlignLayout.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QTest>
#include <QTreeWidget>
#include <stdexcept>

namespace {
// A merged child that logs the protocol's hooks and lends what it is given.
class MergedChild : public TFormMerge {
public:
    MergedChild(const QString &name, int sysId, QStringList *log) : m_name(name), m_log(log)
    {
        setObjectName(name);
        SetSysId(sysId);
        SetTitle(name);
        auto *body = new QLabel(QStringLiteral("Treść okna: %1").arg(name), this);
        body->setAlignment(Qt::AlignCenter);
        SetControlAlign(body, alClient);
    }
    // Creates the parts as children of this form and only then registers them in Contener(), so it
    // must run before ActivateForm, which reads them. This form stays their owner while they are
    // lent: a later switch is expected to bring them back to it as parent.
    void Lend(const QString &menuTitle, int groupIndex, const QString &tool, const QString &status)
    {
        Menus = new TMainMenu(this);
        Menus->AddMenu(menuTitle, groupIndex)->addAction(QStringLiteral("Nowa pozycja..."));
        Contener().MainMenu = Menus;
        Tools = new QToolBar(this);
        Tools->addAction(tool);
        // Hidden here, so that a bar found visible later was shown by the merge and not by the
        // form.
        Tools->hide();
        Contener().ToolBar = Tools;
        Status = new QStatusBar(this);
        Status->addWidget(new QLabel(status, Status));
        Status->hide();
        Contener().StatusBar = Status;
    }
    void Activated() override { log(QStringLiteral("Activated")); }
    void AfterActivated() override { log(QStringLiteral("AfterActivated")); }
    void Deactivated() override { log(QStringLiteral("Deactivated")); }
    void Shown() override { log(QStringLiteral("Shown")); }
    TFormMerge *PrepareForMerge() override
    {
        // Lets a test break the activation halfway, after it has begun but before the form is
        // embedded.
        if (FailEmbedding)
            throw std::runtime_error("embedding failed");
        return this;
    }

    TMainMenu *Menus = nullptr;
    QToolBar *Tools = nullptr;
    QStatusBar *Status = nullptr;
    bool FailEmbedding = false;

private:
    void log(const QString &hook)
    {
        // The log is optional: the picture tests pass null and record no hooks.
        if (m_log)
            m_log->append(m_name + QLatin1Char('.') + hook);
    }
    QString m_name;
    QStringList *m_log;
};

// Main window that writes its own activation hook into the same log as the children, so their
// relative order can be compared, and counts the calls of RightsChanged.
class Main : public TParentAppForm {
public:
    QStringList *Log = nullptr;
    int Rights = 0;

protected:
    void AfterActivateForm() override
    {
        if (Log)
            Log->append(QStringLiteral("AfterActivateForm"));
    }
    void RightsChanged() override { ++Rights; }
};

QStringList menuTitles(QMainWindow *window)
{
    QStringList titles;
    for (const QAction *a : window->menuBar()->actions())
        titles << a->text();
    return titles;
}

// Sets up four nodes, a main window with own menus in groups 0, 1 and 9, and a shared log. The
// children in the tests carry the ids 10 to 40 of these nodes, which is how a form finds its
// caption and its place in the history.
struct MergeFixture : ::testing::Test {
    QStringList log;
    TAppCenter centre;
    std::unique_ptr<Main> main = std::make_unique<Main>();
    void SetUp() override
    {
        const std::pair<int, const char *> nodes[] = {{10, "Kontrahenci"}, {20, "Towary"}, {30, "Faktury"}, {40, "Kasa"}};
        for (const auto &[id, caption] : nodes) {
            TAppNode *node = centre.AppItems()->Add();
            node->SetSysId(id);
            node->SetAppNodeMode(anmChild);
            node->SetCaption(QString::fromUtf8(caption));
            node->SetAction(new QAction(&centre));
        }
        SetCurrentAppItems(centre.AppItems());
        main->Log = &log;
        main->MainMenu()->AddMenu(QStringLiteral("&Plik"), 0);
        main->MainMenu()->AddMenu(QStringLiteral("&Edycja"), 1);
        main->MainMenu()->AddMenu(QStringLiteral("&Okno"), 9);
        main->ToolBarContainer()->addAction(QStringLiteral("Strona domowa"));
        main->StatusBar()->showMessage(QStringLiteral("Użytkownik: Jan Kowalski"));
        // Comes after the three AddMenu calls, so that the menu bar is built from the complete
        // set.
        main->MergeMenus();
    }
    void TearDown() override
    {
        // The window goes first, while the node list it works with is still published and the log
        // it points to still exists.
        main.reset();
        SetCurrentAppItems(nullptr);
    }
};
}   // namespace

TEST(FormMerge, MenusMergeByGroupIndex)
{
    // A child's group replaces the same group of the main window, and other groups are put in by
    // number. Here Faktura and Widok (1) push out Edycja (1), while Raporty (5) lands between them
    // and Okno (9).
    TMainMenu own, child;
    own.AddMenu(QStringLiteral("Plik"), 0);
    own.AddMenu(QStringLiteral("Edycja"), 1);
    own.AddMenu(QStringLiteral("Okno"), 9);
    child.AddMenu(QStringLiteral("Faktura"), 1);
    child.AddMenu(QStringLiteral("Widok"), 1);
    child.AddMenu(QStringLiteral("Raporty"), 5);
    QStringList titles;
    for (const QMenu *m : TMainMenu::Merge(&own, &child))
        titles << m->title();
    EXPECT_EQ(titles, (QStringList{"Plik", "Faktura", "Widok", "Raporty", "Okno"}));

    // A menu the form hides while merged leaves the main window's menu of its group.
    child.AddMenu(QStringLiteral("Plik formy"), 0)->menuAction()->setVisible(false);
    titles.clear();
    for (const QMenu *m : TMainMenu::Merge(&own, &child))
        titles << m->title();
    EXPECT_EQ(titles, (QStringList{"Plik", "Faktura", "Widok", "Raporty", "Okno"}));
}

TEST(FormMerge, HistoryKeepsEntriesAfterTheCurrentOne)
{
    // After 10, 20, 30 the current entry is 30, so two steps back reach 10 and the third has
    // nowhere to go and answers false.
    THistForm history;
    for (int id : {10, 20, 30})
        history.Add(id);
    EXPECT_TRUE(history.StepBack());
    EXPECT_TRUE(history.StepBack());
    EXPECT_FALSE(history.StepBack());
    EXPECT_EQ(history.Current(), 10);
    // Added while 10 is current: 20 and 30 are not cut off, the new id goes to the end and becomes
    // current. The second Add repeats the current id and leaves no duplicate.
    history.Add(40);
    history.Add(40);
    EXPECT_EQ(history.Entries(), (QList<int>{10, 20, 30, 40}));
    EXPECT_EQ(history.Current(), 40);
    EXPECT_FALSE(history.CanForward());
    history.StepBack();
    // While this flag is set Add is ignored. Without that, activating a form as part of a step
    // back would append it as a new visit.
    history.Navigating = true;
    history.Add(99);
    EXPECT_EQ(history.Count(), 4) << "nothing is added while navigating";
}

TEST_F(MergeFixture, ActivationProtocolAndHistory)
{
    MergedChild a(QStringLiteral("A"), 10, &log), b(QStringLiteral("B"), 20, &log), c(QStringLiteral("C"), 30, &log),
        d(QStringLiteral("D"), 40, &log);
    main->ActivateForm(&a);
    // Shown comes only with the first activation. Activating the form that is already active
    // repeats the other three hooks but not Shown, as the next check of the log confirms.
    EXPECT_EQ(log, (QStringList{"A.Shown", "AfterActivateForm", "A.Activated", "A.AfterActivated"}));
    EXPECT_TRUE(a.Merged());
    EXPECT_TRUE(a.FirstActivated());
    log.clear();
    main->ActivateForm(&a);
    EXPECT_EQ(log, (QStringList{"AfterActivateForm", "A.Activated", "A.AfterActivated"}));
    main->ActivateForm(&b);
    main->ActivateForm(&c);
    EXPECT_EQ(main->History().Entries(), (QList<int>{10, 20, 30}));

    // Back twice through the nodes, whose execution activates the form.
    centre.AppItemsExecute = [&](TAppCenter *, int id) {
        // Stands in for the application's node execution: it looks up the child by its SysId and
        // activates it, so ActivateForm runs inside HistoryBack. An id without a child here would
        // do nothing.
        for (MergedChild *f : {&a, &b, &c, &d})
            if (f->SysId() == id)
                main->ActivateForm(f);
    };
    main->HistoryBack();
    main->HistoryBack();
    EXPECT_EQ(main->ActiveForm(), &a);
    EXPECT_EQ(main->History().Entries(), (QList<int>{10, 20, 30})) << "navigating adds nothing";
    QMenu forward;
    main->History().FillForwardMenu(&forward, [&](QAction *item) { main->HistoryItemClick(item); });
    // The current entry is 10 again, so the forward menu holds 20 and 30, the nearest first; item
    // 1 is therefore node 30, "Faktury".
    ASSERT_EQ(forward.actions().size(), 2);
    EXPECT_EQ(forward.actions()[1]->text(), "Faktury");
    // A plain activation from the first entry appends 40 behind 20 and 30, and repeating it adds
    // nothing.
    main->ActivateForm(&d);
    main->ActivateForm(&d);
    EXPECT_EQ(main->History().Entries(), (QList<int>{10, 20, 30, 40}));
    EXPECT_EQ(main->History().Current(), 40);
    QMenu back;
    main->History().FillBackMenu(&back, [&](QAction *item) { main->HistoryItemClick(item); });
    // The back menu also starts with the nearest entry: from 40 at index 3 its first item is 30 at
    // index 2, the form c.
    back.actions()[0]->trigger();
    EXPECT_EQ(main->ActiveForm(), &c);
    EXPECT_EQ(main->History().CurrentIndex(), 2);
    // The handler holds references to the local children, while the centre belongs to the fixture
    // and outlives them, so it is cleared before they are destroyed.
    centre.AppItemsExecute = nullptr;
}

TEST_F(MergeFixture, AFailedEmbeddingStillUnlocksUpdates)
{
    MergedChild a(QStringLiteral("A"), 10, &log);
    a.FailEmbedding = true;
    // The error must reach the caller, yet the closing steps still have to run: updates are
    // switched on again, or the window would stay frozen, and AfterActivateForm is called. The
    // form that failed gets no history entry.
    EXPECT_THROW(main->ActivateForm(&a), std::runtime_error);
    EXPECT_TRUE(main->updatesEnabled());
    EXPECT_TRUE(log.contains(QStringLiteral("AfterActivateForm")));
    EXPECT_TRUE(main->History().Entries().isEmpty());
}

TEST_F(MergeFixture, LeftAreaAndRights)
{
    MergedChild a(QStringLiteral("A"), 10, &log);
    // The left panel is lent like the bars: its parent changes to the main window's left container
    // at activation and returns to the form at release.
    auto *left = new QLabel(QStringLiteral("Filtry"), &a);
    a.Contener().LeftPanel = left;
    main->ActivateForm(&a);
    EXPECT_EQ(left->parentWidget(), main->LeftContainer());

    main->ShowSystemTree(true);
    EXPECT_FALSE(main->ShowingSystemTree()) << "no system tree";
    auto *tree = new QTreeWidget;
    main->SetSystemTree(tree);
    // The system tree and the form's left panel share one area, so showing either hides the other.
    main->ShowFormLeftPanel(true);
    EXPECT_FALSE(left->isHidden());
    EXPECT_TRUE(tree->isHidden());
    main->ShowFormLeftPanel(true);
    EXPECT_FALSE(left->isHidden()) << "the second call changes nothing";
    main->ShowSystemTree(true);
    EXPECT_FALSE(tree->isHidden());
    EXPECT_TRUE(left->isHidden());

    // Both messages reach the main window through the global Places bus, but only the rights
    // message leads to RightsChanged, hence one call for two broadcasts.
    Places().Broadcast(nullptr, PlacesUpdateUprawnienia);
    Places().Broadcast(nullptr, PlacesCatColChanged);
    EXPECT_EQ(main->Rights, 1);

    // Releasing closes the form as well as unmerging it.
    main->ReleaseActiveForm();
    EXPECT_TRUE(a.Closed());
    EXPECT_EQ(left->parentWidget(), &a) << "the left panel goes back";
}

// Two merged children: switching swaps the menu bar, the tool bar and the
// status bar, and switching back restores each exactly. Pictures of each
// state go to the artifacts folder.
class MergedWindowPictures : public MergeFixture, public ::testing::WithParamInterface<double> {};

TEST_P(MergedWindowPictures, SwitchingChildrenSwapsAndRestoresTheirParts)
{
    // The font is global to the application. The guard puts it back on every way out, so that an
    // enlarged font does not leak into later tests.
    const QFont saved = QApplication::font();
    QFont font = saved;
    font.setPointSizeF(font.pointSizeF() * GetParam());
    QApplication::setFont(font);
    const auto restore = qScopeGuard([&saved] { QApplication::setFont(saved); });

    auto *tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    for (const char *caption : {"Kontrahenci", "Towary", "Faktury sprzedaży", "Kasa i bank"})
        tree->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromUtf8(caption)}));
    main->SetSystemTree(tree);
    main->ShowSystemTree(true);
    main->setWindowTitle(QStringLiteral("Tarnik"));
    main->resize(900, 560);
    main->show();

    MergedChild a(QStringLiteral("Kontrahenci"), 10, nullptr), b(QStringLiteral("Faktury"), 30, nullptr),
        plain(QStringLiteral("Kasa"), 40, nullptr);
    // The group numbers are chosen to show both ways of merging: 1 replaces the own "&Edycja",
    // while 5 matches no own group and is inserted before "&Okno".
    a.Lend(QStringLiteral("&Kontrahent"), 1, QStringLiteral("Dodaj kontrahenta"),
           QStringLiteral("Kontrahentów: 128"));
    b.Lend(QStringLiteral("&Faktura"), 5, QStringLiteral("Wystaw fakturę"), QStringLiteral("Faktur: 42, suma 12 345,67 zł"));
    const QString artifacts = QStringLiteral(TARNIK_ARTIFACTS_DIR);
    QDir().mkpath(artifacts);
    auto picture = [&](const char *state) {
        // Lets pending layout and paint events run, so that the picture shows the finished state.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // The font factor goes into the name as a percentage, so the two runs don't overwrite each
        // other: factor 1.5 gives merged_first_150.png.
        const QString file = artifacts + QStringLiteral("/merged_%1_%2.png").arg(QString::fromLatin1(state)).arg(GetParam() * 100);
        EXPECT_TRUE(main->grab().save(file)) << file.toStdString();
    };

    main->ActivateForm(&a);
    const QStringList menusA = menuTitles(main.get());
    EXPECT_EQ(menusA, (QStringList{"&Plik", "&Kontrahent", "&Okno"}));
    // The lent bars take the place of the own ones: the own are hidden, not removed, so that they
    // can come back for a child that lends nothing.
    EXPECT_TRUE(main->ToolBarContainer()->isHidden());
    EXPECT_EQ(a.Tools->parentWidget(), main.get());
    EXPECT_FALSE(a.Tools->isHidden());
    EXPECT_TRUE(main->StatusBar()->isHidden());
    EXPECT_FALSE(a.Status->isHidden());
    EXPECT_EQ(main->ClientPanel()->currentWidget(), &a);
    EXPECT_EQ(a.CaptionPanel()->ShownCaption(), "Kontrahenci - Kontrahenci") << "the child's caption, not the main window's";
    EXPECT_FALSE(a.CaptionPanel()->isHidden());
    picture("first");

    main->ActivateForm(&b);
    EXPECT_EQ(menuTitles(main.get()), (QStringList{"&Plik", "&Edycja", "&Faktura", "&Okno"}));
    EXPECT_EQ(a.Tools->parentWidget(), &a) << "taken back";
    EXPECT_TRUE(a.Tools->isHidden());
    EXPECT_EQ(a.Status->parentWidget(), &a);
    EXPECT_FALSE(b.Tools->isHidden());
    EXPECT_FALSE(b.Status->isHidden());
    // The main window keeps its own title; the child's caption appears in the child's caption
    // panel.
    EXPECT_EQ(main->windowTitle(), "Tarnik");
    picture("second");

    main->ActivateForm(&a);
    // Compared with the list taken at the first activation, so a menu left over from b or lost
    // from a would show.
    EXPECT_EQ(menuTitles(main.get()), menusA);
    EXPECT_EQ(b.Tools->parentWidget(), &b);
    EXPECT_EQ(b.Status->parentWidget(), &b);
    EXPECT_EQ(a.Tools->parentWidget(), main.get());
    EXPECT_FALSE(a.Status->isHidden());

    main->ActivateForm(&plain);
    EXPECT_FALSE(main->StatusBar()->isHidden()) << "a child that lends nothing shows the own status bar";
    EXPECT_FALSE(main->ToolBarContainer()->isHidden());
    EXPECT_EQ(menuTitles(main.get()), (QStringList{"&Plik", "&Edycja", "&Okno"}));
    picture("own");
    main->hide();
}

// The tests run once with the normal font and once at one and a half times its size; the lambda
// names the runs Normal and Large.
INSTANTIATE_TEST_SUITE_P(Fonts, MergedWindowPictures, ::testing::Values(1.0, 1.5),
                         [](const ::testing::TestParamInfo<double> &font) {
                             return font.param > 1 ? std::string("Large") : std::string("Normal");
                         });

// A key that the main window and a merged form both hold goes to the form
// while it is merged, and back to the main window when the form goes back.
TEST_F(MergeFixture, TheMergedFormsKeysWinOverTheMainWindowsOwn)
{
    const QKeySequence key(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    int mainFired = 0, formFired = 0;
    auto *mainAction = new QAction(QStringLiteral("Pokaż drzewo systemu"), main.get());
    // Only the first of the two keys is also held by the form. F11 shows that the action gives up
    // just the shared key, not its whole list.
    mainAction->setShortcuts({key, QKeySequence(Qt::Key_F11)});
    main->addAction(mainAction);
    QObject::connect(mainAction, &QAction::triggered, [&] { ++mainFired; });
    MergedChild a(QStringLiteral("A"), 10, &log), b(QStringLiteral("B"), 20, &log);
    auto *formAction = new QAction(QStringLiteral("Pokaż sumy"), &a);
    formAction->setShortcut(key);
    a.addAction(formAction);
    QObject::connect(formAction, &QAction::triggered, [&] { ++formFired; });

    main->show();
    main->activateWindow();
    // Qt delivers window shortcuts only to an active window, so the test can't press keys before
    // this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    // Keys always go to the main window, never straight to the form, so the merge alone decides
    // which action answers.
    const auto press = [&](const QKeySequence &k) {
        QTest::keySequence(main.get(), k);
        QCoreApplication::processEvents();
    };
    main->ActivateForm(&a);
    press(key);
    EXPECT_EQ(formFired, 1);
    EXPECT_EQ(mainFired, 0);
    press(QKeySequence(Qt::Key_F11));
    EXPECT_EQ(mainFired, 1) << "the main window keeps the keys nobody else holds";

    // Activating b sends a back, and with it the claim on the key: the main count goes from 1 to 2
    // and the form's stays at 1.
    main->ActivateForm(&b);
    press(key);
    EXPECT_EQ(mainFired, 2);
    EXPECT_EQ(formFired, 1);
    // The full list is back in its first order, not just the key that was taken.
    EXPECT_EQ(mainAction->shortcuts(), (QList<QKeySequence>{key, QKeySequence(Qt::Key_F11)}));
}
