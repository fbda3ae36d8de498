// The server's edit copy of a document: the time of one position's post
// (its change written, then "PO.AfterPost": the changed position
// recalculated, the VAT table and totals moved by it) in copies of 10, 500
// and 2 000 positions, which must stay flat; and the start of the copy of a
// 2 000-position document ("EDIT") and its apply, each in one transaction,
// against the same rows written raw (an INSERT ... SELECT of the positions
// and an UPDATE of them by key). Then stations saving new sales through the
// edit copy at once, each on a connection and logon session of its own:
// saves per second at 1, 10 and 50 stations, and 50 stations for 60 s with a
// random station's connection killed every few hundred milliseconds (every
// save whole or absent, no lock wait the server cannot see as a cycle).
// And the VAT table of a 2 000-position copy counted again from all its
// positions against the same rate sums in one statement.
// The save of a new document through the copy (its apply: "Apply" of a copy
// whose positions are entered) against the same rows written raw in batches
// in one transaction (the header, the positions in one INSERT, the stock rows
// of each warehouse in one UPDATE joined with the positions grouped by
// goods), interleaved: a sale from warehouse 1 and a transfer from warehouse
// 1 to 2 (a sale's positions all take the header's warehouse) of 10, 200,
// 2 000 and 5 000 positions (the 5 000 go round the 2 000 goods, and a sale of
// 2 000 positions goes round 800, so that stock rows are moved by several
// positions), and sales of 1..4 positions at 1, 10 and 50
// stations at once (the median apply against the median raw write at the
// same number of stations); goal within 3x for a save of 10 positions (its
// statements' fixed work), within 2x for the larger.
// EDIT_COPY_BENCH_PROFILE=1 prints the server's profile of the first apply
// of each kind of 10 positions.
// EDIT_COPY_BENCH_COMPARE_DIR=<a source tree, e.g. a worktree of an earlier
// commit> makes a second database with that tree's loader and the same goods,
// and the saves of new documents run on both in the same rounds (the two
// applies and the raw write in rotating order), each against the same raw
// writes, so a change of the server's routines is measured before and after
// in one run.

#include "BenchDatabase.h"
#include "BenchSupport.h"
#include "SaleGoodsBench.h"

#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include "db/SqlErrors.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QUuid>
#include <atomic>
#include <benchmark/benchmark.h>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

TSQLConnection *conn() { return TBenchDatabase::Connection(); }
QString auth() { return u'`' + TBenchDatabase::Name() + QStringLiteral("_auth`"); }
QString guid() { return QUuid::createUuid().toString().toUpper(); }
void exec(const QString &sql) { conn()->ExecuteDirect(sql); }

QString value(const QString &sql)
{
    auto r = conn()->ExecuteQuery(sql);
    return r && r->RowCount() > 0 ? VarToStr(r->Value(0, 0)) : QString();
}

// A new copy of an invoice with n positions, recalculated once; its GUID.
QString copyWith(int n)
{
    const QString g = guid();
    exec(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(g));
    exec(QStringLiteral("CALL Opng_E_init_set('', '%1', 1, -1, '', 4, '{K-1}', -1, 1, 0, -1, '', '', '', 0, '', '', '')")
             .arg(g));
    exec(QStringLiteral("INSERT INTO oppo_e (GUID, IdnOper_e, idnoper, IdnWZ, lp, IdnTowr, idnvat, ilosc, cenanet, rabat) "
                        "SELECT CONCAT('{', UUID(), '}'), '%1', '%1', '', seq, '{T-1}', IF(MOD(seq, 3) = 0, 16, 15), "
                        "1 + MOD(seq, 7), 2.5 + MOD(seq, 11), MOD(seq, 5) FROM seq_1_to_%2")
             .arg(g)
             .arg(n));
    exec(QStringLiteral("CALL opng_E_Let('PO.AfterPost', '%1', '', '')").arg(g));
    return g;
}

void postOne(benchmark::State &state, int n, const char *name)
{
    const QString g = copyWith(n);
    const QString pos = value(QStringLiteral("SELECT GUID FROM oppo_e WHERE IdnOper_e = '%1' AND lp = %2").arg(g).arg(n / 2 + 1));
    int q = 1;
    TimedRun(state, name, [&] {
        exec(QStringLiteral("UPDATE oppo_e SET ilosc = %1 WHERE GUID = '%2'").arg(++q % 9 + 1).arg(pos));
        exec(QStringLiteral("CALL opng_E_Let('PO.AfterPost', '%1', '', '')").arg(g));
    });
    exec(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '1')").arg(g));
}

void BM_Post10(benchmark::State &state) { postOne(state, 10, "post at 10"); }
void BM_Post500(benchmark::State &state) { postOne(state, 500, "post at 500"); }
void BM_Post2000(benchmark::State &state) { postOne(state, 2000, "post at 2000"); }

// A saved 2 000-position document.
QString &savedDocument()
{
    static QString g;
    if (g.isEmpty()) {
        g = copyWith(2000);
        exec(QStringLiteral("CALL opng_E_Let('Apply', '%1', '', '1')").arg(g));
        exec(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '1')").arg(g));
    }
    return g;
}

void BM_InitEdit2000(benchmark::State &state)
{
    const QString g = savedDocument();
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        exec(QStringLiteral("CALL Opng_E_init('EDIT', '%1', '', '', '')").arg(g));
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        exec(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '1')").arg(g));
        state.ResumeTiming();
    }
    BenchMillis()["init EDIT 2000"] = total / double(state.iterations());
}

void BM_RawCopy2000(benchmark::State &state)
{
    const QString g = savedDocument();
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS raw_copy LIKE oppo"));
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        exec(QStringLiteral("START TRANSACTION"));
        exec(QStringLiteral("INSERT INTO raw_copy SELECT * FROM oppo WHERE GUIDNg = '%1'").arg(g));
        exec(QStringLiteral("COMMIT"));
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        exec(QStringLiteral("DELETE FROM raw_copy"));
        state.ResumeTiming();
    }
    BenchMillis()["raw copy 2000"] = total / double(state.iterations());
}

void BM_Apply2000(benchmark::State &state)
{
    const QString g = savedDocument();
    exec(QStringLiteral("CALL Opng_E_init('EDIT', '%1', '', '', '')").arg(g));
    int q = 1;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        exec(QStringLiteral("UPDATE oppo_e SET ilosc = ilosc + %1 WHERE IdnOper_e = '%2' AND MOD(lp, 10) = 0").arg(++q % 2 ? 1 : -1).arg(g));
        exec(QStringLiteral("CALL opng_E_Let('PO.AfterPost', '%1', '', '')").arg(g));
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        exec(QStringLiteral("CALL opng_E_Let('Apply', '%1', '', '1')").arg(g));
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    BenchMillis()["apply 2000"] = total / double(state.iterations());
    exec(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '1')").arg(g));
}

void BM_RawUpdate2000(benchmark::State &state)
{
    const QString g = savedDocument();
    int q = 1;
    TimedRun(state, "raw update 2000", [&] {
        exec(QStringLiteral("START TRANSACTION"));
        // The header's totals move with its positions, so the document stays
        // whole and the stations' check counts only the program's saves.
        const int delta = ++q % 2 ? 1 : -1;
        exec(QStringLiteral("UPDATE oppo SET ilosc = ilosc + %1, wartnet = wartnet + %1 WHERE GUIDNg = '%2'")
                 .arg(delta)
                 .arg(g));
        exec(QStringLiteral("UPDATE opng SET netto = netto + %1 * ilepoz, brutto = brutto + %1 * ilepoz WHERE GUID = '%2'")
                 .arg(delta)
                 .arg(g));
        exec(QStringLiteral("COMMIT"));
    });
}

// The VAT table of a 2 000-position copy counted again from every position
// (its rate rows, their completion and the header's totals), against the
// same rate sums read in one statement; the rows must hold those sums.
QString &vatCopy()
{
    static QString g;
    if (g.isEmpty())
        g = copyWith(2000);
    return g;
}

QString oneStatementSums(const QString &g)
{
    return QStringLiteral("SELECT p.idnvat, SUM(ROUND(p.wartnet, 2)) AS netto, ROUND(SUM(ROUND(p.wartnet, 2)) * v.`VALUE`, 2) "
                          "AS vat FROM oppo_e p JOIN erp_vat v ON v.ID = p.idnvat WHERE p.IdnOper_e = '%1' GROUP BY p.idnvat")
        .arg(g);
}

void BM_VatTable2000(benchmark::State &state)
{
    const QString g = vatCopy();
    TimedRun(state, "VAT table 2000", [&] { exec(QStringLiteral("CALL _ng_e_totals('%1', 1)").arg(g)); });
}

void BM_VatSums2000(benchmark::State &state)
{
    const QString g = vatCopy();
    TimedRun(state, "VAT sums one statement", [&] { conn()->ExecuteQuery(oneStatementSums(g)); });
}

// Whether the copy's rate rows hold what the one statement sums.
QString vatRowsHoldTheSums()
{
    const QString g = vatCopy();
    const QString differing = value(QStringLiteral("SELECT COUNT(*) FROM (%1) s LEFT JOIN opng_vat_e r ON r.IdnOper_e = '%2' "
                                                   "AND r.idnvat = s.idnvat WHERE r.netto IS NULL OR r.netto <> s.netto OR "
                                                   "r.vat <> s.vat")
                                        .arg(oneStatementSums(g), g));
    const QString rates = value(QStringLiteral("SELECT COUNT(*) FROM opng_vat_e WHERE IdnOper_e = '%1' AND (netto <> 0 OR vat <> 0)")
                                    .arg(g));
    return QStringLiteral("VAT rows holding the one statement's sums: %1 (rates with amounts %2, differing %3)")
        .arg(differing == QLatin1String("0") ? QStringLiteral("yes") : QStringLiteral("NO"), rates, differing);
}

// ---------------------------------------------------------------- save against the raw write

// The goods the saves sell: each has a stock row in warehouses 1 and 2.
constexpr int SaveGoods = 2000;

struct TSaveKind {
    int Kind;
    int To;          // the receiving warehouse, 0 for none
    int Cover = 0;   // the goods the positions go round, 0 for all
    int goods() const { return Cover ? Cover : SaveGoods; }
};
constexpr TSaveKind SaleKind{1, 0}, TransferKind{9, 2};
// A sale whose goods repeat: 2 000 positions over 800 goods (each stock row
// moved by two or three positions), as the 5 000 go round the 2 000 goods.
constexpr TSaveKind RepeatedSaleKind{1, 0, 800};

std::map<std::tuple<int, int, int>, TRatioRounds> g_saves, g_savesCompared;   // kind, positions, goods
MYSQL *g_raw = nullptr;
const QString CompareDir = qEnvironmentVariable("EDIT_COPY_BENCH_COMPARE_DIR");
void fillDatabase(TSQLConnection *c, const QString &authName);

// The compared tree's database with the same goods on a connection of its
// own logged on as a session (nullptr without a compared tree).
TSQLConnection *comparedConnection()
{
    static TSQLConnection *c = []() -> TSQLConnection * {
        if (CompareDir.isEmpty())
            return nullptr;
        const QString name = TBenchDatabase::Name() + QStringLiteral("_cmp");
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(CompareDir + QStringLiteral("/scripts/db-create"), {name, QStringLiteral("--fresh")});
        if (!p.waitForFinished(300000) || p.exitCode() != 0)
            qFatal("db-create of %s: %s", qPrintable(CompareDir), p.readAll().constData());
        auto *conn = new TSQLConnection();
        conn->SetParams({QStringLiteral("User_Name=root"), QStringLiteral("Database=") + name,
                         QStringLiteral("Socket=") + QString::fromLocal8Bit(qgetenv("TARNIK_DB_SOCKET"))});
        conn->Open();
        fillDatabase(conn, u'`' + name + QStringLiteral("_auth`"));
        return conn;
    }();
    return c;
}

void dropComparedDatabase()
{
    if (CompareDir.isEmpty())
        return;
    QProcess p;
    p.start(CompareDir + QStringLiteral("/scripts/db-create"),
            {TBenchDatabase::Name() + QStringLiteral("_cmp"), QStringLiteral("--drop")});
    p.waitForFinished(300000);
}

// A key of a raw write's header, short enough for its positions' keys too.
QString rawKey()
{
    static std::atomic<int> next{0};
    return QStringLiteral("{R%1").arg(++next);
}

double secondsSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// One save of a new document of n positions through the copy on the
// connection: the copy made and its positions entered untimed, the apply
// timed, the copy dropped.
double applyOnce(TSQLConnection *c, int n, TSaveKind kind, int firstGoods = 0)
{
    const QString g = guid();
    c->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(g));
    c->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', %2, -1, '', 4, '{K-1}', -1, 1, 0, -1, '', '', '', 0, '', "
                                    "'', '')")
                         .arg(g)
                         .arg(kind.Kind));
    if (kind.To)
        c->ExecuteDirect(QStringLiteral("UPDATE opng_e SET DoMagazynu = %1 WHERE GUID = '%2'").arg(kind.To).arg(g));
    c->ExecuteDirect(QStringLiteral("INSERT INTO oppo_e (GUID, IdnOper_e, idnoper, IdnWZ, lp, IdnTowr, idnvat, ilosc, cenanet, "
                                    "rabat) SELECT CONCAT('{', UUID(), '}'), '%1', '%1', '', seq, CONCAT('{G', 1 + MOD(seq - 1 "
                                    "+ %3, %4), '}'), 15, 1, 10, 0 FROM seq_1_to_%2")
                         .arg(g)
                         .arg(n)
                         .arg(firstGoods)
                         .arg(kind.goods()));
    c->ExecuteDirect(QStringLiteral("CALL opng_E_Let('PO.AfterPost', '%1', '', '')").arg(g));
    // EDIT_COPY_BENCH_PROFILE=1: the server's profile of the first apply of
    // each kind and size of up to 10 positions (the statements of its
    // routines and triggers, the costliest first, and the time by stage).
    static std::set<std::pair<int, int>> profiled;
    const bool profile = qEnvironmentVariableIntValue("EDIT_COPY_BENCH_PROFILE") > 0 && n <= 10 &&
        profiled.insert({kind.Kind, n}).second;
    if (profile)
        c->ExecuteDirect(QStringLiteral("SET profiling_history_size = 100, profiling = 1"));
    const auto t0 = std::chrono::steady_clock::now();
    c->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Apply', '%1', '', '1')").arg(g));
    const double seconds = secondsSince(t0);
    if (profile) {
        c->ExecuteDirect(QStringLiteral("SET profiling = 0"));
        std::printf("profile of an apply of kind %d, %d positions (%.2f ms; the last 100 statements):\n", kind.Kind, n,
                    seconds * 1000);
        auto q = c->ExecuteQuery(QStringLiteral("SHOW PROFILES"));
        for (int row = 0; q && row < q->RowCount(); ++row)
            if (q->Value(row, 1).ToDouble() >= 0.0005)
                std::printf("  q%s %.3f ms %s\n", qPrintable(VarToStr(q->Value(row, 0))), q->Value(row, 1).ToDouble() * 1000,
                            qPrintable(VarToStr(q->Value(row, 2)).simplified().left(150)));
        auto st = c->ExecuteQuery(QStringLiteral(
            "SELECT STATE, ROUND(SUM(DURATION) * 1000, 3) AS ms, COUNT(*) FROM information_schema.PROFILING GROUP BY "
            "STATE ORDER BY ms DESC LIMIT 8"));
        for (int row = 0; st && row < st->RowCount(); ++row)
            std::printf("  stage %-30s %s ms x%s\n", qPrintable(VarToStr(st->Value(row, 0))),
                        qPrintable(VarToStr(st->Value(row, 1))), qPrintable(VarToStr(st->Value(row, 2))));
    }
    c->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '1')").arg(g));
    return seconds;
}

// The same document written raw in batches on the raw connection.
double rawOnce(MYSQL *m, int n, TSaveKind kind, int firstGoods = 0)
{
    const std::vector<QByteArray> statements = RawSaleStatements(rawKey(), QStringLiteral("}"), kind.Kind, kind.To, n,
                                                                 firstGoods, kind.goods(), QStringLiteral("{K-1}"));
    const auto t0 = std::chrono::steady_clock::now();
    TBenchDatabase::RawBatchedWrite(m, statements);
    return secondsSince(t0);
}

void runSaves(benchmark::State &state, int n, int rounds, TSaveKind kind)
{
    if (!g_raw)
        g_raw = TBenchDatabase::RawConnectOrFail();
    TSQLConnection *compared = comparedConnection();
    for (auto _ : state) {
        if (!compared) {
            g_saves[{kind.Kind, n, kind.goods()}] = RatioRounds(
                rounds, [n, kind] { return applyOnce(conn(), n, kind); },
                [n, kind] { return rawOnce(g_raw, n, kind); });
            continue;
        }
        // This tree's apply, the compared tree's and the raw write, in an
        // order that rotates from round to round; each apply against the
        // raw write of its round.
        TRatioRounds mine, theirs;
        for (int round = 0; round < rounds; ++round) {
            double a = 0, b = 0, raw = 0;
            for (int k = 0; k < 3; ++k)
                switch ((k + round) % 3) {
                case 0: a = applyOnce(conn(), n, kind); break;
                case 1: b = applyOnce(compared, n, kind); break;
                default: raw = rawOnce(g_raw, n, kind); break;
                }
            mine.Contender.push_back(a);
            theirs.Contender.push_back(b);
            mine.Baseline.push_back(raw);
            theirs.Baseline.push_back(raw);
            mine.Ratios.push_back(raw > 0 ? a / raw : 0);
            theirs.Ratios.push_back(raw > 0 ? b / raw : 0);
        }
        g_saves[{kind.Kind, n, kind.goods()}] = mine;
        g_savesCompared[{kind.Kind, n, kind.goods()}] = theirs;
    }
}

void BM_Save10(benchmark::State &s) { runSaves(s, 10, 15, SaleKind); }
void BM_Save200(benchmark::State &s) { runSaves(s, 200, 7, SaleKind); }
void BM_Save2000(benchmark::State &s) { runSaves(s, 2000, 5, SaleKind); }
void BM_Save5000(benchmark::State &s) { runSaves(s, 5000, 3, SaleKind); }
void BM_Save2000Repeated(benchmark::State &s) { runSaves(s, 2000, 5, RepeatedSaleKind); }
void BM_Transfer10(benchmark::State &s) { runSaves(s, 10, 15, TransferKind); }
void BM_Transfer200(benchmark::State &s) { runSaves(s, 200, 7, TransferKind); }
void BM_Transfer2000(benchmark::State &s) { runSaves(s, 2000, 5, TransferKind); }
void BM_Transfer5000(benchmark::State &s) { runSaves(s, 5000, 3, TransferKind); }

// The stations' account: the administrator's own may hold few connections.
QString stationUser() { return TBenchDatabase::Name() + QStringLiteral("_st"); }

// A station: a connection of its own logged on as a session.
std::unique_ptr<TSQLConnection> station(int n)
{
    auto c = std::make_unique<TSQLConnection>();
    c->SetParams({QStringLiteral("User_Name=") + stationUser(), QStringLiteral("Password=Stacja.Testowa.1"),
                  QStringLiteral("Database=") + TBenchDatabase::Name(),
                  QStringLiteral("Socket=") + QString::fromLocal8Bit(qgetenv("TARNIK_DB_SOCKET"))});
    c->Open();
    c->ExecuteDirect(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, "
                                    "login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), "
                                    "'LOGGED', '{P-S%2}', 'st%2', _sys_now())")
                         .arg(auth())
                         .arg(n));
    return c;
}

struct TStationsRun {
    std::atomic<int> saves{0}, kills{0}, failures{0}, deadlocks{0};
    std::atomic<qint64> slowestMs{0};
    QMutex lock;
    QStringList errors;
    std::vector<double> applies;   // seconds of each apply (under lock)
};

// A station's sale: k positions, each goods {T-S<goods>} and its quantity.
struct TStationSale {
    std::vector<std::pair<int, int>> Positions;
};

TStationSale stationSale(QRandomGenerator &rnd)
{
    TStationSale sale;
    for (int i = 0, k = 1 + int(rnd.bounded(4)); i < k; ++i)
        sale.Positions.emplace_back(int(rnd.bounded(6)), 1 + int(rnd.bounded(5)));
    return sale;
}

// n stations saving new sales of 1..4 positions of 6 goods for the given
// seconds (start, positions, apply, drop of the copy); with kill, a killer
// ends a random station's connection every 150..450 ms.
void runStations(TStationsRun &run, int n, int seconds, bool kill)
{
    std::atomic<bool> stop{false};
    std::vector<std::atomic<quint64>> ids(static_cast<size_t>(n));
    std::vector<std::thread> threads;
    for (int s = 0; s < n; ++s)
        threads.emplace_back([&, s] {
            QRandomGenerator rnd(quint32(s + 1));
            while (!stop) {
                try {
                    auto c = station(s);
                    ids[size_t(s)] = c->ConnectionId();
                    while (!stop) {
                        const QString g = guid();
                        c->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(g));
                        c->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', 1, -1, '', 4, '{K-1}', -1, 1, 0, -1, "
                                                        "'', '', '', 0, '', '', '')")
                                             .arg(g));
                        for (const auto &[goods, quantity] : stationSale(rnd).Positions)
                            c->ExecuteDirect(QStringLiteral("CALL oppo_E_Let_Insert('IdnTowr.E', @p, '%1', '{T-S%2}', '%3', "
                                                            "'2.50', '', '', '', '')")
                                                 .arg(g)
                                                 .arg(goods)
                                                 .arg(quantity));
                        QElapsedTimer t;
                        t.start();
                        c->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Apply', '%1', '', '1')").arg(g));
                        const qint64 ns = t.nsecsElapsed();
                        run.slowestMs = std::max<qint64>(run.slowestMs, ns / 1000000);
                        ++run.saves;
                        {
                            QMutexLocker l(&run.lock);
                            run.applies.push_back(double(ns) / 1e9);
                        }
                        c->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '1')").arg(g));
                    }
                } catch (const ESQLError &e) {
                    if (e.ErrorCode() == 1213) {
                        ++run.deadlocks;
                    } else if (!kill ||
                               (ClassifySqlError(e.ErrorCode()) != TSqlErrorClass::LostConnection && e.ErrorCode() != 1927)) {
                        ++run.failures;
                        QMutexLocker l(&run.lock);
                        if (run.errors.size() < 10)
                            run.errors << QStringLiteral("%1 %2").arg(e.ErrorCode()).arg(e.Message());
                    }
                }
                ids[size_t(s)] = 0;
            }
        });
    if (kill)
        threads.emplace_back([&] {
            QRandomGenerator rnd(99);
            while (!stop) {
                QThread::msleep(150 + rnd.bounded(300));
                if (const quint64 id = ids[size_t(rnd.bounded(n))]; id != 0) {
                    try {
                        TSQLConnection c;
                        c.SetParams({QStringLiteral("User_Name=root"),
                                     QStringLiteral("Socket=") + QString::fromLocal8Bit(qgetenv("TARNIK_DB_SOCKET"))});
                        c.Open();
                        c.ExecuteDirect(QStringLiteral("KILL CONNECTION %1").arg(id));
                        ++run.kills;
                    } catch (const std::exception &) {
                    }
                }
            }
        });
    QThread::sleep(seconds);
    stop = true;
    for (auto &t : threads)
        t.join();
}

// n stations writing the same sales raw in batches (header, positions in one
// INSERT, the stock rows in one UPDATE joined with the positions grouped by
// goods, the commit), each on a raw connection of its own, for the given
// seconds: each write's seconds.
std::vector<double> runRawStations(int n, int seconds)
{
    std::atomic<bool> stop{false};
    QMutex lock;
    std::vector<double> writes;
    std::vector<std::thread> threads;
    for (int s = 0; s < n; ++s)
        threads.emplace_back([&, s] {
            MYSQL *m = TBenchDatabase::RawConnectOrFail();
            QRandomGenerator rnd(quint32(s + 1));
            while (!stop) {
                const TStationSale sale = stationSale(rnd);
                const QString key = rawKey();
                QStringList rows;
                double net = 0;
                int lp = 0;
                for (const auto &[goods, quantity] : sale.Positions) {
                    rows << QStringLiteral("('%1-%2}', '%1}', %2, 1, '{T-S%3}', 'S%3', %4, 2.5, 15, %5, %6, %7, 1, 0)")
                                .arg(key)
                                .arg(++lp)
                                .arg(goods)
                                .arg(quantity)
                                .arg(2.5 * quantity)
                                .arg(0.575 * quantity)
                                .arg(3.075 * quantity);
                    net += 2.5 * quantity;
                }
                const std::vector<QByteArray> statements = {
                    QStringLiteral("INSERT INTO opng (GUID, rodzaj, nrdokfin, nrdokmag, kontrGUID, platnikGUID, ZMagazynu, "
                                   "datawystaw, netto, vat, brutto) VALUES ('%1}', 1, '%1}', '%1}', '{K-1}', '{K-1}', 1, "
                                   "CURDATE(), %2, %3, %4)")
                        .arg(key)
                        .arg(net)
                        .arg(net * 0.23)
                        .arg(net * 1.23)
                        .toUtf8(),
                    (QStringLiteral("INSERT INTO oppo (GUID, GUIDNg, lp, rodzaj, IdnTowr, towrsymb, ilosc, cenanet, idnvat, "
                                    "wartnet, wartvat, wartbrt, zmagazynu, domagazynu) VALUES ") +
                     rows.join(u','))
                        .toUtf8(),
                    QStringLiteral("UPDATE (SELECT IdnTowr, SUM(ilosc) AS q FROM oppo WHERE GUIDNg = '%1}' GROUP BY "
                                   "IdnTowr) p STRAIGHT_JOIN TowrPo t ON t.IdnTowr = p.IdnTowr AND t.Magazyn = 1 SET "
                                   "t.ilosc = t.ilosc - p.q")
                        .arg(key)
                        .toUtf8()};
                const auto t0 = std::chrono::steady_clock::now();
                TBenchDatabase::RawBatchedWrite(m, statements);
                const double took = secondsSince(t0);
                QMutexLocker l(&lock);
                writes.push_back(took);
            }
            mysql_close(m);
        });
    QThread::sleep(seconds);
    stop = true;
    for (auto &t : threads)
        t.join();
    return writes;
}

// Whether every saved sale is whole and both series run 1..n.
QString wholeAndNumbered()
{
    const QString broken = value(QStringLiteral(
        "SELECT COUNT(*) FROM opng h WHERE h.kontrGUID = '{K-1}' AND h.nrdokfin LIKE 'S %' AND (h.ilepoz <> (SELECT COUNT(*) "
        "FROM oppo o WHERE o.GUIDNg = h.GUID) OR h.netto <> (SELECT IFNULL(SUM(o.wartnet), 0) FROM oppo o WHERE o.GUIDNg = "
        "h.GUID) OR h.nrdokmag = '')"));
    const QString fin = value(QStringLiteral(
        "SELECT CONCAT(COUNT(*), '/', COUNT(DISTINCT nrdokfin), '/', MAX(CAST(SUBSTRING(nrdokfin, 3) AS INT))) FROM opng WHERE "
        "nrdokfin LIKE 'S %'"));
    const QString mag = value(QStringLiteral(
        "SELECT CONCAT(COUNT(*), '/', COUNT(DISTINCT nrdokmag), '/', MAX(CAST(SUBSTRING(nrdokmag, 3) AS INT))) FROM opng WHERE "
        "nrdokmag LIKE 'W %'"));
    return QStringLiteral("broken %1, sales numbers (count/distinct/last) %2, warehouse numbers %3").arg(broken, fin, mag);
}

void stations(benchmark::State &state, int n, int seconds, bool kill)
{
    for (auto _ : state) {
        TStationsRun run;
        runStations(run, n, seconds, kill);
        std::printf("%2d stations%s, %d s: %d saves, %.1f saves/s, slowest apply %lld ms, %d deadlocks found at once, "
                    "%d other failures%s\n",
                    n, kill ? " with kills" : "", seconds, int(run.saves), double(run.saves) / seconds,
                    qlonglong(run.slowestMs), int(run.deadlocks), int(run.failures),
                    kill ? qPrintable(QStringLiteral(", %1 kills").arg(run.kills)) : "");
        for (const QString &e : run.errors)
            std::printf("  %s\n", qPrintable(e));
        std::printf("  %s\n", qPrintable(wholeAndNumbered()));
    }
}

// The stations' applies against the same sales written raw by as many
// stations, in alternating rounds: the ratio of the median apply to the
// median raw write of each round.
std::map<int, TRatioRounds> g_stationRatios;

void stationsAgainstRaw(benchmark::State &state, int n)
{
    constexpr int Rounds = 3, Seconds = 4;
    for (auto _ : state) {
        TRatioRounds r;
        std::vector<double> allApplies;
        TStationsRun total;
        for (int round = 0; round < Rounds; ++round) {
            TStationsRun run;
            std::vector<double> raw;
            if (round % 2 == 0) {
                runStations(run, n, Seconds, false);
                raw = runRawStations(n, Seconds);
            } else {
                raw = runRawStations(n, Seconds);
                runStations(run, n, Seconds, false);
            }
            const double a = Median(run.applies), b = Median(raw);
            r.Contender.push_back(a);
            r.Baseline.push_back(b);
            r.Ratios.push_back(b > 0 ? a / b : 0);
            total.saves += run.saves;
            total.deadlocks += run.deadlocks;
            total.failures += run.failures;
            total.slowestMs = std::max<qint64>(total.slowestMs, run.slowestMs);
            for (const QString &e : run.errors)
                if (total.errors.size() < 10)
                    total.errors << e;
        }
        g_stationRatios[n] = r;
        std::printf("%2d stations, %d x %d s: %d saves, %.1f saves/s, slowest apply %lld ms, %d deadlocks found at once, "
                    "%d other failures\n",
                    n, Rounds, Seconds, int(total.saves), double(total.saves) / (Rounds * Seconds),
                    qlonglong(total.slowestMs), int(total.deadlocks), int(total.failures));
        for (const QString &e : total.errors)
            std::printf("  %s\n", qPrintable(e));
        std::printf("  %s\n", qPrintable(wholeAndNumbered()));
    }
}

void BM_Stations1(benchmark::State &state) { stationsAgainstRaw(state, 1); }
void BM_Stations10(benchmark::State &state) { stationsAgainstRaw(state, 10); }
void BM_Stations50(benchmark::State &state) { stationsAgainstRaw(state, 50); }
void BM_Stations50Kills(benchmark::State &state) { stations(state, 50, 60, true); }

BENCHMARK(BM_Post10)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_Post500)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_Post2000)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_InitEdit2000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawCopy2000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Apply2000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawUpdate2000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VatTable2000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_VatSums2000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Save10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Save200)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Save2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Save5000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Save2000Repeated)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Transfer10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Transfer200)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Transfer2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Transfer5000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Stations1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Stations10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Stations50)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Stations50Kills)->Unit(benchmark::kMillisecond)->Iterations(1);

// The goods, stock, counterparty and numbering the measured documents use,
// with the connection logged on as a session, as a station's is.
void fillDatabase(TSQLConnection *c, const QString &authName)
{
    c->ExecuteDirect(
        QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{K-1}', 'ODBIORCA', 'Odbiorca')"));
    c->ExecuteDirect(
        QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('{T-1}', 'TOWAR', 'Towar', 15)"));
    c->ExecuteDirect(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{T-1}', 1, 1000000000)"));
    // The benchmark's connection is a logged session, as a station's is.
    c->ExecuteDirect(
        QStringLiteral(
            "INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, login, "
            "last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), 'LOGGED', '{P-1}', "
            "'bench', _sys_now())")
            .arg(authName));
    // The stations' goods, stock and numbering: sales "S n" with warehouse documents "W n".
    c->ExecuteDirect(QStringLiteral(
        "INSERT INTO TowrNg (GUID, symbol, nazwa, vat) SELECT CONCAT('{T-S', seq, '}'), CONCAT('S', seq), "
        "CONCAT('Towar ', seq), 15 FROM seq_0_to_5"));
    c->ExecuteDirect(QStringLiteral(
        "INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) SELECT CONCAT('{T-S', seq, '}'), 1, 100000000 FROM "
        "seq_0_to_5"));
    // The saves' goods, each with its stock row in warehouses 1 and 2.
    c->ExecuteDirect(QStringLiteral("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (2, 'Drugi', 'M2')"));
    c->ExecuteDirect(
        QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) SELECT CONCAT('{G', seq, '}'), CONCAT('G', seq), "
                       "CONCAT('Towar G', seq), 15 FROM seq_1_to_%1")
            .arg(SaveGoods));
    c->ExecuteDirect(
        QStringLiteral(
            "INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) SELECT CONCAT('{G', g.seq, '}'), m.seq, 1000000000 "
            "FROM seq_1_to_%1 g JOIN seq_1_to_2 m")
            .arg(SaveGoods));
    c->ExecuteDirect(QStringLiteral("UPDATE operdoc SET mask = 'S %N' WHERE rodzaj = 1"));
    c->ExecuteDirect(QStringLiteral("UPDATE operdoc SET mask = 'W %N' WHERE rodzaj = 10"));
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TBenchDatabase::CreateWithLoader("bench_edit_copy", {QStringLiteral("--fresh")});
    fillDatabase(conn(), auth());
    exec(QStringLiteral("CREATE OR REPLACE USER '%1'@'localhost' IDENTIFIED BY 'Stacja.Testowa.1' WITH "
                        "MAX_USER_CONNECTIONS 200")
             .arg(stationUser()));
    exec(QStringLiteral("GRANT ALL PRIVILEGES ON `%1`.* TO '%2'@'localhost'").arg(TBenchDatabase::Name(), stationUser()));
    exec(QStringLiteral("GRANT ALL PRIVILEGES ON %1.* TO '%2'@'localhost'").arg(auth(), stationUser()));
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n");
    PrintLoad();
    PrintRatio("post at 500", "post at 10");
    PrintRatio("post at 2000", "post at 10");
    PrintRatio("init EDIT 2000", "raw copy 2000");
    PrintRatio("apply 2000", "raw update 2000");
    PrintRatio("VAT table 2000", "VAT sums one statement");
    if (BenchMillis().count("VAT table 2000"))
        std::printf("%s\n", qPrintable(vatRowsHoldTheSums()));
    PrintBaseline(WriteBaseline);
    std::printf("The save is the copy's apply of a new document whose positions are entered; a sale's positions all "
                "take the header's warehouse, so positions in two warehouses are measured on a transfer (MM) from "
                "warehouse 1 to warehouse 2.\n");
    for (const auto &[key, rounds] : g_saves) {
        const auto [kind, n, goods] = key;
        const QByteArray what = QStringLiteral("save of a %1 of %2 positions over %3 goods")
                                    .arg(kind == TransferKind.Kind ? QStringLiteral("transfer") : QStringLiteral("sale"))
                                    .arg(n)
                                    .arg(std::min(n, goods))
                                    .toUtf8();
        // Small saves within 3x (their statements' fixed work), the larger within 2x.
        PrintRatioRounds(what.constData(), rounds, n <= 10 ? 3.0 : 2.0);
    }
    for (const auto &[key, rounds] : g_savesCompared) {
        const auto [kind, n, goods] = key;
        const QByteArray what =
            QStringLiteral("compared tree: %1 of %2 over %3 goods")
                .arg(kind == TransferKind.Kind ? QStringLiteral("transfer") : QStringLiteral("sale"))
                .arg(n)
                .arg(std::min(n, goods))
                .toUtf8();
        PrintRatioRounds(what.constData(), rounds, 2.0);
    }
    for (const auto &[n, rounds] : g_stationRatios) {
        const QByteArray what = QStringLiteral("apply at %1 stations").arg(n).toUtf8();
        PrintRatioRounds(what.constData(), rounds, 2.0);
    }
    if (g_raw)
        mysql_close(g_raw);
    exec(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(stationUser()));
    dropComparedDatabase();
    TBenchDatabase::DropWithLoader();
    benchmark::Shutdown();
    return 0;
}
