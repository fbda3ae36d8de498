/*
 * Holds back work during the start and then runs it piece by piece. AfterStartup fills Queue, and
 * EndStartup sorts it into Running, which runNext empties from the front. When the work connection
 * is streaming, runNext leaves the rest in Running and comes back by a timer, so the pieces depend
 * on a running event loop.
 */
#include "services/AfterStartup.h"
#include "connection/WorkConnection.h"
#include "db/SqlConnection.h"
#include "services/ErrorReporting.h"
#include "services/ServiceRegistry.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

namespace {
struct TQueued {
    QPointer<QObject> Context;
    std::function<void()> Work;
    int Order = 0;
};

struct TStartupState {
    bool Starting = false;
    std::vector<TQueued> Queue;
    std::deque<TQueued> Running;   // after the start, still to run
};

// How often the next piece looks whether the stream before it has ended.
constexpr int StreamPollMillis = 50;

TStartupState &state()
{
    static TStartupState s;
    return s;
}

// Runs the pieces left, each once the work connection streams no more.
void runNext()
{
    auto &running = state().Running;
    while (!running.empty()) {
        // Asked again before each piece, because the piece just run may itself have started a
        // stream.
        if (const TSQLConnection *work = WorkConnection(); work && work->Streaming()) {
            QTimer::singleShot(StreamPollMillis, [] { runNext(); });
            return;
        }
        // The piece leaves the deque before it runs, so a nested runNext cannot run it twice.
        TQueued next = std::move(running.front());
        running.pop_front();
        // A null Context looks the same as a destroyed one: queued work without an object is
        // dropped.
        if (next.Context)
            RunShowingException(next.Work);
    }
}

}   // namespace

void BeginStartup()
{
    state().Starting = true;
    state().Queue.clear();
    state().Running.clear();
}

void EndStartup(bool run)
{
    state().Starting = false;
    // Starting is already false here, so a piece that calls AfterStartup has its new work run at
    // once instead of queued.
    std::vector<TQueued> queue = std::exchange(state().Queue, {});
    state().Running.clear();
    if (!run)
        return;
    // The sort must be stable to keep the queued order among equals: A, B, C with orders 5, 0, 5
    // run as B, A, C.
    std::stable_sort(queue.begin(), queue.end(), [](const TQueued &a, const TQueued &b) { return a.Order < b.Order; });
    state().Running.assign(std::make_move_iterator(queue.begin()), std::make_move_iterator(queue.end()));
    runNext();
}

bool InStartup() { return state().Starting; }

void AfterStartup(QObject *Context, std::function<void()> Work, int Order)
{
    if (!state().Starting) {
        Work();
        return;
    }
    state().Queue.push_back({QPointer<QObject>(Context), std::move(Work), Order});
}

void MarkStartupStage(const QString &Stage)
{
    if (IStartupMarker *marker = Services::Get<IStartupMarker>())
        marker->Mark(Stage);
}
