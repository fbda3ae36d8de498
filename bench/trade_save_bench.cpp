// The classic save of a sale through its controller:
//  - documents of 10, 200, 2 000 and 5 000 positions saved by TINgPoCOMSprzed
//    (the 5 000 go round the 2 000 goods, and a sale of 2 000 positions
//    goes round 800, so that stock rows are moved by several positions)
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
//  - one station, then twenty (processes of this program, each logged on
//    with a session account of its own as the logon makes it, so the
//    header's guard judges them as it judges a user's station), saving
//    sales in one series at once, each selling goods of its own, timed from
//    the moment all have logged on, the series having given a year's 20 000
//    numbers before, in interleaved rounds: documents a second (medians and
//    minima), the slowest save, each station's own time, the numbers' call
//    (where the series are held), duplicates and gaps of both series; goal:
//    twenty stations at least 10x one station's rate.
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
constexpr int Stations = 20, SavesPerStation = 20;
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
    int To;          // the receiving warehouse, 0 for none
    int Cover = 0;   // the goods the positions go round, 0 for all
    int goods() const { return Cover ? Cover : Goods; }
};
constexpr TBenchKind SaleKind{1, 0}, TransferKind{9, 2};
// A sale whose goods repeat: 2 000 positions over 800 goods (each stock row
// moved by two or three positions), as the 5 000 go round the 2 000 goods.
constexpr TBenchKind RepeatedSaleKind{1, 0, 800};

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
            positions.FieldByName(QStringLiteral("idntowr"))->SetAsString(QStringLiteral("{G%1}").arg(1 + (firstGoods + i) % kind.goods()));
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
using TSaveKey = std::tuple<int, int, int>;   // kind, positions, goods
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
    g_saveStatements[{kind.Kind, n, kind.goods()}] = count;
    FreeOperDelta();
    // The warehouses the stored positions move goods out of and into.
    const QString guid = s.header.FieldByName(QStringLiteral("GUID"))->AsString();
    g_stock[{kind.Kind, n, kind.goods()}] =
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
        RawSaleStatements(key, QString(), kind.Kind, kind.To, n, 0, kind.goods(), QStringLiteral("{K1}"));
    g_rawStatements[{kind.Kind, n, kind.goods()}] = int(statements.size()) + 2;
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
        g_saves[{kind.Kind, n, kind.goods()}] =
            RatioRounds(rounds, [n, kind] { return saveOnce(n, kind); }, [n, kind] { return rawOnce(n, kind); });
}

void BM_Save10(benchmark::State &s) { runSaves(s, 10, 15); }
void BM_Save200(benchmark::State &s) { runSaves(s, 200, 7); }
void BM_Save2000(benchmark::State &s) { runSaves(s, 2000, 5); }
void BM_Save5000(benchmark::State &s) { runSaves(s, 5000, 3); }
void BM_Save2000Repeated(benchmark::State &s) { runSaves(s, 2000, 5, RepeatedSaleKind); }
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

// TRADE_SAVE_BENCH_COMPARE_DIR=<a source tree, e.g. a worktree of an earlier
// commit> makes a second database with that tree's loader and the same goods,
// and runs the stations on both in alternating rounds, so a change of the
// server's routines is measured before and after in one run;
// TRADE_SAVE_BENCH_STATION_ROUNDS sets the rounds (3); TARNIK_TRADE_SAVE_SAMPLE=1
// samples the stations' connections in the process list while twenty save.
const QString CompareDir = qEnvironmentVariable("TRADE_SAVE_BENCH_COMPARE_DIR");
constexpr int SavesAlone = 40;   // one station's sales (the twenty: SavesPerStation each)

// A tree's database: the benchmark's own ("this tree") or the compared one's.
struct TStationDb {
    QString name, label;
};

// One run of the stations: the documents a second and what it printed.
struct TStationRun {
    double rate = 0;
    QString line;
};
std::map<std::pair<QString, int>, std::vector<TStationRun>> g_stationRuns;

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

// A station's logged session as the logon makes it: the session's row
// (LOGGED, a person of its own, so that no user's limit of open sessions
// ends another station's), its database account "<database>_s<idn>" made
// by the server's own routine with the program's role, and the account's
// password the routine gives enciphered for the session's secret, read
// back with that secret. Answers the station's connection parameters and
// the session's idn.
// TARNIK_TRADE_SAVE_NODES: the sockets of a cluster's nodes (";"), the
// first being TARNIK_DB_SOCKET's; station i works on node i mod n, its
// session made on that node (a session belongs to its node's server run).
QStringList clusterNodes()
{
    return qEnvironmentVariable("TARNIK_TRADE_SAVE_NODES").split(u';', Qt::SkipEmptyParts);
}

// The administrator's connection to the node station `index` works on (the
// benchmark's own connection without nodes).
TSQLConnection *stationNode(const TStationDb &db, int index)
{
    static std::map<QString, std::unique_ptr<TSQLConnection>> nodes;
    const QStringList list = clusterNodes();
    if (list.isEmpty())
        return connection();
    const QString socket = list[index % list.size()];
    std::unique_ptr<TSQLConnection> &c = nodes[socket + u'|' + db.name];
    if (!c) {
        c = std::make_unique<TSQLConnection>();
        c->SetParams({QStringLiteral("User_Name=root"), QStringLiteral("Socket=") + socket,
                      QStringLiteral("Database=") + db.name});
        c->Open();
        // A read waits until the node has applied what the cluster
        // committed (the session's wsrep_sync_wait): the database was just
        // loaded through the first node, and a node behind it would refuse
        // the stations' first saves with tables it has not made yet.
        c->ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM `%1_auth`._sys_owner_accounts").arg(db.name));
    }
    return c.get();
}

std::pair<QStringList, qint64> stationSession(const TStationDb &db, int index)
{
    static int sessions = 0;
    const QString key = QStringLiteral("BENCH-%1-%2").arg(getpid()).arg(++sessions);
    const QString auth = QStringLiteral("`%1_auth`").arg(db.name);
    TSQLConnection *node = stationNode(db, index);
    const auto exec = [node](const QString &sql) { node->ExecuteDirect(sql); };
    exec(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, "
                        "login, last_seen) VALUES (SHA2('%2', 256), _sys_logon_boot(), 0, 'LOGGED', '{BENCH-ST-%3}', "
                        "'stacja%3', _sys_now())")
             .arg(auth, key)
             .arg(index));
    const qint64 idn = value(node, QStringLiteral("SELECT LAST_INSERT_ID()")).toLongLong();
    exec(QStringLiteral("CALL _sys_logon_account(%1, '%2', @bench_user, @bench_password)").arg(idn).arg(key));
    auto r = node->ExecuteQuery(
        QStringLiteral(
            "SELECT @bench_user, _sys_logon_xor(@bench_password, SHA2(CONCAT('%1', '|db|', @bench_user), 256))")
            .arg(key));
    QStringList params;
    for (const QString &p : node->Params())
        if (!p.startsWith(QLatin1String("User_Name=")) && !p.startsWith(QLatin1String("Password=")) &&
            !p.startsWith(QLatin1String("Database=")))
            params << p;
    params << QStringLiteral("User_Name=") + VarToStr(r->Value(0, 0))
           << QStringLiteral("Password=") + VarToStr(r->Value(0, 1)) << QStringLiteral("Database=") + db.name;
    return {params, idn};
}

// The process list's stations (by their connections: inside a definer's
// routine a connection shows the routine's owner), sampled while they save:
// each state and statement's share of the samples (what the stations wait in).
struct TListSample {
    std::map<QString, int> counts;
    int samples = 0;
    void take(const QString &ids)
    {
        auto r = connection()->ExecuteQuery(
            QStringLiteral("SELECT IF(COMMAND = 'Sleep', '(idle: the station at work or the network)', "
                           "CONCAT(IFNULL(STATE, ''), ' | ', LEFT(REGEXP_REPLACE(IFNULL(INFO, ''), '[{(\\'].*', ''), "
                           "48))) FROM information_schema.PROCESSLIST WHERE ID IN (%1)")
                .arg(ids));
        ++samples;
        for (int row = 0; r && row < r->RowCount(); ++row)
            ++counts[VarToStr(r->Value(row, 0)).simplified()];
    }
    QString text() const
    {
        std::vector<std::pair<int, QString>> v;
        for (const auto &[what, n] : counts)
            v.emplace_back(n, what);
        std::sort(v.rbegin(), v.rend());
        QStringList out;
        for (size_t i = 0; i < v.size() && i < 10; ++i)
            out << QStringLiteral("  %1 stations on average: %2")
                       .arg(double(v[i].first) / std::max(samples, 1), 0, 'f', 2)
                       .arg(v[i].second);
        return QStringLiteral("%1 samples of the stations' connections:\n").arg(samples) + out.join(u'\n');
    }
};

// The stations (processes of this program), each logged on with a session
// account of its own, saving their sales at once on the tree's database;
// the time runs from the moment all have started and logged on.
TStationRun runStations(const TStationDb &db, int stations)
{
    exec(QStringLiteral("USE %1").arg(db.name));
    const int saves = stations == 1 ? SavesAlone : SavesPerStation;
    exec(QStringLiteral("DELETE FROM opng WHERE rodzaj = 1 AND GUID NOT LIKE '{H%'"));
    exec(QStringLiteral("DELETE FROM numdok_taken"));
    exec(QStringLiteral("INSERT INTO numdok_taken (Tabela, Rodzaj, Magazyn, Rok, Nr) SELECT 'numdok', k.rodzaj, 1, "
                        "YEAR(CURDATE()), seq FROM seq_1_to_%1 JOIN (SELECT 1 AS rodzaj UNION ALL SELECT 10) k")
             .arg(NumbersGiven));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    std::vector<std::unique_ptr<QProcess>> children;
    std::vector<qint64> sessions;
    for (int i = 0; i < stations; ++i) {
        const auto [params, session] = stationSession(db, i);
        sessions.push_back(session);
        auto p = std::make_unique<QProcess>();
        env.insert(QString::fromLatin1(StationVariable), params.join(u'\n'));
        env.insert(QString::fromLatin1(StationIndexVariable), QString::number(i));
        env.insert(QStringLiteral("TARNIK_TRADE_SAVE_SAVES"), QString::number(saves));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(), {});
        children.push_back(std::move(p));
    }
    // Each station's connection is its session's (the logon binds the
    // session to the connection the station works on); the stations start
    // saving together once each has started and logged on.
    std::vector<QByteArray> outputs(children.size());
    QStringList connectionIds;
    static const QRegularExpression ready(QStringLiteral("ready (\\d+)\n"));
    for (size_t i = 0; i < children.size(); ++i) {
        while (!ready.match(QString::fromLatin1(outputs[i])).hasMatch() && children[i]->state() != QProcess::NotRunning)
            if (children[i]->waitForReadyRead(60000))
                outputs[i] += children[i]->readAll();
        const auto m = ready.match(QString::fromLatin1(outputs[i]));
        if (!m.hasMatch())
            qFatal("station %d did not log on: %s", int(i), outputs[i].constData());
        connectionIds << m.captured(1);
        stationNode(db, int(i))
            ->ExecuteDirect(QStringLiteral("UPDATE `%1_auth`._db_logons SET connection_id = %2 WHERE idn = %3")
                                .arg(db.name, m.captured(1))
                                .arg(sessions[i]));
    }
    const double server0 = serverCpu(), children0 = childrenCpu();
    QElapsedTimer clock;
    clock.start();
    for (auto &p : children) {
        p->write("go\n");
        p->waitForBytesWritten(10000);
    }
    TListSample sample;
    static const bool sampling = qEnvironmentVariableIntValue("TARNIK_TRADE_SAVE_SAMPLE") > 0;
    if (sampling && stations > 1)
        for (bool running = true; running;) {
            sample.take(connectionIds.join(u','));
            running = false;
            for (auto &p : children)
                if (p->state() != QProcess::NotRunning && !p->waitForFinished(1))
                    running = running || p->state() != QProcess::NotRunning;
        }
    double slowest = 0;
    int failed = 0;
    std::vector<double> own, numbers, held;
    double savesCpu = 0;   // the stations' CPU seconds in their saves alone
    for (size_t i = 0; i < children.size(); ++i) {
        QProcess *p = children[i].get();
        p->waitForFinished(600000);
        const QString out = QString::fromLocal8Bit(outputs[i] + p->readAll());
        failed += p->exitCode() != 0;
        for (const QString &line : out.split(u'\n'))
            if (line.startsWith(QStringLiteral("slowest ")))
                slowest = std::max(slowest, line.mid(8).toDouble());
            else if (line.startsWith(QStringLiteral("own ")))
                own.push_back(line.mid(4).toDouble());
            else if (line.startsWith(QStringLiteral("cpu ")))
                savesCpu += line.mid(4).toDouble();
            else if (line.startsWith(QStringLiteral("numbers ")))
                for (const QString &ms : line.mid(8).split(u' ', Qt::SkipEmptyParts))
                    numbers.push_back(ms.toDouble());
            else if (line.startsWith(QStringLiteral("held ")))
                for (const QString &ms : line.mid(5).split(u' ', Qt::SkipEmptyParts))
                    held.push_back(ms.toDouble());
            else if (line.startsWith(QStringLiteral("profile ")))
                std::printf("station %d %s\n", int(i), qPrintable(line));
            else if (line.startsWith(QStringLiteral("failed: ")))
                std::printf("station %d %s\n", int(i), qPrintable(line));
    }
    const double seconds = double(clock.elapsed()) / 1000.0;
    // The stations' CPU counts their start and logon too (before the clock).
    const double serverSeconds = serverCpu() - server0, stationSeconds = childrenCpu() - children0;
    // The sessions end as a log-off ends them; their accounts go with them.
    exec(QStringLiteral("UPDATE `%1_auth`._db_logons SET state = 'OFF', closed_at = _sys_now() WHERE login LIKE "
                        "'stacja%' AND closed_at IS NULL")
             .arg(db.name));
    exec(QStringLiteral("CALL _sys_logon_accounts()"));
    const QString sales = QStringLiteral("FROM opng WHERE rodzaj = 1 AND GUID NOT LIKE '{H%' AND nrdokfin LIKE 'FV %'");
    const QString counter = QStringLiteral("CAST(SUBSTRING_INDEX(SUBSTRING(nrdokfin, 4), '/', 1) AS UNSIGNED)");
    auto r = connection()->ExecuteQuery(
        QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT nrdokfin), MIN(%1), MAX(%1) %2").arg(counter, sales));
    const int docs = VarToStr(r->Value(0, 0)).toInt(), distinct = VarToStr(r->Value(0, 1)).toInt();
    const int lowest = VarToStr(r->Value(0, 2)).toInt(), highest = VarToStr(r->Value(0, 3)).toInt();
    // The warehouse numbers of the same sales (their second series).
    auto w = connection()->ExecuteQuery(
        QStringLiteral("SELECT COUNT(DISTINCT nrdokmag), MAX(CAST(SUBSTRING_INDEX(SUBSTRING(nrdokmag, 4), '/', 1) AS "
                       "UNSIGNED)) %1")
            .arg(sales));
    const int distinctWz = VarToStr(w->Value(0, 0)).toInt(), highestWz = VarToStr(w->Value(0, 1)).toInt();
    exec(QStringLiteral("USE %1").arg(TBenchDatabase::Name()));
    std::sort(own.begin(), own.end());
    QStringList owns;
    for (double s : own)
        owns << QString::number(s, 'f', 2);
    TStationRun run;
    run.rate = double(docs) / seconds;
    run.line =
        QStringLiteral("%1: %2 stations x %3 sales of %24 positions in one series: %4 saved in %5 s (%6 a second), "
                       "slowest save %7 ms, %8 stations failed, duplicates %9, gaps %10 (warehouse numbers: "
                       "duplicates %11, gaps %12), first number %13 after %14 given; the numbers' call (its checks, "
                       "both takes, the header's write, the commit) median %15 ms, min %16, max %17; CPU a document: "
                       "server %18 ms, stations %19 ms (with their start; %20 ms in the saves alone); cores busy meanwhile "
                       "%21 of %22; each station's own time in its saves (s): %23")
            .replace(QStringLiteral("%24"), QString::number(std::max(5, qEnvironmentVariableIntValue("TARNIK_TRADE_SAVE_POSITIONS"))))
            .arg(db.label)
            .arg(stations)
            .arg(saves)
            .arg(docs)
            .arg(seconds, 0, 'f', 2)
            .arg(run.rate, 0, 'f', 1)
            .arg(slowest, 0, 'f', 0)
            .arg(failed)
            .arg(docs - distinct)
            .arg(highest - NumbersGiven - distinct)
            .arg(docs - distinctWz)
            .arg(highestWz - NumbersGiven - distinctWz)
            .arg(lowest)
            .arg(NumbersGiven)
            .arg(Median(numbers), 0, 'f', 2)
            .arg(Minimum(numbers), 0, 'f', 2)
            .arg(numbers.empty() ? 0 : *std::max_element(numbers.begin(), numbers.end()), 0, 'f', 2)
            .arg(docs ? serverSeconds * 1000 / docs : 0, 0, 'f', 1)
            .arg(docs ? stationSeconds * 1000 / docs : 0, 0, 'f', 1)
            .arg(docs ? savesCpu * 1000 / docs : 0, 0, 'f', 1)
            .arg((serverSeconds + stationSeconds) / seconds, 0, 'f', 1)
            .arg(sysconf(_SC_NPROCESSORS_ONLN))
            .arg(owns.join(u' '));
    if (!held.empty())
        run.line += QStringLiteral("\n  held segment by the server's profile (the first number's insert to the commit, "
                                   "statements only): median %1 ms, min %2, max %3")
                        .arg(Median(held), 0, 'f', 2)
                        .arg(Minimum(held), 0, 'f', 2)
                        .arg(*std::max_element(held.begin(), held.end()), 0, 'f', 2);
    if (sampling && stations > 1)
        run.line += u'\n' + sample.text();
    return run;
}

// The compared tree's database with the same goods as the benchmark's own.
void generateStock();
TStationDb comparedDb()
{
    const TStationDb db{TBenchDatabase::Name() + QStringLiteral("_cmp"), QStringLiteral("compared tree")};
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(CompareDir + QStringLiteral("/scripts/db-create"), {db.name, QStringLiteral("--fresh")});
    if (!p.waitForFinished(300000) || p.exitCode() != 0)
        qFatal("db-create of %s: %s", qPrintable(CompareDir), p.readAll().constData());
    exec(QStringLiteral("USE %1").arg(db.name));
    generateStock();
    exec(QStringLiteral("USE %1").arg(TBenchDatabase::Name()));
    return db;
}

// Rounds of one station and twenty on this tree's database (and the
// compared tree's, alternating which goes first).
void BM_Stations(benchmark::State &state)
{
    const int asked = qEnvironmentVariableIntValue("TRADE_SAVE_BENCH_STATION_ROUNDS");
    const int rounds = asked > 0 ? asked : 3;
    std::vector<TStationDb> dbs{{TBenchDatabase::Name(), QStringLiteral("this tree")}};
    if (!CompareDir.isEmpty())
        dbs.push_back(comparedDb());
    for (auto _ : state)
        for (int round = 0; round < rounds; ++round)
            for (size_t k = 0; k < dbs.size(); ++k) {
                const TStationDb &db = dbs[(k + size_t(round)) % dbs.size()];
                for (int n : {1, Stations}) {
                    TStationRun run = runStations(db, n);
                    std::printf("%s\n", qPrintable(run.line));
                    std::fflush(stdout);
                    g_stationRuns[{db.label, n}].push_back(run);
                }
            }
    if (dbs.size() > 1) {
        QProcess p;
        p.start(CompareDir + QStringLiteral("/scripts/db-create"), {dbs[1].name, QStringLiteral("--drop")});
        p.waitForFinished(300000);
    }
}

// The stations' rates by tree: medians and minima of the rounds, and the
// goal's verdict on the medians.
void printStations()
{
    std::map<QString, std::map<int, std::vector<double>>> rates;
    for (const auto &[key, runs] : g_stationRuns)
        for (const TStationRun &r : runs)
            rates[key.first][key.second].push_back(r.rate);
    for (const auto &[label, byCount] : rates) {
        if (!byCount.count(1) || !byCount.count(Stations))
            continue;
        const std::vector<double> &one = byCount.at(1), &twenty = byCount.at(Stations);
        const double ratio = Median(twenty) / Median(one);
        std::printf("%s: one station %.1f documents a second (min %.1f), %d stations %.1f (min %.1f) over %zu rounds; "
                    "%d stations / one station: %.1f   goal >= 10: %s\n",
                    qPrintable(label), Median(one), Minimum(one), Stations, Median(twenty), Minimum(twenty), one.size(),
                    Stations, ratio, ratio >= 10 ? "met" : "NOT met");
    }
}

// One station: its sales, its own time in them, each numbers' call and the
// slowest save printed; exit code 1 on a failure.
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
    std::printf("ready %llu\n", static_cast<unsigned long long>(c->ConnectionId()));
    std::fflush(stdout);
    char go[8];
    if (!std::fgets(go, sizeof go, stdin))
        return 1;
    double slowest = 0, own = 0;
    int failures = 0;
    QStringList numbers;
    rusage cpu0{};
    getrusage(RUSAGE_SELF, &cpu0);
    // The numbers' call: from its statement to the next one the save sends
    // (or the save's end).
    std::chrono::steady_clock::time_point callStart{};
    bool inCall = false;
    auto endCall = [&] {
        if (inCall)
            numbers << QString::number(secondsSince(callStart) * 1000, 'f', 3);
        inCall = false;
    };
    const std::function<void(const QString &)> trace = [&](const QString &sql) {
        endCall();
        if (sql.contains(QLatin1String("opng_numbers_draw"))) {
            inCall = true;
            callStart = std::chrono::steady_clock::now();
        }
    };
    c->TraceCallback = trace;
    const int saves = qEnvironmentVariableIntValue("TARNIK_TRADE_SAVE_SAVES");
    // TARNIK_TRADE_SAVE_POSITIONS: the positions of a station's sale (5).
    const int askedPositions = qEnvironmentVariableIntValue("TARNIK_TRADE_SAVE_POSITIONS");
    const int positions = askedPositions > 0 ? askedPositions : 5;
    // TARNIK_TRADE_SAVE_PROFILE=1: the server's profile of each save's
    // statements (those of routines and triggers too) gives the held
    // segment, from the first number's insert to the commit, and the rest
    // of the numbers' call; 2 prints each profiled statement of the last save.
    static const int profile = qEnvironmentVariableIntValue("TARNIK_TRADE_SAVE_PROFILE");
    QStringList held;
    for (int i = 0; i < saves; ++i) {
        if (profile) {
            c->TraceCallback = nullptr;
            c->ExecuteDirect(QStringLiteral("SET profiling = 0"));
            c->ExecuteDirect(QStringLiteral("SET profiling_history_size = 100, profiling = 1"));
            c->TraceCallback = trace;
        }
        TBenchSale s(c.get(), positions, positions * qEnvironmentVariableIntValue(StationIndexVariable));
        QElapsedTimer t;
        t.start();
        if (s.ctrl.ApplyChanges(-1) != 0) {
            ++failures;
            std::printf("failed: %s\n", qPrintable(s.ctrl.FailureText));
        }
        endCall();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (profile) {
            c->TraceCallback = nullptr;
            c->ExecuteDirect(QStringLiteral("SET profiling = 0"));
            auto r = c->ExecuteQuery(QStringLiteral("SHOW PROFILES"));
            // The first series is held from its number's insert that went
            // in (the last insert before the series' user lock is let go;
            // a draw's inserts that met a held number waited before it) to
            // the commit.
            std::vector<std::pair<double, QString>> entries;
            for (int row = 0; r && row < r->RowCount(); ++row)
                entries.emplace_back(VarToStr(r->Value(row, 1)).replace(u',', u'.').toDouble() * 1000,
                                     VarToStr(r->Value(row, 2)).simplified());
            auto isTake = [](const QString &text) {
                return text.contains(QLatin1String("INSERT IGNORE INTO")) && text.contains(QLatin1String("numdok_taken"));
            };
            size_t first = entries.size(), last = entries.size();
            for (size_t k = 0; k < entries.size() && first == entries.size(); ++k)
                if (entries[k].second.startsWith(QLatin1String("DO RELEASE_LOCK")))
                    for (size_t b = k; b-- > 0;)
                        if (isTake(entries[b].second)) {
                            first = b;
                            break;
                        }
            for (size_t k = first; k < entries.size() && last == entries.size(); ++k)
                if (entries[k].second == QLatin1String("COMMIT"))
                    last = k;
            double inHeld = 0;
            for (size_t k = 0; k < entries.size(); ++k) {
                const bool holding = k >= first && k <= last && last < entries.size();
                if (holding)
                    inHeld += entries[k].first;
                if (profile == 2 && i == saves - 1)
                    std::printf("profile %7.3f ms %s %s\n", entries[k].first, holding ? "H" : " ",
                                qPrintable(entries[k].second.left(150)));
            }
            held << QString::number(inHeld, 'f', 3);
        }
        slowest = std::max(slowest, ms);
        own += ms / 1000;
        FreeOperDelta();
    }
    c->TraceCallback = nullptr;
    rusage cpu1{};
    getrusage(RUSAGE_SELF, &cpu1);
    const auto seconds = [](const rusage &u) {
        return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    };
    std::printf("slowest %.1f\nown %.3f\ncpu %.4f\nnumbers %s\nheld %s\n", slowest, own, seconds(cpu1) - seconds(cpu0),
                qPrintable(numbers.join(u' ')), qPrintable(held.join(u' ')));
    Services::Install<INumDokSupport>(nullptr);
    Services::Install<IRegKelt>(nullptr);
    Services::Install<IConnectSupport>(nullptr);
    return failures == 0 ? 0 : 1;
}

// The goods, the counterparty and both warehouses' stock rows the saves use.
void generateStock()
{
    GenerateSaleGoods(Goods, TSaleGoodsRates::One);
    // The transfers' receiving warehouse, each goods' stock row there.
    exec(QStringLiteral("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (2, 'Drugi', 'M2')"));
    exec(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) SELECT CONCAT('{G', seq, '}'), 2, 0 "
                        "FROM seq_1_to_%1")
             .arg(Goods));
    // The server numbers the saves by its kinds' masks (installNumbering
    // gives the program the same ones).
    exec(QStringLiteral("UPDATE operdoc SET mask = IF(rodzaj = 1, 'FV %N/%YYYY', 'WZ %N/%YYYY') WHERE rodzaj IN (1, 10)"));
}

}   // namespace

BENCHMARK(BM_Save10)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save200)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save2000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save5000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save2000Repeated)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Transfer200)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Transfer2000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stations)->Iterations(1)->Unit(benchmark::kMillisecond);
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
            generateStock();
            installNumbering();
            Services::Install<IRegKelt>(std::make_shared<TDRegKelt>());
        },
        [] {
            PrintBaseline(WriteBaseline);
            std::printf("A sale's positions all take the header's warehouse (the kind's completion of a "
                        "position), so positions in two warehouses are measured on a transfer (MM) from "
                        "warehouse 1 to warehouse 2.\n");
            for (const auto &[key, rounds] : g_saves) {
                const auto [kind, n, goods] = key;
                const char *name = kind == TransferKind.Kind ? "transfer" : "sale";
                std::printf("%s of %d positions over %d goods: the save sends %d statements, the raw write %d; "
                            "stored: %s\n",
                            name, n, std::min(n, goods), g_saveStatements[key], g_rawStatements[key],
                            qPrintable(g_stock[key]));
                const QByteArray what = QStringLiteral("save of a %1 of %2 positions over %3 goods")
                                            .arg(QLatin1String(name))
                                            .arg(n)
                                            .arg(std::min(n, goods))
                                            .toUtf8();
                PrintRatioRounds(what.constData(), rounds, n == 10 ? 3.0 : 2.0);
            }
            std::printf("%d headers:\n", Headers);
            PrintRatio("check REPLACE", "check indexed");
            PrintPlan("the check by the normalised column", IndexedCheck);
            PrintPlan("the check with REPLACE in WHERE", ReplaceCheck);
            printStations();
            if (g_raw)
                mysql_close(g_raw);
            Services::Install<INumDokSupport>(nullptr);
            Services::Install<IRegKelt>(nullptr);
        });
}
