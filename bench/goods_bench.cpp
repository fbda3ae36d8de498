// The goods register over a generated register of goods cards (the number
// in GOODS_BENCH_CARDS, default 100 000; run it again with 500 000): every
// kind, a tenth withdrawn and a few without a status row, a tenth of a group
// the user is not in, stock rows in two warehouses for most goods, sale
// prices of two classes, attachments and recipes for some.
//  - the register's statement opened to its first screen (50 rows through
//    the client library, reading as they come) in view modes 0, 1, 3 and 6,
//    with the row rights off (an administrator) and on (a clerk), each
//    against the raw SELECT of the cards' own columns of the same view to
//    its first screen, and against the statement that joins the stock rows
//    and groups them back with a subquery per card for each name;
//  - the five name-segment lists and the producer list a card opens with,
//    against a read of one column of the first 50 cards by key.
// Prints the ratios and the plans (EXPLAIN) of the statements.

#include "PartiesBench.h"

#include "goods/towary/ShellTowary.h"

#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "services/ShellServices.h"

#include <QCoreApplication>
#include <QStringEncoder>

#include <chrono>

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
    // Kinds 0 mostly, services every 7th, the other kinds rarer; statuses 1
    // and 2, withdrawn every 10th, without a status row every 97th.
    exec(QStringLiteral(
             "INSERT INTO TowrNg (GUID, symbol, nazwa, nazwa_segment1, nazwa_segment2, nazwa_segment3, "
             "nazwa_segment4, nazwa_segment5, producent, usluga, promocja_status, ugrpGUID, klasarabatowa, vat, "
             "cenazkpnet, katcol0, katcol1, katcol2, kod_kreskowy, treenode, waga) "
             "SELECT CONCAT('{T', seq, '}'), CONCAT('TW-', LPAD(seq, 7, '0')), CONCAT('Towar handlowy numer ', seq), "
             "CONCAT('Segment A', seq % 40), CONCAT('Segment B', seq % 90), CONCAT('Segment C', seq % 15), "
             "CONCAT('Segment D', seq % 300), CONCAT('Segment E', seq % 7), CONCAT('Producent ', seq % 250), "
             "CASE WHEN seq % 7 = 0 THEN 1 WHEN seq % 53 = 0 THEN 2 WHEN seq % 59 = 0 THEN 4 WHEN seq % 61 = 0 THEN 5 "
             "WHEN seq % 67 = 0 THEN 6 ELSE 0 END, "
             "CASE WHEN seq % 97 = 0 THEN 99 WHEN seq % 10 = 0 THEN 3 ELSE 1 + seq % 2 END, "
             "IF(seq % 10 = 3, '{G-BOARD}', 'ALL'), seq % 3, IF(seq % 5 = 0, 16, 15), 1 + seq % 100, 1 + seq % 20, "
             "1 + seq % 7, 1 + seq % 3, LPAD(seq, 13, '590'), CONCAT('Grupa ', seq % 30), (seq % 1000) / 100 "
             "FROM seq_1_to_%1")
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
    exec(QStringLiteral("INSERT INTO dokumenty (Tabela, PoleKlucz, Klucz) SELECT 'TowrNg', 'GUID', CONCAT('{T', seq, "
                        "'}') FROM seq_1_to_%1 WHERE seq % 20 = 0")
             .arg(n));
    exec(QStringLiteral("INSERT INTO rcng (GUID, symbol) SELECT CONCAT('{R', seq, '}'), CONCAT('R', seq) FROM "
                        "seq_1_to_%1 WHERE seq % 100 = 0")
             .arg(n));
    exec(QStringLiteral("INSERT INTO rcpo (idnng, idntowr, przychod) SELECT CONCAT('{R', seq, '}'), CONCAT('{T', seq, "
                        "'}'), 1 FROM seq_1_to_%1 WHERE seq % 100 = 0")
             .arg(n));
    exec(QStringLiteral("ANALYZE TABLE TowrNg, TowrPo, cennik, dokumenty, rcpo, rcng, katcols"));
}

QString statement(int mode, bool rights)
{
    TTowaryStatementParts parts;
    parts.ViewMode = mode;
    parts.Year = 2026;
    parts.RightsPersonGUID = rights ? Clerk : QString();
    return TowaryStatement(parts);
}

// The cards' own columns of the same view: the rows without a join or
// computed column.
QString rawStatement(int mode, bool rights)
{
    QString sql = QStringLiteral("SELECT T.* FROM TowrNg T LEFT JOIN status_zapisu SZ ON SZ.idn=T.promocja_status and "
                                 "SZ.rodzaj=0 WHERE ") +
                  TowaryKindsCondition(false, false);
    if (const QString view = TowaryViewCondition(mode, QString()); !view.isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(view);
    if (rights)
        sql += QStringLiteral(" AND (%1)").arg(TowaryRightsCondition(Clerk));
    return sql;
}

// The statement that joins the stock rows and groups the cards back, the
// names read by a subquery per card, the row rights counted per card.
QString groupedStatement(int mode, bool rights)
{
    QString sql = statement(mode == 6 ? 5 : mode, false);
    QString join, where, groupBy, having;
    if (mode == 1 || mode == 3 || mode == 6) {
        join = mode == 6 ? QStringLiteral(" LEFT JOIN TowrPo P ON P.idntowr=T.GUID ")
                         : QStringLiteral(" INNER JOIN TowrPo P ON P.idntowr=T.GUID ");
        groupBy = QStringLiteral(" GROUP BY T.GUID ");
        sql = statement(5, false);
        where = mode == 1   ? QStringLiteral(" ((P.ilosc > 0) or (T.usluga = 1))  ")
                : mode == 3 ? QStringLiteral(" ((P.ilosc > 0)or(P.zamowiono > 0)or(T.usluga = 1)) ")
                            : QStringLiteral(" true ");
        if (mode == 6) {
            sql.replace(QStringLiteral("'0' as Checked, "),
                        QStringLiteral("'0' as Checked,  SUM(IFNULL(P.ilosc, 0)) as Pilosc, "));
            having = QStringLiteral(" Having NOT ((Pilosc <> 0) or (usluga = 1)) ");
        }
    }
    sql.replace(QStringLiteral("LEFT JOIN kontrah kon"), join + QStringLiteral(" LEFT JOIN kontrah kon"));
    sql.replace(QStringLiteral("SPU.DisplayValue AS UslugaStr"),
                QStringLiteral("( SELECT sp.DisplayValue FROM slowniki_pierwotne sp WHERE sp.Slownik_GUID='TYP_KART_TOW' "
                               "AND sp.value = T.usluga) AS UslugaStr"));
    sql.replace(QStringLiteral("ifnull(V.shortname, '-') as vatStr"),
                QStringLiteral("ifnull((SELECT v.shortname FROM v_erp_vat v WHERE v.ID = T.vat LIMIT 1), '-') as vatStr"));
    if (!where.isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(where);
    if (rights)
        sql += QStringLiteral(" AND ((select count(*) from grupy_osob grp where grp.grupaGUID=T.ugrpGUID and "
                              "grp.osobaGUID='%1')>0)")
                   .arg(Clerk);
    return sql + groupBy + having;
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

// Each round on a connection of its own, closed after the first screen:
// the server stops at the closed connection instead of sending every row.
void firstScreen(benchmark::State &state, const char *name, const QString &sql)
{
    double total = 0;
    for (auto _ : state) {
        MYSQL *m = TBenchDatabase::RawConnectOrFail();
        total += firstScreenMs(m, sql);
        mysql_close(m);
    }
    BenchMillis()[name] = total / double(state.iterations());
}

#define GOODS_VIEW(mode, rights, suffix)                                                                              \
    void BM_Register##suffix(benchmark::State &state)                                                                \
    {                                                                                                                \
        firstScreen(state, "register " #suffix, statement(mode, rights));                                           \
    }                                                                                                                \
    void BM_Raw##suffix(benchmark::State &state) { firstScreen(state, "raw " #suffix, rawStatement(mode, rights)); } \
    void BM_Grouped##suffix(benchmark::State &state)                                                                 \
    {                                                                                                                \
        firstScreen(state, "grouped " #suffix, groupedStatement(mode, rights));                                     \
    }                                                                                                                \
    BENCHMARK(BM_Raw##suffix)->Unit(benchmark::kMillisecond)->Iterations(3);                                        \
    BENCHMARK(BM_Register##suffix)->Unit(benchmark::kMillisecond)->Iterations(3);                                   \
    BENCHMARK(BM_Grouped##suffix)->Unit(benchmark::kMillisecond)->Iterations(1);

GOODS_VIEW(0, false, mode0)
GOODS_VIEW(0, true, mode0_rights)
GOODS_VIEW(1, false, mode1)
GOODS_VIEW(1, true, mode1_rights)
GOODS_VIEW(3, false, mode3)
GOODS_VIEW(3, true, mode3_rights)
GOODS_VIEW(6, false, mode6)
GOODS_VIEW(6, true, mode6_rights)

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
    return RunOnLoadedDatabase(argc, argv, "bench_goods", generate, [] {
        std::printf("%d cards\n", cards());
        for (const char *suffix : {"mode0", "mode0_rights", "mode1", "mode1_rights", "mode3", "mode3_rights", "mode6",
                                   "mode6_rights"}) {
            const std::string reg = std::string("register ") + suffix, raw = std::string("raw ") + suffix,
                              grouped = std::string("grouped ") + suffix;
            PrintRatio(reg.c_str(), raw.c_str());
            PrintRatio(grouped.c_str(), raw.c_str());
        }
        PrintRatio("card lists", "first 50 by key");
        PrintPlan("mode 1 with rights", statement(1, true));
        PrintPlan("mode 6", statement(6, false));
        PrintPlan("grouped mode 1 with rights", groupedStatement(1, true));
    });
}
