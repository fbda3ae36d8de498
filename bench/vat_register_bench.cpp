// The VAT register of a month of 50 000 sales as its window reads it: the
// server's documents statement, its rate lines and the per-rate footer,
// read again as after every refresh (erp_vat_tools 'RV.*'), against the
// raw read of the same documents with their VAT tables. Prints the ratio
// and whether the goal is met: a refresh with its footer costs at most
// three times the raw read.

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "core/Variant.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// Measures how long the server takes to produce one month's VAT register against a plain SELECT of
// the documents, and judges the ratio. RunBenchmarks is given prepare, which fills the month, and
// the two timed functions; the times are then read back through BenchMillis under the names passed
// to TimedRun. The row count left in shown by the register run is checked as well, so a fast but
// incomplete register does not meet the goal. Not a constant, because prepare can replace the
// count from the environment.
int Documents = 50000;
int shown = 0;

TSQLConnection *conn() { return TBenchDatabase::Connection(); }

// Returns 0 both for an empty result and for no result at all; for the register's documents either
// one makes the final check fail.
int rows(const QString &sql)
{
    auto r = conn()->ExecuteQuery(sql);
    return r ? r->RowCount() : 0;
}

void BM_RegisterRefresh(benchmark::State &state)
{
    TimedRun(state, "register with footer", [] {
        const QString cond = QStringLiteral("vat_od=2026-03-01;vat_do=2026-03-31");
        shown = rows(QStringLiteral("CALL erp_vat_tools('RV.print.select.n', 'S', '%1', '', '', '')").arg(cond));
        rows(QStringLiteral("CALL erp_vat_tools('RV.print.select.p', 'S', '%1', '', '', '')").arg(cond));
        // This call carries no period of its own, so it stays after the two that pass the month.
        rows(QStringLiteral("CALL erp_vat_tools('RV.print.select.np.footer', '', '', '', '', '')"));
    });
}

void BM_RawDocuments(benchmark::State &state)
{
    TimedRun(state, "raw documents", [] {
        benchmark::DoNotOptimize(rows(QStringLiteral(
            "SELECT o.GUID, o.rodzaj, o.nrdokfin, o.nrwewn, o.KontrNazwa, o.Kontrnip, o.KontrAdres, o.datawystaw, "
            "o.datasprzed, o.data_vat, o.netto, o.vat, o.brutto, o.tabwartnetto10, o.tabwartvat10, o.tabwartnetto11, "
            "o.tabwartvat11, o.tabwartnetto9, o.tabwartvat9, o.tabwartnetto5, o.tabwartnetto6 FROM opng o "
            "JOIN operdoc d ON d.rodzaj = o.rodzaj WHERE o.deleted = 0 AND d.grupa IN (0, 3) "
            "AND o.data_vat BETWEEN '2026-03-01' AND '2026-03-31' ORDER BY o.data_vat, o.nrdokfin")));
    });
}

BENCHMARK(BM_RegisterRefresh)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawDocuments)->Unit(benchmark::kMillisecond)->Iterations(3);

void prepare()
{
    // Read before the INSERT, whose sequence length and the final check both use this number.
    if (const QByteArray n = qgetenv("VAT_REGISTER_BENCH_DOCUMENTS"); !n.isEmpty())
        Documents = n.toInt();
    TBenchDatabase::CreateWithLoader("bench_vat_register", {QStringLiteral("--fresh")});
    TBenchDatabase::LogOnBenchAdministrator();
    // MOD(seq, 31) gives 0 to 30, so the dates run from 1 to 31 March and every document falls in
    // the queried month: seq 30 lands on the 31st, seq 31 on the 1st. The amounts agree across the
    // rates: 100 + 50 = 150 net, 23 + 8 = 31 VAT, 123 + 58 = 181 gross.
    conn()->ExecuteDirect(QStringLiteral(
        "INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, datasprzed, data_vat, KontrNazwa, Kontrnip, KontrAdres, "
        "netto, vat, brutto, tabwartnetto10, tabwartvat10, tabwartbrutto10, tabwartnetto11, tabwartvat11, "
        "tabwartbrutto11, ugrpGUID) SELECT CONCAT('{F-', seq, '}'), 1, CONCAT('FV/', seq, '/2026'), "
        "DATE('2026-03-01') + INTERVAL MOD(seq, 31) DAY, DATE('2026-03-01') + INTERVAL MOD(seq, 31) DAY, "
        "DATE('2026-03-01') + INTERVAL MOD(seq, 31) DAY, CONCAT('Odbiorca ', seq), '5260001246', "
        "CONCAT('ul. Długa ', seq, ', 33-100 Tarnów'), 150, 31, 181, 100, 23, 123, 50, 8, 58, 'ALL' "
        "FROM seq_1_to_%1").arg(Documents));
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    RunBenchmarks(argc, argv, prepare, "VAT register of a month",
                  {{"register with footer", "raw documents"}});
    auto &m = BenchMillis();
    // The divisor is at least 1 ms, so a tiny or zero raw time cannot blow up the ratio. For
    // example, 240 ms against 100 ms gives 2.40, which is within the goal.
    const double ratio = m["register with footer"] / std::max(1.0, m["raw documents"]);
    std::printf("%d documents of the month, %d in the register; ratio %.2f\n", Documents, shown, ratio);
    std::printf("goal (a refresh with its footer at most 3 times the raw read): %s\n",
                ratio <= 3 && shown == Documents ? "met" : "not met");
    TBenchDatabase::DropWithLoader();
    // A missed goal is only printed; the exit code stays 0.
    return 0;
}
