/*
 * Works out how much of an item to order. ComputeNotebookProposal reduces the stock rows, of one
 * warehouse or of all, to the few numbers A to E and P, and RoundNotebookProposal turns these into
 * a need and a quantity in packages. Planning kinds derive the need from sales and stock, while
 * the others bring it ready in P. Nothing is kept between calls.
 */
#include "orders/notebook/NotebookProposal.h"

#include <cmath>

// An unknown kind gives a null string, not an error.
QString NotebookKindName(int Kind)
{
    switch (Kind) {
    case nkPlanowanie: return QStringLiteral("Planowanie magazynu");
    case nkPlanowanieNaDzien: return QStringLiteral("Planowanie na dzień");
    case nkInterwencyjne: return QStringLiteral("Zamówienia interwencyjne");
    case nkBraki: return QStringLiteral("Braki w magazynie");
    case nkBrakiNaDzien: return QStringLiteral("Braki w magazynie na dzień");
    case nkBrakiGlobalnie: return QStringLiteral("Braki w magazynie naliczane globalnie");
    case nkZapotrzebowanie: return QStringLiteral("Na podstawie zapotrzebowania");
    case nkBrakiOdbiorcow: return QStringLiteral("Braki w zamówieniach od odbiorców");
    default: return QString();
    }
}

bool NotebookKindPerDay(int Kind) { return Kind == nkPlanowanieNaDzien || Kind == nkBrakiNaDzien || Kind == nkBrakiGlobalnie; }

bool NotebookKindPlanning(int Kind)
{
    return Kind == nkPlanowanie || Kind == nkPlanowanieNaDzien || Kind == nkInterwencyjne;
}

namespace {

// Nearest whole number, halves to the even one (2.5 packages give 2).
double roundHalfEven(double x)
{
    const double down = std::floor(x);
    const double rest = x - down;
    if (rest > 0.5)
        return down + 1;
    if (rest < 0.5)
        return down;
    // Only an exact half gets here: 2.5 has the even floor 2 and stays 2, 3.5 has the odd floor 3
    // and becomes 4.
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

// Turns -0.0 into 0.0, which compares equal but can print with a minus sign; std::ceil(-0.5) gives
// such a zero.
double plusZero(double x) { return x == 0 ? 0.0 : x; }

}   // namespace

TNotebookProposal RoundNotebookProposal(int Kind, double A, double B, double C, double D, double E, double P,
                                        double Threshold)
{
    // A missing package size counts as single pieces, which also keeps P / A from dividing by
    // zero.
    if (A == 0)
        A = 1;
    TNotebookProposal r;
    if (NotebookKindPlanning(Kind)) {
        // The sale over the covered days less the stock left when the
        // delivery arrives after the lead time.
        double g = std::min(D * C, E);
        // With negative stock there is nothing to sell during the lead time, so g is 0 and the
        // whole shortage is added: D 1, B 10, C 3, E -4 give P = 14. With E 5, g is 3, 2 are left
        // at delivery and P = 8.
        if (g < 0)
            g = 0;
        P = D * B - (E - g);
        r.P = P;
        if (P <= 0)
            r.Q = 0;
        else if (P > A) {
            const double packages = roundHalfEven(P / A);
            // P / A can overflow to infinity for a tiny A; the quantity is then 0.
            r.Q = std::isfinite(packages) ? A * packages : 0;
        } else
            r.Q = P <= A * Threshold ? 0 : A;
    } else {
        r.P = P;
        // Shortages round up to full packages: a need of 11 with A 10 gives 20.
        r.Q = plusZero(A * std::ceil(P / A));
    }
    r.P = plusZero(r.P);
    r.Q = plusZero(r.Q);
    return r;
}

TNotebookProposal ComputeNotebookProposal(const TNotebookProposalSettings &Settings,
                                          const TNotebookProposalInput &Goods, const QList<TNotebookStock> &Stock)
{
    if (Stock.isEmpty())
        return {};
    const int kind = Settings.Kind;
    double A = 1, B = 0, C = 0, D = 0, E = 0, P = 0;
    if (Settings.Warehouse != AllWarehouses) {
        const TNotebookStock *row = nullptr;
        for (const TNotebookStock &s : Stock)
            if (s.idnmagazynu == Settings.Warehouse)
                row = &s;
        if (!row)
            return {};
        // The average is per 30 days, so dividing by 30 gives daily sales.
        D = row->sr_sprzed365 / 30 * Goods.sezonowosc;
        E = row->Ilosc - row->zamowiono_OO;
        const double package = Settings.SinglePackage ? row->ilewopakowaniu : row->ilewopakowaniu_zbiorczym_d;
        switch (kind) {
        case nkPlanowanie:
        case nkPlanowanieNaDzien:
            A = package, B = Goods.dlmagazynu, C = Goods.czasrealizacji, E += row->zamowiono;
            break;
        case nkInterwencyjne: A = 1, B = 7, C = 0; break;
        case nkBraki:
        case nkBrakiGlobalnie: A = package, P = row->Braki; break;
        case nkBrakiNaDzien:
            A = package, P = row->stan_minimalny - (row->Ilosc - row->zamowiono_OO + row->zamowiono);
            break;
        case nkBrakiOdbiorcow: A = package, P = row->zamowiono_OO - row->Ilosc; break;
        default: return {};
        }
    } else {
        // Over all warehouses the daily sales and the stock are the item's
        // totals: the need covers the sale of every warehouse together.
        P = (kind == nkBraki || kind == nkBrakiNaDzien || kind == nkBrakiOdbiorcow) ? Goods.min_stan_alert : 0;
        for (const TNotebookStock &s : Stock) {
            D += s.sr_sprzed365 / 30;
            E += s.Ilosc - s.zamowiono_OO;
            switch (kind) {
            case nkPlanowanie:
            case nkPlanowanieNaDzien:
                A = s.ilewopakowaniu, C = Goods.czasrealizacji, B = Goods.dlmagazynu, E += s.zamowiono;
                break;
            case nkInterwencyjne: A = 1, C = 0, B = 7; break;
            case nkBraki:
            case nkBrakiNaDzien: A = s.ilewopakowaniu, P -= s.Ilosc + s.zamowiono - s.zamowiono_OO; break;
            case nkBrakiGlobalnie:
                A = s.ilewopakowaniu, P += s.stan_minimalny + s.zamowiono_OO - s.Ilosc - s.zamowiono;
                break;
            case nkBrakiOdbiorcow: A = s.ilewopakowaniu, P -= s.Ilosc - s.zamowiono_OO; break;
            default: return {};
            }
        }
        // Applied once to the total; inside the loop it would compound with each row.
        D *= Goods.sezonowosc;
    }
    return RoundNotebookProposal(kind, A, B, C, D, E, P, Settings.Threshold);
}
