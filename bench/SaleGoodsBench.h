#pragma once
// What the benchmarks of the classic sale share: the warehouse, the buyer
// "{K1}" and Count goods "{G1}".."{G<Count>}" each with stock enough for
// any run, on the shared connection. Rates: every goods item at rate 15,
// or the rates 15 to 18 in turn (a VAT table of several rows).

#include "BenchDatabase.h"

#include "db/SqlConnection.h"

#include <QString>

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
