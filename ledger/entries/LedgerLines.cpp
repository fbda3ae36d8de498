/*
 * Computes the amounts, kinds and texts of ledger lines without touching the database or keeping
 * state. Money is handled as whole raw units of 0.0001, which keeps the divisions exact and the
 * rounding the same for both signs. Round2 is the common base: the sign test, the running sums and
 * the 75 % share all go through it.
 */
#include "ledger/entries/LedgerLines.h"

bool TPostingBalance::Balanced() const
{
    // A difference of 0.0009 (raw 9) still balances, while 0.0010 (raw 10) does not.
    const int64_t diff = (WN - MA).Raw();
    return diff == 0 || (diff < 0 ? -diff : diff) < 10;   // 0.001 in units of 0.0001
}

const QList<TEntryKindRow> &TLedgerLines::Kinds()
{
    static const QList<TEntryKindRow> kinds = {{ekNone, "(0)", "Nieokreślona"},
                                               {ekBO, "BO", "Bilans otwarcia"},
                                               {ekSBO, "SBO", "Storno bilansu otwarcia"},
                                               {ekNOR, "NOR", "Zapis normalny"},
                                               {ekSNOR, "SNOR", "Storno zapisu normalnego"}};
    return kinds;
}

QString TLedgerLines::KindSymbol(int Kind)
{
    for (const TEntryKindRow &k : Kinds())
        if (k.Kind == Kind)
            return QString::fromUtf8(k.Symbol);
    return QString();
}

QString TLedgerLines::EntryStatusText(int Status)
{
    switch (Status) {
    case esTemporary:
        return QStringLiteral("Tymczasowy");
    case esPosted:
        return QStringLiteral("Zaksięgowana");
    case esClosed:
        return QStringLiteral("Zamknięta");
    default:
        return QStringLiteral("-");
    }
}

int TLedgerLines::KindForAmount(int Kind, const Currency &Amount)
{
    // The sign is taken after rounding: -0.004 becomes 0 and counts as non-negative, so ekNOR
    // stays and ekSNOR turns into ekNOR. The steps of one below rely on each storno kind being
    // numbered right after its normal kind.
    const bool negative = Round2(Amount).Raw() < 0;
    if (negative && (Kind == ekBO || Kind == ekNOR))
        return Kind + 1;
    if (!negative && (Kind == ekSBO || Kind == ekSNOR))
        return Kind - 1;
    return Kind;
}

Currency TLedgerLines::Round2(const Currency &Value)
{
    const int64_t raw = Value.Raw();
    // C++ division truncates towards zero, so the rest carries the sign of the value. Raw 12350
    // gives 123 and 50, hence 1.24; raw -12350 gives -123 and -50, hence -1.24.
    const int64_t whole = raw / 100, rest = raw % 100;
    int64_t r = whole;
    if (rest >= 50)
        ++r;
    else if (rest <= -50)
        --r;
    return Currency::FromRaw(r * 100);
}

TPostingBalance TLedgerLines::ComputeBalance(const QList<TBalanceLine> &Lines)
{
    TPostingBalance b;
    for (const TBalanceLine &l : Lines) {
        if (l.OffBalance)
            continue;
        Currency &sum = IsOpening(l.Kind) ? (l.SideWN ? b.BOWN : b.BOMA) : (l.SideWN ? b.WN : b.MA);
        // Rounding after each line differs from rounding once at the end: two lines of 0.004 sum
        // to 0.00 here, not 0.01.
        sum = Round2(sum + l.Amount);
    }
    return b;
}

void TLedgerLines::CompletingAmount(const Currency &SumWN, const Currency &SumMA, Currency &WN, Currency &MA)
{
    // With sums 1000 and 600, t is 400 and goes to MA; with 600 and 1000, t is -400 and WN takes
    // 400. Equal sums leave both at zero.
    const Currency t = SumWN - SumMA;
    const auto abs = [](const Currency &c) { return c.Raw() < 0 ? -c : c; };
    WN = MA = Currency();
    if (abs(SumWN) >= abs(SumMA))
        MA = t;
    else
        WN = -t;
}

Currency TLedgerLines::SplitShare(const Currency &Amount, int Parts)
{
    if (Parts <= 1)
        return Amount;
    // Whole units, half away from zero, in exact arithmetic.
    const int64_t raw = Amount.Raw(), unit = Currency::Scale * Parts;
    // Comparing twice the remainder with the divisor finds the half without fractions. For 50.00
    // in 4 parts, q is 12 and the remainder is exactly half, so the share is 13.
    const int64_t q = raw / unit, twice = (raw % unit) * 2;
    int64_t units = q;
    if (twice >= unit)
        ++units;
    else if (twice <= -unit)
        --units;
    return Currency::FromRaw(units * Currency::Scale);
}

Currency TLedgerLines::SplitRest(const Currency &Amount, int Parts)
{
    if (Parts <= 1)
        return Amount;
    // Subtracting the rounded copies keeps the total exact: 50.00 in 4 parts gives three copies of
    // 13 and a rest of 11.
    return Amount - Currency::FromRaw(SplitShare(Amount, Parts).Raw() * (Parts - 1));
}

Currency TLedgerLines::Share75(const Currency &Amount)
{
    // 75 % exactly (raw × 3 / 4 may leave a quarter of a unit), then 2 decimals.
    const int64_t raw = Amount.Raw() * 3;
    // For amounts with 2 decimals this division has no remainder, so only Round2 rounds: 10.01
    // gives 7.5075 and then 7.51.
    const int64_t q = raw / 4, twice = (raw % 4) * 2;
    int64_t r = q;
    if (twice >= 4)
        ++r;
    else if (twice <= -4)
        --r;
    return Round2(Currency::FromRaw(r));
}

QString TLedgerLines::PostingNumber(const QDate &Date, int Counter)
{
    // March 2024 with counter 17 gives "2024/03/0017". Four digits is a minimum width, so a
    // counter above 9999 makes the number longer.
    return QStringLiteral("%1/%2/%3")
        .arg(Date.year(), 4, 10, QLatin1Char('0'))
        .arg(Date.month(), 2, 10, QLatin1Char('0'))
        .arg(Counter, 4, 10, QLatin1Char('0'));
}

QString TLedgerLines::FiscalYearCondition(const QString &Prefix, int Year)
{
    // The text starts with AND and ends with a blank, so it must follow an existing condition. The
    // prefix goes in as it is, so an alias needs its own dot: "z." gives "AND z.Rok = 2024 ".
    return QStringLiteral("AND %1Rok = %2 ").arg(Prefix).arg(Year);
}
