// The progress window: the report it turns into, its lines and error list,
// and a long operation that stays responsive and stops when interrupted.

#include "dialogs/FProgressWizard.h"

#include "core/Exceptions.h"
#include "support/ModalDriver.h"
#include "support/ScriptedScreen.h"
#include "ui/Button.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using ProgressWizardTest = ScriptedScreenTest;

namespace {
// Presses OK on the report and keeps its caption and whether it was modal.
void closeReport(QString &caption)
{
    WhenModalShown([&caption](QWidget *w) {
        auto *wizard = qobject_cast<TFProgressWizard *>(w);
        ASSERT_NE(wizard, nullptr);
        caption = wizard->windowTitle();
        wizard->grab().save(QDir::temp().filePath(QStringLiteral("tarnik-progress-report.png")));
        EXPECT_TRUE(wizard->BtnOK->isVisible());
        EXPECT_FALSE(wizard->BtnCancel->isVisible());
        EXPECT_TRUE(wizard->LB->isEnabled());
        wizard->BtnOK->click();
    });
}
}   // namespace

TEST_F(ProgressWizardTest, FinishTellsWhetherTheProcessEndedOrWasInterrupted)
{
    for (bool interrupted : {false, true}) {
        SCOPED_TRACE(interrupted ? "interrupted" : "finished");
        TFProgressWizard wizard;
        wizard.Start(true, true, QStringLiteral("Księgowanie dokumentów"), QStringLiteral("Maj 2024"));
        EXPECT_TRUE(wizard.isVisible());
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Proszę czekać..."));
        wizard.AddStep(QStringLiteral("FV 1/2024"));
        if (interrupted) {
            screen->Answers = {true};
            EXPECT_TRUE(wizard.AskCancel(QString()));
            EXPECT_EQ(screen->Calls.last(), QStringLiteral("Question:Czy przerwać proces?"));
            EXPECT_TRUE(screen->QuestionDefaults.back()) << "Yes is the default";
        }
        QString caption;
        closeReport(caption);
        EXPECT_TRUE(wizard.Finish());
        EXPECT_EQ(caption, interrupted ? QStringLiteral("Proces przerwano!") : QStringLiteral("Zakończono pomyślnie!"));
        EXPECT_EQ(wizard.Lines(), (QStringList{QStringLiteral("Maj 2024"), QStringLiteral("FV 1/2024")}));
        EXPECT_FALSE(wizard.isVisible());
        EXPECT_FALSE(wizard.BtnOK->isVisibleTo(&wizard));
        EXPECT_TRUE(wizard.BtnCancel->isVisibleTo(&wizard)) << "ready for the next operation";
    }
}

TEST_F(ProgressWizardTest, LinesTakeTheirKindsAndErrorsTheirList)
{
    TFProgressWizard wizard;
    wizard.Start(false, false, QStringLiteral("Import"), QString());
    wizard.AddError(QStringLiteral("Błąd w wierszu 3\nbrak NIP\nbrak nazwy"));
    wizard.AddWarning(QStringLiteral("Uwaga"));
    wizard.AddStep(QString());
    wizard.AddException(QStringLiteral("Plik b.csv"));
    try {
        throw Exception(QStringLiteral("Brak dostępu"));
    } catch (const Exception &) {
        wizard.AddException(QStringLiteral("Plik c.csv"));
    }
    EXPECT_EQ(wizard.LineKinds(), (QList<int>{20, 21, 21, 10, 20, 20}));
    EXPECT_EQ(wizard.ErrorList(), (QStringList{QStringLiteral("Błąd w wierszu 3\nbrak NIP\nbrak nazwy"),
                                               QStringLiteral("Plik b.csv"),
                                               QStringLiteral("Plik c.csv Błąd: \"Brak dostępu\"")}));
    wizard.Start(false, false, QStringLiteral("Import"), QStringLiteral("Od nowa"));
    EXPECT_TRUE(wizard.ErrorList().isEmpty());
    EXPECT_EQ(wizard.Lines(), QStringList{QStringLiteral("Od nowa")});
    wizard.Close();
}

TEST_F(ProgressWizardTest, ThePictureAndTheAnimationTakeTurns)
{
    TFProgressWizard wizard;
    wizard.SetAnimationVisible(true);
    EXPECT_TRUE(wizard.GetAnimationVisible());
    EXPECT_FALSE(wizard.GetImageVisible());
    wizard.SetImageVisible(true);
    EXPECT_TRUE(wizard.GetImageVisible());
    EXPECT_FALSE(wizard.GetAnimationVisible());
}

// A ten-second operation of 100 steps that never processes events itself:
// the window's updates keep it painting and taking clicks, and the
// interrupt button stops the operation at the next step.
TEST_F(ProgressWizardTest, ALongOperationStaysResponsiveAndStopsWhenInterrupted)
{
    TFProgressWizard wizard;
    wizard.Start(true, true, QStringLiteral("Przeliczanie magazynu"), QStringLiteral("Start"));
    wizard.SetProgressMax(100);
    int step = 0;
    int clickedAt = -1;
    int timerTicks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++timerTicks; });
    ticker.start(20);
    QTimer::singleShot(500, &wizard, [&] {
        clickedAt = step;
        QTest::mouseClick(wizard.BtnCancel, Qt::LeftButton);
    });
    for (; step < 100; ++step) {
        if (wizard.GetCancelled())
            break;
        QElapsedTimer work;
        work.start();
        while (work.elapsed() < 100) {
        }
        wizard.StepBy(1);
    }
    ASSERT_GE(clickedAt, 0) << "the click never came: no events were processed";
    EXPECT_LE(step - clickedAt, 1) << "stopped within one step of the click";
    // Every step lasts at least 100 ms and takes the events due, so the click
    // due at 500 ms comes by the sixth step however slow the machine is.
    EXPECT_LE(clickedAt, 6) << "the click came at the first step after its time";
    // A repeating timer ticks at most once per step however many periods the
    // step took, and a loaded machine may deliver it less often still; that it
    // ticked at all (as the click's timer did) is what the steps promise.
    EXPECT_GE(timerTicks, 1) << "timers ran during the operation";
    EXPECT_EQ(wizard.GetProgressPosition(), step);
    wizard.Close();
}

// Keys and clicks meant for other windows wait while the operation runs.
TEST_F(ProgressWizardTest, OtherWindowsTakeNoInputMeanwhile)
{
    TFProgressWizard wizard;
    wizard.Start(true, true, QStringLiteral("Eksport"), QString());
    QWidget other;
    other.show();
    auto *button = new QPushButton(QStringLiteral("Usuń"), &other);
    button->show();
    int pressed = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
    QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
    wizard.StepBy(1);
    EXPECT_EQ(pressed, 0);
    wizard.Close();
}

// The window is a persistent form: its first activation runs the hook once,
// and its bounds are reachable as an interface.
TEST_F(ProgressWizardTest, TheWindowIsAPersistentFormThatStaysADialog)
{
    struct Counted : TFProgressWizard {
        int first = 0;
        void FirstActivate() override
        {
            ++first;
            TFProgressWizard::FirstActivate();
        }
    } wizard;
    IFormBounds *bounds = &wizard;
    bounds->SetWidth(520);
    EXPECT_EQ(wizard.width(), 520);
    wizard.Start(true, false, QStringLiteral("Księgowanie"), QStringLiteral("Pobieranie dokumentów"));
    for (int i = 0; i < 2; ++i) {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&wizard, &activate);
    }
    EXPECT_EQ(wizard.first, 1);
    EXPECT_TRUE(wizard.FirstActivated());
    wizard.Close();
}
