// The goods data module's statements over generated goods (the number in
// GOODS_BENCH_CARDS, default 100 000) with 20 warehouses and ten document
// positions per goods over a year:
//  - the price view of one goods with 20 price classes in 3 currencies,
//    against a plain read of its price rows;
//  - the stock of one goods per warehouse over a year, all 20 warehouses
//    (the session table made, the server's computation per warehouse and
//    the read), against one grouped statement over the same positions;
//    server time and the rows the server read (its handler counters);
//  - the shortage list of one warehouse, against a read of that
//    warehouse's stock rows; its plan (EXPLAIN) is printed.

#include "PartiesBench.h"

#include "goods/towary/D_Towary.h"
#include "goods/towary/ShlZestStan_mag_towaru.h"

#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QCoreApplication>

namespace {

int cards()
{
    // An unset or non-numeric variable reads as 0, so the default covers that case as well as zero
    // and negative numbers.
    const int n = qEnvironmentVariableIntValue("GOODS_BENCH_CARDS");
    return n > 0 ? n : 100000;
}

// Warehouses are numbered 1 to this count in the generated stock, the positions and the year's
// stock query. The shortage benchmarks read warehouse 5, so the count must stay at 5 or more.
constexpr int Warehouses = 20;
const QString Person = QStringLiteral("{P-BENCH}");
// The measured goods is row 777 of the generated register, so GOODS_BENCH_CARDS must be at least
// 777 for it to exist.
const QString Goods = QStringLiteral("{T777}");

TSQLConnection *connection() { return TBenchDatabase::Connection(); }
void exec(const QString &sql) { connection()->ExecuteDirect(sql); }

// Fills the tables from MariaDB's seq_1_to_N tables, so every run gets the same quantities and
// dates. In these texts a modulo is written with a space after the percent sign; without it
// QString::arg would take the digits as a placeholder.
void generate()
{
    const int n = cards();
    // Puts the person for whom the price view is asked in group ALL, the value the price classes
    // below carry in ugrpGUID.
    exec(QStringLiteral("INSERT INTO `%1_auth`.grupy_osob (osobaGUID, grupaGUID) VALUES ('%2', 'ALL')")
             .arg(TBenchDatabase::Name(), Person));
    exec(QStringLiteral("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) SELECT seq, CONCAT('Magazyn ', seq) "
                        "FROM seq_1_to_%1")
             .arg(Warehouses));
    exec(QStringLiteral("INSERT IGNORE INTO klasycen (idn, nazwa, ugrpGUID) SELECT seq, CONCAT('Klasa ', seq), 'ALL' "
                        "FROM seq_1_to_20"));
    exec(QStringLiteral("INSERT IGNORE INTO kursy_calc (idnwaluty1, idnwaluty2, idn_tab_kurs, kurs) VALUES "
                        "(978, 0, 0, 4.31), (840, 0, 0, 3.98)"));
    exec(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, usluga, vat, cenazkpnet, min_stan_alert, "
                        "default_na_zam) SELECT CONCAT('{T', seq, '}'), CONCAT('TW-', LPAD(seq, 7, '0')), "
                        "CONCAT('Towar ', seq), IF(seq % 7 = 0, 1, 0), 15, 1 + seq % 100, IF(seq % 4 = 0, 10, 0), "
                        "IF(seq % 8 = 0, 6, 0) FROM seq_1_to_%1")
             .arg(n));
    // A goods gets stock rows in every fourth warehouse: goods 3 in 1, 5, 9, 13 and 17. Warehouse
    // 5 thus holds a quarter of the register, 25 000 rows at the default size.
    exec(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) SELECT CONCAT('{T', g.seq, '}'), m.seq, "
                        "(g.seq + m.seq) % 15 FROM seq_1_to_%1 g, seq_1_to_%2 m WHERE (g.seq + m.seq) % 4 = 0")
             .arg(n)
             .arg(Warehouses));
    // The price list of every goods in class 1, of the measured one in 20
    // classes and 3 currencies.
    exec(QStringLiteral("INSERT INTO cennik (GUID, idntowr, czyzakup, klasa, waluta, cena) SELECT CONCAT('{C', seq, "
                        "'}'), CONCAT('{T', seq, '}'), 0, 1, 0, 5 + seq % 50 FROM seq_1_to_%1")
             .arg(n));
    // 20 classes times 3 currencies offer 60 rows for the one goods, class k costing 10 + k in
    // each currency. The statement before has already given it a row for class 1 in currency 0.
    exec(QStringLiteral("INSERT IGNORE INTO cennik (GUID, idntowr, czyzakup, klasa, waluta, cena) SELECT UUID(), '%1', "
                        "0, k.seq, w.w, 10 + k.seq FROM seq_1_to_20 k, (SELECT 0 AS w UNION SELECT 978 UNION SELECT "
                        "840) w")
             .arg(Goods));
    // Ten positions per goods over 2025: two of three receive into a
    // warehouse, the third issues from one.
    exec(QStringLiteral("INSERT INTO opng (idn, GUID, rodzaj) SELECT seq, CONCAT('{D', seq, '}'), 1 + seq % 9 FROM "
                        "seq_1_to_10000"));
    // With seq running to ten times n, 1 + seq % n meets each goods exactly ten times. At the
    // default size goods 777 starts with seq 776: 776 % 3 is 2, so it is a receipt, into warehouse
    // 1 + 776 % 20 = 17, of 2 pieces, dated 46 days after 1 January. A side without a warehouse
    // holds 0.
    exec(QStringLiteral("INSERT INTO oppo (GUID, idnoper, idntowr, domagazynu, zmagazynu, ilosc, datawystaw) "
                        "SELECT CONCAT('{O', seq, '}'), 1 + seq % 10000, CONCAT('{T', 1 + seq % %1, '}'), "
                        "IF(seq % 3 <> 0, 1 + seq % %2, 0), IF(seq % 3 = 0, 1 + (seq * 7) % %2, 0), 1 + seq % 5, "
                        "'2025-01-01' + INTERVAL seq % 365 DAY FROM seq_1_to_%3")
             .arg(n)
             .arg(Warehouses)
             .arg(n * 10));
    // Refreshes the optimizer's statistics after the bulk load, so that the measured plans rest on
    // the loaded data.
    exec(QStringLiteral("ANALYZE TABLE oppo, TowrNg, TowrPo, cennik"));
}

// The rows the server read for the session (its handler counters).
uint64_t handlerReads(MYSQL *m)
{
    // The counters belong to one session, so they must be asked on the connection that runs the
    // measured statement. They keep growing, which is why the caller subtracts two readings. A
    // failed query yields no result set and a total of 0.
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

std::map<std::string, uint64_t> &rowsRead()
{
    static std::map<std::string, uint64_t> rows;
    return rows;
}

// Runs the body on a connection of its own and keeps the difference of the counters around it.
// Both counter queries lie inside the timed lambda, on the raw and the compared side alike. The
// row count kept is that of the last iteration.
void timedWithRows(benchmark::State &state, const char *name, const std::function<void(MYSQL *)> &body)
{
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    uint64_t rows = 0;
    TimedRun(state, name, [&] {
        const uint64_t before = handlerReads(m);
        body(m);
        rows = handlerReads(m) - before;
    });
    rowsRead()[name] = rows;
    mysql_close(m);
}

void BM_PriceView(benchmark::State &state)
{
    const QString sql = TDTowary::CennikStatement(Goods, true, true, Person);
    timedWithRows(state, "price view", [&](MYSQL *m) { RawRowCount(m, sql); });
}
void BM_PriceRowsRaw(benchmark::State &state)
{
    const QString sql = QStringLiteral("SELECT * FROM cennik WHERE idntowr = '%1'").arg(Goods);
    timedWithRows(state, "price rows raw", [&](MYSQL *m) { RawRowCount(m, sql); });
}

QStringList stockCalls()
{
    // The shell serves here only to build the statements; its period matches the year of the
    // generated positions. The calls must run in the order of the list and on one connection,
    // since they fill a session table that is read afterwards.
    TShlZestStan_mag_towaru shell;
    shell.TowarGUID = Goods;
    shell.Magazyny.clear();
    for (int w = 1; w <= Warehouses; ++w)
        shell.Magazyny << w;
    shell.DataOd = QDate(2025, 1, 1);
    shell.DataDo = QDate(2025, 12, 31);
    return shell.ServerCalls();
}

void BM_StockOverAYear(benchmark::State &state)
{
    const QStringList calls = stockCalls();
    timedWithRows(state, "stock over a year", [&](MYSQL *m) {
        for (const QString &sql : calls)
            RawRowCount(m, sql);
        // Each warehouse must have a row even without movements. Stopping here keeps an empty or
        // partial result from passing for a fast one.
        if (RawRowCount(m, QStringLiteral("select * from t_stany_magazyny ")) != uint64_t(Warehouses))
            qFatal("stock rows missing");
    });
}
void BM_StockOverAYearRaw(benchmark::State &state)
{
    // Starting from the sequence with a LEFT JOIN keeps warehouses without positions, so this also
    // yields 20 rows. At the default size goods 777 has seven receipts of 2 into warehouse 17
    // (przyjeto 14) and three issues of 2 from 13 (wydano 6, datawplywu NULL because nothing came
    // in).
    const QString sql =
        QStringLiteral("SELECT m.seq, SUM(IF(o.domagazynu = m.seq, o.ilosc, 0)) AS przyjeto, "
                       "SUM(IF(o.zmagazynu = m.seq, o.ilosc, 0)) AS wydano, MAX(IF(o.domagazynu = m.seq, o.datawystaw, "
                       "NULL)) AS datawplywu FROM seq_1_to_%1 m LEFT JOIN oppo o ON o.idntowr = '%2' AND "
                       "o.datawystaw BETWEEN '2025-01-01' AND '2025-12-31' AND (o.domagazynu = m.seq OR o.zmagazynu = "
                       "m.seq) GROUP BY m.seq")
            .arg(Warehouses)
            .arg(Goods);
    timedWithRows(state, "stock over a year raw", [&](MYSQL *m) { RawRowCount(m, sql); });
}

void BM_Shortages(benchmark::State &state)
{
    // The warehouse number must agree with the raw read below and with the plan printed in main,
    // or the ratio compares different work.
    const QString sql = TDTowary::BrakiStatement(5);
    timedWithRows(state, "shortage list", [&](MYSQL *m) { RawRowCount(m, sql); });
}
void BM_ShortagesRaw(benchmark::State &state)
{
    const QString sql = QStringLiteral("SELECT * FROM TowrPo WHERE Magazyn = 5");
    timedWithRows(state, "warehouse stock rows raw", [&](MYSQL *m) { RawRowCount(m, sql); });
}

// Fixed iteration counts replace the library's own choice, and both sides of a pair run equally
// often.
BENCHMARK(BM_PriceRowsRaw)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PriceView)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StockOverAYearRaw)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StockOverAYear)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ShortagesRaw)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Shortages)->Unit(benchmark::kMillisecond)->Iterations(5);

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return RunOnLoadedDatabase(argc, argv, "bench_goods_companions", generate, [] {
        std::printf("%d goods, %d warehouses, %d positions\n", cards(), Warehouses, cards() * 10);
        // The names must be exactly those given to the timed runs, because the measured times are
        // looked up by them.
        PrintRatio("price view", "price rows raw");
        PrintRatio("stock over a year", "stock over a year raw");
        PrintRatio("shortage list", "warehouse stock rows raw");
        // The map lists the names alphabetically, and a benchmark that did not run has no entry.
        // The cast makes the argument fit %llu wherever uint64_t is a different type.
        for (const auto &[name, rows] : rowsRead())
            std::printf("rows read by the server, %s: %llu\n", name.c_str(), (unsigned long long)rows);
        PrintPlan("the shortage list", TDTowary::BrakiStatement(5));
    });
}
