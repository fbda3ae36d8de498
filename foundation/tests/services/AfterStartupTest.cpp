// Work left for after the start: queued while the program starts, run in
// order once the main window shows, dropped with its context or when the
// start ends without a window, and run at once outside a start.
#include "services/AfterStartup.h"

#include <QObject>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

TEST(AfterStartup, RunsQueuedWorkByOrderOnlyAfterTheStartAndNeverForAContextGone)
{
    QStringList ran;
    QObject context;
    auto gone = std::make_unique<QObject>();

    AfterStartup(&context, [&] { ran << QStringLiteral("outside"); });
    EXPECT_EQ(ran, QStringList{QStringLiteral("outside")}) << "outside a start the work runs at once";
    ran.clear();

    BeginStartup();
    EXPECT_TRUE(InStartup());
    AfterStartup(&context, [&] { ran << QStringLiteral("persons"); }, 1);
    AfterStartup(&context, [&] { ran << QStringLiteral("kontrah"); });
    AfterStartup(gone.get(), [&] { ran << QStringLiteral("gone"); });
    AfterStartup(&context, [&] { ran << QStringLiteral("second"); });
    gone.reset();
    EXPECT_TRUE(ran.isEmpty());
    EndStartup(true);
    EXPECT_FALSE(InStartup());
    EXPECT_EQ(ran, (QStringList{QStringLiteral("kontrah"), QStringLiteral("second"), QStringLiteral("persons")}));

    // A start that ends without a main window drops its work.
    ran.clear();
    BeginStartup();
    AfterStartup(&context, [&] { ran << QStringLiteral("dropped"); });
    EndStartup(false);
    EndStartup(true);
    EXPECT_TRUE(ran.isEmpty());
}
