// The order planning's two builds over one plan: C customers on one
// district, each repeating its last order of G goods (default 50 × 10, the
// arguments give others, e.g. 500 10): the server build (one transaction),
// the client build as the wizard saves it (one order per planner row,
// C × G saves) and the client build grouped per customer and date (C
// saves). The server build is the baseline measured in the same run; the
// ratios and whether the client build's goal (within 5× of the server's)
// is met are printed.

#include "BenchDatabase.h"

#include "orders/planning/OrderPlanning.h"

#include "connection/SqlWork.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "services/ServiceRegistry.h"
#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Seeds one district whose customers each have a single past order, then times three ways of
// building new orders from the same plan. For each way a new TOrderPlanning is taken through
// districts, customers and planner rows, and just the build that follows is timed. The orders it
// made are then deleted, so the next way starts from the seeded orders again. The connection and
// settings services must be installed before any planning and are taken out before the database is
// dropped.
void exec(const QString &sql) { TBenchDatabase::Connection()->ExecuteDirect(sql); }

// Keys are made from the loop indexes, so rows refer to each other without a read back: customer 2
// is {K2}, its address {L2}, its order {Z3}. Both counts must be at least 1, since VALUES needs a
// row.
void seed(int customers, int goods)
{
    exec(QStringLiteral("INSERT INTO erp_area_nodes (GUID, Type, Symbol, Nazwa) VALUES ('{R}', 'REW', 'R', 'Trasa')"));
    QStringList towary, kontrah, loc, zmng, zmpo;
    for (int g = 0; g < goods; ++g)
        towary << QStringLiteral("('{T%1}', 'T%1', 'Towar %1', 0.5)").arg(g);
    exec(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, waga) VALUES ") + towary.join(u','));
    for (int c = 0; c < customers; ++c) {
        kontrah << QStringLiteral("('{K%1}', 'K%1', 'Klient %1')").arg(c);
        loc << QStringLiteral("('{L%1}', 'LOC', '{K%1}', 'Adres %1', '{R}', %1)").arg(c);
        // The idn is given explicitly, so the seeded orders hold 1 to customers. dropBuilt tells
        // built orders from seeded ones by this bound alone.
        zmng << QStringLiteral("(%1, '{Z%1}', 27, '{K%1}', 'ZM/%1', 0, CURDATE() - INTERVAL 7 DAY, "
                               "CURDATE() - INTERVAL 8 DAY, 0, 1, 1)")
                    .arg(c + 1);
        // With c = 2 and g = 3 the position is {P2-3} of order {Z3} for goods {T3}, at lp 4.
        for (int g = 0; g < goods; ++g)
            zmpo << QStringLiteral("('{P%1-%2}', '{Z%3}', '{T%2}', 'T%2', 27, 0, %4, 10, 2, 2.5, 25, 27, 1, 1)")
                        .arg(c)
                        .arg(g)
                        .arg(c + 1)
                        .arg(g + 1);
    }
    exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ") + kontrah.join(u','));
    exec(QStringLiteral("INSERT INTO erp_area_nodes (GUID, Type, KontrGUID, Nazwa, ParentGUID, numer_na_trasie) VALUES ") +
         loc.join(u','));
    exec(QStringLiteral("INSERT INTO zmng (idn, GUID, rodzaj, kontrGUID, nrzamw, wersja, terminrealizacji, datawystaw, "
                        "waluta, idnmagazyn, magazynwys) VALUES ") +
         zmng.join(u','));
    // Positions go in by slices of 1000 to keep each statement's length bounded; 500 customers
    // with 10 goods make 5 statements. mid() cuts the last slice short by itself.
    for (qsizetype i = 0; i < zmpo.size(); i += 1000)
        exec(QStringLiteral("INSERT INTO zmpo (GUID, idnng, idntowr, towrsymb, rodzaj, wersja, lp, ilosc, MagTyp, "
                            "cenanet, wartnet, wartbrt, idnvat, idnmagazyn) VALUES ") +
             zmpo.mid(i, 1000).join(u','));
}

// Each list is applied before the next one is loaded, because the next depends on the choice. The
// caller owns the returned planner rows and must pass them to the same TOrderPlanning.
std::unique_ptr<TClientDataSet> plan(TOrderPlanning &p)
{
    auto d = p.InitOrderPlanning(QDate::currentDate().addDays(1), TOrderPlanning::crLongTerm, false);
    // Marking the current row is enough, as the seed makes a single district. The row is posted
    // before ApplyDistricts gets the dataset.
    d->Edit();
    d->FieldByName(QStringLiteral("checked"))->SetAsInteger(1);
    d->Post();
    p.ApplyDistricts(d.get());
    auto c = p.LoadPlanningCustomers();
    p.ApplyCustomers(c.get());
    auto planner = p.LoadOrderPlanner();
    p.ApplyPlanner(planner.get());
    return planner;
}

// Positions and VAT rows go first: they are found through the headers, and once those were gone
// the subqueries would match nothing.
void dropBuilt(int customers)
{
    exec(QStringLiteral("DELETE FROM zmpo WHERE idnng IN (SELECT GUID FROM zmng WHERE idn > %1)").arg(customers));
    exec(QStringLiteral("DELETE FROM zmng_vat WHERE IdnOper IN (SELECT GUID FROM zmng WHERE idn > %1)").arg(customers));
    exec(QStringLiteral("DELETE FROM zmng WHERE idn > %1").arg(customers));
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int customers = argc > 1 ? std::atoi(argv[1]) : 50, goods = argc > 2 ? std::atoi(argv[2]) : 10;
    TBenchDatabase::CreateWithLoader("order_planning_bench", {});
    TBenchDatabase::LogOnBenchAdministrator();
    auto work = std::make_shared<TSqlWork>();
    work->SetConnectionIfSQL(TBenchDatabase::Connection());
    Services::Install<IConnectSupport>(work);
    Services::Install<IRegKelt>(std::make_shared<TDRegKelt>());
    seed(customers, goods);
    // Indexed by road: 0 the server build, 1 an order per planner row, 2 an order per customer and
    // date.
    double ms[3] = {0, 0, 0};
    int errors = 0;
    // The server build must be among the roads, since ms[0] divides the other two. Planning is
    // done before the timer starts, so its cost stays out of all three figures.
    for (int road = 0; road < 3; ++road) {
        TOrderPlanning p;
        auto planner = plan(p);
        QElapsedTimer t;
        t.start();
        const auto lines = road == 0 ? p.BuildOnServer()
                                     : p.BuildOnClient(planner.get(), road == 1 ? TOrderPlanning::cgPerRow
                                                                                : TOrderPlanning::cgPerCustomer);
        ms[road] = double(t.nsecsElapsed()) / 1e6;
        // Failed lines are summed over all three roads, the server's included.
        for (const auto &l : lines)
            errors += l.Error ? 1 : 0;
        dropBuilt(customers);
    }
    std::printf("order planning build, %d customers x %d goods (%d rows)\n", customers, goods, customers * goods);
    std::printf("  server build (baseline)      %10.1f ms\n", ms[0]);
    std::printf("  client build, order per row  %10.1f ms  %.1fx server\n", ms[1], ms[1] / ms[0]);
    // With 100, 400 and 200 ms this prints 2.0x server and 2.0x faster than per row.
    std::printf("  client build, per customer   %10.1f ms  %.1fx server, %.1fx faster than per row\n", ms[2],
                ms[2] / ms[0], ms[1] / ms[2]);
    std::printf("  goal (client build within 5x the server's): per row %s, per customer %s; failed lines %d\n",
                ms[1] <= 5 * ms[0] ? "met" : "not met", ms[2] <= 5 * ms[0] ? "met" : "not met", errors);
    Services::Install<IRegKelt>(nullptr);
    Services::Install<IConnectSupport>(nullptr);
    TBenchDatabase::DropWithLoader();
    return 0;
}
