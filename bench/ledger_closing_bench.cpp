// The closing of one month of 150 000 ledger lines by the server's one-unit
// routine (fk_zamknij_okres: the checks, the journal's numbers and the new
// closing date), against the bare numbering of the same lines by plain
// statements (a numbered helper table and one joined update); and the
// balances statement of one level over the same year (one pass with sums by
// condition) against a bare GROUP BY of the lines' sums per account. Each
// closing is taken back outside the measured time.
#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "ledger/entries/ShellSaldaObrotyStandard.h"

#include "db/SqlConnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

constexpr int Postings = 75000;   // two lines each

TSQLConnection *conn() { return TBenchDatabase::Connection(); }
void exec(const QString &sql) { conn()->ExecuteDirect(sql); }
// Backticks quote the schema name, so the result can stand directly before a table name, as in
// %1._db_logons.
QString auth() { return u'`' + TBenchDatabase::Name() + QStringLiteral("_auth`"); }
double seconds(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }

// Both contenders leave the lines numbered, and the plain one picks only lines with status 1.
// Without this reset after each closing, the next run would find nothing to number. The closing
// date goes back to the end of February, so March can be closed again.
void reopen()
{
    exec(QStringLiteral("UPDATE zapisy SET status = 1, nr_dekretu = 0, nr_pozycji = 0 WHERE rok = 2026"));
    exec(QStringLiteral("UPDATE lata_obrachunkowe SET datazamkniecia = '2026-02-28' WHERE idn = 2026"));
}

}   // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    // Line buffering makes each result appear as soon as its line is complete, even when the
    // output goes to a pipe or a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    TBenchDatabase::CreateWithLoader("bench_ledger_closing", {QStringLiteral("--fresh")});
    exec(QStringLiteral("INSERT INTO %1._user_accounts (GUID, osobaGUID, login, Administrator) VALUES "
                        "('{A-1}', '{P-1}', 'bench', 1)")
             .arg(auth()));
    // CONNECTION_ID() ties the logon to the connection that runs this insert, so the calls below
    // must go through the same one. The person is the one given the account above.
    exec(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, login, "
                        "last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), 'LOGGED', '{P-1}', "
                        "'bench', _sys_now())")
             .arg(auth()));
    exec(QStringLiteral("DELETE FROM zapisy"));
    exec(QStringLiteral("DELETE FROM lata_obrachunkowe"));
    // The year starts closed through February, which makes March the month to close.
    exec(QStringLiteral("INSERT INTO lata_obrachunkowe (idn, nazwa, databo, datazamkniecia, databz, miesiace_otwarte) VALUES "
                        "(2026, '2026', '2026-01-01', '2026-02-28', '2026-12-31', 2)"));
    exec(QStringLiteral("INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, nazwa, Poziom, dl_potomka) "
                        "SELECT MD5(CONCAT(2026, seq)), 2026, CONCAT('*|', LPAD(seq, 3, '0')), LPAD(seq, 3, '0'), "
                        "CONCAT('Konto ', seq), 1, 0 FROM seq_1_to_200"));
    // Both lines of a posting carry the same amount on opposite sides, so each posting balances,
    // and all dates fall in March. Posting 150, for example, puts 160 on accounts 151 and 101,
    // dated 27 March.
    exec(QStringLiteral("INSERT INTO zapisy (GUID, idnoper, lp, konto, stronaWN, kwota, rok, status, data_dowodu, rodzaj_fk) "
                        "SELECT CONCAT('{L', s.seq, '-', w.seq, '}'), CONCAT('{P', s.seq, '}'), w.seq, "
                        "CONCAT('*|', LPAD(1 + (s.seq * w.seq) % 200, 3, '0')), w.seq = 1, 10 + s.seq % 1000, 2026, 1, "
                        "'2026-03-01' + INTERVAL (s.seq % 31) DAY, 3 FROM seq_1_to_%1 s JOIN seq_1_to_2 w")
             .arg(Postings));
    PrintBaseline("the same lines numbered through a helper table and one joined update by plain statements");
    PrintLoad();
    const auto routine = [] {
        QElapsedTimer t;
        t.start();
        exec(QStringLiteral("CALL fk_zamknij_okres(2026, '2026-03-31', 'ZAMKNIJ')"));
        // The time is taken before the lines are reopened, so the reset is not counted.
        const double s = seconds(t);
        reopen();
        return s;
    };
    const auto plain = [] {
        QElapsedTimer t;
        t.start();
        exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS bench_num"));
        // n is 1 where a line's posting differs from the line before, so its running sum d numbers
        // postings while p numbers lines: two postings of two lines get d 1, 1, 2, 2 and p 1, 2,
        // 3, 4. GUID comes last in the sort to break ties, which keeps both numberings in one
        // order.
        exec(QStringLiteral("CREATE TEMPORARY TABLE bench_num (GUID VARCHAR(38) PRIMARY KEY, d INT, p INT) "
                            "SELECT GUID, SUM(n) OVER (ORDER BY data_dowodu, rodzaj_fk, idnoper, lp, GUID ROWS UNBOUNDED PRECEDING) d, "
                            "ROW_NUMBER() OVER (ORDER BY data_dowodu, rodzaj_fk, idnoper, lp, GUID) p FROM (SELECT GUID, "
                            "data_dowodu, rodzaj_fk, idnoper, lp, IF(LAG(idnoper) OVER (ORDER BY data_dowodu, rodzaj_fk, idnoper, "
                            "lp, GUID) <=> idnoper, 0, 1) n FROM zapisy WHERE rok = 2026 AND status = 1) s"));
        // No year or status condition is needed, as the helper table holds just the lines chosen
        // above.
        exec(QStringLiteral("UPDATE zapisy z JOIN bench_num n ON n.GUID = z.GUID SET z.nr_dekretu = n.d, z.nr_pozycji = n.p, "
                            "z.status = 2"));
        const double s = seconds(t);
        reopen();
        return s;
    };
    PrintRatioRounds("closing a month of 150 000 lines", RatioRounds(1, routine, plain), 1.5);

    TShellSaldaObrotyStandard shell(conn());
    shell.Year = 2026;
    shell.Options.From = QDate(2026, 3, 1);
    shell.Options.To = QDate(2026, 3, 31);
    shell.Options.Depth = 1;
    // The statement is built once, outside the timers, so the rounds measure its execution alone.
    // Depth 1 matches the generated chart, whose accounts are all on level 1.
    const QString statement = shell.BuildStatement(shell.Options.From, shell.Options.To, false, 1);
    const auto balances = [&statement] {
        QElapsedTimer t;
        t.start();
        conn()->ExecuteQuery(statement);
        return seconds(t);
    };
    const auto sums = [] {
        QElapsedTimer t;
        t.start();
        conn()->ExecuteQuery(QStringLiteral("SELECT konto, SUM(IF(stronaWN, kwota, 0)), SUM(IF(stronaWN, 0, kwota)) FROM zapisy "
                                            "WHERE rok = 2026 AND data_dowodu <= '2026-03-31' GROUP BY konto"));
        return seconds(t);
    };
    // Both sides only read, so the rounds need no reset between them.
    PrintRatioRounds("balances of 150 000 lines, 200 acc.", RatioRounds(3, balances, sums), 4.0);
    TBenchDatabase::DropWithLoader();
    return 0;
}
