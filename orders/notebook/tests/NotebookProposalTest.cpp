#include "orders/notebook/NotebookProposal.h"

#include <gtest/gtest.h>

namespace {

struct RoundCase {
    int kind;
    double A, B, C, D, E, P;
    double wantP, wantQ;
};

TEST(NotebookProposal, RoundsTheNeedToPackagesByKind)
{
    const RoundCase cases[] = {
        // Planning with A = 10 and threshold 0.3: P comes from D*B - E (C = 0).
        {nkPlanowanie, 10, 1, 0, 3, 0, 0, 3, 0},
        {nkPlanowanie, 10, 1, 0, 3.1, 0, 0, 3.1, 10},
        {nkPlanowanie, 10, 1, 0, 14, 0, 0, 14, 10},
        {nkPlanowanie, 10, 1, 0, 15, 0, 0, 15, 20},
        {nkPlanowanie, 10, 1, 0, 25, 0, 0, 25, 20},   // 2.5 packages to the even 2
        {nkPlanowanie, 10, 1, 0, 35, 0, 0, 35, 40},   // 3.5 to the even 4
        {nkPlanowanieNaDzien, 10, 1, 0, 10, 0, 0, 10, 10},   // exactly one package
        {nkPlanowanie, 10, 1, 0, 0, 5, 0, -5, 0},            // stock covers the need
        // Shortage kinds take P as it is and round up to packages.
        {nkBraki, 10, 0, 0, 0, 0, 11, 11, 20},
        {nkBraki, 10, 0, 0, 0, 0, -5, -5, 0},
        {nkBrakiNaDzien, 10, 0, 0, 0, 0, -15, -15, -10},
        {nkBrakiOdbiorcow, 0, 0, 0, 0, 0, 2.5, 2.5, 3},   // package 0 counts as 1
        // Urgent orders: 7 days, no lead time, package 1.
        {nkInterwencyjne, 1, 7, 0, 2, 5, 0, 9, 9},
        // A negative stock adds the whole shortage: g = min(3, -4) taken as 0.
        {nkPlanowanie, 1, 10, 3, 1, -4, 0, 14, 14},
        // The stock left after the lead time is what the cover days need.
        {nkPlanowanie, 1, 10, 3, 1, 5, 0, 8, 8},
    };
    for (const RoundCase &c : cases) {
        const TNotebookProposal got = RoundNotebookProposal(c.kind, c.A, c.B, c.C, c.D, c.E, c.P, 0.3);
        EXPECT_DOUBLE_EQ(got.P, c.wantP) << "kind " << c.kind << " D " << c.D << " P " << c.P;
        EXPECT_DOUBLE_EQ(got.Q, c.wantQ) << "kind " << c.kind << " D " << c.D << " P " << c.P;
    }
}

TNotebookStock stock(int warehouse, double ilosc, double zamowiono, double zamowionoOO, double minimum,
                     double sr365 = 0, double package = 10)
{
    TNotebookStock s;
    s.idnmagazynu = warehouse;
    s.Ilosc = ilosc;
    s.zamowiono = zamowiono;
    s.zamowiono_OO = zamowionoOO;
    s.stan_minimalny = minimum;
    s.Braki = minimum - (ilosc - zamowionoOO + zamowiono);
    s.sr_sprzed365 = sr365;
    s.ilewopakowaniu = package;
    s.ilewopakowaniu_zbiorczym_d = package;
    return s;
}

struct ComputeCase {
    const char *name;
    int kind, warehouse;
    double minAlert;
    QList<TNotebookStock> rows;
    TNotebookProposal want;
};

TEST(NotebookProposal, ComputesOneWarehouseAndAllWarehouses)
{
    TNotebookProposalInput goods;
    goods.dlmagazynu = 30;
    goods.czasrealizacji = 0;
    const ComputeCase cases[] = {
        {"all kind 3, both short", nkBraki, AllWarehouses, 20, {stock(1, 4, 0, 0, 10), stock(2, 5, 0, 0, 10)}, {11, 20}},
        {"all kind 3, one short", nkBraki, AllWarehouses, 10, {stock(1, 4, 0, 0, 10), stock(2, 12, 0, 0, 10)},
         {-6, 0}},
        {"one warehouse absent", nkPlanowanie, 7, 0, {stock(1, 0, 0, 0, 0, 300)}, {0, 0}},
        {"no stock rows", nkBraki, 1, 0, {}, {0, 0}},
        {"one warehouse kind 3", nkBraki, 2, 0, {stock(1, 0, 0, 0, 50), stock(2, 3, 1, 0, 10)}, {6, 10}},
        {"one warehouse kind 4", nkBrakiNaDzien, 1, 0, {stock(1, 3, 2, 4, 10)}, {9, 10}},
        {"one warehouse kind 7", nkBrakiOdbiorcow, 1, 0, {stock(1, 3, 0, 8, 0)}, {5, 10}},
        {"all kind 7", nkBrakiOdbiorcow, AllWarehouses, 10, {stock(1, 3, 0, 8, 10)}, {15, 20}},
        {"all kind 5", nkBrakiGlobalnie, AllWarehouses, 0, {stock(1, 3, 1, 2, 10), stock(2, 0, 0, 0, 5)},
         {13, 20}},
        // 30 per 30 days = 1 a day in each of two warehouses, 30 days covered:
        // the item's need is the sale of both warehouses less their stock.
        {"all planning sums the sales", nkPlanowanie, AllWarehouses, 0,
         {stock(1, 5, 0, 0, 0, 30, 1), stock(2, 5, 0, 0, 0, 30, 1)}, {50, 50}},
        {"one planning", nkPlanowanie, 1, 0, {stock(1, 5, 5, 0, 0, 30, 1)}, {20, 20}},
    };
    for (const ComputeCase &c : cases) {
        TNotebookProposalSettings settings;
        settings.Kind = c.kind;
        settings.Warehouse = c.warehouse;
        goods.min_stan_alert = c.minAlert;
        const TNotebookProposal got = ComputeNotebookProposal(settings, goods, c.rows);
        EXPECT_DOUBLE_EQ(got.P, c.want.P) << c.name;
        EXPECT_DOUBLE_EQ(got.Q, c.want.Q) << c.name;
    }
}

TEST(NotebookProposal, PackageSettingChoosesTheOneWarehousePackage)
{
    TNotebookStock s = stock(1, 0, 0, 0, 7);
    s.ilewopakowaniu = 5;
    s.ilewopakowaniu_zbiorczym_d = 50;
    TNotebookProposalSettings settings;
    settings.Kind = nkBraki;
    settings.Warehouse = 1;
    EXPECT_DOUBLE_EQ(ComputeNotebookProposal(settings, {}, {s}).Q, 50);
    settings.SinglePackage = true;
    EXPECT_DOUBLE_EQ(ComputeNotebookProposal(settings, {}, {s}).Q, 10);
}

}   // namespace
