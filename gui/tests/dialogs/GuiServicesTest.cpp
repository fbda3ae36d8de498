/*
 * Checks that starting the window services installs the screen, application support, cursor and
 * window list, and that ending them puts the plain forms back. The second test drives a cursor
 * object through nested pushes and pops and compares its kind and depth with the override cursor
 * that Qt really shows. Services and the override cursor are shared by the whole process, so each
 * test has to undo what it set before it ends.
 */
#include "dialogs/ApplicationSupport_.h"
#include "dialogs/DBScreenCursor.h"
#include "dialogs/DefaultDBScreenApplication.h"
#include "dialogs/GuiServices.h"
#include "dialogs/WndList.h"

#include "services/ApplicationSupport.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QThread>
#include <functional>

TEST(GuiServices, StartAndEnd)
{
    QCoreApplication::setApplicationVersion(QStringLiteral("6.0"));
    InitGuiServices();
    EXPECT_NE(dynamic_cast<TDefaultDBScreenApplication *>(&Screen()), nullptr);
    EXPECT_NE(dynamic_cast<TApplicationSupport_ *>(ApplicationSupport()), nullptr);
    EXPECT_NE(dynamic_cast<TDBScreenCursor *>(ScreenCursor()), nullptr);
    ASSERT_NE(WindowList(), nullptr);
    EXPECT_TRUE(WindowList()->MdiAware());
    EXPECT_EQ(ApplicationSupport()->GetTitle(), QCoreApplication::applicationName());
    EXPECT_TRUE(ProgramVersionText().startsWith(QStringLiteral("gui_tests wersja z dnia: ")));
    DoneGuiServices();
    // The services are told apart by their concrete type, as Screen() and ScreenCursor() still
    // give an object after the end. The window list alone becomes null.
    EXPECT_EQ(dynamic_cast<TDefaultDBScreenApplication *>(&Screen()), nullptr);   // the headless form again
    EXPECT_NE(dynamic_cast<TDBScreenCursorPersist *>(ScreenCursor()), nullptr);
    EXPECT_EQ(WindowList(), nullptr);
    // Cleared by hand, together with the version text, so that neither reaches the tests that run
    // later in this process.
    Services::Install<IApplicationSupport>(nullptr);
    SetProgramVersionText(QString());
}

namespace {
// The shape of the application's override cursor, or "none".
QString shown()
{
    // Null when no override is set, which is a different state from an override with the arrow
    // shape; the steps below depend on that difference.
    const QCursor *c = QGuiApplication::overrideCursor();
    if (!c)
        return QStringLiteral("none");
    switch (c->shape()) {
    case Qt::ArrowCursor: return QStringLiteral("arrow");
    case Qt::WaitCursor: return QStringLiteral("wait");
    case Qt::BusyCursor: return QStringLiteral("busy");
    default: return QStringLiteral("other");
    }
}
}   // namespace

TEST(ScreenCursor, WaitCursorsNestAndLeaveOtherOverridesAlone)
{
    TDBScreenCursor cursor;
    // The kind and depth are those expected after the step has run.
    struct Step {
        const char *name;
        std::function<void()> run;
        const char *shown;
        int kind, depth;
    };
    // Each step builds on the state left by the one before, so their order matters. The default
    // kind pushed inside another shows an arrow, but at depth 0 it means no override at all. The
    // unknown kind 7 still raises the depth from 3 to 4, so its pop stays paired, and a pop too
    // many leaves the depth at 0.
    const Step steps[] = {
        {"nothing yet", [] {}, "none", crkDefault, 0},
        {"a statement", [&] { cursor.PushCursor(crkSQLWait); }, "busy", crkSQLWait, 1},
        {"a long step inside", [&] { cursor.PushCursor(crkHourGlass); }, "wait", crkHourGlass, 2},
        {"the default inside", [&] { cursor.PushCursor(crkDefault); }, "arrow", crkDefault, 3},
        {"an unknown kind keeps the cursor", [&] { cursor.PushCursor(7); }, "arrow", crkDefault, 4},
        {"back out of the unknown", [&] { cursor.PopCursor(); }, "arrow", crkDefault, 3},
        {"back to the long step", [&] { cursor.PopCursor(); }, "wait", crkHourGlass, 2},
        {"back to the statement", [&] { cursor.PopCursor(); }, "busy", crkSQLWait, 1},
        {"done", [&] { cursor.PopCursor(); }, "none", crkDefault, 0},
        {"a pop too many", [&] { cursor.PopCursor(); }, "none", crkDefault, 0},
        {"set without a push", [&] { cursor.SetCursorKind(crkHourGlass); }, "wait", crkHourGlass, 0},
        {"set back to the default", [&] { cursor.SetCursorKind(crkDefault); }, "none", crkDefault, 0},
        {"pushes", [&] { cursor.PushCursor(crkSQLWait); cursor.PushCursor(crkHourGlass); }, "wait", crkHourGlass, 2},
        {"reset", [&] { cursor.ResetCursor(); }, "none", crkDefault, 0},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        s.run();
        EXPECT_EQ(shown(), QString::fromLatin1(s.shown));
        EXPECT_EQ(cursor.GetCursorKind(), s.kind);
        EXPECT_EQ(cursor.Depth(), s.depth);
    }

    // Another override set around a statement stays when it ends.
    QGuiApplication::setOverrideCursor(QCursor(Qt::IBeamCursor));
    cursor.PushCursor(crkSQLWait);
    EXPECT_EQ(shown(), QStringLiteral("busy"));
    cursor.PopCursor();
    // "other" is the I-beam set above: the pop took away only the cursor's own override. The kind
    // then reads crkOther, as the shape on screen is not one of its own.
    EXPECT_EQ(shown(), QStringLiteral("other"));
    EXPECT_EQ(cursor.GetCursorKind(), crkOther);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(shown(), QStringLiteral("none"));

    // A worker thread's statement shows nothing.
    QThread *worker = QThread::create([&] {
        cursor.PushCursor(crkSQLWait);
        cursor.PopCursor();
    });
    // Pushed before the worker starts, so the depth is 1 meanwhile. If the worker's push were
    // ignored but its pop counted, the depth would end at 0.
    cursor.PushCursor(crkHourGlass);
    worker->start();
    // The thread must have finished before it is deleted and before the depth is read.
    worker->wait();
    delete worker;
    EXPECT_EQ(cursor.Depth(), 1);
    EXPECT_EQ(shown(), QStringLiteral("wait"));

    // The guard of the data layer goes through the installed cursor; freeing
    // the cursor takes it off the screen.
    {
        auto installed = std::make_shared<TDBScreenCursor>();
        Services::Install<IDBScreenCursor>(installed);
        // Declared last in the block, so it is destroyed first and pops while the installed cursor
        // still exists.
        const TScreenCursorPush wait;
        EXPECT_EQ(shown(), QStringLiteral("busy"));
    }
    // The local pointer ended with the block; this drops the service's reference, and the first
    // cursor's hourglass shows again.
    Services::Install<IDBScreenCursor>(nullptr);
    EXPECT_EQ(shown(), QStringLiteral("wait"));
    // Takes back the push made before the worker started, so no override is left for other tests.
    cursor.ResetCursor();
    EXPECT_EQ(shown(), QStringLiteral("none"));
}
