#include "controls/CtrlTimer.h"

#include "support/ModalDriver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

// A timer whose ticks arrive while work lets events run (no event loop waits,
// so the program is never idle) fires once, when the program becomes idle.
// The handler stops the timer, so that later ticks do not count.
TEST(CtrlTimer, FiresOnceAfterBusyWork)
{
    TCtrlTimer timer;
    timer.SetInterval(20);
    int fired = 0;
    timer.OnTimer = [&](TCtrlTimer *t) {
        ++fired;
        t->SetEnabled(false);
    };

    // Work in steps of 10 ms with the events let through between them, for
    // at least ten steps (several ticks) and until a tick has come.
    QElapsedTimer bound;
    bound.start();
    for (int step = 0; step < 10 || !timer.Pending(); ++step) {
        ASSERT_LT(bound.elapsed(), 10'000) << "no tick during the work";
        QThread::msleep(10);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(fired, 0) << "never in the middle of work";
    EXPECT_TRUE(timer.Pending());

    RunEventLoopFor(100);
    EXPECT_EQ(fired, 1);
}
