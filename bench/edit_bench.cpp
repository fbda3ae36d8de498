// Growth of record edits on the client dataset over doublings of the rows
// (160 000, 320 000, 640 000 and 1 280 000): deleting every record one by one
// from the top (with the change log and without), and inserting every
// record at the top, at the end, at the top and at the end in turn, and
// before the middle record. Each round times the two sizes of a doubling
// back to back, in alternating order; a linear edit doubles its time, so the
// goal of each doubling's ratio is 2.2. Building the datasets stays out of
// the times. The process runs with the allocator as the program does (no
// settings of its own): freed arrays go back to the system and larger ones
// come fresh from it, which the edits must pay for as the program does.
// Each run is made in a process of its own (forked from the benchmark,
// which edits nothing itself), so that every size starts from the same
// memory, whatever the runs before it freed. The rounds are nine, and the
// ratio of the fastest runs (which other work on the machine can only
// slow) is printed beside the median: on a loaded machine single rounds of
// 0.1-0.4 s of CPU swing from 1.0 to over 3 for one doubling.
// Each run is timed by the wall clock and by the process's own CPU time
// (user and system, so the allocator's page faults count): on a shared,
// loaded machine most of a long run's wall time is spent waiting for a core,
// which swings from run to run, so the verdict is the CPU time's growth and
// the wall clock's is printed beside it, with the page faults a row (the
// first touch of memory the dataset takes: at tens of microseconds each on
// a busy machine, they were most of an insert's time).

#include "BenchSupport.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <time.h>
#include <tuple>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Sizes[] = {160000, 320000, 640000, 1280000};
constexpr int Rounds = 9;

std::unique_ptr<TClientDataSet> emptyDataSet()
{
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs().Add(QStringLiteral("IDN"), ftInteger);
    ds->FieldDefs().Add(QStringLiteral("NAZWA"), ftString, 40);
    ds->FieldDefs().Add(QStringLiteral("KWOTA"), ftFloat);
    ds->CreateDataSet();
    return ds;
}

std::unique_ptr<TClientDataSet> filledDataSet(int rows, bool logChanges)
{
    auto ds = emptyDataSet();
    ds->SetLogChanges(false);
    for (int i = 1; i <= rows; ++i)
        ds->AppendRecord({i, QStringLiteral("Towar %1").arg(i), i * 0.5});
    ds->SetLogChanges(logChanges);
    ds->First();
    return ds;
}

// The wall clock, this process's CPU time (user and system) and its page
// faults.
struct TEditClock {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    double cpu = processSeconds();
    long faults = processFaults();
    static long processFaults()
    {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return u.ru_minflt + u.ru_majflt;
    }
    static double processSeconds()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    }
};
struct TEditTime {
    double wall = 0, cpu = 0;
    long faults = 0;
};
TEditTime since(const TEditClock &start)
{
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start.wall).count(),
            TEditClock::processSeconds() - start.cpu, TEditClock::processFaults() - start.faults};
}

TEditTime deleteAll(int rows, bool logChanges)
{
    auto ds = filledDataSet(rows, logChanges);
    const TEditClock t0;
    while (!ds->IsEmpty())
        ds->Delete();
    return since(t0);
}

enum class TInsertAt { Top, End, TopAndEnd, Middle };

// Every record inserted at the place.
TEditTime insertAll(int rows, TInsertAt at)
{
    auto ds = emptyDataSet();
    TField *idn = ds->FieldByName(QStringLiteral("IDN"));
    TField *name = ds->FieldByName(QStringLiteral("NAZWA"));
    TField *amount = ds->FieldByName(QStringLiteral("KWOTA"));
    const QString text = QStringLiteral("Towar");
    const TEditClock t0;
    for (int i = 1; i <= rows; ++i) {
        if (at == TInsertAt::End || (at == TInsertAt::TopAndEnd && i % 2 == 0)) {
            ds->Append();
        } else {
            if (at == TInsertAt::Middle && ds->RecordCount() > 1)
                ds->SetRecNo(ds->RecordCount() / 2 + 1);
            else
                ds->First();
            ds->Insert();
        }
        idn->SetAsInteger(i);
        name->SetAsString(text);
        amount->SetAsFloat(i * 0.5);
        ds->Post();
    }
    return since(t0);
}

// The edit of `rows` run in a child process, its times sent back through a
// pipe; in this process when no child can be made.
template <typename F> TEditTime inOwnProcess(F &edit, int rows)
{
    int fd[2];
    if (pipe(fd) != 0)
        return edit(rows);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fd[0]);
        close(fd[1]);
        return edit(rows);
    }
    if (pid == 0) {
        close(fd[0]);
        const TEditTime t = edit(rows);
        const bool sent = write(fd[1], &t, sizeof t) == ssize_t(sizeof t);
        _exit(sent ? 0 : 1);
    }
    close(fd[1]);
    TEditTime t{};
    const bool received = read(fd[0], &t, sizeof t) == ssize_t(sizeof t);
    close(fd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A run that failed has no times.
    return received && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? t : TEditTime{};
}

struct TGrowth {
    std::string what;
    TRatioRounds cpu, wall;
    std::vector<double> largeFaults, smallFaults;   // a row
};
std::vector<TGrowth> g_growth;

template <typename F> void growth(benchmark::State &state, const char *what, F edit)
{
    bool failed = false;
    for (auto _ : state)
        for (size_t s = 1; s < std::size(Sizes) && !failed; ++s) {
            const int large = Sizes[s], small = Sizes[s - 1];
            char title[96];
            std::snprintf(title, sizeof title, "%s, %dk/%dk", what, large / 1000, small / 1000);
            TGrowth g{title, {}, {}, {}, {}};
            for (int r = 0; r < Rounds && !failed; ++r) {
                TEditTime a, b;
                if (r % 2 == 0) {
                    a = inOwnProcess(edit, large);
                    b = inOwnProcess(edit, small);
                } else {
                    b = inOwnProcess(edit, small);
                    a = inOwnProcess(edit, large);
                }
                if (a.wall <= 0 || b.wall <= 0) {
                    state.SkipWithError("an edit failed in its process");
                    failed = true;
                    break;
                }
                g.largeFaults.push_back(double(a.faults) / large);
                g.smallFaults.push_back(double(b.faults) / small);
                for (auto [rounds, x, y] : {std::tuple{&g.cpu, a.cpu, b.cpu}, std::tuple{&g.wall, a.wall, b.wall}}) {
                    rounds->Contender.push_back(x);
                    rounds->Baseline.push_back(y);
                    rounds->Ratios.push_back(y > 0 ? x / y : 0);
                }
            }
            if (!failed)
                g_growth.push_back(std::move(g));
        }
}

void deleteLogged(benchmark::State &state)
{
    growth(state, "delete all, change log", [](int rows) { return deleteAll(rows, true); });
}
void deleteUnlogged(benchmark::State &state)
{
    growth(state, "delete all, no change log", [](int rows) { return deleteAll(rows, false); });
}
void insertTop(benchmark::State &state)
{
    growth(state, "insert at the top", [](int rows) { return insertAll(rows, TInsertAt::Top); });
}
void insertEnd(benchmark::State &state)
{
    growth(state, "insert at the end", [](int rows) { return insertAll(rows, TInsertAt::End); });
}
void insertTopAndEnd(benchmark::State &state)
{
    growth(state, "insert at top and end in turn", [](int rows) { return insertAll(rows, TInsertAt::TopAndEnd); });
}
void insertMiddle(benchmark::State &state)
{
    growth(state, "insert in the middle", [](int rows) { return insertAll(rows, TInsertAt::Middle); });
}

BENCHMARK(deleteLogged)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(deleteUnlogged)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(insertTop)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(insertEnd)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(insertTopAndEnd)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(insertMiddle)->Iterations(1)->Unit(benchmark::kMillisecond);

}   // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nGrowth per doubling (larger / smaller size, the sizes alternating in each round):\n");
    PrintLoad();
    bool linear = true;
    for (const TGrowth &g : g_growth) {
        PrintRatioRounds((g.what + ", CPU").c_str(), g.cpu, 2.2);
        PrintRatioRounds("  wall clock", g.wall, 0);
        std::printf("  fastest runs %.1f ms / %.1f ms of CPU: ratio %.2f\n", Minimum(g.cpu.Contender) * 1e3,
                    Minimum(g.cpu.Baseline) * 1e3, Minimum(g.cpu.Contender) / std::max(Minimum(g.cpu.Baseline), 1e-9));
        std::printf("  page faults a row: %.4f larger, %.4f smaller\n", Median(g.largeFaults), Median(g.smallFaults));
        linear = linear && Median(g.cpu.Ratios) <= 2.2;
    }
    std::printf("every edit linear in CPU time over every doubling: %s\n", linear ? "yes" : "NO");
    return 0;
}
