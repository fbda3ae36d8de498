// The entries register's unbalanced postings check over a year of 150 000
// ledger lines (one row a posting and number, the year's normal balance
// lines) against a bare sum per posting of the same lines; and the
// analytic balances (the per-account temporary table summed up the tree
// by whole symbol parts) at depth 1 and 3, several levels and per
// counterparty, against a bare GROUP BY of the lines' sums per account.
#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "ledger/balances/ShellSaldaObroty.h"
#include "ledger/register/EntriesRegister.h"

#include "db/SqlConnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

constexpr int Postings = 75000;   // two lines each

TSQLConnection *conn() { return TBenchDatabase::Connection(); }
void exec(const QString &sql) { conn()->ExecuteDirect(sql); }
double seconds(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }

}   // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    TBenchDatabase::CreateWithLoader("bench_ledger_register", {QStringLiteral("--fresh")});
    exec(QStringLiteral("DELETE FROM zapisy"));
    exec(QStringLiteral("DELETE FROM plankont"));
    // A chart of 20 synthetic accounts, each with 10 analytic ones below it.
    exec(QStringLiteral("INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, nazwa, Poziom, dl_potomka, obcyGUID) "
                        "SELECT MD5(CONCAT('s', seq)), 2026, CONCAT('*|', seq), seq, CONCAT('Konto ', seq), 1, 2, '' "
                        "FROM seq_10_to_29"));
    exec(QStringLiteral("INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, nazwa, Poziom, dl_potomka, obcyGUID) "
                        "SELECT MD5(CONCAT('a', s.seq, '-', a.seq)), 2026, CONCAT('*|', s.seq, '|', a.seq), "
                        "CONCAT(s.seq, '-', a.seq), CONCAT('Konto ', s.seq, '-', a.seq), 2, 0, IF(a.seq < 5, CONCAT('{K', a.seq, '}'), '') "
                        "FROM seq_10_to_29 s JOIN seq_0_to_9 a"));
    exec(QStringLiteral("INSERT INTO zapisy (GUID, idnoper, lp, konto, stronaWN, kwota, rok, status, data_dowodu, rodzaj_fk, numer_dok) "
                        "SELECT CONCAT('{L', s.seq, '-', w.seq, '}'), CONCAT('{P', s.seq, '}'), w.seq, "
                        "CONCAT('*|', 10 + (s.seq * w.seq) % 20, '|', (s.seq + w.seq) % 10), w.seq = 1, "
                        "10 + s.seq % 1000 + IF(s.seq % 5000 = 0 AND w.seq = 1, 0.01, 0), 2026, 1, "
                        "'2026-01-01' + INTERVAL (s.seq % 360) DAY, 3, CONCAT('PK ', s.seq) FROM seq_1_to_%1 s JOIN seq_1_to_2 w")
             .arg(Postings));
    PrintBaseline("a bare sum per posting, resp. per account, of the same lines");
    PrintLoad();

    const TEntriesRegister server(conn());
    const auto check = [&server] {
        QElapsedTimer t;
        t.start();
        server.UnbalancedPostings(2026);
        return seconds(t);
    };
    const auto bare = [] {
        QElapsedTimer t;
        t.start();
        conn()->ExecuteQuery(QStringLiteral("SELECT idnoper, SUM(IF(stronaWN, -kwota, kwota)) FROM zapisy GROUP BY idnoper"));
        return seconds(t);
    };
    PrintRatioRounds("unbalanced check, 150 000 lines", RatioRounds(3, check, bare), 2.0);

    const auto sums = [] {
        QElapsedTimer t;
        t.start();
        conn()->ExecuteQuery(QStringLiteral("SELECT konto, SUM(IF(stronaWN, kwota, 0)), SUM(IF(stronaWN, 0, kwota)) FROM zapisy "
                                            "WHERE rok = 2026 AND data_dowodu <= '2026-12-31' GROUP BY konto"));
        return seconds(t);
    };
    const struct {
        const char *Name;
        int Kind, Depth;
    } cases[] = {{"analytic balances, depth 1", 0, 1}, {"analytic balances, levels 1-3", 1, 3}, {"analytic, per counterparty", 2, 3}};
    for (const auto &c : cases) {
        TShellSaldaObroty shell(conn());
        shell.Year = 2026;
        shell.Options.From = QDate(2026, 3, 1);
        shell.Options.To = QDate(2026, 12, 31);
        shell.Options.Kind = c.Kind;
        shell.Options.Depth = c.Depth;
        const auto build = [&shell] {
            QElapsedTimer t;
            t.start();
            shell.Build();
            return seconds(t);
        };
        PrintRatioRounds(c.Name, RatioRounds(3, build, sums), 4.0);
    }
    TBenchDatabase::DropWithLoader();
    return 0;
}
