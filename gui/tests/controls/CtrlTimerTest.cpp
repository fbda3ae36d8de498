#include "controls/CtrlTimer.h"

#include "support/ModalDriver.h"

#include <QCoreApplication>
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

    // Ten steps of work of at least 10 ms each, with the events let through
    // between them: the last steps let events through at least 100 ms after
    // the start, five intervals, so the timer is due there and ticks however
    // fast or loaded the machine is (a slower machine only ticks more often).
    for (int step = 0; step < 10; ++step) {
        QThread::msleep(10);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(fired, 0) << "never in the middle of work";
    EXPECT_TRUE(timer.Pending()) << "the ticks during the work are kept for the idle moment";

    RunEventLoopFor(100);
    EXPECT_EQ(fired, 1);
}
