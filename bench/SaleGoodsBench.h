#pragma once
// What the benchmarks of the classic sale share: the warehouse, the buyer
// "{K1}" and Count goods "{G1}".."{G<Count>}" each with stock enough for
// any run, on the shared connection. Rates: every goods item at rate 15,
// or the rates 15 to 18 in turn (a VAT table of several rows).

#include "BenchDatabase.h"

#include "db/SqlConnection.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

enum class TSaleGoodsRates { One, Four };

inline void GenerateSaleGoods(int Count, TSaleGoodsRates Rates)
{
    TSQLConnection *c = TBenchDatabase::Connection();
    c->ExecuteDirect(QStringLiteral("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG')"));
    c->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, Nazwa, Symbol) VALUES ('{K1}', 'Odbiorca', 'ODB')"));
    c->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, Symbol, Nazwa, Vat) SELECT CONCAT('{G', seq, '}'), "
                                    "CONCAT('G', seq), CONCAT('Towar ', seq), %2 FROM seq_1_to_%1")
                         .arg(Count)
                         .arg(Rates == TSaleGoodsRates::Four ? QStringLiteral("ELT(1 + seq % 4, 15, 16, 17, 18)")
                                                             : QStringLiteral("15")));
    c->ExecuteDirect(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) SELECT CONCAT('{G', seq, '}'), 1, "
                                    "100000000 FROM seq_1_to_%1")
                         .arg(Count));
}

// A sale (`to` 0) or a transfer into warehouse `to` of `n` positions, as
// the save benchmarks' baseline writes it raw in batches: the header, the
// positions in one INSERT (goods "{G<1 + (firstGoods + i) % goods>}"), the
// stock rows of each warehouse in one UPDATE from the positions grouped by
// goods (issued from warehouse 1). The header's key is `key` + `closing`,
// a position's `key`-<i> + `closing`; the buyer and payer `party`.
inline std::vector<QByteArray> RawSaleStatements(const QString &key, const QString &closing, int kind, int to, int n,
                                                 int firstGoods, int goods, const QString &party)
{
    QStringList rows;
    for (int i = 0; i < n; ++i)
        rows << QStringLiteral("('%1-%2%7', '%1%7', %3, %4, '{G%5}', 'G%5', 1, 10, 15, 10, 2.3, 12.3, 1, %6)")
                    .arg(key)
                    .arg(i)
                    .arg(i + 1)
                    .arg(kind)
                    .arg(1 + (firstGoods + i) % goods)
                    .arg(to)
                    .arg(closing);
    const auto stock = [&](const char *warehouse, const char *sign) {
        // The grouped positions first: joined after the stock rows, the server
        // may group them again for each stock row (a lateral derived table
        // read by the warehouse's index: minutes at 5 000 positions).
        return QStringLiteral("UPDATE (SELECT IdnTowr, %2 AS m, SUM(ilosc) AS q FROM oppo WHERE GUIDNg = "
                              "'%1' GROUP BY IdnTowr, %2) p STRAIGHT_JOIN TowrPo t ON t.IdnTowr = p.IdnTowr AND t.Magazyn = p.m SET "
                              "t.ilosc = t.ilosc %3 p.q")
            .arg(key + closing, QLatin1String(warehouse), QLatin1String(sign))
            .toUtf8();
    };
    std::vector<QByteArray> statements = {
        QStringLiteral("INSERT INTO opng (GUID, rodzaj, nrdokfin, nrdokmag, kontrGUID, platnikGUID, ZMagazynu, "
                       "DoMagazynu, datawystaw, netto, vat, brutto) VALUES ('%1', %5, '%1', '%1', '%7', '%7', 1, "
                       "%6, CURDATE(), %2, %3, %4)")
            .arg(key + closing)
            .arg(10.0 * n)
            .arg(2.3 * n)
            .arg(12.3 * n)
            .arg(kind)
            .arg(to)
            .arg(party)
            .toUtf8(),
        (QStringLiteral("INSERT INTO oppo (GUID, GUIDNg, lp, rodzaj, IdnTowr, towrsymb, ilosc, cenanet, idnvat, "
                        "wartnet, wartvat, wartbrt, zmagazynu, domagazynu) VALUES ") +
         rows.join(u','))
            .toUtf8(),
        stock("zmagazynu", "-")};
    if (to)
        statements.push_back(stock("domagazynu", "+"));
    return statements;
}
