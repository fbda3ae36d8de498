// The current stock and the stock by goods-tree branch over generated goods
// (the number in STOCK_BENCH_CARDS, default 100 000) with stock rows in 20
// warehouses and open supplier order lines (three for every third goods):
//  - the current stock of all 20 warehouses as the shell builds it, against
//    the raw grouped read of the same stock rows, and against the statement
//    that joins the open order lines (which repeats the stock rows);
//  - the stock by branch over 5 levels of the goods tree (five grouped
//    statements united), against one level alone and against the raw
//    grouped read by the deepest branch.
// Server time of the whole read and the rows the server read (its handler
// counters); the plans (EXPLAIN) are printed.

#include "PartiesBench.h"

#include "goods/stan/C_Stan.h"
#include "goods/towary/StatementSupport.h"

#include "db/SqlConnection.h"

#include <QCoreApplication>

namespace {

int cards()
{
    const int n = qEnvironmentVariableIntValue("STOCK_BENCH_CARDS");
    return n > 0 ? n : 100000;
}

constexpr int Warehouses = 20;
constexpr int Depth = 5;

TSQLConnection *connection() { return TBenchDatabase::Connection(); }
void exec(const QString &sql) { connection()->ExecuteDirect(sql); }

QList<int> warehouses()
{
    QList<int> list;
    for (int w = 1; w <= Warehouses; ++w)
        list << w;
    return list;
}

void generate()
{
    const int n = cards();
    exec(QStringLiteral("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) SELECT seq, CONCAT('Magazyn ', seq) "
                        "FROM seq_1_to_%1")
             .arg(Warehouses));
    exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, czas_dostawy) SELECT CONCAT('{K', seq, '}'), "
                        "CONCAT('K', seq), CONCAT('Dostawca ', seq), seq % 10 FROM seq_1_to_200"));
    // A tree of five levels: 10 branches, 10 under each, and so on.
    exec(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, cenazkpnet, dostawcaGUID, katcol0, treenode) SELECT "
                        "CONCAT('{T', seq, '}'), CONCAT('TW-', LPAD(seq, 7, '0')), CONCAT('Towar ', seq), 1 + seq % "
                        "100, CONCAT('{K', 1 + seq % 200, '}'), seq % 5, CONCAT('G', seq % 10, '|P', seq % 100, '|R', "
                        "seq % 1000, '|S', seq % 5000, '|T', seq % 20000, '|', seq) FROM seq_1_to_%1")
             .arg(n));
    exec(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, zamowiono, zarezerwowano) SELECT CONCAT('{T', "
                        "g.seq, '}'), m.seq, (g.seq + m.seq) % 15, m.seq % 3, (g.seq + m.seq) % 2 FROM seq_1_to_%1 g, "
                        "seq_1_to_%2 m WHERE (g.seq + m.seq) % 4 = 0")
             .arg(n)
             .arg(Warehouses));
    exec(QStringLiteral("INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena) SELECT CONCAT('{T', seq, '}'), "
                        "0, 1, 0, 5 + seq % 50 FROM seq_1_to_%1")
             .arg(n));
    exec(QStringLiteral("INSERT INTO zmpo (GUID, idntowr, rodzaj, ilosc, zrealizowano, terminrealizacji) SELECT "
                        "UUID(), CONCAT('{T', g.seq, '}'), IF(k.seq = 2, 74, 28), 10, k.seq - 1, '2026-01-01' + "
                        "INTERVAL (g.seq + k.seq) % 90 DAY FROM seq_1_to_%1 g, seq_1_to_3 k WHERE g.seq % 3 = 0")
             .arg(n));
    exec(QStringLiteral("ANALYZE TABLE TowrNg, TowrPo, zmpo, cennik, kontrah"));
}

// The rows the server read for the session (its handler counters).
uint64_t handlerReads(MYSQL *m)
{
    const QByteArray q = "SHOW SESSION STATUS LIKE 'Handler_read%'";
    mysql_real_query(m, q.constData(), (unsigned long)q.size());
    uint64_t total = 0;
    if (MYSQL_RES *res = mysql_store_result(m)) {
        while (MYSQL_ROW row = mysql_fetch_row(res))
            total += QByteArray(row[1]).toULongLong();
        mysql_free_result(res);
    }
    return total;
}

std::map<std::string, std::pair<uint64_t, uint64_t>> &rowsOf()
{
    static std::map<std::string, std::pair<uint64_t, uint64_t>> rows;
    return rows;
}

void timed(benchmark::State &state, const char *name, const QString &sql)
{
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    uint64_t read = 0, returned = 0;
    TimedRun(state, name, [&] {
        const uint64_t before = handlerReads(m);
        returned = RawRowCount(m, sql);
        read = handlerReads(m) - before;
    });
    rowsOf()[name] = {returned, read};
    mysql_close(m);
}

QString currentStock()
{
    QString sql = TShellAktualnyrStanWyborMag::BuildStatement(warehouses(), 1);
    return sql.replace(TShellAktualnyrStanWyborMag::RightsMarker, QString());
}

QString warehouseGroups()
{
    QStringList groups;
    for (int w : warehouses())
        groups << QStringLiteral("Max(if(P.magazyn=%1,P.zamowiono,0)) as zamowiono_%1, Max(if(P.magazyn=%1,"
                                 "P.zamowiono_oo,0)) as zamowiono_oo_%1, Max(if(P.magazyn=%1,P.ilosc-P.zarezerwowano,0)) "
                                 "as dostepne_%1, Max(if(P.magazyn=%1,P.ilosc,0)) as ilosc_%1")
                      .arg(w);
    return groups.join(u',');
}

// The same stock columns from the stock rows alone, no goods columns.
QString currentStockRaw()
{
    return QStringLiteral("SELECT P.IdnTowr, SUM(P.ilosc) AS IloscAll, %1 FROM TowrPo P WHERE P.magazyn BETWEEN 1 AND "
                          "%2 GROUP BY P.IdnTowr")
        .arg(warehouseGroups())
        .arg(Warehouses);
}

// The statement that joins the open order lines and the price rows.
QString currentStockJoined()
{
    return QStringLiteral("SELECT t.GUID, t.symbol, t.nazwa, c.cena AS cena_sprzed, K.czas_dostawy, Z.terminrealizacji, "
                          "SUM(P.ilosc) AS IloscAll, %1 FROM TowrNg t LEFT JOIN TowrPo P ON t.guid = P.idntowr LEFT JOIN "
                          "zmpo Z ON t.guid = Z.idntowr AND Z.ilosc <> Z.zrealizowano AND Z.rodzaj IN (28, 74) LEFT JOIN "
                          "kontrah K ON K.GUID = t.dostawcaGUID LEFT JOIN cennik c ON c.idntowr = t.guid AND c.klasa = 1 "
                          "WHERE t.deleted = 0 AND t.usluga = 0 AND t.promocja_status <> 2 AND P.magazyn BETWEEN 1 AND "
                          "%2 GROUP BY t.GUID")
        .arg(warehouseGroups())
        .arg(Warehouses);
}

QString branch(int depth) { return TShellAktualnyrStanWyborMagWgDrzewa::BuildStatement(warehouses(), depth); }

QString branchRaw()
{
    QStringList groups;
    for (int w : warehouses())
        groups << QStringLiteral("SUM(if(P.magazyn=%1,P.ilosc,0)) AS ilosc_%1, SUM(if(P.magazyn=%1,P.ilosc*t.cenazkpnet,"
                                 "0)) AS wartosc_%1")
                      .arg(w);
    return QStringLiteral("SELECT substring_index(t.TreeNode, '|', %1) AS TN, SUM(P.ilosc), SUM(P.ilosc*t.cenazkpnet), "
                          "%2 FROM TowrNg t LEFT JOIN TowrPo P ON t.guid = P.idntowr GROUP BY TN")
        .arg(Depth)
        .arg(groups.join(u','));
}

void BM_CurrentStockRaw(benchmark::State &state) { timed(state, "current stock raw", currentStockRaw()); }
void BM_CurrentStock(benchmark::State &state) { timed(state, "current stock", currentStock()); }
void BM_CurrentStockJoined(benchmark::State &state) { timed(state, "current stock joined", currentStockJoined()); }
void BM_BranchRaw(benchmark::State &state) { timed(state, "branch raw level 5", branchRaw()); }
void BM_BranchOneLevel(benchmark::State &state) { timed(state, "branch one level", branch(1)); }
void BM_BranchFiveLevels(benchmark::State &state) { timed(state, "branch five levels", branch(Depth)); }

BENCHMARK(BM_CurrentStockRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CurrentStock)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CurrentStockJoined)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BranchRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BranchOneLevel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BranchFiveLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return RunOnLoadedDatabase(argc, argv, "bench_stock", generate, [] {
        std::printf("%d goods, %d warehouses, %d open order lines\n", cards(), Warehouses, cards() / 3 * 3);
        PrintRatio("current stock", "current stock raw");
        PrintRatio("current stock", "current stock joined");
        PrintRatio("branch five levels", "branch one level");
        PrintRatio("branch five levels", "branch raw level 5");
        for (const auto &[name, rows] : rowsOf())
            std::printf("%s: %llu rows returned, %llu rows read by the server\n", name.c_str(),
                        (unsigned long long)rows.first, (unsigned long long)rows.second);
        PrintPlan("the current stock", currentStock());
        PrintPlan("the stock by branch", branch(Depth));
    });
}
