// The browse shell's refresh cycle on a register with a change-time column
// (indexed, as a table refreshed by its changed rows should be) whose
// deletions are logged (the triggers the loader's _sys_log_deletions makes).
//  - rows changed on the server merged into the cached rows (the changed-row
//    refresh), against reading the cached rows again (reopen) on the same
//    register, per round with the contenders alternating (each figure
//    repeated until a round takes a millisecond), the changed rows in one
//    block and spread through the range: at 3 000 to 500 000 cached rows a twentieth
//    of them (the merge's cost per changed row), the shell's MergeBound of
//    each round (a merge no slower than a reopen) and one more (the refresh
//    reopens: no slower than a plain reopen, no key read to be thrown away),
//    the three on one register, whose shell measures its own merges and
//    reopens and places its bound where they meet; from these the
//    break-even share, as measured here, against a plain reopen and against
//    the refresh's own reopen over the bound (which walks the changed rows'
//    change times first), the shell's bound against it, and the refresh
//    just over the bound against the better of a plain reopen and a merge
//    of as many rows; and an A/A
//    pair of two plain reopens at each size, whose spread is the noise the
//    verdicts allow (small registers get more rounds);
//  - the same at 50 000 rows of a register twenty text columns wider, once
//    as the shell measures it and once on the line's bound alone (its clock
//    stopped): the line was measured on the narrow register;
//  - the same at 50 000 to 500 000 rows of the narrow register read in the
//    background (its first rows at once, the rest in slices from the event
//    loop, as the registers the start opens read), measured and on the line:
//    each reopen timed to its last row, the event loop turning between the
//    slices with nothing else to do; the shell measures the slices' own
//    time, and its predicted reopen is printed beside the refresh's;
//  - a small refresh (10 changed rows and 2 deleted) of 500 000 cached rows
//    against reopening them, and against the same refresh of 50 000 cached
//    rows: its cost follows the changed rows, not the cached ones;
//  - one refresh cycle of a 100 000-row register: the first (the statement
//    opened through the shell) and a later one with nothing changed (the
//    changed-row refresh's statements only), against the raw client library
//    fetching the same rows.
// Needs the private server (TARNIK_DB_SOCKET).

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "connection/ConnectSupport.h"
#include "core/ScopeGuard.h"
#include "connection/SqlWork.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "shells/RefreshCostModel.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <chrono>
#include <algorithm>
#include <cstring>

namespace {

constexpr int Rows = 500000;
constexpr int Registered = 100000;   // the first and later cycles
const char *RawSelect = "SELECT k.* FROM rejestr k WHERE k.idn <= 100000 AND k.usuniety=0 ORDER BY k.idn";

TSQLConnection *connection() { return TBenchDatabase::Connection(); }

// The register's table the points change and read: the narrow one, or one
// of the same rows with twenty text columns more (WideRows of them), whose
// reopen costs more a row.
const QString NarrowTable = QStringLiteral("rejestr"), WideTable = QStringLiteral("rejestr_szeroki");
constexpr int WideRows = 50000;
QString g_table = NarrowTable;

// A register shell over the table; the statement limited to the first rows.
struct Register {
    explicit Register(int rows, bool line = false, bool background = false)
    {
        cds.SetName(QStringLiteral("cdsRejestr"));
        cds.SetSQLConnection(connection());
        shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("k"),
                    QStringLiteral("idn"));
        shell.BaseSQL = QStringLiteral("SELECT k.* FROM %1 k WHERE k.idn <= %2 ORDER BY k.idn").arg(g_table).arg(rows);
        shell.ChangeTimeFieldName = QStringLiteral("zmiana");
        shell.DeletedFieldName = QStringLiteral("usuniety");
        // TARNIK_BENCH_LINE=1: a stopped clock, so that the shell measures
        // nothing and keeps the line's bound (the same rounds without the
        // shell's own measures).
        if (line || qEnvironmentVariableIntValue("TARNIK_BENCH_LINE") == 1)
            shell.RefreshClock = [] { return 0.0; };
        shell.BackgroundFetch = background;
        shell.RefreshCycle(false);
        ReadToEnd();
        // A merge that read everything again would close.
        cds.AfterClose = [this](TDataSet *) { ++closes; };
    }
    // Rows still coming in the background are read to the last one, the
    // event loop turning between the slices.
    void ReadToEnd()
    {
        while (cds.Fetching())
            QCoreApplication::processEvents();
    }
    TJSQLClientDataSet cds;
    TClientDataSetBrowseShell shell;
    int closes = 0;
};

int g_round = 0;
// The first `changed` rows get a new name (and change time).
void changeRows(int changed)
{
    ++g_round;
    connection()->ExecuteDirect(QStringLiteral("UPDATE %1 SET nazwa = CONCAT('Zmiana %2 ', idn) WHERE idn <= %3")
                                    .arg(g_table)
                                    .arg(g_round)
                                    .arg(changed));
}

// `changed` of the first `cached` rows spread through them: those whose
// number times a prime (no divisor of the count) falls below `changed`
// modulo `cached`, exactly `changed` rows, the same ones every time.
void changeSpreadRows(int cached, int changed)
{
    ++g_round;
    connection()->ExecuteDirect(
        QStringLiteral("UPDATE %1 SET nazwa = CONCAT('Zmiana %2 ', idn) WHERE idn <= %3 AND (idn * 7919) % %3 < %4")
            .arg(g_table)
            .arg(g_round)
            .arg(cached)
            .arg(changed));
}

double since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What a point changes each round: a fixed number of rows, or as many as
// the shell's bound of the moment allows, or one more.
enum class TChangedCount { Fixed, Bound, OverBound };

// The refresh of the changed rows of `cached` against reading the cached
// rows again; the change itself is not timed. Rows merged must neither be
// lost nor read by a reopen; over the bound the refresh must reopen. Both
// run on one register, as a user's refresh and reopen do: two registers
// side by side measured their own placing in memory (an A/A run of two
// plain reopens gave 0.95-1.43 in medians), not the refresh. The rows each
// round changed go to `counts`.
TRatioRounds mergeAgainstReopen(benchmark::State &state, Register &r, int cached, int fixed, TChangedCount kind,
                                bool spread, int rounds, std::vector<double> &counts)
{
    auto bound = [&] { return int(r.shell.MergeBound(int64_t(r.cds.StoredRowCount()))); };
    auto changedNow = [&] {
        return kind == TChangedCount::Fixed ? fixed : bound() + (kind == TChangedCount::OverBound ? 1 : 0);
    };
    auto change = [&](int changed) { spread ? changeSpreadRows(cached, changed) : changeRows(changed); };
    auto merge = [&] {
        const int changed = changedNow();
        const bool reopens = changed > bound();
        counts.push_back(changed);
        change(changed);
        const int closes = r.closes;
        const auto start = std::chrono::steady_clock::now();
        r.shell.RefreshCycle(false);
        r.ReadToEnd();
        const double s = since(start);
        if (r.cds.RecordCount() != cached || (r.closes > closes) != reopens)
            state.SkipWithError(reopens ? "the refresh over the bound merged" : "rows lost or read again");
        return s;
    };
    auto reopen = [&] {
        change(changedNow());
        const auto start = std::chrono::steady_clock::now();
        r.shell.Close();
        r.shell.RefreshCycle(false);
        r.ReadToEnd();
        return since(start);
    };
    return RatioRounds(rounds, merge, reopen);
}

// Two plain reopens of the same register against each other, each after
// the same change as the reopen a refresh over the bound is held against:
// how far apart two runs of one thing fall at this size and load.
TRatioRounds reopenAgainstReopen(int cached, int changed, int rounds)
{
    QThread::sleep(2);
    Register r(cached);
    auto reopen = [&] {
        changeRows(changed);
        const auto start = std::chrono::steady_clock::now();
        r.shell.Close();
        r.shell.RefreshCycle(false);
        return since(start);
    };
    return RatioRounds(rounds, reopen, reopen);
}

// For each size: a twentieth, the bound and one more, in a block and
// spread, and the A/A pair of two reopens.
struct TMergePoint {
    int Cached, Changed;   // a twentieth; the median of the rounds' for the others
    bool Spread;
    const char *What;   // "share", "bound", "over", "aa"
    TRatioRounds Rounds;
    std::vector<double> Counts;
    // The line's bound, and the shell's when the point was done (its
    // measured break-even, -1 when the line held).
    int LineBound = 0, ShellBound = 0;
    double ShellBreakEven = -1;
    // "" the narrow register; "wide" the wide one, "wide line" the same with
    // the shell's clock stopped (the line's bound, no measures);
    // "background" the narrow one read in the background, "background line"
    // the same on the line.
    const char *Kind = "";
    // The refresh's reopen as the shell predicts it (ms; -1: not measured).
    double ShellReopen = -1;
};
std::vector<TMergePoint> g_points;

// A small register's rounds take milliseconds, where one busy moment of
// the machine weighs most: it gets more of them.
int roundsFor(int cached) { return cached <= 3000 ? 31 : cached <= 50000 ? 15 : cached <= 200000 ? 9 : 7; }

void BM_MergeAgainstReopen(benchmark::State &state)
{
    for (const int cached : {3000, 50000, 200000, 500000}) {
        const int line = int(TRefreshCostModel::LineBound(cached));
        for (const bool spread : {false, true}) {
            g_points.push_back({cached, cached / 20, spread, "share", {}, {}, line});
            g_points.push_back({cached, line, spread, "bound", {}, {}, line});
            g_points.push_back({cached, line + 1, spread, "over", {}, {}, line});
        }
        g_points.push_back({cached, line + 1, false, "aa", {}, {}, line});
    }
    // The wide register, measured and on the line, one after the other.
    const int wideLine = int(TRefreshCostModel::LineBound(WideRows));
    for (const char *kind : {"wide", "wide line"}) {
        g_points.push_back({WideRows, WideRows / 20, false, "share", {}, {}, wideLine, 0, -1, kind});
        g_points.push_back({WideRows, wideLine, false, "bound", {}, {}, wideLine, 0, -1, kind});
        g_points.push_back({WideRows, wideLine + 1, false, "over", {}, {}, wideLine, 0, -1, kind});
    }
    // The narrow register read in the background, measured and on the line.
    for (const int cached : {50000, 200000, 500000}) {
        const int line = int(TRefreshCostModel::LineBound(cached));
        for (const bool spread : {false, true})
            for (const char *kind : {"background", "background line"}) {
                g_points.push_back({cached, cached / 20, spread, "share", {}, {}, line, 0, -1, kind});
                g_points.push_back({cached, line, spread, "bound", {}, {}, line, 0, -1, kind});
                g_points.push_back({cached, line + 1, spread, "over", {}, {}, line, 0, -1, kind});
            }
    }
    // TARNIK_BENCH_POINTS="500000 block over" runs the points whose
    // "cached kind what register" contains the text.
    const QString only = qEnvironmentVariable("TARNIK_BENCH_POINTS");
    auto wanted = [&](const TMergePoint &p) {
        return only.isEmpty() ||
            QStringLiteral("%1 %2 %3 %4")
                .arg(p.Cached)
                .arg(p.Spread ? "spread" : "block", p.What, p.Kind)
                .contains(only);
    };
    for (auto _ : state)
        for (size_t i = 0; i < g_points.size(); ++i) {
            TMergePoint &first = g_points[i];
            if (std::strcmp(first.What, "aa") == 0) {
                if (wanted(first))
                    first.Rounds = reopenAgainstReopen(first.Cached, first.Changed, roundsFor(first.Cached));
                continue;
            }
            // A twentieth, the bound and one more of one size and kind on
            // one register: its shell carries its measures from one to
            // the next.
            const size_t end = i + 3;
            if (std::none_of(g_points.begin() + ptrdiff_t(i), g_points.begin() + ptrdiff_t(end), wanted)) {
                i = end - 1;
                continue;
            }
            // The keys of the changed rows are read from the whole table,
            // and rows changed in the last second are read again: the rows
            // another register changed must be older than that when this
            // one opens.
            QThread::sleep(2);
            g_table = std::strncmp(first.Kind, "wide", 4) == 0 ? WideTable : NarrowTable;
            const TFinally narrow([] { g_table = NarrowTable; });
            Register r(first.Cached, std::strstr(first.Kind, "line") != nullptr,
                       std::strncmp(first.Kind, "background", 10) == 0);
            for (; i < end; ++i) {
                TMergePoint &p = g_points[i];
                if (!wanted(p))
                    continue;
                const TChangedCount kind = std::strcmp(p.What, "share") == 0 ? TChangedCount::Fixed
                    : std::strcmp(p.What, "bound") == 0                      ? TChangedCount::Bound
                                                                             : TChangedCount::OverBound;
                p.Rounds =
                    mergeAgainstReopen(state, r, p.Cached, p.Changed, kind, p.Spread, roundsFor(p.Cached), p.Counts);
                if (!p.Counts.empty())
                    p.Changed = int(Median(p.Counts));
                p.ShellBound = int(r.shell.MergeBound(p.Cached));
                p.ShellBreakEven = r.shell.RefreshCosts().MeasuredBreakEven(p.Cached);
                const double predicted = r.shell.RefreshCosts().PredictedReopen(p.Cached);
                p.ShellReopen = predicted > 0 ? predicted * 1e3 : -1;
            }
            i = end - 1;
        }
}

// A small refresh: 10 rows changed and 2 deleted by another user.
TRatioRounds g_smallLarge, g_smallScaling;

double smallRefresh(Register &r, benchmark::State &state)
{
    static int deleted = Rows;
    changeRows(10);
    connection()->ExecuteDirect(QStringLiteral("DELETE FROM rejestr WHERE idn IN (%1, %2)").arg(deleted).arg(deleted - 1));
    deleted -= 2;
    const int before = r.cds.RecordCount();
    const auto start = std::chrono::steady_clock::now();
    r.shell.RefreshCycle(false);
    const double s = since(start);
    // The rows of its statement on the server, another register's rounds'
    // deletions among them.
    const auto count = connection()->ExecuteQuery(
        QStringLiteral("SELECT COUNT(*) FROM rejestr WHERE usuniety = 0 AND idn <= %1").arg(before > 50000 ? Rows : 50000));
    if (r.closes > 0 || !count || r.cds.RecordCount() != count->Value(0, 0).ToInt64()) {
        static std::string error;
        error = QStringLiteral("small refresh read everything or lost rows: %1 closes, %2 rows before, %3 after")
                    .arg(r.closes)
                    .arg(before)
                    .arg(r.cds.RecordCount())
                    .toStdString();
        state.SkipWithError(error.c_str());
    }
    return s;
}

void BM_SmallRefresh(benchmark::State &state)
{
    QThread::sleep(2);
    Register large(Rows), small(50000), reopened(Rows);
    for (auto _ : state) {
        g_smallLarge = RatioRounds(
            7, [&] { return smallRefresh(large, state); },
            [&] {
                changeRows(10);
                const auto start = std::chrono::steady_clock::now();
                reopened.shell.Close();
                reopened.shell.RefreshCycle(false);
                return since(start);
            });
        g_smallScaling = RatioRounds(
            15, [&] { return smallRefresh(large, state); }, [&] { return smallRefresh(small, state); });
    }
}

void BM_FirstRefreshCycle(benchmark::State &state)
{
    Register r(Registered);
    TimedRun(state, "first cycle 100000", [&] {
        r.shell.Close();
        r.shell.RefreshCycle(false);
        benchmark::DoNotOptimize(r.cds.RecordCount());
    });
}

void BM_UnchangedRefreshCycle(benchmark::State &state)
{
    Register r(Registered);
    TimedRun(state, "later cycle 100000", [&] {
        r.shell.RefreshCycle(false);
        benchmark::DoNotOptimize(r.cds.RecordCount());
    });
}

void BM_RawFetch(benchmark::State &state)
{
    QByteArray error;
    MYSQL *m = TBenchDatabase::RawConnect(error);
    if (!m) {
        state.SkipWithError(error.constData());
        return;
    }
    TimedRun(state, "raw fetch 100000", [&] {
        benchmark::DoNotOptimize(TBenchDatabase::RawRead(m, RawSelect));
    });
    mysql_close(m);
}

BENCHMARK(BM_MergeAgainstReopen)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SmallRefresh)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RawFetch)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstRefreshCycle)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UnchangedRefreshCycle)->Unit(benchmark::kMillisecond)->Iterations(5);

std::shared_ptr<TSqlWork> g_work;

void makeDatabase()
{
    TBenchDatabase::Create("bench_browse");
    TSQLConnection *c = connection();
    c->ExecuteDirect(QStringLiteral(
        "CREATE TABLE rejestr (idn INT PRIMARY KEY, nazwa VARCHAR(60), kontrahent VARCHAR(40), kwota DECIMAL(12,2),"
        " data DATE, usuniety TINYINT NOT NULL DEFAULT 0,"
        " zmiana TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,"
        " KEY rejestr_zmiana (zmiana))"));
    c->ExecuteDirect(QStringLiteral("INSERT INTO rejestr (idn, nazwa, kontrahent, kwota, data, zmiana)"
                                    " SELECT seq, CONCAT('Dokument ', seq), CONCAT('Kontrahent ', seq % 977),"
                                    " seq / 100, '2026-01-01' + INTERVAL seq % 365 DAY, '2020-01-01 10:00:00'"
                                    " FROM seq_1_to_%1")
                         .arg(Rows));
    c->ExecuteDirect(QStringLiteral("CREATE TABLE %1 LIKE rejestr").arg(WideTable));
    QString columns, values;
    for (int i = 1; i <= 20; ++i) {
        columns += QStringLiteral(", ADD p%1 VARCHAR(40)").arg(i);
        values += QStringLiteral(", CONCAT('Pole %1 dokumentu ', seq)").arg(i);
    }
    c->ExecuteDirect(QStringLiteral("ALTER TABLE %1 ").arg(WideTable) + columns.mid(1));
    QString names;
    for (int i = 1; i <= 20; ++i)
        names += QStringLiteral(", p%1").arg(i);
    c->ExecuteDirect(QStringLiteral("INSERT INTO %1 (idn, nazwa, kontrahent, kwota, data, zmiana%2)"
                                    " SELECT seq, CONCAT('Dokument ', seq), CONCAT('Kontrahent ', seq % 977),"
                                    " seq / 100, '2026-01-01' + INTERVAL seq % 365 DAY, '2020-01-01 10:00:00'%3"
                                    " FROM seq_1_to_%4")
                         .arg(WideTable, names, values)
                         .arg(WideRows));
    TBenchDatabase::RunLoaderFile("db/schema/0004_deleted_rows.sql", true);
    // The deletion triggers write the log through its view in the logon
    // schema, as the loader makes it.
    c->ExecuteDirect(QStringLiteral("CREATE DATABASE %1_auth").arg(TBenchDatabase::Name()));
    c->ExecuteDirect(QStringLiteral("CREATE VIEW %1_auth.sys_deleted_rows AS SELECT * FROM %1.sys_deleted_rows")
                         .arg(TBenchDatabase::Name()));
    TBenchDatabase::RunLoaderFile("db/procedures/system/_sys_log_deletions.sql", false);
    c->ExecuteDirect(QStringLiteral("CALL _sys_log_deletions('rejestr', 'idn')"));
    c->ExecuteDirect(QStringLiteral("CALL _sys_log_deletions('%1', 'idn')").arg(WideTable));
    g_work = std::make_shared<TSqlWork>();
    g_work->SetConnectionIfSQL(c);
    Services::Install<IConnectSupport>(g_work);
}

void dropDatabase()
{
    Services::Install<IConnectSupport>(nullptr);
    TBenchDatabase::Connection()->ExecuteDirect(QStringLiteral("DROP DATABASE %1_auth").arg(TBenchDatabase::Name()));
    TBenchDatabase::Drop();
}

// The ratio at the share q (0 to 1) of the sorted rounds, between the two
// nearest.
double quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const double at = q * double(v.size() - 1);
    const size_t below = size_t(at);
    const size_t above = std::min(below + 1, v.size() - 1);
    return v[below] + (v[above] - v[below]) * (at - double(below));
}

// How far two runs of one thing fall apart at a size: the A/A pair's
// median and the middle 80 % of its rounds.
struct TNoise {
    bool Known = false;
    double Median = 1, Low = 1, High = 1;
    // What a median over the goal may be and still not be told apart from
    // the goal: half the A/A pair's middle spread.
    double Margin() const { return (High - Low) / 2; }
};

TNoise noiseAt(int cached)
{
    TNoise noise;
    for (const TMergePoint &p : g_points)
        if (p.Cached == cached && std::strcmp(p.What, "aa") == 0 && !p.Rounds.Ratios.empty()) {
            noise.Known = true;
            noise.Median = Median(p.Rounds.Ratios);
            noise.Low = quantile(p.Rounds.Ratios, 0.1);
            noise.High = quantile(p.Rounds.Ratios, 0.9);
        }
    return noise;
}

// The line of PrintRatioRounds with a verdict on the median that knows the
// noise: met at or under the goal; over it by no more than the A/A pair's
// margin "within the noise" (two runs of one thing fall that far apart
// here); else NOT met. Without the A/A pair (a filter) the plain verdict.
void printVerdict(const char *what, const TRatioRounds &r, double goal, const TNoise &noise)
{
    if (r.Ratios.empty() || !noise.Known) {
        PrintRatioRounds(what, r, goal);
        return;
    }
    const double median = Median(r.Ratios);
    const char *verdict = median <= goal ? "met" : median <= goal + noise.Margin() ? "within the noise" : "NOT met";
    std::printf("%-34s %9.3f ms  baseline %9.3f ms  ratio median %5.2f  min %5.2f  max %5.2f   goal <= %.2f"
                " (A/A noise +-%.2f): %s\n",
                what, Median(r.Contender) * 1e3, Median(r.Baseline) * 1e3, median, Minimum(r.Ratios),
                *std::max_element(r.Ratios.begin(), r.Ratios.end()), goal, noise.Margin(), verdict);
}

// Where merging would cost what a reopen costs, as a share of the cached
// rows, per size and kind of change: the merge's time taken as linear in the
// changed rows through the twentieth and the bound, the reopen's as measured
// there. Then the shell's bound against it, and the two roads at the bound
// against the better of merge and reopen: the merge at the bound against a
// plain reopen (the figure of its own line), and the refresh just over the
// bound against the better of a plain reopen and a merge of as many rows
// (on that line), each with the A/A noise as the margin.
void printBreakEven()
{
    for (const TMergePoint &share : g_points) {
        if (std::strcmp(share.What, "share") != 0 || share.Rounds.Contender.empty())
            continue;
        for (const TMergePoint &atBound : g_points) {
            if (atBound.Cached != share.Cached || atBound.Spread != share.Spread ||
                std::strcmp(atBound.Kind, share.Kind) != 0 || std::strcmp(atBound.What, "bound") != 0 ||
                atBound.Changed <= share.Changed || atBound.Rounds.Contender.empty())
                continue;
            const QByteArray kindText = (QLatin1String(share.Spread ? "spread" : "block") +
                                         (*share.Kind ? QStringLiteral(" ") : QString()) + QLatin1String(share.Kind))
                                            .toLatin1();
            const char *kind = kindText.constData();
            const double m1 = Median(share.Rounds.Contender), m2 = Median(atBound.Rounds.Contender);
            const double reopen = Median({Median(share.Rounds.Baseline), Median(atBound.Rounds.Baseline)});
            const double slope = (m2 - m1) / double(atBound.Changed - share.Changed);
            const double fixed = m1 - slope * share.Changed;
            const double changed = slope > 0 ? (reopen - fixed) / slope : 0;
            const double bound = double(atBound.Changed);
            std::printf("%6d cached %-6s merge %.2f ms + %.2f us a changed row, reopen %.1f ms (%.3f us a row):"
                        " break-even %.0f changed rows, %.1f%%; the bound (median of the rounds) %.0f, %.1f%%,"
                        " %.2f of the break-even\n",
                        share.Cached, kind, fixed * 1e3, slope * 1e6, reopen * 1e3, reopen * 1e6 / share.Cached,
                        changed, 100.0 * changed / share.Cached, bound, 100.0 * bound / share.Cached,
                        changed > 0 ? bound / changed : 0.0);
            std::printf("%6d cached %-6s  the line's bound %d; the shell's after the bound's rounds %d (its measured"
                        " break-even %.0f)\n",
                        share.Cached, kind, atBound.LineBound, atBound.ShellBound, atBound.ShellBreakEven);
            // Over the bound the refresh reopens after asking (the walk of
            // the change times to the bound): where a merge costs what that
            // reopen costs, which is what the bound chooses between.
            for (const TMergePoint &over : g_points)
                if (over.Cached == share.Cached && over.Spread == share.Spread &&
                    std::strcmp(over.Kind, share.Kind) == 0 && std::strcmp(over.What, "over") == 0 &&
                    !over.Rounds.Contender.empty() && slope > 0) {
                    const double refreshReopen = Median(over.Rounds.Contender);
                    const double atRefresh = (refreshReopen - fixed) / slope;
                    std::printf("%6d cached %-6s  against the refresh's own reopen (%.1f ms): break-even %.0f changed"
                                " rows, %.1f%%; the bound %.2f of it\n",
                                share.Cached, kind, refreshReopen * 1e3, atRefresh, 100.0 * atRefresh / share.Cached,
                                atRefresh > 0 ? bound / atRefresh : 0.0);
                    if (over.ShellReopen > 0)
                        std::printf("%6d cached %-6s  the refresh's reopen as the shell predicts it %.1f ms, %.2f of"
                                    " the one timed here\n",
                                    share.Cached, kind, over.ShellReopen, over.ShellReopen / (refreshReopen * 1e3));
                    // The better of each round's plain reopen and a merge
                    // of as many rows (the rounds' median) on that line.
                    TRatioRounds better = over.Rounds;
                    const double merge = fixed + slope * over.Changed;
                    for (size_t k = 0; k < better.Ratios.size(); ++k) {
                        better.Baseline[k] = std::min(better.Baseline[k], merge);
                        better.Ratios[k] = better.Baseline[k] > 0 ? better.Contender[k] / better.Baseline[k] : 0;
                    }
                    const QByteArray what = QStringLiteral("refresh %1 of %2 %3 / better")
                                                .arg(over.Changed)
                                                .arg(over.Cached)
                                                .arg(kind)
                                                .toLatin1();
                    printVerdict(what.constData(), better, 1.0, noiseAt(share.Cached));
                }
        }
    }
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int result =
        RunBenchmarks(argc, argv, makeDatabase, "Browse shell refresh",
                      {{"first cycle 100000", "raw fetch 100000"}, {"later cycle 100000", "raw fetch 100000"}});
    std::printf("the merges and refreshes against a plain reopen of the same register after the same change;"
                " A/A: two plain reopens against each other, whose spread is the noise a verdict allows\n");
    for (const TMergePoint &p : g_points) {
        if (std::strcmp(p.What, "aa") == 0) {
            const QByteArray what = QStringLiteral("A/A reopen / reopen of %1").arg(p.Cached).toLatin1();
            PrintRatioRounds(what.constData(), p.Rounds, 0);
            const TNoise noise = noiseAt(p.Cached);
            if (noise.Known)
                std::printf("  %d rounds, middle 80 %% of rounds %.2f-%.2f: noise +-%.2f\n", int(p.Rounds.Ratios.size()),
                            noise.Low, noise.High, noise.Margin());
            continue;
        }
        const bool over = std::strcmp(p.What, "over") == 0;
        const QByteArray what = QStringLiteral("%1 %2 of %3 %4%5 / reopen")
                                    .arg(over ? QStringLiteral("refresh") : QStringLiteral("merge"))
                                    .arg(p.Changed)
                                    .arg(p.Cached)
                                    .arg(p.Spread ? QStringLiteral("spread") : QStringLiteral("block"))
                                    .arg(*p.Kind ? QStringLiteral(" ") + QLatin1String(p.Kind) : QString())
                                    .toLatin1();
        // A twentieth is far under the bound: no verdict of its own.
        if (std::strcmp(p.What, "share") == 0)
            PrintRatioRounds(what.constData(), p.Rounds, 0);
        else
            printVerdict(what.constData(), p.Rounds, 1.0, noiseAt(p.Cached));
    }
    printBreakEven();
    PrintRatioRounds("small refresh of 500000 / reopen", g_smallLarge, 1.0);
    PrintRatioRounds("small refresh 500000 / of 50000", g_smallScaling, 1.5);
    dropDatabase();
    return result;
}
