// The price roads over a generated price base: 100 000 goods with list
// prices of two classes, 100 000 matrix rows (most of them for other
// counterparties, the rest on one goods, a tree branch or a discount class
// of the document's counterparty, some with priorities), a class table.
//  - RecalcPricesOnContractorChange on a document of 500 positions (the
//    client's road), with the statements it sends per position;
//  - the same prices computed by one set-based statement (the best matrix
//    row per goods by window function, else the list price of the class);
//  - TCenyObj::RecalcAllPositions on the same document (the server's road),
//    with its round trips per position.
// Prints the ratios and the plan of the matrix statement.

#include "PartiesBench.h"

#include "goods/prices/C_Ceny.h"
#include "goods/prices/PositionPrices.h"
#include "goods/prices/PriceFlags.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QCoreApplication>

namespace {

constexpr int Goods = 100000;
constexpr int MatrixRows = 100000;
constexpr int Positions = 500;
const QString Kontr = QStringLiteral("{K-DOC}");

TSQLConnection *connection() { return TBenchDatabase::Connection(); }
void exec(const QString &sql) { connection()->ExecuteDirect(sql); }

int g_statements = 0;

void generate()
{
    exec(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, treenode, klasarabatowa) SELECT CONCAT('{T', seq, '}'), "
                        "CONCAT('TW-', seq), CONCAT('Grupa ', seq % 30, '|Podgrupa ', seq % 7), seq % 4 "
                        "FROM seq_1_to_%1")
             .arg(Goods));
    exec(QStringLiteral("INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena, waznoscdo) SELECT CONCAT('{T', "
                        "s.seq, '}'), 0, k.seq, 0, 2 + (s.seq % 1000) / 7, '2030-12-31' FROM seq_1_to_%1 s, "
                        "seq_1_to_2 k")
             .arg(Goods));
    exec(QStringLiteral("INSERT INTO kontrah (GUID, klasarabatowa) VALUES ('%1', 3)").arg(Kontr));
    exec(QStringLiteral("INSERT INTO tabrabat (klasarabatkontrah, klasarabattowar, procent, cennik) VALUES "
                        "(3, 1, 4, 2), (3, 2, 6, 1)"));
    // 96 % for other counterparties; the rest for the document's
    // counterparty on one goods, a tree branch or a discount class.
    exec(QStringLiteral("INSERT INTO matrab (towar, GuidT, klasarabattowar, GuidK, cennik, procent, priorytet) "
                        "SELECT IF(seq % 3 = 1, CONCAT('Grupa ', seq % 30, '|'), ''), "
                        "IF(seq % 3 = 0, CONCAT('{T', (seq * 7) % %2 + 1, '}'), ''), IF(seq % 3 = 2, 1 + seq % 3, 0), "
                        "IF(seq % 25 = 0, '%3', CONCAT('{K', seq % 5000, '}')), 1 + seq % 2, seq % 20, seq % 3 "
                        "FROM seq_1_to_%1")
             .arg(MatrixRows)
             .arg(Goods)
             .arg(Kontr));
    exec(QStringLiteral("ANALYZE TABLE matrab, cennik, TowrNg"));
}

std::unique_ptr<TClientDataSet> header()
{
    auto h = std::make_unique<TClientDataSet>();
    h->FieldDefs().Add(QStringLiteral("Rodzaj"), ftInteger);
    h->FieldDefs().Add(QStringLiteral("KontrGUID"), ftString, 38);
    h->FieldDefs().Add(QStringLiteral("kontrrabat"), ftCurrency);
    h->FieldDefs().Add(QStringLiteral("Waluta"), ftInteger);
    h->FieldDefs().Add(QStringLiteral("datawystaw"), ftDate);
    h->FieldDefs().Add(QStringLiteral("datasprzed"), ftDate);
    h->FieldDefs().Add(QStringLiteral("kontrklasacenowa"), ftInteger);
    h->CreateDataSet();
    h->Append();
    h->FieldByName(QStringLiteral("Rodzaj"))->SetAsInteger(1);
    h->FieldByName(QStringLiteral("KontrGUID"))->SetAsString(Kontr);
    h->FieldByName(QStringLiteral("kontrrabat"))->SetAsCurrency(Currency::FromInt(2));
    h->FieldByName(QStringLiteral("Waluta"))->SetAsInteger(0);
    h->FieldByName(QStringLiteral("datawystaw"))->SetAsDateTime(Date());
    h->FieldByName(QStringLiteral("datasprzed"))->SetAsDateTime(Date());
    h->FieldByName(QStringLiteral("kontrklasacenowa"))->SetAsInteger(1);
    h->Post();
    return h;
}

std::unique_ptr<TClientDataSet> positions()
{
    auto p = std::make_unique<TClientDataSet>();
    p->FieldDefs().Add(QStringLiteral("idntowr"), ftString, 38);
    p->FieldDefs().Add(QStringLiteral("rodzaj"), ftInteger);
    p->FieldDefs().Add(QStringLiteral("kurs"), ftCurrency);
    p->FieldDefs().Add(QStringLiteral("CenaNet"), ftCurrency);
    p->FieldDefs().Add(QStringLiteral("CenaBrt"), ftCurrency);
    p->FieldDefs().Add(QStringLiteral("Rabat"), ftCurrency);
    p->FieldDefs().Add(QStringLiteral("idncennik"), ftInteger);
    p->FieldDefs().Add(QStringLiteral("Rodzaj_Przeliczenia"), ftInteger);
    p->CreateDataSet();
    for (int i = 0; i < Positions; ++i) {
        p->Append();
        p->FieldByName(QStringLiteral("idntowr"))->SetAsString(QStringLiteral("{T%1}").arg(1 + (i * 197) % Goods));
        p->FieldByName(QStringLiteral("rodzaj"))->SetAsInteger(1);
        p->FieldByName(QStringLiteral("idncennik"))->SetAsInteger(0);
        p->FieldByName(QStringLiteral("Rodzaj_Przeliczenia"))->SetAsInteger(0);
        p->Post();
    }
    return p;
}

QString goodsList()
{
    QStringList list;
    for (int i = 0; i < Positions; ++i)
        list << QStringLiteral("'{T%1}'").arg(1 + (i * 197) % Goods);
    return list.join(u',');
}

void BM_ClientRoad(benchmark::State &state)
{
    auto h = header();
    auto p = positions();
    TPriceCounterparty cp;
    cp.Discount = Currency::FromInt(2);
    cp.DiscountClass = 3;
    cp.PriceClass = 1;
    g_statements = 0;
    TimedRun(state, "client road", [&] { RecalcPricesOnContractorChange(true, p.get(), h.get(), cp); });
    state.counters["statements/position"] = double(g_statements) / double(state.iterations()) / Positions;
}

void BM_SetBased(benchmark::State &state)
{
    const QString date = QStringLiteral("CURRENT_DATE");
    const QString sql =
        QStringLiteral(
            "SELECT t.GUID, COALESCE(m.cena, c.cena) AS cena, COALESCE(m.procent, 2) AS rabat, COALESCE(m.klasa, 1) "
            "FROM TowrNg t LEFT JOIN cennik c ON c.idntowr = t.GUID AND c.czyzakup = 0 AND c.klasa = 1 "
            "LEFT JOIN (SELECT * FROM (SELECT t2.GUID, c2.cena, m2.procent, c2.klasa, ROW_NUMBER() OVER (PARTITION BY "
            "t2.GUID ORDER BY m2.priorytet DESC, (1 - m2.procent / 100) * c2.cena, m2.idn) AS n FROM TowrNg t2 "
            "JOIN matrab m2 ON m2.GuidK = '%1' AND ((m2.towar <> '' AND t2.treenode LIKE CONCAT(m2.towar, '%')) OR "
            "m2.GuidT = t2.GUID OR (m2.klasarabattowar = t2.klasarabatowa AND m2.klasarabattowar <> 0)) "
            "JOIN cennik c2 ON c2.idntowr = t2.GUID AND c2.czyzakup = 0 AND c2.klasa = m2.cennik "
            "WHERE t2.GUID IN (%2)) x WHERE n = 1) m ON m.GUID = t.GUID WHERE t.GUID IN (%2) AND %3 IS NOT NULL")
            .arg(Kontr, goodsList(), date);
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    TimedRun(state, "set-based statement", [&] { benchmark::DoNotOptimize(RawRowCount(m, sql)); });
    mysql_close(m);
}

void BM_ServerRoad(benchmark::State &state)
{
    auto h = header();
    auto p = positions();
    g_statements = 0;
    TCenyObj ceny;
    TimedRun(state, "server road", [&] { ceny.RecalcAllPositions(p.get(), h.get()); });
    state.counters["round trips/position"] = double(g_statements) / double(state.iterations()) / Positions;
}

BENCHMARK(BM_SetBased)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ClientRoad)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ServerRoad)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return RunOnLoadedDatabase(
        argc, argv, "bench_prices",
        [] {
            generate();
            connection()->TraceCallback = [](const QString &) { ++g_statements; };
        },
        [] {
            std::printf("%d goods, %d matrix rows, %d positions\n", Goods, MatrixRows, Positions);
            PrintRatio("client road", "set-based statement");
            PrintRatio("server road", "set-based statement");
            PrintRatio("client road", "server road");
            TPositionPriceQuery q;
            q.Goods = QStringLiteral("{T1}");
            q.TreeNode = QStringLiteral("Grupa 1|Podgrupa 1");
            q.GoodsDiscountClass = 1;
            q.Counterparty = Kontr;
            q.PriceDate = Date();
            Currency discount;
            auto r = connection()->ExecuteQuery(QStringLiteral("EXPLAIN ") + BuildMatrixPriceSQL(q, discount));
            std::printf("\nplan of the matrix statement:\n");
            for (int row = 0; row < r->RowCount(); ++row) {
                QStringList cells;
                for (int col = 0; col < r->ColumnCount(); ++col)
                    cells << VarToStr(r->Value(row, col));
                std::printf("  %s\n", cells.join(QStringLiteral(" | ")).toLocal8Bit().constData());
            }
        });
}
