// An order's save on the server under load: 10 stations each save orders of
// 50 positions over the same 60 goods for a few seconds. Two ways in the same
// run, on the loader's schema:
//  - the order's save: header, 50 positions, the server's figures and stock
//    booking (zelto_ng_tools 'ZMNG.after.apply'), VAT table (erp_vat_tools
//    'Update.zam') and number (zmng_number_draw), one transaction;
//  - the baseline: the same header and positions inserted and committed.
// For each: orders a second, the median and 95th-percentile save time and
// the row-lock waits the stations met (Innodb_row_lock_waits); the save's
// ratio to the baseline and whether it stays under the goal (5×, no
// deadlock) are printed.
//   ORDER_SAVE_BENCH_SECONDS (default 5), ORDER_SAVE_BENCH_STATIONS (default 10)

#include "BenchDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

// Runs a number of station threads against one database for a fixed time, first with plain inserts
// and then with the server's save procedures added, and compares the two. Each thread has its own
// connection and saves order after order, while a shared counter gives the order numbers and a
// locked list collects the times. When the threads have been joined, the times are sorted into
// percentiles and the growth of the server's lock-wait counter is read. The goods must be in place
// before the first measurement, as the positions refer to them.
bool run(MYSQL *m, const QByteArray &sql)
{
    if (mysql_real_query(m, sql.constData(), (unsigned long)sql.size()) != 0)
        return false;
    // A CALL brings a status result besides any row sets, and the connection refuses the next
    // statement until all are fetched. The loop goes on while mysql_next_result returns 0.
    do {
        if (MYSQL_RES *r = mysql_store_result(m))
            mysql_free_result(r);
    } while (mysql_next_result(m) == 0);
    return true;
}

// Reads a counter of the whole server, so it covers the sessions of all stations. The second
// column is the value, converted before the result that owns it is freed; no row gives 0.
long long status(MYSQL *m, const char *name)
{
    const QByteArray sql = QByteArray("SHOW GLOBAL STATUS LIKE '") + name + "'";
    mysql_real_query(m, sql.constData(), (unsigned long)sql.size());
    MYSQL_RES *r = mysql_store_result(m);
    MYSQL_ROW row = r ? mysql_fetch_row(r) : nullptr;
    const long long v = row && row[1] ? std::atoll(row[1]) : 0;
    if (r)
        mysql_free_result(r);
    return v;
}

// P50 and P95 are in milliseconds, Seconds is the wall time of the whole run. All stay 0 where
// nothing was saved.
struct TResult {
    int Orders = 0, Deadlocks = 0;
    double Seconds = 0, P50 = 0, P95 = 0;
    long long LockWaits = 0;
};

TResult measure(bool withServer, int stations, int seconds)
{
    // Shared by the stations: each attempt takes its own number, including those that end in a
    // deadlock.
    std::atomic<int> sequence{0}, deadlocks{0};
    std::mutex timesLock;
    std::vector<double> times;
    // A connection must not be used by two threads at once, so the counter has its own, used
    // before the threads start and after they end.
    MYSQL *probe = TBenchDatabase::RawConnectOrFail();
    const long long waitsBefore = status(probe, "Innodb_row_lock_waits");
    QElapsedTimer wall;
    wall.start();
    std::vector<std::thread> threads;
    // The station number is captured by value because the loop changes it. The rest is captured by
    // reference and must outlive the threads, which the join below ensures.
    for (int s = 0; s < stations; ++s)
        threads.emplace_back([&, s] {
            MYSQL *m = TBenchDatabase::RawConnectOrFail();
            run(m, "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
            // A fixed seed per station gives it the same series of goods in both runs.
            std::mt19937 random(unsigned(s + 1));
            // Time is checked between saves only, so a save already begun is finished after the
            // limit.
            while (wall.elapsed() < seconds * 1000) {
                const int n = sequence++;
                // The flag keeps the two runs apart, since the first one's rows stay in the
                // tables: order 17 is {B0-17} in the baseline and {B1-17} in the save.
                const QByteArray guid = "{B" + QByteArray::number(withServer) + "-" + QByteArray::number(n) + "}";
                QByteArray lines = "INSERT INTO zmpo (GUID, idnng, idntowr, ilosc, MagTyp, idnmagazyn, reserve, wartnet, "
                                   "wartvat, wartbrt, idnvat, lp) VALUES ";
                for (int i = 0; i < 50; ++i)
                    lines += (i ? "," : "") + QByteArray("('") + guid + "-" + QByteArray::number(i) + "', '" + guid +
                             "', '{G" + QByteArray::number(int(random() % 60)) + "}', 2, 2, 1, 1, 10, 2.3, 12.3, 15, " +
                             QByteArray::number(i + 1) + ")";
                // Started once the long INSERT text is built, so that cost is left out.
                QElapsedTimer t;
                t.start();
                // The chain stops at the first statement that fails, so the error read below
                // belongs to that statement.
                bool ok = run(m, "START TRANSACTION") &&
                          run(m, "INSERT INTO zmng (GUID, rodzaj, datawystaw, idnmagazyn) VALUES ('" + guid +
                                     "', 27, '2026-12-05', 1)") &&
                          run(m, lines);
                if (ok && withServer)
                    ok = run(m, "CALL zelto_ng_tools('ZMNG.after.apply', '" + guid + "', '', '', '', '', '')") &&
                         run(m, "CALL erp_vat_tools('Update.zam', '" + guid + "', '', '', '', '')") &&
                         run(m, "CALL zmng_number_draw('" + guid + "', '', '')");
                ok = ok && run(m, "COMMIT");
                if (!ok) {
                    // A deadlock is counted and the attempt dropped without a time; the next one
                    // takes a new number. Any other error ends the program. The code must be read
                    // before ROLLBACK, which would replace it.
                    if (mysql_errno(m) == 1213)
                        ++deadlocks;
                    else
                        qFatal("%s", mysql_error(m));
                    run(m, "ROLLBACK");
                    continue;
                }
                std::lock_guard<std::mutex> g(timesLock);
                times.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            mysql_close(m);
        });
    // After the join no thread writes the times, so they are read without the lock.
    for (std::thread &t : threads)
        t.join();
    TResult r;
    r.Seconds = double(wall.elapsed()) / 1000.0;
    r.Orders = int(times.size());
    r.Deadlocks = deadlocks;
    std::sort(times.begin(), times.end());
    // With 200 saves these are the sorted entries 100 and 190; with one save both are entry 0.
    if (!times.empty()) {
        r.P50 = times[times.size() / 2];
        r.P95 = times[std::min(times.size() - 1, times.size() * 95 / 100)];
    }
    r.LockWaits = status(probe, "Innodb_row_lock_waits") - waitsBefore;
    mysql_close(probe);
    return r;
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // An unset, non-numeric or non-positive variable gives the default.
    const int seconds = qEnvironmentVariableIntValue("ORDER_SAVE_BENCH_SECONDS") > 0
                            ? qEnvironmentVariableIntValue("ORDER_SAVE_BENCH_SECONDS") : 5;
    const int stations = qEnvironmentVariableIntValue("ORDER_SAVE_BENCH_STATIONS") > 0
                             ? qEnvironmentVariableIntValue("ORDER_SAVE_BENCH_STATIONS") : 10;
    TBenchDatabase::CreateWithLoader("order_save_bench", {});
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    // The keys {G0} to {G59} must cover the range the stations draw from, random() % 60.
    QByteArray goods = "INSERT INTO TowrNg (GUID, symbol, nazwa) VALUES ";
    for (int g = 0; g < 60; ++g)
        goods += (g ? "," : "") + QByteArray("('{G") + QByteArray::number(g) + "}', 'G" + QByteArray::number(g) + "', 'G')";
    run(m, goods);
    mysql_close(m);
    const TResult base = measure(false, stations, seconds);
    const TResult save = measure(true, stations, seconds);
    const auto print = [&](const char *name, const TResult &r) {
        std::printf("%-28s %6d orders %8.1f/s  p50 %7.2f ms  p95 %7.2f ms  lock waits %lld  deadlocks %d\n", name,
                    r.Orders, r.Orders / r.Seconds, r.P50, r.P95, r.LockWaits, r.Deadlocks);
    };
    print("baseline (inserts only)", base);
    print("order save (server)", save);
    // Medians of 4 ms and 18 ms give 4.50, which meets the goal only if the save run had no
    // deadlock; the baseline's deadlocks do not count.
    const double ratio = base.P50 > 0 ? save.P50 / base.P50 : 0;
    std::printf("ratio p50 save/baseline %.2f; goal (under 5x, no deadlock): %s\n", ratio,
                ratio < 5 && save.Deadlocks == 0 ? "met" : "NOT met");
    TBenchDatabase::DropWithLoader();
    return 0;
}
