// The prices and discounts module over a generated base: 100 000 goods in
// 30 groups of 7 subgroups with purchase prices, price components per class
// on the groups, the subgroups and the root (1 % of the goods with their own
// rows), sale rows for half of the goods.
//  - sale prices from components for all goods in 5 classes, set-based
//    (the components materialised, then folded, per class), against the
//    same 500 000 rows written raw (one INSERT ... SELECT per class);
//  - the walk of the same calculation goods by goods, on 1 000 goods;
//  - the synchronisation of the discount-class table at start-up with
//    50 x 50 classes, against the same 2 500 rows written raw.

#include "PartiesBench.h"

#include "goods/prices/D_CenyRabaty.h"

#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QCoreApplication>

namespace {

constexpr int Goods = 100000;
constexpr int Classes = 5;
constexpr int Walked = 1000;

TSQLConnection *connection() { return TBenchDatabase::Connection(); }
void exec(const QString &sql) { connection()->ExecuteDirect(sql); }
// The first column of the first row as text, or an empty string when there is no result or no row.
QString value(const QString &sql)
{
    auto r = connection()->ExecuteQuery(sql);
    return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
}

// Filled once by generate; index i holds the key "{T(i+1)}", so g_goods[0] is "{T1}".
QStringList g_goods;
// Set by BM_SetBased and printed by main; it stays 0 when a filter leaves that benchmark out.
int g_written = 0;

void generate()
{
    // Goods 37 lands in "Grupa 7|Podgrupa 2|" (37 % 30, 37 % 7). The component rows below spell
    // the same paths, so both must change together. Keep the space after each SQL modulo sign:
    // QString::arg takes a percent sign followed directly by a digit as a placeholder.
    exec(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, treenode) SELECT CONCAT('{T', seq, '}'), CONCAT('TW-', seq), "
                        "CONCAT('Grupa ', seq % 30, '|Podgrupa ', seq % 7, '|') FROM seq_1_to_%1")
             .arg(Goods));
    // One purchase row per goods; goods 14 costs 1 + 14 / 7 = 3.
    exec(QStringLiteral("INSERT INTO cennik (GUID, idntowr, czyzakup, klasa, waluta, cena) SELECT UUID(), "
                        "CONCAT('{T', seq, '}'), 1, 0, 0, 1 + (seq % 9973) / 7 FROM seq_1_to_%1")
             .arg(Goods));
    exec(QStringLiteral("INSERT INTO skladniki_dict (idn, nazwa, typ) VALUES (1, 'Marża', 0), (2, 'Narzut', 1), "
                        "(3, 'Transport', 2)"));
    for (int k = 1; k <= Classes; ++k) {
        // Component 1 on each group, varied by group and class: group 12 in class 3 gets 10 + 1 +
        // 3 = 14.
        exec(QStringLiteral("INSERT INTO skladniki_cen (skladnik, wartosc, treenode, guid, klasa) SELECT 1, 10 + seq % 11 "
                            "+ %1, CONCAT('Grupa ', seq, '|'), '', %1 FROM seq_0_to_29")
                 .arg(k));
        // Component 2 on each of the 210 subgroups: group 4, subgroup 3 gets 3.5 + 7 % 5 = 5.5.
        exec(QStringLiteral("INSERT INTO skladniki_cen (skladnik, wartosc, treenode, guid, klasa) SELECT 2, 3.5 + (g.seq + "
                            "s.seq) % 5, CONCAT('Grupa ', g.seq, '|Podgrupa ', s.seq, '|'), '', %1 FROM seq_0_to_29 g, "
                            "seq_0_to_6 s")
                 .arg(k));
        // With both the tree path and the goods key empty, the row belongs to the root.
        exec(QStringLiteral("INSERT INTO skladniki_cen (skladnik, wartosc, treenode, guid, klasa) VALUES (3, 0.49, '', '', %1)")
                 .arg(k));
        // Every hundredth goods gets its own row for component 1, which its group also has, so 1
        // 000 goods per class carry a value at both levels.
        exec(QStringLiteral("INSERT INTO skladniki_cen (skladnik, wartosc, treenode, guid, klasa) SELECT 1, 25, '', "
                            "CONCAT('{T', seq, '}'), %1 FROM seq_1_to_%2 WHERE seq % 100 = 0")
                 .arg(k)
                 .arg(Goods));
    }
    // Even-numbered goods in each class: 50 000 x 5 = 250 000 sale rows, so a set-based run meets
    // goods with and without a price.
    exec(QStringLiteral("INSERT INTO cennik (GUID, idntowr, czyzakup, klasa, waluta, cena) SELECT UUID(), "
                        "CONCAT('{T', s.seq, '}'), 0, k.seq, 0, 5 FROM seq_1_to_%1 s, seq_1_to_%2 k WHERE s.seq % 2 = 0")
             .arg(Goods)
             .arg(Classes));
    // The snapshot resetSaleRows restores from; it must be taken before any benchmark changes the
    // sale rows.
    exec(QStringLiteral("CREATE TABLE cennik_start AS SELECT * FROM cennik WHERE czyzakup = 0"));
    for (int i = 1; i <= Goods; ++i)
        g_goods << QStringLiteral("{T%1}").arg(i);
}

// Gives BM_SetBased and BM_Walk the same starting rows, outside their timed parts. The old rows go
// first, since the snapshot brings back the same GUIDs.
void resetSaleRows()
{
    exec(QStringLiteral("DELETE FROM cennik WHERE czyzakup = 0"));
    exec(QStringLiteral("INSERT INTO cennik SELECT * FROM cennik_start"));
}

// The question callback always answers yes to all, so no run waits for a user. The classes 1 to 5
// match those generate wrote.
std::unique_ptr<TDCenyRabaty> module()
{
    auto m = std::make_unique<TDCenyRabaty>();
    m->AskYesNoAll = [](const QString &, const QString &, int) { return int(TDCenyRabaty::ansYesToAll); };
    for (int k = 1; k <= Classes; ++k)
        m->SalePriceClasses << k;
    return m;
}

// Besides timing the calculation, it leaves its sale rows in cennik_wynik, the source BM_Raw
// copies from, so it has to run before BM_Raw.
void BM_SetBased(benchmark::State &state)
{
    auto m = module();
    resetSaleRows();
    TimedRun(state, "set-based", [&] { g_written = m->WriteSalePricesFromComponents(g_goods, 0); });
    exec(QStringLiteral("DROP TABLE IF EXISTS cennik_wynik"));
    exec(QStringLiteral("CREATE TABLE cennik_wynik AS SELECT * FROM cennik WHERE czyzakup = 0"));
}

void BM_Raw(benchmark::State &state)
{
    // Untimed: the raw write starts with no sale rows, and the copied GUIDs do not meet their
    // originals.
    exec(QStringLiteral("DELETE FROM cennik WHERE czyzakup = 0"));
    TimedRun(state, "raw write", [&] {
        for (int k = 1; k <= Classes; ++k)
            exec(QStringLiteral("INSERT INTO cennik (GUID, idntowr, klasa, waluta, cena, wsp, czyzakup, waznoscod, "
                                "waznoscdo) SELECT GUID, idntowr, klasa, waluta, cena, wsp, 0, waznoscod, waznoscdo "
                                "FROM cennik_wynik WHERE klasa = %1")
                     .arg(k));
    });
}

// Takes the first 1 000 entries of g_goods, so Walked must not exceed Goods; main scales the time
// up to all goods.
void BM_Walk(benchmark::State &state)
{
    auto m = module();
    resetSaleRows();
    TimedRun(state, "walk of 1000 goods", [&] {
        int answer = TDCenyRabaty::ansYesToAll;
        for (int i = 0; i < Walked; ++i)
            m->CalcSalePricesForGoods(QString(), g_goods[i], answer, 0);
    });
}

// The K classes get numbers 1 to 50 and the T classes 101 to 150; the offset keeps them apart and
// gives 50 x 50 = 2 500 pairs.
void classes50x50()
{
    exec(QStringLiteral("DELETE FROM tabrabat"));
    exec(QStringLiteral("DELETE FROM klasyrabatowe"));
    exec(QStringLiteral("INSERT INTO klasyrabatowe (idn, nazwa, typ) SELECT seq, CONCAT('K', seq), 'K' FROM seq_1_to_50"));
    exec(QStringLiteral("INSERT INTO klasyrabatowe (idn, nazwa, typ) SELECT 100 + seq, CONCAT('T', seq), 'T' FROM "
                        "seq_1_to_50"));
}

void BM_Sync(benchmark::State &state)
{
    classes50x50();
    TimedRun(state, "sync 50x50 at start-up", [&] {
        // Timed on purpose, as in BM_SyncRaw: each iteration must find the table empty, and both
        // sides then pay for a delete.
        exec(QStringLiteral("DELETE FROM tabrabat"));
        TDCenyRabaty m;   // synchronises when it is made
    });
}

// Relies on BM_Sync having left the classes and their filled table behind.
void BM_SyncSteady(benchmark::State &state)
{
    TimedRun(state, "sync with nothing missing", [&] { TDCenyRabaty m; });
}

void BM_SyncRaw(benchmark::State &state)
{
    TimedRun(state, "2500 rows written raw", [&] {
        exec(QStringLiteral("DELETE FROM tabrabat"));
        // The 100 + t.seq repeats the numbering of classes50x50 and must follow it.
        exec(QStringLiteral("INSERT INTO tabrabat (klasarabattowar, klasarabatkontrah, procent, cennik, waznosc) "
                            "SELECT 100 + t.seq, k.seq, 0, 1, '2027-12-31' FROM seq_1_to_50 t, seq_1_to_50 k"));
    });
}

// Benchmarks run in the order registered here, which the dependencies above need. One iteration
// each for the first three, because their starting rows are prepared once, before the timing loop.
BENCHMARK(BM_SetBased)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Walk)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Sync)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SyncSteady)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SyncRaw)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return RunOnLoadedDatabase(argc, argv, "bench_discounts", generate, [] {
        std::printf("%d goods, %d classes, %d rows written set-based\n", Goods, Classes, g_written);
        PrintRatio("set-based", "raw write");
        const auto &m = BenchMillis();
        // A filtered run may lack either time, and at() throws on a missing key. The labels must
        // equal those given to TimedRun. The scale is 100000 / 1000: a walk of 2 000 ms becomes
        // 200 000 ms for all goods.
        if (m.count("walk of 1000 goods") && m.count("set-based"))
            std::printf("walk of %d goods %.1f ms: %.0f ms for all %d goods at that pace (ratio to set-based %.1f)\n",
                        Walked, m.at("walk of 1000 goods"), m.at("walk of 1000 goods") * Goods / Walked, Goods,
                        m.at("walk of 1000 goods") * Goods / Walked / m.at("set-based"));
        PrintRatio("sync 50x50 at start-up", "2500 rows written raw");
        PrintRatio("sync with nothing missing", "2500 rows written raw");
        std::printf("sale rows: %s\n",
                    value(QStringLiteral("SELECT COUNT(*) FROM cennik WHERE czyzakup = 0")).toLocal8Bit().constData());
    });
}
