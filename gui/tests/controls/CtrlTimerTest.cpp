#include "controls/CtrlTimer.h"

#include "support/ModalDriver.h"

#include <QCoreApplication>
#include <QElapsedTimer>

// A 100 ms timer over a second of work that lets events run (so ten ticks
// arrive) fires once, when the program becomes idle. The handler stops the
// timer, so that later ticks do not count.
TEST(CtrlTimer, FiresOnceAfterBusySecond)
{
    TCtrlTimer timer;
    timer.SetInterval(100);
    int fired = 0;
    timer.OnTimer = [&](TCtrlTimer *t) {
        ++fired;
        t->SetEnabled(false);
    };

    QElapsedTimer busy;
    busy.start();
    while (busy.elapsed() < 1000)
        QCoreApplication::processEvents();
    EXPECT_EQ(fired, 0) << "never in the middle of work";
    EXPECT_TRUE(timer.Pending());

    RunEventLoopFor(300);
    EXPECT_EQ(fired, 1);
}
