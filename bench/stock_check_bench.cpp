// The stock check and write-back of a document's positions:
//  - a new issue document of 1 000 and of 5 000 positions over as many goods
//    in two warehouses: the check (loading the stock rows, the walk, the
//    shortage decision) and the write-back (stock rows, then the positions
//    applied, committed), with their statements, interleaved with the same
//    rows written raw in batches in one transaction (the positions in one
//    INSERT, the stock rows of both warehouses in one UPDATE joined with the
//    positions grouped by goods and warehouse); goal: within 2x;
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
#include <map>
#include <thread>

namespace {

// The largest document takes goods 1 to n, so this must not be smaller than its position count: a
// position past the last goods would have no stock row. BM_Document5000 uses each goods exactly
// once.
constexpr int Goods = 5000;
// The stock each row starts with. A saved or raw document takes one unit from a row, so the few
// rounds here stay far from a shortage and the check measures the passing case.
constexpr double Plenty = 1000000;

TSQLConnection *connection() { return TBenchDatabase::Connection(); }
void exec(const QString &sql) { connection()->ExecuteDirect(sql); }
QString value(TSQLConnection *c, const QString &sql)
{
    auto r = c->ExecuteQuery(sql);
    return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
}

// The cross join of the two sequence tables gives every goods a row in both warehouses, 5000 * 2 =
// 10 000 rows, so a position finds its row whichever warehouse it falls to.
void generate()
{
    exec(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) SELECT CONCAT('{G', g.seq, '}'), w.seq, %1 FROM "
                        "seq_1_to_%2 g, seq_1_to_2 w")
             .arg(Plenty)
             .arg(Goods));
}

// Owns both data sets, while TDOperDelta is handed plain pointers to them. Declare the document
// before the delta, so that it is destroyed after it.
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
    // The values follow the order of the field names above: kind 10, issued from warehouse 1, no
    // receiving warehouse, the other fields 0.
    d.Header->AppendRecord({Variant(0), Variant(10), Variant(1), Variant(0), Variant(0), Variant(0)});
    d.Positions = std::make_unique<TTervoSQLClientDataSet>();
    d.Positions->SetSQLConnection(c);
    // The positions found by their numbered key, as a document's positions are.
    d.Positions->SetCommandText(QStringLiteral("SELECT idn, GUID, GUIDNg, lp, rodzaj, IdnTowr, towrnazwa, towrsymb, "
                                               "usluga, tymczasowa, zmagazynu, domagazynu, ilosc, iloscdo FROM oppo "
                                               "WHERE GUIDNg = '%1'")
                                    .arg(key));
    d.Positions->SetUpdateMode(upWhereKeyOnly);
    // Opening gives the data set its fields, and no rows as long as the key is new. With a key
    // already stored, the old positions would be loaded and join the new ones.
    d.Positions->Open();
    for (int i = 0; i < n; ++i) {
        // With first = 1, i = 0 is goods 1 in warehouse 1, i = 1 is goods 2 in warehouse 2, i = 2
        // is goods 3 in warehouse 1. No goods repeats within a document, and each position moves a
        // stock row of its own.
        const int g = first + i;
        // The 14 values must keep the column order of the SELECT above. The first, idn, stays
        // empty for a new row; the GUID is the key with the position's index, so it is unique as
        // long as the key is.
        d.Positions->AppendRecord({Variant(), Variant(QStringLiteral("%1-%2").arg(key).arg(i)), Variant(key),
                                   Variant(i + 1),
                                   Variant(10), Variant(QStringLiteral("{G%1}").arg(g)),
                                   Variant(QStringLiteral("Towar %1").arg(g)), Variant(QStringLiteral("T%1").arg(g)),
                                   Variant(0), Variant(0), Variant(1 + i % 2), Variant(0), Variant(quantity),
                                   Variant(0)});
    }
    return d;
}

// The maps are keyed by the number of positions, filled while the benchmarks run and read by the
// closing report in main. The statement counts keep the latest round only; the times keep every
// round, for the medians.
std::map<int, int> g_checkStatements, g_writeStatements;
std::map<int, std::vector<double>> g_checks, g_writes;
std::map<int, TRatioRounds> g_documents;
MYSQL *g_raw = nullptr;

double secondsSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// One new document of n positions checked and written back, committed (each
// under a key of its own): its seconds; the check's and the write-back's
// own times and statements are kept.
double saveDocument(int n)
{
    // Saved documents stay in oppo, so each call needs a fresh key. The counter runs on across the
    // sizes and never starts again.
    static int round = 0;
    TDocument d = document(connection(), QStringLiteral("B%1-%2").arg(n).arg(++round), n);
    TDOperDelta delta;
    delta.SetHeader(d.Header.get());
    delta.SetPositions(d.Positions.get());
    const auto t0 = std::chrono::steady_clock::now();
    // A refused check ends the program, since the time of a document that was not saved would
    // distort the ratio.
    if (delta.CheckDocument(false, true) != 0)
        qFatal("the check failed");
    const double check = secondsSince(t0);
    // Taken before WriteBack, so that it holds the check's statements alone; those of the
    // write-back are counted by the trace callback below.
    g_checkStatements[n] = delta.StatementCount();
    int statements = 0;
    // The callback refers to a local variable, so it has to be cleared before this function
    // returns.
    connection()->TraceCallback = [&statements](const QString &) { ++statements; };
    const auto t1 = std::chrono::steady_clock::now();
    {
        // The block ends the guard before the time is read, so the commit and the guard's own end
        // count as part of the write-back.
        TTransactionGuard transaction(*connection());
        if (delta.WriteBack() != 0)
            qFatal("the write-back failed");
        transaction.Commit();
    }
    const double write = secondsSince(t1);
    connection()->TraceCallback = nullptr;
    g_writeStatements[n] = statements;
    g_checks[n].push_back(check);
    g_writes[n].push_back(write);
    // The two measured spans only; setting up the callback between them is left out, as is
    // building the document.
    return check + write;
}

// The same rows written raw in batches: the positions in one INSERT, the
// stock rows of both warehouses in one UPDATE joined with the positions
// grouped by goods and warehouse.
double rawDocument(int n)
{
    static int round = 0;
    const QString key = QStringLiteral("R%1-%2").arg(n).arg(++round);
    QStringList rows;
    // The number i + 1 serves as both lp and goods number, and the warehouses alternate as in
    // document(), so the raw write touches the same stock rows as the measured save of that size.
    for (int i = 0; i < n; ++i)
        rows << QStringLiteral("('%1-%2', '%1', %3, 10, '{G%3}', 'Towar %3', 'T%3', 0, 0, %4, 0, 1, 0)")
                    .arg(key)
                    .arg(i)
                    .arg(i + 1)
                    .arg(1 + i % 2);
    // The INSERT has to come first, because the UPDATE reads the positions back by their key. The
    // grouping matters where goods repeat: a joined UPDATE changes a matching row once, so without
    // the sum only one position would be taken off. The texts are built before the clock starts.
    const std::vector<QByteArray> statements = {
        (QStringLiteral("INSERT INTO oppo (GUID, GUIDNg, lp, rodzaj, IdnTowr, towrnazwa, towrsymb, usluga, tymczasowa, "
                        "zmagazynu, domagazynu, ilosc, iloscdo) VALUES ") +
         rows.join(u','))
            .toUtf8(),
        QStringLiteral("UPDATE TowrPo t JOIN (SELECT IdnTowr, zmagazynu, SUM(ilosc) AS q FROM oppo WHERE GUIDNg = "
                       "'%1' GROUP BY IdnTowr, zmagazynu) p ON t.IdnTowr = p.IdnTowr AND t.Magazyn = p.zmagazynu SET "
                       "t.ilosc = t.ilosc - p.q")
            .arg(key)
            .toUtf8()};
    const auto t0 = std::chrono::steady_clock::now();
    TBenchDatabase::RawBatchedWrite(g_raw, statements);
    return secondsSince(t0);
}

void runDocuments(benchmark::State &state, int n, int rounds)
{
    if (!g_raw)
        g_raw = TBenchDatabase::RawConnectOrFail();
    // Each iteration replaces the result for n, which is why these benchmarks are registered with
    // one iteration and repeat through rounds instead.
    for (auto _ : state)
        g_documents[n] = RatioRounds(rounds, [n] { return saveDocument(n); }, [n] { return rawDocument(n); });
}

void BM_Document1000(benchmark::State &state) { runDocuments(state, 1000, 5); }
void BM_Document5000(benchmark::State &state) { runDocuments(state, 5000, 3); }

// ---------------------------------------------------------------- two stations

struct TStation {
    // One connection for each station: transactions and row locks belong to a server session, so
    // two stations on one connection could not wait for each other.
    std::unique_ptr<TSQLConnection> Connection;
    // Appended to only by the thread that runs this station, and read after the last join.
    std::vector<int> Results;
};

// A further session with the benchmark's own connection parameters; the caller owns it.
std::unique_ptr<TSQLConnection> openConnection()
{
    auto c = std::make_unique<TSQLConnection>();
    c->SetParams(connection()->Params());
    c->Open();
    return c;
}

// Runs on a second thread too, so it works only with its own connection and locals and leaves the
// shared maps alone. Unlike saveDocument it makes no separate WriteBack call: the one
// CheckDocument call, with true as its first argument, runs inside the transaction.
int saveOn(TSQLConnection *c, const QString &key, int n, int first, double quantity)
{
    TDocument d = document(c, key, n, first, quantity);
    TDOperDelta delta;
    delta.SetConnection(c);
    delta.SetHeader(d.Header.get());
    delta.SetPositions(d.Positions.get());
    // Answers at once, so that a refusal waits for nobody, on either thread.
    delta.ShowReportDialog = [](TDOperDelta &) { return false; };
    // Declared last, so the transaction ends before the delta and the document it worked on are
    // destroyed.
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
    // Covers the 400 stock rows of goods 1 to 200 in both warehouses, though the alternating
    // positions move only 200 of them. Earlier benchmarks have already lowered the stock, so only
    // the difference from the later reading counts.
    const double before = value(connection(), QStringLiteral("SELECT SUM(ilosc) FROM TowrPo WHERE Magazyn IN (1, 2) "
                                                             "AND IdnTowr IN (SELECT CONCAT('{G', seq, '}') FROM "
                                                             "seq_1_to_200)"))
                              .toDouble();
    // The server's counters run from its start and cover all sessions, so both are read before and
    // after; other load on the server would show in them as well.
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
            // Both stations take goods 1 to 200 in the same order, so they compete for the same
            // stock rows. The join in each round makes the next one start together, and keeps the
            // captured round number unchanged while the other thread uses it.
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
    // The expected fall is one unit for each position saved: with all ten documents saved, 10 *
    // 200 = 2000. A smaller fall would mean that one station's write had overwritten the other's.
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
    // A goods outside the numbered ones, with a single row of 5 units, so that one document of 5
    // uses it up.
    exec(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{LAST}', 1, 5)"));
    auto a = openConnection(), b = openConnection();
    int ra = 0, rb = 0;
    TimedRun(state, "last 5 units, two stations", [&] {
        auto one = [](TSQLConnection *c, const QString &key) {
            TDocument d;
            // Zero positions give just the header and an opened, empty position set; the one
            // position is added by hand because its goods has no number.
            d = document(c, key, 0);
            d.Positions->AppendRecord({Variant(), Variant(key + QStringLiteral("-0")), Variant(key), Variant(1),
                                       Variant(10),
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
        // Each thread writes its own result variable, and both are read only after the join.
        std::thread other([&] { rb = one(b.get(), QStringLiteral("LB")); });
        ra = one(a.get(), QStringLiteral("LA"));
        other.join();
    });
    // One 0 and one other result with a stock of 0 means the units went out once; two zeros would
    // mean that both stations issued them.
    g_lastUnits = QStringLiteral("last 5 units issued by two stations at once: results %1 and %2, stock after %3")
                      .arg(ra)
                      .arg(rb)
                      .arg(value(connection(), QStringLiteral("SELECT ilosc FROM TowrPo WHERE IdnTowr = '{LAST}'")));
}

// One iteration each, since the rounds are inside the functions and a repeat would replace the
// stored results.
BENCHMARK(BM_Document1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Document5000)->Unit(benchmark::kMillisecond)->Iterations(1);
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
        PrintBaseline(WriteBaseline);
        // Holds only the sizes that ran, smallest first, so a filtered run prints no empty lines
        // for the others.
        for (const auto &[n, rounds] : g_documents) {
            std::printf("%d positions in warehouses 1 and 2: check %.1f ms (%d statements), write-back %.1f ms (%d "
                        "statements), medians\n",
                        n, Median(g_checks[n]) * 1e3, g_checkStatements[n], Median(g_writes[n]) * 1e3,
                        g_writeStatements[n]);
            const QByteArray what = QStringLiteral("check and write-back of %1").arg(n).toUtf8();
            PrintRatioRounds(what.constData(), rounds, 2.0);
        }
        // Opened by the first document benchmark and shared by all of them, so it is closed here,
        // after they have ended, and only if one ran.
        if (g_raw)
            mysql_close(g_raw);
        std::printf("%s\n%s\n", g_twoStations.toLocal8Bit().constData(), g_lastUnits.toLocal8Bit().constData());
    });
}
