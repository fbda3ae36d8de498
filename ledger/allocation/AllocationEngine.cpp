/*
 * Splits the amounts of balance set A over the linked rows of sets B and C and gathers the shares
 * as posting lines. GenerateAllocation finds which pattern tokens and category columns the sets
 * have in common, indexes B and C by them and walks A once. Each share goes through a cached
 * target to the accumulator, which merges equal lines. Rows are held by pointers into the caller's
 * sets, so these must not change during the run. The remaining functions turn a pattern into
 * balance conditions and build the keys of the posting.
 */
#include "ledger/allocation/AllocationEngine.h"

#include "calc/FixedPointMoney.h"

#include <QHash>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// A link of a "%" token of A's pattern to the same token in B (and C).
struct TLink {
    int A = 0, B = 0, C = 0;   // segment positions; C 0 when C has no such token
};

QStringList partsOf(const QString &pattern) { return pattern.split(u'-'); }

// Positions count from 1 to match S[1]..S[8], which leaves 0 free for "not there".
int positionIn(const QStringList &parts, const QString &token)
{
    const int at = int(parts.indexOf(token));
    return at < 0 ? 0 : at + 1;
}

Currency amountOf(const TBalanceRow *row, int kind, int fixed)
{
    // A fixed amount wins even without a row, so a closed set can still take part; without both
    // the amount is zero.
    if (fixed != 0)
        return Currency::FromInt(fixed);
    return row ? AllocationAmount(*row, kind, 0) : Currency();
}

// The sums of a set's rows for a kind (the keys' agreement of the remainder).
Currency totalFor(int kind, const std::vector<const TBalanceRow *> &rows)
{
    Currency t;
    for (const TBalanceRow *r : rows)
        if (r)
            switch (kind) {
        case 0: t += r->ObrWnMc; break;
        case 1: t += r->ObrMaMc; break;
        case 2: t += r->ObrWnRok; break;
        case 3: t += r->ObrMaRok; break;
        case 4:
        // Both balance kinds sum WN minus MA. The caller tests the difference of two totals in
        // both directions, so the sign does not matter.
        case 5: t += r->ObrWnRok - r->ObrMaRok; break;
        default: break;
        }
    return t;
}

QString storedAccount(const QString &text)
{
    // "4-01-100" becomes "*|4|01|100"; a text that already starts with "*" gets no second prefix.
    QString s = text.startsWith(u'*') ? text : u"*|"_s + text;
    s.replace(u'-', u'|');
    return s;
}

// Each "%" part of the target pattern found as a whole part of a source
// pattern takes the source row's segment there; other parts stay; empty
// parts are dropped.
QString resolveTarget(const QString &pattern, const QList<std::pair<QStringList, const TBalanceRow *>> &sources)
{
    QStringList parts = partsOf(pattern);
    // Sources are tried in order, and a replaced part normally no longer starts with "%", so A
    // wins over B and B over C. With source "4-%" and S[2] = "100", the target "5-%-01" becomes
    // "5-100-01".
    for (const auto &[source, row] : sources) {
        if (!row)
            continue;
        for (QString &part : parts)
            if (part.startsWith(u'%'))
                if (const int k = positionIn(source, part); k >= 1 && k <= 8)
                    part = row->S[k];
    }
    parts.removeAll(QString());
    return parts.join(u'-');
}

// Collects the lines and merges those with equal account, side and categories. It gives back
// indexes rather than pointers, because Lines may move its contents when it grows.
struct TAccumulator {
    std::vector<TAllocationLine> &Lines;
    QHash<QString, size_t> Index;
    int Lp = 0;
    // The line the amount went to; -1 when it was below 0.01.
    long add(const QString &account, int side, Currency amount, const std::array<int, 5> &kat)
    {
        // The raw unit is 0.0001, so 100 stands for 0.01: an amount of 0.01 or -0.01 is kept,
        // 0.004 is dropped.
        if (amount < Currency::FromRaw(100) && -amount < Currency::FromRaw(100))
            return -1;
        const QString konto = storedAccount(account);
        QString key = konto + u'|' + QString::number(side);
        for (int k : kat)
            key += u'|' + QString::number(k);
        if (const auto it = Index.constFind(key); it != Index.constEnd()) {
            Lines[*it].Kwota += amount;
            return long(*it);
        }
        TAllocationLine line;
        line.Konto = konto;
        line.StronaWN = side;
        line.Kwota = amount;
        // Set by the first amount and not changed by merging: -20 followed by 50 gives a line of
        // 30 that still has 4.
        line.RodzajFk = amount >= Currency() ? 3 : 4;
        line.Kat = kat;
        line.Lp = ++Lp;
        Index.insert(key, Lines.size());
        Lines.push_back(line);
        return long(Lines.size() - 1);
    }
};

// A target (X or Y) resolved once for each combination of the rows it
// depends on, and the line its amounts go to once one went there.
struct TResolvedTarget {
    QString Account;
    std::array<int, 5> Kat{};
    long Line = -1;
};

// The row index of a set by the link values it is filtered on.
struct TSetIndex {
    QHash<QString, std::vector<const TBalanceRow *>> ByKey;
    std::vector<const TBalanceRow *> All;
};

}   // namespace

TAllocationTemplate::TAllocationTemplate()
{
    // Category values from 0 up are real conditions, so a selector left at zero would filter on
    // category 0; -1 means no condition.
    for (auto &set : K)
        set.fill(CategoryNone);
}

QStringList AllocationAmountKinds()
{
    // The position in this list is the kind number that AllocationAmount and totalFor switch on,
    // so the order must stay.
    return {u"obroty okresu WN"_s, u"obroty okresu MA"_s, u"obroty narast. WN"_s, u"obroty narast. MA"_s, u"saldo WN"_s,
            u"saldo MA"_s};
}

QString AllocationPostingKey(const QString &TemplateGuid, int Month, int Year, int FiscalYear)
{
    QString key = TemplateGuid;
    key.remove(u'-').remove(u'{').remove(u'}');
    // The numbers are not padded: March 2024 in fiscal year 2024 adds "32424" to the bare GUID.
    return key + QString::number(Month) + QString::number(Year - 2000) + QString::number(FiscalYear - 2000);
}

QString AllocationDocumentNumber(int Month, const QString &Symbol) { return u'A' + QString::number(Month) + Symbol; }

TBalanceQuery BalanceQueryOf(const QString &Pattern, const std::array<int, 5> &Selectors)
{
    TBalanceQuery q;
    const QStringList parts = partsOf(Pattern);
    // "4-%-*-01-Brak" gives segment 1 = "4" and 4 = "01" as conditions and groups by segment 2.
    // Segment 3 adds nothing, so its values are summed, and "Brak" stops the reading. Parts beyond
    // the eighth are ignored.
    for (int n = 1; n <= parts.size() && n <= 8; ++n) {
        const QString &part = parts[n - 1];
        if (part == u"Brak"_s)
            break;
        if (part.startsWith(u'%'))
            q.Grouped << n;
        else if (!part.startsWith(u'*'))
            q.Equal << std::pair{n, part};
    }
    for (int n = 0; n < 5; ++n) {
        if (Selectors[n] == CategoryGroup)
            q.GroupedKat << n;
        else if (Selectors[n] >= 0)
            q.KatEqual << std::pair{n, Selectors[n]};
    }
    return q;
}

Currency AllocationAmount(const TBalanceRow &Row, int Kind, int Fixed)
{
    if (Fixed != 0)
        return Currency::FromInt(Fixed);
    switch (Kind) {
    case 0: return Row.ObrWnMc;
    case 1: return Row.ObrMaMc;
    case 2: return Row.ObrWnRok;
    case 3: return Row.ObrMaRok;
    case 4: return Row.ObrWnRok - Row.ObrMaRok;
    case 5: return Row.ObrMaRok - Row.ObrWnRok;
    default: return {};
    }
}

TAllocationResult GenerateAllocation(const TAllocationTemplate &T, const TBalanceSet &A, const TBalanceSet &B,
                                     const TBalanceSet &C)
{
    TAllocationResult out;
    if (!A.Open || A.Rows.empty())
        return out;
    for (int set : {asB, asC}) {
        const TBalanceSet &s = set == asB ? B : C;
        // A closed set can supply only a fixed amount. With that at 0 there is nothing to multiply
        // or divide by, so the run ends with a message and no lines.
        if (!s.Open && T.Kwota[set] == 0) {
            out.Messages << u"Zbiór %1 nie daje kwot: nie ma wzorca konta ani stałej kwoty."_s.arg(set == asB ? u'B' : u'C');
            return out;
        }
    }
    const int kindA = T.Rodzaj[asA];
    // MA kinds of A (1, 3, 5) put X on side 0 and the others on side 1; Y takes the opposite side,
    // so each share is posted once on either side.
    const int sideX = kindA == 1 || kindA == 3 || kindA == 5 ? 0 : 1;
    const int sideY = 1 - sideX;

    // The links between the patterns.
    const QStringList pa = partsOf(T.Konto[asA]), pb = partsOf(T.Konto[asB]), pc = partsOf(T.Konto[asC]);
    std::vector<TLink> links;
    // For A "4-%", B "%-70" and C "7-%" the link is A 2, B 1, C 2. A token of A that B lacks makes
    // no link, even when C has it.
    for (int i = 1; i <= pa.size(); ++i)
        if (pa[i - 1].startsWith(u'%'))
            if (const int j = positionIn(pb, pa[i - 1]); j > 0)
                links.push_back({i, j, positionIn(pc, pa[i - 1])});
    std::vector<int> katB, katC;   // category columns linked from A to B and C
    for (int n = 0; n < 5; ++n)
        if (T.K[asA][n] == CategoryGroup) {
            if (T.K[asB][n] == CategoryGroup)
                katB.push_back(n);
            if (T.K[asC][n] == CategoryGroup)
                katC.push_back(n);
        }
    // Builds the text by which rows are matched. For an A row the values come from A's positions,
    // otherwise from those of B or C, but in the same order, so equal keys mean linked rows.
    const auto keyOf = [&](const TBalanceRow &row, bool forC, bool fromA) {
        QString key;
        for (const TLink &l : links) {
            if (forC && l.C == 0)
                continue;
            const int at = fromA ? l.A : forC ? l.C : l.B;
            // The separator keeps "1","23" apart from "12","3". Positions above 8 have no place in
            // S and count as empty.
            key += (at <= 8 ? row.S[at] : QString()) + u'\x1f';
        }
        key += u'|';
        for (int n : forC ? katC : katB)
            key += row.Kat[n] + u'\x1f';
        return key;
    };
    const auto index = [&](const TBalanceSet &s, bool forC) {
        TSetIndex ix;
        for (const TBalanceRow &r : s.Rows) {
            ix.ByKey[keyOf(r, forC, false)].push_back(&r);
            ix.All.push_back(&r);
        }
        return ix;
    };
    const TSetIndex ixB = index(B, false), ixC = index(C, true);
    // A list with one null row makes a loop run once for a set that has no rows but a fixed
    // amount; the empty list makes it not run at all.
    static const std::vector<const TBalanceRow *> noRow{nullptr};
    static const std::vector<const TBalanceRow *> none;

    TAccumulator acc{out.Lines, {}, 0};
    // Gives the category values of a target line. A grouped column takes its value from the first
    // of A, B and C that groups it and has a row; other selectors are passed on as they are. A
    // text that is not a number becomes 0.
    const auto categories = [&](int target, const TBalanceRow *a, const TBalanceRow *b, const TBalanceRow *c) {
        std::array<int, 5> kat{};
        for (int n = 0; n < 5; ++n) {
            int v = T.K[target][n];
            if (v == CategoryGroup) {
                if (T.K[asA][n] == CategoryGroup && a)
                    v = a->Kat[n].toInt();
                else if (T.K[asB][n] == CategoryGroup && b)
                    v = b->Kat[n].toInt();
                else if (T.K[asC][n] == CategoryGroup && c)
                    v = c->Kat[n].toInt();
            }
            kat[n] = v;
        }
        return kat;
    };
    const auto sourcesOf = [&](const TBalanceRow *a, const TBalanceRow *b, const TBalanceRow *c) {
        return QList<std::pair<QStringList, const TBalanceRow *>>{{pa, a}, {pb, b}, {pc, c}};
    };

    // Which sets each target's account and categories depend on.
    bool depends[5][3] = {};
    for (int target : {asX, asY}) {
        for (const QString &part : partsOf(T.Konto[target]))
            if (part.startsWith(u'%'))
                for (int set : {asA, asB, asC})
                    if (positionIn(set == asA ? pa : set == asB ? pb : pc, part) > 0)
                        depends[target][set] = true;
        for (int n = 0; n < 5; ++n)
            if (T.K[target][n] == CategoryGroup)
                for (int set : {asA, asB, asC})
                    if (T.K[set][n] == CategoryGroup)
                        depends[target][set] = true;
    }
    // One more than the row counts, because row numbers start at 1 and 0 stands for "no row" or
    // "does not matter".
    const quint64 nb = B.Rows.size() + 1, nc = C.Rows.size() + 1;
    const auto rowNumber = [](const TBalanceSet &s, const TBalanceRow *r) -> quint64 {
        return r ? quint64(r - s.Rows.data()) + 1 : 0;
    };
    QHash<quint64, TResolvedTarget> resolved[2];
    const auto target = [&](int which, const TBalanceRow *a, const TBalanceRow *b, const TBalanceRow *c) -> TResolvedTarget & {
        // The three numbers are packed without overlap. With 3 rows in B and 2 in C, nb is 4 and
        // nc is 3, so rows 2, 1 and 2 give 2*12 + 1*3 + 2 = 29.
        const quint64 key = (depends[which][asA] ? rowNumber(A, a) : 0) * nb * nc + (depends[which][asB] ? rowNumber(B, b) : 0) * nc +
                            (depends[which][asC] ? rowNumber(C, c) : 0);
        // X and Y have separate caches. The main loop holds a reference to x while it looks up y,
        // and an insertion into the same hash could invalidate it.
        auto &cache = resolved[which - asX];
        auto it = cache.find(key);
        if (it == cache.end()) {
            TResolvedTarget r;
            r.Account = resolveTarget(T.Konto[which], sourcesOf(a, b, c));
            r.Kat = categories(which, a, b, c);
            it = cache.insert(key, r);
        }
        return *it;
    };
    const auto post = [&](TResolvedTarget &t, int side, Currency amount) {
        // After the first posting the line is known and the text key is not built again. Different
        // targets that resolve to the same account still meet in one line through add.
        if (t.Line >= 0)
            out.Lines[size_t(t.Line)].Kwota += amount;
        else
            t.Line = acc.add(t.Account, side, amount, t.Kat);
    };

    for (const TBalanceRow &a : A.Rows) {
        const bool linked = !links.empty() || !katB.empty() || !katC.empty();
        // Chooses the rows of B or C for this A row: one null row for a set without rows, all rows
        // when nothing is linked, otherwise those with the same key. When no key matches, the A
        // row gets no shares.
        const auto pick = [&](const TBalanceSet &s, const TSetIndex &ix, bool forC) -> const std::vector<const TBalanceRow *> & {
            if (!s.Open || s.Rows.empty())
                return noRow;
            if (!linked)
                return ix.All;
            const auto it = ix.ByKey.constFind(keyOf(a, forC, true));
            return it == ix.ByKey.constEnd() ? none : *it;
        };
        const std::vector<const TBalanceRow *> &rowsB = pick(B, ixB, false);
        const std::vector<const TBalanceRow *> &rowsC = pick(C, ixC, true);
        const Currency amountA = amountOf(&a, kindA, T.Kwota[asA]);
        Currency running, largest;
        QString largestX, largestY;
        bool anyLargest = false;
        const TBalanceRow *lastB = nullptr, *lastC = nullptr;
        for (const TBalanceRow *b : rowsB) {
            lastB = b;
            for (const TBalanceRow *c : rowsC) {
                lastC = c;
                // Counted before any check, so Shares includes combinations that give no line.
                ++out.Shares;
                if (T.TypFormuly != 0) {
                    out.Messages << u"Nie obsługujemy takiej formuły"_s;
                    continue;
                }
                const Currency amountC = amountOf(c, T.Rodzaj[asC], T.Kwota[asC]);
                // A zero divisor is skipped; the A×B/C below relies on it.
                if (amountC == Currency())
                    continue;
                const Currency amountB = amountOf(b, T.Rodzaj[asB], T.Kwota[asB]);
                // Rounded once, after the division: 100 × 1 / 3 gives 33.33.
                const Currency share = Money::RoundTo2(Money::Ratio(amountA) * Money::Ratio(amountB) / Money::Ratio(amountC));
                if (share == Currency())
                    continue;
                running += share;
                TResolvedTarget &x = target(asX, &a, b, c);
                TResolvedTarget &y = target(asY, &a, b, c);
                post(x, sideX, share);
                post(y, sideY, share);
                const Currency magnitude = share < Currency() ? -share : share;
                // Compared by size without sign; on a tie the first share stays the largest.
                if (!anyLargest || magnitude > largest) {
                    anyLargest = true;
                    largest = magnitude;
                    largestX = x.Account;
                    largestY = y.Account;
                }
            }
        }
        // The remainder of the A row, when the keys add up for A's kind.
        const Currency remainder = amountA - running;
        // Needs a real C row; with only a fixed C amount there are no key totals to compare.
        if (running != Currency() && remainder != Currency() && !rowsC.empty() && rowsC.front()) {
            const Currency diff = totalFor(kindA, rowsB) - totalFor(kindA, rowsC);
            // Within 0.001 the keys of B count as covering all of C, so the rest is only rounding.
            // With B rows adding up to 2 of 3, the missing third is a real unallocated part and is
            // not posted.
            if (diff <= Currency::FromRaw(10) && -diff <= Currency::FromRaw(10)) {
                acc.add(largestX, sideX, remainder, categories(asX, &a, lastB, lastC));
                acc.add(largestY, sideY, remainder, categories(asY, &a, lastB, lastC));
            }
        }
    }
    return out;
}
