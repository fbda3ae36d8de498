// The goods register window's hot paths over a generated register (the
// number of cards in GOODS_CARD_BENCH_CARDS, default 500 000), each goods
// in one of five classification branches of twelve nodes each:
//  - the register opened by a tree node (8 333 cards): the register's shell
//    read whole through the data layer with the node's condition on the
//    server, against the raw read of the same cards' own columns, and
//    against the whole view read for a filter on the client (as the node
//    was applied before);
//  - a bulk assignment over the 100 000 checked goods of a branch: the
//    checked keys into the session table and one statement on the server,
//    against the raw UPDATE of the same rows and against one UPDATE per
//    goods (1 000 of them, times 100).
// Prints the ratios and the plan of the node's statement.

#include "PartiesBench.h"

#include "goods/towary/D_Towary.h"
#include "goods/towary/ShellTowary.h"
#include "goods/towary/TowaryCard.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "sql/SQLText.h"

#include <QCoreApplication>

namespace {

int cards()
{
    const int n = qEnvironmentVariableIntValue("GOODS_CARD_BENCH_CARDS");
    return n > 0 ? n : 500000;
}

const QString Person = QStringLiteral("{P-BENCH}");
const QString Node = QStringLiteral("Grupa 1|Podgrupa 1");
const QString Branch = QStringLiteral("Grupa 1|");

TSQLConnection *connection() { return TBenchDatabase::Connection(); }
void exec(const QString &sql) { connection()->ExecuteDirect(sql); }

void generate()
{
    const int n = cards();
    exec(QStringLiteral("INSERT IGNORE INTO TreeDict (GUID, Id, Symbol) SELECT CONCAT('{TD', g.seq, '}'), 300, CONCAT('Grupa ', g.seq % 5, '|Podgrupa ', "
                        "g.seq) FROM seq_0_to_59 g"));
    exec(QStringLiteral(
             "INSERT INTO TowrNg (GUID, symbol, nazwa, usluga, promocja_status, klasarabatowa, vat, cenazkpnet, treenode) "
             "SELECT CONCAT('{T', seq, '}'), CONCAT('TW-', LPAD(seq, 7, '0')), CONCAT('Towar handlowy numer ', seq), "
             "IF(seq % 7 = 0, 1, 0), 1 + seq % 2, seq % 3, 15, 1 + seq % 100, "
             "CONCAT('Grupa ', seq % 5, '|Podgrupa ', seq % 60) FROM seq_1_to_%1")
             .arg(n));
    exec(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) SELECT CONCAT('{T', seq, '}'), 1, seq % 50 FROM "
                        "seq_1_to_%1 WHERE seq % 4 <> 0")
             .arg(n));
    // The bulk change's right, for a session of the benchmark's connection.
    const QString auth = QStringLiteral("`%1_auth`").arg(TBenchDatabase::Name());
    exec(QStringLiteral("INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('%2', '%2')").arg(auth, Person));
    exec(QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('%2', "
                        "'Oper_masowe_na_kart_towar', 1)")
             .arg(auth, Person));
    exec(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, "
                        "login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), 'LOGGED', "
                        "'%2', 'bench', NOW())")
             .arg(auth, Person));
    exec(QStringLiteral("ANALYZE TABLE TowrNg, TowrPo"));
}

TDTowary *module()
{
    static TDTowary *m = new TDTowary;
    return m;
}

// The register's view of every card by the node, read whole.
int openByNode(const QString &node)
{
    TShellTowary *shell = module()->ShellTowary;
    shell->SetViewMode(tvmWszystkie, false);
    shell->TreeNode = node;
    shell->Close();
    shell->RefreshCycle(false);
    TDataSet *ds = shell->GetDataSet();
    int rows = 0;
    for (ds->First(); !ds->Eof(); ds->Next())
        ++rows;
    return rows;
}

QString nodeStatement()
{
    TTowaryStatementParts parts;
    parts.ViewMode = tvmWszystkie;
    parts.Year = 2026;
    return AddSQLWhere(TowaryStatement(parts), TShellTowary::TreeNodeCondition(Node), oaAND);
}

void BM_RegisterByNode(benchmark::State &state)
{
    int rows = 0;
    TimedRun(state, "register by node", [&] { rows = openByNode(Node); });
    state.counters["rows"] = rows;
}
void BM_RawByNode(benchmark::State &state)
{
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    uint64_t rows = 0;
    TimedRun(state, "raw by node", [&] {
        rows = RawRowCount(m, QStringLiteral("SELECT T.* FROM TowrNg T WHERE T.treenode LIKE '%1%'").arg(Node));
    });
    state.counters["rows"] = double(rows);
    mysql_close(m);
}
void BM_WholeViewForAClientFilter(benchmark::State &state)
{
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    TTowaryStatementParts parts;
    parts.ViewMode = tvmWszystkie;
    parts.Year = 2026;
    const QString sql = TowaryStatement(parts);
    TimedRun(state, "whole view for a client filter", [&] { RawRowCount(m, sql); });
    mysql_close(m);
}
BENCHMARK(BM_RawByNode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RegisterByNode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WholeViewForAClientFilter)->Unit(benchmark::kMillisecond)->Iterations(1);

// The branch's 100 000 cards in the shell, every row checked.
TShellTowary *checkedBranch()
{
    openByNode(Branch);
    TShellTowary *shell = module()->ShellTowary;
    TDataSet *ds = shell->GetDataSet();
    ds->DisableControls();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        ds->Edit();
        ds->FieldByName(QStringLiteral("Checked"))->SetAsString(QStringLiteral("1"));
        ds->Post();
    }
    ds->EnableControls();
    return shell;
}

void BM_MassAssign(benchmark::State &state)
{
    TShellTowary *shell = checkedBranch();
    int changed = 0, value = 0;
    TimedRun(state, "bulk assignment", [&] {
        changed = TowaryMassAssign(shell, QStringLiteral("klasarabatowa"), QString::number(10 + value++ % 2), true);
    });
    state.counters["goods"] = changed;
}
void BM_RawUpdate(benchmark::State &state)
{
    int value = 0;
    TimedRun(state, "raw update", [&] {
        exec(QStringLiteral("UPDATE TowrNg SET klasarabatowa = %1 WHERE treenode LIKE '%2%'").arg(20 + value++ % 2).arg(Branch));
    });
}
void BM_UpdatePerGoods(benchmark::State &state)
{
    IConnectSupport *work = ConnectSupport();
    int value = 0;
    TimedRun(state, "update per goods x100", [&] {
        const QString v = QString::number(30 + value++ % 2);
        for (int i = 1; i <= 1000; ++i) {
            TParams params;
            params.CreateParam(ftString, QStringLiteral("g")).SetValue(QStringLiteral("{T%1}").arg(i * 5 + 1));
            work->ExecuteWithParams(QStringLiteral("UPDATE TowrNg SET klasarabatowa = '%1' WHERE GUID = ?").arg(v), &params);
        }
    });
    BenchMillis()["update per goods x100"] *= 100;
}
BENCHMARK(BM_RawUpdate)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_MassAssign)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_UpdatePerGoods)->Unit(benchmark::kMillisecond)->Iterations(1);

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return RunOnLoadedDatabase(argc, argv, "bench_goods_card", generate, [] {
        std::printf("%d cards\n", cards());
        PrintRatio("register by node", "raw by node");
        PrintRatio("whole view for a client filter", "register by node");
        PrintRatio("bulk assignment", "raw update");
        PrintRatio("update per goods x100", "bulk assignment");
        PrintPlan("the node's statement", nodeStatement());
    });
}
