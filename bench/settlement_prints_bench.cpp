// The settlements' letters on 60 000 documents of 600 payers with 30 000
// pairs, each ratio against a baseline measured in the same rounds:
//  - the balance confirmations' payers list as at a date (every document's
//    remainder counted from its pairs dated by then, per payer) against a
//    plain read of the same documents' and pairs' columns grouped by payer;
//  - the interest notes' payers (the statutory interest of every keyed
//    document, paid parts and what is left) against a plain read of the
//    keyed documents with their pairs.

#include "PartiesBench.h"

#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QCoreApplication>
#include <chrono>

namespace {

// Loads a made-up ledger with a few set-based inserts, then times two stored procedures against
// plain SELECTs over the same rows. The loading and the measuring share no variables: what passes
// between them is the inserted rows and the state of the connection, namely its logon row and a
// temporary table. So `generate` has to run before `report`, on the same connection.
TSQLConnection *connection() { return TBenchDatabase::Connection(); }
void exec(const QString &sql) { connection()->ExecuteDirect(sql); }

double seconds(const std::function<void()> &body)
{
    // The steady clock never steps back, so a correction of the system time during a long query
    // cannot distort a ratio.
    const auto t0 = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void generate()
{
    // The sequence table yields 1 to 60000, so seq % 600 gives the payers {P0} to {P599} a hundred
    // documents each. Document 1 is for 101, issued yesterday and due in 13 days; documents with
    // seq % 400 below 14 are not due yet.
    exec(QStringLiteral("INSERT INTO opng (GUID, rodzaj, platnikGUID, CWN, CKwota, CKwotaWal, kurs_rozliczen, brutto, "
                        "rozrachunek, datawystaw, dataplatnosci, nrdokfin) SELECT CONCAT('{F', seq, '}'), 43, "
                        "CONCAT('{P', seq % 600, '}'), 1, 100 + seq % 900, 100 + seq % 900, 1, 100 + seq % 900, 1, "
                        "CURRENT_DATE - INTERVAL (seq % 400) DAY, CURRENT_DATE - INTERVAL (seq % 400) DAY + INTERVAL 14 DAY, "
                        "CONCAT('N ', seq) FROM seq_1_to_60000"));
    // With rozrachunek 0 these rows stay out of the first baseline's filter; they serve as the
    // other side of the pairs.
    exec(QStringLiteral("INSERT INTO opng (GUID, rodzaj, CWN, CKwota, CKwotaWal, rozrachunek, datawystaw, nrdokkas) "
                        "SELECT CONCAT('{K', seq, '}'), 20, 0, 50, 50, 0, CURRENT_DATE - INTERVAL (seq % 300) DAY, "
                        "CONCAT('KP ', seq) FROM seq_1_to_30000"));
    // Payment 1 pays 50 of document 2, which is for 102 and keeps 52. Odd-numbered documents get
    // no pair, and as the smallest amount is 100, no pair covers a whole document.
    exec(QStringLiteral("INSERT INTO rozrach (idnoper, idnoper2, kwota, kwotawal) SELECT CONCAT('{F', seq * 2, '}'), "
                        "CONCAT('{K', seq, '}'), 50, 50 FROM seq_1_to_30000"));
    exec(QStringLiteral("INSERT INTO tabodsetki (tabelaGUID, data, procent) VALUES ('{ODSETKI}', '2000-01-01', 11.25)"));
    exec(QStringLiteral("ANALYZE TABLE opng, rozrach"));
    const QString auth = QStringLiteral("`%1_auth`").arg(TBenchDatabase::Name());
    // The row carries CONNECTION_ID(), so the session belongs to this connection alone and would
    // not fit another one.
    exec(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, login, "
                        "last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), 'LOGGED', 'B', 'b', NOW())")
             .arg(auth));
    exec(QStringLiteral("INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('B', 'B')").arg(auth));
    exec(QStringLiteral("INSERT IGNORE INTO %1.uprawnienia_dict (miejsce) VALUES ('opng|rodzaj|RO')").arg(auth));
    exec(QStringLiteral("REPLACE INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('B', 'opng|rodzaj|RO', 4)").arg(auth));
    // A temporary table is visible only to the connection that made it and goes when that
    // connection closes.
    exec(QStringLiteral("CREATE TEMPORARY TABLE tmp_Prn_Chk_GUID (idn INT AUTO_INCREMENT PRIMARY KEY, GUID VARCHAR(50))"));
    exec(QStringLiteral("INSERT INTO tmp_Prn_Chk_GUID (GUID) SELECT CONCAT('{F', seq, '}') FROM seq_1_to_60000"));
}

void report()
{
    PrintRatioRounds(
        "balance confirmations' payers (600 of 60 000 documents)",
        RatioRounds(
            3,
            [] {
                return seconds([] {
                    connection()->ExecuteQuery(QStringLiteral(
                        "CALL zelto_pr_potwsald2('PotwSald_Checkownia', '', '', 'datawystaw', 0, '', '', '00')"));
                });
            },
            [] {
                return seconds([] {
                    // The inner query groups by document, so that CKwotaWal counts once however
                    // many pairs a document has; the outer one adds up the payer. IFNULL keeps
                    // documents without a pair, whose sum would otherwise be NULL and drop out.
                    connection()->ExecuteQuery(QStringLiteral(
                        "SELECT s.platnikGUID, SUM(s.left_) FROM (SELECT O.platnikGUID, O.CKwotaWal - IFNULL(SUM(r.kwotaWal), 0) "
                        "AS left_ FROM opng O LEFT JOIN rozrach r ON r.idnoper = O.GUID LEFT JOIN opng O2 ON O2.GUID = "
                        "r.idnoper2 WHERE O.deleted = 0 AND O.rozrachunek = 1 GROUP BY O.GUID) s GROUP BY s.platnikGUID"));
                });
            }),
        3.0);
    PrintRatioRounds(
        "interest notes' payers (60 000 keyed documents)",
        RatioRounds(
            3,
            [] {
                return seconds([] {
                    connection()->ExecuteQuery(QStringLiteral(
                        "CALL zelto_pr_noty('GetNoty_Checkownia', '1', '', '', 0, '', 'N', '', '', '')"));
                });
            },
            [] {
                return seconds([] {
                    // Grouping straight by payer counts each document once only because the data
                    // gives it at most one pair. {P2} has 100 pairs of 50, while {P1} has none and
                    // gets NULL for the paid sum.
                    connection()->ExecuteQuery(QStringLiteral(
                        "SELECT O.platnikGUID, COUNT(*), SUM(O.CKwota - O.CRozliczone), SUM(r.kwota) FROM opng O "
                        "LEFT JOIN rozrach r ON r.idnoper = O.GUID LEFT JOIN opng O2 ON O2.GUID = r.idnoper2 WHERE "
                        "O.GUID IN (SELECT GUID FROM tmp_Prn_Chk_GUID) GROUP BY O.platnikGUID"));
                });
            }),
        4.0);
}

void BM_Nothing(benchmark::State &state)
{
    // The empty loop touches no database; the ratios come from `report`.
    for (auto _ : state)
        benchmark::DoNotOptimize(0);
}

}   // namespace

BENCHMARK(BM_Nothing)->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return RunOnLoadedDatabase(argc, argv, "bench_settlement_prints", generate, report);
}
