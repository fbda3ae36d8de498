// The main window's frame: the closing question and sequence, the idle
// refresh, action hints, the windows combo and the first activation.

#include "body/F_MainApp.h"
#include "explorer/TVExpl.h"

#include "services/AppServices.h"
#include "bases/AppCenter.h"
#include "services/ScriptedScreenApplication.h"
#include "services/screen/ScriptedBusyWindow.h"

#include "support/Picture.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Notes the progress window's title, caption and step texts.
class StepBusy : public TScriptedBusyWindow {
public:
    // Keeps a reference to the list of the screen that owns it, so the steps can be read from the
    // screen after the progress window has closed.
    StepBusy(TScreenScript &Script, QStringList &Steps) : TScriptedBusyWindow(Script), m_steps(Steps) {}
    void ShowBusyProgress(int Kind, const QString &Title) override
    {
        // The overrides note the text and then pass the call on, so the scripted window still
        // keeps its own state; the closing test reads BusyState.Shown from it.
        m_steps << QStringLiteral("title:") + Title;
        TScriptedBusyWindow::ShowBusyProgress(Kind, Title);
    }
    void SetBusyCaption(const QString &Text) override
    {
        m_steps << QStringLiteral("caption:") + Text;
        TScriptedBusyWindow::SetBusyCaption(Text);
    }
    void SetBusyText(const QString &Text) override
    {
        m_steps << Text;
        TScriptedBusyWindow::SetBusyText(Text);
    }

private:
    QStringList &m_steps;
};

class StepScreen : public TScriptedScreenApplication {
public:
    // Replaces the busy window of the base class. The body runs after the members are constructed,
    // so Steps already exists when its reference is handed over, although it is declared below.
    StepScreen() { m_busy = std::make_unique<StepBusy>(*this, Steps); }
    QStringList Steps;
};

class MainAppTest : public ::testing::Test {
protected:
    void SetUp() override { Services::Install<TScreenApplication>(screen); }
    void TearDown() override { Services::Install<TScreenApplication>(nullptr); }

    // The frame with the activation made as its first show makes it.
    std::unique_ptr<TFMainApp> Activated()
    {
        // Calls ActivateMain directly, so the window is activated but stays hidden until a test
        // shows it. Terminating is set first because a frame that is terminating does not
        // activate.
        auto window = std::make_unique<TFMainApp>();
        window->Terminating = [] { return false; };
        window->ActivateMain();
        return window;
    }

    std::shared_ptr<StepScreen> screen = std::make_shared<StepScreen>();
};

TEST_F(MainAppTest, NoToTheClosingQuestionKeepsTheWindowAndRunsNoClosingStep)
{
    auto window = Activated();
    window->show();
    screen->Answers = {false};
    // QWidget::close returns false when the close event is refused, which is how the No gets back
    // to the caller.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(screen->Calls.filter(QStringLiteral("Question:")),
              QStringList{QStringLiteral("Question:Czy chcesz zakończyć aplikację?")});
    EXPECT_EQ(screen->QuestionDefaults, std::vector<bool>{true}) << "Yes is the default";
    EXPECT_TRUE(screen->Steps.isEmpty()) << screen->Steps.join(u'\n').toStdString();
    // After a No the frame has to be fully at work: no flag left set and the refresh timer still
    // running.
    EXPECT_FALSE(window->ClosingFlag());
    EXPECT_TRUE(window->ParentTimer()->isActive());

    // The same window is asked again, so this also shows that the earlier No left nothing behind
    // that would block a later close.
    screen->Answers = {true};
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(window->ClosingFlag());
    EXPECT_FALSE(window->ParentTimer()->isActive());
    EXPECT_FALSE(screen->BusyState.Shown) << "the progress window is closed";
    // Nothing was noted before the Yes, so this is the complete closing sequence in order, with
    // the settings saved before the closing text.
    EXPECT_EQ(screen->Steps, (QStringList{QStringLiteral("title:Do zobaczenia..."),
                                          QStringLiteral("caption:Trwa zamykanie aplikacji"),
                                          QStringLiteral("Trwa zachowywanie ustawień"), QStringLiteral("Zamykanie")}));
}

TEST_F(MainAppTest, AfterTheClosingFlagIdleNoLongerStartsTheTimerNorHintsReachTheStatusBar)
{
    auto window = Activated();
    // Activation leaves the timer running; it is stopped here so that the next check can credit
    // ApplicationIdle with starting it.
    window->ParentTimer()->stop();
    window->ApplicationIdle();
    EXPECT_TRUE(window->ParentTimer()->isActive()) << "an idle moment starts it";
    // The tick is called by hand, without waiting for the interval. It stops the timer, and the
    // next idle moment has to start it again.
    window->ParentTimerTimer();
    EXPECT_FALSE(window->ParentTimer()->isActive()) << "one tick per idle moment";
    window->ShowActionHint(QStringLiteral("Nowa pozycja"));
    EXPECT_EQ(window->StatusBar()->currentMessage(), QStringLiteral("Nowa pozycja"));

    // The window object lives on after CloseMain, so idle moments and hints can still reach it.
    // The flag makes the frame ignore them.
    window->CloseMain();
    ASSERT_TRUE(window->ClosingFlag());
    window->ApplicationIdle();
    EXPECT_FALSE(window->ParentTimer()->isActive());
    window->ShowActionHint(QStringLiteral("Usuń"));
    // What the bar does show after closing is left open; the check is that the new hint did not
    // get there.
    EXPECT_NE(window->StatusBar()->currentMessage(), QStringLiteral("Usuń"));
}

TEST_F(MainAppTest, TheFirstActivationFillsTheTreeAndNavigationAndClosesTheSplash)
{
    // The number in an action's data becomes the tag of its tree node, and a submenu carries it on
    // its menuAction. The menu is declared before the window and so outlives it.
    QMenu nodes;
    QAction *start = nodes.addAction(QStringLiteral("Start"));
    start->setData(1);
    QMenu *cards = nodes.addMenu(QStringLiteral("Kartoteki"));
    cards->menuAction()->setData(10);
    cards->addAction(QStringLiteral("Kontrahenci"))->setData(11);
    auto window = std::make_unique<TFMainApp>();
    window->Terminating = [] { return false; };
    window->SetNodePopupMenu(&nodes);
    DropSplashScreen();
    window->ActivateMain();
    // Start and Kartoteki are the two top-level nodes. Kontrahenci is found by its tag 11 although
    // it lies a level lower, so submenus are followed.
    EXPECT_EQ(window->TVExpl()->topLevelItemCount(), 2);
    ASSERT_NE(window->TVExpl()->FindNodeByTag(11), nullptr);
    EXPECT_EQ(window->MenuNawigacja()->actions().size(), 2);
    EXPECT_TRUE(window->PanelText()->text().startsWith(QStringLiteral("  ")));
    EXPECT_TRUE(window->ActionShowSysTree->isChecked());
    EXPECT_EQ(window->StatusPanelCount(), 5);

    window->resize(900, 600);
    window->show();
    EXPECT_TRUE(SavePicture(window.get(), QStringLiteral("main_app.png")));
    EXPECT_TRUE(SaveLargePicture(window.get(), QStringLiteral("main_app_large.png")));
}

TEST_F(MainAppTest, ATerminatingShowActivatesNothing)
{
    TFMainApp window;
    window.Terminating = [] { return true; };
    window.show();
    // Lets anything that show has put off run now; without it the checks could pass merely because
    // the activation was still waiting in the queue.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.Activated());
    EXPECT_FALSE(window.ParentTimer()->isActive());
}

// A frame whose nodes open merged windows: executing node 11 or 12 (its
// menu entry) activates the window of that SysId.
class Dispatching : public TFMainApp {
public:
    Dispatching()
    {
        // The form, the menu entry and the application node of one window are tied together by the
        // same number: 11 or 12 is the SysId of the form and the node and the data of the entry.
        for (int id : {11, 12}) {
            auto *form = new TFormMerge(this);
            form->SetSysId(id);
            forms[id] = form;
            QAction *entry = nodes.addAction(QStringLiteral("Okno %1").arg(id));
            entry->setData(id);
            // Notes the run before activating, so executed tells a node that was run from a window
            // that was merely activated. The id is captured by value because the loop variable is
            // gone by then.
            connect(entry, &QAction::triggered, this, [this, id] {
                executed << id;
                ActivateForm(forms[id]);
            });
            TAppNode *node = centre.AppItems()->Add();
            node->SetSysId(id);
            node->SetAppNodeMode(anmChild);
            node->SetCaption(QStringLiteral("Okno %1").arg(id));
        }
        SetCurrentAppItems(centre.AppItems());
        SetNodePopupMenu(&nodes);
        Terminating = [] { return false; };
    }
    // Runs before the members are destroyed, so the shared pointer to the items is cleared while
    // centre, which owns them, still exists.
    ~Dispatching() override { SetCurrentAppItems(nullptr); }
    // Lets the frame find these forms by number; an unknown id gives a null pointer.
    TFormMerge *FindFormBySysId(int id) override { return forms.value(id); }

    QMenu nodes;
    TAppCenter centre;
    QHash<int, TFormMerge *> forms;
    QList<int> executed;
};

TEST_F(MainAppTest, AWindowSwitchMovesTheTreeAndComboWithoutRunningTheNodeAgain)
{
    Dispatching window;
    window.ActivateMain();
    ASSERT_EQ(window.CBChild()->count(), 2);
    // Selecting with true runs the node's menu entry, which records 11 and activates its form.
    window.TVExpl()->SelectNodeByTag(11, true);
    EXPECT_EQ(window.executed, QList<int>{11});
    // Another window activated from elsewhere: the tree and the combo follow
    // it, and its node is not run again.
    window.ActivateForm(window.forms[12]);
    EXPECT_EQ(window.TVExpl()->SelectedNode()->Tag(), 12);
    EXPECT_EQ(window.CBChild()->currentData().toInt(), 12);
    EXPECT_EQ(window.executed, QList<int>{11});
    // Choosing the active window's entry does nothing; another entry runs its node.
    window.CBChildChange();
    EXPECT_EQ(window.executed, QList<int>{11});
    // Moving the combo by code is not yet a choice, so the test calls the handler itself. Window
    // 12 is active and the entry is now 11, so the node runs once more and executed goes from one
    // entry to two.
    window.CBChild()->setCurrentIndex(window.CBChild()->findData(11));
    window.CBChildChange();
    EXPECT_EQ(window.executed, (QList<int>{11, 11}));
    EXPECT_EQ(window.ActiveForm(), window.forms[11]);
}

}   // namespace
