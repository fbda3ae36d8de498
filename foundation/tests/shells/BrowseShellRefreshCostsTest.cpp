// The refresh's bound from the costs a shell measured: machines of known
// costs give their measures to the model, which must place the bound where
// a merge costs what the refresh's reopen costs, whatever the machine, and
// keep the line until it has measured both roads.
#include "shells/ClientDataSetBrowseShell.h"
#include "shells/RefreshCostModel.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// A machine's costs in seconds: a reopen of n rows, its question, a merge
// of c changed rows; and where the two roads meet.
struct Machine {
    const char *name;
    int64_t rows;
    double reopenFixed, reopenPerRow, question, mergeFixed, mergePerRow;
    [[nodiscard]] double reopen() const { return reopenFixed + reopenPerRow * double(rows); }
    [[nodiscard]] double merge(int64_t changed) const { return mergeFixed + mergePerRow * double(changed); }
    [[nodiscard]] double breakEven() const { return (reopen() + question - mergeFixed) / mergePerRow; }
};

// Machines whose break-even lies inside the model's range of the line's
// bound: like the benchmark's (about 14-20 %), a slow reopen (wide rows, a
// busy server), a slow merge, a small register where the statements weigh.
const Machine Machines[] = {
    {"3 000 rows as measured", 3000, 0.0006, 1.0e-6, 0.0003, 0.0009, 5.5e-6},
    {"50 000 rows, the reopen dearer", 50000, 0.001, 1.5e-6, 0.002, 0.003, 6.0e-6},
    {"200 000 rows, the merge dearer", 200000, 0.001, 0.9e-6, 0.02, 0.03, 8.0e-6},
    {"500 000 rows as measured", 500000, 0.001, 1.15e-6, 0.03, 0.05, 5.5e-6},
    {"1 200 rows, statements weigh", 1200, 0.0015, 1.2e-6, 0.0002, 0.0011, 7.0e-6},
};

// The shell's way: a reopen measured once, then refreshes merging at the
// bound of the moment, as many changed rows as it allows.
int64_t mergeAtTheBound(TRefreshCostModel &model, const Machine &m, int refreshes)
{
    model.AddReopen(m.rows, m.reopen());
    model.AddQuestion(m.rows, m.question);
    for (int i = 0; i < refreshes; ++i) {
        const int64_t changed = model.Bound(m.rows);
        model.AddMerge(changed, m.rows, m.merge(changed));
    }
    return model.Bound(m.rows);
}

TEST(RefreshCosts, AFreshShellMergesUpToTheLineAndTheLineHoldsUntilBothRoadsAreMeasured)
{
    // The line: its share of the cached rows and ten more, at most a third.
    const struct {
        int64_t rows, bound;
    } line[] = {{0, 0},        {1, 0},          {30, 10},        {3000, 424},
                {50000, 8312}, {200000, 35983}, {500000, 94510}, {1000000, 189010}};
    TClientDataSetBrowseShell shell;
    for (const auto &l : line) {
        SCOPED_TRACE(l.rows);
        EXPECT_EQ(shell.MergeBound(l.rows), l.bound);
        EXPECT_EQ(TRefreshCostModel::LineBound(l.rows), l.bound);
    }

    // Measures that do not make both roads known leave the line.
    const Machine &m = Machines[1];
    struct Partial {
        const char *name;
        int reopens, merges;
        int64_t measuredAt;
        double seconds;
    };
    const Partial partial[] = {
        {"reopens only", 3, 0, m.rows, 1},
        {"two merges only", 1, 2, m.rows, 1},
        {"measured at twice the size", 2, 5, m.rows * 2, 1},
        {"measured at half the size", 2, 5, m.rows / 2, 1},
        {"a stopped clock", 2, 5, m.rows, 0},
        {"a clock gone back", 2, 5, m.rows, -1},
        {"no time at all", 2, 5, m.rows, std::numeric_limits<double>::quiet_NaN()},
    };
    for (const Partial &p : partial) {
        SCOPED_TRACE(p.name);
        TRefreshCostModel model;
        for (int i = 0; i < p.reopens; ++i)
            model.AddReopen(p.measuredAt, p.seconds * m.reopen());
        for (int i = 0; i < p.merges; ++i)
            model.AddMerge(m.rows / 10 * (i + 1), p.measuredAt, p.seconds * m.merge(m.rows / 10 * (i + 1)));
        EXPECT_EQ(model.Bound(m.rows), TRefreshCostModel::LineBound(m.rows));
        EXPECT_LT(model.MeasuredBreakEven(m.rows), 0);
    }

    // Merges of a few rows tell their statements' cost, not a changed
    // row's: the line holds, however cheap or dear they were.
    for (const double seconds : {0.0001, 0.1}) {
        TRefreshCostModel few;
        few.AddReopen(m.rows, m.reopen());
        for (int i = 0; i < 5; ++i)
            few.AddMerge(1 + i, m.rows, seconds);
        EXPECT_EQ(few.Bound(m.rows), TRefreshCostModel::LineBound(m.rows));
    }

    // A few cached rows: the statements decide, whatever was measured.
    TRefreshCostModel small;
    for (int i = 0; i < 5; ++i) {
        small.AddReopen(900, 0.01);
        small.AddMerge(10 * (i + 1), 900, 0.0001);
    }
    EXPECT_EQ(small.Bound(900), TRefreshCostModel::LineBound(900));
}

TEST(RefreshCosts, TheBoundFollowsTheBreakEvenOfTheMachineItMeasured)
{
    for (const Machine &m : Machines) {
        SCOPED_TRACE(m.name);
        const double line = double(TRefreshCostModel::LineBound(m.rows));
        ASSERT_GT(m.breakEven(), TRefreshCostModel::LowestOfLine * line);
        ASSERT_LT(m.breakEven(),
                  std::min(TRefreshCostModel::HighestShare * double(m.rows), TRefreshCostModel::HighestOfLine * line));

        // Merging at its own bound, the shell walks to the break-even: each
        // merge measured tells how far off the reopen it was.
        TRefreshCostModel atBound;
        EXPECT_NEAR(double(mergeAtTheBound(atBound, m, 30)), m.breakEven(), 0.02 * m.breakEven() + 2);

        // Merges of a twentieth and of the bound tell the slope as well:
        // the break-even at once.
        TRefreshCostModel twoSizes;
        twoSizes.AddReopen(m.rows, m.reopen());
        twoSizes.AddQuestion(m.rows, m.question);
        for (const int64_t changed : {m.rows / 20, int64_t(line), m.rows / 20})
            twoSizes.AddMerge(changed, m.rows, m.merge(changed));
        EXPECT_NEAR(double(twoSizes.Bound(m.rows)), m.breakEven(), 0.01 * m.breakEven() + 2);
        EXPECT_NEAR(twoSizes.PredictedMerge(int64_t(m.breakEven()), m.rows), m.reopen() + m.question,
                    0.02 * m.reopen());

        // The same machine at a tenth more rows uses the same measures.
        const int64_t more = m.rows + m.rows / 10;
        EXPECT_GT(twoSizes.Bound(more), twoSizes.Bound(m.rows));
    }
}

TEST(RefreshCosts, OneSlowRefreshOrReopenMovesTheBoundLittle)
{
    for (const Machine &m : Machines) {
        SCOPED_TRACE(m.name);
        TRefreshCostModel model;
        for (int i = 0; i < 3; ++i)
            model.AddReopen(m.rows, m.reopen());
        const double settled = double(mergeAtTheBound(model, m, 12));
        // The machine stalls once: a merge, then a reopen five times slower.
        const int64_t changed = model.Bound(m.rows);
        model.AddMerge(changed, m.rows, 5 * m.merge(changed));
        EXPECT_NEAR(double(model.Bound(m.rows)), settled, 0.05 * settled);
        model.AddReopen(m.rows, 5 * m.reopen());
        EXPECT_NEAR(double(model.Bound(m.rows)), settled, 0.05 * settled);
        // A machine that stays slower on one road is followed.
        Machine slower = m;
        slower.reopenPerRow *= 1.25;
        for (int i = 0; i < 5; ++i)
            model.AddReopen(m.rows, slower.reopen());
        EXPECT_NEAR(double(mergeAtTheBound(model, slower, 30)), slower.breakEven(), 0.03 * slower.breakEven() + 2);
    }
}

TEST(RefreshCosts, TheBoundStaysWithinItsRangeOfTheLine)
{
    // A reopen of 50 ms; a merge 1/3.5 of the line's cost per changed row
    // merges up to three times the line's bound (half the rows at most), one
    // three times dearer at least 0.4 of it.
    const int64_t rows = 50000;
    const double line = double(TRefreshCostModel::LineBound(rows));
    const double lineSlope = 0.05 / (TRefreshCostModel::LineShare(rows) * double(rows));
    struct Case {
        const char *name;
        double slope;
        int64_t bound;
    };
    const Case cases[] = {
        {"merges cheap", lineSlope / 3.5, int64_t(3 * line)},
        {"merges dear", lineSlope * 3, int64_t(0.4 * line)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TRefreshCostModel model;
        model.AddReopen(rows, 0.05);
        for (const int64_t changed : {rows / 20, rows / 6, rows / 20})
            model.AddMerge(changed, rows, 0.001 + c.slope * double(changed));
        EXPECT_EQ(model.Bound(rows), c.bound);
    }
    // At half a million rows half of them caps the range.
    TRefreshCostModel cheap;
    cheap.AddReopen(500000, 1.0);
    for (const int64_t changed : {25000, 90000, 25000})
        cheap.AddMerge(changed, 500000, 3e-6 * double(changed));
    EXPECT_EQ(cheap.Bound(500000), 500000 / 2);
    // Merges whose times differ far less or far more than a changed row's
    // cost on the line could make them (the noise of merges of sizes too
    // close) are placed with the line's slope.
    for (const double slope : {lineSlope / 10, lineSlope * 10}) {
        TRefreshCostModel noisy;
        noisy.AddReopen(rows, 0.05);
        for (const int64_t changed : {int64_t(line), int64_t(line) * 2, int64_t(line)})
            noisy.AddMerge(changed, rows, 0.05 + slope * double(changed - int64_t(line)));
        EXPECT_NEAR(double(noisy.Bound(rows)), line, 2);
    }
}

}   // namespace
