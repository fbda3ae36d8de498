#pragma once
// Work the start-up leaves until the main window shows. While the program
// starts (between BeginStartup and EndStartup) AfterStartup queues the work;
// EndStartup runs it once the main window is shown, so the window does not
// wait for it: by Order (lower first), then as queued, each piece only when
// the work connection has no result streaming any more (a register the last
// piece opened reads in the background; opening the next at once would
// first wait for all of its rows). Outside a start (a module made later, a
// test) the work runs at once. Each piece runs through RunShowingException,
// and not at all when its context object is gone by then.

#include <QObject>
#include <QString>
#include <functional>

void BeginStartup();
// Runs the queued work (run true) or drops it (the start ended without a
// main window); either way the start is over.
void EndStartup(bool run);
bool InStartup();
void AfterStartup(QObject *Context, std::function<void()> Work, int Order = 0);

// The moments of the start a timed run prints ("kontrah" and the like);
// the program's body installs the printer (Services::Install<IStartupMarker>),
// without one nothing is printed.
class IStartupMarker {
public:
    virtual ~IStartupMarker() = default;
    virtual void Mark(const QString &Stage) = 0;
};
void MarkStartupStage(const QString &Stage);
