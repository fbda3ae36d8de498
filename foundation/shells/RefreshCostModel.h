#pragma once
// TRefreshCostModel: how many changed rows a browse shell's refresh merges
// before reading its whole statement again costs less, from what the shell
// itself measured. Each read of the whole statement gives its time per
// cached row; each merge its time for the changed rows it merged; a refresh
// that reopened, what it spent asking first. The bound is where the
// predicted cost of a merge meets that of the refresh's reopen for the rows
// now cached. Until the shell has measured both at about this size (a
// reopen, and three merges of rows enough to outweigh a merge's statements)
// and for a few cached rows, where the statements decide, the bound is the
// line measured by the browse benchmark (LineBound). Each estimate is the
// median of the last few measures, so that one refresh slowed by the
// machine moves nothing; the bound stays within a sane range of the line.

#include <array>
#include <cstddef>
#include <cstdint>

class TRefreshCostModel {
public:
    // The break-even share of the cached rows as measured by the browse
    // benchmark: at SmallRegisterRows and at LargeRegisterRows cached rows,
    // on a logarithmic line between them.
    static constexpr double SmallMergeShare = 0.138;
    static constexpr double LargeMergeShare = 0.189;
    static constexpr int64_t SmallRegisterRows = 3000;
    static constexpr int64_t LargeRegisterRows = 500000;
    // Fewer cached rows: the line holds (a merge sends one statement fewer
    // than a reopen, about ten changed rows' worth, and no more than a third
    // merge), whatever was measured.
    static constexpr int64_t MinMeasuredRows = 1000;
    // Measures of each kind kept, the newest replacing the oldest.
    static constexpr int Kept = 5;
    // Measures count for the rows now cached when taken at no more than this
    // factor from them.
    static constexpr double SizeFactor = 1.5;
    // The measured bound stays between these factors of the line's, and at
    // most this share of the cached rows: a register of wide rows reads its
    // rows dearer and merges up to a third and more (measured at 38 % with
    // twenty text columns more than the line's register).
    static constexpr double LowestOfLine = 0.4;
    static constexpr double HighestOfLine = 3.0;
    static constexpr double HighestShare = 0.5;
    // A merge's cost per changed row measured from merges of different
    // sizes counts within this factor of the line's (at the measured
    // reopen's speed).
    static constexpr double SlopeFactor = 4.0;

    // The share of the line at the number of cached rows.
    [[nodiscard]] static double LineShare(int64_t cachedRows);
    // The line's bound: the share of the cached rows and ten more, at most
    // a third of them.
    [[nodiscard]] static int64_t LineBound(int64_t cachedRows);

    // A read of the whole statement: its rows and the seconds it took. A
    // measure of no time (a stopped clock) or no rows is not taken.
    void AddReopen(int64_t rows, double seconds);
    // What a refresh of `rows` cached rows spent before it read the whole
    // statement again.
    void AddQuestion(int64_t rows, double seconds);
    // A refresh that merged `changed` changed rows into `cachedRows` cached
    // ones, all of it.
    void AddMerge(int64_t changed, int64_t cachedRows, double seconds);
    void Clear() { *this = TRefreshCostModel(); }

    // The most changed rows merged into cachedRows cached rows.
    [[nodiscard]] int64_t Bound(int64_t cachedRows) const;
    // The measured break-even in changed rows (before the range is applied),
    // or -1 where the line holds.
    [[nodiscard]] double MeasuredBreakEven(int64_t cachedRows) const;
    // The predicted costs in seconds at the size (-1 when not measured): the
    // refresh's reopen (its question and the read), and a merge of
    // `changed` rows.
    [[nodiscard]] double PredictedReopen(int64_t cachedRows) const;
    [[nodiscard]] double PredictedMerge(int64_t changed, int64_t cachedRows) const;

private:
    struct TMeasure {
        int64_t Changed = 0, Rows = 0;
        double Seconds = 0;
    };
    struct TMeasures {
        std::array<TMeasure, Kept> Items{};
        int Count = 0, Next = 0;
        void Add(const TMeasure &m)
        {
            Items[std::size_t(Next)] = m;
            Next = (Next + 1) % Kept;
            Count = Count < Kept ? Count + 1 : Kept;
        }
    };
    // The merge's cost per changed row at the size (<= 0 when unknown);
    // measured: from the merges, not from the line.
    [[nodiscard]] double MergeSlope(int64_t cachedRows, double reopen, bool *measured = nullptr) const;
    // A merge of so many changed rows weighs them more than its statements
    // (a quarter of the line's bound).
    [[nodiscard]] static bool TellsRows(int64_t changed, int64_t cachedRows);

    TMeasures m_reopens, m_questions, m_merges;
};
