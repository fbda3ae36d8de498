// Loading generated counterparties with their rows, as an import or the
// demo loads them (KONTRAH_LOAD_BENCH_ROWS counterparties, default 100 000;
// two to four branches, a bank account, two contacts of which one an
// e-invoice address, and an attachment each), three ways in alternating
// rounds (KONTRAH_LOAD_BENCH_ROUNDS, default 3): the bulk road (the rows
// into the session's bulk tables, then kontrah_bulk_load, which makes the
// kept lists of the register and the search rows once for every
// counterparty), the same statements straight into the tables (their
// triggers keep the lists row by row), and the same statements into copies
// of the tables without triggers (the shared write baseline: the same rows
// written raw in batches in one transaction). Goal: the bulk road within 3x
// the baseline. Prints the ratios and whether the goal is met, by the wall
// clock and, beside it, by the server's own CPU time (the private server's
// process, read from /proc), which other work on a shared machine changes
// far less.
// KONTRAH_LOAD_BENCH_COMPARE_DIR=<a source tree, e.g. a worktree of an
// earlier commit> makes a second database with that tree's loader and times
// its bulk road in the same rounds against the same baseline, so a change of
// the server's routines is measured before and after in one run;
// KONTRAH_LOAD_BENCH_ROW_BY_ROW=0 leaves out the statements straight into
// the tables (two thirds of a round's time).

#include "PartiesBench.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringEncoder>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

int envOr(const char *name, int fallback)
{
    const int n = qEnvironmentVariableIntValue(name);
    return n > 0 ? n : fallback;
}

const int Rows = envOr("KONTRAH_LOAD_BENCH_ROWS", 100000);
const char *const Tables[] = {"kontrah", "kontrah_branze", "rachbankowe", "kontakty", "dokumenty"};
const QString Copy = QStringLiteral("_bez");
const QString CompareDir = qEnvironmentVariable("KONTRAH_LOAD_BENCH_COMPARE_DIR");
const bool WithRowByRow = qEnvironmentVariable("KONTRAH_LOAD_BENCH_ROW_BY_ROW") != QLatin1String("0");

// The compared tree's database, beside the benchmark's own.
QString comparedName() { return TBenchDatabase::Name() + QStringLiteral("_cmp"); }

// Runs the compared tree's loader for its database with the options given.
void compareLoader(const QStringList &options)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(CompareDir + QStringLiteral("/scripts/db-create"), QStringList{comparedName()} + options);
    if (!p.waitForFinished(300000) || p.exitCode() != 0)
        qFatal("db-create of %s: %s", qPrintable(CompareDir), p.readAll().constData());
}

void exec(const QString &sql) { TBenchDatabase::Connection()->ExecuteDirect(sql); }

// The load's statements into the tables named with the suffix.
std::vector<QByteArray> statements(const QString &suffix)
{
    const QString n = QString::number(Rows);
    const QStringList sql = {
        QStringLiteral(
            "INSERT INTO kontrah%1 (GUID, symbol, nazwa, nip, ulica, zipcode, NazwaMiasta, wojewodztwo, odbiorca, "
            "dostawca, status, ugrpGUID) SELECT CONCAT('{K', seq, '}'), CONCAT('K', seq), CONCAT('Firma handlowa ', "
            "seq, ' Sp. z o.o.'), LPAD(seq * 7919 % 10000000000, 10, '0'), CONCAT('ul. Polna ', seq), CONCAT('8', "
            "seq % 10, '-', LPAD(seq % 1000, 3, '0')), ELT(1 + seq % 5, 'Gdańsk', 'Gdynia', 'Sopot', 'Kraków', "
            "'Łódź'), 22, seq % 3 <> 0, seq % 4 = 0, seq % 20 = 0, 'ALL' FROM seq_1_to_%2"),
        QStringLiteral("INSERT INTO kontrah_branze%1 (kontrGUID, treenode) SELECT CONCAT('{K', k.seq, '}'), "
                       "CONCAT('*|Branża ', b.seq) FROM seq_1_to_%2 k, seq_1_to_4 b WHERE b.seq <= 2 + k.seq % 3"),
        QStringLiteral("INSERT INTO rachbankowe%1 (kontrGUID, NrRachunku) SELECT CONCAT('{K', seq, '}'), LPAD(seq, "
                       "26, '1') FROM seq_1_to_%2"),
        QStringLiteral("INSERT INTO kontakty%1 (GUID, kontrGUID, typ_medium, adres, opis) SELECT CONCAT('{KT', k.seq, "
                       "'-', c.seq, '}'), CONCAT('{K', k.seq, '}'), "
                       "IF(c.seq = 1, 3, 0), IF(c.seq = 1, CONCAT('biuro', k.seq, '@firma.pl'), '58 123 45 67'), "
                       "IF(c.seq = 1, 'e-faktury', '') FROM seq_1_to_%2 k, seq_1_to_2 c"),
        QStringLiteral("INSERT INTO dokumenty%1 (Tabela, PoleKlucz, Klucz) SELECT 'kontrah', 'GUID', CONCAT('{K', "
                       "seq, '}') FROM seq_1_to_%2"),
    };
    std::vector<QByteArray> out;
    QStringEncoder encode("windows-1250");
    for (const QString &s : sql)
        out.push_back(encode.encode(s.arg(suffix, n)));
    return out;
}

// The bulk road: the same statements into the session's bulk tables, then
// the load (which is its own transaction).
void bulkLoad(MYSQL *m)
{
    auto run = [m](const QByteArray &sql) {
        if (mysql_real_query(m, sql.constData(), (unsigned long)sql.size()) != 0)
            qFatal("%s: %s", sql.left(200).constData(), mysql_error(m));
        while (mysql_next_result(m) == 0)
            if (MYSQL_RES *res = mysql_store_result(m))
                mysql_free_result(res);
    };
    run("CALL kontrah_bulk_prepare()");
    for (const QByteArray &sql : statements(QStringLiteral("_bulk")))
        run(sql);
    run("CALL kontrah_bulk_load()");
}

// Empties the tables of the connection's database (db) named with the
// suffix, and without one the kept lists and search rows.
void clear(MYSQL *m, const QString &db, const QString &suffix)
{
    QStringList tables;
    for (const char *t : Tables)
        tables << QLatin1String(t) + suffix;
    if (suffix.isEmpty())
        tables << db + QStringLiteral("_auth.kontrah_listy") << db + QStringLiteral("_auth.kontrah_szukaj");
    for (const QString &t : tables) {
        const QByteArray sql = QStringLiteral("TRUNCATE TABLE %1").arg(t).toLatin1();
        if (mysql_real_query(m, sql.constData(), (unsigned long)sql.size()) != 0)
            qFatal("%s: %s", sql.constData(), mysql_error(m));
    }
}

// The server process's number, from its pid file (0 when it cannot be read:
// a server elsewhere).
long serverPid(MYSQL *m)
{
    const char *sql = "SELECT @@pid_file";
    long pid = 0;
    if (mysql_real_query(m, sql, (unsigned long)strlen(sql)) == 0)
        if (MYSQL_RES *res = mysql_store_result(m)) {
            if (MYSQL_ROW row = mysql_fetch_row(res); row && row[0])
                std::ifstream(row[0]) >> pid;
            mysql_free_result(res);
        }
    return pid;
}

// The bulk road of the compared tree's database is Compared.
enum class Road { Bulk, RowByRow, Baseline, Compared };

// One road timed on the connection of its database (db); its tables are
// emptied again after it, so the roads' rows do not share the server's
// buffer pool.
double timedLoad(MYSQL *m, const QString &db, Road road, long pid, double &cpu)
{
    const QString suffix = road == Road::Baseline ? Copy : QString();
    clear(m, db, suffix);
    const std::vector<QByteArray> load = statements(suffix);
    const double cpu0 = ProcessCpuSeconds(pid);
    const auto t0 = std::chrono::steady_clock::now();
    if (road == Road::Bulk || road == Road::Compared)
        bulkLoad(m);
    else
        TBenchDatabase::RawBatchedWrite(m, load);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    cpu = cpu0 < 0 ? -1 : ProcessCpuSeconds(pid) - cpu0;
    return wall;
}

// The lists the bulk road made, complete for every counterparty.
void checkKept(MYSQL *m)
{
    uint64_t kept = 0;
    TimedRawRead(m,
                 QStringLiteral("SELECT * FROM kontrah_listy WHERE branze IS NOT NULL AND konta_bankowe IS NOT NULL "
                                "AND ile_doc = 1 AND mail_efaktura IS NOT NULL"),
                 kept);
    if (kept != uint64_t(Rows))
        qFatal("the bulk road left complete lists for %llu of %d counterparties", (unsigned long long)kept, Rows);
}

void prepare()
{
    for (const char *t : Tables)
        exec(QStringLiteral("CREATE TABLE %1%2 LIKE %1").arg(QLatin1String(t), Copy));
    if (!CompareDir.isEmpty())
        compareLoader({QStringLiteral("--fresh")});
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return RunOnLoadedDatabase(argc, argv, "bench_kontrah_load", prepare, [] {
        MYSQL *m = TBenchDatabase::RawConnectOrFail();
        const QString db = TBenchDatabase::Name();
        MYSQL *cm = nullptr;
        if (!CompareDir.isEmpty()) {
            cm = TBenchDatabase::RawConnectOrFail();
            if (mysql_select_db(cm, comparedName().toLatin1().constData()) != 0)
                qFatal("%s", mysql_error(cm));
        }
        // Wall clock and server CPU of each road, against the baseline of its round.
        TRatioRounds bulk, bulkCpu, rows, rowsCpu, compared, comparedCpu, againstCompared;
        const long pid = serverPid(m);
        const int rounds = envOr("KONTRAH_LOAD_BENCH_ROUNDS", 3);
        std::vector<Road> roads = {Road::Bulk, Road::Baseline};
        if (WithRowByRow)
            roads.push_back(Road::RowByRow);
        if (cm)
            roads.push_back(Road::Compared);
        for (int i = 0; i < rounds; ++i) {
            // Each round in another order of the roads.
            std::vector<Road> order = roads;
            std::rotate(order.begin(), order.begin() + i % order.size(), order.end());
            if (i / order.size() % 2)
                std::reverse(order.begin(), order.end());
            double wall[4] = {}, cpu[4] = {};
            for (Road road : order) {
                MYSQL *c = road == Road::Compared ? cm : m;
                const QString name = road == Road::Compared ? comparedName() : db;
                wall[int(road)] = timedLoad(c, name, road, pid, cpu[int(road)]);
                if (road == Road::Bulk || road == Road::Compared)
                    checkKept(c);
                clear(c, name, road == Road::Baseline ? Copy : QString());
            }
            const double base = wall[int(Road::Baseline)], baseCpu = cpu[int(Road::Baseline)];
            for (auto [road, r, rc] : {std::tuple{Road::Bulk, &bulk, &bulkCpu}, std::tuple{Road::RowByRow, &rows, &rowsCpu},
                                       std::tuple{Road::Compared, &compared, &comparedCpu}}) {
                if (wall[int(road)] <= 0)
                    continue;
                r->Contender.push_back(wall[int(road)]);
                r->Baseline.push_back(base);
                r->Ratios.push_back(wall[int(road)] / base);
                if (cpu[int(road)] > 0 && baseCpu > 0) {
                    rc->Contender.push_back(cpu[int(road)]);
                    rc->Baseline.push_back(baseCpu);
                    rc->Ratios.push_back(cpu[int(road)] / baseCpu);
                }
            }
            if (cm) {
                againstCompared.Contender.push_back(wall[int(Road::Bulk)]);
                againstCompared.Baseline.push_back(wall[int(Road::Compared)]);
                againstCompared.Ratios.push_back(wall[int(Road::Bulk)] / wall[int(Road::Compared)]);
            }
        }
        std::printf("%d counterparties with their rows; kept lists complete after every bulk road\n", Rows);
        std::printf("baseline: %s, into copies of the tables without triggers\n", WriteBaseline);
        PrintRatioRounds("bulk load (kontrah_bulk_load) / raw", bulk, 3.0);
        // The server's CPU time beside the wall clock, and the statements
        // straight into the tables (no verdict of their own).
        PrintRatioRounds("  the same by the server's CPU time", bulkCpu, 0);
        if (WithRowByRow) {
            PrintRatioRounds("statements into the tables / raw", rows, 0);
            PrintRatioRounds("  the same by the server's CPU time", rowsCpu, 0);
        }
        if (cm) {
            std::printf("compared: the bulk road of the routines of %s\n", qPrintable(CompareDir));
            PrintRatioRounds("compared bulk load / raw", compared, 0);
            PrintRatioRounds("  the same by the server's CPU time", comparedCpu, 0);
            PrintRatioRounds("bulk load / compared bulk load", againstCompared, 0);
            mysql_close(cm);
            compareLoader({QStringLiteral("--drop")});
        }
        mysql_close(m);
    });
}
