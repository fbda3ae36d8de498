// The allocation's share loop against the same loop done as a client would
// do it with row filters and a linear search for each line to merge into,
// in the same run, over a realistic template: 500 cost centres (A) spread
// by 50 keys (B) over their total (C, 50 rows of one key account), the
// targets by key (X "5-%b") and the counter entries by cost centre
// (Y "490-%a"): 1.25 million shares. Prints both times, their ratio and
// whether the goal (the engine at least 5 times faster) is met, and checks
// that both give the same lines.

#include "ledger/allocation/AllocationEngine.h"

#include "calc/FixedPointMoney.h"

#include <chrono>
#include <cstdio>

namespace {

TBalanceRow row(const QString &s1, const QString &s2, int amount)
{
    TBalanceRow r;
    r.S[1] = s1;
    r.S[2] = s2;
    r.ObrWnMc = Currency::FromInt(amount);
    return r;
}

// The client loop: every B and C row tested against the A row, every line
// found by a linear search.
std::vector<TAllocationLine> naive(const TAllocationTemplate &t, const TBalanceSet &a, const TBalanceSet &b,
                                   const TBalanceSet &c)
{
    std::vector<TAllocationLine> lines;
    const auto add = [&lines](const QString &konto, int side, Currency amount) {
        for (TAllocationLine &l : lines)
            if (l.Konto == konto && l.StronaWN == side) {
                l.Kwota += amount;
                return;
            }
        TAllocationLine l;
        l.Konto = konto;
        l.StronaWN = side;
        l.Kwota = amount;
        lines.push_back(l);
    };
    for (const TBalanceRow &ra : a.Rows)
        for (const TBalanceRow &rb : b.Rows)
            for (const TBalanceRow &rc : c.Rows) {
                if (rc.ObrWnMc == Currency())
                    continue;
                const Currency share = Money::RoundTo2(Money::Ratio(ra.ObrWnMc) * Money::Ratio(rb.ObrWnMc) / Money::Ratio(rc.ObrWnMc));
                if (share == Currency())
                    continue;
                add(QStringLiteral("*|5|") + rb.S[2], 1, share);
                add(QStringLiteral("*|490|") + ra.S[2], 0, share);
            }
    (void)t;
    return lines;
}

}   // namespace

int main()
{
    TAllocationTemplate t;
    t.Konto[asA] = QStringLiteral("4-%a");
    t.Konto[asB] = QStringLiteral("7-%b");
    t.Konto[asC] = QStringLiteral("8-%c");
    t.Konto[asX] = QStringLiteral("5-%b");
    t.Konto[asY] = QStringLiteral("490-%a");
    t.Kwota[0] = t.Kwota[1] = t.Kwota[2] = 0;
    TBalanceSet a, b, c;
    a.Open = b.Open = c.Open = true;
    for (int i = 0; i < 500; ++i)
        a.Rows.push_back(row(QStringLiteral("4"), QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), 1000 + i));
    for (int i = 0; i < 50; ++i) {
        b.Rows.push_back(row(QStringLiteral("7"), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), 1 + i));
        c.Rows.push_back(row(QStringLiteral("8"), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), 1275));
    }
    using clock = std::chrono::steady_clock;
    const auto t0 = clock::now();
    const TAllocationResult engine = GenerateAllocation(t, a, b, c);
    const auto t1 = clock::now();
    const std::vector<TAllocationLine> plain = naive(t, a, b, c);
    const auto t2 = clock::now();
    const double engineMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
    const double plainMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
    bool same = engine.Lines.size() == plain.size();
    for (const TAllocationLine &l : engine.Lines) {
        bool found = false;
        for (const TAllocationLine &p : plain)
            if (p.Konto == l.Konto && p.StronaWN == l.StronaWN)
                found = p.Kwota == l.Kwota;
        same = same && found;
    }
    const double ratio = plainMs / engineMs;
    std::printf("allocation 500 x 50 x 50 = %lld shares, %zu lines\n", engine.Shares, engine.Lines.size());
    std::printf("engine %.1f ms, client loop %.1f ms, ratio %.2f (goal >= 5): %s; same lines: %s\n", engineMs, plainMs, ratio,
                ratio >= 5 ? "met" : "NOT met", same ? "yes" : "NO");
    return same ? 0 : 1;
}
