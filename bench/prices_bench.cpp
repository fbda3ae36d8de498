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

#include <map>

namespace {

// Both positions() and goodsList() derive the document's goods ids from this bound, and generate()
// numbers the goods from 1 to it, so each id they form exists in TowrNg.
constexpr int Goods = 100000;
constexpr int MatrixRows = 100000;
constexpr int Positions = 500;
// The matrix rows of other counterparties get ids from {K0} to {K4999}, so this id cannot coincide
// with one of them.
const QString Kontr = QStringLiteral("{K-DOC}");

TSQLConnection *connection() { return TBenchDatabase::Connection(); }
void exec(const QString &sql) { connection()->ExecuteDirect(sql); }

// Raised by the connection's TraceCallback, which main() sets. Each road zeroes it before its
// timed run, which also drops the statement BM_SetBased sends through the same connection.
int g_statements = 0;
// The prices each road gave, by goods: "price|discount|class".
std::map<QString, QString> g_client, g_setBased;

// Both roads format their results here, so comparing two strings compares price, discount and
// class at once. The numbers pass through Currency first, which keeps differences in how a double
// prints out of the comparison.
QString priced(Currency price, Currency discount, int klasa)
{
    return QStringLiteral("%1|%2|%3").arg(price.ToString(), discount.ToString()).arg(klasa);
}

void generate()
{
    // Goods 25 gets the node 'Grupa 25|Podgrupa 4' and discount class 1. The classes run from 0 to
    // 3. The space after each modulo sign matters: a digit directly after % would be taken by
    // arg() as a placeholder.
    exec(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, treenode, klasarabatowa) SELECT CONCAT('{T', seq, '}'), "
                        "CONCAT('TW-', seq), CONCAT('Grupa ', seq % 30, '|Podgrupa ', seq % 7), seq % 4 "
                        "FROM seq_1_to_%1")
             .arg(Goods));
    // The price depends on the goods alone, so classes 1 and 2 hold the same amount. The choice of
    // class therefore shows in the class number of a result, not in its price.
    exec(QStringLiteral("INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena, waznoscdo) SELECT CONCAT('{T', "
                        "s.seq, '}'), 0, k.seq, 0, 2 + (s.seq % 1000) / 7, '2030-12-31' FROM seq_1_to_%1 s, "
                        "seq_1_to_2 k")
             .arg(Goods));
    // Discount class 3 is repeated in BM_ClientRoad's TPriceCounterparty and as a literal in the
    // set-based SQL; the three must change together.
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
    // Refreshes the table statistics after the bulk inserts, so that the optimizer chooses its
    // plans, including the one printed at the end, from the loaded rows.
    exec(QStringLiteral("ANALYZE TABLE matrab, cennik, TowrNg"));
}

// Builds the one-row document header in memory, left positioned on its posted row. The caller owns
// it and lends the raw pointer to the road. Discount 2, price class 1 and the counterparty match
// what the set-based SQL falls back to.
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

// Builds the document's positions with the price and discount fields left unset for the road to
// fill. Each benchmark makes its own copy outside the timed part, so one road does not start from
// another's results.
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
        // The step of 197 spreads the goods over the base without repeats: the last one is 1 + 499
        // * 197 = 98304, still below the bound, so the modulo does not wrap and results can be
        // keyed by goods.
        p->FieldByName(QStringLiteral("idntowr"))->SetAsString(QStringLiteral("{T%1}").arg(1 + (i * 197) % Goods));
        p->FieldByName(QStringLiteral("rodzaj"))->SetAsInteger(1);
        p->FieldByName(QStringLiteral("idncennik"))->SetAsInteger(0);
        p->FieldByName(QStringLiteral("Rodzaj_Przeliczenia"))->SetAsInteger(0);
        p->Post();
    }
    return p;
}

// Quoted ids for an IN list. The formula must stay the same as in positions(), otherwise the final
// comparison would look for goods the statement did not price.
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
    // Repeats the values of header() and of the counterparty's row in kontrah.
    TPriceCounterparty cp;
    cp.Discount = Currency::FromInt(2);
    cp.DiscountClass = 3;
    cp.PriceClass = 1;
    g_statements = 0;
    TimedRun(state, "client road", [&] { RecalcPricesOnContractorChange(true, p.get(), h.get(), cp); });
    // An average per iteration and position: 4500 statements over 3 iterations and 500 positions
    // would show as 3.
    state.counters["statements/position"] = double(g_statements) / double(state.iterations()) / Positions;
    // Reads the prices left in the dataset by the last iteration, outside the timed part.
    for (p->First(); !p->Eof(); p->Next())
        g_client[p->FieldByName(QStringLiteral("idntowr"))->AsString()] =
            priced(p->FieldByName(QStringLiteral("CenaNet"))->AsCurrency(),
                   p->FieldByName(QStringLiteral("Rabat"))->AsCurrency(),
                   p->FieldByName(QStringLiteral("idncennik"))->AsInteger());
}

void BM_SetBased(benchmark::State &state)
{
    // The matrix rows of each goods by its three roads (one goods, its
    // discount class, a prefix of its tree node: the few distinct prefixes
    // of the counterparty's rows matched first, their rows joined by
    // index), the best by window function; else the list price of the
    // class or of the class table.
    const QString goods = goodsList();
    const QString columns = QStringLiteral("m.idn, m.cennik, m.procent, m.priorytet");
    const QString byGoods = QStringLiteral("SELECT t.GUID AS towr, %1 FROM TowrNg t JOIN matrab m ON m.GuidT = t.GUID "
                                           "WHERE t.GUID IN (%2) AND m.GuidK = '%3'")
                                .arg(columns, goods, Kontr);
    const QString byClass =
        QStringLiteral("SELECT t.GUID, %1 FROM TowrNg t JOIN matrab m ON m.klasarabattowar = t.klasarabatowa AND "
                       "m.klasarabattowar <> 0 WHERE t.GUID IN (%2) AND m.GuidK = '%3'")
            .arg(columns, goods, Kontr);
    // The backslash is escaped first, in the innermost REPLACE, so that the backslashes added for
    // % and _ are not doubled again. The generated rows of this counterparty hold just two
    // prefixes, 'Grupa 10|' and 'Grupa 25|'; the closing bar keeps a prefix from matching a longer
    // group number.
    const QString byTree =
        QStringLiteral("SELECT t.GUID, %1 FROM (SELECT DISTINCT towar FROM matrab WHERE GuidK = '%3' AND towar <> '') "
                       "p JOIN TowrNg t ON t.treenode LIKE CONCAT(REPLACE(REPLACE(REPLACE(p.towar, '\\\\', "
                       "'\\\\\\\\'), '%', '\\\\%'), '_', '\\\\_'), '%') JOIN matrab m ON m.towar = p.towar AND "
                       "m.GuidK = '%3' WHERE t.GUID IN (%2)")
            .arg(columns, goods, Kontr);
    // Row 1 per goods is the highest priority, then the lowest discounted price, then the lowest
    // idn. {T395} is in class 3, whose rows have priority 2, and gets 15 % and class 2. {T1} has
    // no matching matrix row, so the class table gives 4 % and class 2. Goods found in neither get
    // 2 % and class 1. The cast lets ROUND work on an exact decimal, and the price is returned
    // before discount.
    const QString sql =
        QStringLiteral(
            "SELECT p.GUID, ROUND(CAST(COALESCE(b.cena, IF(c.cena IS NULL, NULL, IFNULL(c3.cena, c.cena))) AS "
            "DECIMAL(19,4)), 2) AS cena, "
            "COALESCE(b.procent, tr.procent, 2) AS rabat, COALESCE(b.klasa, c3.klasa, tr.cennik, 1) AS klasa "
            "FROM TowrNg p LEFT JOIN cennik c ON c.idntowr = p.GUID AND c.czyzakup = 0 AND c.klasa = 1 "
            "LEFT JOIN tabrabat tr ON tr.klasarabatkontrah = 3 AND tr.klasarabattowar = p.klasarabatowa "
            "LEFT JOIN cennik c3 ON c3.idntowr = p.GUID AND c3.czyzakup = 0 AND c3.klasa = tr.cennik "
            "LEFT JOIN (SELECT * FROM (SELECT r.towr, c2.cena, r.procent, c2.klasa, ROW_NUMBER() OVER (PARTITION BY "
            "r.towr ORDER BY r.priorytet DESC, (1 - r.procent / 100) * c2.cena, r.idn) AS n FROM (%1 UNION ALL %2 "
            "UNION ALL %3) r JOIN cennik c2 ON c2.idntowr = r.towr AND c2.czyzakup = 0 AND c2.klasa = r.cennik) x "
            "WHERE n = 1) b ON b.towr = p.GUID WHERE p.GUID IN (%4)")
            .arg(byGoods, byClass, byTree, goods);
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    TimedRun(state, "set-based statement", [&] { benchmark::DoNotOptimize(RawRowCount(m, sql)); });
    mysql_close(m);
    // Runs the statement once more, untimed, to keep its values for the comparison in main(); the
    // timed runs only count rows.
    auto r = connection()->ExecuteQuery(sql);
    for (int row = 0; row < r->RowCount(); ++row)
        g_setBased[VarToStr(r->Value(row, 0))] =
            priced(Currency::FromDouble(r->Value(row, 1).ToDouble()), Currency::FromDouble(r->Value(row, 2).ToDouble()),
                   r->Value(row, 3).ToInt());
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

// The iteration counts are fixed, so the library does not repeat these long runs until its timing
// settles.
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
            // Set after generate(), so the loading statements are not counted. BM_SetBased's timed
            // runs use a separate raw connection and do not reach this callback.
            connection()->TraceCallback = [](const QString &) { ++g_statements; };
        },
        [] {
            std::printf("%d goods, %d matrix rows, %d positions\n", Goods, MatrixRows, Positions);
            PrintRatio("client road", "set-based statement");
            PrintRatio("server road", "set-based statement");
            PrintRatio("client road", "server road");
            int same = 0;
            // count() is tested first because operator[] would insert an empty entry for missing
            // goods; such goods count as different.
            for (const auto &[goods, value] : g_client)
                same += g_setBased.count(goods) && g_setBased[goods] == value ? 1 : 0;
            std::printf("the set-based statement gives the client's price, discount and class for %d of %d goods\n",
                        same, int(g_client.size()));
            TPositionPriceQuery q;
            // These values are those generate() gives goods 1: 1 % 30, 1 % 7 and 1 % 4 are all 1.
            q.Goods = QStringLiteral("{T1}");
            q.TreeNode = QStringLiteral("Grupa 1|Podgrupa 1");
            q.GoodsDiscountClass = 1;
            q.Counterparty = Kontr;
            q.PriceDate = Date();
            // Needed as an argument of BuildMatrixPriceSQL; its value is not used afterwards.
            Currency discount;
            auto r = connection()->ExecuteQuery(QStringLiteral("EXPLAIN ") + BuildMatrixPriceSQL(q, discount));
            std::printf("\nplan of the matrix statement:\n");
            for (int row = 0; row < r->RowCount(); ++row) {
                QStringList cells;
                for (int col = 0; col < r->ColumnCount(); ++col)
                    cells << VarToStr(r->Value(row, col));
                // The temporary byte array lives until the end of the full expression, so the
                // pointer stays valid during printf.
                std::printf("  %s\n", cells.join(QStringLiteral(" | ")).toLocal8Bit().constData());
            }
        });
}
