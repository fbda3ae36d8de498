// The automatic invoicing of goods issue notes: 5 000 notes (two positions
// each) of 500 counterparties invoiced through the server's steps as the
// wizard sends them (the notes, the counterparties, the invoices prepared,
// each invoice made on the edit copy, dated, saved and numbered, the
// result), against the same rows written raw: the 500 invoice headers
// inserted and the 10 000 positions linked to them in one transaction. The
// statements the road sends are counted beside the times, an invoice's time
// is split into its three statements (with the rows the server read by
// scanning tables, which a loaded machine does not change), and the first
// hundred invoices are set against the last hundred (an invoice must not
// cost more for the invoices made before it).

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int Counterparties = 500;
constexpr int NotesEach = 10;

TSQLConnection *conn() { return TBenchDatabase::Connection(); }
int statements = 0;
// Milliseconds of the invoices' three statements (the copy filled from the
// notes, dated, saved) and of each invoice whole, in order.
double steps[3] = {};
std::vector<double> perInvoice;
// Rows the server read by scanning tables (not by an index) on the
// benchmark's connection: unlike the times, the same on a loaded machine.
double scanned = 0;
double scannedRows()
{
    auto r = conn()->ExecuteQuery(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS "
                                                 "WHERE VARIABLE_NAME = 'HANDLER_READ_RND_NEXT'"));
    return r && r->RowCount() ? VarToStr(r->Value(0, 0)).toDouble() : 0;
}
void exec(const QString &sql)
{
    ++statements;
    conn()->ExecuteDirect(sql);
}
std::vector<QString> column(const QString &sql)
{
    ++statements;
    std::vector<QString> out;
    auto r = conn()->ExecuteQuery(sql);
    for (int i = 0; r && i < r->RowCount(); ++i)
        out.push_back(VarToStr(r->Value(i, 0)));
    return out;
}

// The notes free again: no invoice holds their positions.
void reset()
{
    conn()->ExecuteDirect(QStringLiteral("UPDATE oppo SET idnwz_guid = '' WHERE rodzaj = 10"));
    conn()->ExecuteDirect(QStringLiteral("DELETE FROM oppo WHERE rodzaj = 1"));
    conn()->ExecuteDirect(QStringLiteral("DELETE FROM opng WHERE rodzaj = 1"));
}

void BM_AutoInvoicing(benchmark::State &state)
{
    int sent = 0;
    TimedRun(state, "wizard's steps", [&] {
        statements = 0;
        column(QStringLiteral("CALL zelto_Automat_Dok_do_WZPZ(0, '', 1, '', 0)"));
        column(QStringLiteral("CALL zelto_Automat_Dok_do_WZPZ(2, '', 0, '', 0)"));
        const std::vector<QString> invoices = column(QStringLiteral("CALL zelto_Automat_Dok_do_WZPZ(4, '', 0, '', 0)"));
        for (const QString &g : invoices)
            exec(QStringLiteral("CALL zelto_Automat_Dok_do_WZPZ(5, '%1', 0, '', 0)").arg(g));
        exec(QStringLiteral("CALL zelto_Automat_Dok_do_WZPZ(6, '', 0, '', 0)"));
        std::fill(std::begin(steps), std::end(steps), 0.0);
        perInvoice.clear();
        const double scannedBefore = scannedRows();
        for (const QString &g : invoices) {
            QElapsedTimer t;
            t.start();
            exec(QStringLiteral("CALL zelto_KompensTool_Doc_WZ_ZW(1, '%1', '', '', 0)").arg(g));
            const qint64 fill = t.nsecsElapsed();
            exec(QStringLiteral("UPDATE opng_e SET nrdokfin = '', datawystaw = CURDATE(), datawplywu = CURDATE(), "
                                "datasprzed = CURDATE() WHERE GUID = '%1'").arg(g));
            const qint64 dated = t.nsecsElapsed();
            exec(QStringLiteral("CALL opng_E_Let('ApplyAndClear', '%1', '', '')").arg(g));
            const qint64 saved = t.nsecsElapsed();
            steps[0] += double(fill) / 1e6;
            steps[1] += double(dated - fill) / 1e6;
            steps[2] += double(saved - dated) / 1e6;
            perInvoice.push_back(double(saved) / 1e6);
        }
        scanned = scannedRows() - scannedBefore;
        column(QStringLiteral("CALL zelto_Automat_Dok_do_WZPZ(7, '', 0, '', 0)"));
        sent = statements;
        state.PauseTiming();
        reset();
        state.ResumeTiming();
    });
    state.counters["statements"] = sent;
    std::printf("wizard's steps: %d statements for %d invoices\n", sent, Counterparties);
    const double n = double(perInvoice.size());
    if (n > 0) {
        std::printf("per invoice: filled from its notes %.1f ms, dated %.1f ms, saved and numbered %.1f ms; "
                    "rows read by table scans %.0f\n",
                    steps[0] / n, steps[1] / n, steps[2] / n, scanned / n);
        // The first and the last hundred invoices: the cost of an invoice
        // must not grow with the invoices made before it.
        const size_t k = std::min<size_t>(100, perInvoice.size());
        double first = 0, last = 0;
        for (size_t i = 0; i < k; ++i) {
            first += perInvoice[i];
            last += perInvoice[perInvoice.size() - 1 - i];
        }
        std::printf("an invoice of the first %zu: %.1f ms, of the last %zu: %.1f ms, ratio %.2f\n", k,
                    first / double(k), k, last / double(k), first > 0 ? last / first : 0.0);
    }
}

void BM_RawInserts(benchmark::State &state)
{
    TimedRun(state, "raw inserts", [&] {
        exec(QStringLiteral("START TRANSACTION"));
        exec(QStringLiteral("INSERT INTO opng (GUID, rodzaj, grupaoper, kontrGUID, nrdokfin, datawystaw, datasprzed, "
                            "datawplywu, FVRUdoWZ) SELECT CONCAT('{F-', seq, '}'), 1, 0, CONCAT('{K-', seq, '}'), "
                            "CONCAT('R ', seq), CURDATE(), CURDATE(), CURDATE(), 1 FROM seq_1_to_%1")
                 .arg(Counterparties));
        exec(QStringLiteral("UPDATE oppo p JOIN opng w ON w.GUID = p.GUIDNg SET p.idnwz_guid = CONCAT('{F-', "
                            "SUBSTRING_INDEX(SUBSTRING(w.kontrGUID, 4), '}', 1), '}') WHERE w.rodzaj = 10"));
        exec(QStringLiteral("COMMIT"));
        state.PauseTiming();
        reset();
        state.ResumeTiming();
    });
}

BENCHMARK(BM_AutoInvoicing)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RawInserts)->Unit(benchmark::kMillisecond)->Iterations(1);

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TBenchDatabase::CreateWithLoader("bench_auto_invoices", {QStringLiteral("--fresh")});
    TBenchDatabase::LogOnBenchAdministrator();
    conn()->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) VALUES (1, 'M1')"));
    conn()->ExecuteDirect(QStringLiteral("UPDATE operdoc SET mask = 'F %N' WHERE rodzaj = 1"));
    conn()->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('{T-1}', 'A', 'A', 1), "
                                         "('{T-2}', 'B', 'B', 1)"));
    conn()->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, nip) SELECT CONCAT('{K-', seq, '}'), "
                                         "CONCAT('K', seq), CONCAT('Kontrahent ', seq), '5250000000' FROM seq_1_to_%1")
                              .arg(Counterparties));
    conn()->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, grupaoper, kontrGUID, KontrNazwa, nrdokmag, "
                                         "zmagazynu, datawystaw, datasprzed, datawplywu) SELECT CONCAT('{W-', seq, '}'), "
                                         "10, 2, CONCAT('{K-', 1 + MOD(seq, %1), '}'), 'K', CONCAT('WZ ', seq), 1, "
                                         "CURDATE(), CURDATE(), CURDATE() FROM seq_1_to_%2")
                              .arg(Counterparties)
                              .arg(Counterparties * NotesEach));
    conn()->ExecuteDirect(QStringLiteral("INSERT INTO oppo (GUID, GUIDNg, idnoper, rodzaj, lp, IdnTowr, ilosc, cenanet, "
                                         "wartnet, wartbrt, idnvat, zmagazynu) SELECT CONCAT('{WP-', w.idn, '-', t.seq, '}'), "
                                         "w.GUID, w.idn, 10, t.seq, CONCAT('{T-', t.seq, '}'), 1, 10, 10, 10, 1, 1 "
                                         "FROM opng w JOIN seq_1_to_2 t WHERE w.rodzaj = 10"));
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n");
    PrintLoad();
    PrintRatio("wizard's steps", "raw inserts");
    TBenchDatabase::DropWithLoader();
    benchmark::Shutdown();
    return 0;
}
