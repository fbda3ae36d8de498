/*
 * Works out amounts and texts for the header editor from the arguments alone, keeping nothing
 * between calls. CodeShare turns one position's VAT into its rounded share; ByPercent and
 * ByStructure add such shares up, or fall back on the header's VAT. The remaining functions build
 * a filter text and a question.
 */
#include "trade/editors/OpngEHeaderRules.h"

#include "calc/FixedPointMoney.h"

using namespace Qt::StringLiterals;

namespace OpngEHeader {

namespace {

Currency round2(Currency v) { return Money::RoundCurrency(2, v); }

// Shares of the structure: codes 1 to 4 on both lines.
Currency structureShare(int Code, Currency WartVat)
{
    // Code 5 is left out here although CodeShare gives it a quarter; the fuel line is passed
    // because code 4 has a share only there.
    return Code == 5 ? Currency() : CodeShare(ndlFuel, Code, WartVat);
}

}   // namespace

Currency CodeShare(TNonDeductibleLine Line, int Code, Currency WartVat)
{
    using Money::Ratio;
    switch (Code) {
    case 1:
        return Money::RoundTo2(Ratio::Raw(WartVat.Raw(), Currency::Scale * 2));
    case 2:
        return round2(WartVat);
    case 3:
        return Money::RoundTo2(Ratio::Raw(WartVat.Raw() * 3, Currency::Scale * 4));
    case 4:
        return Line == ndlFuel ? Money::RoundTo2(Ratio::Raw(WartVat.Raw(), Currency::Scale * 5)) : Currency();
    case 5:
        return Money::RoundTo2(Ratio::Raw(WartVat.Raw(), Currency::Scale * 4));
    default:
        return Currency();
    }
}

Currency ByPercent(TNonDeductibleLine Line, const QList<TVatPosition> &Positions, bool ByPositions, Currency Vat,
                   int Percent)
{
    if (!ByPositions || Positions.isEmpty())
        return Money::RoundTo2(Money::Ratio::Raw(Vat.Raw() * Percent, Currency::Scale * 100));
    Currency sum;
    // Percent plays no part here, the codes decide. Shares are rounded before they are added:
    // three positions of 0.33 with code 5 give 3 x 0.08 = 0.24, while 25 % of a header VAT of 0.99
    // gives 0.25.
    for (const TVatPosition &p : Positions)
        sum += CodeShare(Line, p.Code, p.WartVat);
    return sum;
}

Currency ByStructure(const QList<TVatPosition> &Positions, bool ByPositions, Currency Vat, Currency Current,
                     double PrePercent, double Percent)
{
    if (Current != Currency()) {
        // Each percentage is cut to a factor of two decimals first, so 33.4 counts as 0.33. A
        // value of 200.00 with 50 and 60 gives 200.00 x 0.50 x 0.60 = 60.00.
        const Currency pre = round2(Currency::FromDouble(PrePercent / 100.0));
        const Currency w = round2(Currency::FromDouble(Percent / 100.0));
        return Money::RoundTo2(Money::Ratio(Current) * Money::Ratio(pre) * Money::Ratio(w));
    }
    if (ByPositions && !Positions.isEmpty()) {
        Currency sum;
        for (const TVatPosition &p : Positions)
            sum += structureShare(p.Code, p.WartVat);
        return sum;
    }
    return round2(Vat);
}

QString VatRatesFilter(const QList<TVatRow> &Rows)
{
    QString ids;
    for (const TVatRow &r : Rows)
        if (r.Brutto != Currency())
            ids += QString::number(r.IdVat) + u',';
    return ids.isEmpty() ? u"IdVat = 18 "_s : u"IdVat in (%1 18) "_s.arg(ids);
}

QString KontrahentChangeQuestion(const QString &Previous, const QString &Next, int Rodzaj)
{
    // Keys differing only in letter case are the same counterparty; clearing a counterparty that
    // was set does ask.
    if (Previous.isEmpty() || Previous.compare(Next, Qt::CaseInsensitive) == 0 || Rodzaj == 104 || Rodzaj == 111)
        return {};
    return u"Przypisano kontrahenta lub się on zmienił\nCzy przeliczyć dla niego ceny?"_s;
}

}   // namespace OpngEHeader
