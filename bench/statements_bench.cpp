// The bank statements' hot paths, each ratio against a baseline measured in
// the same rounds:
//  - the currency FIFO of a register of 5 000 and of 20 000 lines (one
//    server call, every match stored) against the plain read of the same
//    lines with their open amounts in their chronological order, and the
//    second run's matches (idempotence: none);
//  - the import of a 2 000-line MT940 statement (read, the counterparties
//    found by their whole account, one bank line saved per statement line)
//    against the same lines sent as plain INSERTs in one transaction; the
//    lines found against those whose account is known.

#include "PartiesBench.h"

#include "settlements/cash/KasaBankController.h"
#include "settlements/statements/BankStatementImport.h"
#include "settlements/statements/MT940Reader.h"

#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QCoreApplication>
#include <chrono>

namespace {

// generate() records this connection's CONNECTION_ID() as the logged session, so the timed calls
// must go through the same connection to run as that person.
TSQLConnection *connection() { return TBenchDatabase::Connection(); }
void exec(const QString &sql) { connection()->ExecuteDirect(sql); }

// Times on the steady clock, which a change of the system time cannot move. A result held only
// inside the body is also released before the second reading, so its release is part of the time.
double seconds(const std::function<void()> &body)
{
    const auto t0 = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A currency register of n lines: two incomes of 100 then an outgo of 150
// a day, rates moving.
void fifoRegister(int bank, int n)
{
    // The bank's number doubles as nrkasy of its lines and as part of their GUIDs, which keeps the
    // registers apart. A date holds up to 300 lines: seq 299 is position 299 of 2026-01-01, seq
    // 300 is position 0 of the next day. The sign of CKwotaWal lives in CWN: seq 1 is 100 in at
    // 4.01 (CKwota 401.00), seq 3 is 150 out at 4.03 (604.50, CWN 1). Three lines bring 200 and
    // take 150, so the incomes so far always cover an outgo.
    exec(QStringLiteral("INSERT INTO banki (Idn, NazwaKonta, KontoFK, Waluta) VALUES (%1, 'USD %1', '13%1', 2)").arg(bank));
    exec(QStringLiteral(
             "INSERT INTO opng (GUID, rodzaj, nrkasy, nrraportu, datawystaw, pozycjawyciagu, podpozycja, kurs, zaplacono, "
             "CKwotaWal, CKwota, CWN, rozrachunek) SELECT CONCAT('{R%1-', seq, '}'), IF(seq % 3 = 0, 37, 36), %1, "
             "CONCAT('WB/', seq DIV 300), '2026-01-01' + INTERVAL (seq DIV 300) DAY, seq % 300, 1, 4 + (seq % 50) / 100, "
             "IF(seq % 3 = 0, -150, 100), IF(seq % 3 = 0, 150, 100), ROUND(IF(seq % 3 = 0, 150, 100) * (4 + (seq % 50) / 100), 2), "
             "seq % 3 = 0, 0 FROM seq_1_to_%2")
             .arg(bank)
             .arg(n));
}

// Filled by generate() and read by report(), so both must run in one process, in that order.
QByteArray g_statement;

void generate()
{
    fifoRegister(5, 5000);
    fifoRegister(20, 20000);
    // 2 000 counterparties with an account each, 1 500 of them on the statement.
    exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, ugrpGUID) SELECT CONCAT('{K', seq, '}'), "
                        "CONCAT('K', seq), CONCAT('Kontrahent ', seq), '' FROM seq_1_to_2000"));
    // Stored with "PL" and spaces, while the statement below carries the bare 26 digits, so a
    // match has to see past the notation.
    exec(QStringLiteral("INSERT INTO rachbankowe (kontrGUID, NrRachunku) SELECT CONCAT('{K', seq, '}'), "
                        "CONCAT('PL 11 1020 ', LPAD(seq, 4, '0'), ' 0000 0000 0000 0000') FROM seq_1_to_2000"));
    exec(QStringLiteral("INSERT INTO banki (Idn, NazwaKonta, KontoFK, Konto) VALUES (1, 'PLN', '130', "
                        "'PL27114020040000300201355387')"));
    QByteArray s = ":20:B\r\n:25:/PL27114020040000300201355387\r\n";
    for (int i = 1; i <= 2000; ++i) {
        const QByteArray account = i <= 1500 ? "111020" + QByteArray::number(i).rightJustified(4, '0') + "0000000000000000"
                                             : "99999999" + QByteArray::number(i).rightJustified(18, '0');
        s += ":61:2603050305C" + QByteArray::number(10 + i % 90) + ",00NTRFR" + QByteArray::number(i) + "\r\n:86:020~20Faktura " +
             QByteArray::number(i) + "~27Kontrahent~38" + account + "\r\n";
    }
    g_statement = s + "-\r\n";
    // Fresh statistics after the bulk inserts, so that the optimizer plans with the tables'
    // present sizes.
    exec(QStringLiteral("ANALYZE TABLE opng, rachbankowe"));
    // The bench's connection as a logged person with the bank's rights.
    const QString auth = QStringLiteral("`%1_auth`").arg(TBenchDatabase::Name());
    // The row is tied to the connection that sends it: after a reconnect CONNECTION_ID() would
    // differ and the row would no longer describe the bench's session. Person 'B' links it to the
    // group and the rights below.
    exec(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, login, "
                        "last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), 'LOGGED', 'B', 'b', NOW())")
             .arg(auth));
    exec(QStringLiteral("INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('B', 'B')").arg(auth));
    for (const char *key : {"opng|rodzaj|BN", "opng|rodzaj|RO"}) {
        exec(QStringLiteral("INSERT IGNORE INTO %1.uprawnienia_dict (miejsce) VALUES ('%2')").arg(auth, QLatin1String(key)));
        // REPLACE sets the level even where the person already has a row for this key; the IGNORE
        // above only makes sure that the key exists.
        exec(QStringLiteral("REPLACE INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('B', '%2', 5)")
                 .arg(auth, QLatin1String(key)));
    }
}

// The matches are summed per income before the join, so an income matched several times still
// gives one row. The LEFT JOIN keeps lines without a match, whose missing sum counts as 0: an
// unmatched income reads 100, an outgo -150. GUID closes the ordering, so ties cannot change
// places.
QString plainRead(int bank)
{
    return QStringLiteral(
               "SELECT n.GUID, n.kurs, IF(n.CWN, -1, 1) * n.CKwotaWal - IFNULL(f.kwota, 0) AS pozostalo FROM opng n "
               "JOIN operdoc d ON d.rodzaj = n.rodzaj LEFT JOIN (SELECT przychodGUID, SUM(kwota) AS kwota FROM banki_fifo "
               "GROUP BY przychodGUID) f ON f.przychodGUID = n.GUID WHERE d.grupa = 9 AND n.nrkasy = %1 AND n.deleted = 0 "
               "ORDER BY n.datawystaw, RPAD(n.nrraportu, 20, ' '), n.pozycjawyciagu, n.podpozycja, n.GUID")
        .arg(bank);
}

// The end date lies past every line made here (20 000 lines end on 2026-03-08), so the date limit
// leaves none out.
void fifo(int bank, const char *what)
{
    const QString run = QStringLiteral("CALL banki_fifo_nalicz(9, %1, NULL, '2026-12-31')").arg(bank);
    const QString undo = QStringLiteral("CALL banki_fifo_usun(9, %1, '2026-01-01', NULL)").arg(bank);
    // The -1 keeps a second run that never took place from passing as the goal's 0.
    int matches = 0, again = -1;
    PrintRatioRounds(what,
                     RatioRounds(
                         3,
                         [&] {
                             const double s = seconds([&] { matches = connection()->ExecuteQuery(run)->Value(0, 1).ToInt(); });
                             // Only the first run is timed. The repeat must come before the undo,
                             // as it has to meet the stored matches, and the undo readies the
                             // register for the next round's first run.
                             again = connection()->ExecuteQuery(run)->Value(0, 1).ToInt();
                             connection()->ExecuteQuery(undo);
                             return s;
                         },
                         [&] { return seconds([&] { connection()->ExecuteQuery(plainRead(bank)); }); }),
                     200.0);
    std::printf("  matches %d, a second run's matches %d (goal 0)%s\n", matches, again, again == 0 ? "" : "  NOT MET");
}

void report()
{
    // Both sizes are judged against a read of their own lines, so a ratio that climbs from the
    // first to the second shows the matching growing faster than the read.
    fifo(5, "currency FIFO, 5 000 lines");
    fifo(20, "currency FIFO, 20 000 lines");

    TINgPoCOMKasaBank bank(connection(), false);
    // Parsed once, outside the timed rounds: the import's figure covers ImportLines() alone.
    const TStatementRead read = TMT940Reader().Read(g_statement, QString());
    // Identify() works on a copy, so the timed import below still gets the lines as the reader
    // left them.
    std::vector<TStatementLine> lines = read.Lines;
    TBankStatementImport(&bank).Identify(lines);
    int found = 0;
    for (const TStatementLine &l : lines)
        found += !l.KontrGUID.isEmpty();
    // Exactly 1500 is wanted: fewer means known accounts missed, more means a counterparty given
    // to a line with an unknown account.
    std::printf("statement lines %zu, counterparties found %d of the 1500 whose account is known%s\n", lines.size(),
                found, found == 1500 ? "" : "  NOT MET");
    int created = 0;
    PrintRatioRounds("statement import, 2 000 lines",
                     RatioRounds(
                         3,
                         [&] {
                             const double s = seconds([&] {
                                 TBankStatementImport import(&bank);
                                 created = import.ImportLines(read.Lines, 1).Created;
                             });
                             // Untimed, and limited to register 1, so the next round starts
                             // without this round's lines and the FIFO registers 5 and 20 stay
                             // whole.
                             exec(QStringLiteral("DELETE FROM opng WHERE rodzaj IN (36, 37) AND nrkasy = 1"));
                             return s;
                         },
                         [&] {
                             return seconds([&] {
                                 // One transaction spares the baseline a commit per line. The
                                 // rollback is timed too and removes the rows, which lets each
                                 // round use the GUIDs '{I1}' to '{I2000}' again.
                                 exec(QStringLiteral("START TRANSACTION"));
                                 for (size_t i = 0; i < read.Lines.size(); ++i)
                                     exec(QStringLiteral("INSERT INTO opng (GUID, rodzaj, nrkasy, nrraportu, datawystaw, "
                                                         "zaplacono, opis, kontrGUID, pozycjawyciagu) VALUES ('{I%1}', 36, 1, "
                                                         "'WB', '2026-03-05', %2, 'Faktura', '', %1)")
                                              .arg(i + 1)
                                              .arg(read.Lines[i].Kwota.ToDouble()));
                                 exec(QStringLiteral("ROLLBACK"));
                             });
                         }),
                     10.0);
    std::printf("  bank lines made per round %d of 2000\n", created);
}

// An empty body for the benchmark library to run; the figures come from report(), which does its
// own timing.
void BM_Nothing(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(0);
}

}   // namespace

BENCHMARK(BM_Nothing)->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return RunOnLoadedDatabase(argc, argv, "bench_statements", generate, report);
}
