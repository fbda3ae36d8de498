// The goods register over a generated register of goods cards (the number
// in GOODS_BENCH_CARDS, default 100 000; run it again with 500 000): every
// kind, a tenth withdrawn and a few without a status row, a tenth of a group
// the user is not in, a supplier for nine cards of ten, stock rows in two
// warehouses for most goods, sale prices of two classes (some with an older
// price beside), attachments and recipes for some.
//  - the register's statement read whole in view modes 0, 1, 3 and 6, with
//    the row rights off (an administrator) and on (a clerk), and in modes 2,
//    4, 5 and 7 as an administrator, each against
//    the same rows and columns kept in a table keyed by the card, read whole
//    (the shared read baseline), in alternating rounds (GOODS_BENCH_ROUNDS,
//    default 3); goal: within 2x. The time to the statement's first screen
//    (50 rows, read as they come) is printed beside; with
//    GOODS_BENCH_COMPARE_DIR the statements kept in that folder are timed
//    against the same kept copies too;
//  - the five name-segment lists and the producer list a card opens with,
//    against a read of one column of the first 50 cards by key.
// Prints the ratios and the plans (EXPLAIN) of the statements.

#include "PartiesBench.h"

#include "goods/towary/ShellTowary.h"

#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "services/ShellServices.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringEncoder>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>

namespace {

int cards()
{
    const int n = qEnvironmentVariableIntValue("GOODS_BENCH_CARDS");
    return n > 0 ? n : 100000;
}

constexpr int FirstScreen = 50;
const QString Clerk = QStringLiteral("{P-CLERK}");

TSQLConnection *connection() { return TBenchDatabase::Connection(); }
void exec(const QString &sql) { connection()->ExecuteDirect(sql); }

void generate()
{
    const int n = cards();
    exec(QStringLiteral("INSERT INTO `%1_auth`.grupy_osob (osobaGUID, grupaGUID) VALUES ('%2', '%2'), ('%2', 'ALL')")
             .arg(TBenchDatabase::Name(), Clerk));
    exec(QStringLiteral("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) VALUES (1, 'Główny'), (2, 'Gdynia')"));
    exec(QStringLiteral("INSERT IGNORE INTO klasyrabatowe (idn, nazwa) VALUES (1, 'A'), (2, 'B')"));
    exec(QStringLiteral("INSERT INTO katcols (typ, colnr, klucz, valuex) SELECT 1, c.seq, k.seq, CONCAT('Wartość ', "
                        "k.seq) FROM seq_1_to_5 c, seq_1_to_20 k"));
    // 3 000 suppliers (counterparties), one named by nine cards of ten.
    exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) SELECT CONCAT('{K', seq, '}'), CONCAT('DOST-', "
                        "seq), CONCAT('Dostawca numer ', seq) FROM seq_1_to_3000"));
    // Kinds 0 mostly, services every 7th, the other kinds rarer; statuses 1
    // and 2, withdrawn every 10th, without a status row every 97th.
    exec(QStringLiteral(
             "INSERT INTO TowrNg (GUID, symbol, nazwa, nazwa_segment1, nazwa_segment2, nazwa_segment3, "
             "nazwa_segment4, nazwa_segment5, producent, usluga, promocja_status, ugrpGUID, klasarabatowa, vat, "
             "cenazkpnet, katcol0, katcol1, katcol2, kod_kreskowy, treenode, waga, dostawcaGUID) "
             "SELECT CONCAT('{T', seq, '}'), CONCAT('TW-', LPAD(seq, 7, '0')), CONCAT('Towar handlowy numer ', seq), "
             "CONCAT('Segment A', seq % 40), CONCAT('Segment B', seq % 90), CONCAT('Segment C', seq % 15), "
             "CONCAT('Segment D', seq % 300), CONCAT('Segment E', seq % 7), CONCAT('Producent ', seq % 250), "
             "CASE WHEN seq % 7 = 0 THEN 1 WHEN seq % 53 = 0 THEN 2 WHEN seq % 59 = 0 THEN 4 WHEN seq % 61 = 0 THEN 5 "
             "WHEN seq % 67 = 0 THEN 6 ELSE 0 END, "
             "CASE WHEN seq % 97 = 0 THEN 99 WHEN seq % 10 = 0 THEN 3 ELSE 1 + seq % 2 END, "
             "IF(seq % 10 = 3, '{G-BOARD}', 'ALL'), seq % 3, IF(seq % 5 = 0, 16, 15), 1 + seq % 100, 1 + seq % 20, "
             "1 + seq % 7, 1 + seq % 3, LPAD(seq, 13, '590'), CONCAT('Grupa ', seq % 30), (seq % 1000) / 100, "
             "IF(seq % 10 = 4, '', CONCAT('{K', 1 + seq * 7 % 3000, '}')) FROM seq_1_to_%1")
             .arg(n));
    // Stock in warehouse 1 for four goods of five (a third of them at 0),
    // in warehouse 2 for every third.
    exec(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, zamowiono) SELECT CONCAT('{T', seq, '}'), 1, "
                        "IF(seq % 3 = 0, 0, seq % 50), IF(seq % 11 = 0, 5, 0) FROM seq_1_to_%1 WHERE seq % 5 <> 0")
             .arg(n));
    exec(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) SELECT CONCAT('{T', seq, '}'), 2, "
                        "IF(seq % 2 = 0, 0, seq % 20) FROM seq_1_to_%1 WHERE seq % 3 = 0")
             .arg(n));
    exec(QStringLiteral("INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena, waznoscdo) SELECT CONCAT('{T', "
                        "s.seq, '}'), 0, k.seq, 0, 2 + s.seq % 100, '2030-12-31' FROM seq_1_to_%1 s, seq_1_to_2 k "
                        "WHERE s.seq % 4 <> 0")
             .arg(n));
    // A price in euro beside the first class's for every eighth card, the
    // later of the two for every sixteenth.
    exec(QStringLiteral("INSERT IGNORE INTO kursy_calc (idnwaluty1, idnwaluty2, idn_tab_kurs, kurs) VALUES (1, 0, 0, 4.25)"));
    exec(QStringLiteral("INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena, waznoscdo) SELECT CONCAT('{T', "
                        "seq, '}'), 0, 1, 1, 1 + seq % 90, IF(seq % 16 = 1, '2031-06-30', '2025-12-31') FROM "
                        "seq_1_to_%1 WHERE seq % 8 = 1")
             .arg(n));
    exec(QStringLiteral("INSERT INTO dokumenty (Tabela, PoleKlucz, Klucz) SELECT 'TowrNg', 'GUID', CONCAT('{T', seq, "
                        "'}') FROM seq_1_to_%1 WHERE seq % 20 = 0")
             .arg(n));
    exec(QStringLiteral("INSERT INTO rcng (GUID, symbol) SELECT CONCAT('{R', seq, '}'), CONCAT('R', seq) FROM "
                        "seq_1_to_%1 WHERE seq % 100 = 0")
             .arg(n));
    exec(QStringLiteral("INSERT INTO rcpo (idnng, idntowr, przychod) SELECT CONCAT('{R', seq, '}'), CONCAT('{T', seq, "
                        "'}'), 1 FROM seq_1_to_%1 WHERE seq % 100 = 0")
             .arg(n));
    exec(QStringLiteral("ANALYZE TABLE TowrNg, TowrPo, cennik, dokumenty, rcpo, rcng, katcols, kontrah"));
}

QString statement(int mode, bool rights)
{
    TTowaryStatementParts parts;
    parts.ViewMode = mode;
    parts.Year = 2026;
    parts.RightsPersonGUID = rights ? Clerk : QString();
    return TowaryStatement(parts);
}

// The time to the first screen of rows, read as they come (the result is
// left to the connection's close).
double firstScreenMs(MYSQL *m, const QString &sql)
{
    const QByteArray text = QStringEncoder("windows-1250").encode(sql);
    const auto t0 = std::chrono::steady_clock::now();
    if (mysql_real_query(m, text.constData(), (unsigned long)text.size()) != 0)
        qFatal("%s: %s", text.constData(), mysql_error(m));
    MYSQL_RES *res = mysql_use_result(m);
    int rows = 0;
    while (rows < FirstScreen && mysql_fetch_row(res))
        ++rows;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

int rounds()
{
    const int n = qEnvironmentVariableIntValue("GOODS_BENCH_ROUNDS");
    return n > 0 ? n : 3;
}

struct ViewFigures {
    TRatioRounds whole;
    double firstScreen = 0;
};
std::map<std::string, ViewFigures> g_views;

// The view's statement against its kept copy, and its first screen on a
// connection of its own, closed after it (the server stops at the closed
// connection instead of sending every row).
// GOODS_BENCH_COMPARE_DIR=<folder> times each view's statement kept there
// (mode<n>.sql, mode<n>_rights.sql, as GOODS_BENCH_SQL_DIR writes them, e.g.
// from an earlier build) against the same kept copy as well.
QString comparedStatement(const char *name)
{
    const QString dir = qEnvironmentVariable("GOODS_BENCH_COMPARE_DIR");
    QFile in(QStringLiteral("%1/%2.sql").arg(dir, QLatin1String(name)));
    return !dir.isEmpty() && in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
}

void view(benchmark::State &state, const char *name, int mode, bool rights)
{
    const QString sql = statement(mode, rights);
    const QString kept = KeptCopy(QStringLiteral("towary_kopia"), sql, QStringLiteral("GUID"));
    const QString compared = comparedStatement(name);
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    ViewFigures &f = g_views[name];
    for (auto _ : state) {
        f.whole = StatementAgainstKept(m, sql, kept, rounds());
        if (!compared.isEmpty())
            g_views[std::string(name) + " (compared)"].whole = StatementAgainstKept(m, compared, kept, rounds());
        MYSQL *first = TBenchDatabase::RawConnectOrFail();
        f.firstScreen = firstScreenMs(first, sql);
        mysql_close(first);
    }
    mysql_close(m);
}

#define GOODS_VIEW(mode, rights, suffix)                                                                              \
    void BM_View##suffix(benchmark::State &state) { view(state, #suffix, mode, rights); }                           \
    BENCHMARK(BM_View##suffix)->Unit(benchmark::kMillisecond)->Iterations(1);

GOODS_VIEW(0, false, mode0)
GOODS_VIEW(0, true, mode0_rights)
GOODS_VIEW(1, false, mode1)
GOODS_VIEW(1, true, mode1_rights)
GOODS_VIEW(3, false, mode3)
GOODS_VIEW(3, true, mode3_rights)
GOODS_VIEW(6, false, mode6)
GOODS_VIEW(6, true, mode6_rights)
GOODS_VIEW(2, false, mode2)
GOODS_VIEW(4, false, mode4)
GOODS_VIEW(5, false, mode5)
GOODS_VIEW(7, false, mode7)

void BM_CardLists(benchmark::State &state)
{
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    TimedRun(state, "card lists", [&] {
        for (int i = 1; i <= 5; ++i)
            RawRowCount(m, QStringLiteral("SELECT distinct nazwa_segment%1 from TowrNg order by nazwa_segment%1").arg(i));
        RawRowCount(m, QStringLiteral("select distinct producent from TowrNg Order By producent"));
    });
    mysql_close(m);
}
void BM_CardListsRaw(benchmark::State &state)
{
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    TimedRun(state, "first 50 by key", [&] {
        for (int i = 1; i <= 6; ++i)
            RawRowCount(m, QStringLiteral("SELECT nazwa FROM TowrNg ORDER BY GUID LIMIT 50"));
    });
    mysql_close(m);
}
BENCHMARK(BM_CardListsRaw)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CardLists)->Unit(benchmark::kMillisecond)->Iterations(10);

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // GOODS_BENCH_SQL_DIR=<folder> writes each view's statement there
    // (mode<n>.sql, mode<n>_rights.sql), to try it by hand.
    if (const QString dir = qEnvironmentVariable("GOODS_BENCH_SQL_DIR"); !dir.isEmpty())
        for (int mode = 0; mode < 8; ++mode)
            for (const bool rights : {false, true}) {
                QFile out(QStringLiteral("%1/mode%2%3.sql").arg(dir).arg(mode).arg(rights ? "_rights" : ""));
                if (out.open(QIODevice::WriteOnly))
                    out.write(statement(mode, rights).toUtf8());
            }
    return RunOnLoadedDatabase(argc, argv, "bench_goods", generate, [] {
        std::printf("%d cards\n", cards());
        PrintBaseline(ReadBaseline);
        PrintBufferPool({QStringLiteral("TowrNg"), QStringLiteral("TowrPo"), QStringLiteral("cennik")});
        for (const auto &[name, f] : g_views) {
            PrintRatioRounds(("register " + name + " / kept").c_str(), f.whole, 2.0);
            if (f.firstScreen > 0)
                std::printf("  first screen (%d rows) %.1f ms\n", FirstScreen, f.firstScreen);
        }
        PrintRatio("card lists", "first 50 by key");
        PrintPlan("mode 0", statement(0, false));
        PrintPlan("mode 1 with rights", statement(1, true));
        PrintPlan("mode 6", statement(6, false));
        // GOODS_BENCH_KEEP=1 leaves the generated database on the server
        // (its name printed), to try statements on it by hand.
        if (qEnvironmentVariableIntValue("GOODS_BENCH_KEEP") == 1) {
            std::printf("\ndatabase %s kept\n", TBenchDatabase::Name().toLatin1().constData());
            std::fflush(stdout);
            std::_Exit(0);
        }
    });
}
