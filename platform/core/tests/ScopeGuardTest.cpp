/*
 * Tests what becomes of an error that is swallowed or that passes a scope guard. LogIgnoredError
 * is called inside a catch block and describes the exception being handled, while LogCapture
 * collects the lines for comparison. TFinally runs its action whenever the scope ends, and
 * TOnFailure runs it only when an exception leaves the scope.
 */
#include "core/Exceptions.h"
#include "core/Logging.h"
#include "core/ScopeGuard.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

TEST(IgnoredError, IsLoggedOnTheAreaCategoryWithClassAndMessage)
{
    LogCapture log;
    try {
        throw EConvertError(QStringLiteral("Zła liczba"));
    } catch (const Exception &) {
        LogIgnoredError(lcCore(), QStringLiteral("Odczyt ustawienia"));
    }
    try {
        throw std::runtime_error("disk full");
    } catch (...) {
        // The handler has no variable to pass on, so the function must find the current exception
        // itself. For a standard exception only its message is logged, without a class name.
        LogIgnoredError(lcCore(), QStringLiteral("Zapis"));
    }
    EXPECT_EQ(log.On("tarnik.core"),
              QStringList({QStringLiteral("Odczyt ustawienia: EConvertError: Zła liczba"),
                           QStringLiteral("Zapis: disk full")}));
}

TEST(ScopeGuard, FinallyRunsOnEveryPathAndKeepsTheFirstError)
{
    struct Case {
        const char *name;
        bool workFails;
        bool cleanupFails;
        const char *escapes;   // the message that reaches the caller, "" for none
        int logged;
    } cases[] = {
        {"normal end", false, false, "", 0},
        {"work fails", true, false, "work", 0},
        {"cleanup fails on the normal path: raised as a call would", false, true, "cleanup", 0},
        {"both fail: the work's error goes on, the cleanup's is logged", true, true, "work", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        int cleanups = 0;
        QString escaped;
        try {
            // The guard is created before the work can fail, since an object not yet constructed
            // would clean up nothing. In the third case the action throws while the guard is being
            // destroyed, so its destructor must let exceptions out. When the work has already
            // failed, a second escaping exception would end the program, which is why that one is
            // logged.
            const TFinally cleanup([&] {
                ++cleanups;
                if (c.cleanupFails)
                    throw EDatabaseError(QStringLiteral("cleanup"));
            });
            if (c.workFails)
                throw EDatabaseError(QStringLiteral("work"));
        } catch (const Exception &e) {
            escaped = e.Message();
        }
        EXPECT_EQ(cleanups, 1);
        EXPECT_EQ(escaped, QString::fromLatin1(c.escapes));
        EXPECT_EQ(log.On("tarnik.core").size(), c.logged);
    }
}

TEST(ScopeGuard, OnFailureUndoesOnlyWhenAnErrorLeaves)
{
    int value = 1;
    auto change = [&](bool fail) {
        const int old = value;
        value = 2;
        // The old value is declared before the guard and so outlives it, which the capture by
        // reference depends on.
        const TOnFailure undo([&] { value = old; });
        if (fail)
            throw EDatabaseError(QStringLiteral("x"));
    };
    change(false);
    EXPECT_EQ(value, 2);
    value = 1;
    EXPECT_THROW(change(true), EDatabaseError);
    EXPECT_EQ(value, 1);

    // A guard inside a catch handler sees only errors raised after it.
    value = 1;
    try {
        throw EDatabaseError(QStringLiteral("outer"));
    } catch (const Exception &) {
        // An outer error is already being handled here, but none leaves the function, so the new
        // value must stay.
        change(false);
    }
    EXPECT_EQ(value, 2);
}
