// The settlements' hot paths on 60 000 documents of 600 payers, each ratio
// against a baseline measured in the same rounds:
//  - the receivables list (its statement with the value guard, the days
//    and the ageing buckets over every document subject to settlement)
//    against a plain read of the same rows' settlement columns;
//  - the candidates of a payer with 2 000 open documents against the plain
//    read of the payer's open documents;
//  - the pairing of a payment with 20 invoices (one server call, both rows
//    of every pair, every document recomputed) against the same writes sent
//    as plain statements in one transaction.

#include "PartiesBench.h"

#include "settlements/pairing/SettlingCalls.h"
#include "settlements/state/RozrachunkiStatement.h"

#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QCoreApplication>
#include <chrono>

namespace {

// Loads one payment and 60 000 invoices, then sets the settlement code's list, candidate search
// and pairing each against hand-written SQL. The generated rows and the list of partners in
// `g_partners` carry the data from `generate` to `report`, so the loading has to come first. The
// list and the candidates only read; the pairing comes last and ends each timed call with a
// second, untimed one, while its baseline rolls its writes back.
TSQLConnection *connection() { return TBenchDatabase::Connection(); }
void exec(const QString &sql) { connection()->ExecuteDirect(sql); }

double seconds(const std::function<void()> &body)
{
    const auto t0 = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Held at file level because `generate` and `report` take no arguments. While it is empty, the
// timed pairing would be the same call as the untimed one that follows it.
QString g_partners;

void generate()
{
    // Every thirtieth document goes to {BUSY}, which makes 2 000. The other 58 000 fall to the
    // payers whose number is not a multiple of 30, a hundred each.
    exec(QStringLiteral("INSERT INTO opng (GUID, rodzaj, platnikGUID, CKwota, CKwotaWal, kurs_rozliczen, brutto, rozrachunek, "
                        "datawystaw, dataplatnosci, nrdokfin) SELECT CONCAT('{F', seq, '}'), 1, "
                        "IF(seq % 30 = 0, '{BUSY}', CONCAT('{P', seq % 600, '}')), 100 + seq % 900, 100 + seq % 900, 1, "
                        "100 + seq % 900, 1, CURRENT_DATE - INTERVAL (seq % 400) DAY, "
                        "CURRENT_DATE - INTERVAL (seq % 400) DAY + INTERVAL 14 DAY, CONCAT('FV ', seq) FROM seq_1_to_60000"));
    // The payment has the same payer as the busy invoices, and its rozrachunek of 1 makes it the
    // 60 001st row of the receivables list.
    exec(QStringLiteral("INSERT INTO opng (GUID, rodzaj, platnikGUID, CKwota, CKwotaWal, rozrachunek, datawystaw, "
                        "dataplatnosci, nrdokkas) VALUES ('{KP}', 20, '{BUSY}', 1000000, 1000000, 1, CURRENT_DATE, "
                        "CURRENT_DATE, 'KP 1')"));
    // Refreshes the optimizer's statistics after the bulk load, so that the plans timed later rest
    // on the real row counts.
    exec(QStringLiteral("ANALYZE TABLE opng"));
    // The bench's connection as a logged person with the settlements' right.
    const QString auth = QStringLiteral("`%1_auth`").arg(TBenchDatabase::Name());
    // The logon is tied to CONNECTION_ID(), so the measured calls have to go through this same
    // connection.
    exec(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, login, "
                        "last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), 'LOGGED', 'B', 'b', NOW())")
             .arg(auth));
    exec(QStringLiteral("INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('B', 'B')").arg(auth));
    exec(QStringLiteral("INSERT IGNORE INTO %1.uprawnienia_dict (miejsce) VALUES ('opng|rodzaj|RO')").arg(auth));
    exec(QStringLiteral("REPLACE INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('B', 'opng|rodzaj|RO', 4)").arg(auth));
    QStringList partners;
    // The numbers 30, 60 to 600 are all multiples of 30, so each partner belongs to {BUSY}; this
    // step and the one in the insert have to change together. The amounts run from 130 to 700 and
    // add up to 8 300, far below the payment's 1 000 000.
    for (int i = 1; i <= 20; ++i)
        partners << QStringLiteral("{F%1}").arg(i * 30);
    g_partners = partners.join(u';');
}

TRozrachunkiOptions listOptions()
{
    TRozrachunkiOptions o;
    o.Administrator = true;
    // The lambda captures nothing and asks for the connection at each call, so it stays usable
    // after this function returns.
    o.Quote = [](const QString &t) { return connection()->QuotedString(t); };
    return o;
}

void report()
{
    // Built once before the rounds, so the time of composing the statement is not part of the
    // ratio.
    const QString list = TRozrachunkiStatement::Build(listOptions());
    PrintRatioRounds("receivables list (60 001 rows)",
                     RatioRounds(
                         5, [&] { return seconds([&] { connection()->ExecuteQuery(list); }); },
                         [] {
                             return seconds([] {
                                 connection()->ExecuteQuery(QStringLiteral(
                                     "SELECT O.GUID, O.CKwota, O.CWN, O.CRozliczone, O.CKwotaWal, O.CRozliczoneWal, "
                                     "O.dataplatnosci, O.datarozliczenia, K.nazwa FROM opng O LEFT JOIN kontrah K ON "
                                     "K.GUID = O.platnikGUID WHERE O.deleted = 0 AND O.rozrachunek = 1"));
                             });
                         }),
                     4.0);
    TSettlingCalls calls(connection());
    PrintRatioRounds("candidates of a busy payer",
                     RatioRounds(
                         5, [&] { return seconds([&] { calls.LoadCandidates(QStringLiteral("{KP}")); }); },
                         [] {
                             return seconds([] {
                                 // The amount counts as positive when CWN is set and negative
                                 // otherwise, so with nothing settled only rows with CWN set pass
                                 // the test. An invoice of 130 with 50 settled still passes, with
                                 // 80 left.
                                 connection()->ExecuteQuery(QStringLiteral(
                                     "SELECT * FROM opng O WHERE O.deleted = 0 AND O.platnikGUID = '{BUSY}' AND "
                                     "O.rozrachunek = 1 AND IF(O.CWN, O.CKwota, -O.CKwota) - O.CRozliczone > 0"));
                             });
                         }),
                     3.0);
    PrintRatioRounds("pairing 20 partners",
                     RatioRounds(
                         5,
                         [] {
                             // The time is kept in a variable because another call has to follow
                             // before the round ends.
                             const double s = seconds([] {
                                 connection()->ExecuteQuery(
                                     QStringLiteral("CALL zelto_rozrach_rozlicz('ROZLICZ.APPLY', '{KP}', '%1', '', '', '')")
                                         .arg(g_partners));
                             });
                             // Applies an empty list of partners after the clock has stopped, so
                             // that the next round does not start with the payment already paired
                             // with the same twenty.
                             connection()->ExecuteQuery(QStringLiteral(
                                 "CALL zelto_rozrach_rozlicz('ROZLICZ.APPLY', '{KP}', '', '', '', '')"));
                             return s;
                         },
                         [] {
                             return seconds([] {
                                 // One round sends 63 statements: three for each of the 20
                                 // partners, the payment's update, and the start and end of the
                                 // transaction.
                                 exec(QStringLiteral("START TRANSACTION"));
                                 for (const QString &g : g_partners.split(u';')) {
                                     // FOR UPDATE holds the row's lock until the transaction ends,
                                     // so the locks of all twenty partners add up over the loop.
                                     connection()->ExecuteQuery(
                                         QStringLiteral("SELECT * FROM opng WHERE GUID = '%1' FOR UPDATE").arg(g));
                                     connection()->ExecuteQuery(
                                         QStringLiteral("SELECT SUM(kwota) FROM rozrach WHERE idnoper = '%1'").arg(g));
                                     exec(QStringLiteral("UPDATE opng SET CRozliczone = CKwota WHERE GUID = '%1'").arg(g));
                                 }
                                 exec(QStringLiteral("UPDATE opng SET CRozliczone = 0 WHERE GUID = '{KP}'"));
                                 // Undoing the writes leaves the settled amounts as they were, so
                                 // every round, and the pairing timed beside it, meets the same
                                 // rows.
                                 exec(QStringLiteral("ROLLBACK"));
                             });
                         }),
                     3.0);
}

void BM_Nothing(benchmark::State &state)
{
    // Nothing is measured here; the figures that matter are printed by `report`.
    for (auto _ : state)
        benchmark::DoNotOptimize(0);
}

}   // namespace

BENCHMARK(BM_Nothing)->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Both functions are handed over uncalled, since their statements need the benchmark's
    // database to exist.
    return RunOnLoadedDatabase(argc, argv, "bench_settlements", generate, report);
}
