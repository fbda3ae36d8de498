// The sales profit statement over a generated year: PROFIT_BENCH_POSITIONS
// positions (default 1 000 000) in a tenth as many documents, nine in ten of
// them sales, of 5 000 goods and 2 000 counterparties. The statement by goods
// and by counterparty for the whole year, through the shell into its client
// dataset, against its own statement read raw and against one plain
// aggregate statement over the same positions (what the server must do at
// least): a ratio far above the plain one shows a join or a subquery that
// costs per row.

#include "PartiesBench.h"

#include "trade/profit/SprzedZyskShell.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "services/ShellServices.h"
#include "user/IUser60.h"

#include <QCoreApplication>

namespace {

// An unset, non-numeric, zero or negative variable yields the default, since the Qt reader returns
// 0 when it cannot parse a number.
int positions()
{
    const int n = qEnvironmentVariableIntValue("PROFIT_BENCH_POSITIONS");
    return n > 0 ? n : 1000000;
}

void exec(const QString &sql) { TBenchDatabase::Connection()->ExecuteDirect(sql); }

void generate()
{
    // The floor of one document keeps the modulo and the sequence range below valid when n is
    // under 10.
    const int n = positions(), documents = std::max(1, n / 10);
    exec(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, dostawcaGUID) SELECT CONCAT('{T', seq, '}'), "
                        "CONCAT('TW-', seq), CONCAT('Towar ', seq), CONCAT('{K', 1 + seq % 50, '}') FROM seq_1_to_5000"));
    exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, zipcode) SELECT CONCAT('{K', seq, '}'), "
                        "CONCAT('K', seq), CONCAT('Kontrahent ', seq), CONCAT(LPAD(seq % 100, 2, '0'), '-', "
                        "LPAD(seq % 1000, 3, '0')) FROM seq_1_to_2000"));
    // Every tenth document gets kind 5, which the plain aggregate's kind list leaves out. Day
    // offsets run from 0 to 364, so each date falls within 2025.
    exec(QStringLiteral("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, kontrGUID, idnuser, datawystaw, datawplywu) "
                        "SELECT seq, CONCAT('{D', seq, '}'), IF(seq % 10 = 0, 5, 1), IF(seq % 10 = 0, 1, 0), "
                        "CONCAT('{K', 1 + seq % 2000, '}'), CONCAT('u', seq % 7), '2025-01-01' + INTERVAL seq % 365 DAY, "
                        "'2025-01-01' + INTERVAL seq % 365 DAY FROM seq_1_to_%1")
             .arg(documents));
    // Kind and date are computed again from the document number, so a position agrees with its
    // header without a join. With 100 000 documents, seq 9 goes to document 10: kind 5, dated
    // 2025-01-11, as in its header. Every 23rd position has a negative net value: seq 23 has
    // quantity 4, net -40 and stock value 28.
    exec(QStringLiteral("INSERT INTO oppo (GUID, GUIDNg, idnoper, idnOperfin, IdnTowr, rodzaj, ilosc, wartnet, wartmag, "
                        "datawplywu) SELECT CONCAT('{P', seq, '}'), CONCAT('{D', 1 + seq % %1, '}'), 1 + seq % %1, "
                        "1 + seq % %1, CONCAT('{T', 1 + seq % 5000, '}'), IF((1 + seq % %1) % 10 = 0, 5, 1), "
                        "1 + seq % 4, IF(seq % 23 = 0, -10.0, 10.0) * CAST(1 + seq % 4 AS SIGNED), 7 * (1 + seq % 4), "
                        "'2025-01-01' + INTERVAL (1 + seq % %1) % 365 DAY FROM seq_1_to_%2")
             .arg(documents)
             .arg(n));
    // Refreshes the optimizer's statistics after the bulk inserts, so that the plans rest on the
    // loaded tables.
    exec(QStringLiteral("ANALYZE TABLE oppo, opng, TowrNg, kontrah"));
}

// The connection's session logged in for a person holding the profit right
// (the statement gives no row without it).
QStringList logonStatements()
{
    // The logon row is tied to CONNECTION_ID(), so these statements must run on the very
    // connection that will read the statement. The two grants ignore duplicates and can be
    // repeated; the logon adds a row with a new key each time.
    const QString auth = QStringLiteral("`%1_auth`").arg(TBenchDatabase::Name());
    return {QStringLiteral("INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('BENCH', 'BENCH')").arg(auth),
            QStringLiteral("INSERT IGNORE INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('BENCH', "
                           "'Pole_Zysk_visible', 1)")
                .arg(auth),
            QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, "
                           "login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), "
                           "'LOGGED', 'BENCH', 'bench', NOW())")
                .arg(auth)};
}

// Covers the same year as the shell's dates in BM_Statement and reads one table only, so it has no
// join to pay for.
const QString PlainAggregate = QStringLiteral(
    "SELECT O.idntowr, COUNT(DISTINCT O.GUIDNg), SUM(O.ilosc), SUM(O.wartnet), SUM(O.wartmag) FROM oppo O "
    "WHERE O.rodzaj IN (0,1,2,3,4,50,80,85,90,105) AND O.datawplywu BETWEEN '2025-01-01' AND '2025-12-31' "
    "GROUP BY O.idntowr");

// BM_Statement fills the slot of its grouping; BM_StatementRaw and the final plan read it. The
// index is not checked and must lie between 0 and 10.
QString &statementOf(int grouping)
{
    static QString statements[11];
    return statements[grouping];
}

// Opens its own connection, so it has to log on again here. The logon and the encoding of the text
// stay outside the measured lambda.
void rawRead(benchmark::State &state, const char *name, const QString &sql)
{
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    for (const QString &logon : logonStatements())
        if (mysql_query(m, logon.toUtf8().constData()) != 0)
            qFatal("logon: %s", mysql_error(m));
    const QByteArray text = QStringEncoder("windows-1250").encode(sql);
    TimedRun(state, name, [&] {
        size_t bytes = 0;
        MYSQL_RES *res = TBenchDatabase::RawStoredRead(m, text, bytes);
        // Each pass frees its own result, so stored rows do not pile up over the iterations.
        mysql_free_result(res);
    });
    mysql_close(m);
}

void BM_PlainAggregate(benchmark::State &state) { rawRead(state, "plain aggregate", PlainAggregate); }

void BM_Statement(benchmark::State &state)
{
    const int grouping = int(state.range(0));
    // The shell reads through the shared connection, so the logon goes there and not to a raw one.
    for (const QString &logon : logonStatements())
        exec(logon);
    TSprzedZyskShell shell;
    shell.Grouping = grouping;
    shell.DateFrom = EncodeDate(2025, 1, 1);
    shell.DateTo = EncodeDate(2025, 12, 31);
    // Groupings count from one and the list of names from zero, hence the minus one. The finished
    // name is also the key by which main looks up the ratio.
    const std::string name = "statement " + TSprzedZyskShell::GroupingNames().at(grouping - 1).toStdString();
    TimedRun(state, name.c_str(), [&] {
        // Closing first makes each pass start from a closed dataset.
        shell.Close();
        shell.RefreshCycle(false);
    });
    // Kept before the shell is destroyed, so that the raw run sends the text the shell used.
    statementOf(grouping) = shell.DefaultSQL;
    shell.Close();
}

void BM_StatementRaw(benchmark::State &state)
{
    const int grouping = int(state.range(0));
    const std::string name = "raw " + TSprzedZyskShell::GroupingNames().at(grouping - 1).toStdString();
    rawRead(state, name.c_str(), statementOf(grouping));
}

// Benchmarks run in the order of registration by default, and BM_Statement must come before
// BM_StatementRaw, which takes its text from the slot filled there.
BENCHMARK(BM_PlainAggregate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Statement)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(TSprzedZyskShell::zgTowary)
    ->Arg(TSprzedZyskShell::zgKontrahenci);
BENCHMARK(BM_StatementRaw)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(TSprzedZyskShell::zgTowary)
    ->Arg(TSprzedZyskShell::zgKontrahenci);

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    auto admin = std::make_shared<TIUser60>();
    admin->SetLogin(QStringLiteral("bench"));
    admin->SetAdministrator(true);
    // The user is installed before the database run starts, so it is in place when the benchmarks
    // create their shells.
    Services::Install<IUser>(admin);
    return RunOnLoadedDatabase(argc, argv, "bench_profit", generate, [] {
        std::printf("%d positions in %d documents\n", positions(), std::max(1, positions() / 10));
        // These names must match GroupingNames() exactly, as the lookup keys are built from them.
        // The first ratio sets the shell and its dataset against the bare read, the second the
        // statement against the plain aggregate.
        for (const char *g : {"Towary", "Kontrahenci"}) {
            const std::string statement = std::string("statement ") + g, raw = std::string("raw ") + g;
            PrintRatio(statement.c_str(), raw.c_str());
            PrintRatio(raw.c_str(), "plain aggregate");
        }
        PrintPlan("the statement by goods", statementOf(TSprzedZyskShell::zgTowary));
    });
}
