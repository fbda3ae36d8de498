// The goods place's searches over generated goods (the number in
// GOODS_BENCH_CARDS, default 100 000) with stock rows in 20 warehouses:
//  - the pattern search for "w" (a word over symbol, name, supplier's
//    symbol, catalogue number and notes) with the stock of one warehouse
//    and of all 20, against a plain read of the goods the same words find
//    (first 1 001 rows each);
//  - the server's search of a scanned barcode, against a read of the card
//    by its indexed barcode.

#include "PartiesBench.h"

#include "goods/towary/GoodsSearch.h"

#include "db/SqlConnection.h"

#include <QCoreApplication>

namespace {

int cards()
{
    const int n = qEnvironmentVariableIntValue("GOODS_BENCH_CARDS");
    return n > 0 ? n : 100000;
}

constexpr int Warehouses = 20;

void exec(const QString &sql) { TBenchDatabase::Connection()->ExecuteDirect(sql); }

void generate()
{
    const int n = cards();
    exec(QStringLiteral("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) SELECT seq, CONCAT('Magazyn ', seq) "
                        "FROM seq_1_to_%1")
             .arg(Warehouses));
    // One card in seven is named with a "w"; the barcodes are unique.
    exec(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, symboludost, nrkatalogowylist, info, kod_kreskowy) "
                        "SELECT CONCAT('{T', seq, '}'), CONCAT('TX-', LPAD(seq, 7, '0')), IF(seq % 7 = 0, "
                        "CONCAT('Wiertło ', seq), CONCAT('Kołek ', seq)), CONCAT('D', seq), CONCAT('K', seq), '', "
                        "CONCAT('590', LPAD(seq, 10, '0')) FROM seq_1_to_%1")
             .arg(n));
    exec(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) SELECT CONCAT('{T', g.seq, '}'), m.seq, "
                        "(g.seq + m.seq) % 15 FROM seq_1_to_%1 g, seq_1_to_%2 m WHERE (g.seq + m.seq) % 4 = 0")
             .arg(n)
             .arg(Warehouses));
    exec(QStringLiteral("ANALYZE TABLE TowrNg, TowrPo"));
}

void TimedQuery(benchmark::State &state, const char *name, const QString &sql)
{
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    TimedRun(state, name, [&] { RawRowCount(m, sql); });
    mysql_close(m);
}

QString patternStatement(int warehouses)
{
    TGoodsPatternQuery query;
    query.Pattern = QStringLiteral("w");
    QStringList numbers;
    for (int w = 1; w <= warehouses; ++w)
        numbers << QString::number(w);
    query.Warehouses = numbers.join(QStringLiteral(", "));
    return GoodsPatternStatement(query, GoodsPatternRowLimit);
}

void BM_PatternRaw(benchmark::State &state)
{
    const QString sql = QStringLiteral(
        "SELECT T.symbol, T.nazwa, T.GUID FROM TowrNg T WHERE (T.symbol LIKE '%w%' OR T.nazwa LIKE '%w%' OR "
        "T.symboludost LIKE '%w%' OR T.nrkatalogowylist LIKE '%w%' OR T.info LIKE '%w%') ORDER BY T.symbol LIMIT 1001");
    TimedQuery(state, "goods with w raw", sql);
}
void BM_PatternOneWarehouse(benchmark::State &state)
{
    TimedQuery(state, "pattern search, one warehouse", patternStatement(1));
}
void BM_PatternAllWarehouses(benchmark::State &state)
{
    TimedQuery(state, "pattern search, 20 warehouses", patternStatement(Warehouses));
}

QString code() { return QStringLiteral("590%1").arg(cards() / 2, 10, 10, QLatin1Char('0')); }

void BM_BarcodeRaw(benchmark::State &state)
{
    TimedQuery(state, "card by barcode raw", QStringLiteral("SELECT GUID FROM TowrNg WHERE kod_kreskowy = '%1'").arg(code()));
}
void BM_BarcodeSearch(benchmark::State &state)
{
    TimedQuery(state, "server barcode search", QStringLiteral("CALL zelto_barcode_search('', '%1', '')").arg(code()));
}

BENCHMARK(BM_PatternRaw)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PatternOneWarehouse)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PatternAllWarehouses)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BarcodeRaw)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_BarcodeSearch)->Unit(benchmark::kMillisecond)->Iterations(50);

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return RunOnLoadedDatabase(argc, argv, "bench_goods_search", generate, [] {
        std::printf("%d goods, %d warehouses\n", cards(), Warehouses);
        PrintRatio("pattern search, one warehouse", "goods with w raw");
        PrintRatio("pattern search, 20 warehouses", "goods with w raw");
        PrintRatio("server barcode search", "card by barcode raw");
        PrintPlan("the pattern search over 20 warehouses", patternStatement(Warehouses));
    });
}
