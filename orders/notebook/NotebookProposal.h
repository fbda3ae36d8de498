#pragma once
// The order proposal of the supplier order notebook: for one goods row and
// its stock rows per warehouse, the computed need P (IlePot) and the
// quantity to order Q (Ile), rounded to whole packages. A pure function: the
// notebook's whole stock is loaded once and no server call is made per item.

#include <QList>
#include <QString>

// The notebook kinds (TrybNotatnika).
enum TNotebookKind {
    nkPlanowanie = 0,            // "Planowanie magazynu"
    nkPlanowanieNaDzien = 1,     // "Planowanie na dzień"
    nkInterwencyjne = 2,         // "Zamówienia interwencyjne"
    nkBraki = 3,                 // "Braki w magazynie"
    nkBrakiNaDzien = 4,          // "Braki w magazynie na dzień"
    nkBrakiGlobalnie = 5,        // "Braki w magazynie zestawienie globalne na dzień"
    nkZapotrzebowanie = 6,       // demand from an internal order
    nkBrakiOdbiorcow = 7,        // "Braki w zamówieniach od odbiorców"
};
inline constexpr int NotebookKindCount = 8;
inline constexpr int AllWarehouses = -3;

// The kind's name in the choice lists.
QString NotebookKindName(int Kind);
// Kinds whose stock comes from the open order positions (per day).
bool NotebookKindPerDay(int Kind);
bool NotebookKindPlanning(int Kind);

// One stock row of an item in one warehouse.
struct TNotebookStock {
    int idnmagazynu = 0;
    double Ilosc = 0, zamowiono = 0, zamowiono_OO = 0, stan_minimalny = 0, Braki = 0;
    double sr_sprzed365 = 0;   // average sale per 30 days over the last year
    double ilewopakowaniu = 0, ilewopakowaniu_zbiorczym_d = 0;
};

// The goods row's inputs of the proposal.
struct TNotebookProposalInput {
    double sezonowosc = 1;
    double czasrealizacji = 0;   // the supplier's lead time, days
    double dlmagazynu = 0;       // days of stock to cover
    double min_stan_alert = 0;   // summed minimum stock of the listed stock rows
};

struct TNotebookProposal {
    double P = 0;   // IlePot
    double Q = 0;   // Ile
    bool operator==(const TNotebookProposal &) const = default;
};

struct TNotebookProposalSettings {
    int Kind = nkPlanowanie;
    int Warehouse = AllWarehouses;
    double Threshold = 0.3;              // NotatnikZapotrzebowanProgPU
    bool SinglePackage = false;          // "Ilosc w opak. zbiorczym przy notat. zap."
};

// The rounding of one need: A package unit, B days to cover, C lead time,
// D daily sales, E available stock, P the need (shortage kinds).
TNotebookProposal RoundNotebookProposal(int Kind, double A, double B, double C, double D, double E, double P,
                                        double Threshold);
// The proposal of one goods row over its stock rows.
TNotebookProposal ComputeNotebookProposal(const TNotebookProposalSettings &Settings,
                                          const TNotebookProposalInput &Goods, const QList<TNotebookStock> &Stock);
