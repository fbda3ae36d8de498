// The books' control file JPK_KR of a whole year, made by the server and
// returned as one result column, against the raw statement that reads the
// same posted lines with their accounts; and the invoices' file JPK_FA of a
// month against the raw read of its invoices' positions. Prints the sizes,
// the ratios and whether the goal is met: a file costs at most five times
// the raw read of its rows and arrives in one piece. The server's
// max_allowed_packet is raised for the run (a file larger than it comes
// back as the server's message instead).

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "core/Variant.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// A default only: prepare() replaces it with JPK_BENCH_LINES when that is set. Keep it even, or
// the last posting has one side.
int Lines = 100000;    // ledger lines of the year (two per posting)
// Should be a multiple of four, since prepare() makes Positions / 4 invoices: 20 000 positions on
// 5000 invoices.
int Positions = 20000;  // sales positions of the month (four per invoice)
// Size in bytes of the last text each call returned; 0 when nothing came back, which main counts
// as a goal not met.
qint64 krBytes = 0, faBytes = 0;

TSQLConnection *conn() { return TBenchDatabase::Connection(); }
QString auth() { return TBenchDatabase::AuthName(); }

// Makes one file through the server's procedure and returns its single cell. The arguments are
// placed between SQL quotes as they are, so they must hold no quotes themselves; the callers pass
// fixed texts.
QString call(const char *kind, const char *from, const char *to, const char *detail)
{
    auto r = conn()->ExecuteQuery(QStringLiteral("CALL fr_zelto_zest_jpk('%1', '', '', '', '', '%2', '%3', '', '', '%4', '', '')")
                                      .arg(QLatin1String(kind), QLatin1String(from), QLatin1String(to),
                                           QLatin1String(detail)));
    // No result and no rows both give an empty string, which the callers then report as not being
    // a file.
    return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
}

void BM_JpkKrYear(benchmark::State &state)
{
    TimedRun(state, "JPK_KR of the year", [] {
        const QString xml = call("JPK_KR", "2026-01-01", "2026-12-31", "");
        // Counted in UTF-8, because a QString's own length is in 16-bit units and would be too low
        // for Polish letters.
        krBytes = xml.toUtf8().size();
        // A file begins with the XML declaration; other text is printed, cut to 300 characters, so
        // a failed call is not mistaken for a fast one.
        if (!xml.startsWith(QStringLiteral("<?xml")))
            std::printf("JPK_KR: %s\n", qPrintable(xml.left(300)));
    });
}
void BM_RawLedgerLines(benchmark::State &state)
{
    TimedRun(state, "raw ledger lines", [] {
        // The left join keeps a line whose account is not in the year's plan, so the baseline
        // reads every posted line.
        auto r = conn()->ExecuteQuery(QStringLiteral(
            "SELECT z.GUID, z.idnoper, z.konto, k.symbol_fmt, k.nazwa, z.stronaWN, z.kwota, z.opis, z.data_oper, "
            "z.numer_dok FROM zapisy z LEFT JOIN plankont k ON k.Rok = z.rok AND k.symbol = z.konto WHERE z.rok = 2026 "
            "AND z.status IN (1, 2) ORDER BY z.data_oper, z.idnoper, z.lp"));
        benchmark::DoNotOptimize(r ? r->RowCount() : 0);
    });
}
void BM_JpkFaMonth(benchmark::State &state)
{
    TimedRun(state, "JPK_FA of the month", [] {
        const QString xml = call("JPK_FA", "2026-03-01", "2026-03-31", "0");
        faBytes = xml.toUtf8().size();
        if (!xml.startsWith(QStringLiteral("<?xml")))
            std::printf("JPK_FA: %s\n", qPrintable(xml.left(300)));
    });
}
void BM_RawPositions(benchmark::State &state)
{
    TimedRun(state, "raw invoice positions", [] {
        // The period matches the one passed for JPK_FA, so both sides cover the same invoices; a
        // change to one needs the same change to the other.
        auto r = conn()->ExecuteQuery(QStringLiteral(
            "SELECT o.GUID, o.nrdokfin, o.datawystaw, o.KontrNazwa, p.towrnazwa, p.ilosc, p.wartnetWal, p.vatWal, "
            "p.wartbrtWal, p.idnvat FROM opng o JOIN oppo p ON p.GUIDNg = o.GUID WHERE o.rodzaj = 1 AND o.datawystaw "
            "BETWEEN '2026-03-01' AND '2026-03-31' ORDER BY o.datawystaw, o.nrdokfin, p.lp"));
        benchmark::DoNotOptimize(r ? r->RowCount() : 0);
    });
}

BENCHMARK(BM_JpkKrYear)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RawLedgerLines)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_JpkFaMonth)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RawPositions)->Unit(benchmark::kMillisecond)->Iterations(1);

void prepare()
{
    if (const QByteArray n = qgetenv("JPK_BENCH_LINES"); !n.isEmpty())
        Lines = n.toInt();
    TBenchDatabase::CreateWithLoader("bench_jpk", {QStringLiteral("--fresh")});
    // The larger packet holds for connections made after it.
    conn()->ExecuteDirect(QStringLiteral("SET GLOBAL max_allowed_packet = 1073741824"));
    conn()->Close();
    conn()->Open();
    // Comes after the reconnect, because session state on the server ends with the connection that
    // set it.
    TBenchDatabase::LogOnBenchAdministrator();
    // Grants the bench user the right to make these files; the row goes to the separate
    // authorisation database, not to the bench one.
    conn()->ExecuteDirect(QStringLiteral("REPLACE INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES "
                                         "('{P-1}', 'JPK|Execute', 1)").arg(auth()));
    // Company data, the accounting year and 200 accounts, run in this order. The four backslashes
    // in the source become two in the SQL text and one in the stored path. REPLACE and the DELETE
    // clear the way for rows the loader may have put in already.
    for (const char *sql : {
             "INSERT INTO IReg (GUID, IdPath, IdKey, Rok, IdVal, SecureLevel, ValueA) VALUES "
             "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy', 'NIP', 0, 0, 1, '8730001246'), "
             "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy', 'Pelna_nazwa', 0, 0, 1, 'Firma'), "
             "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy', 'Ulica', 0, 0, 1, 'Długa'), "
             "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy', 'Nr_domu', 0, 0, 1, '1'), "
             "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy', 'Kod_poczt', 0, 0, 1, '33-100'), "
             "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy', 'Miasto', 0, 0, 1, 'Tarnów'), "
             "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy', 'Wojewodztwo', 0, 0, 1, 'małopolskie'), "
             "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy', 'Powiat', 0, 0, 1, 'Tarnów'), "
             "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy', 'Gmina', 0, 0, 1, 'Tarnów'), "
             "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy', 'KodUrzedu', 0, 0, 1, '1223')",
             "REPLACE INTO lata_obrachunkowe (idn, nazwa, databo, datazamkniecia, databz) VALUES "
             "(2026, 'Rok 2026', '2026-01-01', '2026-12-31', '2026-12-31')",
             "DELETE FROM plankont WHERE Rok = 2026",
             "INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, nazwa, Poziom) SELECT CONCAT('{PK-', seq, '}'), 2026, "
             "CONCAT('*|', 100 + seq), 100 + seq, CONCAT('Konto ', seq), 1 FROM seq_1_to_200",
         })
        conn()->ExecuteDirect(QString::fromUtf8(sql));
    conn()->ExecuteDirect(QStringLiteral(
        "INSERT INTO zapisy (GUID, idnoper, lp, status, rodzaj_fk, konto, stronaWN, kwota, opis, data_dowodu, data_oper, "
        "numer_dok, RodzajDowodu, rok, uid) SELECT UUID(), CONCAT('{D-', (seq + 1) DIV 2, '}'), 2 - MOD(seq, 2), 1, 3, "
        "CONCAT('*|', 101 + MOD((seq + 1) DIV 2 + seq MOD 2, 200)), MOD(seq, 2), 100 + MOD((seq + 1) DIV 2, 997), "
        "CONCAT('Zapis dekretu ', (seq + 1) DIV 2), DATE('2026-01-01') + INTERVAL MOD((seq + 1) DIV 2, 365) DAY, "
        "DATE('2026-01-01') + INTERVAL MOD((seq + 1) DIV 2, 365) DAY, CONCAT('DW/', (seq + 1) DIV 2), 'PK', 2026, 'bench' "
        "FROM seq_1_to_%1").arg(Lines));
    // The offset of 0 to 30 days keeps every invoice in March, the month being exported: number 1
    // is dated 2 March, number 31 falls on 1 March.
    conn()->ExecuteDirect(QStringLiteral(
        "INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, KontrNazwa, Kontrnip, waluta, ugrpGUID) SELECT "
        "CONCAT('{F-', seq, '}'), 1, CONCAT('FV/', seq, '/2026'), DATE('2026-03-01') + INTERVAL MOD(seq, 31) DAY, "
        "CONCAT('Odbiorca ', seq), '5260001246', 0, 'ALL' FROM seq_1_to_%1").arg(Positions / 4));
    // The join has no condition, so each invoice gets positions 1 to 4. GUIDNg repeats the '{F-n}'
    // built for the invoice, which is the link the raw read joins on. The amounts agree with each
    // other: 100 + 23 = 123.
    conn()->ExecuteDirect(QStringLiteral(
        "INSERT INTO oppo (GUID, GUIDNg, lp, towrnazwa, jednostka, ilosc, idnvat, wartnetWal, vatWal, wartbrtWal, wartnet, "
        "wartvat, wartbrt) SELECT UUID(), CONCAT('{F-', f.seq, '}'), t.seq, CONCAT('Towar ', t.seq), 'szt.', 2, 15, 100, "
        "23, 123, 100, 23, 123 FROM seq_1_to_%1 f JOIN seq_1_to_4 t").arg(Positions / 4));
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The pairs name the TimedRun labels, the file first and its raw read second; the same labels
    // are looked up below.
    RunBenchmarks(argc, argv, prepare, "control files made by the server",
                  {{"JPK_KR of the year", "raw ledger lines"}, {"JPK_FA of the month", "raw invoice positions"}});
    auto &m = BenchMillis();
    // A raw read under 1 ms counts as 1 ms, so the division never meets zero. A file made in 900
    // ms against a read of 200 ms gives 4.5, within the goal of 5.
    const double kr = m["JPK_KR of the year"] / std::max(1.0, m["raw ledger lines"]);
    const double fa = m["JPK_FA of the month"] / std::max(1.0, m["raw invoice positions"]);
    std::printf("JPK_KR: %d lines, %.1f MB in one column; JPK_FA: %d positions, %.1f MB\n", Lines,
                double(krBytes) / 1048576.0, Positions, double(faBytes) / 1048576.0);
    // The size is checked as well as the ratio, because a call that returned nothing could be fast
    // enough to pass on time alone.
    std::printf("goal (a file at most 5 times its raw read, in one piece): JPK_KR %s, JPK_FA %s\n",
                kr <= 5 && krBytes > 0 ? "met" : "not met", fa <= 5 && faBytes > 0 ? "met" : "not met");
    // The global setting belongs to the server and would outlast both this program and its
    // database, so it is set to 16 MiB here.
    conn()->ExecuteDirect(QStringLiteral("SET GLOBAL max_allowed_packet = 16777216"));
    // Comes last, after the final statement on the connection.
    TBenchDatabase::DropWithLoader();
    return 0;
}
