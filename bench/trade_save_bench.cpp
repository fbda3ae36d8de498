// The classic save of a sale through its controller:
//  - documents of 10, 200, 2 000 and 5 000 positions saved by TINgPoCOMSprzed
//    (the checks, the stock check, the writes in one transaction, the
//    numbers, the server's VAT table and after-apply work): time and
//    statements, interleaved with the same rows written raw in batches in
//    one transaction (the header, the positions in one INSERT, the stock
//    rows in one UPDATE joined with the grouped positions, the commit);
//    goals: 10 positions within 3x, the larger within 2x; the same for a
//    transfer of 200 and 2 000 positions from warehouse 1 to warehouse 2
//    (a sale's positions all take its header's warehouse);
//  - the duplicate check of a typed financial number among 2 000 000
//    headers: the normalised, indexed column against the comparison with
//    REPLACE(nrdokfin, ' ', '') in the WHERE clause, with both plans;
//  - one station, then twenty (processes of this program), saving sales in
//    one series at once, each selling goods of its own, timed from the
//    moment all have logged on, the series having given a year's 20 000
//    numbers before: documents a second, the slowest save, duplicates and
//    gaps; goal: twenty stations at least 10x one station's rate.
// TARNIK_TRADE_SAVE_TRACE=1 prints the statements of the 10-position saves,
// 3 the server's profile of them (each statement, the time by stage), 4 the
// shortest time of each statement of the saves of every size.

#include "PartiesBench.h"
#include "SaleGoodsBench.h"

#include "trade/documents/DocumentDataSets.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/documents/NumDokSupport.h"
#include "trade/documents/OperKinds.h"
#include "trade/sales/ShlEOpPo.h"

#include "goods/delta/D_OperDelta.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "db/TransactionGuard.h"
#include "services/ScriptedScreenApplication.h"
#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int Goods = 2000;
constexpr int Headers = 2000000;
constexpr int Stations = 20, SavesPerStation = 10;
// The numbers the year's series have given before the stations start (a
// firm's year of sales and their warehouse documents): a draw must not
// grow with them.
constexpr int NumbersGiven = 20000;
const char *const StationVariable = "TARNIK_TRADE_SAVE_STATION";
// Each station sells goods of its own, so the stations share the series and
// nothing else (a stock row sold by several stations at once is held by each
// save from its stock write to its commit).
const char *const StationIndexVariable = "TARNIK_TRADE_SAVE_STATION_INDEX";

TSQLConnection *connection() { return TBenchDatabase::Connection(); }
void exec(const QString &sql) { connection()->ExecuteDirect(sql); }
QString value(TSQLConnection *c, const QString &sql)
{
    auto r = c->ExecuteQuery(sql);
    return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
}

void installNumbering()
{
    ResetOperKinds();
    OperKinds()[1].mask = QStringLiteral("FV %N/%YYYY");
    OperKinds()[10].mask = QStringLiteral("WZ %N/%YYYY");
    Services::Install<INumDokSupport>(std::make_shared<TNumDokSupport>());
}

// The documents measured: a sale (kind 1) from warehouse 1, and a transfer
// (kind 9) from warehouse 1 to warehouse 2. A sale's positions all take the
// header's warehouse (their completion gives each the header's warehouses),
// so positions in two warehouses are the transfer's: each takes goods out of
// 1 and into 2.
struct TBenchKind {
    int Kind;
    int To;   // the receiving warehouse, 0 for none
};
constexpr TBenchKind SaleKind{1, 0}, TransferKind{9, 2};

// A document of the kind on the connection with its positions: n goods from
// the first one on.
struct TBenchSale {
    explicit TBenchSale(TSQLConnection *c, int n, int firstGoods = 0, TBenchKind kind = SaleKind)
    {
        BindDocumentDataSets(c, header, positions, ctrl, po);
        ctrl.ShowSaveProgress = false;
        ctrl.NewParams.Rodzaj = kind.Kind;
        ctrl.NewParams.AskKind = false;
        ctrl.ExecuteAction(17, Variant(), false);
        header.Edit();
        header.FieldByName(QStringLiteral("kontrGUID"))->SetAsString(QStringLiteral("{K1}"));
        header.FieldByName(QStringLiteral("platnikGUID"))->SetAsString(QStringLiteral("{K1}"));
        header.FieldByName(QStringLiteral("ZMagazynu"))->SetAsInteger(1);
        if (kind.To)
            header.FieldByName(QStringLiteral("DoMagazynu"))->SetAsInteger(kind.To);
        header.Post();
        for (int i = 0; i < n; ++i) {
            positions.Append();
            positions.FieldByName(QStringLiteral("idntowr"))->SetAsString(QStringLiteral("{G%1}").arg(1 + (firstGoods + i) % Goods));
            positions.FieldByName(QStringLiteral("Ilosc"))->SetAsFloat(1);
            positions.FieldByName(QStringLiteral("cenanet"))->SetAsFloat(10);
            positions.FieldByName(QStringLiteral("idnvat"))->SetAsInteger(15);
            positions.FieldByName(QStringLiteral("wartnet"))->SetAsFloat(10);
            positions.FieldByName(QStringLiteral("wartvat"))->SetAsFloat(2.3);
            positions.FieldByName(QStringLiteral("wartbrt"))->SetAsFloat(12.3);
            positions.Post();
        }
    }
    TJSQLClientDataSet header, positions;
    TINgPoCOMSprzed ctrl;
    TShlEOpPo po;
};

// The measurements by the document's kind and positions.
using TSaveKey = std::pair<int, int>;
std::map<TSaveKey, int> g_saveStatements, g_rawStatements;
std::map<TSaveKey, TRatioRounds> g_saves;
std::map<TSaveKey, QString> g_stock;
MYSQL *g_raw = nullptr;

double secondsSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// One classic save of a new document of n positions: its own time and statements.
double saveOnce(int n, TBenchKind kind)
{
    TBenchSale s(connection(), n, 0, kind);
    int count = 0;
    // TARNIK_TRADE_SAVE_TRACE=1 prints each statement of the 10-position
    // saves with the time since the one before it (2: the whole text).
    static const int trace = qEnvironmentVariableIntValue("TARNIK_TRADE_SAVE_TRACE");
    auto last = std::chrono::steady_clock::now();
    // 4: the shortest time of each statement over the saves of each size
    // (the time until the next statement starts), by the statement's first
    // words and its place among those of the save.
    static std::map<std::pair<int, int>, std::map<QString, double>> shortestBySize;
    auto &shortest = shortestBySize[{kind.Kind, n}];
    QString current;
    connection()->TraceCallback = [&](const QString &sql) {
        ++count;
        if (trace == 4) {
            if (!current.isEmpty())
                shortest[current] = std::min(shortest.try_emplace(current, 1e9).first->second, secondsSince(last) * 1000);
            static const QRegularExpression key(QStringLiteral("\\{[^}]*\\}"));
            current = QStringLiteral("%1 %2").arg(count, 2).arg(QString(sql).replace(key, QStringLiteral("{}")).simplified().left(60));
            last = std::chrono::steady_clock::now();
        } else if (trace > 0 && trace < 4 && n == 10) {
            std::printf("  %d: +%.2f ms %s\n", count, secondsSince(last) * 1000,
                        qPrintable((trace > 1 ? sql : sql.left(160)).simplified()));
            last = std::chrono::steady_clock::now();
        }
    };
    // 3: the server's profile of the 10-position saves (each statement,
    // those of routines and triggers too, and the time by stage).
    const bool profile = trace == 3 && n == 10;
    if (profile) {
        connection()->TraceCallback = nullptr;
        exec(QStringLiteral("SET profiling_history_size = 100, profiling = 1"));
    }
    const auto t0 = std::chrono::steady_clock::now();
    if (s.ctrl.ApplyChanges(-1) != 0)
        qFatal("the save failed: %s", qPrintable(s.ctrl.FailureText));
    const double seconds = secondsSince(t0);
    connection()->TraceCallback = nullptr;
    if (trace == 4 && !current.isEmpty()) {
        shortest[current] = std::min(shortest.try_emplace(current, 1e9).first->second, secondsSince(last) * 1000);
        static std::map<std::pair<int, int>, int> saves;
        if (++saves[{kind.Kind, n}] % (n == 10 ? 16 : 4) == 0)
            for (const auto &[text, ms] : shortest)
                std::printf("  %d/%d min %7.2f ms  %s\n", kind.Kind, n, ms, qPrintable(text));
    }
    if (profile) {
        exec(QStringLiteral("SET profiling = 0"));
        auto r = connection()->ExecuteQuery(QStringLiteral(
            "SELECT p.QUERY_ID, ROUND(SUM(p.DURATION) * 1000, 3), (SELECT ROUND(SUM(o.DURATION) * 1000, 3) FROM "
            "information_schema.PROFILING o WHERE o.QUERY_ID = p.QUERY_ID AND o.STATE = 'Opening tables') FROM "
            "information_schema.PROFILING p GROUP BY p.QUERY_ID ORDER BY p.QUERY_ID"));
        auto q = connection()->ExecuteQuery(QStringLiteral("SHOW PROFILES"));
        std::map<QString, QString> texts;
        for (int row = 0; q && row < q->RowCount(); ++row)
            texts[VarToStr(q->Value(row, 0))] = VarToStr(q->Value(row, 2)).simplified().left(150);
        for (int row = 0; r && row < r->RowCount(); ++row)
            std::printf("  q%s %s ms (opening %s) %s\n", qPrintable(VarToStr(r->Value(row, 0))),
                        qPrintable(VarToStr(r->Value(row, 1))), qPrintable(VarToStr(r->Value(row, 2))),
                        qPrintable(texts[VarToStr(r->Value(row, 0))]));
        auto st = connection()->ExecuteQuery(QStringLiteral(
            "SELECT STATE, ROUND(SUM(DURATION) * 1000, 3) AS ms, COUNT(*) FROM information_schema.PROFILING GROUP BY "
            "STATE ORDER BY ms DESC LIMIT 12"));
        for (int row = 0; st && row < st->RowCount(); ++row)
            std::printf("  stage %-30s %s ms x%s\n", qPrintable(VarToStr(st->Value(row, 0))),
                        qPrintable(VarToStr(st->Value(row, 1))), qPrintable(VarToStr(st->Value(row, 2))));
    }
    g_saveStatements[{kind.Kind, n}] = count;
    FreeOperDelta();
    // The warehouses the stored positions move goods out of and into.
    const QString guid = s.header.FieldByName(QStringLiteral("GUID"))->AsString();
    g_stock[{kind.Kind, n}] =
        value(connection(), QStringLiteral("SELECT CONCAT('out of ', IFNULL(GROUP_CONCAT(DISTINCT IF(m.przychod = 0, "
                                           "m.magazyn, NULL)), 'none'), ', into ', IFNULL(GROUP_CONCAT(DISTINCT "
                                           "IF(m.przychod = 1, m.magazyn, NULL)), 'none')) FROM oppo p JOIN oppo_mag m "
                                           "ON m.guid = p.GUID WHERE p.GUIDNg = '%1'")
                                .arg(guid));
    return seconds;
}

// The same document written raw in batches: the header, the positions in
// one INSERT, the stock rows of each warehouse in one UPDATE joined with the
// positions grouped by goods (issued from warehouse 1, received into the
// transfer's warehouse 2).
double rawOnce(int n, TBenchKind kind)
{
    static int round = 0;
    const QString key = QStringLiteral("{RAW-%1-%2}").arg(n).arg(++round);
    const std::vector<QByteArray> statements =
        RawSaleStatements(key, QString(), kind.Kind, kind.To, n, 0, Goods, QStringLiteral("{K1}"));
    g_rawStatements[{kind.Kind, n}] = int(statements.size()) + 2;
    const auto t0 = std::chrono::steady_clock::now();
    TBenchDatabase::RawBatchedWrite(g_raw, statements);
    return secondsSince(t0);
}

// The save against the raw write, interleaved.
void runSaves(benchmark::State &state, int n, int rounds, TBenchKind kind = SaleKind)
{
    if (!g_raw)
        g_raw = TBenchDatabase::RawConnectOrFail();
    for (auto _ : state)
        g_saves[{kind.Kind, n}] =
            RatioRounds(rounds, [n, kind] { return saveOnce(n, kind); }, [n, kind] { return rawOnce(n, kind); });
}

void BM_Save10(benchmark::State &s) { runSaves(s, 10, 15); }
void BM_Save200(benchmark::State &s) { runSaves(s, 200, 7); }
void BM_Save2000(benchmark::State &s) { runSaves(s, 2000, 5); }
void BM_Save5000(benchmark::State &s) { runSaves(s, 5000, 3); }
void BM_Transfer200(benchmark::State &s) { runSaves(s, 200, 7, TransferKind); }
void BM_Transfer2000(benchmark::State &s) { runSaves(s, 2000, 5, TransferKind); }

// ---------------------------------------------------------------- duplicates

bool g_headersMade = false;

void makeHeaders()
{
    if (g_headersMade)
        return;
    g_headersMade = true;
    // Purchases of many suppliers (kind 5, no unique rule) and sales over ten years.
    exec(QStringLiteral("INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, kontrGUID) SELECT CONCAT('{H', seq, "
                        "'}'), IF(seq MOD 2 = 0, 1, 5), CONCAT('FV ', seq, '/', 2016 + seq MOD 10), "
                        "DATE_ADD('2016-01-01', INTERVAL seq MOD 3650 DAY), CONCAT('{K', seq MOD 5000, '}') FROM "
                        "seq_1_to_%1")
             .arg(Headers));
}

// Header 100 is a sale numbered "FV 100/2016" and issued on 2016-04-10: the one duplicate each check finds.
const QString IndexedCheck = QStringLiteral(
    "SELECT COUNT(*) AS ile FROM opng WHERE nrdokfin_norm = REPLACE('FV100/2016', ' ', '') AND deleted = 0 AND "
    "rodzaj = 1 AND GUID <> '{X}' AND DataWystaw BETWEEN '2016-01-01' AND '2016-12-31'");
const QString ReplaceCheck = QStringLiteral(
    "SELECT COUNT(*) AS ile FROM opng WHERE REPLACE(nrdokfin, ' ', '') = REPLACE('FV100/2016', ' ', '') AND deleted "
    "= 0 AND rodzaj = 1 AND GUID <> '{X}' AND DataWystaw BETWEEN '2016-01-01' AND '2016-12-31'");

void runCheck(benchmark::State &state, const QString &sql, const char *name)
{
    makeHeaders();
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (value(connection(), sql) != QStringLiteral("1"))
            state.SkipWithError("the check did not find the number");
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    BenchMillis()[name] = total / double(state.iterations());
}

void BM_DuplicateIndexed(benchmark::State &s) { runCheck(s, IndexedCheck, "check indexed"); }
void BM_DuplicateReplace(benchmark::State &s) { runCheck(s, ReplaceCheck, "check REPLACE"); }

// ---------------------------------------------------------------- twenty stations

std::map<int, QString> g_stations;
std::map<int, double> g_rates;

// The server process's CPU seconds so far (user and system, from its pid
// file and /proc); -1 without them (a server elsewhere).
double serverCpu()
{
    long pid = 0;
    std::ifstream(value(connection(), QStringLiteral("SELECT @@pid_file")).toStdString()) >> pid;
    return ProcessCpuSeconds(pid);
}

// The CPU seconds of this process's ended children (the stations).
double childrenCpu()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The stations (processes of this program) saving their sales at once; the
// time runs from the moment all have started and logged on.
void runStations(int stations)
{
    exec(QStringLiteral("DELETE FROM opng WHERE rodzaj = 1 AND GUID NOT LIKE '{H%'"));
    exec(QStringLiteral("DELETE FROM numdok_taken"));
    exec(QStringLiteral("INSERT INTO numdok_taken (Tabela, Rodzaj, Magazyn, Rok, Nr) SELECT 'numdok', k.rodzaj, 1, "
                        "YEAR(CURDATE()), seq FROM seq_1_to_%1 JOIN (SELECT 1 AS rodzaj UNION ALL SELECT 10) k")
             .arg(NumbersGiven));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(StationVariable), connection()->Params().join(u'\n'));
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < stations; ++i) {
        auto p = std::make_unique<QProcess>();
        env.insert(QString::fromLatin1(StationIndexVariable), QString::number(i));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(), {});
        children.push_back(std::move(p));
    }
    // The stations start saving together once each has started and logged on.
    std::vector<QByteArray> outputs(children.size());
    for (size_t i = 0; i < children.size(); ++i)
        while (!outputs[i].contains("ready\n") && children[i]->state() != QProcess::NotRunning)
            if (children[i]->waitForReadyRead(60000))
                outputs[i] += children[i]->readAll();
    const double server0 = serverCpu(), children0 = childrenCpu();
    QElapsedTimer clock;
    clock.start();
    for (auto &p : children) {
        p->write("go\n");
        p->waitForBytesWritten(10000);
    }
    double slowest = 0;
    int failed = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        QProcess *p = children[i].get();
        p->waitForFinished(600000);
        const QString out = QString::fromLocal8Bit(outputs[i] + p->readAll());
        failed += p->exitCode() != 0;
        for (const QString &line : out.split(u'\n'))
            if (line.startsWith(QStringLiteral("slowest ")))
                slowest = std::max(slowest, line.mid(8).toDouble());
            else if (line.startsWith(QStringLiteral("failed: ")))
                std::printf("station %d %s\n", int(i), qPrintable(line));
    }
    const double seconds = double(clock.elapsed()) / 1000.0;
    // The stations' CPU counts their start and logon too (before the clock).
    const double serverSeconds = serverCpu() - server0, stationSeconds = childrenCpu() - children0;
    const int docs = value(connection(), QStringLiteral("SELECT COUNT(*) FROM opng WHERE rodzaj = 1 AND GUID NOT "
                                                        "LIKE '{H%' AND nrdokfin LIKE 'FV %'"))
                         .toInt();
    const int distinct = value(connection(), QStringLiteral("SELECT COUNT(DISTINCT nrdokfin) FROM opng WHERE rodzaj "
                                                            "= 1 AND GUID NOT LIKE '{H%' AND nrdokfin LIKE 'FV %'"))
                             .toInt();
    const int lowest = value(connection(), QStringLiteral("SELECT MIN(CAST(SUBSTRING_INDEX(SUBSTRING(nrdokfin, 4), "
                                                          "'/', 1) AS UNSIGNED)) FROM opng WHERE rodzaj = 1 AND "
                                                          "GUID NOT LIKE '{H%' AND nrdokfin LIKE 'FV %'"))
                           .toInt();
    const int highest = value(connection(), QStringLiteral("SELECT MAX(CAST(SUBSTRING_INDEX(SUBSTRING(nrdokfin, 4), "
                                                           "'/', 1) AS UNSIGNED)) FROM opng WHERE rodzaj = 1 AND "
                                                           "GUID NOT LIKE '{H%' AND nrdokfin LIKE 'FV %'"))
                            .toInt();
    g_rates[stations] = double(docs) / seconds;
    g_stations[stations] = QStringLiteral("%1 stations x %2 sales of 5 positions in one series: %3 saved in %4 s (%5 a "
                                          "second), slowest save %6 ms, %7 stations failed, duplicates %8, gaps %9, "
                                          "first number %10 after %11 given; CPU a document: server %12 ms, "
                                          "stations %13 ms (with their start); cores busy meanwhile %14 of %15")
                               .arg(stations)
                               .arg(SavesPerStation)
                               .arg(docs)
                               .arg(seconds, 0, 'f', 1)
                               .arg(double(docs) / seconds, 0, 'f', 1)
                               .arg(slowest, 0, 'f', 0)
                               .arg(failed)
                               .arg(docs - distinct)
                               .arg(highest - NumbersGiven - distinct)
                               .arg(lowest)
                               .arg(NumbersGiven)
                               .arg(docs ? serverSeconds * 1000 / docs : 0, 0, 'f', 1)
                               .arg(docs ? stationSeconds * 1000 / docs : 0, 0, 'f', 1)
                               .arg((serverSeconds + stationSeconds) / seconds, 0, 'f', 1)
                               .arg(sysconf(_SC_NPROCESSORS_ONLN));
}

void BM_OneStation(benchmark::State &state)
{
    for (auto _ : state)
        runStations(1);
}

void BM_TwentyStations(benchmark::State &state)
{
    for (auto _ : state)
        runStations(Stations);
}

// One station: its sales, the slowest save printed; exit code 1 on a failure.
int runStation(const QString &params)
{
    auto c = std::make_unique<TSQLConnection>();
    c->SetParams(params.split(u'\n'));
    c->Open();
    auto work = std::make_shared<TSqlWork>();
    work->SetConnectionIfSQL(c.get());
    Services::Install<IConnectSupport>(work);
    Services::Install<IRegKelt>(std::make_shared<TDRegKelt>());
    installNumbering();
    std::printf("ready\n");
    std::fflush(stdout);
    char go[8];
    if (!std::fgets(go, sizeof go, stdin))
        return 1;
    double slowest = 0;
    int failures = 0;
    for (int i = 0; i < SavesPerStation; ++i) {
        TBenchSale s(c.get(), 5, 5 * qEnvironmentVariableIntValue(StationIndexVariable));
        QElapsedTimer t;
        t.start();
        if (s.ctrl.ApplyChanges(-1) != 0) {
            ++failures;
            std::printf("failed: %s\n", qPrintable(s.ctrl.FailureText));
        }
        slowest = std::max(slowest, double(t.nsecsElapsed()) / 1e6);
        FreeOperDelta();
    }
    std::printf("slowest %.1f\n", slowest);
    Services::Install<INumDokSupport>(nullptr);
    Services::Install<IRegKelt>(nullptr);
    Services::Install<IConnectSupport>(nullptr);
    return failures == 0 ? 0 : 1;
}

}   // namespace

BENCHMARK(BM_Save10)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save200)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save2000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save5000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Transfer200)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Transfer2000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneStation)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwentyStations)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DuplicateIndexed)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DuplicateReplace)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Services::Install<TScreenApplication>(std::make_shared<TScriptedScreenApplication>());
    if (const QByteArray station = qgetenv(StationVariable); !station.isEmpty())
        return runStation(QString::fromUtf8(station));
    return RunOnLoadedDatabase(
        argc, argv, "bench_trade_save",
        [] {
            GenerateSaleGoods(Goods, TSaleGoodsRates::One);
            // The transfers' receiving warehouse, each goods' stock row there.
            exec(QStringLiteral("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (2, 'Drugi', 'M2')"));
            exec(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) SELECT CONCAT('{G', seq, '}'), 2, 0 "
                                "FROM seq_1_to_%1")
                     .arg(Goods));
            installNumbering();
            Services::Install<IRegKelt>(std::make_shared<TDRegKelt>());
        },
        [] {
            PrintBaseline(WriteBaseline);
            std::printf("A sale's positions all take the header's warehouse (the kind's completion of a "
                        "position), so positions in two warehouses are measured on a transfer (MM) from "
                        "warehouse 1 to warehouse 2.\n");
            for (const auto &[key, rounds] : g_saves) {
                const auto [kind, n] = key;
                const char *name = kind == TransferKind.Kind ? "transfer" : "sale";
                std::printf("%s of %d positions: the save sends %d statements, the raw write %d; stored: %s\n", name,
                            n, g_saveStatements[key], g_rawStatements[key], qPrintable(g_stock[key]));
                const QByteArray what = QStringLiteral("save of a %1 of %2 positions")
                                            .arg(QLatin1String(name))
                                            .arg(n)
                                            .toUtf8();
                PrintRatioRounds(what.constData(), rounds, n == 10 ? 3.0 : 2.0);
            }
            std::printf("%d headers:\n", Headers);
            PrintRatio("check REPLACE", "check indexed");
            PrintPlan("the check by the normalised column", IndexedCheck);
            PrintPlan("the check with REPLACE in WHERE", ReplaceCheck);
            for (const auto &[count, line] : g_stations)
                std::printf("%s\n", qPrintable(line));
            if (g_rates.count(1) && g_rates.count(Stations))
                std::printf("%d stations / one station, documents a second: %.1f   goal >= 10: %s\n", Stations,
                            g_rates[Stations] / g_rates[1], g_rates[Stations] >= 10 * g_rates[1] ? "met" : "NOT met");
            if (g_raw)
                mysql_close(g_raw);
            Services::Install<INumDokSupport>(nullptr);
            Services::Install<IRegKelt>(nullptr);
        });
}
