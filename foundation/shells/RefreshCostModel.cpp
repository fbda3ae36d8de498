#include "shells/RefreshCostModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t half = v.size() / 2;
    return v.size() % 2 ? v[half] : (v[half - 1] + v[half]) / 2;
}

bool nearSize(int64_t measured, int64_t cachedRows)
{
    return double(measured) * TRefreshCostModel::SizeFactor >= double(cachedRows) &&
        double(measured) <= double(cachedRows) * TRefreshCostModel::SizeFactor;
}
}   // namespace

double TRefreshCostModel::LineShare(int64_t cachedRows)
{
    // The break-even rises with the size (a reopen's rows grow dearer with
    // their number): the line was fitted to the browse benchmark's
    // break-evens of four runs on a loaded machine, which moved each by 3-5
    // points between runs; the measures of the shell follow such moves.
    if (cachedRows >= LargeRegisterRows)
        return LargeMergeShare;
    if (cachedRows <= SmallRegisterRows)
        return SmallMergeShare;
    return SmallMergeShare +
        (LargeMergeShare - SmallMergeShare) * std::log(double(cachedRows) / SmallRegisterRows) /
        std::log(double(LargeRegisterRows) / SmallRegisterRows);
}

int64_t TRefreshCostModel::LineBound(int64_t cachedRows)
{
    return std::max<int64_t>(
        0, std::min<int64_t>(cachedRows / 3, int64_t(double(cachedRows) * LineShare(cachedRows)) + 10));
}

void TRefreshCostModel::AddReopen(int64_t rows, double seconds)
{
    if (rows > 0 && seconds > 0 && std::isfinite(seconds))
        m_reopens.Add({0, rows, seconds});
}

void TRefreshCostModel::AddQuestion(int64_t rows, double seconds)
{
    if (rows > 0 && seconds > 0 && std::isfinite(seconds))
        m_questions.Add({0, rows, seconds});
}

void TRefreshCostModel::AddMerge(int64_t changed, int64_t cachedRows, double seconds)
{
    if (changed > 0 && cachedRows > 0 && seconds > 0 && std::isfinite(seconds))
        m_merges.Add({changed, cachedRows, seconds});
}

double TRefreshCostModel::PredictedReopen(int64_t cachedRows) const
{
    // The time per cached row, the statements' fixed part in it: the
    // measures come from about this size.
    std::vector<double> perRow, questions;
    for (int i = 0; i < m_reopens.Count; ++i)
        if (const TMeasure &m = m_reopens.Items[size_t(i)]; nearSize(m.Rows, cachedRows))
            perRow.push_back(m.Seconds / double(m.Rows));
    if (perRow.empty())
        return -1;
    for (int i = 0; i < m_questions.Count; ++i)
        if (const TMeasure &m = m_questions.Items[size_t(i)]; nearSize(m.Rows, cachedRows))
            questions.push_back(m.Seconds);
    return median(perRow) * double(cachedRows) + median(questions);
}

double TRefreshCostModel::MergeSlope(int64_t cachedRows, double reopen, bool *measured) const
{
    // Merges of clearly different numbers of changed rows tell the cost of
    // one more (the median of the pairs' slopes), once the larger ones are
    // big enough for their rows to outweigh the statements.
    std::vector<TMeasure> near;
    for (int i = 0; i < m_merges.Count; ++i)
        if (const TMeasure &m = m_merges.Items[size_t(i)]; nearSize(m.Rows, cachedRows))
            near.push_back(m);
    std::vector<double> slopes;
    int64_t largest = 0;
    for (const TMeasure &a : near) {
        largest = std::max(largest, a.Changed);
        for (const TMeasure &b : near)
            if (double(b.Changed) >= 1.5 * double(a.Changed))
                slopes.push_back((b.Seconds - a.Seconds) / double(b.Changed - a.Changed));
    }
    // The line's: a merge of its share of the rows costs a reopen, the
    // measured one (the machine's speed now).
    const double share = LineShare(cachedRows);
    const double line = reopen > 0 && share > 0 ? reopen / (share * double(cachedRows)) : -1;
    if (measured)
        *measured = false;
    // A measured slope far from the line's is the noise of merges that
    // differ too little: the line's then.
    if (!slopes.empty() && TellsRows(largest, cachedRows)) {
        const double slope = median(slopes);
        if (line > 0 && slope >= line / SlopeFactor && slope <= line * SlopeFactor) {
            if (measured)
                *measured = true;
            return slope;
        }
    }
    return line;
}

bool TRefreshCostModel::TellsRows(int64_t changed, int64_t cachedRows) { return changed * 4 >= LineBound(cachedRows); }

double TRefreshCostModel::PredictedMerge(int64_t changed, int64_t cachedRows) const
{
    const double reopen = PredictedReopen(cachedRows);
    const double slope = MergeSlope(cachedRows, reopen);
    std::vector<double> at;
    for (int i = 0; i < m_merges.Count; ++i)
        if (const TMeasure &m = m_merges.Items[size_t(i)]; nearSize(m.Rows, cachedRows) && slope > 0)
            at.push_back(m.Seconds + slope * double(changed - m.Changed));
    return at.empty() ? -1 : median(at);
}

double TRefreshCostModel::MeasuredBreakEven(int64_t cachedRows) const
{
    if (cachedRows < MinMeasuredRows)
        return -1;
    const double reopen = PredictedReopen(cachedRows);
    if (reopen <= 0)
        return -1;
    bool measured = false;
    const double slope = MergeSlope(cachedRows, reopen, &measured);
    // Each merge measured, on a line of that slope through it, meets the
    // reopen at some number of changed rows: the median of those. A merge
    // near the break-even places it well even with a slope off the mark,
    // and the bound then brings the merges there. Without a measured slope
    // a merge of a few rows tells its statements' cost only, which the
    // line's slope already holds: only merges of more rows count then.
    std::vector<double> at;
    for (int i = 0; i < m_merges.Count; ++i)
        if (const TMeasure &m = m_merges.Items[size_t(i)];
            nearSize(m.Rows, cachedRows) && slope > 0 && (measured || TellsRows(m.Changed, cachedRows)))
            at.push_back(double(m.Changed) + (reopen - m.Seconds) / slope);
    // One merge slowed by the machine must not move the bound alone.
    if (at.size() < 3)
        return -1;
    return median(at);
}

int64_t TRefreshCostModel::Bound(int64_t cachedRows) const
{
    const int64_t line = LineBound(cachedRows);
    const double measured = MeasuredBreakEven(cachedRows);
    if (measured < 0)
        return line;
    const double lowest = LowestOfLine * double(line);
    const double highest = std::min(HighestShare * double(cachedRows), HighestOfLine * double(line));
    return int64_t(std::clamp(measured, lowest, std::max(lowest, highest)));
}
