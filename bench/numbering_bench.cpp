// Document numbering under load: 50 stations save documents for a minute,
// each document numbered from one of eight series at random, and 1 save in
// 20 is abandoned. Two ways are measured in the same run:
//  - the server's draw (numdok_draw) inside the save's transaction: the
//    number and the document commit together, an abandoned save rolls back;
//  - the table lock: LOCK TABLES numdok WRITE, insert of the series' row,
//    increment, UNLOCK TABLES, then the counter read and the document saved
//    on its own; an abandoned save keeps its drawn number. A third run reads
//    the counter before UNLOCK TABLES (no duplicates, the gaps remain).
// For each: documents a second, the 99th-percentile time of one numbered
// save, and the duplicate and missing numbers among the committed documents
// (a save the server ended with a deadlock counts as abandoned).
//   NUMBERING_BENCH_SECONDS (default 60), NUMBERING_BENCH_STATIONS (default 50)

#include "BenchDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <random>
#include <thread>
#include <vector>

namespace {

struct TSeries {
    int Rodzaj, Magazyn;
};
constexpr TSeries Series[] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {10, 1}, {10, 2}, {12, 1}, {12, 2}};
constexpr int SeriesCount = int(std::size(Series));

void exec(MYSQL *m, const QByteArray &sql)
{
    if (mysql_real_query(m, sql.constData(), (unsigned long)sql.size()) != 0)
        qFatal("%s: %s", sql.constData(), mysql_error(m));
    if (MYSQL_RES *r = mysql_store_result(m))
        mysql_free_result(r);
}

// The first column of the first row; -1 when the server ended the
// statement with a deadlock (its transaction is rolled back).
int scalar(MYSQL *m, const QByteArray &sql)
{
    MYSQL_RES *r = mysql_real_query(m, sql.constData(), (unsigned long)sql.size()) == 0 ? mysql_store_result(m) : nullptr;
    if (!r && mysql_errno(m) == 1213)
        return -1;
    if (!r)
        qFatal("%s: %s", sql.constData(), mysql_error(m));
    MYSQL_ROW row = mysql_fetch_row(r);
    const int v = row && row[0] ? std::atoi(row[0]) : 0;
    mysql_free_result(r);
    return v;
}

enum TWay { wServerDraw, wTableLock, wTableLockReadInside };

// One station's numbered save; false when it was abandoned.
bool save(MYSQL *m, TWay way, const TSeries &s, bool abandon)
{
    const QByteArray k = QByteArray::number(s.Rodzaj), w = QByteArray::number(s.Magazyn);
    if (way == wServerDraw) {
        exec(m, "START TRANSACTION");
        const int nr = scalar(m, "SELECT numdok_draw('numdok', " + k + ", " + w + ")");
        if (nr < 0) {
            // A deadlock: the save fails whole, as an abandoned one.
            exec(m, "ROLLBACK");
            return false;
        }
        exec(m, "INSERT INTO docs (Rodzaj, Magazyn, Nr) VALUES (" + k + ", " + w + ", " + QByteArray::number(nr) + ")");
        exec(m, abandon ? "ROLLBACK" : "COMMIT");
        return !abandon;
    }
    const QByteArray where = " WHERE Rodzaj=" + k + " AND Magazyn=" + w;
    exec(m, "LOCK TABLES numdok WRITE");
    exec(m, "INSERT IGNORE INTO numdok SET Rodzaj=" + k + ", Magazyn=" + w);
    exec(m, "UPDATE numdok SET Nr=Nr+1" + where);
    int nr = 0;
    if (way == wTableLockReadInside)
        nr = scalar(m, "SELECT Nr FROM numdok" + where);
    exec(m, "UNLOCK TABLES");
    if (way == wTableLock)
        nr = scalar(m, "SELECT Nr FROM numdok" + where);
    if (abandon)
        return false;
    exec(m, "INSERT INTO docs (Rodzaj, Magazyn, Nr) VALUES (" + k + ", " + w + ", " + QByteArray::number(nr) + ")");
    return true;
}

struct TResult {
    long long Documents = 0, Abandoned = 0, Duplicates = 0, Missing = 0, Invalid = 0;
    double Seconds = 0, P50Ms = 0, P99Ms = 0;
};

TResult run(TWay way, int stations, int seconds)
{
    MYSQL *admin = TBenchDatabase::RawConnectOrFail();
    exec(admin, "DELETE FROM numdok");
    exec(admin, "DELETE FROM docs");
    std::vector<MYSQL *> conns;
    for (int i = 0; i < stations; ++i)
        conns.push_back(TBenchDatabase::RawConnectOrFail());
    std::atomic<bool> stop{false};
    std::vector<std::vector<double>> latencies{size_t(stations)};
    std::vector<long long> abandoned(size_t(stations), 0);
    std::vector<std::thread> threads;
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < stations; ++i) {
        threads.emplace_back([&, i] {
            mysql_thread_init();
            std::mt19937 rng(unsigned(1000 + i));
            std::uniform_int_distribution<int> pick(0, SeriesCount - 1), die(0, 19);
            auto &lat = latencies[size_t(i)];
            while (!stop.load(std::memory_order_relaxed)) {
                QElapsedTimer t;
                t.start();
                if (save(conns[size_t(i)], way, Series[pick(rng)], die(rng) == 0))
                    lat.push_back(double(t.nsecsElapsed()) / 1e6);
                else
                    ++abandoned[size_t(i)];
            }
            mysql_thread_end();
        });
    }
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    stop = true;
    for (auto &t : threads)
        t.join();
    TResult r;
    r.Seconds = double(wall.nsecsElapsed()) / 1e9;
    std::vector<double> all;
    for (int i = 0; i < stations; ++i) {
        all.insert(all.end(), latencies[size_t(i)].begin(), latencies[size_t(i)].end());
        r.Abandoned += abandoned[size_t(i)];
        mysql_close(conns[size_t(i)]);
    }
    std::sort(all.begin(), all.end());
    r.Documents = (long long)all.size();
    if (!all.empty()) {
        r.P50Ms = all[all.size() / 2];
        r.P99Ms = all[std::min(all.size() - 1, size_t(double(all.size()) * 0.99))];
    }
    // Per series: committed documents beyond the distinct numbers are
    // duplicates; numbers from 1 to the highest that no document carries are gaps.
    r.Duplicates = scalar(admin, "SELECT IFNULL(SUM(c - d), 0) FROM (SELECT COUNT(*) c, COUNT(DISTINCT Nr) d "
                                 "FROM docs GROUP BY Rodzaj, Magazyn) x");
    r.Missing = scalar(admin, "SELECT IFNULL(SUM(m - d), 0) FROM (SELECT MAX(Nr) m, COUNT(DISTINCT Nr) d "
                              "FROM docs GROUP BY Rodzaj, Magazyn) x");
    r.Invalid = scalar(admin, "SELECT COUNT(*) FROM docs WHERE Nr IS NULL OR Nr < 1");
    mysql_close(admin);
    return r;
}

void print(const char *name, const TResult &r)
{
    std::printf("%-34s %8.0f docs/s  p50 %7.2f ms  p99 %7.2f ms  committed %lld  abandoned %lld  "
                "duplicates %lld  gaps %lld  no number %lld\n",
                name, double(r.Documents) / r.Seconds, r.P50Ms, r.P99Ms, r.Documents, r.Abandoned, r.Duplicates,
                r.Missing, r.Invalid);
}

int envInt(const char *name, int def)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v > 0 ? v : def;
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = envInt("NUMBERING_BENCH_SECONDS", 60);
    const int stations = envInt("NUMBERING_BENCH_STATIONS", 50);
    TBenchDatabase::Create("numbering");
    TBenchDatabase::RunLoaderFile("db/schema/0171_trade_numbering.sql");
    // The kinds and warehouses the series are checked against.
    TBenchDatabase::Connection()->ExecuteDirect(
        QStringLiteral("CREATE TABLE operdoc (rodzaj INT PRIMARY KEY, mask VARCHAR(50) NOT NULL DEFAULT '', "
                       "mask_wewn VARCHAR(50) NOT NULL DEFAULT '') ENGINE=InnoDB"));
    TBenchDatabase::Connection()->ExecuteDirect(
        QStringLiteral("CREATE TABLE Magazyny (IdnMagazynu INT PRIMARY KEY, grupa INT NOT NULL DEFAULT 0) ENGINE=InnoDB"));
    TBenchDatabase::Connection()->ExecuteDirect(QStringLiteral("INSERT INTO operdoc (rodzaj) VALUES (1), (2), (10), (12)"));
    TBenchDatabase::Connection()->ExecuteDirect(QStringLiteral("INSERT INTO Magazyny (IdnMagazynu) VALUES (1), (2)"));
    TBenchDatabase::RunLoaderFile("db/schema/0540_numbering_taken.sql");
    // The routines name their tables through the logon schema; here they are the database's own.
    for (const char *routine : {"db/procedures/trade/_numdok_stuck.sql", "db/procedures/trade/_numdok_take.sql",
                                "db/procedures/trade/numdok_draw.sql"})
        TBenchDatabase::RunLoaderFile(routine, false, TBenchDatabase::Name());
    TBenchDatabase::Connection()->ExecuteDirect(
        QStringLiteral("CREATE TABLE docs (idn INT AUTO_INCREMENT PRIMARY KEY, Rodzaj INT, Magazyn INT, Nr INT) "
                       "ENGINE=InnoDB"));
    std::printf("%d stations, %d series, %d s each, 1 save in 20 abandoned\n", stations, SeriesCount, seconds);
    const TResult server = run(wServerDraw, stations, seconds);
    print("server draw in the save's transaction", server);
    const TResult lock = run(wTableLock, stations, seconds);
    print("LOCK TABLES, read after UNLOCK", lock);
    const TResult inside = run(wTableLockReadInside, stations, seconds);
    print("LOCK TABLES, read before UNLOCK", inside);
    const auto rate = [](const TResult &r) { return double(r.Documents) / r.Seconds; };
    std::printf("throughput ratio server/lock: %.2f (read after UNLOCK), %.2f (read before)\n",
                rate(server) / rate(lock), rate(server) / rate(inside));
    TBenchDatabase::Drop();
    return 0;
}
