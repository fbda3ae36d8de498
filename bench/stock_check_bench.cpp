// The stock check and write-back of a document's positions:
//  - a new issue document of 1 000 and of 5 000 positions over as many goods
//    in two warehouses: the check (loading the stock rows, the walk, the
//    shortage decision) and the write-back (stock rows, then the positions
//    applied), each with its statements, against the same stock updates
//    sent raw in one transaction;
//  - two stations saving documents of 200 positions on the same goods at
//    once, five rounds: results, the stock after (no lost update) and the
//    server's row-lock waits; then both issuing the last 5 units of one goods.

#include "PartiesBench.h"

#include "goods/delta/D_OperDelta.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "db/TransactionGuard.h"
#include "services/ScriptedScreenApplication.h"

#include <QCoreApplication>
#include <atomic>
#include <thread>

namespace {

constexpr int Goods = 5000;
constexpr double Plenty = 1000000;

TSQLConnection *connection() { return TBenchDatabase::Connection(); }
void exec(const QString &sql) { connection()->ExecuteDirect(sql); }
QString value(TSQLConnection *c, const QString &sql)
{
    auto r = c->ExecuteQuery(sql);
    return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
}

void generate()
{
    exec(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) SELECT CONCAT('{G', g.seq, '}'), w.seq, %1 FROM "
                        "seq_1_to_%2 g, seq_1_to_2 w")
             .arg(Plenty)
             .arg(Goods));
}

struct TDocument {
    std::unique_ptr<TClientDataSet> Header;
    std::unique_ptr<TTervoSQLClientDataSet> Positions;
};

// A new issue document of n positions, goods from the first, alternating
// between warehouses 1 and 2.
TDocument document(TSQLConnection *c, const QString &key, int n, int first = 1, double quantity = 1)
{
    TDocument d;
    d.Header = std::make_unique<TClientDataSet>();
    for (const char *f : {"idn", "rodzaj", "zmagazynu", "domagazynu", "Tymczasowa", "FVRUdoWZ"})
        d.Header->FieldDefs().Add(QString::fromLatin1(f), ftInteger);
    d.Header->CreateDataSet();
    d.Header->AppendRecord({Variant(0), Variant(10), Variant(1), Variant(0), Variant(0), Variant(0)});
    d.Positions = std::make_unique<TTervoSQLClientDataSet>();
    d.Positions->SetSQLConnection(c);
    d.Positions->SetCommandText(QStringLiteral("SELECT GUID, GUIDNg, lp, rodzaj, IdnTowr, towrnazwa, towrsymb, usluga, "
                                               "tymczasowa, zmagazynu, domagazynu, ilosc, iloscdo FROM oppo WHERE GUIDNg "
                                               "= '%1'")
                                    .arg(key));
    d.Positions->SetUpdateMode(upWhereKeyOnly);
    d.Positions->Open();
    for (int i = 0; i < d.Positions->FieldCount(); ++i) {
        TField *f = d.Positions->Fields()[i];
        f->SetProviderFlags(f->FieldName() == u"GUID" ? DefaultProviderFlags | pfInKey : DefaultProviderFlags);
    }
    for (int i = 0; i < n; ++i) {
        const int g = first + i;
        d.Positions->AppendRecord({Variant(QStringLiteral("%1-%2").arg(key).arg(i)), Variant(key), Variant(i + 1),
                                   Variant(10), Variant(QStringLiteral("{G%1}").arg(g)),
                                   Variant(QStringLiteral("Towar %1").arg(g)), Variant(QStringLiteral("T%1").arg(g)),
                                   Variant(0), Variant(0), Variant(1 + i % 2), Variant(0), Variant(quantity),
                                   Variant(0)});
    }
    return d;
}

int g_checkStatements = 0, g_writeStatements = 0;

void runDocument(benchmark::State &state, int n, const char *checkName, const char *stockName,
                 const char *writeName)
{
    double check = 0, stock = 0, write = 0;
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    for (auto _ : state) {
        TDocument d = document(connection(), QStringLiteral("B%1").arg(n), n);
        TDOperDelta delta;
        delta.SetHeader(d.Header.get());
        delta.SetPositions(d.Positions.get());
        auto t0 = Clock::now();
        if (delta.CheckDocument(false, true) != 0)
            state.SkipWithError("the check failed");
        auto t1 = Clock::now();
        g_checkStatements = delta.StatementCount();
        {
            // The stock rows alone, the same changes as the raw updates.
            TTransactionGuard transaction(*connection());
            const auto s0 = Clock::now();
            if (delta.WriteStockRows(true) != 0)
                state.SkipWithError("the stock rows were refused");
            stock += ms(s0, Clock::now());
            transaction.Rollback();
        }
        TTransactionGuard transaction(*connection());
        const int before = delta.StatementCount();
        auto t2 = Clock::now();
        if (delta.WriteBack() != 0)
            state.SkipWithError("the write-back failed");
        auto t3 = Clock::now();
        g_writeStatements = delta.StatementCount() - before;
        check += ms(t0, t1);
        write += ms(t2, t3);
        transaction.Rollback();
    }
    BenchMillis()[checkName] = check / double(state.iterations());
    BenchMillis()[stockName] = stock / double(state.iterations());
    BenchMillis()[writeName] = write / double(state.iterations());
    std::printf("%d positions: check %d statements, write-back %d statements (+ the positions' apply)\n", n,
                g_checkStatements, g_writeStatements);
}

void runRaw(benchmark::State &state, int n, const char *name)
{
    QStringList updates;
    for (int i = 0; i < n; ++i)
        updates << QStringLiteral("UPDATE TowrPo SET ilosc = ilosc - 1 WHERE IdnTowr = '{G%1}' AND Magazyn = %2")
                       .arg(1 + i)
                       .arg(1 + i % 2);
    double total = 0;
    for (auto _ : state) {
        TTransactionGuard transaction(*connection());
        const auto t0 = std::chrono::steady_clock::now();
        for (const QString &u : updates)
            connection()->ExecuteDirect(u);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        transaction.Rollback();
    }
    BenchMillis()[name] = total / double(state.iterations());
}

void BM_Check1000(benchmark::State &state)
{
    runDocument(state, 1000, "check 1000", "stock rows 1000", "write-back 1000");
}
void BM_Check5000(benchmark::State &state)
{
    runDocument(state, 5000, "check 5000", "stock rows 5000", "write-back 5000");
}
void BM_Raw1000(benchmark::State &state) { runRaw(state, 1000, "raw updates 1000"); }
void BM_Raw5000(benchmark::State &state) { runRaw(state, 5000, "raw updates 5000"); }

// ---------------------------------------------------------------- two stations

struct TStation {
    std::unique_ptr<TSQLConnection> Connection;
    std::vector<int> Results;
};

std::unique_ptr<TSQLConnection> openConnection()
{
    auto c = std::make_unique<TSQLConnection>();
    c->SetParams(connection()->Params());
    c->Open();
    return c;
}

int saveOn(TSQLConnection *c, const QString &key, int n, int first, double quantity)
{
    TDocument d = document(c, key, n, first, quantity);
    TDOperDelta delta;
    delta.SetConnection(c);
    delta.SetHeader(d.Header.get());
    delta.SetPositions(d.Positions.get());
    delta.ShowReportDialog = [](TDOperDelta &) { return false; };
    TTransactionGuard transaction(*c);
    const int r = delta.CheckDocument(true, true);
    if (r == 0)
        transaction.Commit();
    return r;
}

QString g_twoStations;

void BM_TwoStations(benchmark::State &state)
{
    constexpr int Rounds = 5, Positions = 200;
    const double before = value(connection(), QStringLiteral("SELECT SUM(ilosc) FROM TowrPo WHERE Magazyn IN (1, 2) "
                                                             "AND IdnTowr IN (SELECT CONCAT('{G', seq, '}') FROM "
                                                             "seq_1_to_200)"))
                              .toDouble();
    const int waits0 = value(connection(), QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                                                          "WHERE VARIABLE_NAME = 'INNODB_ROW_LOCK_WAITS'"))
                           .toInt();
    const int time0 = value(connection(), QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                                                         "WHERE VARIABLE_NAME = 'INNODB_ROW_LOCK_TIME'"))
                          .toInt();
    TStation a, b;
    a.Connection = openConnection();
    b.Connection = openConnection();
    TimedRun(state, "two stations, 5 rounds", [&] {
        for (int round = 0; round < Rounds; ++round) {
            std::thread other([&] {
                b.Results.push_back(saveOn(b.Connection.get(), QStringLiteral("SB%1").arg(round), Positions, 1, 1));
            });
            a.Results.push_back(saveOn(a.Connection.get(), QStringLiteral("SA%1").arg(round), Positions, 1, 1));
            other.join();
        }
    });
    const double after = value(connection(), QStringLiteral("SELECT SUM(ilosc) FROM TowrPo WHERE Magazyn IN (1, 2) "
                                                            "AND IdnTowr IN (SELECT CONCAT('{G', seq, '}') FROM "
                                                            "seq_1_to_200)"))
                             .toDouble();
    const int waits = value(connection(), QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                                                         "WHERE VARIABLE_NAME = 'INNODB_ROW_LOCK_WAITS'"))
                          .toInt() -
                      waits0;
    const int lockTime = value(connection(), QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                                                            "WHERE VARIABLE_NAME = 'INNODB_ROW_LOCK_TIME'"))
                             .toInt() -
                         time0;
    int saved = 0;
    QStringList results;
    for (const auto *s : {&a, &b})
        for (int r : s->Results) {
            saved += r == 0 ? 1 : 0;
            results << QString::number(r);
        }
    g_twoStations = QStringLiteral("two stations, %1 rounds of %2 positions each: results %3; documents saved %4, stock "
                                   "fell by %5 (expected %6); row-lock waits %7, %8 ms waited")
                        .arg(Rounds)
                        .arg(Positions)
                        .arg(results.join(u' '))
                        .arg(saved)
                        .arg(before - after)
                        .arg(saved * Positions)
                        .arg(waits)
                        .arg(lockTime);
}

QString g_lastUnits;

void BM_LastUnits(benchmark::State &state)
{
    exec(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{LAST}', 1, 5)"));
    auto a = openConnection(), b = openConnection();
    int ra = 0, rb = 0;
    TimedRun(state, "last 5 units, two stations", [&] {
        auto one = [](TSQLConnection *c, const QString &key) {
            TDocument d;
            d = document(c, key, 0);
            d.Positions->AppendRecord({Variant(key + QStringLiteral("-0")), Variant(key), Variant(1), Variant(10),
                                       Variant(QStringLiteral("{LAST}")), Variant(QStringLiteral("Ostatni")),
                                       Variant(QStringLiteral("L")), Variant(0), Variant(0), Variant(1), Variant(0),
                                       Variant(5), Variant(0)});
            TDOperDelta delta;
            delta.SetConnection(c);
            delta.SetHeader(d.Header.get());
            delta.SetPositions(d.Positions.get());
            delta.ShowReportDialog = [](TDOperDelta &) { return false; };
            TTransactionGuard transaction(*c);
            const int r = delta.CheckDocument(true, true);
            if (r == 0)
                transaction.Commit();
            return r;
        };
        std::thread other([&] { rb = one(b.get(), QStringLiteral("LB")); });
        ra = one(a.get(), QStringLiteral("LA"));
        other.join();
    });
    g_lastUnits = QStringLiteral("last 5 units issued by two stations at once: results %1 and %2, stock after %3")
                      .arg(ra)
                      .arg(rb)
                      .arg(value(connection(), QStringLiteral("SELECT ilosc FROM TowrPo WHERE IdnTowr = '{LAST}'")));
}

BENCHMARK(BM_Check1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Raw1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Check5000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Raw5000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_TwoStations)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LastUnits)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Refusals are reported through the screen service; nothing is shown here.
    Services::Install<TScreenApplication>(std::make_shared<TScriptedScreenApplication>());
    return RunOnLoadedDatabase(argc, argv, "bench_stock_check", generate, [] {
        std::printf("%d goods in 2 warehouses\n", Goods);
        PrintRatio("check 1000", "raw updates 1000");
        PrintRatio("stock rows 1000", "raw updates 1000");
        PrintRatio("write-back 1000", "raw updates 1000");
        PrintRatio("check 5000", "raw updates 5000");
        PrintRatio("stock rows 5000", "raw updates 5000");
        PrintRatio("write-back 5000", "raw updates 5000");
        std::printf("%s\n%s\n", g_twoStations.toLocal8Bit().constData(), g_lastUnits.toLocal8Bit().constData());
    });
}
