// The allocation's shares, remainders, links and lines, case by case.

#include "ledger/allocation/AllocationEngine.h"

#include <gtest/gtest.h>

namespace {

// Reports text that doesn't parse as a test failure, so a mistyped amount in a case can't pass
// unnoticed.
Currency money(const char *text)
{
    Currency c;
    EXPECT_TRUE(Currency::TryParse(QLatin1StringView(text), QLatin1Char('.'), c)) << text;
    return c;
}

// A row with segments "a-b-c" (S1..) and the period WN turnover.
TBalanceRow row(const char *segments, const char *wnMc, const char *kat0 = "")
{
    TBalanceRow r;
    // Segments are numbered from 1, so "7-01-A" fills S[1] to S[3] and S[0] stays empty.
    const QStringList parts = QString::fromLatin1(segments).split(u'-');
    for (int i = 0; i < parts.size(); ++i)
        r.S[i + 1] = parts[i];
    // Month and year get the same WN amount while MA keeps its default, so a row meant for the MA
    // side has to be swapped by the test.
    r.ObrWnMc = money(wnMc);
    r.ObrWnRok = money(wnMc);
    r.Kat[0] = QString::fromLatin1(kat0);
    return r;
}

TBalanceSet set(std::initializer_list<TBalanceRow> rows)
{
    TBalanceSet s;
    // Marks the set as one that had a pattern; the cases that pass {} instead stand for sets
    // without one.
    s.Open = true;
    s.Rows = rows;
    return s;
}

// Keeps the engine's own order, so the expected strings check the sequence of lines as well as
// their amounts. Only the first category is printed, and only when it isn't CategoryNone.
QString linesOf(const TAllocationResult &r)
{
    QStringList out;
    for (const TAllocationLine &l : r.Lines)
        out << QStringLiteral("%1 %2 %3%4").arg(l.Konto, l.StronaWN ? QStringLiteral("WN") : QStringLiteral("MA"),
                                               QString::number(l.Kwota.ToDouble(), 'f', 4),
                                               l.Kat[0] == CategoryNone ? QString() : QStringLiteral(" k%1").arg(l.Kat[0]));
    return out.join(QStringLiteral(", "));
}

TAllocationTemplate shares(const char *a, const char *b, const char *c, const char *x, const char *y)
{
    TAllocationTemplate t;
    t.Guid = QStringLiteral("{G}");
    t.Konto[asA] = QString::fromLatin1(a);
    t.Konto[asB] = QString::fromLatin1(b);
    t.Konto[asC] = QString::fromLatin1(c);
    t.Konto[asX] = QString::fromLatin1(x);
    t.Konto[asY] = QString::fromLatin1(y);
    // With 0 the amount comes from the set's rows; a test that wants a fixed amount sets it
    // afterwards.
    t.Kwota[0] = t.Kwota[1] = t.Kwota[2] = 0;
    return t;
}

}   // namespace

TEST(AllocationEngine, PostingKeyNumberAndPatternConditions)
{
    // The key is the GUID without braces and hyphens, then the month without a leading zero, then
    // two digits each of the calendar and the fiscal year. "{A}" for December 2025 in year 2024
    // gives A, 12, 25, 24.
    EXPECT_EQ(AllocationPostingKey(QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"), 3, 2024, 2024),
              QStringLiteral("6F9619FF8B86D011B42D00C04FC964FF32424"));
    EXPECT_EQ(AllocationPostingKey(QStringLiteral("{A}"), 12, 2025, 2024), QStringLiteral("A122524"));
    EXPECT_EQ(AllocationDocumentNumber(3, QStringLiteral("KOSZTY")), QStringLiteral("A3KOSZTY"));
    // "4" becomes an equality on segment 1, "%" groups segment 2 and "*" leaves segment 3 summed;
    // "Brak" and the segment after it add no condition. Of the categories, 0 is grouped, 3 and 4
    // are compared, and 1 and 2 leave no trace.
    const TBalanceQuery q = BalanceQueryOf(QStringLiteral("4-%-*-Brak-5"), {CategoryGroup, CategoryNone, CategoryAny, 0, 2});
    EXPECT_EQ(q.Equal, (QList<std::pair<int, QString>>{{1, QStringLiteral("4")}}));
    EXPECT_EQ(q.Grouped, QList<int>{2});
    EXPECT_EQ(q.GroupedKat, QList<int>{0});
    EXPECT_EQ(q.KatEqual, (QList<std::pair<int, int>>{{3, 0}, {4, 2}}));
    // A segment holding a quote is a value to compare, never SQL.
    EXPECT_EQ(BalanceQueryOf(QStringLiteral("4' OR '1'='1"), {}).Equal.value(0).second, QStringLiteral("4' OR '1'='1"));
}

TEST(AllocationEngine, SharesRemaindersAndLinks)
{
    // New templates: fixed amounts 1, 1, 1 and formula 0.
    TAllocationTemplate ones = shares("4-%a", "7-%b", "8-%c", "5-%a-%b-%c", "490");
    // Every share is 1 * 1 / 1 whatever the rows hold: two A, two B and two C rows give eight
    // lines of 1.00 and one MA line of 8.
    ones.Kwota[0] = ones.Kwota[1] = ones.Kwota[2] = 1;
    TAllocationTemplate fixedKeys = shares("4-%a", "", "", "5-%a", "490");
    // B and C fixed at 1 pass each A amount through: 20.255 is rounded to 20.26, and the MA line
    // sums the rounded shares, 10.50 + 20.26 = 30.76.
    fixedKeys.Kwota[1] = fixedKeys.Kwota[2] = 1;
    // Each share is A * B / C. 100 over three keys gives 33.33 three times, and the missing 0.01
    // goes to the first share, making 33.34. With C at 3.002 the keys of B don't add up to C, so
    // the shares stay 33.31 and no remainder is added.
    TAllocationTemplate third = shares("4-%a", "7-%b", "7", "5-%b", "490");
    // Numbered tokens tie the sets together: A row 01 meets only B and C rows whose segment is 01,
    // so 90 splits 2 to 1 into 60 and 30, while row 02 gives its 10 to a single key.
    TAllocationTemplate linked = shares("4-%1", "7-%1-%2", "7-%1", "5-%1-%2-%9", "490-%1");
    TAllocationTemplate formula = third;
    // A formula other than 0 is expected to yield messages and no lines.
    formula.TypFormuly = 1;
    TAllocationTemplate credit = fixedKeys;
    credit.Rodzaj[asA] = 1;
    // B and C have neither a pattern nor a fixed amount, so there is nothing to divide by: one
    // message and no lines.
    TAllocationTemplate noKeys = shares("4-%a", "", "", "5", "490");

    const TBalanceSet a2 = set({row("4-01", "10.50"), row("4-02", "20.255")});
    // 0.01 divided among these three keys rounds to 0.00 each time, so every share is skipped and
    // no line is left to take the remainder.
    const TBalanceSet b3 = set({row("7-01", "1"), row("7-02", "1"), row("7-03", "1")});
    const struct {
        const char *name;
        const TAllocationTemplate *t;
        TBalanceSet a, b, c;
        const char *lines;
        int messages;
    } cases[] = {
        {"every combination 1.00", &ones, a2, set({row("7-1", "5"), row("7-2", "5")}), set({row("8-1", "3"), row("8-2", "3")}),
         "*|5|01|1|1 WN 1.0000, *|490 MA 8.0000, *|5|01|1|2 WN 1.0000, *|5|01|2|1 WN 1.0000, *|5|01|2|2 WN 1.0000, "
         "*|5|02|1|1 WN 1.0000, *|5|02|1|2 WN 1.0000, *|5|02|2|1 WN 1.0000, *|5|02|2|2 WN 1.0000",
         0},
        {"fixed keys: each A amount once, rounded", &fixedKeys, a2, {}, {},
         "*|5|01 WN 10.5000, *|490 MA 30.7600, *|5|02 WN 20.2600", 0},
        {"thirds with the remainder to the largest (first) share", &third, set({row("4-01", "100")}), b3,
         set({row("7", "3")}), "*|5|01 WN 33.3400, *|490 MA 100.0000, *|5|02 WN 33.3300, *|5|03 WN 33.3300", 0},
        {"keys not adding up: no remainder", &third, set({row("4-01", "100")}), b3, set({row("7", "3.002")}),
         "*|5|01 WN 33.3100, *|490 MA 99.9300, *|5|02 WN 33.3100, *|5|03 WN 33.3100", 0},
        {"a remainder below 0.01 is not written", &third, set({row("4-01", "99.994")}), b3, set({row("7", "3")}),
         "*|5|01 WN 33.3300, *|490 MA 99.9900, *|5|02 WN 33.3300, *|5|03 WN 33.3300", 0},
        {"shares of 0.00 are skipped", &third, set({row("4-01", "0.01")}), b3, set({row("7", "3")}), "", 0},
        {"links: A's segment chooses B and C rows; an unknown token stays", &linked,
         set({row("4-01", "90"), row("4-02", "10")}),
         set({row("7-01-A", "2"), row("7-01-B", "1"), row("7-02-A", "4")}), set({row("7-01", "3"), row("7-02", "4")}),
         "*|5|01|A|%9 WN 60.0000, *|490|01 MA 90.0000, *|5|01|B|%9 WN 30.0000, *|5|02|A|%9 WN 10.0000, *|490|02 MA 10.0000",
         0},
        {"another formula", &formula, set({row("4-01", "100")}), b3, set({row("7", "3")}), "", 3},
        {"keys with no pattern and no amount", &noKeys, a2, {}, {}, "", 1},
    };
    for (const auto &c : cases) {
        const TAllocationResult r = GenerateAllocation(*c.t, c.a, c.b, c.c);
        EXPECT_EQ(linesOf(r), QString::fromLatin1(c.lines)) << c.name;
        EXPECT_EQ(r.Messages.size(), c.messages) << c.name;
        // Every run balances: X and Y lines carry the same amounts.
        Currency wn, ma;
        for (const TAllocationLine &l : r.Lines)
            (l.StronaWN ? wn : ma) += l.Kwota;
        EXPECT_EQ(wn, ma) << c.name;
    }
    // A's kind 1 (period MA) takes the MA turnover and puts X on MA.
    TBalanceSet a2ma = a2;
    // The helper fills only WN, so the amounts move to MA, where kind 1 looks for them.
    for (TBalanceRow &r : a2ma.Rows)
        std::swap(r.ObrWnMc, r.ObrMaMc);
    const TAllocationResult onCredit = GenerateAllocation(credit, a2ma, {}, {});
    EXPECT_EQ(linesOf(onCredit), QStringLiteral("*|5|01 MA 10.5000, *|490 WN 30.7600, *|5|02 MA 20.2600"));
}

TEST(AllocationEngine, GroupedCategoriesLinkTheSetsAndFillTheLines)
{
    TAllocationTemplate t = shares("4", "7-%b", "7", "5-%b", "490");
    // B and C rows are matched to the A row of the same category. Category 1 splits 100 by 1/4 and
    // 3/4 into 25 and 75; category 2 gives 50 * 5 / 5 = 50.
    t.K[asA][0] = CategoryGroup;
    t.K[asB][0] = CategoryGroup;
    t.K[asC][0] = CategoryGroup;
    t.K[asX][0] = CategoryGroup;
    // A fixed selector on Y puts all its amounts under category 0, so they merge into 150, while X
    // keeps the group's category and *|5|01 stays two lines.
    t.K[asY][0] = 0;
    const TBalanceSet a = set({row("4", "100", "1"), row("4", "50", "2")});
    const TBalanceSet b = set({row("7-01", "1", "1"), row("7-02", "3", "1"), row("7-01", "5", "2")});
    const TBalanceSet c = set({row("7", "4", "1"), row("7", "5", "2")});
    EXPECT_EQ(linesOf(GenerateAllocation(t, a, b, c)),
              QStringLiteral("*|5|01 WN 25.0000 k1, *|490 MA 150.0000 k0, *|5|02 WN 75.0000 k1, *|5|01 WN 50.0000 k2"));
}

TEST(AllocationEngine, EqualLinesMergeAndKeepTheKindOfTheFirstAmount)
{
    // X has no token, so all four shares land on one account: -5, -5, 20 and 20 add up to 30.
    TAllocationTemplate t = shares("4-%a", "7-%b", "7", "5", "490");
    const TAllocationResult r =
        GenerateAllocation(t, set({row("4-01", "-10"), row("4-02", "40")}), set({row("7-1", "1"), row("7-2", "1")}),
                           set({row("7", "2")}));
    ASSERT_EQ(r.Lines.size(), 2u);
    EXPECT_EQ(r.Lines[0].Kwota, money("30"));
    EXPECT_EQ(r.Lines[0].RodzajFk, 4) << "the first amount was negative";
    // Counts the shares before merging, two A rows times two B rows, not the two lines that
    // remain.
    EXPECT_EQ(r.Shares, 4);
}
