#include "services/AfterStartup.h"
#include "services/ErrorReporting.h"

#include <QPointer>
#include <utility>
#include <vector>

namespace {
struct TQueued {
    QPointer<QObject> Context;
    std::function<void()> Work;
};

struct TStartupState {
    bool Starting = false;
    std::vector<TQueued> Queue;
    std::function<void(const QString &)> Marker;
};

TStartupState &state()
{
    static TStartupState s;
    return s;
}
}   // namespace

void BeginStartup()
{
    state().Starting = true;
    state().Queue.clear();
}

void EndStartup(bool run)
{
    state().Starting = false;
    std::vector<TQueued> queue = std::exchange(state().Queue, {});
    if (!run)
        return;
    for (TQueued &q : queue)
        if (q.Context)
            RunShowingException(q.Work);
}

bool InStartup() { return state().Starting; }

void AfterStartup(QObject *Context, std::function<void()> Work)
{
    if (!state().Starting) {
        Work();
        return;
    }
    state().Queue.push_back({QPointer<QObject>(Context), std::move(Work)});
}

void SetStartupMarker(std::function<void(const QString &)> Marker) { state().Marker = std::move(Marker); }

void MarkStartupStage(const QString &Stage)
{
    if (state().Marker)
        state().Marker(Stage);
}
