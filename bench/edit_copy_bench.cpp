// The server's edit copy of a document: the time of one position's post
// (its change written, then "PO.AfterPost": the changed position
// recalculated, the VAT table and totals moved by it) in copies of 10, 500
// and 2 000 positions, which must stay flat; and the start of the copy of a
// 2 000-position document ("EDIT") and its apply, each in one transaction,
// against the same rows written raw (an INSERT ... SELECT of the positions
// and an UPDATE of them by key).

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QCoreApplication>
#include <QUuid>
#include <benchmark/benchmark.h>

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
        exec(QStringLiteral("UPDATE oppo SET ilosc = ilosc + %1, wartnet = wartnet + %1 WHERE GUIDNg = '%2'")
                 .arg(++q % 2 ? 1 : -1)
                 .arg(g));
        exec(QStringLiteral("UPDATE opng SET brutto = brutto + 1 WHERE GUID = '%1'").arg(g));
        exec(QStringLiteral("COMMIT"));
    });
}

BENCHMARK(BM_Post10)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_Post500)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_Post2000)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_InitEdit2000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawCopy2000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Apply2000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawUpdate2000)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TBenchDatabase::CreateWithLoader("bench_edit_copy", {QStringLiteral("--fresh")});
    exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{K-1}', 'ODBIORCA', 'Odbiorca')"));
    exec(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('{T-1}', 'TOWAR', 'Towar', 15)"));
    // The benchmark's connection is a logged session, as a station's is.
    exec(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, login, "
                        "last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), 'LOGGED', '{P-1}', "
                        "'bench', _sys_now())")
             .arg(auth()));
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n");
    PrintLoad();
    PrintRatio("post at 500", "post at 10");
    PrintRatio("post at 2000", "post at 10");
    PrintRatio("init EDIT 2000", "raw copy 2000");
    PrintRatio("apply 2000", "raw update 2000");
    TBenchDatabase::DropWithLoader();
    benchmark::Shutdown();
    return 0;
}
