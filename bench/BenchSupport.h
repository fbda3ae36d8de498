#pragma once
// What the benchmarks share: the times of named runs, kept so that each can
// print the ratio of a run to its baseline measured in the same process, and
// the baselines themselves.

#include "db/ClientDataSet.h"

#include <benchmark/benchmark.h>

#include <QCollator>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

inline std::map<std::string, double> &BenchMillis()
{
    static std::map<std::string, double> m;
    return m;
}

// Runs the body once per iteration and keeps its mean time under the name.
template <typename F> void TimedRun(benchmark::State &state, const char *name, F &&body)
{
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        body();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    BenchMillis()[name] = total / double(state.iterations());
}

// The machine's load averages (1, 5 and 15 minutes) and its cores, printed
// beside the figures: a loaded machine stretches both sides of a ratio,
// but not always alike.
inline void PrintLoad()
{
    double a = 0, b = 0, c = 0;
    if (FILE *f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &a, &b, &c) != 3)
            a = b = c = 0;
        std::fclose(f);
    }
    std::printf("load average %.2f %.2f %.2f on %ld cores\n", a, b, c, sysconf(_SC_NPROCESSORS_ONLN));
}

// "a ... ms   b ... ms   ratio a/b" when both ran.
inline void PrintRatio(const char *a, const char *b)
{
    auto &m = BenchMillis();
    if (m.count(a) && m.count(b) && m[b] > 0)
        std::printf("%-24s %9.1f ms   %-24s %9.1f ms   ratio %.2f\n", a, m[a], b, m[b], m[a] / m[b]);
}

// 0, 1, ..., n - 1: row numbers to sort.
inline std::vector<int32_t> RowNumbers(size_t n)
{
    std::vector<int32_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = int32_t(i);
    return order;
}

// The row numbers of the texts in ICU's Polish order, through sort keys made
// once: how texts were sorted before the server's collation came.
inline std::vector<int32_t> SortByIcuKeys(const std::vector<QString> &texts)
{
    QCollator collator(QLocale(QLocale::Polish, QLocale::Poland));
    std::vector<QCollatorSortKey> keys;
    keys.reserve(texts.size());
    for (const QString &s : texts)
        keys.push_back(collator.sortKey(s));
    std::vector<int32_t> order = RowNumbers(texts.size());
    std::stable_sort(order.begin(), order.end(),
                     [&](int32_t a, int32_t b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    return order;
}

// Sorting the dataset by an index on the field, and back to no index.
inline void TimedIndexOn(benchmark::State &state, const char *name, TClientDataSet &ds, const QString &field)
{
    TimedRun(state, name, [&] {
        ds.SetIndexFieldNames(field);
        benchmark::DoNotOptimize(ds.RecordCount());
        ds.SetIndexFieldNames(QString());
    });
}

// The main of a benchmark: prepares its data, runs the registered
// benchmarks and prints each ratio (run, baseline) under the title.
inline int RunBenchmarks(int argc, char **argv, void (*prepare)(), const char *title,
                         std::initializer_list<std::pair<const char *, const char *>> ratios)
{
    benchmark::Initialize(&argc, argv);
    prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%s:\n", title);
    PrintLoad();
    for (const auto &[run, baseline] : ratios)
        PrintRatio(run, baseline);
    return 0;
}

// Ratios taken per round: each round times the contender and its baseline
// back to back, in alternating order, so that drift of the machine (other
// work, caches, the server's buffers) hits both alike. Each callable answers
// the seconds it measured itself (so that its set-up stays out). A callable
// that measures less than a millisecond is run as many times in a row as
// takes it past one (counted once, before the rounds), and its figure is the
// mean of those runs: a clock read around a few microseconds says little.
struct TRatioRounds {
    std::vector<double> Ratios;
    std::vector<double> Contender, Baseline;   // seconds per run, one figure per round
    int ContenderRepeats = 1, BaselineRepeats = 1;
};

constexpr double MinRoundSeconds = 1e-3;

// How many runs in a row take the callable past MinRoundSeconds.
template <typename F> int RepeatsFor(F &&f)
{
    int repeats = 1;
    for (;;) {
        double total = 0;
        for (int i = 0; i < repeats; ++i)
            total += f();
        if (total >= MinRoundSeconds || repeats >= (1 << 20))
            return repeats;
        repeats = total > 0 ? std::max(repeats * 2, int(repeats * 1.5 * MinRoundSeconds / total) + 1) : repeats * 2;
    }
}

template <typename F> double MeanOfRuns(int repeats, F &&f)
{
    double total = 0;
    for (int i = 0; i < repeats; ++i)
        total += f();
    return total / repeats;
}

template <typename C, typename B> TRatioRounds RatioRounds(int rounds, C &&contender, B &&baseline)
{
    TRatioRounds r;
    r.ContenderRepeats = RepeatsFor(contender);
    r.BaselineRepeats = RepeatsFor(baseline);
    for (int i = 0; i < rounds; ++i) {
        double c, b;
        if (i % 2 == 0) {
            c = MeanOfRuns(r.ContenderRepeats, contender);
            b = MeanOfRuns(r.BaselineRepeats, baseline);
        } else {
            b = MeanOfRuns(r.BaselineRepeats, baseline);
            c = MeanOfRuns(r.ContenderRepeats, contender);
        }
        r.Contender.push_back(c);
        r.Baseline.push_back(b);
        r.Ratios.push_back(b > 0 ? c / b : 0);
    }
    return r;
}

inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double Minimum(const std::vector<double> &v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

// The shared baselines, printed once by each benchmark that uses them.
constexpr const char *ReadBaseline =
    "the same rows and columns read raw (mysql_use_result, only the values' bytes summed: none copied or converted)";
constexpr const char *WriteBaseline = "the same rows written raw in batches (multi-row statements) in one transaction";

// A "VmRSS:" or "VmHWM:" line of /proc/self/status, in kB; -1 without it.
inline long statusKb(const char *key)
{
    std::ifstream in("/proc/self/status");
    std::string name, rest;
    while (in >> name) {
        if (name == key) {
            long value = 0;
            in >> value;
            return value;
        }
        std::getline(in, rest);
    }
    return -1;
}

// A process's CPU seconds so far (user and system, from /proc); -1 without
// it (no such process, or a server elsewhere).
inline double ProcessCpuSeconds(long pid)
{
    if (pid <= 0)
        return -1;
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line) || line.rfind(')') == std::string::npos)
        return -1;
    // The fields after the command's closing parenthesis: utime and stime
    // are the 12th and 13th of them.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 13 && rest >> field; ++i)
        if (i >= 12)
            ticks += std::stod(field);
    return ticks / double(sysconf(_SC_CLK_TCK));
}

inline void PrintBaseline(const char *baseline) { std::printf("baseline: %s\n", baseline); }

// "what   contender ... ms   baseline ... ms   ratio median ... min ...   goal <= ...".
// A goal of 0 prints no goal.
inline void PrintRatioRounds(const char *what, const TRatioRounds &r, double goal)
{
    // A pair left out of the run (a filter) has no verdict.
    if (r.Ratios.empty()) {
        std::printf("%-34s not run\n", what);
        return;
    }
    std::printf("%-34s %9.3f ms  baseline %9.3f ms  ratio median %5.2f  min %5.2f", what, Median(r.Contender) * 1e3,
                Median(r.Baseline) * 1e3, Median(r.Ratios), Minimum(r.Ratios));
    if (r.ContenderRepeats > 1 || r.BaselineRepeats > 1)
        std::printf("  (runs per round %d/%d)", r.ContenderRepeats, r.BaselineRepeats);
    if (goal > 0)
        std::printf("   goal <= %.2f: %s", goal, Median(r.Ratios) <= goal ? "met" : "NOT met");
    std::printf("\n");
}
